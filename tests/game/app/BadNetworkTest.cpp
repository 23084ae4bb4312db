// Each request of the road fails the first time that it is made, and the player still arrives with what is due.

#include "game/model/GlobalContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "server/api/ClientLog.h"
#include "tests/game/app/SearchesLogs.h"
#include "tests/game/app/Traveller.h"
#include "tests/support/server/ApiClient.h"

namespace {

using namespace server::api;
using Fault = server::LocalServer::Fault;
using QVN::Model::context;

// One way for a request to fail. The name becomes the suffix of the test's name.
struct Trouble {
    const char* name;
    Fault fault;
};

// Where served is set, the server has acted although the client gets no usable answer, so a retry
// must not act twice. In the others the first attempt leaves nothing behind on the server.
const Trouble Troubles[] = {
    {"Dropped", {}},
    {"AnswerLost", {.served = true}},
    {"CutShort", {.status = 200, .body = R"({"user":{"id":11)", .served = true}},
    {"Status500", {.status = 500, .body = "{}"}},
    {"Garbage", {.status = 200, .body = "<html>\xff\xfe%s%n</html>"}},
    {"Empty", {.status = 200}},
};

/// What counts as the same request again. All files of one type do, and a table's fetches differ by their body.
std::string identityOf(const std::string& path, const std::string& body)
{
    // "res/Top.zip" and "res/Home.zip" both become ".zip", so one archive fails and the rest
    // arrive.
    if (const size_t dot = path.rfind('.'); dot != path.npos)
        return path.substr(dot);
    // A table's fetch is told apart by its body, since the path alone does not say which table is
    // meant.
    std::string identity = path.find("/differences/") == path.npos ? path : body;
    // Without digits, "/hunters/11/home" and "/hunters/12/home" are one request, and so are two
    // fetches that differ only in a number such as a time.
    std::erase_if(identity, [](char letter) { return letter >= '0' && letter <= '9'; });
    return identity;
}

/// The items and presents that the server holds for a hunter.
std::multiset<std::string> wealthOf(server::LocalServer& server, uint32_t hunterId)
{
    // A multiset keeps equal presents apart in number but forgets the order of the rows. Presents
    // go in by content and without their ids, so the holdings of two servers can be compared.
    std::multiset<std::string> wealth;
    server.edit([&](World& world) {
        for (const HunterItemDto& item : world.store.all(table::HunterItems, hunterId))
            wealth.insert(std::to_string(item.quantity) + " of item " + std::to_string(item.item_id));
        for (const HunterStockDto& present : world.store.all(table::HunterStocks, hunterId))
            wealth.insert(ToJson(present.contents));
    });
    return wealth;
}

/// Items, presents and the number of equipment.
std::multiset<std::string> belongingsOf(server::LocalServer& server, uint32_t hunterId)
{
    std::multiset<std::string> belongings = wealthOf(server, hunterId);
    server.edit([&](World& world) {
        // Only the number of pieces counts here, so a draw that gives another piece than the
        // twin's still compares equal.
        belongings.insert(std::to_string(world.store.all(table::HunterEquips, hunterId).size()) + " equipment");
    });
    return belongings;
}

// Runs each test once for every Trouble. A test sets out with a traveller whose server fails
// chosen requests, then compares the outcome with that of a twin on a server without faults.
class BadNetwork : public SearchesLogs, public testing::WithParamInterface<Trouble> {
protected:
    using When = std::function<bool(const std::string& path, const std::string& body)>;

    Traveller& setOut(const std::string& account = "")
    {
        troublesDownloads = true;
        return setOut(account, eachOnce());
    }

    /// Only the first of each of these paths fails.
    Traveller& setOutWhere(const std::string& account, const std::string& pathEnd)
    {
        return setOut(account,
                      [=, struck = std::set<std::string>()](const std::string& path, const std::string&) mutable {
                          // The order of the two conditions matters: only a matching path is
                          // entered in the set. Its first insertion gives true and makes the
                          // request fail, later ones give false and let it through.
                          return path.ends_with(pathEnd) && struck.insert(path).second;
                      });
    }

    /// From here on, each request fails once more.
    void troubleAgain()
    {
        // The old fault would otherwise stay beside the new one. The new predicate starts with an
        // empty set, so requests that have already failed once fail again.
        _traveller->server().clearFaults();
        _traveller->server().addFault(faultWhen(eachOnce()));
    }

