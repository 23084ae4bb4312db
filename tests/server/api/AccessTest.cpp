/*
 * Drives a running server with signed requests and compares the answers with the state behind
 * them, which edit and look reach directly; Router, AnswerStore and isTimely are also tested
 * alone. Much of it rests on one rule: a request sent again with the same time, path and body is
 * the same request, to be worked once and answered as before. That answer may come from memory,
 * from the store on disk, or, when its body is gone, as AlreadyDone. Tests shrink the limits
 * through TestServer::Options, and use forgetAnswers or restart to empty the memory. Crystals and
 * zeny then show whether anything was paid twice.
 */
#include "game/records/ItemId.h"
#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/ClientLog.h"
#include "server/api/Router.h"
#include "server/http/Replays.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>
#include <numeric>
#include <sqlite3.h>

using namespace support;

TEST(Router, LiteralsWinOverPlaceholdersWhicheverCameFirst)
{
    Router router;
    router.add<EndpointId::GuildsGet>([](Call&) { return GuildRequestResponseDto(); });
    router.add<EndpointId::GuildsRecommendGet>([](Call&) { return GuildsRecommendGetRequestResponseDto(); });
    router.add<EndpointId::HuntersSearch>([](Call&) { return HunterSearchDto(); });

    // The query after the question mark takes no part in the matching.
    EXPECT_EQ(router.match("POST", "/guilds/recommend/get?x=1")->declared, EndpointId::GuildsRecommendGet);
    EXPECT_EQ(router.match("POST", "/guilds/7/get")->numbers, std::vector<uint32_t>{7});
    // The path is split before it is unescaped, so an escaped slash stays inside its segment
    // instead of starting another.
    EXPECT_EQ(router.match("POST", "/hunters/a%2Fb/search")->texts, std::vector<std::string>{"a/b"});
    // A number has to be all digits and fit 32 bits: 4294967296 is one more than the largest and
    // must not wrap round to guild 0.
    for (const char* target :
         {"/guilds/-1/get", "/guilds/1x/get", "/guilds/4294967296/get", "/guilds//get", "/guilds/1/get/"})
        EXPECT_FALSE(router.match("POST", target)) << target;
    EXPECT_FALSE(router.match("GET", "/guilds/1/get"));
    // A known path with twenty more segments: a match on the beginning alone would accept it.
    std::string deep = "/guilds/recommend/get";
    for (int segment = 0; segment < 20; ++segment)
        deep += "/1";
    for (const std::string& target : {std::string("/guilds/recommend"), std::string("/hunters/7/get"), deep,
                                      std::string(""), std::string("/"), std::string("guilds/7/get")})
        EXPECT_FALSE(router.match("POST", target)) << target;
    // Asks by path alone, whatever the method; the empty text means that no route has this path.
    EXPECT_EQ(router.methodsOf("/guilds/recommend/get"), "POST");
    EXPECT_EQ(router.methodsOf(deep), "");
}

TEST(Access, ARequestNeedsItsSignatureSessionHunterAndOwnId)
{
    TestServer server;
    const QVN::Deployment& deployment = server->deployment();
    // Goes round ApiClient, which would sign the request properly. The time "1" is stale as well,
    // yet the signature is the error reported, so it is checked before the time.
    const Answer forged = exchange("https://" + deployment.api_host, deployment.ca_file, "GET", "/time",
                                   {{"X-Request-Token", std::string(32, '0')}, {"X-Request-Time", "1"}});
    EXPECT_EQ(forged.error(), Error::BadSignature);
    EXPECT_EQ(forged.status, 401);

    // From here each client gets one step further: a signature without a session, then a session
    // without a hunter, then a hunter reaching for what belongs to another.
    ApiClient stranger(server);
    EXPECT_EQ(stranger.get("/time").headers.at("X-Review-Mode"), "0");
    EXPECT_EQ(stranger.post("/gachas/all/get").error(), Error::NotLoggedIn);
    EXPECT_EQ(stranger.login().error(), Error::UnknownAccount);
    EXPECT_EQ(ApiClient::newAccount(server).post("/gachas/all/get").error(), Error::NoHunter);

    ApiClient me = ApiClient::newHunter(server);
    ApiClient other = ApiClient::newHunter(server);
    EXPECT_EQ(me.post("/hunters/" + std::to_string(other.id) + "/home").error(), Error::NotYours);
    const auto theirs = JsonObject().add("locks", std::vector{*other.hunter().hunter_equips.weapon.id});
    // Another hunter's equipment is answered as not found, unlike another hunter's page above,
    // which is answered as not yours.
    EXPECT_EQ(me.post("/synthesis/equips/lock", theirs).error(), Error::NotFound);

    // The copy is the same account. Its login replaces the session, so the cookie that the first
    // client still holds stops working.
    ApiClient secondDevice = me;
    secondDevice.login();
    EXPECT_EQ(me.post("/hunters/{h}/home").error(), Error::NotLoggedIn);
}

