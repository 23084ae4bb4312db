// The plain records that pass between the parts of a battle.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "game/realtime/BattleEntities.h"

#include <map>
#include <vector>

namespace QVN {

class HunterFigure;

/// What a battle knows about one hunter before it begins.
struct AvatarGameData {
    int positionNo = 0;     ///< The battle position; also the hunter's voice player.
    int roomPositionNo = 0; ///< The key in the battle hunter model.
    WeaponType weaponType = WeaponType::None;
    std::string hunterName;
    Attribution attribution = Attribution::None;
    EffectData hitEffect;
    unsigned skillId = 0;
    std::vector<int> skillHitCategories;
    std::vector<EffectData> skillEffects; ///< One for each hit of the skill.
    EffectData burstEffect;
    unsigned burstAttackId = 0;
    std::map<int, int> weaponSkills; ///< Keyed by the ids of the equipped set.
    bool isCPU = false;
};

/// One hit of a monster's attack.
struct EnemyAttackInfo {
    int attackKind = 0; ///< -1 is never reported.
    std::vector<int> targets;
    int actionId = 0;
    int skillId = 0; ///< The row of "monster_skills".
    int hitIndex = 0;
    int hitMotion = 0;
};

enum class TutorialSendEvent : int { BattleStarted };

namespace Model::Entity {

/// The state of everybody after one burst or link attack.
struct BurstUpdateEntity {
    int burstAttackId = 0;
    std::map<int, BattleHunterEntity> hunters; ///< By battle position.
    BattleMonsterEntity monster;
    std::vector<int> participants;
};

struct AvatarViewEntity {
    int index = 0;
    HunterFigure* view = nullptr;
};

} // namespace Model::Entity
} // namespace QVN
