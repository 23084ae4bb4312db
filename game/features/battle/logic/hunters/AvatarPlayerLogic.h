// The player's own hunter. It turns buttons into motions, keeps the stamina, judges its guards, and tells the room each
// fact as it happens: a hit at its frame, never at the press.
#pragma once

#include "game/features/battle/logic/hunters/AvatarBaseLogic.h"
#include "game/records/RoomProtocol.h"

namespace QVN {

class AvatarPlayerLogic final : public AvatarBaseLogic {
public:
    static constexpr float MaxStamina = Photon::kFullStamina;

    explicit AvatarPlayerLogic(const AvatarGameData& data);

    void update(float dt) override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;
    float getStamina() const { return _stamina; }

    void attackButtonOnTouchBegan();
    void attackButtonOnTouchEnded();
    void guardButtonOnTouchBegan();
    void guardButtonOnTouchEnded();
    void skillButtonOnTouchBegan();
    void skillButtonOnTouchEnded();

    void aimedByEnemy(bool aimed) override;
    void playYouSpriteAnimation() { _view->playYouSpriteAnimation(); }
    void playContinueDialog();

    // The room answers with the stamina that is left after an action's cost.
    void onReceiveHunterAttackSuccess(int targetEnemy, int stamina, const HunterDiff& hunterDiff,
                                      const MonsterDiff& monsterDiff);
    /// The room landed a monster's hit on the hunter: the reply to its report, or one that its game never played.
    void onReceiveHunterDamage(int guardResult, int stamina, int actionId, int hitIndex, const HunterDiff& diff);
    /// The monster begins an action: the hits of those before it that the game never played are over.
    void onReceiveEnemyAttackStart();
    void onHunterStatusUpdateByBurstAttack(const Hunter& record) override;
    void usingPotion() override;
    void onReceiveQuestContinue(const Hunter* record) override;

private:
    static constexpr int NoSkillLevel = -1;

    void _followParty(State state) override { _changeState(state); }
    void _stateOnEnter(State state) override;
    void _playAnimation(const std::string& motion) override;
    void _ssAnimationEndCallback() override { _playAnimation(_weapon->ssAnimationEndCallback(_stamina)); }
    void _onMotionStateChanged(int motionState) override;
    void _attackEnemy(int motionState) override;
    void _onSkillHitFrame() override;
    void _checkBuffDebuffAndConditionEnterDelegate(int key) override { _onSealOrChargeSpeed(key, true); }
    void _checkBuffDebuffAndConditionExitDelegate(int key) override { _onSealOrChargeSpeed(key, false); }
    void _onSealOrChargeSpeed(int key, bool active);
    void _showSp(float percent) override;
    void _readRates(const Hunter& record) override;

    void _initHud();
    void _prepareButtons();
    void _enterBattle();
    void _lockButtons();
    float _staminaRate() const;
    void _setStamina(float stamina);
    void _setStaminaPercent(float percent);
    void _playSkillChargeEffect();
    void _cancelledSkillCharge();
    void _playSkillAttack(int level);
    void _attackedByEnemy(const EnemyAttackInfo& hit);
    void _playLanding(int guardResult, int damageKind);
    void _showHit(int guardResult, bool barrier);
    void _onContinueChosen();

    float _stamina = MaxStamina;
    int _skillLevel = NoSkillLevel; ///< From the firing of a skill to its hit frame.
    float _chargeTimeRate = 1;
    float _spPercent = 0;
    unsigned _crystals = 0;
    int _potions = 0;

    /// A monster's hit on the hunter, by its action and its number within the action.
    struct HitKey {
        int actionId = 0;
        int hitIndex = 0;
        bool operator==(const HitKey&) const = default;
    };
    struct Report {
        HitKey hit;
        int guardResult = 0;
        unsigned action = 0; ///< The count of the monster's actions when it was reported.
    };
    /// Played and reported, until the room lands them. The room may drop a report, as a stun cuts the action short:
    /// one is forgotten once a second action has begun since.
    std::vector<Report> _reported;
    /// Landed by the room before the game played them, which it may still do late; forgotten with the next action.
    std::vector<HitKey> _landedUnplayed;
    unsigned _monsterActions = 0;
    BattleEvent::Subscription _events{this,
                                      {BattleEvent::HunterUpdatedByBurst, BattleEvent::EnemyAttackHit,
                                       BattleEvent::EnemyStunned, BattleEvent::SkillGaugeFull,
                                       BattleEvent::SkillGaugeLevelUp, BattleEvent::SkillChargeCancelled}};
};

} // namespace QVN
