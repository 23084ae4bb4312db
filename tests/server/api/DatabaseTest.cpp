// One writer of the store at a time, and readers beside it that see only what it has committed; rows kept compactly.

#include "server/api/Database.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <future>

#include <sqlite3.h>

using namespace support;
using server::api::Database;

namespace {

TEST(Connections, ASecondWriterIsKeptOutAndReadersSeeOnlyWhatIsCommitted)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    Database writer(file);
    EXPECT_THROW(Database{file}, std::runtime_error);

    writer.write("notes", 1, 1, R"({"text":"first"})");
    Database reader(file, Database::Use::Reading);
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 1, 1, R"({"text":"second"})");
        EXPECT_EQ(reader.read("notes", 1, 1), R"({"text":"first"})");
        transaction.commit();
    }
    EXPECT_EQ(reader.read("notes", 1, 1), R"({"text":"second"})");
    EXPECT_THROW(reader.write("notes", 1, 2, "{}"), std::runtime_error);
}

TEST(Rows, ALongRowIsKeptDeflatedAndAPlainOneOfAStoreFromBeforeStillReads)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    std::string list = "[";
    for (int index = 0; index < 500; ++index)
        list += R"({"id":)" + std::to_string(index) + R"(,"name":"","state":0},)";
    list.back() = ']';
    {
        Database database(file);
        database.write("lists", 1, 1, list);
        EXPECT_FALSE(database.write("lists", 1, 1, list)) << "the same text again changes nothing";
        EXPECT_EQ(database.read("lists", 1, 1), list);
        EXPECT_EQ(database.changesSince("lists", 1, 0).updated, std::vector{list});
        database.checkpoint();
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT length(json) FROM rows WHERE name = 'lists'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_LT(sqlite3_column_int64(statement, 0), int64_t(list.size() / 10));
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO rows VALUES ('lists', 1, 2, 1, '[1,2,3]')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Database database(file);
    EXPECT_EQ(database.read("lists", 1, 2), "[1,2,3]");
    EXPECT_EQ(database.read("lists", 1, 1), list);
}

TEST(Connections, AReadIsAnsweredWhileAChangeHoldsTheStore)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    std::promise<void> holding, read;
    std::future<void> done = read.get_future();
    std::thread change([&] {
        server->edit([&](World&) {
            holding.set_value();
            // Were reads to wait for this, the wait would end only here, and the read below after it.
            EXPECT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        });
    });
    holding.get_future().wait();
    const Answer answer = me.post("/hunters/" + std::to_string(me.id) + "/get");
    read.set_value();
    change.join();
    EXPECT_TRUE(answer.ok()) << answer.body;
}

} // namespace
