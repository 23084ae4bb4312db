// One writer of the store at a time, and readers beside it that see only what it has committed; rows kept compactly.

#include "server/api/Database.h"
#include "server/api/Store.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <future>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace support;
using server::api::Database;

namespace {

/// Runs SQL on the store as SQLite alone would, as a store of an older form was made.
int runSql(const std::filesystem::path& file, const char* sql)
{
    // The exec is skipped when the open fails, so the caller gets the first error and not a later
    // one. The close runs in both cases, as SQLite usually hands out a handle even for a failed
    // open, and closing a null one does nothing.
    sqlite3* raw = nullptr;
    int result = sqlite3_open(file.c_str(), &raw);
    if (result == SQLITE_OK)
        result = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return result;
}

// A child process commits without end and tells each commit's number through a pipe once that
// commit has returned. The parent hears some of them, tries the store from its own process, kills
// the child in the midst of its work, and then looks for the last commit it heard of in the
// reopened file.
TEST(Connections, ACommitIsInTheFileAsItReturnsAfterAKillOfItsWriterWhoseProcessAloneHasTheStore)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // Makes the file with its tables before the fork. The temporary closes at the end of this
    // statement, so no SQLite connection is carried from the parent into the child, which SQLite
    // does not allow.
    Database(file).write("notes", 0, 0, "{}");
    // Each commit spans pages far apart, as a change's row, its revision, its request and its answer do.
    const auto noteOf = [](uint32_t commit, uint32_t owner) {
        // The commit's number is part of the text, so a row left from another commit cannot pass
        // for this one. The texts differ in length by owner: owner 1 gets 340 letters and owner 8
        // gets 620.
        return R"({"commit":)" + std::to_string(commit) + R"(,"of":")" + std::string(300 + owner * 40, 'n') + "\"}";
    };
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    // From here two processes run this code. The child may leave only by _exit or by being killed,
    // so that it neither runs the rest of the test nor the destructors of the objects it shares by
    // copy with the parent, such as the folder.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // With only the parent holding the reading end, a parent that ends early makes the child's
        // next write to the pipe fail or end it. Were this end still open here, the child would
        // fill the pipe and then wait forever.
        close(told[0]);
        Database database(file);
        Database reader(file, Database::Use::Reading);
        for (uint32_t commit = 1;; ++commit) {
            {
                // All eight rows take the commit's number as their id, so each commit adds new
                // rows and no later one overwrites what an earlier one told of.
                Database::Transaction transaction(database);
                for (uint32_t owner = 1; owner <= 8; ++owner)
                    database.write("notes", owner * 1000, commit, noteOf(commit, owner));
                transaction.commit();
            }
            // A reader of the writer's own process sees the commit at once.
            if (commit % 30 == 0) {
                Database::Transaction seen(reader);
                for (uint32_t owner = 1; owner <= 8; ++owner) {
                    // A mismatch ends the child before it tells of this commit. Its exit status is
                    // not looked at: the parent notices because the pipe closes and its read comes
                    // back short.
                    if (reader.read("notes", owner * 1000, commit) != noteOf(commit, owner))
                        _exit(1);
                }
            }
            // The number is sent only after the transaction has committed, so whatever the parent
            // hears must be in the file. When the pipe is full this blocks, and the child may be
            // some commits ahead of what the parent has read.
            if (::write(told[1], &commit, sizeof commit) != sizeof commit)
                _exit(0);
        }
    }
    // The parent's own copy of the writing end must go, or its reads below would never see the end
    // of the pipe after the child has left.
    close(told[1]);
    uint32_t commit = 0;
    // The child counts from 1 and each number is read in order, so the last one heard is 300. By
    // then its reader has passed ten checks, at 30, 60 and so on to 300, as each check comes
    // before the telling.
    for (uint32_t heard = 0; heard < 300; ++heard)
        ASSERT_EQ(read(told[0], &commit, sizeof commit), ssize_t(sizeof commit));
    // Another process is refused the store while the writer's has it, rather than read past its log's index.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // SQLite opens a file lazily, so the open above succeeds even though the store is held, and
    // the first statement is what meets the lock. This connection has no busy timeout, so the
    // answer comes at once instead of after a wait.
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM rows", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(other);
    // Killed as it writes on: what it told of stays, and the store is whole.
    kill(writer, SIGKILL);
    // The kill only sends the signal. The wait makes sure that the process is gone and its file
    // locks with it, before this process opens the store as its next writer.
    waitpid(writer, nullptr, 0);
    close(told[0]);
    Database after(file);
    // The commit looked for is the last one heard of, number 300. The child may have finished
    // others after it, but nothing is claimed of those.
    for (uint32_t owner = 1; owner <= 8; ++owner)
        EXPECT_EQ(after.read("notes", owner * 1000, commit), noteOf(commit, owner));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(raw);
}