TEST(Access, AHunterIsKnownOnceItsMakingIsCommittedAndNotBefore)
{
    TestServer server;
    ApiClient me = ApiClient::newAccount(server);
    // Found in a transaction that then fails: the hunter was never made.
    EXPECT_THROW(server->edit([&](World& world) {
        world.store.put(table::Hunters, me.id, me.id, HunterDto{.id = me.id});
        // Inside its own transaction the hunter counts as made, although nothing is committed yet.
        EXPECT_TRUE(world.hasHunter(me.id));
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    // If the finding above had been remembered beyond the transaction that failed, this request
    // would be let through for a hunter that does not exist.
    EXPECT_EQ(me.post("/gachas/all/get").error(), Error::NoHunter);
    server->look([&](World& world) { EXPECT_FALSE(world.hasHunter(me.id)); });
    me = ApiClient::newHunter(server);
    EXPECT_TRUE(me.post("/gachas/all/get").ok());
    EXPECT_TRUE(me.post("/gachas/all/get").ok()) << "known as it was found";
}

TEST(Access, ARequestTimeMustBeANumberNearTheServersClock)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    const int64_t now = std::time(nullptr);
    const int64_t day = 24 * 60 * 60;
    // Besides words and stale times, the list holds the right time with a letter after it and with
    // 0x before it. A parser that stops at the first odd character would accept the former.
    for (const std::string& time :
         {std::string("abc"), std::string("1"), std::string(""), std::string("-5"), std::to_string(now) + "x",
          "0x" + std::to_string(now), std::to_string(now - day - 60), std::to_string(now + day + 60)}) {
        const Answer answer = me.sendAt(time, "POST", "/hunters/{h}/home", "{}");
        EXPECT_EQ(answer.status, 401) << time;
        EXPECT_EQ(answer.error(), Error::BadRequestTime) << time;
    }
    // The minute's margin on both sides leaves room for the clock to move on while the requests
    // run.
    for (const int64_t off : {-day + 60, int64_t(0), day - 60})
        EXPECT_TRUE(me.sendAt(std::to_string(now + off), "POST", "/hunters/{h}/home", "{}").ok()) << off;

    // To the second, where the server's clock stands still.
    for (const auto& [off, timely] :
         {std::pair(-day - 1, false), std::pair(-day, true), std::pair(day, true), std::pair(day + 1, false)})
        EXPECT_EQ(server::http::isTimely(std::to_string(now + off), now), timely) << off;
}

TEST(Access, ARequestSentAgainGetsItsFirstAnswerAndIsWorkedOnce)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    me.edit([](World&, Player& player) { player.gainItem(QVN::Model::ItemId::Crystal, 1000); });
    const uint32_t crystals = me.itemCount(QVN::Model::ItemId::Crystal);
    // Taken once and used again below: reading the clock for each request could give a new second,
    // and with it a new request.
    const std::string time = std::to_string(std::time(nullptr));

    const Answer first = me.sendAt(time, "POST", "/shops/inventories/equips/extend", "");
    ASSERT_TRUE(first.ok()) << first.body;
    const uint32_t paid = crystals - me.itemCount(QVN::Model::ItemId::Crystal);
    // Guards the checks that follow: if the extension cost nothing, working it twice would not
    // show in the crystals.
    EXPECT_GT(paid, 0u);
    const Answer again = me.sendAt(time, "POST", "/shops/inventories/equips/extend", "");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(me.itemCount(QVN::Model::ItemId::Crystal), crystals - paid) << "worked twice";

    // The same request a second later is a new one, and another player's identical request is theirs.
    EXPECT_TRUE(me.sendAt(std::to_string(std::stoll(time) - 1), "POST", "/shops/inventories/equips/extend", "").ok());
    // Two extensions have been worked by now, this one and the first; the resend between them
    // added nothing. The sum also relies on the second costing as much as the first.
    EXPECT_EQ(me.itemCount(QVN::Model::ItemId::Crystal), crystals - 2 * paid);
    ApiClient other = ApiClient::newHunter(server);
    other.edit([](World&, Player& player) { player.gainItem(QVN::Model::ItemId::Crystal, 1000); });
    const uint32_t theirs = other.itemCount(QVN::Model::ItemId::Crystal);
    EXPECT_TRUE(other.sendAt(time, "POST", "/shops/inventories/equips/extend", "").ok());
    EXPECT_EQ(other.itemCount(QVN::Model::ItemId::Crystal), theirs - paid);
}

TEST(Access, APaymentResentWithOtherUnsignedHeadersIsPaidOnce)
{
    namespace ItemId = QVN::Model::ItemId;
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    me.edit([](World&, Player& player) { player.gainItem(ItemId::Crystal, 1000); });
    const std::string time = std::to_string(std::time(nullptr));
    const std::string purchase = JsonObject().add("item_id", ItemId::FirstZenyPack).text();
    const Answer first = me.sendAt(time, "POST", "/shops/item/purchase", purchase);
    ASSERT_TRUE(first.ok()) << first.body;
    const uint32_t crystals = me.itemCount(ItemId::Crystal);
    const uint32_t zeny = me.itemCount(ItemId::Zeny);

    const std::string session = me.cookie;
    const std::string name = server->deployment().session_cookie_name;
    // None of these headers is covered by the signature, so each variant still passes as signed.
    // If one took part in recognising a request, the variant would be a new purchase. Header names
    // ignore case, hence both spellings of the client id; the last variant adds a second cookie of
    // the session's name.
    const std::vector<std::map<std::string, std::string>> variants{
        {{"X-Client-Id", "another device"}}, {{"X-Client-ID", "another device"}},
        {{"Cookie", "x=1; " + session}},     {{"Cookie", session + "; x=1"}},
        {{"Cookie", session + ";"}},         {{"Cookie", session + "; " + name + "=forged"}},
    };
    for (const auto& headers : variants) {
        const Answer again = me.sendAt(time, "POST", "/shops/item/purchase", purchase, headers);
        EXPECT_EQ(again.body, first.body) << headers.begin()->second;
    }
    // The session of a new login is the same account's.
    me.login();
    // Makes sure that the login did change the cookie; otherwise the next check would only repeat
    // the earlier ones.
    EXPECT_NE(me.cookie, session);
    // A new session does not make an old request new: it is recognised by its account.
    EXPECT_EQ(me.sendAt(time, "POST", "/shops/item/purchase", purchase).body, first.body);
    EXPECT_EQ(me.itemCount(ItemId::Crystal), crystals) << "paid again";
    EXPECT_EQ(me.itemCount(ItemId::Zeny), zeny);
}

TEST(Access, AResentPaymentIsAnsweredAlikeAfterAFloodAndAfterARestart)
{
    namespace ItemId = QVN::Model::ItemId;
    // An answer kept in the store comes again as it was; one too large for it is refused as done after the restart,
    // with the revisions that bring the client what changed.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "kept in the store" : "too large for the store");
        TestServer::Options options = TestServer::defaults();
        // Memory holds four tokens, so the ten purchases after the first push it out, and its
        // resend can be answered from the store alone.
        options.answers.tokens = 4;
        if (!stored)
            options.answers.storedAnswer = 0;
        TestServer server(options);
        ApiClient me = ApiClient::newHunter(server);
        me.edit([](World&, Player& player) { player.gainItem(ItemId::Crystal, 1000); });
        const int64_t now = std::time(nullptr);
        const std::string purchase = JsonObject().add("item_id", ItemId::FirstZenyPack).text();
        // As signed before the restart, whose server listens on another port.
        const std::string host = server->deployment().api_host;
        const auto buyAt = [&](int64_t time) {
            return me.sendAt(std::to_string(time), "POST", "/shops/item/purchase", purchase, {{"Host", host}});
        };
        const auto funds = [&] { return std::pair(me.itemCount(ItemId::Crystal), me.itemCount(ItemId::Zeny)); };
        // States what a resend gets once memory no longer has it: the same body if the store kept
        // it, or else AlreadyDone with the revisions of the changed tables.
        const auto expectAlike = [&](const Answer& again, const Answer& first) {
            if (stored) {
                EXPECT_TRUE(again.ok());
                EXPECT_EQ(again.body, first.body);
            } else {
                EXPECT_EQ(again.error(), Error::AlreadyDone);
                EXPECT_THAT(again.body, testing::HasSubstr(R"({"table":"hunter_items","revision":)"));
            }
        };

        const Answer first = buyAt(now);
        ASSERT_TRUE(first.ok());
        // Each second makes a purchase of its own, so this loop really buys ten more times.
        for (int newer = 1; newer <= 10; ++newer)
            ASSERT_TRUE(buyAt(now + newer).ok());
        const auto paid = funds();
        expectAlike(buyAt(now), first);
        EXPECT_EQ(funds(), paid);

        // The latest purchase is still among the four in memory, so even the round that stores no
        // bodies gets its full answer here. After the restart the same request has to take the
        // other path.
        const Answer kept = buyAt(now + 10);
        ASSERT_TRUE(kept.ok()) << "still held: its first answer";
        server.restart();
        expectAlike(buyAt(now + 10), kept);
        expectAlike(buyAt(now), first);
        EXPECT_EQ(funds(), paid);
        // The refusals and repeats must not have blocked the account: a time not used before still
        // buys.
        EXPECT_TRUE(buyAt(now + 11).ok());
    }
}

