/*
 * Runs the client's service requests, its offline log, its small caches and its news against a
 * local server, and judges them by what the server received as well as by what the client got
 * back. The fixture starts play as a new hunter before each test body. A test then sets the
 * server's availability, delay or stored world and drives the client with `call`, `frames`,
 * `settle` or a wait on a condition. The log, the caches and the news are singletons, so the order
 * of steps inside a test matters: what one step cached or stored decides whether a later one makes
 * a request.
 */
#include "game/model/GlobalContext.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/caches/ChatNotificationManager.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/model/caches/NewsManager.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/HttpClient.h"
#include "server/api/ClientLog.h"
#include "server/api/World.h"
#include "tests/support/game/Client.h"

namespace {

using namespace QVN;
using namespace QVN::Model;
using namespace testing;
using Availability = server::LocalServer::Availability;
using Model::Helper::PersistLog;

class Services : public Test, public support::Client {
protected:
    Services() { playAsNewHunter(); }

    // Picks the error code out of the reply tuple by its type, so it compiles only for requests
    // whose reply holds exactly one `ErrorCodeDto`.
    template <class Request>
    bool succeeds(const Request& request)
    {
        return std::get<Dto::ErrorCodeDto>(call(request)).succeeded();
    }

    // Reads the log rows the server stored under `Nobody` and writes each as level, tag and text,
    // for example "3 Payment first 1". The order is the one the store returns, which the callers
    // compare exactly.
    std::vector<std::string> uploadedLines()
    {
        std::vector<std::string> lines;
        server().edit([&](server::api::World& world) {
            for (const auto& line : world.store.all(server::api::table::ClientLog, server::api::Nobody))
                lines.push_back(std::to_string(line.level) + " " + line.tag + " " + line.text);
        });
        return lines;
    }
};

TEST_F(Services, TheServerUnderstandsEveryServiceRequest)
{
    EXPECT_TRUE(succeeds(API::ReviewRequest()));
    EXPECT_FALSE(context().system.isReviewMode);
    EXPECT_TRUE(succeeds(API::ProviderDataRequest()));
    EXPECT_TRUE(succeeds(API::TrackRequest("ad", "udid", "idfa", "aid")));
    EXPECT_TRUE(succeeds(API::NewArrivalsResetRequest(HunterNewArrivalTypes::PrivateMessage)));
    EXPECT_TRUE(succeeds(API::BannersGetRequest(BannerCategory::Home)));
    EXPECT_THAT(std::get<1>(call(API::TokenCreateRequest())), Not(IsEmpty()));
    EXPECT_THAT(std::get<1>(call(API::UserSettingsMigrationGetRequest())), Not(IsEmpty()));
    // The text is Japanese, so the round trip also covers characters of several bytes.
    EXPECT_THAT(std::get<1>(call(API::EchoRequest("こだま"))).data, "こだま");

    // The two flags get opposite values, so a mix-up of the fields or a reply with the same value
    // for both would show.
    call(API::UserSettingUpdateRequest({.personal_chat_active = false, .guild_chat_active = true}));
    const auto [result, setting] = call(API::UserSettingGetRequest());
    EXPECT_FALSE(setting.personal_chat_active);
    EXPECT_TRUE(setting.guild_chat_active);

    // Reads the client's own table and dereferences the row without a check, so the hunter must
    // already own a crystal row.
    const auto crystals = [] { return HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal)->quantity; };
    const unsigned before = crystals();
    EXPECT_TRUE(succeeds(API::CrystalAddRequest(hunterId(), 7)));
    EXPECT_TRUE(succeeds(API::ZenyAddRequest(hunterId(), 7)));
    // The grants reach the client's table through a later difference, so the quantity is compared
    // only once things have settled. Seven crystals and seven zeny must raise it by 7, not by 14.
    settle();
    EXPECT_EQ(crystals(), before + 7);

    // The server's clock runs on after it is set, so the first check allows a time past `later`.
    // After the reset the time has to be below it again, which holds as long as the test takes
    // less than an hour.
    const uint32_t later = context().serverTime + 3600;
    EXPECT_TRUE(succeeds(API::TimeSetRequest(later)));
    EXPECT_GE(std::get<1>(call(API::TimeGetRequest())), later);
    EXPECT_TRUE(succeeds(API::TimeResetRequest()));
    EXPECT_LT(std::get<1>(call(API::TimeGetRequest())), later);
}