TEST(Connections, ASecondWriterIsKeptOutAndReadersSeeOnlyWhatIsCommitted)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    Database writer(file);
    // Both are in one process here, so the refusal must not rest on file locks between processes
    // alone.
    EXPECT_THROW(Database{file}, std::runtime_error);

    writer.write("notes", 1, 1, R"({"text":"first"})");
    Database reader(file, Database::Use::Reading);
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 1, 1, R"({"text":"second"})");
        // The writer has already replaced the text, but its transaction is still open. The reader
        // neither waits for it nor sees its text, and gets the last committed one.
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
    // Each entry takes 28 characters and the digits of its id. A list of 500 is thus 1 + 10 * 29 +
    // 90 * 30 + 400 * 31 = 15391 characters long, nearly all of it repetition that deflates well.
    const auto listOf = [](int length) {
        std::string list = "[";
        for (int index = 0; index < length; ++index)
            list += R"({"id":)" + std::to_string(index) + R"(,"name":"","state":0},)";
        // The last entry's comma becomes the closing bracket, which keeps the list valid JSON. The
        // length must be at least one: with no entry the opening bracket would be overwritten.
        list.back() = ']';
        return list;
    };
    const std::string list = listOf(500);
    {
        Database database(file);
        database.write("lists", 1, 1, list);
        // The comparison has to be between texts, although the row is kept in another form than
        // the one given here.
        EXPECT_FALSE(database.write("lists", 1, 1, list)) << "the same text again changes nothing";
        EXPECT_EQ(database.read("lists", 1, 1), list);
        EXPECT_EQ(database.changesSince("lists", 1, 0).updated, std::vector{list});
        // The window of the deflating grows with the text, up to its largest.
        for (const int length : {16, 17, 1200, 5000}) {
            // The lists of 16 and 17 entries have 471 and 501 characters, those of 1200 and 5000
            // have 37291 and 158891. The last two are longer than the 32 KiB that a deflate window
            // can span at most.
            database.write("longer", 1, length, listOf(length));
            EXPECT_EQ(database.read("longer", 1, length), listOf(length)) << length;
        }
        database.checkpoint();
    }
    // The block above has closed the database, so SQLite alone reads and changes the file until it
    // is opened again below.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT length(json) FROM rows WHERE name = 'lists'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // For a blob, length() counts the bytes as stored. They must be fewer than 1539, a tenth of
    // the list's 15391 characters, which a row kept plain could not meet.
    EXPECT_LT(sqlite3_column_int64(statement, 0), int64_t(list.size() / 10));
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_exec(raw,
                           "INSERT INTO rows (name, owner, id, revision, json) VALUES ('lists', 1, 2, 1, '[1,2,3]')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // Both forms now lie side by side in one table: row 1 deflated, and row 2 as the plain text
    // that was just inserted. Each must be read by its own form.
    Database database(file);
    EXPECT_EQ(database.read("lists", 1, 2), "[1,2,3]");
    EXPECT_EQ(database.read("lists", 1, 1), list);
}

TEST(Rows, ADamagedPackedRowIsRefusedRatherThanReadAsAnotherText)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    const std::string text = "[" + std::string(2000, '7') + "]";
    // Writes the text as a row and returns the bytes that the store made of it, read past Database
    // by a connection of its own. The check for a blob makes sure that the row was really packed,
    // as damage to a plain text would test something else.
    const auto packedRow = [&](Database& database, uint32_t id) {
        database.write("lists", 1, id, text);
        database.checkpoint();
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, "SELECT json FROM rows WHERE name = 'lists' AND id = ?", -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, int(id));
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(statement, 0), SQLITE_BLOB);
        std::string packed(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                           sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        return packed;
    };
    // A packed row begins with the length of its text in four bytes, the lowest first, and the
    // deflated data follows. For 2003, which is 0x07D3, the bytes become D3 07 00 00. The row must
    // have at least these four bytes.
    const auto withLength = [](std::string packed, uint32_t length) {
        for (int byte = 0; byte < 4; ++byte)
            packed[byte] = static_cast<char>(length >> (8 * byte));
        return packed;
    };
    // The text has 2002 characters, so the false lengths below are 2003, 2001 and 4294967295. The
    // last must be refused without that much memory being needed for the text.
    const uint32_t length = text.size();
    const std::pair<const char*, std::function<std::string(std::string)>> damages[] = {
        {"a length one longer than its text", [&](std::string packed) { return withLength(packed, length + 1); }},
        {"a length one shorter", [&](std::string packed) { return withLength(packed, length - 1); }},
        {"a length of gigabytes", [&](std::string packed) { return withLength(packed, 0xffffffff); }},
        {"a deflated byte changed",
         [](std::string packed) {
             // An exclusive or with a value other than zero is sure to change the byte, while a
             // fixed byte put in its place might happen to be the one already there.
             packed[packed.size() / 2] ^= 0x5a;
             return packed;
         }},
        {"cut short", [](const std::string& packed) { return packed.substr(0, packed.size() / 2); }},
        {"no whole length", [](const std::string& packed) { return packed.substr(0, 3); }},
    };
    uint32_t id = 0;
    for (const auto& [damage, damaged] : damages) {
        // Damaged while no server holds the store, as its writer knows the rows that it wrote.
        const std::string packed = damaged(packedRow(*std::make_unique<Database>(file), ++id));
        // The Database made in the statement above lived only to that statement's end, so the
        // writer is gone before the row is changed under it.
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, "UPDATE rows SET json = ? WHERE name = 'lists' AND id = ?", -1, &statement, nullptr);
        // Bound as a blob, so that the row still counts as packed; a text would be taken for a row
        // kept plain. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_blob(statement, 1, packed.data(), int(packed.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, int(id));
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        Database database(file);
        EXPECT_THROW(database.read("lists", 1, id), std::runtime_error) << damage;
        EXPECT_THROW(database.changesSince("lists", 1, 0), std::runtime_error) << damage;
        EXPECT_TRUE(database.has("lists", 1, id)) << "without reading its text";
    }
}

/// A row that names a hunter, owned by another.
struct Note {
    uint32_t id = 0;
    uint32_t about = 0;

    // One list of members serves whatever walks a note's fields. The names are those of the JSON,
    // as in the row {"id":1,"about":300} that the test below inserts as text.
    void fields(auto& field)
    {
        field("id", id);
        field("about", about);
    }
};
// The second argument names the member that rows are keyed by, so putting a note also decides
// under which key it is found.
constexpr server::api::Table<Note> Notes{"notes", &Note::about};