namespace {

/// A hunter with crystals to buy with, and its purchase signed at a time of one's choice, as a retry is: for the
/// server's first port, as signed before any restart.
struct Buyer {
    explicit Buyer(TestServer& server) : client(ApiClient::newHunter(server)), host(server->deployment().api_host)
    {
        client.edit([](World&, Player& player) { player.gainItem(QVN::Model::ItemId::Crystal, 1000); });
    }
    Answer buyAt(int64_t time)
    {
        const std::string purchase = JsonObject().add("item_id", QVN::Model::ItemId::FirstZenyPack).text();
        return client.sendAt(std::to_string(time), "POST", "/shops/item/purchase", purchase, {{"Host", host}});
    }
    // Both amounts are needed: crystals show a price taken twice, zeny a pack handed out twice.
    std::pair<uint32_t, uint32_t> funds()
    {
        return {client.itemCount(QVN::Model::ItemId::Crystal), client.itemCount(QVN::Model::ItemId::Zeny)};
    }

    ApiClient client;
    std::string host;
};

} // namespace

TEST(Access, AnAccountsFloodOfChangesDropsOnlyItsOwnOldestAnswersAndNothingIsDoneTwice)
{
    TestServer::Options options = TestServer::defaults();
    // Of the six purchases below, numbered 0 to 5, the bodies of 3, 4 and 5 remain, while 0, 1 and
    // 2 are merely known as done.
    options.answersPerAccount = 3;
    TestServer server(options);
    Buyer me(server);
    Buyer other(server);
    const int64_t now = std::time(nullptr);
    // The other account buys first, so its answer is older than all of the flood's. A limit shared
    // between accounts would drop it before any of them.
    const Answer theirs = other.buyAt(now);
    ASSERT_TRUE(theirs.ok()) << theirs.body;
    std::vector<Answer> mine;
    for (int newer = 0; newer < 6; ++newer) {
        mine.push_back(me.buyAt(now + newer));
        ASSERT_TRUE(mine.back().ok()) << mine.back().body;
    }
    const auto paid = me.funds();

    // Only the store answers now, also after a restart.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "answers forgotten in memory");
        if (restarted)
            server.restart();
        else
            server->forgetAnswers();
        for (int newer = 3; newer < 6; ++newer)
            EXPECT_EQ(me.buyAt(now + newer).body, mine[newer].body) << newer;
        for (int older = 0; older < 3; ++older) {
            const Answer again = me.buyAt(now + older);
            // The body is gone but the mark that the request was done is not, so it is refused
            // instead of being bought again.
            EXPECT_EQ(again.error(), Error::AlreadyDone) << older;
            EXPECT_THAT(again.body, testing::HasSubstr(R"({"table":"hunter_items","revision":)"));
        }
        EXPECT_EQ(me.funds(), paid) << "paid again";
        EXPECT_EQ(other.buyAt(now).body, theirs.body);
    }
}

