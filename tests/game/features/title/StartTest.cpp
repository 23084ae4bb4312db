// The road from the splash, with nothing but the packaged files on the device.

#include "game/base/QVNUserDefault.h"
#include "game/features/title/start/TopScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"
#include "tests/support/game/NewProcess.h"
#include "tests/support/platform/TempFolder.h"
#include "tools/drive/Session.h"

#include <gmock/gmock.h>

using namespace QVN;
using namespace TutorialAchivementId;

namespace {

// The message by which the tests recognise that a downloaded file was rejected.
constexpr const char* Corrupt = "ファイルの破損を検知しました";

// Runs the game as a new process on a temporary folder, from the splash to the first screen of
// another feature. The home, talk and battle routes are replaced by empty scenes that note their
// name in routed, and awaitRoute waits for that note. A test calls launch first, since the other
// helpers use the session it creates.
class Start : public testing::Test {
protected:
    ~Start() override
    {
        // A test that never launched has no process to end. The destructor's body runs before the
        // members are destroyed, so the session still exists here.
        if (_game)
            support::endAsAProcess();
    }

    void launch(const std::string& account = "")
    {
        // Without an account name the player is new and goes through avatar, name and tutorial;
        // the tests that pass "veteran" arrive at home.
        _game.emplace(support::asANewProcess({.dataFolder = _folder.path(), .account = account}));
        // Each handler keeps its own copy of the name, because the loop's variables are gone by
        // the time the route is followed.
        for (auto [route, name] : {std::pair{&Routes::home, "home"},
                                   {&Routes::tutorialTalking, "talk"},
                                   {&Routes::tutorialBattle, "battle"}}) {
            *route = [this, name = name] {
                routed = name;
                return engine::Scene::create();
            };
        }
        play("patience 120");
    }

    void play(const std::string& lines) { _game->player().run(lines); }
    server::LocalServer& server() { return _game->server(); }
    // Waits for the title itself, so it can be called while the splash is still showing.
    void pressStart() { play("wait-scene TopScene\ntap-at 320 700\ntap-text ゲームスタート"); }
    void corrupt(const std::string& path)
    {
        // The status says success and only the content is wrong, so the failure has to be noticed
        // in the file and not in the answer. With times at -1 the fault outlasts retries, until
        // clearFaults.
        server().addFault({.path = path, .status = 200, .body = "?", .times = -1});
    }

    // Expects the avatar making screen to be open. The first BtnEnter accepts the look, the second
    // the name, and the script ends in the first story scene.
    void nameHunter()
    {
        play("tap BtnEnter\ntap EditBox\ntype かりうど\ntap BtnEnter\ntap BtnOk\n"
             "wait-text ハンターを作成しました！\ntap BtnOk\nwait-scene FirstStoryScene");
    }

    /// Where the router sends the player next, of the screens that belong to other features.
    std::string awaitRoute()
    {
        EXPECT_TRUE(_game->player().runUntil([this] { return !routed.empty(); }));
        play("frames 5");
        // Reading the route also empties it, so the next call waits for a new route and cannot
        // return the old one.
        return std::exchange(routed, "");
    }

    // Marks the steps as achieved, opens the router and returns the screen it picks. With no steps
    // it simply asks the router again.
    std::string routeAfter(std::initializer_list<Enum> steps)
    {
        for (const Enum step : steps)
            TutorialAchievementManager::getInstance()->achieve(step);
        engine::director().replaceScene(Routes::tutorialRouter());
        return awaitRoute();
    }

    // Reads the client's row of the hunter, not the server's world. A step enters that row once
    // the server has accepted it: while updates fail, it stays out although the manager already
    // counts it as achieved.
    static std::vector<uint32_t> stepsOnServer()
    {
        return Model::HunterModel::getInstance()->rows().achieved_tutorial_ids;
    }

