// Everything that a battle knows about one wave's monster. `EnemiesLogic::createEnemyData` builds it.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "platform/engine/core/Geometry.h"

#include <array>
#include <map>
#include <set>
#include <unordered_map>

namespace QVN {

/// Where an effect cue of a monster's motion is drawn.
namespace EnemyEffectLayer {
enum : int { StageFront, HunterFront, MonsterFront, MonsterBack, Count };
}

/// Which runtime plays a cue.
namespace EnemyEffectType {
enum : int { CutOut = 1, Particles = 2 };
}

struct SsEffectName {
    std::string front;
    std::string back;
};

struct SsAttackEffectData {
    std::string ssbpPath;
    std::string animePack;
    float scale = 1;
    std::map<int, SsEffectName> effects;
};

/// The effect files to preload, by `EnemyEffectLayer`.
struct EnemyAttackEffectFilePath {
    std::array<std::set<std::string>, EnemyEffectLayer::Count> ssFiles;
    std::array<std::unordered_map<std::string, int>, EnemyEffectLayer::Count> bishamonEffects; ///< Name to count.
};

/// The part that comes from the quest's advent record.
struct EnemyData {
    int wave = 0;
    std::string bg;
    int isBoss = 0;
    int monsterId = 0;
    int level = 0;
    std::map<unsigned, unsigned> skillIdMap;
    int bgm = 0;
};

struct EnemyDtoData {
    EnemyData data;
    int monsterId = 0;
    EnemyType enemyKind = EnemyType::Normal;
    std::string name;
    std::string spinePath;
    engine::Vec3 position{0};
    float effectCenterX = 0;
    float effectCenterY = 0;
    engine::Size effectSize;
    engine::Vec2 rageOffset{0};
    float scale = 0;
    Attribution attribution = Attribution::None;
    SsAttackEffectData attackEffect;
    std::map<unsigned, unsigned> skillIdMap;  ///< Action id to row of "monster_skills".
    std::map<unsigned, unsigned> boneIdMap;   ///< Attack motion id to row of "monster_bones".
    std::map<unsigned, unsigned> effectIdMap; ///< Motion state to row of "monster_effects".
    EnemyAttackEffectFilePath effectFilePath;
};

} // namespace QVN
