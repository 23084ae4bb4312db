/*
 * Plays bursts in a quest battle from their beginning until the player has control again. Some
 * tests press the button and let the room answer; others call hear(), which hands events straight
 * to the battle's listener, so they can cut a burst short or send events that do not fit.
 * BurstLogic's state and the nodes on the screen tell how far a burst has come, and
 * expectControlIsBack checks that the HUD and front parts are visible and the burst layer is gone.
 */
#include "game/base/QVNUserDefault.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/BurstLogic.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/realtime/BattleModels.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/widgets/ListView.h"
#include "tests/support/game/Quest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using enum GameLogicState;
using enum BurstLogic::BurstState;

// The time limit for waits that have to fight on until a burst is possible.
constexpr int FightSeconds = 280;
/// A quest whose monsters outlast several bursts.
constexpr int Tough = 115;

class Burst : public testing::Test, public support::Quest {
public:
    static BurstLogic& logic() { return *BurstLogic::FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_; }
    static bool shows(const std::string& path) { return !drive::findByPath(path).empty(); }
    static int portraitCount() { return int(drive::findByPath("CutinView/content").size()); }
    // at(0) throws when there is no such label, so a test has to wait for RemainingTime first.
    static float countdown() { return std::stof(drive::findByPath("RemainingTime").at(0)->describeText()); }

    static int monsterHp()
    {
        const int id = QuestDataManager::getInstance()->getEnemyDtoData().monsterId;
        return Model::BattleMonsterModel::getInstance()->getByMonsterId(id)->hp;
    }

    void waitForBurst(BurstLogic::BurstState wanted)
    {
        waitUntil([&] { return logic().getState() == wanted; }, "burst state " + std::to_string(int(wanted)));
    }

    void startFight(int quest, bool onAuto)
    {
        Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::AutoBattle, onAuto);
        enterBattle(quest);
        waitFor(QuestBattle);
    }

    /// Fights on until the button lights up and the room takes the press.
    void burstWhenReady()
    {
        // Presses again at each check while the fight is on and the button shows, since a press
        // may come to nothing; the change of state ends the wait.
        const auto hasBegun = [&] {
            if (state() == QuestBattle && shows("BurstButton"))
                press("BurstButton");
            return state() == QuestBattleBurst;
        };
        waitUntil(hasBegun, "a burst", FightSeconds);
    }

    /// An event that the room did not send.
    static void hear(int phase, std::vector<int> joined = {}, std::vector<BurstData> results = {})
    {
        BattleManager::getInstance()->burstListener({0, phase, std::move(joined), 5, 0, std::move(results)});
    }

    static BurstData result(int id, std::vector<int> participants)
    {
        // Carries a loss of 1 HP; a test that wants an attack without damage clears diff
        // afterwards.
        return {id, {}, {.hp = 50, .maxHp = 100, .diff = {.hp = -1}}, std::move(participants)};
    }

    /// Scrolls the hidden list to the entry and taps it.
    void chooseDebugEntry(size_t index, const std::string& label)
    {
        auto* list = battleHud().node()->getChildByName<engine::ListView>("DebugList");
        list->setVisible(true);
        // The index only scrolls and the tap goes by the label, so both must mean the same entry.
        list->jumpToItem(index);
        play("frames 2\ntap-text " + label + "\nframes 45");
    }

    void expectControlIsBack()
    {
        EXPECT_EQ(state(), QuestBattle);
        EXPECT_TRUE(battleHud().node()->isVisible());
        EXPECT_TRUE(battleStage().getFrontPartsLayer()->isVisible());
        EXPECT_FALSE(shows("BurstLayer"));
    }
};

TEST_F(Burst, WithHelpersShowsEverythingAndGivesControlBackForASecondOne)
{
    startFight(Tough, true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        burstWhenReady();
        play("wait-node RemainingTime\nwait-node CutinView/inner/CustomSSPlayerImpl\nframes 20");
        EXPECT_FALSE(shows("BurstButton"));
        EXPECT_GT(countdown(), 2);
        EXPECT_LT(countdown(), 5);

        waitForBurst(BurstClose);
        frames(5);
        const int joined = portraitCount();
        ASSERT_GE(joined, 2);
        // There is one cut-in for each portrait, one after the other: an avatar must appear with
        // its frame and be gone before the next is awaited.
        for (int hunter = 0; hunter < joined; ++hunter)
            play("wait-node avatar/avatarNode\nexpect-node BurstFrameView\nwait-no-node avatar/avatarNode");

        play("wait-text の共鳴");
        EXPECT_FALSE(battleHud().node()->isVisible());
        play("wait-node m_pBurstFrontLayer/DamageNumberFont");
        waitForBurst(BurstNone);
        waitFor(QuestBattle);
        expectControlIsBack();
        // Read after control is back, so the loss awaited next comes from the fight and not from
        // the burst.
        const int hp = monsterHp();
        waitUntil([&] { return monsterHp() < hp; }, "the fight to go on");
    }
}