    // Empty as long as no route has been taken, which is also how tests check that the player was
    // held back.
    std::string routed;

private:
    // Declared before the session and therefore destroyed after it, so the folder outlives the
    // game that uses it.
    support::TempFolder _folder;
    std::optional<drive::Session> _game;
};

TEST_F(Start, ACorruptFileHoldsTheTitleUntilARetrySucceeds)
{
    launch("veteran");
    corrupt("res/Tutorial.zip");
    pressStart();
    // Two failed retries in a row. The 300 frames show that the title waits for the player instead
    // of going on, and the frame after BtnOk lets the tap take effect before the text is looked
    // for again.
    for (int attempt = 0; attempt < 2; ++attempt)
        play(std::string("wait-text ") + Corrupt + "\nframes 300\nexpect-scene TopScene\ntap BtnOk\nframes 1");
    play(std::string("wait-text ") + Corrupt);
    EXPECT_EQ(routed, "");

    // Cleared while the message is still open, so the next BtnOk is the first retry that receives
    // a good file.
    server().clearFaults();
    play("tap BtnOk");
    EXPECT_EQ(awaitRoute(), "home");
}

TEST_F(Start, OnlyACacheClearDownloadsAgainAndItKeepsTheAccount)
{
    launch("veteran");
    const auto logInAgain = [this](const std::string& onTheTitle) {
        engine::director().replaceScene(Routes::splash());
        play("wait-scene TopScene\ntap-at 320 700\n" + onTheTitle);
        pressStart();
        EXPECT_EQ(awaitRoute(), "home");
        // The total since the launch, not the number for this login: 1 and again 1 mean that the
        // second login downloaded nothing, and 2 that clearing the cache caused one more download.
        return server().requestCount("res/Tutorial.zip");
    };
    EXPECT_EQ(logInAgain(""), 1u);
    EXPECT_EQ(logInAgain(""), 1u);
    EXPECT_EQ(logInAgain("tap BtnCacheClear\ntap BtnOk\nwait-scene SplashScene"), 2u);
    EXPECT_EQ(Model::HunterModel::getInstance()->rows().name, "ベテラン");
    // Clearing the cache must not lose the login, or the game would register a new player.
    EXPECT_EQ(server().requestCount("/register"), 0u);
}

// Reached by a way that replaced the top scene alone, the title would stand over the screens of the game before: the
// router's screens replace only the top in turn, so a later pop brought the strengthening back over a new login.
TEST_F(Start, TheTitleLeavesNoScreenOfTheGameBeforeBelowIt)
{
    launch("veteran");
    pressStart();
    EXPECT_EQ(awaitRoute(), "home");
    // Home, this empty scene and the splash make three scenes on the stack; the title has to bring
    // them down to one.
    engine::director().pushScene(engine::Scene::create());
    engine::director().pushScene(Routes::splash());
    play("wait-scene TopScene");
    EXPECT_EQ(engine::director().getSceneCount(), 1u);
    pressStart();
    EXPECT_EQ(awaitRoute(), "home");
    EXPECT_EQ(engine::director().getSceneCount(), 1u);
}

TEST_F(Start, TheFirstDownloadIsNotRecordedWhileAFileIsMissing)
{
    launch();
    pressStart();
    // Set after the start and before the hunter is named, so the title is passed normally and the
    // fault meets the download that runs during the story.
    corrupt("res/images/scenes.zip");
    nameHunter();
    // Nothing is tapped between the two waits: the first failure does not hold up the story, and
    // the download scene then reports the file again and stays there.
    play(std::string("wait-text ") + Corrupt + "\nwait-scene FirstDownloadScene\nwait-text " + Corrupt +
         "\nframes 300");
    EXPECT_EQ(routed, "");
    EXPECT_FALSE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(FirstDownload));

    server().clearFaults();
    play("tap BtnOk");
    EXPECT_EQ(awaitRoute(), "talk");
    EXPECT_THAT(stepsOnServer(), testing::IsSupersetOf({FirstStory, FirstDownload}));
}

TEST_F(Start, TheRouterOpensTheFirstMissingStep)
{
    launch();
    pressStart();
    nameHunter();
    EXPECT_EQ(awaitRoute(), "talk");
    EXPECT_EQ(routeAfter({TalkStarted, FirstTalkFinished}), "talk");

    // A step that the server missed is sent again.
    server().addFault({.path = "/tutorial/update", .times = -1});
    // The router goes by what the client has achieved, so it moves on to the battle even though
    // the update for this step fails.
    EXPECT_EQ(routeAfter({CrystalTouched}), "battle");
    EXPECT_THAT(stepsOnServer(), testing::Not(testing::Contains(CrystalTouched)));
    server().clearFaults();
    // Routing again after the fault is cleared also sends the step that had been missed, not just
    // the new one.
    EXPECT_EQ(routeAfter({BattleFinished}), "talk");
    EXPECT_THAT(stepsOnServer(), testing::Contains(CrystalTouched));

    // Only a real draw counts.
    EXPECT_EQ(routeAfter({CrystalsReceived, FirstDraw, Complete}), "talk");
    EXPECT_FALSE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(FirstDraw));
}

