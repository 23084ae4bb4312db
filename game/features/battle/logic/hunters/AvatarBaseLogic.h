// What every hunter of a quest battle shares. The room decides hits, health and buffs; this shows them. The weapon's
// machine chooses the motions; this plays them.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BaseGameLogic.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/stage/HunterFigure.h"
#include "game/features/battle/weapons/BaseWeaponDelegate.h"
#include "game/features/battle/weapons/WeaponFrameAdjuster.h"
#include "game/records/HunterLiteDto.h"

namespace QVN {

class AvatarBaseLogic : public BaseGameLogic {
public:
    using Hunter = Model::Entity::BattleHunterEntity;
    using HunterDiff = Model::Entity::BattleHunterEntityDiff;
    using MonsterDiff = Model::Entity::BattleMonsterEntityDiff;

    enum class AvatarBaseLogicState : int {
        QuestStart,
        BattleInit,
        BattleReady,
        Battle,
        BattleBurst,
        BattleEnd,
        BattleNext,
        Death,
        Ghost,
    };
    using State = AvatarBaseLogicState;

    /// A hunter is only ever normal or stunned.
    enum class AvatarConditionState : int { Normal, Rage, Stun, CoolDown };
    using Condition = AvatarConditionState;

    /// The state that any hunter entered last.
    struct StateObserver : Helper::Singleton<StateObserver> {
        State state = State::QuestStart;
    };

    /// Only the buffs and the broken gear. A buff that both began and ended is left out.
    static HunterDiff _convertToOneHunterDiff(const std::vector<HunterDiff>& diffs);

    ~AvatarBaseLogic() override;
    /// For `weakly`: the stage and the models may outlive a hunter.
    std::weak_ptr<const void> weak_from_this() const { return _lifetime; }

    virtual void update(float dt);
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    State getLogicState() const { return _logicState; }
    Condition getConditionState() const { return _conditionState; }
    const AvatarGameData& getGameData() const { return _gameData; }
    const BaseWeaponDelegate& getWeaponDelegate() const { return *_weapon; }
    HunterFigure& getView() const { return *_view; }
    void setGameOver(bool gameOver) { _gameOver = gameOver; }

    // Phases

    void changeLogicStateBattleInit();
    void changeLogicStateBattleReady() { _followParty(State::BattleReady); }
    void changeLogicStateBattle() { _followParty(State::Battle); }
    void changeLogicStateBattleNext() { _followParty(State::BattleNext); }
    void changeLogicStateBattleBurst() { _changeStateFrom(State::Battle, State::BattleBurst); }
    void changeLogicStateBattleFromBurst() { _changeStateFrom(State::BattleBurst, State::Battle); }
    void changeLogicStateBattleEnd() { _changeStateFrom(State::Battle, State::BattleEnd); }

    // Shows

    void playVoice(unsigned phrase);
    void playQuestStartAnimation(float delay);
    void playQuestStartAnimationWhenBoss();
    void playAvatarJumpIn() { _view->playQuestStartAnimation({}, 0); }
    void playAvatarJumpOut() { _view->playAvatarJumpOut(); }
    void playQuestClearAnimation();
    void playBurstAnimation();
    void playBurstStart();
    void playBurstEndAnimation() { playBurstStart(); }
    void playBurstAttackAnimation() { _playAnimation("attack_1"); }
    void playAvatarAnimationBurstJoin() { _view->playBurstJoin(); }
    void playAvatarAnimationBurstAttack() { _view->playBurstAttack({}); }
    void playAvatarAnimationLinkAttack() { _view->playLinkAttack(); }
    CustomSSPlayerImpl<ss::Player>* createCutinAvatar() { return _view->createCutinAvatar(); }
    void setAvatarViewPosition(engine::Vec3 position, int zOrder);
    void setAvatarGaugePosition(engine::Vec2 position) { _view->setAvatarGaugePosition(position); }
    void setAvatarScale(float scale) { _view->setAvatarScale(scale); }
    void setAvatarGaugeScale(float scale) { _view->setAvatarGaugeScale(scale); }
    void setNormalGuardSpriteAnchorPoint(engine::Vec2 anchor) { _view->setNormalGuardSpriteAnchorPoint(anchor); }
    void setJustGuardSpriteAnchorPoint(engine::Vec2 anchor) { _view->setJustGuardSpriteAnchorPoint(anchor); }
    void setAvatarTargetIconPosition(engine::Vec2 position) { _view->setAvatarTargetIconPosition(position); }
    void showAiming(bool visible);
    virtual void aimedByEnemy(bool aimed);
    void showSkillNameMessage(int skillId);

    // From the room