TEST_F(Burst, ThatKillsEndsTheWaveOnlyAfterItHasPlayed)
{
    startFight(Tough, true);
    const int fullHp = monsterHp();
    // Waits until less than a third of the HP is left, so that the burst is enough to kill.
    waitUntil([&] { return shows("BurstButton") && monsterHp() < fullHp / 3; }, "a weak monster", FightSeconds);
    const int wave = QuestDataManager::getInstance()->getCurrentWave();
    burstWhenReady();
    waitForBurst(BurstAttacking);
    // The HP is already at 0 or below while the attack still plays, yet the state has to stay in
    // the burst up to BurstFinish before the next wave comes.
    ASSERT_LE(monsterHp(), 0);

    waitForBurst(BurstFinish);
    EXPECT_EQ(state(), QuestBattleBurst);
    waitFor(QuestBattleNext);
    waitFor(QuestBattle);
    EXPECT_EQ(QuestDataManager::getInstance()->getCurrentWave(), wave + 1);
}

TEST_F(Burst, CutShortAtAnyPointLeavesNothingInTheWayOfTheNext)
{
    startFight(Tough, false);
    const auto begin = [] {
        // Hunter 0 starts alone and hunter 1 has joined by the attack; 25 is the link attack, done
        // by both.
        hear(BurstPhase::Start, {0});
        hear(BurstPhase::Attack, {0, 1}, {result(1, {1}), result(25, {0, 1})});
    };
    // While the portraits come in, in a cut-in, in the link attack, and in its white-out.
    for (const auto& [stage, framesIn] :
         {std::pair{BurstClose, 16}, {BurstAttacking, 20}, {LinkAttacking, 50}, {LinkAttacking, 170}}) {
        SCOPED_TRACE(framesIn);
        begin();
        waitForBurst(stage);
        frames(framesIn);
        // No frames pass between this event and the checks, so the clearing up has to happen
        // within the call itself.
        hear(BurstPhase::End);
        expectControlIsBack();
        EXPECT_FALSE(shows("m_pBurstFrontLayer/Sprite"));
    }
    // After four bursts cut short, a whole one must still run to its finish.
    begin();
    waitForBurst(BurstFinish);
}

/// Hears what a burst raises for the hunters and the monster, with the frame it came in.
class BurstBeats : public System::EventListener {
public:
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override
    {
        using namespace BattleEvent;
        if (const auto* voice = HunterVoice.match(event); voice && voice->phrase >= VoiceCue::BurstAttack)
            beat("voice " + std::to_string(voice->phrase));
        else if (BurstEffect.match(event))
            beat("effect");
        else if (BurstHit.match(event))
            beat("hit");
        else if (EnemyDamageMotion.match(event))
            beat("damage");
        return true;
    }
    void beat(const std::string& what) { beats.emplace_back(what, engine::director().getTotalFrames()); }

    std::vector<std::pair<std::string, unsigned>> beats;

private:
    // Declared after beats, so it is made after the list it feeds and destroyed before it.
    BattleEvent::Subscription _events{
        this,
        {BattleEvent::HunterVoice, BattleEvent::BurstEffect, BattleEvent::BurstHit, BattleEvent::EnemyDamageMotion}};
};

