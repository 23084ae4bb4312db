// What a start makes of the store that it finds: the keys that it makes anew for the keyed tables, also after an
// unblock left an erased row, a store of each older form (tests/server/api/stores), and a packed row that is damaged.

#include "server/api/Database.h"
#include "server/api/Tables.h"
#include "server/api/social/Guild.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <fstream>

#include <sqlite3.h>

using namespace support;
using server::api::Database;
namespace table = server::api::table;

namespace {

namespace fs = std::filesystem;

/// Runs `sql` on the file, which it makes when missing, outside the server's code.
void runOn(const fs::path& file, const std::string& sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

/// The one number that `sql` reads.
int64_t numberOf(const fs::path& file, const std::string& sql)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr);
    const int64_t number = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return number;
}

/// An erased row stays as a gap without text, and a gap must never be found by a key.
int64_t keyedGaps(const fs::path& file)
{
    return numberOf(file, "SELECT count(*) FROM rows WHERE json IS NULL AND key NOT NULL");
}

fs::path storeOf(TestServer& server)
{
    return fs::path(server.folder()) / "game.sqlite";
}

std::vector<uint32_t> idsOf(const std::vector<server::api::GuildMemberInvitationDto>& rows)
{
    std::vector<uint32_t> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    return ids;
}

TEST(Restarts, AnUnblockedHunterStaysUnblockedAndCanBeBlockedAgain)
{
    TestServer server;
    ApiClient blocker = ApiClient::newHunter(server), blocked = ApiClient::newHunter(server);
    const std::string path = "/hunters/{h}/blocks/" + std::to_string(blocked.id);
    ASSERT_TRUE(blocker.post(path + "/register").ok());
    ASSERT_TRUE(blocker.post(path + "/remove").ok());
    const auto blockersOf = [&](uint32_t id) {
        std::vector<uint32_t> owners;
        server->look([&](World& world) { owners = world.store.ownersKeyed(table::Blocks, id); });
        return owners;
    };
    for (int restart = 0; restart < 2; ++restart) {
        server.restart();
        EXPECT_EQ(keyedGaps(storeOf(server)), 0) << "the start keyed the unblock's gap";
        EXPECT_THAT(blockersOf(blocked.id), testing::IsEmpty());
        EXPECT_TRUE(blocker.login().ok());
        const Answer listed = blocker.post("/hunters/{h}/blocks/all/get");
        EXPECT_TRUE(listed.ok()) << listed.body;
        EXPECT_EQ(listed.body.find(std::to_string(blocked.id)), std::string::npos) << listed.body;
    }
    EXPECT_TRUE(blocker.post(path + "/register").ok());
    EXPECT_EQ(blockersOf(blocked.id), std::vector{blocker.id});
    server.restart();
    EXPECT_EQ(blockersOf(blocked.id), std::vector{blocker.id});
}

/// The SQL that makes a store of an older form, copied beside the test programs.
std::string olderStore(const std::string& name)
{
    std::ifstream file(fs::read_symlink("/proc/self/exe").parent_path() / "../tests/stores" / (name + ".sql"));
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A store of an older form: the scripts that make it, one after the other.
struct Form {
    const char* name;
    std::vector<std::string> scripts;
};

class OlderStores : public testing::TestWithParam<Form> {};

TEST_P(OlderStores, AreKeyedAtTheStartAndKeepTheirRowsAndRevisions)
{
    TestServer server;
    server.stop();
    fs::remove(storeOf(server));
    for (const std::string& script : GetParam().scripts)
        runOn(storeOf(server), olderStore(script));
    for (int start = 0; start < 2; ++start) {
        server.restart();
        server->look([](World& world) {
            Store& store = world.store;
            EXPECT_EQ(idsOf(store.keyed(table::Invitations, 900)), (std::vector<uint32_t>{1, 2}));
            EXPECT_EQ(idsOf(store.keyed(table::Invitations, 901)), std::vector<uint32_t>{3});
            EXPECT_EQ(store.countKeyed(table::Invitations, 900), 2u);
            EXPECT_EQ(store.ownersKeyed(table::Applications, 300004), (std::vector<uint32_t>{900, 901}));
            EXPECT_EQ(store.ownersKeyed(table::Blocks, 300005), std::vector<uint32_t>{300001});
            EXPECT_THAT(store.ownersKeyed(table::Blocks, 300006), testing::IsEmpty()) << "an unblock's gap";
            EXPECT_EQ(store.database().revision(table::Blocks.name, 300001), 3u);
            EXPECT_EQ(store.database().changesSince(table::Blocks.name, 300001, 1).deleted,
                      std::vector<uint32_t>{300006});
        });
        EXPECT_EQ(keyedGaps(storeOf(server)), 0);
    }
    // A change of the moved store goes on from its revisions and its sequences.
    server->edit([](World& world) {
        EXPECT_GT(world.store.nextId(table::Invitations), 3u) << "an id of the store's own again";
        world.store.put(table::Blocks, 300001, 300007, {300007});
    });
    server->look([](World& world) {
        EXPECT_EQ(world.store.database().revision(table::Blocks.name, 300001), 4u);
        EXPECT_EQ(world.store.ownersKeyed(table::Blocks, 300007), std::vector<uint32_t>{300001});
    });
}

INSTANTIATE_TEST_SUITE_P(, OlderStores,
                         testing::Values(Form{"BeforeKeys", {"before-keys"}},
                                         Form{"BeforeKeyedBlocks", {"before-keys", "guilds-keyed"}}),
                         [](const auto& form) { return form.param.name; });

} // namespace