TEST(Rows, AKeyedRowIsFoundByItsKeyWhoeverOwnsItAndAStoreFromBeforeTheKeysIsKeyedAtItsStart)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // This older table has no column for a key. The row's text says that it is about 300, but
    // nothing outside the text does, so it cannot be found by its key yet.
    ASSERT_EQ(runSql(file, "CREATE TABLE rows (name TEXT, owner INTEGER, id INTEGER, revision INTEGER, json TEXT, "
                           "PRIMARY KEY (name, owner, id));"
                           "INSERT INTO rows VALUES ('notes', 7, 1, 1, '{\"id\":1,\"about\":300}')"),
              SQLITE_OK);

    Database database(file);
    server::api::Store store(database);
    // Each lookup also checks that the count by key agrees with the rows found, so the two queries
    // cannot drift apart unnoticed.
    const auto ids = [&](uint32_t key) {
        std::vector<uint32_t> found;
        for (const Note& note : store.keyed(Notes, key))
            found.push_back(note.id);
        EXPECT_EQ(store.countKeyed(Notes, key), found.size());
        return found;
    };
    EXPECT_THAT(ids(300), testing::IsEmpty()) << "until the start keys it";
    // Opening the store makes room for keys but fills none in. This goes through the rows that are
    // already there and takes each key from the row's own text, here 300 for note 1 of owner 7.
    store.keepKeys(Notes);
    EXPECT_EQ(ids(300), std::vector<uint32_t>{1});

    // Note 3 is put before note 2, and both belong to owner 8 while note 1 belongs to owner 7. The
    // expected 1, 2, 3 therefore comes from the order of owner and id and not from the order of
    // the writes.
    store.put(Notes, 8, 3, {3, 300});
    store.put(Notes, 8, 2, {2, 300});
    store.put(Notes, 2, 4, {4, 301});
    EXPECT_EQ(ids(300), (std::vector<uint32_t>{1, 2, 3})) << "by owner, then id";
    store.erase(Notes, 7, 1);
    store.remove(Notes, 8, 3);
    // The same row now names another hunter. It must leave key 300 as well as appear under 302, so
    // a changed text has to move the key along with it.
    store.put(Notes, 8, 2, {2, 302});
    EXPECT_THAT(ids(300), testing::IsEmpty());
    EXPECT_EQ(ids(302), std::vector<uint32_t>{2});
    EXPECT_EQ(ids(301), std::vector<uint32_t>{4});
}

/// Every statement that a request may run, once each, on a store of many hunters' rows and keyed rows.
void runEveryRequestsStatement(Database& database)
{
    // The results are ignored, since the calls are here only so that walksOf can look at the
    // statements afterwards. The test runs this three times on one file, so every call must also
    // bear being repeated, such as erasing a row that is already gone.
    database.read("hunters", 5, 5);
    database.has("hunters", 5, 5);
    database.readAll("hunter_items", 5);
    database.readNewest("chat", 0, 10, 1000);
    database.readEveryones("hunters", 5, 9);
    database.count("hunter_items", 5);
    database.readKeyed("guild_invitations", 3);
    database.countKeyed("guild_invitations", 3);
    database.ownersKeyed("guild_invitations", 3);
    database.setRowKey("guild_invitations", 4, 4, 3);
    database.write("hunter_items", 5, 1, R"({"n":2})");
    database.write("guild_invitations", 6, 1, "{}", 3);
    database.erase("hunter_items", 5, 2);
    database.remove("chat", 0, 1);
    database.keepNewest("chat", 0, 100);
    database.next("hunters");
    database.last("hunters");
    database.lookUp("sessions", "digest");
    database.keyOf("sessions", 5);
    database.setKey("sessions", "digest", 5);
    database.forgetKeysBelow("sessions", 2);
    database.isDone("request", 10);
    database.markDone("request", 10);
    database.keepAnswer("request", 10, 5, {.body = "{}"});
    database.keepNewestAnswers(5, 256);
    database.countChange(5, 1, 30'000);
    database.answerOf("request", 10);
    database.forgetRequestsBefore(5);
    database.changesSince("hunter_items", 5, 1);
    database.revision("hunter_items", 5);
    const std::vector<std::string_view> tables{"hunters", "hunter_items"};
    database.revisions(tables, 5);
}

/// The steps of each statement's plan that walk what grows with the store: a whole table, or all the rows of a table
/// of rows (or of keys) by its name alone.
std::vector<std::string> walksOf(Database& database)
{
    std::vector<std::string> walks;
    for (const Database::Plan& plan : database.plans()) {
        for (const std::string& step : plan.steps) {
            // The start's own look at the schema reads no row of the store.
            const bool scan = step.starts_with("SCAN ") && !step.starts_with("SCAN sqlite_schema") &&
                              !step.starts_with("SCAN pragma_") && step != "SCAN CONSTANT ROW";
            // A search that ends in "(name=?)" has nothing but the name to narrow it, and so goes
            // through every row of that name. One that ends in "(name=? AND owner=?)" is bound by
            // more and is let through.
            const bool byNameAlone =
                (step.starts_with("SEARCH rows ") || step.starts_with("SEARCH keys ")) && step.ends_with("(name=?)");
            if (scan || byNameAlone)
                walks.push_back(plan.sql + ": " + step);
        }
    }
    return walks;
}

TEST(Rows, EveryStatementOfARequestFindsItsRowsByAnIndexWhateverTheStatisticsSay)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    {
        Database database(file);
        Database::Transaction transaction(database);
        // One transaction for all the rows spares a commit for each. The 2000 hunters have an item
        // and a session each, so that a walk over a whole table or name would differ clearly from
        // a search.
        for (uint32_t hunter = 1; hunter <= 2000; ++hunter) {
            database.write("hunters", hunter, hunter, "{}");
            database.write("hunter_items", hunter, 1, R"({"n":1})");
            database.setKey("sessions", "session of " + std::to_string(hunter), hunter);
        }
        // Many invitations of a few guilds: by its statistics the key's index narrows a table little.
        for (uint32_t guild = 1; guild <= 500; ++guild)
            database.write("guild_invitations", guild, 1, "{}", guild % 4);
        // The 500 invitations are spread over the keys 0 to 3, 125 for each. Key 3, which the
        // statements above look up, thus has a quarter of them.
        transaction.commit();
    }
    // Opens the store anew for each round, because SQLite loads its statistics with the schema as
    // a connection begins. A Database kept open from an earlier round could still plan by the old
    // ones. It is closed again before the raw connection changes the statistics.
    const auto expectIndexed = [&](const char* statistics) {
        Database database(file);
        runEveryRequestsStatement(database);
        EXPECT_THAT(walksOf(database), testing::IsEmpty()) << statistics;
    };
    expectIndexed("with no statistics");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    expectIndexed("with the statistics of an ANALYZE");
    // As if taken when a table had but a couple of rows of each name, and the keyed rows all shared one key.
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // A stat gives the number of rows in the index, then how many share the first column on
    // average, then the first two, and so on. '1000000 2 1 1' claims that a name alone leaves two
    // rows, which makes a search by the name look as good as a fuller one. The table being updated
    // exists only because ANALYZE ran before.
    ASSERT_EQ(sqlite3_exec(raw,
                           "UPDATE sqlite_stat1 SET stat = '1000000 2 1 1' WHERE idx IN ('rows', 'rows_by_revision');"
                           "UPDATE sqlite_stat1 SET stat = '1000000 1000000 1000000 1 1' WHERE idx = 'rows_by_key';"
                           "UPDATE sqlite_stat1 SET stat = '1000000 2 1' WHERE tbl = 'keys'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    expectIndexed("with statistics that favour the name alone");
}

TEST(Rows, EachTablesRevisionRisesWithItsOwnChangesAndAStoreFromBeforeKeepsItsRevisions)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // Revisions come back in the order of these names. The middle one is never written to and must
    // give 0 in its place, instead of being left out and shifting the next.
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
    }
    // A store from before kept its revisions only on its rows.
    ASSERT_EQ(runSql(file, "DROP TABLE revisions"), SQLITE_OK);
    // Opening has to rebuild the revisions from the rows. The 3 came from erasing note 1, while
    // note 2 was written at 2, so the erased row must have left its revision behind in the table
    // of rows for 3 to be found again.
    Database database(file);
    EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{3, 0, 1}));
    // Numbering goes on from the rebuilt 3. Had it begun again lower, a client that had seen
    // revision 3 would not be told of this row.
    database.write("notes", 1, 4, "{}");
    EXPECT_EQ(database.revision("notes", 1), 4u);
    EXPECT_EQ(database.changesSince("notes", 1, 3).updated, std::vector<std::string>{"{}"});
}

