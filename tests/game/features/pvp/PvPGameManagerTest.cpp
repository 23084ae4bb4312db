/*
 * Plays a whole battle, from loading to the result screen, with two recording controllers in place
 * of the real avatars. The fixture swaps the avatar makers and the result route, `start()` hands
 * the opponent to the manager and starts the state machine, and the tests then speak for the room
 * by calling the receive methods of `PvPPhotonSubject`. What the manager asks of either hunter
 * lands in one shared `calls` list, which the tests compare with what they expect. The order
 * matters: the summaries of both hunters must be loaded before the room's load-complete word, and
 * its ready word follows once the loading view has gone.
 */
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/battle/view/CameraWorkMotions.h"
#include "game/features/chat/ChatLayers.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/HunterContext.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// A hunter's controller that notes what the manager asks of it, as "own ..." or "opponent ...".
struct NotingHunter : PvPHunterControl {
    // Keeps a reference to the caller's list, not a copy, so the list must outlive every call made
    // on the hunter.
    NotingHunter(std::vector<std::string>& calls, std::string side, PvPAvatarData data)
        : calls(calls), side(std::move(side)), data(std::move(data))
    {
    }

    // Both sides write to one list, which keeps the order between them; the prefix tells them
    // apart, as in "own gauge" and "opponent gauge".
    void note(const std::string& call) { calls.push_back(side + " " + call); }

    // The empty overrides leave no trace, so calls such as the update do not disturb the tests
    // that compare the whole list.
    void update(float) override {}
    const PvPAvatarData& getAvatarData() const override { return data; }
    AvatarStatus getStatus() const override { return AvatarStatus::Normal; }
    float getStamina() const override { return 100; }
    int getChargeLevel() const override { return 0; }
    int getCurrentState() const override { return 0; }
    void setBattleParameters(const PvPBattleParameters&) override {}
    void setVoiceMode(int mode) override { note("voice mode " + std::to_string(mode)); }
    void onBattleEnd(BattleResult result) override { note("ends " + std::to_string(int(result))); }
    void onAttackButtonTouchBegan() override {}
    void onAttackButtonTouchEnded() override {}
    void onGuardButtonTouchBegan() override {}
    void onGuardButtonTouchEnded() override {}
    void onSkillButtonTouchBegan() override {}
    void onSkillButtonTouchEnded() override {}
    void onSkillChargeStart() override {}
    void stopSkillCharge() override {}
    void onSkillAttack() override {}
    void onEnemyAttack(int state) override { note("hit by " + std::to_string(state)); }
    void onEnemySkillAttack(int state, int level, int category) override
    {
        // The order is state, level, category: "skill hit 70 3 1" is state 70 at level 3 with
        // category 1.
        note("skill hit " + std::to_string(state) + " " + std::to_string(level) + " " + std::to_string(category));
    }
    void showSkillEffect(const EffectData&) override {}
    void showHealEffect() override {}
    void showChatMessage(const Model::Dto::PhotonMessageDto& message) override { note("says " + message.message); }
    void playVoice(int phrase) override { note("voice " + std::to_string(phrase)); }
    void playAttackVoice(int state) override { note("attack voice " + std::to_string(state)); }
    void playBattleStartVoice() override { note("start voice"); }
    void playBattleWinVoice() override { note("win voice"); }
    void playWinAnimation() override { note("win pose"); }
    void playAvatarGaugeAnimation() override { note("gauge"); }

    std::vector<std::string>& calls;
    std::string side;
    PvPAvatarData data;
};

class Duel : public testing::Test, public support::Game {
protected:
    // The player logs in first and the opponent's id is read from the server's own account, so
    // that loading can fetch a real summary for it. The makers are replaced after `install()`, and
    // before any test asks for an avatar.
    Duel()
    {
        playAs("veteran");
        opponentId = int(server().account("partner").hunterId);
        GameManager::install();
        PvPAvatarFactory::player() = [this](PvPBattleScene&, const PvPAvatarData& data) {
            return std::make_shared<NotingHunter>(calls, "own", data);
        };
        PvPAvatarFactory::enemy() = [this](PvPBattleScene&, const PvPAvatarData& data) {
            // The flag is read when the avatar is asked for, not when the maker is set, so a test
            // can still switch it during loading.
            return opponentFails ? nullptr : std::make_shared<NotingHunter>(calls, "opponent", data);
        };
        // Stands in for the result screen: it leaves a mark in the list, and its empty scene takes
        // the place of the battle scene.
        Routes::pvpResult = [this] {
            calls.push_back("result");
            return engine::Scene::create();
        };
    }