TEST(Access, AnAccountsChangesOfADayAreBoundedAndThoseBeyondChangeNothing)
{
    TestServer::Options options = TestServer::defaults();
    options.changesPerDay = 10;
    TestServer server(options);
    Buyer me(server);
    const int64_t now = std::time(nullptr);
    int bought = 0;
    Answer refused;
    // Ends at the first refusal and keeps that answer in refused. The bound of ten ends the loop
    // even if the limit never takes hold.
    while (bought < 10 && (refused = me.buyAt(now + bought)).ok())
        ++bought;
    // The login and the making of the hunter counted too, and the tenth change was the last.
    EXPECT_EQ(bought, 8);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.error(), Error::TooManyChanges);

    const auto funds = me.funds();
    // A time not tried before, so this is a new change and no resend of the refused one.
    EXPECT_EQ(me.buyAt(now + bought + 1).error(), Error::TooManyChanges);
    EXPECT_EQ(me.funds(), funds) << "a refused request changed something";
    // Resends are recognised before the limit is applied; otherwise a client that lost an answer
    // late in the day could not get it back.
    EXPECT_TRUE(me.buyAt(now).ok()) << "a retry of what was done is no new change";
    EXPECT_TRUE(me.client.post("/gachas/all/get").ok()) << "reading goes on";
    Buyer other(server);
    EXPECT_TRUE(other.buyAt(now).ok());

    server->advanceClock(std::chrono::days(1));
    // This very request, at the time now + 8, was refused above. It succeeds now, so the refusal
    // did not mark it as done.
    EXPECT_TRUE(me.buyAt(now + bought).ok());
}

TEST(Access, AnAnswerIsKeptWithItsChangeUpToTheLargestSizeAndNoLarger)
{
    // As large as a purchase's answer, and one byte less: the same purchase of the same new hunter on each server.
    const int64_t now = std::time(nullptr);
    size_t size = 0;
    {
        TestServer probe;
        // A server of its own measures how large the answer is, so that the limits can be set to
        // exactly that size and to one byte less. With an answer of 900 bytes, 900 would keep it
        // and 899 would not.
        size = Buyer(probe).buyAt(now).body.size();
    }
    for (const auto& [largest, kept] : {std::pair(size, true), std::pair(size - 1, false)}) {
        SCOPED_TRACE(largest);
        TestServer::Options options = TestServer::defaults();
        options.answers.storedAnswer = largest;
        TestServer server(options);
        Buyer me(server);
        const Answer first = me.buyAt(now);
        // The test rests on this: were the answer larger or smaller here than on the first server,
        // the limits would no longer lie on either side of it.
        ASSERT_EQ(first.body.size(), size);
        // Memory would hide the difference, so it is emptied and the store alone decides.
        server->forgetAnswers();
        const Answer again = me.buyAt(now);
        if (kept)
            EXPECT_EQ(again.body, first.body);
        else
            EXPECT_EQ(again.error(), Error::AlreadyDone);
    }
}