TEST_F(Start, AStepIsSentOnceHoweverManySynchronisationsFindItMissing)
{
    launch();
    pressStart();
    nameHunter();
    EXPECT_EQ(awaitRoute(), "talk");
    int sent = 0;
    // The condition returns false, so the fault is not applied and the requests go through as
    // usual; it serves to look at every body sent to this path.
    server().addFault(
        {.path = "/tutorial/update", .times = -1, .when = [&](const std::string&, const std::string& body) {
             // The comparison yields 0 or 1, so the sum counts the requests with exactly this
             // body.
             sent += body == R"({"achieved_tutorial_id":10})";
             return false;
         }});
    // FirstDraw is left out, which keeps the router on the talk and lets the test route a second
    // time with Complete already recorded.
    EXPECT_EQ(routeAfter({TalkStarted, CrystalTouched, FirstTalkFinished, BattleFinished, CrystalsReceived, Complete}),
              "talk");
    EXPECT_EQ(routeAfter({}), "talk");
    EXPECT_EQ(sent, 1) << "each answer would report the finished tutorial again";
    EXPECT_THAT(stepsOnServer(), testing::Contains(Complete));
}

TEST_F(Start, ANewHunterHasTheChosenLook)
{
    launch();
    pressStart();
    // Goes to the name screen and back between the edits, so the look chosen before must survive
    // the return and the eyes chosen after it must still count.
    play("tap BtnChangeGender\ntap BtnHairShape\ntap AvatarPartsListItem[2]\ntap BtnClose\n"
         "tap BtnVoice\ntap-text 冷静\ntap BtnEnter\ntap NameInputScene/BtnCancel\nwait-scene AvatarMakingScene\n"
         "tap BtnEye\ntap AvatarPartsListItem[3]");
    nameHunter();

    const Model::Dto::HunterDto& hunter = Model::HunterModel::getInstance()->rows();
    EXPECT_EQ(hunter.name, "かりうど");
    EXPECT_EQ(hunter.gender, Model::AvatarGender::Male);
    // A row's index is not its id: index 2 of the male hair shapes gives shape 5, and index 3 of
    // the eyes gives colour 4.
    EXPECT_EQ(hunter.appearance.hair.shape, 5);
    EXPECT_EQ(hunter.appearance.face.color, 4);
    EXPECT_EQ(hunter.appearance.voice, 1u) << "going back from the name resets the voice";
}

TEST(Title, ShowsTheAccountButtonsOnlyOutsideReviewAndTheCommunityOnlyToALoggedInPlayer)
{
    // The settings the title depends on, and the node names that must be present or absent under
    // them, separated by spaces.
    struct Case {
        bool review, sns, token, firstRun;
        const char *shown, *hidden;
    };
    const Case cases[] = {
        {true, true, true, true, "BtnStart1", "BtnContinue BtnCommunity"},
        {false, true, true, true, "BtnContinue BtnCommunity", "ContinueNode"},
        {false, true, true, false, "BtnBackup BtnDownload BtnCommunity", "NewGameNode"},
        {true, true, true, false, "BtnDownload", "BtnBackup BtnCommunity"},
        {false, false, true, true, "BtnContinue", "BtnCommunity"},
        {false, true, false, true, "BtnContinue", "BtnCommunity"},
    };
    // One game serves all the cases, so each round sets all four values; one left out would carry
    // over from the case before.
    support::Game game;
    for (const Case& c : cases) {
        Model::context().system.isReviewMode = c.review;
        Model::context().system.isSnsEnabled = c.sns;
        Helper::AccountHelper::getInstance()->setLoginToken(c.token ? "TOKEN" : "");
        Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::FirstRun, c.firstRun);
        game.show(TopScene::createScene());
        std::string lines = "wait-scene TopScene\n", name;
        // Extraction splits at spaces and ends the loop when no name is left. "BtnBackup
        // BtnDownload BtnCommunity" becomes three expect-node lines.
        for (std::istringstream names(c.shown); names >> name;)
            lines += "expect-node " + name + "\n";
        for (std::istringstream names(c.hidden); names >> name;)
            lines += "expect-no-node " + name + "\n";
        // A failed expectation in the script throws. Catching it here names the case and lets the
        // remaining ones run.
        EXPECT_NO_THROW(game.play(lines)) << c.shown << " / " << c.hidden;
    }
}

} // namespace