TEST_F(Services, ErrorsLoggedOfflineUploadOnceOldestFirst)
{
    PersistLog& log = *PersistLog::getInstance();
    // Maintenance makes the first upload fail, so the rows have to stay in the file for the later
    // attempts.
    server().setAvailability(Availability::Maintenance);
    log.__log(PersistLog::LevelWarn, LogTags::Payment, "first %d", 1);
    log.__log(PersistLog::LevelDebug, LogTags::Payment, "debug");
    log.Fatal(LogTags::Default, "untagged");
    // Logs from another thread and joins it at once, which fixes this line's place after "first
    // 1".
    std::jthread([] { logError(LogTags::MasterModel, "second"); }).join();
    log.Start();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount("/logger") == 1; }));
    // The request count rises when the server is reached, not when the client has dealt with the
    // refusal, so a few frames pass before the server comes back.
    frames(2);

    server().setAvailability(Availability::Up);
    // Three starts in a row must not send a row twice. The exact list below would show a repeat,
    // and it also shows that the debug line and the one tagged `Default` stay out of the upload.
    for (int splash = 0; splash < 3; ++splash) {
        log.Init();
        log.Start();
    }
    ASSERT_TRUE(waitUntil([&] { return log.unsentRows().empty(); }));
    EXPECT_THAT(uploadedLines(), ElementsAre("3 Payment first 1", "2 MasterModel second"));
}

