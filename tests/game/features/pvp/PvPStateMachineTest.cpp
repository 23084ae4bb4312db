/*
 * Drives the duel's state machine with events and checks which nested states it stands in and what
 * it asks of the battle. An event goes to the root and its transition is taken on the next update,
 * so most tests use fire(), which does both. Conductor and Controller replace the battle and the
 * own hunter; they write the calls they receive into one list owned by the fixture, and the tests
 * compare that list to see order as well as content.
 */
#include "game/features/pvp/PvPStateMachine.h"
#include "game/realtime/ReceiveData.h"
#include "game/ui/Routes.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;

/// Notes every call that the machine makes of the own hunter.
struct Controller : PvPHunterControl {
    // Holds a reference, so the list must outlive the controller; the conductor writes to the same
    // one, which keeps the calls of both in true order.
    explicit Controller(std::vector<std::string>& calls) : calls(calls) {}

    void note(const std::string& call) { calls.push_back(call); }

    void update(float) override {}
    const PvPAvatarData& getAvatarData() const override { return data; }
    AvatarStatus getStatus() const override { return status; }
    float getStamina() const override { return 50; }
    int getChargeLevel() const override { return chargeLevel; }
    // The step that the machine passes on when an attack lands: this 2 is the number in "attack
    // voice 2".
    int getCurrentState() const override { return 2; }
    void setBattleParameters(const PvPBattleParameters& given) override { parameters = given; }
    void setVoiceMode(int) override {}
    // Empty overrides such as this one leave no note. Adding one would lengthen the lists that
    // tests compare as a whole.
    void onBattleEnd(BattleResult) override {}
    void onAttackButtonTouchBegan() override { note("attack began"); }
    void onAttackButtonTouchEnded() override { note("attack ended"); }
    void onGuardButtonTouchBegan() override { note("guard began"); }
    void onGuardButtonTouchEnded() override { note("guard ended"); }
    void onSkillButtonTouchBegan() override { note("skill began"); }
    void onSkillButtonTouchEnded() override { note("skill ended"); }
    void onSkillChargeStart() override { note("charge"); }
    void stopSkillCharge() override { note("stop charge"); }
    void onSkillAttack() override { note("skill attack"); }
    void onEnemyAttack(int) override {}
    void onEnemySkillAttack(int, int, int) override {}
    void showSkillEffect(const EffectData&) override {}
    void showHealEffect() override {}
    void showChatMessage(const Model::Dto::PhotonMessageDto&) override {}
    void playVoice(int) override {}
    void playAttackVoice(int state) override { note("attack voice " + std::to_string(state)); }
    void playBattleStartVoice() override {}
    void playBattleWinVoice() override {}
    void playWinAnimation() override {}
    void playAvatarGaugeAnimation() override {}

    std::vector<std::string>& calls;
    PvPAvatarData data;
    // Tests change status and chargeLevel between events; the machine reads them when a charge
    // begins or ends.
    AvatarStatus status = AvatarStatus::Normal;
    int chargeLevel = 0;
    PvPBattleParameters parameters;
};

struct Conductor : PvPBattleConductor {
    explicit Conductor(std::vector<std::string>& calls) : calls(calls), own(std::make_shared<Controller>(calls)) {}

    void runScene() override { calls.push_back("run scene"); }
    void startBattleScene() override { calls.push_back("start battle"); }
    BattleResult getResult() const override { return result; }
    std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const override { return own; }
    // With no enemy and no sender, the machine has to get through these tests with null for both.
    std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const override { return nullptr; }
    PvPBattleSender* getSender() const override { return nullptr; }

    std::vector<std::string>& calls;
    std::shared_ptr<Controller> own;
    BattleResult result = BattleResult::None;
};

class PvPStateMachine : public testing::Test {
protected:
    PvPStateMachine()
    {
        PvPBattleConductor::instance() = [this] { return &conductor; };
        // Only the call matters here, so the route hands back no scene.
        Routes::pvpResult = [this] {
            calls.push_back("result");
            return nullptr;
        };
        // Made last, so that the conductor and the result route are in place before the machine
        // can ask for them.
        root = StateMachine::createRoot();
    }

