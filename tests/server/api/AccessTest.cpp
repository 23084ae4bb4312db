#include "server/api/Router.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

using namespace support;

TEST(Router, LiteralsWinOverPlaceholdersWhicheverCameFirst)
{
    constexpr Router::Endpoint byText = [](Call&) { throw 1; };
    constexpr Router::Endpoint literal = [](Call&) { throw 2; };
    Router router;
    router.post("/guilds/{s}/get", byText);
    router.post("/guilds/recommend/get", literal);
    router.post("/decks/{n}", literal);

    EXPECT_EQ(router.match("POST", "/guilds/recommend/get?x=1")->endpoint, literal);
    EXPECT_EQ(router.match("POST", "/guilds/a%2Fb/get")->texts, std::vector<std::string>{"a/b"});
    for (const char* target : {"/decks/-1", "/decks/1x", "/decks/4294967296", "/decks/", "/decks/1/"})
        EXPECT_FALSE(router.match("POST", target)) << target;
    EXPECT_FALSE(router.match("GET", "/decks/1"));
}

TEST(Access, ARequestNeedsItsSignatureSessionHunterAndOwnId)
{
    TestServer server;
    const QVN::Deployment& deployment = server->deployment();
    const Answer forged = exchange("https://" + deployment.api_host, deployment.ca_file, "GET", "/time",
                                   {{"X-Request-Token", std::string(32, '0')}, {"X-Request-Time", "1"}});
    EXPECT_EQ(forged.error(), Error::BadSignature);
    EXPECT_EQ(forged.status, 401);

    ApiClient stranger(server);
    EXPECT_EQ(stranger.get("/time").headers.at("X-Review-Mode"), "0");
    EXPECT_EQ(stranger.post("/gachas/all/get").error(), Error::NotLoggedIn);
    EXPECT_EQ(stranger.login().error(), Error::UnknownAccount);
    EXPECT_EQ(ApiClient::newAccount(server).post("/gachas/all/get").error(), Error::NoHunter);

    ApiClient me = ApiClient::newHunter(server);
    ApiClient other = ApiClient::newHunter(server);
    EXPECT_EQ(me.post("/hunters/" + std::to_string(other.id) + "/home").error(), Error::NotYours);
    const auto theirs = JsonObject().add("locks", std::vector{*other.hunter().hunter_equips.weapon.id});
    EXPECT_EQ(me.post("/synthesis/equips/lock", theirs).error(), Error::NotFound);

    ApiClient secondDevice = me;
    secondDevice.login();
    EXPECT_EQ(me.post("/hunters/{h}/home").error(), Error::NotLoggedIn);
}

TEST(Access, MalformedBodiesAreRefusedAsSuch)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    for (const char* path : {"/hunters/{h}/profile/update", "/hunters/{h}/equips/update", "/synthesis/equips/upgrade",
                             "/synthesis/equips/evolve", "/gachas/1/play", "/shops/item/purchase", "/shops/age/confirm",
                             "/hunters/{h}/autoupgrades/1/start", "/hunters/{h}/appearances/update"}) {
        for (const char* body : {"", "[1]", "{\"base\":", R"({"name":[],"uses":{},"equips":3,"gender":9})"})
            EXPECT_THAT(me.send("POST", path, body).status, testing::AnyOf(400, 404)) << path << " " << body;
    }
}

TEST(Account, SurvivesARestartAndItsSecretsAreNotOnDisk)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server, "ゆう\"き");
    EXPECT_GT(me.id, LastComputerHunterId);
    const auto guildChatOff =
        JsonObject().add("setting", JsonObject().add("personal_chat_active", true).add("guild_chat_active", false));
    EXPECT_TRUE(me.post("/user/settings/update", guildChatOff).ok());

    server.restart();
    EXPECT_EQ(me.hunter().name, "ゆう\"き");
    EXPECT_TRUE(me.login().ok());
    EXPECT_THAT(me.post("/user/settings/get").body,
                testing::HasSubstr(R"("personal_chat_active":true,"guild_chat_active":false)"));
    for (const auto& file : std::filesystem::directory_iterator(server.folder())) {
        const std::string bytes = (std::ostringstream() << std::ifstream(file.path()).rdbuf()).str();
        EXPECT_EQ(bytes.find(me.loginToken), bytes.npos) << file.path();
        EXPECT_EQ(bytes.find(me.cookie.substr(me.cookie.find('=') + 1)), bytes.npos) << file.path();
    }
}