TEST_F(Services, ALineTooLongForTheLogIsStoredCutAndTheServerKeepsItsStart)
{
    const auto repeated = [](std::string_view text, size_t times) {
        std::string all;
        for (size_t count = 0; count < times; ++count)
            all += text;
        return all;
    };
    PersistLog& log = *PersistLog::getInstance();
    // 200,000 characters and the "!" exceed the limit of 131,071 bytes, so the stored row ends in
    // the middle of the x's and the "!" is lost.
    log.__log(PersistLog::LevelError, LogTags::Payment, "%s!", std::string(200'000, 'x').c_str());
    // The limit falls inside a character of three bytes, which is left out whole.
    log.__log(PersistLog::LevelError, LogTags::Payment, "%s", repeated("あ", 50'000).c_str());
    std::vector<std::string> stored;
    // Keeps to the tag used here, since other parts of the client may have logged rows of their
    // own.
    for (const auto& row : log.unsentRows())
        if (row.tag == "Payment")
            stored.push_back(row.text);
    // 43,690 characters of three bytes take 131,070 bytes. The one byte left under the limit
    // cannot hold another character and stays unused.
    EXPECT_THAT(stored, ElementsAre(std::string(131'071, 'x'), repeated("あ", 43'690)));

    log.Init();
    log.Start();
    ASSERT_TRUE(waitUntil([&] { return log.unsentRows().empty(); }));
    // The server keeps 4096 bytes of a line. For the three-byte text that is 4096 / 3 = 1365 whole
    // characters, or 4095 bytes.
    EXPECT_THAT(uploadedLines(),
                ElementsAre("2 Payment " + std::string(4096, 'x'), "2 Payment " + repeated("あ", 4096 / 3)));
}

TEST_F(Services, AnUploadThatOutlivesACacheClearMarksNoRowOfTheNewFile)
{
    PersistLog& log = *PersistLog::getInstance();
    // The delay keeps the first upload unanswered while the file beneath it is replaced.
    server().setDelay(std::chrono::seconds(5));
    log.Warn(LogTags::Payment, "before");
    log.Init();
    log.Start();
    // The upload has to be under way before the file goes, or there would be no late answer to
    // test.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount("/logger") == 1; }));

    // The cache clear empties the folder, and the new file numbers its rows from 1 again.
    engine::FileSystem::remove(dataFolder() + "persist_log.data");
    log.Clear();
    log.Warn(LogTags::Payment, "after");
    server().setDelay({});
    // Row 1 of the new file has the same number as the row still being uploaded. If the late
    // answer marked rows by number alone, "after" would count as sent and the second request would
    // not come.
    log.Start();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount("/logger") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return log.unsentRows().empty(); }));
    EXPECT_THAT(uploadedLines(), ElementsAre("3 Payment before", "3 Payment after"));
}

TEST_F(Services, MaintenanceDoesNotBlockACacheKey)
{
    std::vector<std::string> outcomes;
    // Asks both caches for the same keys each time it is called. The frames after each `get` let
    // its outcome arrive before the next one starts, which fixes the order in `outcomes`.
    const auto ask = [&] {
        HunterLiteDtoCache::getInstance()->get(
            hunterId(), [&](const auto& hunter) { outcomes.push_back(hunter.id == hunterId() ? "hunter" : "other"); },
            [&] { outcomes.push_back("failed"); }, 600);
        frames(2);
        HunterRankingCache::getInstance()->get(
            HunterRankingType::TotalPower,
            [&](const auto& data) { outcomes.push_back(data.rankings.at(0).rank == 1 ? "ranking" : "unsorted"); },
            [&](const auto& failure) { outcomes.push_back(failure.isSystemEvent ? "notified" : "failed"); }, 120);
        frames(2);
    };
    // The first round fails under maintenance. If a failure left its key pending or cached, the
    // second round would give no "hunter" or "ranking". The ranking's failure also has to say that
    // the player was already notified by a system event.
    server().setAvailability(Availability::Maintenance);
    ask();
    server().setAvailability(Availability::Up);
    ask();
    EXPECT_THAT(outcomes, ElementsAre("failed", "notified", "hunter", "ranking"));
}

TEST_F(Services, FriendsAreRankedByPowerAndAKindWithoutARequestFailsAtOnce)
{
    HunterRankingCache& rankings = *HunterRankingCache::getInstance();
    std::optional<HunterRankingData> friends;
    rankings.get(
        HunterRankingType::Friends, [&](const HunterRankingData& data) { friends = data; }, {}, 120);
    // A new hunter has no friends yet, so the ranking holds just the hunter: rank 1, with the
    // hunter's total power as the score.
    ASSERT_TRUE(runUntil([&] { return friends.has_value(); }));
    ASSERT_THAT(friends->rankings, SizeIs(1));
    EXPECT_EQ(friends->rankings[0].rank, 1u);
    EXPECT_EQ(friends->rankings[0].hunter.id, hunterId());
    EXPECT_EQ(friends->rankings[0].score, friends->rankings[0].hunter.total_power);
    EXPECT_GT(friends->rankings[0].score, 0u);

    const size_t requests = server().requestCount("/");
    std::vector<std::string> failures;
    // The value 9 has no request behind it, so the failure callback has to run inside `get`
    // itself. No frame passes before the check, and the server's request count must stay the same.
    rankings.get(
        static_cast<HunterRankingType>(9), {},
        [&](const HunterRankingErrorData& failure) {
            failures.push_back(failure.isSystemEvent || failure.error ? "by a request" : "at once");
        },
        120);
    EXPECT_THAT(failures, ElementsAre("at once"));
    EXPECT_EQ(server().requestCount("/"), requests);
}

TEST_F(Services, AChatNotifiesUntilItsNewestMessageIsRead)
{
    const ChatNotificationManager& chats = *ChatNotificationManager::getInstance();
    call(API::WorldMessageCreateRequest("こんにちは", std::nullopt));
    const auto [ok, page, result] = call(API::WorldMessageGetRequest(0, 1));
    ASSERT_THAT(page.world_messages, Not(IsEmpty()));
    std::vector<int> answers;
    // A message counts as unread only if it is newer than the last read time. With a newest
    // message at 1000, a last read of 999 answers 1 and a last read of 1000 answers 0.
    for (const unsigned lastRead : {page.world_messages[0].created_at - 1, page.world_messages[0].created_at}) {
        chats.read(ChatNotificationType::World, lastRead);
        chats.needsNotify(ChatNotificationType::World, [&](int unread) { answers.push_back(unread); });
        frames(2);
    }
    EXPECT_THAT(answers, ElementsAre(1, 0));
    // One of the two requests is the test's own call above, so the manager answered both questions
    // from a single fetch.
    EXPECT_EQ(server().requestCount("/messages/world/get"), 2u);
}

TEST_F(Services, NewsRefreshRarelyAndRaiseAnEventOnlyWhenTheyChange)
{
    NewsManager& news = *NewsManager::getInstance();
    const support::EventLog events(NewsManager::NewsUpdatedEventCategoryId);
    // Waits for the callback and returns whether the news changed. A callback that does not come
    // fails the expectation and counts as unchanged.
    const auto update = [&](bool force) {
        std::optional<bool> changed;
        news.update(force, [&](bool value) { changed = value; });
        EXPECT_TRUE(runUntil([&] { return changed.has_value(); }));
        return changed.value_or(false);
    };
    EXPECT_TRUE(update(false));
    EXPECT_GT(news.countAll(), 0);
    EXPECT_FALSE(update(false));
    // The portal offers an item until its page is opened with the player's own token, as the news dialog fills it
    // in, so its second list is empty, and so is its third.
    std::string url = news.get("SceneName::GuildSearchTopScene").at(0).url;
    // The 7 is the length of "{token}". The placeholder has to be in the address, because
    // `replace` throws when `find` returns `npos`.
    url.replace(url.find("{token}"), 7, std::get<1>(call(API::TokenCreateRequest())));
    int opened = 0;
    engine::http().send({.url = url, .onResponse = [&](const engine::HttpResponse& page) { opened = page.status; }});
    ASSERT_TRUE(runUntil([&] { return opened != 0; }));
    EXPECT_EQ(opened, 200);
    EXPECT_TRUE(update(true));
    EXPECT_FALSE(update(true));
    // Four updates make three requests: the second, unforced one is answered without asking the
    // server. Only the two updates that returned true raise an event.
    EXPECT_EQ(server().requestCount("get_news_api"), 3u);
    EXPECT_EQ(news.read("no such key"), 0);
    EXPECT_EQ(events.count(), 2u);
}

} // namespace