TEST_F(Burst, KeepsTheBeatOfEachAttackAndItsLink)
{
    startFight(Tough, false);
    BurstBeats listener;
    // Wraps the delegate already in place: the beat is noted first, then the copy kept in play is
    // called as before.
    logic().delegatePlayAvatarAnimationBurstAttack =
        [&, play = logic().delegatePlayAvatarAnimationBurstAttack](int position) {
            listener.beat("attack");
            play(position);
        };
    hear(BurstPhase::Start, {0});
    hear(BurstPhase::Attack, {0, 1}, {result(1, {0}), result(25, {0, 1})});
    waitForBurst(BurstFinish);

    // In seconds from the start of the burst attack.
    const std::vector<std::pair<std::string, float>> expected = {
        {"attack", 0},     {"voice 110", 0.35f}, {"effect", 1.75f},    {"hit", 2.25f},
        {"damage", 2.25f}, {"voice 111", 5.85f}, {"voice 111", 5.85f}, {"damage", 6.45f}};
    const auto& beats = listener.beats;
    ASSERT_EQ(beats.size(), expected.size());
    for (size_t index = 0; index < beats.size(); ++index) {
        EXPECT_EQ(beats[index].first, expected[index].first);
        // Times count from the first beat at 30 frames a second: 2.25 seconds are 67.5 frames, so
        // 66 to 69 pass.
        EXPECT_NEAR(float(beats[index].second - beats.front().second), expected[index].second * 30, 1.5f)
            << beats[index].first;
    }
}

TEST_F(Burst, SkipsWhatTheRoomShouldNotHaveSent)
{
    startFight(Tough, false);
    // An end with no burst running and a start of phase 7 must both leave the state alone.
    hear(BurstPhase::End);
    hear(7, {0});
    EXPECT_EQ(logic().getState(), BurstNone);

    // A burst that is first heard of as it closes, with strangers, an unknown attack and a link without damage.
    BurstData harmless = result(25, {});
    harmless.monster.diff = {};
    // The list 2, -1, 9, 2 leaves one portrait: -1 and 9 are strangers here, and the repeated 2
    // counts once. None of the odd results may keep the burst from reaching its finish.
    hear(BurstPhase::Attack, {2, -1, 9, 2}, {result(999, {2}), result(1, {}), result(1, {9}), harmless});
    play("wait-node CutinView/content");
    EXPECT_EQ(portraitCount(), 1);
    waitForBurst(BurstFinish);
    hear(BurstPhase::End);
    expectControlIsBack();
}

TEST_F(Burst, CanBeRehearsedFromTheDebugList)
{
    startFight(Tough, false);
    chooseDebugEntry(16, "SEBurst Close");
    EXPECT_EQ(logic().getState(), BurstNone);
    // Player 2 is chosen twice but appears once, so player 4 makes two portraits. The end entry
    // changes nothing before the burst has been closed.
    chooseDebugEntry(13, "Player2 Burst");
    chooseDebugEntry(13, "Player2 Burst");
    chooseDebugEntry(15, "Player4 Burst");
    chooseDebugEntry(17, "Burst End Animation");
    EXPECT_EQ(portraitCount(), 2);
    EXPECT_EQ(countdown(), 5);
    chooseDebugEntry(16, "SEBurst Close");
    waitForBurst(BurstFinish);
    chooseDebugEntry(17, "Burst End Animation");
    expectControlIsBack();
}

TEST_F(Burst, DebugCheatsAndTheSpeedPanelReachTheRoom)
{
    startFight(Tough, false);
    const auto hpLostIn = [&](int frameCount) {
        const int before = monsterHp();
        frames(frameCount);
        return before - monsterHp();
    };
    const int byHelpers = hpLostIn(30);
    // The entry is a switch: the first choice adds to the HP the helpers take in 30 frames, and
    // the second stops the scheduled attack.
    chooseDebugEntry(5, "AttackBurst");
    EXPECT_GT(hpLostIn(30), byHelpers);
    chooseDebugEntry(5, "AttackBurst");
    EXPECT_FALSE(battleStage().isScheduled("attackburst"));
    for (int press = 0; press < 2; ++press) {
        chooseDebugEntry(3, "S.Lv10");
        chooseDebugEntry(4, "ChatBurst");
    }

    // The panel changes the speed only on a server in the developer mode; any other keeps it at 1.
    chooseDebugEntry(38, "Debug : DebugLayer");
    play("tap TextField_Speed\nerase 3\ntype 2\nenter\ntap Button_Apply");
    // These frames give a change time to arrive, so a speed still at 1 means that it was refused.
    frames(15);
    EXPECT_EQ(engine::scheduler().getTimeScale(), 1);
    server().setDeveloperMode(true);
    play("tap Button_Apply");
    waitUntil([] { return engine::scheduler().getTimeScale() == 2; }, "double speed");
    play("tap Button_Reset\nexpect-text 1.0");
    waitUntil([] { return engine::scheduler().getTimeScale() == 1; }, "normal speed");
}

} // namespace