    ~Duel() override
    {
        PvPAvatarFactory::player() = _gamesPlayer;
        PvPAvatarFactory::enemy() = _gamesEnemy;
        // The members are destroyed only after this body, so whatever a hunter notes during the
        // reset still finds `calls` alive.
        StateMachine::resetRoot();
    }

    static PvPPhotonSubject& room() { return *PvPPhotonSubject::getInstance(); }
    // Gives null once the battle scene has been left, which the tests use to see that the manager
    // has ended. `start()` uses `getInstance()` instead, because no manager need exist at that
    // point.
    static GameManager* manager() { return GameManager::current(); }
    static PvPBattleScene* scene() { return manager() ? manager()->getScene() : nullptr; }
    static int ownId() { return Model::context().hunterId; }

    /// As matching hands over: the opponent is known, and the machine starts loading.
    void start()
    {
        // The id goes in before the machine starts, since loading fetches the opponent's summary
        // by it.
        GameManager::getInstance()->setOpponentId(opponentId);
        GameManager::getInstance()->setIsHost(true);
        StateMachine::createRoot();
        StateMachine::dispatchEventRoot(Act::Start);
    }

    /// Until the loading waits for the room's word that both sides have loaded.
    void loadUntilTheRoomIsAwaited()
    {
        // Both summaries in the context show that the fetching is done. The frames after it give
        // the loading a chance to go on by itself, and the loading view must still be there,
        // because only the room's word may end it. A failed ASSERT leaves this helper alone, not
        // the test that called it.
        ASSERT_TRUE(runUntil([this] {
            const auto& hunters = Model::HunterContext::getInstance()->getHunters();
            return hunters.contains(ownId()) && hunters.contains(opponentId);
        }));
        frames(10);
        ASSERT_TRUE(manager() && manager()->getLoadingView());
    }

    /// Loaded, both ready: the fight has begun.
    void toFight()
    {
        // The ready word is sent only when the loading view has gone; the two frames after it let
        // the manager act on it.
        start();
        loadUntilTheRoomIsAwaited();
        room().onReceiveQuestLoadComplete();
        ASSERT_TRUE(runUntil([] { return manager() && !manager()->getLoadingView(); }));
        room().onReceiveQuestReady();
        frames(2);
    }

    // Compares whole entries, so "own voice" does not match "own voice 1".
    bool said(const std::string& call) const { return std::ranges::find(calls, call) != calls.end(); }

    int opponentId = 0;
    bool opponentFails = false;
    std::vector<std::string> calls;

private:
    // The game's own makers, which the tests that come later build their avatars with.
    const PvPAvatarFactory::Make _gamesPlayer = PvPAvatarFactory::player();
    // Both initialisers run before the constructor's body replaces the makers, so they hold the
    // originals for the destructor to put back.
    const PvPAvatarFactory::Make _gamesEnemy = PvPAvatarFactory::enemy();
};

TEST_F(Duel, LoadingFetchesBothHuntersAndTheRoomsWordStartsTheBattleWithItsTelopsCameraAndButtons)
{
    start();
    play("frames 5\nshot pvp-battle-loading.png");
    loadUntilTheRoomIsAwaited();
    EXPECT_TRUE(calls.empty()) << "no hunter is made before the room says that both have loaded";

    room().onReceiveQuestLoadComplete();
    ASSERT_TRUE(runUntil([this] { return said("opponent start voice"); }));
    // Exactly these two, own side first. The full list also shows that no voice mode is set
    // against this opponent.
    EXPECT_THAT(calls, ElementsAre("own start voice", "opponent start voice"));
    ASSERT_NE(scene(), nullptr);
    // The clock already shows 90 seconds, as 1 minute and 30, before the room has sent any time.
    EXPECT_EQ(scene()->getTimeText(), "01 : 30");
    // The camera's flag and the masks of the three layers have to be the same value for this
    // camera to draw them.
    EXPECT_EQ(scene()->getCamera()->getCameraFlag(), PvPBattleScene::CameraFlag);
    for (const auto key : {PvPBattleScene::BackLayer, PvPBattleScene::AvatarLayer, PvPBattleScene::FrontPartsLayer})
        EXPECT_EQ(scene()->getLayer(key)->getCameraMask(), PvPBattleScene::CameraFlag) << key;
    EXPECT_EQ(scene()->getLayer(PvPBattleScene::DebugLayer), nullptr);
    play("frames 30\nshot pvp-battle-start-telop.png");

    // The count-down runs the camera; at its end the gauges come and the buttons slide in.
    ASSERT_TRUE(runUntil([] { return scene()->getCameraWorkType() == PvPBattleScene::PvPStartCameraWork; }));
    play("frames 20\nshot pvp-battle-camera-run.png");
    ASSERT_TRUE(runUntil([this] { return said("opponent gauge"); }));
    EXPECT_THAT(calls, Contains("own gauge"));
    play("frames 30\nshot pvp-battle-buttons.png");

    room().onReceiveQuestReady();
    frames(2);
    // The number is shown as it comes and is not taken off the 90 seconds: 61 gives 1 minute and 1
    // second, where a subtraction would give "00 : 29".
    room().onReceiveElapsedTime(61);
    EXPECT_EQ(scene()->getTimeText(), "01 : 01");
    play("shot pvp-battle-fight.png");
}