    ~PvPStateMachine() override
    {
        // The root is dropped while the conductor can still be looked up. The two hooks capture
        // this fixture and must not stay behind for the next test.
        StateMachine::resetRoot();
        PvPBattleConductor::instance() = nullptr;
        Routes::pvpResult = nullptr;
    }

    // One update is enough for a single transition.
    void fire(Act act, int frames = 1)
    {
        StateMachine::dispatchEventRoot(act);
        for (int frame = 0; frame < frames; ++frame)
            root->update(1.0f / 30);
    }

    /// The states from the root down.
    template <class... States>
    bool isIn() const
    {
        // Collects the current state of the root, then of its first child machine, and so on down,
        // for example {Battle, PvP, Actable}.
        std::vector<const StateMachine::State*> path;
        for (const StateMachine* machine = root.get(); machine;
             machine = machine->children().empty() ? nullptr : machine->children().front().get())
            path.push_back(machine->current().get());
        // The comma fold runs from left to right, so depth counts along with States. The size
        // check comes first because the path may be shorter than the list asked for.
        std::vector<bool> matches;
        size_t depth = 0;
        ((matches.push_back(depth < path.size() && dynamic_cast<const States*>(path[depth]) != nullptr), ++depth), ...);
        // The lengths must agree too: isIn<Battle>() is false while Battle has a child machine
        // running.
        return path.size() == sizeof...(States) && std::ranges::all_of(matches, std::identity());
    }

    void toFight()
    {
        root->parameters.justGuardRate = 40;
        fire(Act::Start);
        fire(Act::Loaded);
        fire(Act::BothReady);
    }

    std::vector<std::string> calls;
    // Takes a reference to calls, which therefore has to be declared above it.
    Conductor conductor{calls};
    std::shared_ptr<StateMachine> root;
};

using SM = StateMachine;

TEST_F(PvPStateMachine, ADuelWalksFromLoadingThroughTheFightToTheResultAndBack)
{
    EXPECT_EQ(StateMachine::createRoot(), root);
    // An event that the current state has no use for leaves the machine where it is.
    fire(Act::FinishOver);
    EXPECT_TRUE(isIn<SM::Other>());

    StateMachine::dispatchEventRoot(Act::Start);
    EXPECT_TRUE(isIn<SM::Other>()) << "a transition waits for the next update";
    root->update(0);
    EXPECT_TRUE((isIn<SM::Battle, SM::Init>()));
    fire(Act::Loaded);
    EXPECT_TRUE((isIn<SM::Battle, SM::Ready>()));
    fire(Act::BothReady);
    EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::Actable>()));
    EXPECT_THAT(calls, testing::ElementsAre("run scene", "start battle"));

    // Set before the event, because the result decides which state Finish opens: Lose here, and
    // its plain Start when there is none.
    conductor.result = BattleResult::Lose;
    fire(Act::BattleEnded);
    EXPECT_TRUE((isIn<SM::Battle, SM::Finish, SM::Lose>()));
    fire(Act::FinishOver);
    EXPECT_TRUE(isIn<SM::Other>());
    EXPECT_EQ(calls.back(), "result");
}

TEST_F(PvPStateMachine, TheStartNumbersReachTheOwnHunterAndARematchKeepsThem)
{
    // No Start is fired: beginDuel brings that about itself. key11 arrives as justGuardFrame,
    // keys21To25 as flinchRates in the same order and key41 as justGuardRate.
    StateMachine::beginDuel({.key11 = 6, .keys21To25 = {100, 70, 50, 30, 10}, .key41 = 40});
    root->update(0);
    fire(Act::Loaded);
    fire(Act::BothReady);
    EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::Actable>()));
    EXPECT_EQ(conductor.own->parameters.justGuardFrame, 6);
    EXPECT_THAT(conductor.own->parameters.flinchRates, testing::ElementsAre(100, 70, 50, 30, 10));
    EXPECT_EQ(conductor.own->parameters.justGuardRate, 40);
    fire(Act::Disconnected);
    EXPECT_TRUE(isIn<SM::Other>());

    // Wiped, so that the 40 seen after the rematch has loaded can come only from what the machine
    // kept through the disconnection.
    conductor.own->parameters = {};
    fire(Act::Start);
    fire(Act::Loaded);
    EXPECT_EQ(conductor.own->parameters.justGuardRate, 40);
}