TEST(Rows, AWriteComparesWithWhatItsTransactionReadAndAfterARollbackOrAFailedStepWithTheStore)
{
    const TempFolder folder;
    Database database(std::filesystem::path(folder.path()) / "game.sqlite");
    database.write("notes", 1, 1, "old");
    {
        // Never committed, so leaving the block rolls it back. Both the new text and the erasure
        // were read back inside, and neither may be remembered afterwards.
        Database::Transaction undone(database);
        EXPECT_TRUE(database.write("notes", 1, 1, "new"));
        EXPECT_EQ(database.read("notes", 1, 1), "new");
        database.erase("notes", 1, 1);
        EXPECT_EQ(database.read("notes", 1, 1), std::nullopt);
    }
    {
        Database::Transaction transaction(database);
        EXPECT_EQ(database.read("notes", 1, 1), "old") << "as the rollback left it";
        // Equal to what the store holds, hence no change. Compared with the "new" or the missing
        // row of the undone transaction, this write would wrongly count as one.
        EXPECT_FALSE(database.write("notes", 1, 1, "old"));
    }
    // Whichever step of a write fails, the row still reads as before, and a write of the same text again is one.
    uint64_t revision = database.revision("notes", 1);
    // Each round makes the nth step of a write fail. A write may have fewer steps than that, in
    // which case nothing fails and it simply succeeds; stepFailed() tells which of the two
    // happened. The text differs in each round, so the first write is a real change every time.
    for (uint64_t nth = 1; nth <= 5; ++nth) {
        SCOPED_TRACE(nth);
        const std::string text = "text " + std::to_string(nth);
        Database::Transaction transaction(database);
        EXPECT_EQ(database.read("notes", 1, 1), nth == 1 ? "old" : "text " + std::to_string(nth - 1));
        database.failStep(nth);
        bool failed = false;
        try {
            database.write("notes", 1, 1, text);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        EXPECT_EQ(failed, database.stepFailed());
        database.failStep(0);
        // Tried again in the same transaction, with the failing switched off. If the first try
        // failed, this one must change the row and return true; if it succeeded, the text is
        // already there and it must return false. Either way the row and a higher revision are
        // then committed.
        EXPECT_EQ(database.write("notes", 1, 1, text), failed);
        transaction.commit();
        EXPECT_EQ(database.read("notes", 1, 1), text);
        EXPECT_GT(database.revision("notes", 1), revision);
        revision = database.revision("notes", 1);
    }
}

TEST(Rows, TheWriterReadsWhatTheStoreHoldsFromOneTransactionToTheNextAndAfterWritesOutsideOne)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    Database database(file);
    Database reader(file, Database::Use::Reading);
    // The reader is a connection of its own and sees only what was committed, so it shows what the
    // store holds. The writer must give the same answer, whatever it remembers of its earlier
    // reads and writes.
    const auto readsAlike = [&](uint32_t id, std::optional<std::string> json) {
        SCOPED_TRACE(id);
        EXPECT_EQ(database.read("notes", 1, id), json);
        EXPECT_EQ(reader.read("notes", 1, id), json);
    };
    // Read before the row exists, so that a remembered absence would show once the row is written
    // below.
    readsAlike(1, std::nullopt);
    database.write("notes", 1, 1, "a");
    {
        Database::Transaction transaction(database);
        EXPECT_EQ(database.read("notes", 1, 1), "a");
        EXPECT_TRUE(database.write("notes", 1, 1, "b"));
        transaction.commit();
    }
    readsAlike(1, "b");
    database.erase("notes", 1, 1);
    {
        Database::Transaction transaction(database);
        EXPECT_TRUE(database.write("notes", 1, 2, "c"));
        EXPECT_EQ(database.read("notes", 1, 1), std::nullopt);
        // The text is the one that the row had before it was erased. It is still a change, as the
        // comparison must be with the missing row and not with its last text.
        EXPECT_TRUE(database.write("notes", 1, 1, "b")) << "a row again";
        transaction.commit();
    }
    readsAlike(1, "b");
    database.remove("notes", 1, 1);
    readsAlike(1, std::nullopt);
    database.write("notes", 1, 3, "d");
    // Keeps one row of owner 1. Rows 2 and 3 are left at this point, so row 2 goes and row 3
    // stays.
    database.keepNewest("notes", 1, 1);
    readsAlike(2, std::nullopt);
    readsAlike(3, "d");
}