// Three failures at different points of the start share one way out: a dialog, then the top scene.
// Each case runs from `start()` again, so each depends on the one before having ended its manager.
TEST_F(Duel, ARoomEndBeforeTheFightAFailedAvatarOrAMissingSummaryLeadsBackToTheTop)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"the room ends the duel while loading",
         [this] {
             loadUntilTheRoomIsAwaited();
             // The clock has nowhere to show yet, and is not shown later.
             room().onReceiveElapsedTime(42);
             room().onReceivePvPEnd({.result = 0, .winnerHunterId = opponentId});
         }},
        {"the opponent's avatar cannot be made",
         [this] {
             // Set before the room's word, because the avatars are made only after it.
             opponentFails = true;
             loadUntilTheRoomIsAwaited();
             room().onReceiveQuestLoadComplete();
         }},
        {"the opponent's summary never arrives",
         [this] { play("server fail /hunters/" + std::to_string(opponentId) + "/get 500"); }},
    };
    // The list and the flag are cleared for each pass, as the second case leaves `opponentFails`
    // set and would otherwise make the third fail for the wrong reason.
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        calls.clear();
        opponentFails = false;
        start();
        failure.fail();
        play("patience 40\nwait-text ロードに失敗しました。トップ画面に戻ります。");
        // A failure during loading may leave no scene to look at, so the clock is checked only
        // when there is one. The 42 seconds sent in the first case would read "00 : 42".
        if (scene()) {
            EXPECT_NE(scene()->getTimeText(), "00 : 42");
        }
        EXPECT_THAT(calls, Not(Contains("own start voice")));
        play("tap SimpleDialogLayer/ButtonView\nwait-scene PvPTopScene");
        EXPECT_EQ(manager(), nullptr) << "leaving the battle scene ends its manager";
    }
}

// The retry carries on with the same loading: `start()` is not called a second time, and the usual
// wait for the room follows.
TEST_F(Duel, AnArchiveThatFailsOffersARetryThatGoesOnLoading)
{
    // Set before `start()`, so that the first download already meets it.
    play("server fail PvPBattle.zip 500");
    start();
    play("patience 40\nwait-text データのダウンロードに失敗しました。\nshot pvp-battle-download-failed.png");
    play("tap SimpleDialogLayer/BtnOk\nwait-no-text データのダウンロードに失敗しました。");
    loadUntilTheRoomIsAwaited();
    room().onReceiveQuestLoadComplete();
    EXPECT_TRUE(runUntil([this] { return said("own start voice"); }));
}

TEST_F(Duel, OnlyTheOpponentsVoiceMessagesPlayAVoice)
{
    toFight();
    calls.clear();
    using Message = Model::Dto::PhotonMessageDto;
    // The own message comes back from the room with 0 as its first argument and must leave nothing
    // in the list, neither text nor voice.
    room().onReceiveChatMessage(0, 1, {Message::Voice, "mine", {{1, 3}}});
    room().onReceiveChatMessage(1, 2, {Message::Normal, "text", {}});
    // A voice message without a phrase number is still shown as text, but plays nothing.
    room().onReceiveChatMessage(1, 2, {Message::Voice, "voiceless", {}});
    // The value 7 in the map is the phrase to play, hence "opponent voice 7" after the text.
    room().onReceiveChatMessage(1, 2, {Message::Voice, "phrase", {{1, 7}}});
    EXPECT_THAT(calls, ElementsAre("opponent says text", "opponent says voiceless", "opponent says phrase",
                                   "opponent voice 7"));

    // A phrase chosen on the palette is said and played by the own hunter; one that its voice lacks is not sent.
    calls.clear();
    View::QuestBattleChatLayer* chat = scene()->getChatLayer();
    // 999 goes first: if it were sent, its entries would come before those of phrase 1 and the
    // count of two would fail.
    for (const unsigned phrase : {999u, 1u})
        chat->onSendVoiceCallback(chat, phrase);
    frames(2);
    // An ASSERT, because the next lines index the list.
    ASSERT_EQ(calls.size(), 2u);
    // "own says " is 9 characters long, so a longer entry means that the phrase has a text of its
    // own.
    EXPECT_TRUE(calls[0].starts_with("own says ") && calls[0].size() > 9) << calls[0];
    EXPECT_EQ(calls[1], "own voice 1");
}

