// One writer of the store at a time, and readers beside it that see only what it has committed; rows kept compactly.

#include "server/api/Database.h"
#include "server/api/Store.h"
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
    const auto listOf = [](int length) {
        std::string list = "[";
        for (int index = 0; index < length; ++index)
            list += R"({"id":)" + std::to_string(index) + R"(,"name":"","state":0},)";
        list.back() = ']';
        return list;
    };
    const std::string list = listOf(500);
    {
        Database database(file);
        database.write("lists", 1, 1, list);
        EXPECT_FALSE(database.write("lists", 1, 1, list)) << "the same text again changes nothing";
        EXPECT_EQ(database.read("lists", 1, 1), list);
        EXPECT_EQ(database.changesSince("lists", 1, 0).updated, std::vector{list});
        // The window of the deflating grows with the text, up to its largest.
        for (const int length : {16, 17, 1200, 5000}) {
            database.write("longer", 1, length, listOf(length));
            EXPECT_EQ(database.read("longer", 1, length), listOf(length)) << length;
        }
        database.checkpoint();
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT length(json) FROM rows WHERE name = 'lists'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_LT(sqlite3_column_int64(statement, 0), int64_t(list.size() / 10));
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_exec(raw,
                           "INSERT INTO rows (name, owner, id, revision, json) VALUES ('lists', 1, 2, 1, '[1,2,3]')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Database database(file);
    EXPECT_EQ(database.read("lists", 1, 2), "[1,2,3]");
    EXPECT_EQ(database.read("lists", 1, 1), list);
}

/// A row that names a hunter, owned by another.
struct Note {
    uint32_t id = 0;
    uint32_t about = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("about", about);
    }
};
constexpr server::api::Table<Note> Notes{"notes", &Note::about};

TEST(Rows, AKeyedRowIsFoundByItsKeyWhoeverOwnsItAndAStoreFromBeforeTheKeysIsKeyedAtItsStart)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE rows (name TEXT, owner INTEGER, id INTEGER, revision INTEGER, json TEXT, "
                           "PRIMARY KEY (name, owner, id));"
                           "INSERT INTO rows VALUES ('notes', 7, 1, 1, '{\"id\":1,\"about\":300}')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    Database database(file);
    server::api::Store store(database);
    const auto ids = [&](uint32_t key) {
        std::vector<uint32_t> found;
        for (const Note& note : store.keyed(Notes, key))
            found.push_back(note.id);
        EXPECT_EQ(store.countKeyed(Notes, key), found.size());
        return found;
    };
    EXPECT_THAT(ids(300), testing::IsEmpty()) << "until the start keys it";
    store.keepKeys(Notes);
    EXPECT_EQ(ids(300), std::vector<uint32_t>{1});

    store.put(Notes, 8, 3, {3, 300});
    store.put(Notes, 8, 2, {2, 300});
    store.put(Notes, 2, 4, {4, 301});
    EXPECT_EQ(ids(300), (std::vector<uint32_t>{1, 2, 3})) << "by owner, then id";
    store.erase(Notes, 7, 1);
    store.remove(Notes, 8, 3);
    store.put(Notes, 8, 2, {2, 302});
    EXPECT_THAT(ids(300), testing::IsEmpty());
    EXPECT_EQ(ids(302), std::vector<uint32_t>{2});
    EXPECT_EQ(ids(301), std::vector<uint32_t>{4});
}

TEST(Rows, EachTablesRevisionRisesWithItsOwnChangesAndAStoreFromBeforeKeepsItsRevisionsAndAnswers)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    const std::vector<std::string_view> tables{"notes", "none", "lists"};
    {
        Database database(file);
        database.write("notes", 1, 1, "{}");
        database.write("notes", 1, 2, "{}");
        EXPECT_FALSE(database.write("notes", 1, 2, "{}"));
        database.erase("notes", 1, 3);
        database.write("lists", 1, 1, "[]");
        database.write("lists", 2, 1, "[]");
        EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{2, 0, 1}))
            << "neither a write of the same text nor the erasing of no row is a change";
        database.erase("notes", 1, 1);
        EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{3, 0, 1}));
        EXPECT_EQ(database.revisions(tables, 2), (std::vector<uint64_t>{0, 0, 1}));
        EXPECT_EQ(database.revision("notes", 1), 3u);
        database.markDone("done", 1);
        database.keepAnswer("done", 1, 1, {.body = "kept"});
    }
    // A store from before kept its revisions only on its rows, and found its answers by their time.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw,
                           "DROP TABLE revisions; CREATE INDEX answers_by_time ON answers (time);"
                           "INSERT INTO answers (key, time, body) VALUES ('of no request', 1, '')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Database database(file);
    EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{3, 0, 1}));
    EXPECT_EQ(database.answerOf("done").value_or(Database::KeptAnswer{}).body, "kept");
    EXPECT_FALSE(database.answerOf("of no request")) << "it would be kept for ever";
    database.write("notes", 1, 4, "{}");
    EXPECT_EQ(database.revision("notes", 1), 4u);
    EXPECT_EQ(database.changesSince("notes", 1, 3).updated, std::vector<std::string>{"{}"});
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
