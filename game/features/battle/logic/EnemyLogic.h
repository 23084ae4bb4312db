// One monster of a battle. It shows what the room reports, and never decides damage or conditions itself. It has a
// phase, from its entrance to its drops, and a condition, which only counts while it fights.
#pragma once

#include "game/features/battle/logic/BaseGameLogic.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/EnemyDrops.h"
#include "game/features/battle/logic/EnemyDtoData.h"
#include "game/features/battle/logic/EnemyMotionDelegate.h"

namespace engine {
class IntervalAction;
}

namespace QVN {

class MonsterFigure;
namespace Model::Dto {
struct MonsterEffectEffectDto;
struct MonsterEffectEffectPlayDto;
} // namespace Model::Dto

/// Must be held by a shared pointer: its timed steps do nothing once it is gone.
class EnemyLogic : public BaseGameLogic, public std::enable_shared_from_this<EnemyLogic> {
public:
    using EnemyData = QVN::EnemyData;
    using EnemyDtoData = QVN::EnemyDtoData;
    using EnemyAttackEffectFilePath = QVN::EnemyAttackEffectFilePath;
    using MonsterDiff = Model::Entity::BattleMonsterEntityDiff;

    enum class EnemyLogicState {
        QuestStart,
        BattleInit,
        BattleReady,
        Battle,
        BattleBurst,
        BattleEnd,
        BattleNext,
        Death,
        ItemDrop,
        Ghost,
    };
    enum class EnemyConditionState { Normal, Rage, Stun, CoolDown };
    using State = EnemyLogicState;
    using Condition = EnemyConditionState;

    static std::string returnLogicStateString(State state);
    static SEList _getMonsterEffectSE(Attribution attribution, unsigned seType);

    /// Builds its view, which stays off the stage until `activate`.
    explicit EnemyLogic(const EnemyDtoData& record);
    ~EnemyLogic() override;

    void activate();
    void deactivate();
    /// Preloads its own effects and those that the hunters use on it.
    void resetEffect();
    void update(float dt);
    void updateData(const Model::Entity::BattleMonsterEntity& monster);
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;
    void onReceiveMonsterStatusUpdate(const MonsterDiff& diff) { _checkBuffDebuffAndCondition(diff); }
    /// Ignored outside `Battle`.
    void attackMotionStart(const std::vector<int>& targets, int actionId, int);

    // Nothing brings a dying monster back: from `Death` on, these do nothing.
    void changeLogicStateBattle();
    void changeLogicStateBattleBurst();
    void changeLogicStateBattleFromBurst();
    void playBurstStart();

    void playBattleInitAnimation();
    void playBurstAnimation();
    void playBurstEndAnimation();

    MonsterFigure* getEnemyView() const { return _view; }
    const EnemyDtoData& getEnemyDtoData() const { return _record; }
    State getLogicState() const { return _state; }
    Condition getConditionState() const { return _condition; }
    int getMotionState() const { return _motions->getCurrentMotionState(); }

private:
    using Motion = EnemyMotionDelegate::EnemyMotionData;

    void _initEnemyView();
    void _writeDebugLines() const;
    bool _isDying() const { return _state >= State::Death; }
    void _changeLogicState(State state);
    void _changeConditionState(Condition condition);
    void _applyCondition(bool on);
    void _followFlag(bool flag, Condition condition);
    void _interruptByStun();
    void _onAnimationEnd();
    void _die();
    void _onDeathAnimationEnd();
    void _playDeadSE() const;
    void _setItemDropPosition();

    void _attackedByAvatar(const BattleEvent::Hit& hit);
    void _skillAttackedByAvatar(const BattleEvent::SkillHit& hit);
    engine::Vec2 _showDamage(int position, int kind, int hpChange);
    bool _hasBuffDebuff(int key) const;
    void _checkBuffDebuffAndCondition(const MonsterDiff& diff);
    void _onBuffDebuffGained(int key);
    void _onBuffDebuffLost(int key);
    /// It waits for the next motion that is no part of an attack.
    void _changeBuffDebuffSpeed(float speed) { _pendingBuffDebuffSpeed = speed; }

    // In EnemyLogicAttacks.cpp
    void _playMotion(const Motion& motion);
    void _sendPlayerAttackMessage(const EnemyAttackInfo& hit);
    void _setEffectEvent(const Motion& motion);
    void _scheduleCues(const Model::Dto::MonsterEffectEffectDto& cues, const Motion& motion);
    void _scheduleEffect(int frame, const Model::Dto::MonsterEffectEffectPlayDto& effect, const Motion& motion);
    void _scheduleCue(int tag, int frame, std::function<void()> cue);
    /// Calls `step` after `seconds`, unless the monster is then stunned or no longer fighting.
    engine::IntervalAction* _whileFighting(float seconds, std::function<void()> step);
    void _stopAllAttackAndEffectEvent();
    void _playHealEffect();

    EnemyDtoData _record;
    State _state = State::QuestStart;
    Condition _condition = Condition::Normal;
    std::shared_ptr<EnemyMotionDelegate> _motions = std::make_shared<EnemyMotionDelegate>();
    MonsterFigure* _view = nullptr;
    engine::Ref<engine::Node> _viewNode;
    EnemyDrops _drops;
    bool _active = false;
    bool _deathPending = false; ///< A burst has killed it, and is still being shown.
    std::vector<int> _targets;  ///< Of the running attack, by battle position.
    float _attackTimeScale = 1, _conditionSpeed = 1, _buffDebuffSpeed = 1, _entitySpeed = 1;
    std::optional<float> _pendingBuffDebuffSpeed;
    std::vector<int> _activeBuffDebuffs; ///< In the order in which they came on.
    std::array<int, 5> _debugKeys{};
    BattleEvent::Subscription _events{this,
                                      {BattleEvent::PlayerSkillEffect, BattleEvent::GuestSkillEffect,
                                       BattleEvent::BurstEffect, BattleEvent::AttackHit, BattleEvent::BurstHit,
                                       BattleEvent::SkillHitEnemy, BattleEvent::EnemyDamageMotion,
                                       BattleEvent::DebugEnemyInfo}};
};

} // namespace QVN