TEST(Access, AStoreFromBeforeTheAnswersOfEachAccountKeepsItsAnswers)
{
    TestServer server;
    Buyer me(server);
    const int64_t now = std::time(nullptr);
    const Answer first = me.buyAt(now);
    ASSERT_TRUE(first.ok()) << first.body;
    // The server has to let go of the database before the test rebuilds its tables underneath it.
    server.stop();
    {
        sqlite3* store = nullptr;
        ASSERT_EQ(sqlite3_open((server.folder() + "/game.sqlite").c_str(), &store), SQLITE_OK);
        // Its requests and answers lay under their tokens, and its answers were nobody's, each kept whole with the
        // reports of revisions that it ends with, as the buy's was sent.
        sqlite3_stmt* whole = nullptr;
        // Builds the older layout beside the present one: requests and answers each under their
        // key alone, with no account. The rows are copied over before the present tables are
        // dropped.
        ASSERT_EQ(sqlite3_exec(store,
                               "CREATE TABLE requests_then (key TEXT PRIMARY KEY, time INTEGER) WITHOUT ROWID;"
                               "INSERT INTO requests_then SELECT key, time FROM requests;"
                               "CREATE TABLE answers_then (key TEXT PRIMARY KEY, time INTEGER, headers TEXT, "
                               "body TEXT) WITHOUT ROWID;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(store);
        // The purchase is the newest request with an answer, so ordering by time and taking one
        // row picks it. Its body is bound from what the client received, not read from the table.
        ASSERT_EQ(sqlite3_prepare_v2(store,
                                     "INSERT INTO answers_then SELECT key, time, headers, ? FROM requests "
                                     "JOIN answers USING (account, kept, key) ORDER BY time DESC LIMIT 1",
                                     -1, &whole, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(whole, 1, first.body.data(), int(first.body.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(whole), SQLITE_DONE) << sqlite3_errmsg(store);
        // Comes before the close, since sqlite3_close refuses while a statement is still open.
        sqlite3_finalize(whole);
        const int dropped =
            sqlite3_exec(store,
                         "DROP TABLE requests; DROP TABLE answers;"
                         "ALTER TABLE requests_then RENAME TO requests; ALTER TABLE answers_then RENAME TO answers;"
                         "CREATE INDEX requests_by_time ON requests (time);",
                         nullptr, nullptr, nullptr);
        // An expectation and not an assertion, so that the database is closed even when the
        // statements fail.
        EXPECT_EQ(dropped, SQLITE_OK) << sqlite3_errmsg(store);
        sqlite3_close(store);
    }
    server.restart();
    // The restarted server has opened the old layout, and the answer stored there must still find
    // its account.
    EXPECT_EQ(me.buyAt(now).body, first.body);
    const Answer next = me.buyAt(now + 1);
    ASSERT_TRUE(next.ok()) << next.body;
    // The new purchase must also come back without the help of memory, which shows that the
    // converted tables take new answers as well as old ones.
    server->forgetAnswers();
    EXPECT_EQ(me.buyAt(now + 1).body, next.body);
}

TEST(Access, ARequestIsKnownAsDoneForAsLongAsItsTimeIsAcceptedAndNoLonger)
{
    namespace ItemId = QVN::Model::ItemId;
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    me.edit([](World&, Player& player) { player.gainItem(ItemId::Crystal, 1000); });
    const int64_t now = std::time(nullptr);
    const int64_t day = server::http::RequestTimeLeeway.count();
    // One time lies a minute outside the leeway, the other an hour inside it, so the seconds that
    // the test takes cannot move either across the border.
    const int64_t past = now - day - 60, within = now - day + 3600;
    // Written straight into the database, since a request signed at the earlier time would be
    // refused before it left any mark.
    server->edit([&](World& world) {
        for (const auto& [key, time] :
             {std::pair{"signed too long ago", past}, std::pair{"signed within the day", within}}) {
            world.store.database().markDone(key, time);
            world.store.database().keepAnswer(key, time, me.id, {.body = key});
        }
    });
    // Each request that changes something trims what is past, with its answer.
    ASSERT_TRUE(me.post("/shops/item/purchase", JsonObject().add("item_id", ItemId::FirstZenyPack)).ok());
    server->edit([&](World& world) {
        // The mark and the answer have to go together, and the two checks below require them to
        // stay together as well.
        EXPECT_FALSE(world.store.database().isDone("signed too long ago", past));
        EXPECT_FALSE(world.store.database().answerOf("signed too long ago", past));
        EXPECT_TRUE(world.store.database().isDone("signed within the day", within));
        EXPECT_TRUE(world.store.database().answerOf("signed within the day", within));
    });
}

TEST(Access, AnAnswerStoreForgetsNoTokenWhileItsTimeHolds)
{
    using server::http::AnswerStore;
    const int64_t now = std::time(nullptr);
    // Small limits that can be followed by hand: "ab" takes 2 of the 8 bytes, and "large", with 7,
    // is over the 6 allowed to one answer, so its token is kept without a body.
    AnswerStore store({.tokens = 4, .bytes = 8, .largestAnswer = 6});
    store.keep("small", now, {.body = "ab"});
    store.keep("large", now, {.body = std::string(7, 'x')});
    // find tells two things apart: nothing for a token that is not known, and an entry without an
    // answer for one that is spent but whose body is not held.
    EXPECT_EQ(store.find("small", now)->answer->body, "ab");
    EXPECT_FALSE(store.find("large", now)->answer) << "too large to hold, but still spent";
    EXPECT_FALSE(store.find("new", now));

    // These six bytes bring the total to exactly 8, which still fits. The next one makes 9, so the
    // 2 bytes of "ab" go and 7 remain.
    store.keep("next", now, {.body = "123456"});
    store.keep("last", now, {.body = "1"});
    EXPECT_FALSE(store.find("small", now)->answer) << "beyond the bytes, the oldest answer goes";
    EXPECT_EQ(store.find("next", now)->answer->body, "123456");
    // The tokens without a body count too: small, large, next and last are four already, and the
    // fifth pushes out small altogether.
    store.keep("fifth", now, {});
    EXPECT_FALSE(store.find("small", now)) << "beyond the count, the oldest token goes";
    EXPECT_EQ(store.find("last", now)->answer->body, "1");
    const int64_t day = server::http::RequestTimeLeeway.count();
    // The border itself still counts, as in isTimely: a token forgotten one second too early could
    // be worked again while its time is still accepted.
    EXPECT_TRUE(store.find("last", now + day)) << "its time still holds";
    EXPECT_FALSE(store.find("last", now + day + 1)) << "its time has run out, so it would be refused anyway";
}

TEST(Access, MalformedBodiesAreRefusedAsSuch)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    for (const char* path : {"/hunters/{h}/profile/update", "/hunters/{h}/equips/update", "/synthesis/equips/upgrade",
                             "/synthesis/equips/evolve", "/gachas/1/play", "/shops/item/purchase", "/shops/age/confirm",
                             "/hunters/{h}/autoupgrades/1/start", "/hunters/{h}/appearances/update"}) {
        // Nothing at all, a list instead of an object, an object cut off, and members of the wrong
        // type. Each path gets each of them, and an answer such as 500 or 200 would fail.
        for (const char* body : {"", "[1]", "{\"base\":", R"({"name":[],"uses":{},"equips":3,"gender":9})"})
            EXPECT_THAT(me.send("POST", path, body).status, testing::AnyOf(400, 404)) << path << " " << body;
    }
}

TEST(Access, TextThatIsNoUtf8IsRefusedAndNotStored)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    // Counts the lines in the log itself, since a refusal alone would not show whether the text
    // was stored first.
    const auto logged = [&] {
        uint32_t count = 0;
        server->edit([&](World& world) { count = world.store.count(server::api::table::ClientLog, Nobody); });
        return count;
    };
    const uint32_t before = logged();
    // Raw bytes that are no UTF-8 (a stray byte, an overlong form, a surrogate, a cut sequence), and an escape that
    // unescapes to a lone surrogate.
    for (const std::string text : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe3\x81", "\\udc00"}) {
        // Pasted together as raw text, so the bytes reach the server as they are. The last case
        // sends a backslash escape that is plain ASCII on the way and turns bad only when the JSON
        // is read.
        const Answer answer = me.send("POST", "/logger", R"({"lv":1,"t":"x","d":")" + text + "\"}");
        EXPECT_EQ(answer.status, 400) << text;
        EXPECT_EQ(answer.error(), Error::BadText) << text;
    }
    EXPECT_EQ(logged(), before);
    // The same rule holds for text that comes in the path, once it is unescaped.
    EXPECT_EQ(me.post("/hunters/%FF/search").error(), Error::BadText);
    EXPECT_TRUE(me.send("POST", "/logger", R"({"lv":1,"t":"x","d":"ハンター\u00e9"})").ok());
    EXPECT_EQ(logged(), before + 1);
}

namespace {

struct Numbered {
    uint32_t id = 0;

    // Hands each member to a visitor together with its name, which is all that a row of this type
    // has to offer.
    void fields(auto& field) { field("id", id); }
};

} // namespace

// A hunter's conversations and a channel's pages are read back in batches, each below the last one read.
TEST(Access, TheNewestRowsReadInBatchesBelowTheLastLeaveNoneOut)
{
    constexpr server::api::Table<Numbered> Lines{"numbered_lines"};
    TestServer server;
    server->edit([&](World& world) {
        for (uint32_t id = 1; id <= 300; ++id)
            world.store.put(Lines, Nobody, id, Numbered{.id = id});
        std::vector<uint32_t> read;
        // 300 rows in batches of 128: ids 300 to 173, then 172 to 45, then 44 to 1, and an empty
        // batch that ends the loop. The bound is exclusive; if it were not, 173 would be read
        // twice.
        for (auto batch = world.store.newest(Lines, Nobody, 128); !batch.empty();
             batch = world.store.newest(Lines, Nobody, 128, batch.back().id)) {
            for (const Numbered& row : batch)
                read.push_back(row.id);
        }
        std::vector<uint32_t> all(300);
        // Filled from the back, so the list runs from 300 down to 1, the order in which newest
        // gives the rows.
        std::iota(all.rbegin(), all.rend(), 1u);
        EXPECT_EQ(read, all);
    });
}

TEST(Access, TheLogKeepsItsNewestLinesCutShortAndNoTraceOfTheOlder)
{
    using server::api::ClientLogLine;
    using server::api::table::ClientLog;
    TestServer server;
    server->edit([](World& world) {
        // A log of before it was bound: more lines than it keeps, and the gaps that erasing lines used to leave.
        for (int line = 0; line < 1200; ++line)
            world.store.put(ClientLog, Nobody, world.store.nextId(ClientLog), ClientLogLine{.text = "古い"});
        for (uint32_t id = 1; id <= 100; ++id)
            world.store.erase(ClientLog, Nobody, id);
    });
    // Anyone may log, up to the longest line that the game sends.
    ApiClient anyone(server);
    for (const std::string& text : {std::string("短い"), std::string(131'071, 'x')}) {
        // Built as an object and not pasted as text, so the writer does any escaping that the line
        // needs.
        const auto line = JsonObject().add("lv", 2u).add("t", "Payment").add("d", text).add("u", "c").add("ut", 1u);
        EXPECT_TRUE(anyone.post("/logger", line).ok()) << text.size();
    }
    server->edit([](World& world) {
        // Asks for all changes since revision 0, which would list erased rows too if the trimming
        // had left a record of them.
        const auto rows = world.store.database().changesSince("client_log", Nobody, 0);
        // The log held more than a thousand lines before the two requests, so adding a line also
        // has to bring an overlong log down to its bound.
        EXPECT_EQ(rows.updated.size(), 1000u);
        EXPECT_THAT(rows.deleted, testing::IsEmpty());
        const auto newest = world.store.newest(ClientLog, Nobody, 2);
        // The newest comes first, so this is the long line, sent second; 4096 characters of its
        // 131071 were kept.
        EXPECT_EQ(newest.at(0).text, std::string(4096, 'x'));
        EXPECT_EQ(newest.at(1).text, "短い");
    });
}

TEST(Access, ABodyWithTextAfterItsValueOrNestedTooDeepChangesNothing)
{
    using namespace std::literals;
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    const std::string before = me.post("/user/settings/get").body;
    // Lacks its two closing braces on purpose, so that each case below can end it in its own way.
    const std::string off = R"({"setting":{"personal_chat_active":false,"guild_chat_active":false)";
    // The s suffix keeps the zero byte and what follows it. A reader that stops at the zero would
    // find a complete object and change the settings. The other body nests 100000 lists, far too
    // deep for a reader that calls itself for each level.
    for (const std::string& body :
         {off + "}}\0garbage"s, off + R"(,"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}}"})
        EXPECT_EQ(me.send("POST", "/user/settings/update", body).status, 400) << body.substr(0, 80);
    EXPECT_EQ(me.post("/user/settings/get").body, before);
    // The same beginning, properly closed, is accepted. So it was the endings that were refused,
    // and the changed settings below show that the earlier comparison could have failed.
    EXPECT_TRUE(me.send("POST", "/user/settings/update", off + "}}").ok());
    EXPECT_NE(me.post("/user/settings/get").body, before);
}

TEST(Account, SurvivesARestartAndItsSecretsAreNotOnDisk)
{
    TestServer server;
    // The quotation mark in the name has to come through JSON and the store unharmed.
    ApiClient me = ApiClient::newHunter(server, "ゆう\"き");
    EXPECT_GT(me.id, LastComputerHunterId);
    const auto guildChatOff =
        JsonObject().add("setting", JsonObject().add("personal_chat_active", true).add("guild_chat_active", false));
    EXPECT_TRUE(me.post("/user/settings/update", guildChatOff).ok());

    server.restart();
    // Asked before the new login, so the old session itself has to outlive the restart.
    EXPECT_EQ(me.hunter().name, "ゆう\"き");
    EXPECT_TRUE(me.login().ok());
    EXPECT_THAT(me.post("/user/settings/get").body,
                testing::HasSubstr(R"("personal_chat_active":true,"guild_chat_active":false)"));
    for (const auto& file : std::filesystem::directory_iterator(server.folder())) {
        // Takes the raw bytes of each entry in the folder, so a secret would be found in the
        // database or beside it.
        const std::string bytes = (std::ostringstream() << std::ifstream(file.path()).rdbuf()).str();
        EXPECT_EQ(bytes.find(me.loginToken), bytes.npos) << file.path();
        // Looks for the cookie's value without its name, since the value might be stored alone.
        EXPECT_EQ(bytes.find(me.cookie.substr(me.cookie.find('=') + 1)), bytes.npos) << file.path();
    }
}

TEST(Account, AnInvitationCodeIsNotedOnceForEachNewcomerAndPaysNobodyAsItsRulesSay)
{
    TestServer server;
    // A child's account past its month's limit, whose code many newcomers enter.
    ApiClient inviter = ApiClient::newHunter(server);
    inviter.edit([](World& world, Player& player) {
        changeAccount(world, table::Users, player.id(), [&](auto& user) {
            user.last_age_confirmed_at = world.now;
            user.billing_max = 5000;
            user.billing_current = 5000;
        });
    });
    const auto code = JsonObject().add("code", inviter.rows(table::Users).at(0).invitation_code);
    // Counts whatever a reward could arrive as: waiting stocks, free crystals and paid ones.
    const auto wealth = [](ApiClient& hunter) {
        return std::tuple(hunter.rows(table::HunterStocks).size(), hunter.itemCount(QVN::Model::ItemId::Crystal),
                          hunter.itemCount(QVN::Model::ItemId::PaidCrystal));
    };
    const auto inviterHad = wealth(inviter);
    // One's own code and a code that does not exist get the same error.
    EXPECT_EQ(inviter.post("/user/invitation/register", code).error(), Error::BadInvitationCode);
    EXPECT_EQ(inviter.post("/user/invitation/register", JsonObject().add("code", "guess")).error(),
              Error::BadInvitationCode);

    for (int newcomer = 0; newcomer < 3; ++newcomer) {
        ApiClient guest = ApiClient::newHunter(server);
        const auto guestHad = wealth(guest);
        const Answer noted = guest.post("/user/invitation/register", code);
        ASSERT_TRUE(noted.ok()) << noted.body;
        const auto log = noted.get<QVN::Model::Dto::InvitationLogDto>("log");
        EXPECT_EQ(log.user_id, inviter.id);
        EXPECT_EQ(log.invited_user_id, guest.id);
        EXPECT_EQ(log.got_incentives, 0u);
        // A guest can enter a code once, while the inviter's code goes on working for the next
        // newcomer in the loop.
        EXPECT_EQ(guest.post("/user/invitation/register", code).error(), Error::AlreadyDone);
        EXPECT_EQ(wealth(guest), guestHad);
    }
    EXPECT_EQ(wealth(inviter), inviterHad);

    const QVN::Deployment& deployment = server->deployment();
    const Answer rules =
        exchange("https://" + deployment.web_host, deployment.ca_file, "GET", "/webview/invitation/rules");
    // The page that players read must say what the checks above found: passing on a code brings no
    // reward.
    EXPECT_THAT(rules.body, testing::HasSubstr("招待コードを伝えても、クリスタルなどの特典はもらえません。"));
}

TEST(Sync, TellsOfNoHunterTableBeforeThereIsAHunter)
{
    TestServer server;
    ApiClient me = ApiClient::newAccount(server);
    EXPECT_THAT(me.login().body, testing::Not(testing::HasSubstr("\"hunters\"")));
    EXPECT_FALSE(me.difference<HunterDto>("hunters", 0));
    // An account without a hunter carries the number 0 in its place.
    EXPECT_EQ(me.rows(table::Users).at(0).hunter_id, 0u);
}

TEST(Sync, AnAnswerReportsTheRevisionThatTheDifferenceReaches)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    uint32_t spare = 0;
    // A second copy of the weapon in use gives the test something to sell that the hunter is not
    // wearing.
    me.edit([&](World&, Player& player) { spare = *player.addEquip(player.hunter.hunter_equips.weapon.equip_id).id; });
    // Both revisions are read after the spare was added, so that the sale is the one change that
    // the later differences can show.
    const uint64_t before = me.difference<HunterEquipDto>("hunter_equips", 0)->revision;
    const uint64_t hunterBefore = me.difference<HunterDto>("hunters", 0)->revision;
    EXPECT_EQ(me.difference<HunterDto>("hunters", 0)->revision, hunterBefore) << "fetching must change nothing";

    using Reported = ApiClient::Difference<HunterEquipDto>;
    const auto reported = me.post("/synthesis/equips/sell", JsonObject().add("sells", std::vector{spare}))
                              .get<std::vector<Reported>>("user_notifications");
    ASSERT_EQ(reported.size(), 13u);
    const auto change = me.difference<HunterEquipDto>("hunter_equips", before);
    // The revision in the answer has to be the very one that fetching the difference reaches: a
    // lower one would hide the sale from the client, a higher one would send it looking for
    // changes that are not there.
    EXPECT_EQ(std::ranges::find(reported, "hunter_equips", &Reported::table)->revision, change->revision);
    EXPECT_GT(change->revision, before);
    EXPECT_THAT(change->updated, testing::IsEmpty());
    // A row that went is told by its id alone and does not appear among the updated ones.
    EXPECT_THAT(change->deleted, testing::ElementsAre(spare));
    // The sale touches the hunter's own row too, whose count of used places is 3 once the spare is
    // gone.
    EXPECT_EQ(me.difference<HunterDto>("hunters", hunterBefore)->updated.at(0).inventories.equip.used, 3u);
}

TEST(Sync, ChangedContentRaisesOnlyItsTableAndNamesTheRowsThatWent)
{
    TempFolder content;
    // Finds the built content from where the test program lies, so the test does not depend on the
    // folder it is started in.
    const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/masters";
    // Works on a copy, because the test rewrites one of the tables. Without further options, copy
    // takes the files directly in the folder and leaves out subfolders.
    copy(built, content.path() + "masters");
    const auto writeTexts = [&](const char* rows) {
        // The stream is a temporary that closes at the end of the statement, so the text is fully
        // written before a server reads it.
        std::ofstream(content.path() + "masters/explanatory_texts.json") << rows;
    };
    writeTexts(R"([{"id":1},{"id":2}])");
    TestServer server({.contentFolder = content.path()});
    ApiClient me = ApiClient::newAccount(server);
    // Gift serves as the row type for all these tables, since just revisions, counts and ids are
    // looked at.
    const uint64_t texts = me.difference<Gift>("explanatory_texts", 0)->revision;
    const uint64_t items = me.difference<Gift>("items", 0)->revision;

    writeTexts(R"([{"id":2},{"id":3}])");
    // The new texts are taken up when the server starts again.
    server.restart();
    const auto change = me.difference<Gift>("explanatory_texts", texts);
    EXPECT_GT(change->revision, texts);
    // Rows 2 and 3 both come, although 2 was there before: a changed table is sent whole, and row
    // 1, which went, is named among the deleted.
    EXPECT_EQ(change->updated.size(), 2u);
    EXPECT_THAT(change->deleted, testing::ElementsAre(1));
    // The restart read this table again too, but its content is the same, so a client that is up
    // to date gets no rows.
    EXPECT_THAT(me.difference<Gift>("items", items)->updated, testing::IsEmpty());
    EXPECT_FALSE(me.difference<Gift>("gachas", 0)) << "the server's own tables are not served";
}
