// The duel's machine: outside any duel, loading, the start, the fight and the finish, and one level deeper what the
// own hunter is doing. Buttons, room events and animations fire numbered events at the root; only the states' entry,
// exit and event actions call the battle's conductor, the own controller and the sender.
#pragma once

#include "game/features/pvp/HFStateMachine.h"
#include "game/features/pvp/PvPAvatarController.h"

namespace QVN::Photon {
struct ReceiveStartData;
}

namespace QVN::PvP {

class PvPBattleSender;

enum class PvPEventAct : int32_t {
    Start = 0,
    Abort = 3,
    Disconnected = 4,
    Loaded = 6,
    BothReady = 7,
    AttackBegan = 8,
    SkillBegan = 9,
    GuardBegan = 10,
    AttackEnded = 11,
    SkillEnded = 12,
    GuardEnded = 13,
    DebugAttack = 14,
    DebugDefence = 15,
    DebugSkill = 16,
    BackToWaiting = 18,
    AttackMotion = 19,
    AttackLanded = 20,
    GuardMotion = 21,
    GuardMotionEnded = 22,
    ChargeMotion = 23,
    ChargeLevelUp = 24,
    ChargeReleased = 25,
    ChargeFull = 26,
    SkillLanded = 27,
    Hit = 28,
    Bad = 29,
    BattleEnded = 30,
    FinishOver = 31,
};

/// What the machine's states ask of the duel's running parts; the game manager answers while a duel lives.
class PvPBattleConductor {
public:
    virtual ~PvPBattleConductor() = default;

    /// Builds the battle scene and starts loading.
    virtual void runScene() = 0;
    /// Loading is over: builds the fight and plays its start.
    virtual void startBattleScene() = 0;
    virtual BattleResult getResult() const = 0;
    virtual std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const = 0;
    virtual std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const = 0;
    virtual PvPBattleSender* getSender() const = 0;

    /// The one that answers now, made on first use; set by the game manager's side at start-up.
    static std::function<PvPBattleConductor*()>& instance();
};

class StateMachine : public HFStateMachine<StateMachine, EventBase<PvPEventAct>> {
public:
    using Event = EventBase<PvPEventAct>;

    class Other;
    class Battle;
    class Init;
    class Ready;
    class PvP;
    class Finish;
    class Win;
    class Lose;
    class Even;
    class ActionState;
    class Actable;
    class Attack;
    class Guard;
    class SkillCharge;
    class SkillAttack;
    class Damage;
    class Bad;

    StateMachine();
    ~StateMachine() override;

    /// The root lives for the rest of the process; a second call gives the same one.
    static std::shared_ptr<StateMachine> createRoot();
    static void dispatchEventRoot(Event event);
    /// The room has started the duel that matching found: its numbers go into the root, which starts the battle.
    static void beginDuel(const Photon::ReceiveStartData& start);

    /// The start message's numbers, set on the root; a rematch keeps the last ones.
    PvPBattleParameters parameters;

    // For tests alone: a new game starts without a root, but one test may want several.

    /// A fresh root next time.
    static void resetRoot();

private:
    static std::shared_ptr<StateMachine>& _root();
};

/// The states. Each registers its events in its constructor.
class StateMachine::Other : public StateMachine::State {
public:
    Other();
};

class StateMachine::Battle : public StateMachine::State {
public:
    Battle();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::Init : public StateMachine::State {
public:
    Init();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::Ready : public StateMachine::State {
public:
    Ready();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::PvP : public StateMachine::State {
public:
    PvP();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::Finish : public StateMachine::State {
public:
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::Win : public StateMachine::State {};
class StateMachine::Lose : public StateMachine::State {};
class StateMachine::Even : public StateMachine::State {};

/// The buttons reach the own controller in every one of them.
class StateMachine::ActionState : public StateMachine::State {
public:
    ActionState();
};

class StateMachine::Actable : public StateMachine::ActionState {};
class StateMachine::Damage : public StateMachine::ActionState {};
class StateMachine::Bad : public StateMachine::ActionState {};

class StateMachine::Attack : public StateMachine::ActionState {
public:
    Attack();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

class StateMachine::Guard : public StateMachine::ActionState {
public:
    Guard();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

/// Starts the charge as soon as it is made, one update before it becomes the current state.
class StateMachine::SkillCharge : public StateMachine::ActionState {
public:
    SkillCharge();
    void exit() override;
};

class StateMachine::SkillAttack : public StateMachine::ActionState {
public:
    SkillAttack();
    void entry(const std::shared_ptr<StateMachine>& owner) override;
};

} // namespace QVN::PvP