// The four ids sit on both sides of each border: 999 and 10000 are just outside, 1000 and 9999 are
// the first and last inside.
TEST_F(Duel, OnlyAComputersHunterFrom1000To9999SwitchesTheVoiceModes)
{
    for (const auto& [id, switches] : {std::pair{999, false}, {1000, true}, {9999, true}, {10000, false}}) {
        SCOPED_TRACE(id);
        calls.clear();
        start();
        loadUntilTheRoomIsAwaited();
        // The id is changed only after loading, which needs an opponent the server knows. The
        // voice modes are decided later, after the room's word, so the new id is the one that
        // counts.
        manager()->setOpponentId(id);
        room().onReceiveQuestLoadComplete();
        ASSERT_TRUE(runUntil([this] { return said("own start voice"); }));
        EXPECT_EQ(said("own voice mode 2"), switches);
        EXPECT_EQ(said("opponent voice mode 3"), switches);
        room().onReceivePvPHunterDisconnected();
        play("frames 2");
        // Leaving the battle scene ends the manager, so the next id starts with a new one.
        show(engine::Scene::create());
        frames(2);
        ASSERT_EQ(manager(), nullptr);
    }
}

TEST_F(Duel, TheOpponentsBlowsAndSkillsReachTheOwnGuard)
{
    toFight();
    calls.clear();
    // One blow has two effects, in this order: the own hunter is told of the hit, then the
    // opponent voices the attack, both with state 3.
    manager()->onEnemyAttackSuccess(3);
    EXPECT_THAT(calls, ElementsAre("own hit by 3", "opponent attack voice 3"));

    // A skill reaches the own hunter by its first hit on the other side; one that only heals its user does not.
    calls.clear();
    // State 70 and level 3 are passed on as they are, while the closing 1 in "skill hit 70 3 1" is
    // looked up from skill 101. The next two calls leave nothing, which the exact list below
    // proves.
    manager()->onEnemySkillSuccess(70, 101, 3);
    manager()->onEnemySkillSuccess(71, 601, 2);
    manager()->onEnemySkillSuccess(72, 999999, 1);
    EXPECT_THAT(calls, ElementsAre("own skill hit 70 3 1"));
}

TEST_F(Duel, TheRoomsEndDecidesTheResultAndTheFinishLeadsToTheResultScreen)
{
    // One row is what the room sends, what each side is told, and whose win pose follows; a null
    // pose means that neither side has one.
    struct Case {
        int kind;
        bool ownWins;
        BattleResult own, opponent;
        const char* pose;
    };
    // Rows 2 and 3 also name a winner, yet the result is Even or None for both sides, so for these
    // kinds the winner's id does not count.
    const Case cases[] = {
        {0, false, BattleResult::Lose, BattleResult::Win, "opponent win pose"},
        {1, true, BattleResult::Win, BattleResult::Lose, "own win pose"},
        {2, false, BattleResult::Even, BattleResult::Even, nullptr},
        {3, true, BattleResult::None, BattleResult::None, nullptr},
    };
    for (const Case& end : cases) {
        SCOPED_TRACE(end.kind);
        calls.clear();
        toFight();
        room().onReceivePvPEnd({.result = end.kind, .winnerHunterId = end.ownWins ? ownId() : opponentId});
        EXPECT_EQ(manager()->getResult(), end.own);
        // Each controller hears the result from its own side, so a loss for the own hunter is a
        // win for the opponent.
        EXPECT_THAT(calls, Contains("own ends " + std::to_string(int(end.own))));
        EXPECT_THAT(calls, Contains("opponent ends " + std::to_string(int(end.opponent))));
        EXPECT_FALSE(said("own win pose") || said("opponent win pose")) << "the pose waits 3 s";
        ASSERT_TRUE(runUntil([this] { return said("result"); })) << "the finish telop leads on, result or none";
        if (end.pose) {
            EXPECT_TRUE(said(end.pose));
            // The pose belongs to the winner alone, so the other side's must be missing as well.
            EXPECT_FALSE(said(std::string(end.pose) == "own win pose" ? "opponent win pose" : "own win pose"));
        } else {
            EXPECT_FALSE(said("own win pose") || said("opponent win pose"));
        }
        // Gives the change to the result scene time to end the manager; `toFight()` in the next
        // pass relies on that.
        frames(2);
        EXPECT_EQ(manager(), nullptr);
    }
}