    /// Null is ignored.
    void updateData(const Hunter* record);
    virtual void onHunterStatusUpdateByBurstAttack(const Hunter& record);
    void onReceiveHunterStatusUpdate(const HunterDiff& diff) { _checkBuffDebuffAndCondition(diff); }
    /// `repeated` marks every hit of one skill after its first, which all carry the same difference.
    void onReceiveHunterSkillResultAttack(int category, int targetEnemy, bool repeated, const MonsterDiff& diff);
    void onReceiveHunterSkillResultReceive(int category, bool repeated, const HunterDiff& diff);
    void onReceiveBurst(const std::vector<int>& participants);
    virtual void usingPotion() {}
    void onReceiveUsingPotion(const HunterDiff& diff);
    void onReceiveChatMessage(const Model::Dto::PhotonMessageDto& message);
    /// The room passed on none of the hunter's last phrase: the hunter says why, where the phrase would have shown.
    void onChatRefused(const std::string& reason);
    virtual void onReceiveQuestContinue(const Hunter* record);

protected:
    /// The weapon, the position and the hunter's record in the battle model must exist.
    explicit AvatarBaseLogic(const AvatarGameData& data);
    /// A subclass ends its constructor with this, so that its own hooks see the first record.
    void _initDataWithCurrent();

    virtual void _followParty(State state) = 0;
    virtual void _stateOnEnter(State state);
    virtual void _playAnimation(const std::string& motion);
    virtual void _ssAnimationEndCallback() = 0;
    virtual void _onMotionStateChanged(int motionState);
    /// In battle, when an attack reaches the frame at which it hits.
    virtual void _attackEnemy(int motionState) = 0;
    /// In battle, when a skill reaches the frame at which it takes effect.
    virtual void _onSkillHitFrame() {}
    virtual void _checkBuffDebuffAndConditionEnterDelegate(int /*key*/) {}
    virtual void _checkBuffDebuffAndConditionExitDelegate(int /*key*/) {}
    virtual void _conditionStateOnEnter(Condition condition);
    virtual void _conditionStateOnExit(Condition condition);
    virtual void _showSp(float percent) { _view->setSpPercent(percent); }
    virtual void _readRates(const Hunter& record) { _actionSpeed = record.buffDebuffSpeed; }

    bool _isFighting() const { return _logicState == State::Battle; }
    bool _isDown() const { return _logicState == State::Death || _logicState == State::Ghost; }
    bool _canAct() const { return _isFighting() && _conditionState == Condition::Normal; }
    bool _isBuffDebuffState(int key) const;
    bool _hasAttackSkill() const;
    void _changeState(State state);
    void _checkBuffDebuffAndCondition(const HunterDiff& diff);
    void _showAttackResult(int targetEnemy, const MonsterDiff& diff);
    void _showGuardResult(int guardResult, bool barrier);
    void _showDamage(const HunterDiff& diff);
    /// How a hunter reacts to that hit of the present monster.
    static int _damageKindOf(int actionId, int hitIndex);
    void _shoutFor(int motionState);
    void _startChargeSound();
    void _stopSkillChargeEffect();
    void _stopMagicGuardEffects();
    void _registerDebugLines(engine::Color color, int count);
    void _writeDebugLines(std::initializer_list<std::string> lines) const;
    std::string _stateLabel() const;

    AvatarGameData _gameData;
    Model::Dto::HunterLiteDto _hunter;
    std::unique_ptr<BaseWeaponDelegate> _weapon;
    WeaponFrameAdjuster _frameAdjuster;
    HunterFigure* _view;
    bool _resumedInBurst = false;

private:
    const Hunter& _currentRecord() const;
    void _initAvatarView();
    void _onMotionFrame(int motionState, const std::string& kind);
    void _changeStateFrom(State from, State to);
    void _stateOnExit(State state);
    void _standDown();
    void _changeConditionState(Condition condition);
    void _setBuffDebuff(int key, bool active);
    void _showStunByHit(bool stunned);
    void _showStatusEffects(const HunterDiff& diff);
    void _updateEquipBroken(const Hunter& record);

    Helper::ScopedRef<engine::Node> _viewNode;
    State _logicState = State::QuestStart;
    Condition _conditionState = Condition::Normal;
    std::vector<int> _activeBuffDebuffs; ///< In order of arrival.
    std::vector<HunterDiff> _burstDiffs; ///< Held back until the burst ends.
    std::vector<int> _debugKeys;
    float _motionSpeed = 1; ///< Of the last attack or skill, for its effects.
    float _actionSpeed = 1;
    unsigned _chargeSoundId = SoundController::InvalidSEPlayBackId;
    bool _gameOver = false;
    std::shared_ptr<const void> _lifetime = std::make_shared<bool>();
};

} // namespace QVN