TEST(Rows, TheWritersRevisionsAreTheStoresAlsoAfterARollbackOrAFailedStep)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    Database database(file);
    const std::vector<std::string_view> tables{"notes", "lists"};
    database.write("notes", 1, 1, "a");
    database.write("lists", 2, 1, "a");
    {
        Database::Transaction undone(database);
        database.write("notes", 1, 1, "b");
        database.write("lists", 1, 1, "b");
        // Seen from inside the transaction: the second write of notes makes 2, and the first of
        // this owner's lists makes 1. The lists row of owner 2 has its own count and does not add
        // to it.
        EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{2, 1}));
    }
    EXPECT_EQ(database.revisions(tables, 1), (std::vector<uint64_t>{1, 0})) << "as the rollback left them";
    EXPECT_EQ(database.revision("lists", 1), 0u);
    {
        Database::Transaction transaction(database);
        database.write("notes", 1, 2, "c");
        // A statement that fails leaves the writer knowing only what the store holds.
        database.failStep(1);
        EXPECT_THROW(database.write("lists", 1, 1, "c"), std::runtime_error);
        // The failed write must not use up a number. The write below takes revision 1 for this
        // owner's lists, as the figures at the end show, and not 2.
        database.failStep(0);
        database.write("lists", 1, 1, "c");
        transaction.commit();
    }
    Database reader(file, Database::Use::Reading);
    for (Database* connection : {&database, &reader}) {
        EXPECT_EQ(connection->revisions(tables, 1), (std::vector<uint64_t>{2, 1}));
        EXPECT_EQ(connection->revisions(tables, 2), (std::vector<uint64_t>{0, 1}));
    }
}

TEST(Rows, ATransactionsRevisionsAndDaysCountReachTheStoreOnceAsItCommitsAndNotAsItRollsBack)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    const std::vector<std::string_view> tables{"notes", "lists"};
    {
        // Throughout this test notes of owner 1 go from 1 to 3 and lists of both owners reach 1,
        // while two changes are counted for owner 1 on day 10. The undone block would have added
        // one to each of owner 1's figures.
        Database database(file);
        database.write("notes", 1, 1, "a");
        ASSERT_TRUE(database.countChange(1, 10, 3));
        {
            // A table raised twice, one of the owner's first, another owner's, and the owner's change counted.
            Database::Transaction transaction(database);
            database.write("notes", 1, 1, "b");
            database.write("notes", 1, 2, "b");
            database.write("lists", 1, 1, "b");
            database.write("lists", 2, 1, "b");
            ASSERT_TRUE(database.countChange(1, 10, 3));
            transaction.commit();
        }
        {
            Database::Transaction undone(database);
            database.write("notes", 1, 3, "c");
            database.write("lists", 1, 1, "c");
            ASSERT_TRUE(database.countChange(1, 10, 3));
        }
        Database reader(file, Database::Use::Reading);
        for (Database* connection : {&database, &reader}) {
            EXPECT_EQ(connection->revisions(tables, 1), (std::vector<uint64_t>{3, 1}));
            EXPECT_EQ(connection->revisions(tables, 2), (std::vector<uint64_t>{0, 1}));
        }
        // Though the table's revision reaches the store once, at 3, each row keeps the one it was
        // written at: note 1 has 2 and note 2 has 3. Otherwise a client that had seen 2 could miss
        // or repeat a row.
        EXPECT_EQ(reader.changesSince("notes", 1, 1).revisions, (std::vector<uint64_t>{2, 3}));
    }
    Database database(file);
    EXPECT_TRUE(database.countChange(1, 10, 3)) << "two were counted";
    EXPECT_FALSE(database.countChange(1, 10, 3));
    // Takes 4, the number that the rolled back write of this same row had taken before it was
    // undone.
    database.write("notes", 1, 3, "d");
    EXPECT_EQ(database.revision("notes", 1), 4u);
}