TEST_F(Duel, AButtonPressSwitchesTheOtherTwoOffUntilItsReleaseAndACancelChangesNothing)
{
    toFight();
    PvPUILayer* ui = scene()->getUILayer();
    // Calls the button's own callback with a phase, so the test depends on no screen position.
    const auto touch = [ui](PvPUILayer::ActType type, int phase) {
        ActButton* button = ui->getActButton(type);
        button->touchCallback(button, phase);
    };
    // The answer is in the order attack, guard, skill, so `false, true, false` means that only the
    // guard still works.
    const auto enabled = [ui] {
        std::vector<bool> on;
        for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
            on.push_back(ui->getActButton(type)->getEnabled());
        return on;
    };
    touch(PvPUILayer::Guard, ActButton::Began);
    EXPECT_THAT(enabled(), ElementsAre(false, true, false));
    // Neither a move nor a cancel counts as a release: the other two stay off.
    for (const int phase : {ActButton::Moved, ActButton::Cancelled})
        touch(PvPUILayer::Guard, phase);
    scene()->UICallBack(PvPBattleScene::MenuReleased);
    EXPECT_THAT(enabled(), ElementsAre(false, true, false)) << "only the guard's release switches them back";
    touch(PvPUILayer::Guard, ActButton::Ended);
    EXPECT_THAT(enabled(), ElementsAre(true, true, true));
    // The same rule from another button: a held skill turns attack and guard off and stays on
    // itself.
    touch(PvPUILayer::Skill, ActButton::Began);
    EXPECT_THAT(enabled(), ElementsAre(false, false, true));
}

TEST_F(Duel, TheCameraRunEndsOnceOnItsLastEntryAndHoldsThere)
{
    toFight();
    int finished = 0;
    // From here on the end of a run is counted by the test.
    scene()->setCameraWorkFinished([&] { ++finished; });
    scene()->changeCameraWorkType(PvPBattleScene::PvPStartCameraWork);
    const CameraWorkTable run = CameraWorkMotions::getPvPStart();
    int updates = 0;
    // The spare five updates bound the loop, so a run that never ends fails the check below and
    // does not hang the test.
    while (finished == 0 && updates < run.frameCount + 5) {
        // No time passes, so it is the number of updates that moves the run on, one entry for
        // each.
        scene()->update(0);
        ++updates;
    }
    EXPECT_EQ(updates, run.frameCount) << "it ends at the update that reaches the last entry";
    // Further updates must neither report the end again nor move the camera off its last place.
    for (int more = 0; more < 3; ++more)
        scene()->update(0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(scene()->getCamera()->getPosition3D(), run.eyes[run.frameCount - 1]);
}

TEST_F(Duel, TheDuelsOwnLoadingLayerRunsItsStepsAndTellsEveryObserverOnce)
{
    // Nothing here subscribes the listener: deriving from `PvPPhotonObserver` is enough to be
    // told.
    struct Listener : PvPPhotonObserver {
        void receive(PvPSenderType) override { ++heard; }
        int heard = 0;
    } listener;
    GameManager::getInstance()->setOpponentId(opponentId);
    PvPLoadingView* loading = showNode(PvPLoadingView::create());
    ASSERT_NE(loading, nullptr);
    play("frames 15\nshot pvp-loading-view.png");
    ASSERT_TRUE(runUntil([loading] { return loading->isFinished(); }));
    // Leaves time for a second notice, which would raise the count above 1.
    frames(5);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(Model::HunterContext::getInstance()->getHunters().contains(opponentId));
}

TEST_F(Duel, TheEntranceLeadsToTheDuelsTopWithinHalfASecond)
{
    // After 7 frames the top scene must not be there yet, and 10 more must bring it, which bounds
    // the wait from both sides.
    show(static_cast<engine::Scene*>(PvPEntranceLoadingScene::createScene()));
    frames(7);
    EXPECT_TRUE(drive::findByPath("PvPTopScene").empty());
    play("frames 10\nexpect-scene PvPTopScene");
}

} // namespace
} // namespace QVN::PvP