    // May be called when no traveller has set out, and then gives an empty text.
    std::string uploadedLog() override
    {
        std::string text;
        if (_traveller) {
            _traveller->server().edit([&](World& world) {
                for (const ClientLogLine& line : world.store.all(table::ClientLog, Nobody))
                    text += line.tag + ' ' + line.text + '\n';
            });
        }
        return text;
    }

private:
    // The set lives inside the returned function, so each call of eachOnce starts a fresh record
    // of what has failed.
    static When eachOnce()
    {
        return [struck = std::set<std::string>()](const std::string& path, const std::string& body) mutable {
            return struck.insert(identityOf(path, body)).second;
        };
    }

    static Fault faultWhen(When when)
    {
        Fault fault = GetParam().fault;
        // Leaves the number of strikes open, because the predicate alone decides which requests
        // fail.
        fault.times = -1;
        fault.when = std::move(when);
        return fault;
    }

    Traveller& setOut(const std::string& account, When when)
    {
        // Replaces any earlier traveller. The fault is added after the game is made and before it
        // takes its first step.
        _traveller.emplace(folder.path(), account);
        _traveller->server().addFault(faultWhen(std::move(when)));
        return *_traveller;
    }

    // Empty until a test sets out.
    std::optional<Traveller> _traveller;
};

TEST_P(BadNetwork, AVeteranIsGreetedOnceAndRewardedOnce)
{
    // The measure for what is due: the same veteran on a server without faults, greeted exactly
    // once.
    support::TestServer untroubled;
    auto twin = support::ApiClient::seeded(untroubled);
    ASSERT_TRUE(twin.post("/hunters/{h}/home").ok());

    Traveller& traveller = setOut("veteran");
    traveller.walkHome();
    // At least one dialog must have appeared, or the trouble never reached the player.
    EXPECT_GT(traveller.dialogs(), 0);

    // Without a retry button, one visit is lost to the home's ping and one to its summary.
    const auto visitHome = [&] {
        engine::director().replaceScene(QVN::Routes::home());
        traveller.walkHome();
    };
    visitHome();
    visitHome();
    // The veteran is seeded with the same id on both servers, so the twin's id serves for both.
    EXPECT_EQ(wealthOf(traveller.server(), twin.id), wealthOf(*untroubled, twin.id));

    traveller.winQuest();
    // From here on nothing may fail, so that the last visit brings the game up to date before the
    // counts are compared.
    traveller.server().clearFaults();
    visitHome();
    // The twin has played no quest, so the traveller is one ahead, however often the result had to
    // be sent.
    EXPECT_EQ(QVN::Model::HunterModel::getInstance()->rows().play_records.quest_clear_count,
              twin.hunter().play_records.quest_clear_count + 1);
    traveller.expectConverged();
}

TEST_P(BadNetwork, ABroughtItemIsPaidOnlyForAQuestThatIsPlayed)
{
    Traveller& traveller = setOutWhere("veteran", "/start");
    traveller.walkHome();
    const uint32_t hunterId = context().hunterId;
    // Reads the server's own count, not the one that the game shows.
    const auto zeny = [&] {
        uint32_t owned = 0;
        traveller.server().edit(
            [&](World& world) { owned = world.player(hunterId).itemCount(QVN::Model::ItemId::Zeny); });
        return owned;
    };
    const uint32_t before = zeny();
    // Used for both attempts. It chooses the item, starts the quest and ends at the dialog that
    // the failed start brings up.
    const std::string startWithABook =
        "tap okButton\nwait-node player3/TxName\ntap dopingContainer/item2\n"
        "wait-node item2/youSelectedMark\ntap questStartButton\nwait-node SimpleDialogLayer";
    traveller.player().run("tap BottomPanel/QuestButton\nwait-text 霧深き湖の森\nframes 20\ntap QuestMapScene/prev\n"
                           "tap stage1/Button_Icon\ntap button_solo\nwait-node Slot3/Selected_AvatarView\n" +
                           startWithABook);

    // Giving up leaves the room before the battle, and whatever the server had taken comes back.
    traveller.player().run("tap SimpleDialogLayer/BtnCancel\nwait-no-node QuestRoomView\nframes 30");
    EXPECT_EQ(zeny(), before);

    // The server answers the start again as it did the first time, and takes the price once.
    traveller.player().run(startWithABook + "\ntap SimpleDialogLayer/BtnOk\npatience 120\nwait-scene QuestBattleScene");
    // One price of 1000 is gone in every kind of trouble, also where the server had served the
    // failed start.
    EXPECT_EQ(zeny(), before - 1000);
}

TEST_P(BadNetwork, ANewcomerBecomesOneHunter)
{
    support::TestServer untroubled;
    const auto twin = support::ApiClient::newHunter(untroubled);

    Traveller& traveller = setOut();
    traveller.walkTo("FirstStoryScene");

    std::vector<HunterLiteDto> hunters;
    traveller.server().edit([&](World& world) { hunters = world.summaries(); });
    // A creation that is repeated after a lost answer would show up as a second hunter of this
    // name.
    EXPECT_EQ(std::ranges::count(hunters, "たびびと", &HunterLiteDto::name), 1);
    EXPECT_EQ(QVN::Model::HunterModel::getInstance()->rows().name, "たびびと");
    // The two hunters were made separately, so each server is asked with its own id.
    EXPECT_EQ(wealthOf(traveller.server(), context().hunterId), wealthOf(*untroubled, twin.id));
}

using BadNetworkTutorial = SearchesLogs;

TEST_F(BadNetworkTutorial, OffersARetryWhileTheServerIsDown)
{
    Traveller traveller(folder.path());
    traveller.walkTo("TutorialTalkingScene");
    const std::string failed = "wait-text 通信に失敗しました\n";

    traveller.player().run("server down");
    engine::director().replaceScene(QVN::Routes::tutorialRouter());
    // The first retry meets a server that is still down and has to bring the dialog back. The
    // check between the two proves that the dialog closed, so the second wait cannot be met by the
    // first dialog.
    traveller.player().run(failed + "tap BtnOk\nexpect-no-text 通信に失敗しました\n" + failed +
                           "server up\ntap BtnOk\nwait-scene TutorialTalkingScene");

    traveller.player().run("server down");
    engine::director().replaceScene(QVN::Routes::tutorialTalking());
    // The talk must not begin while its request is unanswered, and cancelling leads back to the
    // splash.
    traveller.player().run(failed + "expect-no-text 貴様が今回の候補者か。\ntap BtnCancel\nwait-scene SplashScene");
    traveller.player().run("server up");
    traveller.walkTo("TutorialTalkingScene");
    traveller.player().run("wait-text 貴様が今回の候補者か。");
}

TEST_P(BadNetwork, ANewcomerIsTaughtOnceAndDrawsOnce)
{
    constexpr uint32_t CrystalsReceived = 8, Complete = 10;
    support::TestServer untroubled;
    auto twin = support::ApiClient::newHunter(untroubled, "たびびと");
    // The assertion inside leaves only this lambda, so a failed step is recorded but does not stop
    // the test.
    const auto achieve = [&](uint32_t step) {
        ASSERT_TRUE(twin.post("/hunters/{h}/tutorial/update", JsonObject().add("achieved_tutorial_id", step)).ok());
    };
    achieve(CrystalsReceived);
    // The draw falls between the two tutorial steps, and the twin makes it exactly once.
    ASSERT_TRUE(twin.post("/gachas/22/play",
                          JsonObject().add("gacha_setting_id", 57u).add("payment_id", 12u).add("payment_type", 4u))
                    .ok());
    achieve(Complete);
    ASSERT_TRUE(twin.post("/hunters/{h}/home").ok());

    Traveller& traveller = setOut();
    traveller.walkTo("TutorialTalkingScene");
    // The way to this scene has used up the first failures, so the lessons and the draw get
    // failures of their own.
    troubleAgain();
    traveller.walkHome();
    // As for the veteran, the home's ping and its summary may each have lost a visit.
    for (int visit = 0; visit < 2; ++visit) {
        engine::director().replaceScene(QVN::Routes::home());
        traveller.walkHome();
    }
    EXPECT_EQ(belongingsOf(traveller.server(), context().hunterId), belongingsOf(*untroubled, twin.id));
    EXPECT_TRUE(
        QVN::TutorialAchievementManager::getInstance()->isAchieved_untrusted(QVN::TutorialAchivementId::Complete));
}

// With no prefix, a test is called "BadNetwork.ANewcomerBecomesOneHunter/Dropped", for example.
// The names have to differ from each other and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, BadNetwork, testing::ValuesIn(Troubles), [](const auto& each) { return each.param.name; });

} // namespace