std::string keptBody(Database& database, std::string_view request, int64_t time)
{
    // A request with no answer kept reads as "none", which lets one comparison check both that an
    // answer is there and what it says. No test may therefore keep an answer with that very body.
    return database.answerOf(request, time).value_or(Database::KeptAnswer{.body = "none"}).body;
}

TEST(Answers, AnAccountKeepsItsNewestWhileTheirRequestsLastAndAStoreFromBeforeKeepsThem)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // As the store was kept before its requests lay in their order: under their tokens, found by their times, and
    // the answers under their requests', one of which is gone, with counts repeated by a store from before those.
    ASSERT_EQ(runSql(file, "CREATE TABLE requests (key TEXT PRIMARY KEY, time INTEGER) WITHOUT ROWID;"
                           "CREATE INDEX requests_by_time ON requests (time);"
                           "CREATE TABLE answers (key TEXT PRIMARY KEY, time INTEGER, headers TEXT, body TEXT, "
                           "account INTEGER NOT NULL DEFAULT 0, kept INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
                           "CREATE INDEX answers_by_account ON answers (account, kept);"
                           "INSERT INTO requests VALUES ('a', 10), ('b', 20), ('c', 30), ('plain', 40);"
                           "INSERT INTO answers VALUES ('a', 10, 'X-A: 1\n', 'of a', 5, 0), "
                           "('b', 20, '', 'of b', 5, 0), ('c', 30, '', 'of c', 6, 3), ('gone', 30, '', 'x', 6, 4)"),
              SQLITE_OK);
    Database database(file);
    EXPECT_EQ(database.answerOf("a", 10).value_or(Database::KeptAnswer{}).headers, "X-A: 1\n");
    EXPECT_EQ(keptBody(database, "a", 10), "of a");
    EXPECT_EQ(keptBody(database, "b", 20), "of b");
    EXPECT_EQ(keptBody(database, "c", 30), "of c");
    EXPECT_EQ(keptBody(database, "a", 11), "none") << "a request is its token and its time";
    EXPECT_TRUE(database.isDone("plain", 40));
    EXPECT_EQ(keptBody(database, "plain", 40), "none");

    // The newest of each account stay, whatever the store kept them under before.
    for (const auto& [request, time] : {std::pair{"d", 50}, {"e", 60}}) {
        // Each request is noted as done before its answer is kept, so that the answer can go later
        // while the request stays done.
        database.markDone(request, time);
        database.keepAnswer(request, time, 5, {.body = std::string("of ") + request});
    }
    database.keepAnswer("e", 60, 5, {.body = "again"});
    // Account 5 has the answers of a, b, d and e by now, and keeps the last two. Both of the older
    // ones had the same count in the old store, so opening it must have given them an order of
    // their own.
    database.keepNewestAnswers(5, 2);
    EXPECT_EQ(keptBody(database, "b", 20), "none");
    EXPECT_EQ(keptBody(database, "d", 50), "of d");
    EXPECT_EQ(keptBody(database, "e", 60), "of e") << "an answer is kept once";
    EXPECT_TRUE(database.isDone("a", 10)) << "its request stays done";
    EXPECT_EQ(keptBody(database, "c", 30), "of c") << "another account's";

    // Once none is kept, an account counts its answers from the start again: no older request takes a newer answer.
    database.forgetAnswers();
    database.keepAnswer("f", 70, 5, {.body = "of f"});
    EXPECT_EQ(keptBody(database, "a", 10), "none");
    EXPECT_EQ(keptBody(database, "d", 50), "none");
    EXPECT_EQ(keptBody(database, "f", 70), "of f");
    // Drops the requests before 65, so e at 60 goes and f at 70 stays. Request e may still carry a
    // count from before all answers were forgotten, and dropping it must not take along the newer
    // answer that now has that count.
    database.forgetRequestsBefore(65);
    EXPECT_FALSE(database.isDone("e", 60));
    EXPECT_EQ(keptBody(database, "f", 70), "of f") << "a newer answer under an older request's count";
    // The bound itself is not included: 71 is the least that drops the request made at 70.
    database.forgetRequestsBefore(71);
    EXPECT_FALSE(database.isDone("f", 70));
    database.keepAnswer("g", 80, 5, {.body = "of g"});
    EXPECT_EQ(keptBody(database, "g", 80), "of g");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* counted = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT count(*) FROM answers", -1, &counted, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(counted), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(counted, 0), 1) << "the answers of trimmed requests went with them";
    sqlite3_finalize(counted);
    sqlite3_close(raw);
}

