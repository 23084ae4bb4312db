// What the duel's flow asks of a hunter's avatar and its controller. The state machine's actions, the game manager
// and the battle scene talk to the two controllers only through this; the avatars themselves live behind it.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "game/records/HunterLiteDto.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QVN::Model::Dto {
struct PhotonMessageDto;
}

namespace QVN::PvP {

class PvPBattleScene;

/// How a duel ended for one side.
enum class BattleResult : int { None = 0, Win = 1, Lose = 2, Even = 3 };

/// What the room's start message says about judging guards and flinches. The own controller keeps a copy.
struct PvPBattleParameters {
    int justGuardFrame = 0;
    int skillJustGuardFrame = 0;
    std::vector<int> flinchRates; ///< By the hits taken since the last flinch; five when the room sends them all.
    int skillFlinchSwitch = 0;
    int justGuardRate = 0;
    int skillJustGuardRate = 0;
};

/// The record that a hunter's avatar and controller are built from.
struct PvPAvatarData {
    WeaponType weaponType = WeaponType::None;
    std::string name;
    Attribution attribution = Attribution::None;
    EffectData hitEffect;
    std::vector<int> skillHitCategories;
    int skillId = 0;
    std::vector<EffectData> skillEffects; ///< One for each hit of the skill.
    bool isHost = false;
    Model::Dto::HunterLiteDto hunter;
};

/// The status of an avatar, as the state machine sees it.
enum class AvatarStatus : int { Normal = 0, Stunned = 1, Dead = 2, Won = 3, Draw = 4 };

/// What the flow holds of one hunter's controller (`PvPAvatarController<T>` builds it over its avatar). The opponent's
/// answers the button and hit calls by doing nothing.
class PvPHunterControl {
public:
    virtual ~PvPHunterControl() = default;

    virtual void update(float dt) = 0;
    virtual const PvPAvatarData& getAvatarData() const = 0;
    virtual AvatarStatus getStatus() const = 0;
    virtual float getStamina() const = 0;
    virtual int getChargeLevel() const = 0;
    /// The weapon behaviour's present state number.
    virtual int getCurrentState() const = 0;

    virtual void setBattleParameters(const PvPBattleParameters& parameters) = 0;
    virtual void setVoiceMode(int mode) = 0;
    virtual void onBattleEnd(BattleResult result) = 0;

    virtual void onAttackButtonTouchBegan() = 0;
    virtual void onAttackButtonTouchEnded() = 0;
    virtual void onGuardButtonTouchBegan() = 0;
    virtual void onGuardButtonTouchEnded() = 0;
    virtual void onSkillButtonTouchBegan() = 0;
    virtual void onSkillButtonTouchEnded() = 0;
    virtual void onSkillChargeStart() = 0;
    virtual void stopSkillCharge() = 0;
    virtual void onSkillAttack() = 0;
    /// A hit of the opponent's reached this hunter: judge the guard and report it.
    virtual void onEnemyAttack(int state) = 0;
    virtual void onEnemySkillAttack(int state, int chargeLevel, int category) = 0;

    virtual void showSkillEffect(const EffectData& effect) = 0;
    virtual void showHealEffect() = 0;
    virtual void showChatMessage(const Model::Dto::PhotonMessageDto& message) = 0;
    virtual void playVoice(int phraseId) = 0;
    virtual void playAttackVoice(int state) = 0;
    virtual void playBattleStartVoice() = 0;
    virtual void playBattleWinVoice() = 0;
    virtual void playWinAnimation() = 0;
    virtual void playAvatarGaugeAnimation() = 0;

    /// The opponent's avatar reports its landed attacks and skills through these.
    std::function<void(int state)> onAttackSuccess;
    std::function<void(int state, int skillId, int chargeLevel)> onSkillSuccess;
};

/// Makes the two controllers of a duel; null when the avatar cannot be built (no weapon, no motion data), which the
/// game manager treats as a failed load. They make the duel's own controllers unless a test replaces them.
struct PvPAvatarFactory {
    using Make = std::function<std::shared_ptr<PvPHunterControl>(PvPBattleScene& scene, const PvPAvatarData& data)>;
    static Make& player();
    static Make& enemy();
};

} // namespace QVN::PvP