TEST(Account, AnInvitationCodeRewardsBothOnce)
{
    TestServer server;
    ApiClient inviter = ApiClient::newHunter(server);
    ApiClient guest = ApiClient::newHunter(server);
    const auto code = JsonObject().add("code", inviter.rows(table::Users).at(0).invitation_code);
    const size_t presents = inviter.rows(table::Stocks).size();

    EXPECT_EQ(inviter.post("/user/invitation/register", code).error(), Error::BadInvitationCode);
    EXPECT_TRUE(guest.post("/user/invitation/register", code).ok());
    EXPECT_EQ(guest.post("/user/invitation/register", code).error(), Error::AlreadyDone);
    EXPECT_EQ(inviter.rows(table::Stocks).size(), presents + 1);
    EXPECT_EQ(guest.rows(table::Stocks).size(), presents + 1);
}

TEST(Sync, TellsOfNoHunterTableBeforeThereIsAHunter)
{
    TestServer server;
    ApiClient me = ApiClient::newAccount(server);
    EXPECT_THAT(me.login().body, testing::Not(testing::HasSubstr("\"hunters\"")));
    EXPECT_FALSE(me.difference<HunterDto>("hunters", 0));
    EXPECT_EQ(me.rows(table::Users).at(0).hunter_id, 0u);
}

TEST(Sync, AnAnswerReportsTheRevisionThatTheDifferenceReaches)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    uint32_t spare = 0;
    me.edit([&](World&, Player& player) { spare = *player.addEquip(player.hunter.hunter_equips.weapon.equip_id).id; });
    const uint64_t before = me.difference<HunterEquipDto>("hunter_equips", 0)->revision;
    const uint64_t hunterBefore = me.difference<HunterDto>("hunters", 0)->revision;
    EXPECT_EQ(me.difference<HunterDto>("hunters", 0)->revision, hunterBefore) << "fetching must change nothing";

    using Reported = ApiClient::Difference<HunterEquipDto>;
    const auto reported = me.post("/synthesis/equips/sell", JsonObject().add("sells", std::vector{spare}))
                              .get<std::vector<Reported>>("user_notifications");
    ASSERT_EQ(reported.size(), 13u);
    const auto change = me.difference<HunterEquipDto>("hunter_equips", before);
    EXPECT_EQ(std::ranges::find(reported, "hunter_equips", &Reported::table)->revision, change->revision);
    EXPECT_GT(change->revision, before);
    EXPECT_THAT(change->updated, testing::IsEmpty());
    EXPECT_THAT(change->deleted, testing::ElementsAre(spare));
    EXPECT_EQ(me.difference<HunterDto>("hunters", hunterBefore)->updated.at(0).inventories.equip.used, 3u);
}

TEST(Sync, ChangedContentRaisesOnlyItsTableAndNamesTheRowsThatWent)
{
    TempFolder content;
    const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/masters";
    copy(built, content.path() + "masters");
    const auto writeTexts = [&](const char* rows) {
        std::ofstream(content.path() + "masters/explanatory_texts.json") << rows;
    };
    writeTexts(R"([{"id":1},{"id":2}])");
    TestServer server({.contentFolder = content.path()});
    ApiClient me = ApiClient::newAccount(server);
    const uint64_t texts = me.difference<Gift>("explanatory_texts", 0)->revision;
    const uint64_t items = me.difference<Gift>("items", 0)->revision;

    writeTexts(R"([{"id":2},{"id":3}])");
    server.restart();
    const auto change = me.difference<Gift>("explanatory_texts", texts);
    EXPECT_GT(change->revision, texts);
    EXPECT_EQ(change->updated.size(), 2u);
    EXPECT_THAT(change->deleted, testing::ElementsAre(1));
    EXPECT_THAT(me.difference<Gift>("items", items)->updated, testing::IsEmpty());
    EXPECT_FALSE(me.difference<Gift>("gachas", 0)) << "the server's own tables are not served";
}