TEST(Answers, TheWriterFindsEachRequestThatTheStoreNotesAfterARollbackAndARestartAndFromAStoreInTheirTimesOrder)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // As the store was kept before its requests lay in the order they came: in the order of their times.
    ASSERT_EQ(runSql(file, "CREATE TABLE requests (time INTEGER, key TEXT, account INTEGER, kept INTEGER, "
                           "PRIMARY KEY (time, key)) WITHOUT ROWID;"
                           "CREATE TABLE answers (account INTEGER, kept INTEGER, key TEXT, headers TEXT, body, "
                           "cut_at INTEGER, revisions_at INTEGER, revisions TEXT, PRIMARY KEY (account, kept)) "
                           "WITHOUT ROWID;"
                           "INSERT INTO requests VALUES (10, 'a', 5, 1), (30, 'c', 5, 2), (20, 'b', NULL, NULL);"
                           "INSERT INTO answers VALUES (5, 1, 'a', '', 'of a', NULL, NULL, NULL), "
                           "(5, 2, 'c', '', 'of c', NULL, NULL, NULL)"),
              SQLITE_OK);
    {
        Database database(file);
        EXPECT_EQ(keptBody(database, "a", 10), "of a");
        EXPECT_EQ(keptBody(database, "c", 30), "of c");
        EXPECT_TRUE(database.isDone("b", 20));
        EXPECT_FALSE(database.isDone("b", 21)) << "a request is its token and its time";
        {
            // Rolled back at the block's end. The writer finds both requests while it lasts, and
            // must forget them along with the store, or it would take a repeated request for one
            // already done.
            Database::Transaction undone(database);
            database.markDone("d", 40);
            database.keepAnswer("e", 50, 5, {.body = "of e"});
            EXPECT_TRUE(database.isDone("d", 40));
            EXPECT_EQ(keptBody(database, "e", 50), "of e");
        }
        EXPECT_FALSE(database.isDone("d", 40)) << "rolled back";
        EXPECT_EQ(keptBody(database, "e", 50), "none");
        // Noted where the rolled back lay.
        database.markDone("f", 60);
        // Its time, 15, is earlier than that of f, noted just before it. A lookup must therefore
        // not assume that times rise in the order in which requests are noted.
        database.keepAnswer("g", 15, 5, {.body = "of g"});
        EXPECT_TRUE(database.isDone("f", 60));
        EXPECT_FALSE(database.isDone("d", 40));
        EXPECT_EQ(keptBody(database, "g", 15), "of g") << "signed by a clock behind the others'";
    }
    Database database(file);
    for (const auto& [request, time] : {std::pair{"a", 10}, {"b", 20}, {"c", 30}, {"f", 60}, {"g", 15}})
        EXPECT_TRUE(database.isDone(request, time)) << request << " after a restart";
    EXPECT_FALSE(database.isDone("d", 40));
    EXPECT_FALSE(database.isDone("e", 50));
    // Requests a, b and g, from 10, 20 and 15, are past. As g was noted last, after c and f that
    // are to stay, the trim cannot stop at the first request that is still recent enough.
    database.forgetRequestsBefore(25);
    for (const auto& [request, time] : {std::pair{"a", 10}, {"b", 20}, {"g", 15}})
        EXPECT_FALSE(database.isDone(request, time)) << request << " is past, wherever it was noted";
    EXPECT_TRUE(database.isDone("c", 30));
    EXPECT_TRUE(database.isDone("f", 60));
    EXPECT_EQ(keptBody(database, "c", 30), "of c");
    EXPECT_EQ(keptBody(database, "g", 15), "none");
}

TEST(Answers, AnAccountsChangesAreCountedForTheirDayAndAStoreFromBeforeKeepsItsNewestDaysCounts)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // Account 5 starts day 200 with one change and account 6 with three. The two of day 100 must
    // not be added to them, which would leave account 5 no room for the two calls that follow.
    ASSERT_EQ(runSql(file, "CREATE TABLE changes_by_day (day INTEGER, account INTEGER, count INTEGER, "
                           "PRIMARY KEY (day, account)) WITHOUT ROWID;"
                           "INSERT INTO changes_by_day VALUES (100, 5, 2), (200, 5, 1), (200, 6, 3)"),
              SQLITE_OK);
    Database database(file);
    EXPECT_TRUE(database.countChange(5, 200, 3));
    EXPECT_TRUE(database.countChange(5, 200, 3));
    EXPECT_FALSE(database.countChange(5, 200, 3)) << "its day's third was counted";
    EXPECT_FALSE(database.countChange(6, 200, 3)) << "counted before";
    // Three changes fit and the fourth is refused. The three that account 6 had on day 200 do not
    // carry over.
    for (const bool counted : {true, true, true, false})
        EXPECT_EQ(database.countChange(6, 300, 3), counted) << "a day of its own";
    {
        Database::Transaction undone(database);
        EXPECT_TRUE(database.countChange(7, 300, 1));
    }
    EXPECT_TRUE(database.countChange(7, 300, 1)) << "the count was rolled back";
    // A limit of zero refuses even the first change of a day, so the limit is checked before a
    // first row is counted.
    EXPECT_FALSE(database.countChange(8, 300, 0));
    const std::vector<std::string_view> tables{"hunters"};
    EXPECT_EQ(database.revisions(tables, 6), std::vector<uint64_t>{0}) << "a count is no table's revision";
}

TEST(Answers, AnAccountsAnswersAreTrimmedByWhatTheStoreHoldsAfterATransactionRolledBack)
{
    const TempFolder folder;
    Database database(std::filesystem::path(folder.path()) / "game.sqlite");
    database.keepAnswer("a", 10, 5, {.body = "of a"});
    {
        Database::Transaction undone(database);
        database.keepAnswer("b", 11, 5, {.body = "of b"});
        // Keeping none removes the answer of a, which was there before the transaction, and that
        // of b, made within it. The rollback must undo both, for the rows as well as for what the
        // writer knows of them.
        database.keepNewestAnswers(5, 0);
        EXPECT_EQ(keptBody(database, "a", 10), "none");
    }
    EXPECT_EQ(keptBody(database, "a", 10), "of a") << "the trim was rolled back";
    database.keepAnswer("c", 12, 5, {.body = "of c"});
    // The answers of a and c are left, as b was rolled back, and one may stay. If the writer still
    // counted as though the trim had held, it could leave a in place.
    database.keepNewestAnswers(5, 1);
    EXPECT_EQ(keptBody(database, "a", 10), "none") << "the newest one stays";
    EXPECT_EQ(keptBody(database, "c", 12), "of c");
    database.keepAnswer("d", 13, 5, {.body = "of d"});
    EXPECT_EQ(keptBody(database, "d", 13), "of d");
}