TEST_F(PvPStateMachine, ButtonsReachTheOwnHunterInEveryActionState)
{
    toFight();
    for (const Act motion : {Act::AttackMotion, Act::GuardMotion, Act::Hit, Act::Bad}) {
        fire(motion);
        // Cleared after the motion, since entering a state may make calls of its own, such as
        // those of a charge. The motions follow on one another without a return to waiting.
        calls.clear();
        fire(Act::AttackBegan);
        fire(Act::GuardEnded);
        fire(Act::SkillBegan);
        EXPECT_THAT(calls, testing::ElementsAre("attack began", "guard ended", "skill began")) << int(motion);
    }
}

TEST_F(PvPStateMachine, ALandedAttackVoicesTheWeaponsStep)
{
    toFight();
    // Still waiting at this point, so the landing is ignored and no voice is asked for.
    fire(Act::AttackLanded);
    EXPECT_THAT(calls, testing::Not(testing::Contains("attack voice 2"))) << "only an attack lands";
    fire(Act::AttackMotion);
    EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::Attack>()));
    fire(Act::AttackLanded);
    EXPECT_EQ(calls.back(), "attack voice 2");
}

TEST_F(PvPStateMachine, AChargeEndsInTheSkillOrBackInWaitingByItsLevel)
{
    struct Case {
        int level;
        Act end;
        bool fires;
    };
    // Releasing at level 0 goes back to waiting and at level 1 fires the skill. A full charge
    // fires even though the controller still reports level 0, so that event does not depend on the
    // level.
    for (const Case& each :
         {Case{0, Act::ChargeReleased, false}, Case{1, Act::ChargeReleased, true}, Case{0, Act::ChargeFull, true}}) {
        SCOPED_TRACE(each.level);
        // Gives each case a fresh machine; without the reset, createRoot() would return the one
        // already running.
        StateMachine::resetRoot();
        root = StateMachine::createRoot();
        toFight();
        conductor.own->chargeLevel = each.level;
        calls.clear();
        // Dispatched without fire(), so that the list can be looked at between the making of the
        // state and the update that enters it.
        StateMachine::dispatchEventRoot(Act::ChargeMotion);
        EXPECT_THAT(calls, testing::ElementsAre("charge")) << "the charge starts when the state is made";
        root->update(0);
        EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::SkillCharge>()));
        fire(each.end);
        if (each.fires) {
            EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::SkillAttack>()));
            EXPECT_THAT(calls, testing::ElementsAre("charge", "stop charge", "skill attack"));
        } else {
            EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::Actable>()));
            EXPECT_THAT(calls, testing::ElementsAre("charge", "stop charge"));
        }
    }
}

TEST_F(PvPStateMachine, AStunnedHunterEntersTheChargeWithoutStartingIt)
{
    toFight();
    // Has to be set before the event, as the status is looked at when the charge state is made.
    conductor.own->status = AvatarStatus::Stunned;
    calls.clear();
    fire(Act::ChargeMotion);
    EXPECT_TRUE((isIn<SM::Battle, SM::PvP, SM::SkillCharge>()));
    EXPECT_THAT(calls, testing::IsEmpty());
}

TEST_F(PvPStateMachine, AFinishWithoutAResultHoldsNothingYetStillLeadsToTheResult)
{
    toFight();
    fire(Act::BattleEnded);
    // StateMachine::Start is the child machine's resting state, not the event Act::Start; the path
    // is still three states deep.
    EXPECT_TRUE((isIn<SM::Battle, SM::Finish, StateMachine::Start>()));
    fire(Act::FinishOver);
    EXPECT_TRUE(isIn<SM::Other>());
    EXPECT_EQ(calls.back(), "result");
}

} // namespace
} // namespace QVN::PvP