TEST(Answers, AnAnswerKeepsWhereItsCutPartGoesAndItsBodyPlainWhileItFitsItsPage)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    // These lie on the two sides of the limit: a body of 900 characters is kept as text, and one
    // of 901 is packed into a blob. The types read from the file below check just that.
    const std::string fits(900, 'f'), over(901, 'o');
    {
        Database database(file);
        // The 17 counts from zero and is the place of the closing brace, right after the colon of
        // "masters". What was cut out belongs in between.
        database.keepAnswer("cut", 10, 5, {.headers = "X-A: 1\n", .body = R"({"a":1,"masters":})", .cutAt = 17});
        database.keepAnswer("fits", 11, 5, {.body = fits});
        database.keepAnswer("over", 12, 5, {.body = over});
        database.keepAnswer("whole", 13, 5, {.body = "{}"});
        // Two places in one body of 19 characters: 7 is right after the colon of "own", and 18 is
        // the closing brace. The revisions' place must come no later than the cut one.
        database.keepAnswer("both", 14, 5,
                            {.body = R"({"own":,"masters":})", .cutAt = 18, .revisionsAt = 7, .revisions = {3, 12, 1}});
        const auto cut = database.answerOf("cut", 10);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->body, R"({"a":1,"masters":})");
        EXPECT_EQ(cut->cutAt, 17u);
        EXPECT_EQ(cut->revisionsAt, std::nullopt);
        const auto both = database.answerOf("both", 14);
        ASSERT_TRUE(both.has_value());
        EXPECT_EQ(both->cutAt, 18u);
        EXPECT_EQ(both->revisionsAt, 7u);
        EXPECT_EQ(both->revisions, (std::vector<uint64_t>{3, 12, 1}));
        // The fallback has a place set, so an answer that is missing fails this check too, instead
        // of passing for one without a place.
        EXPECT_EQ(database.answerOf("whole", 13).value_or(Database::KeptAnswer{.cutAt = 1}).cutAt, std::nullopt);
        EXPECT_EQ(keptBody(database, "fits", 11), fits);
        EXPECT_EQ(keptBody(database, "over", 12), over);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* kinds = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT key, typeof(body) FROM answers ORDER BY kept", -1, &kinds, nullptr),
              SQLITE_OK);
    std::vector<std::string> kept;
    while (sqlite3_step(kinds) == SQLITE_ROW)
        kept.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(kinds, 0))) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(kinds, 1)));
    sqlite3_finalize(kinds);
    EXPECT_EQ(kept, (std::vector<std::string>{"cut text", "fits text", "over blob", "whole text", "both text"}));
    // A place beyond its body, or the second beyond the first, is damage, not a place to put anything; so are figures
    // that are not all numbers.
    Database database(file);
    // The body has 19 characters and its cut is at 18. So 20 lies beyond the body, while 19 lies
    // within it but after the cut. With the cut taken away, 20 is tested against the body alone.
    // The others leave a figure empty or use a letter.
    for (const std::string damage :
         {"cut_at = 20", "revisions_at = 19", "revisions_at = 20, cut_at = NULL", "revisions = '3,,1'",
          "revisions = '3,1,'", "revisions = '3,x'", "revisions = ','"}) {
        SCOPED_TRACE(damage);
        const auto set = [&](const std::string& values) {
            return sqlite3_exec(raw, ("UPDATE answers SET " + values + " WHERE key = 'both'").c_str(), nullptr, nullptr,
                                nullptr);
        };
        ASSERT_EQ(set(damage), SQLITE_OK);
        EXPECT_THROW(database.answerOf("both", 14), std::runtime_error);
        // Puts the row right again, so that each damage is met on its own. The read after it shows
        // that the refusal came from the damage and did not outlast it.
        ASSERT_EQ(set("cut_at = 18, revisions_at = 7, revisions = '3,12,1'"), SQLITE_OK);
        EXPECT_NO_THROW(database.answerOf("both", 14));
    }
    sqlite3_close(raw);
}

TEST(Rows, ARequestPastItsTimeIsTrimmedAlsoAfterATrimThatWasRolledBackOrANoteOfAnOlderOne)
{
    const TempFolder folder;
    Database database(std::filesystem::path(folder.path()) / "game.sqlite");
    database.markDone("old", 10);
    database.markDone("new", 100);
    {
        Database::Transaction undone(database);
        database.forgetRequestsBefore(50);
        EXPECT_FALSE(database.isDone("old", 10));
    }
    ASSERT_TRUE(database.isDone("old", 10)) << "the trim was rolled back";
    // The same bound as in the undone trim. A writer that still held everything before 50 for
    // trimmed would skip this one and leave the old request in place.
    database.forgetRequestsBefore(50);
    EXPECT_FALSE(database.isDone("old", 10));
    // Noted after the trim at 50 but dated before it. The next trim has to find it, so the
    // earliest time left to trim cannot be taken to be 50 or later.
    database.markDone("older", 20);
    database.forgetRequestsBefore(60);
    EXPECT_FALSE(database.isDone("older", 20));
    EXPECT_TRUE(database.isDone("new", 100));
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
    // Waits until the change is inside its edit, so that the request below is sure to be made
    // while the store is held.
    holding.get_future().wait();
    const Answer answer = me.post("/hunters/" + std::to_string(me.id) + "/get");
    // Lets the change end. This must come before the join, which would otherwise last until the
    // thread's wait of 60 seconds ran out, and the join must come before the end of the test, as
    // the thread uses its locals by reference.
    read.set_value();
    change.join();
    EXPECT_TRUE(answer.ok()) << answer.body;
}

} // namespace
