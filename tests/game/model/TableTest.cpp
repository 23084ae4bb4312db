/*
 * Feeds differences straight into the client's tables and checks what remains in memory, in the
 * files and as the stored revision. `apply` plays a server's reply with a revision, updated rows
 * and deleted ids, `frames` lets the main thread take in what waits for it, and `reloadTables`
 * plays a restart. Much of it guards one rule: a stored revision must match the rows stored with
 * it, because the next fetch asks only for what came after. The last tests cover the lookups that
 * the game makes on these rows.
 */
#include "game/model/GlobalContext.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/FileAssetModel.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/model/tables/user/UserModel.h"
#include "platform/engine/core/Clock.h"
#include "tests/support/game/Device.h"

#include <rapidjson/document.h>

#include <filesystem>

namespace {

using namespace QVN::Model;
using namespace testing;
using engine::FileSystem;

class Tables : public Test, public support::Device {
protected:
    static HunterItemsModel& items() { return *HunterItemsModel::getInstance(); }
    static uint64_t revisionOf(TableId table) { return VersionDataManager::getInstance()->localRevision(table); }
    std::string userFile(const std::string& table) const { return dataFolder() + "user_data/" + table + ".data"; }

    /// Leaves the asset index as an older version of the game left it, for the table's next opening (a start of the
    /// game, or `Clear`) to upgrade.
    static void leaveOldAssetIndex(const char* statements)
    {
        // The model's connection has to be closed before the file is replaced, or it would go on
        // using the old one.
        FileAssetModel::getInstance()->DBClose();
        const std::string path = context().system.masterDataFolder + "file_assets.data";
        std::filesystem::remove(path);
        Sqlite::Database old;
        old.open(path);
        ASSERT_TRUE(old.execute(statements));
    }

    // Copies the quantities into a map ordered by id, so a test can list them in a fixed order and
    // compare values from one moment.
    static std::map<unsigned, unsigned> quantities()
    {
        std::map<unsigned, unsigned> byId;
        for (const auto& [id, item] : items().rows())
            byId[id] = item.quantity;
        return byId;
    }

    // Reports a revision without any rows. A table whose stored revision is lower counts as out of
    // date until a difference brings it up.
    static void reportItemsAt(int revision)
    {
        rapidjson::Document reply;
        reply.Parse((R"({"user_notifications":[{"table":"hunter_items","revision":)" + std::to_string(revision) + "}]}")
                        .c_str());
        VersionDataManager::getInstance()->SetResponseDocument(reply);
    }

    support::EventLog changes{BaseDifferenceModel::DataChangeEventCategoryId};
};

TEST_F(Tables, DifferencesSurviveARestart)
{
    // The 7 is not an object and is skipped. The row without an id is kept under id 0.
    apply(TableId::HunterItems, 1, R"([{"id":1,"quantity":10},{"id":2,"quantity":20},7,{"quantity":5}])");
    // Of the deletions only 2 names a row here; 99 is unknown and "x" is not a number, and both
    // are passed over. The id 4000000000 lies beyond a signed 32-bit number, whose limit is
    // 2147483647, and must survive unchanged.
    apply(TableId::HunterItems, 2, R"([{"id":1,"quantity":11},{"id":4000000000,"quantity":4}])", R"([2,99,"x"])");
    // A difference without rows raises no event, hence two events for three calls, but its
    // revision is stored all the same.
    apply(TableId::HunterItems, 3, "[]");
    frames();
    const auto expected = ElementsAre(Pair(0, 5), Pair(1, 11), Pair(4000000000, 4));
    EXPECT_THAT(quantities(), expected);
    EXPECT_THAT(changes.payloads<TableId>(), ElementsAre(TableId::HunterItems, TableId::HunterItems));

    reloadTables();
    EXPECT_THAT(quantities(), expected);
    EXPECT_EQ(revisionOf(TableId::HunterItems), 3u);
}

TEST_F(Tables, MalformedDifferencesChangeNothing)
{
    // Each text breaks the expected shape in another way: no array, entries that are no tables,
    // missing fields or fields of the wrong type. The last one holds a sound row but no revision,
    // and the row must not be taken either.
    for (const char* text : {"{}", "[1,null,{},{\"table\":5}]", R"([{"table":"hunter_equips"}])",
                             R"([{"table":"hunter_equips","revision":"9","updated":{},"deleted":3}])",
                             R"([{"table":"hunter_equips","updated":[{"equip_id":1}]}])"}) {
        rapidjson::Document tables;
        HunterEquipsModel::getInstance()->ReceiveDiffData(tables.Parse(text));
    }
    EXPECT_THAT(HunterEquipsModel::getInstance()->rows(), IsEmpty());
    EXPECT_EQ(revisionOf(TableId::HunterEquips), 0u);
}

TEST_F(Tables, ASingleRecordLoadsInPlaceAndKeepsOneRow)
{
    // The table holds a single record and takes the first element of the array, so the second
    // hunter is ignored.
    apply(TableId::Hunters, 1,
          R"([{"id":5,"name":"first","level":3,"quested_at":9,"appearance":{"101":{"shape":2,"color":3}}},
              {"id":6,"name":"ignored"}])");
    // The new id replaces the record rather than adding one. The nested appearance is merged as
    // well: the color becomes 8 and the shape stays 2.
    apply(TableId::Hunters, 2, R"([{"id":7,"level":4,"appearance":{"101":{"color":8}}}])");
    // What the second row left out is kept, but for an optional value, which its absence empties; and so it stays.
    for (const bool restarted : {false, true}) {
        // The first round checks the record in memory and the second the one read back from the
        // file, so the merged record has to be stored, not just the fields of the last reply.
        if (restarted)
            reloadTables();
        const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter();
        EXPECT_EQ(hunter.id, 7u) << restarted;
        EXPECT_EQ(hunter.name, "first") << restarted;
        EXPECT_EQ(hunter.level, 4u) << restarted;
        EXPECT_EQ(hunter.quested_at, std::nullopt) << restarted;
        EXPECT_EQ(hunter.appearance.body.shape, 2u) << restarted;
        EXPECT_EQ(hunter.appearance.body.color, 8u) << restarted;
    }
}

TEST_F(Tables, TheAccountsPasswordsAreNotStoredInTheClear)
{
    apply(TableId::Users, 1,
          R"([{"id":1,"portal_passwd":"open-sesame","migration_code":"MOVE1234","invitation_code":"JOIN"}])");
    // Finding the invitation code shows that the record really is in this file, which gives the
    // two missing secrets their meaning.
    EXPECT_THAT(*engine::files().read(userFile("users")),
                AllOf(HasSubstr("JOIN"), Not(HasSubstr("open-sesame")), Not(HasSubstr("MOVE1234"))));

    // This reply leaves the secrets out, so they are carried over and the record is written again.
    // That second write must hide them as well.
    apply(TableId::Users, 2, R"([{"id":1,"invitation_code":"JOIN2"}])");
    EXPECT_THAT(*engine::files().read(userFile("users")),
                AllOf(HasSubstr("JOIN2"), Not(HasSubstr("open-sesame")), Not(HasSubstr("MOVE1234"))));

    // The secrets have to come back in full after a restart, so hiding them must not mean dropping
    // them.
    reloadTables();
    EXPECT_EQ(UserModel::getInstance()->rows().portal_passwd, "open-sesame");
    EXPECT_EQ(UserModel::getInstance()->rows().migration_code, "MOVE1234");
}

TEST_F(Tables, AFailedWriteNeverAdvancesTheRevision)
{
    apply(TableId::HunterItems, 1, R"([{"id":1,"quantity":1}])");
    // A second connection to the same file, used to make the table's own writes fail from outside.
    Sqlite::Database saboteur;
    saboteur.open(userFile("hunter_items"));
    // Each entry holds a fault, the ids to delete while it lasts, and its cure. The first fault
    // lets row 2 in and stops at row 3, so part of the difference is already written when it
    // fails. The last one lets the inserts through and fails at the deletion.
    const std::tuple<const char*, const char*, const char*> Faults[] = {
        {"CREATE TRIGGER t BEFORE INSERT ON datas WHEN new.id = 3 BEGIN SELECT RAISE(ABORT, 'full'); END", "[]",
         "DROP TRIGGER t"},
        {"BEGIN EXCLUSIVE", "[]", "ROLLBACK"},
        {"BEGIN; SELECT * FROM datas", "[]", "ROLLBACK"}, // A reader makes the commit fail.
        {"CREATE TRIGGER t BEFORE DELETE ON datas BEGIN SELECT RAISE(ABORT, 'full'); END", "[1]", "DROP TRIGGER t"},
    };
    // The server is now ahead of the stored revision 1, so `isNewest` can turn true only through
    // the rows applied in memory.
    reportItemsAt(2);
    for (const auto& [fault, deleted, cure] : Faults) {
        ASSERT_TRUE(saboteur.execute(fault));
        apply(TableId::HunterItems, 2, R"([{"id":2,"quantity":2},{"id":3,"quantity":3}])", deleted);
        // The cure has to work before the checks and the next round, since a leftover lock or
        // trigger would spoil both.
        ASSERT_TRUE(saboteur.execute(cure));
        // Had the revision moved to 2 without the rows, a restart would show old rows as current
        // and they would not be fetched again.
        EXPECT_EQ(revisionOf(TableId::HunterItems), 1u) << fault;
        EXPECT_TRUE(items().isNewest()) << "the game plays on with the rows in memory";
    }
    EXPECT_THAT(Helper::PersistLog::getInstance()->Dump(), Contains(HasSubstr("Fatal Insert(3)")));

    // The same difference is applied once more without a fault. After the reload rows 2 and 3 are
    // there and row 1 is gone, so no failed attempt left the file unusable.
    apply(TableId::HunterItems, 2, R"([{"id":2,"quantity":2},{"id":3,"quantity":3}])", "[1]");
    reloadTables();
    EXPECT_THAT(quantities(), ElementsAre(Pair(2, 2), Pair(3, 3)));
    EXPECT_EQ(revisionOf(TableId::HunterItems), 2u);
}

TEST_F(Tables, ATableIsNewestUntilTheServerReportsARevisionAheadOfTheStoredOne)
{
    VersionDataManager& versions = *VersionDataManager::getInstance();
    // Each reply is read over what the ones before it reported.
    const struct {
        // Set as the stored revision before the reply is read.
        uint64_t local;
        const char* reply;
        // The revision the server is expected to have after this reply. A reply that does not
        // mention the table keeps the earlier value, so the third case still expects 7 and is
        // newest because 9 is not below it.
        uint64_t server;
        bool newest;
    } cases[] = {
        {0, "{}", 0, true},
        {0, R"({"masters":[{"table":"areas","revision":7}]})", 7, false},
        {9, "[]", 7, true},
        {7, R"({"masters":[{"table":"areas","revision":12}]})", 12, false},
        {7, R"({"masters":[{"table":"areas","revision":7}]})", 7, true},
        {7,
         R"({"masters":[{"table":"areas"},{"revision":30},{"table":"areas","revision":-1},7],)"
         R"("user_notifications":[{"table":"areas","revision":30}]})",
         7, true},
    };
    // The last case packs in entries without a revision, without a table, with a negative revision
    // and with no object at all, and names this master table among the user tables. All are
    // ignored, so 7 stays.
    for (const auto& [local, reply, server, newest] : cases) {
        versions.SetLocalMasterVersion(TableId::Areas, local);
        rapidjson::Document document;
        versions.SetResponseDocument(document.Parse(reply));
        EXPECT_EQ(versions.GetNetworkMasterVersion(TableId::Areas), server) << reply;
        EXPECT_EQ(IsNewestMasterVersion(TableId::Areas), newest) << local << ' ' << reply;
    }
    EXPECT_EQ(versions.GetLocalMasterVersion(TableId::Areas), 7u);
    // A table that no reply mentioned stays at 0.
    EXPECT_EQ(versions.GetNetworkMasterVersion(TableId::Monsters), 0u);
}

TEST_F(Tables, ALostFileTakesItsRevisionWithIt)
{
    const std::string file = userFile("hunter_items");
    // The file is removed, overwritten with bytes that are no database, or cut 4096 bytes short.
    const std::function<void()> Damages[] = {
        [&] { FileSystem::remove(file); },
        [&] { FileSystem::write(file, std::string(5000, 'x')); },
        [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 4096); },
    };
    for (const auto& damage : Damages) {
        apply(TableId::HunterItems, 5, R"([{"id":1,"quantity":1}])");
        ASSERT_EQ(revisionOf(TableId::HunterItems), 5u);
        damage();
        // Makes the model give up what it holds and read the damaged file.
        items().Clear();
        items().LoadFromLocalStorage();
        // The revision must fall from 5 to 0 so that the next fetch asks for the whole table. If
        // it stayed at 5, the lost rows would not come back.
        EXPECT_EQ(revisionOf(TableId::HunterItems), 0u);
        EXPECT_THAT(quantities(), IsEmpty());
    }
}

TEST_F(Tables, ClearingTheUserLeavesNothingForTheNextAccount)
{
    apply(TableId::HunterItems, 5, R"([{"id":1,"quantity":1}])");
    apply(TableId::Hunters, 5, R"([{"id":5}])");
    apply(TableId::FileAssets, 8, R"([{"id":1,"path":"a.png"}])");
    // Only the user's tables belong to an account. The asset index is master data, so its revision
    // 8 must survive.
    VersionDataManager::getInstance()->ClearUserDatas();
    reloadTables();

    EXPECT_THAT(quantities(), IsEmpty());
    EXPECT_EQ(HunterModel::getInstance()->GetHunterId(), 0u);
    EXPECT_EQ(revisionOf(TableId::Hunters), 0u);
    EXPECT_EQ(revisionOf(TableId::FileAssets), 8u);
}

TEST_F(Tables, AWorkersRowsShowOnlyOnTheMainThreadAndInOrder)
{
    reportItemsAt(1);
    // The worker has finished and been joined, yet its rows must not appear before the main thread
    // has run a frame.
    std::thread([] { apply(TableId::HunterItems, 1, R"([{"id":1,"quantity":1},{"id":2,"quantity":1}])"); }).join();
    EXPECT_THAT(quantities(), IsEmpty());
    EXPECT_FALSE(items().isNewest());

    // Applied from the main thread while the worker's rows still wait. It must come second: in the
    // wrong order, row 1 would fall back from 2 to 1.
    apply(TableId::HunterItems, 2, R"([{"id":1,"quantity":2}])");
    frames();
    EXPECT_THAT(quantities(), ElementsAre(Pair(1, 2), Pair(2, 1)));
    EXPECT_TRUE(items().isNewest());
}

TEST_F(Tables, TheMainThreadReadsWhileAWorkerLoadsAndApplies)
{
    std::jthread worker([] {
        for (unsigned revision = 1; revision <= 5; ++revision) {
            // Both rows get the revision as their quantity, so revision 3 sends quantity 3 for ids
            // 1 and 2.
            const std::string row = R"(,"quantity":)" + std::to_string(revision) + "}";
            apply(TableId::HunterItems, revision, R"([{"id":1)" + row + R"(,{"id":2)" + row + "]");
            // Loads the tables again between two differences, so that reading the files also runs
            // against the main thread.
            VersionDataManager::getInstance()->Initialize();
        }
    });
    EXPECT_TRUE(waitUntil([] {
        auto seen = quantities();
        // The quantities differ only if half a difference is visible. Before the first one
        // arrives, both lookups add a 0 to the copied map and are equal too.
        EXPECT_EQ(seen[1], seen[2]);
        return seen[1] == 5 && items().isNewest();
    }));
}

TEST_F(Tables, TheAssetIndexFindsByPrefixAndRemovesOnlyItsOwnFiles)
{
    FileAssetModel& assets = *FileAssetModel::getInstance();
    // Collects the paths of the assets the index finds under a prefix. An empty prefix matches
    // every path.
    const auto pathsUnder = [&](const std::string& prefix) {
        std::vector<Dto::FileAssetDto> found;
        assets.GetForwardMatchAssetDtos(prefix, found);
        std::vector<std::string> paths;
        for (const auto& asset : found)
            paths.push_back(asset.path);
        return paths;
    };
    apply(TableId::FileAssets, 1, R"([{"id":1,"path":"a/b.png","state":1},{"id":2,"path":"a/c.png","state":0},
        {"id":3,"path":"../outside","state":1},{"id":4,"path":"user_data"},{"id":5,"path":7}])");
    reloadTables();
    // The file with state 0 lies under the prefix as well, but the lookup leaves it out.
    EXPECT_THAT(pathsUnder("a/"), ElementsAre("a/b.png"));

    FileSystem::write(dataFolder() + "a/b.png", "x");
    FileSystem::write(dataFolder() + "../outside", "x");
    // Row 1 goes together with its file. Row 3 points outside the data folder and row 4 at the
    // folder of the user's tables, so only their rows may go, not what they point at. The id 77
    // has no row.
    apply(TableId::FileAssets, 2, "[]", "[1,3,4,77]");
    EXPECT_THAT(pathsUnder(""), IsEmpty());
    EXPECT_FALSE(engine::files().exists(dataFolder() + "a/b.png"));
    EXPECT_TRUE(engine::files().exists(dataFolder() + "../outside"));
    EXPECT_TRUE(engine::files().exists(userFile("users")));
}

TEST_F(Tables, AnAssetIndexFromBeforeTheDigestsIsUpgraded)
{
    leaveOldAssetIndex("CREATE TABLE file_assets (id INTEGER PRIMARY KEY, path TEXT, state INTEGER, created_at "
                       "INTEGER, updated_at INTEGER); INSERT INTO file_assets VALUES (1, 'a.png', 1, 0, 9);");
    // Gives the old index a revision, so the fall to 0 below comes from the upgrade.
    VersionDataManager::getInstance()->SetLocalMasterVersion(TableId::FileAssets, 4);
    FileAssetModel::getInstance()->Clear();

    Dto::FileAssetDto asset;
    ASSERT_TRUE(FileAssetModel::getInstance()->GetFileAssetDto("a.png", asset));
    EXPECT_EQ(asset.updated_at, 9u);
    // The old row is kept, but without digests. Revision 0 makes the next fetch ask for the whole
    // index, which can fill them in.
    EXPECT_EQ(revisionOf(TableId::FileAssets), 0u);
    EXPECT_EQ(FileAssetModel::getInstance()->GetLocalDBVersion(), 2u);
}

TEST_F(Tables, AnEmptyAssetIndexWithOnlyOneDigestIsUpgraded)
{
    // This index has a column for `hash` but none for `md5sum`, and it holds no row, so the need
    // for an upgrade can be seen only from its columns.
    leaveOldAssetIndex("CREATE TABLE file_assets (id INTEGER PRIMARY KEY, path TEXT, state INTEGER, created_at "
                       "INTEGER, updated_at INTEGER, hash TEXT);");
    FileAssetModel::getInstance()->Clear();
    EXPECT_EQ(FileAssetModel::getInstance()->GetLocalDBVersion(), 2u);
    apply(TableId::FileAssets, 1, R"([{"id":1,"path":"a.png","state":1,"hash":"h","md5sum":"m"}])");
    reloadTables();
    Dto::FileAssetDto asset;
    ASSERT_TRUE(FileAssetModel::getInstance()->GetFileAssetDto("a.png", asset));
    // The second digest must outlast a reload, which requires that the upgrade added its column to
    // the file.
    EXPECT_EQ(asset.md5sum, "m");
    EXPECT_EQ(revisionOf(TableId::FileAssets), 1u);
}

TEST_F(Tables, InventoryLookups)
{
    bool isNewest = false;
    apply(TableId::HunterItems, 1, R"([{"id":1,"item_id":11,"quantity":120}])");
    // Free crystals are the quantity of item 12 less that of item 11, and a missing row counts as
    // 0. Here that gives 0 - 120 = -120, and with the next row 500 - 120 = 380.
    EXPECT_EQ(items().GetHunterFreeCrystalCount(isNewest), -120);
    apply(TableId::HunterItems, 2, R"([{"id":2,"item_id":12,"quantity":500}])");
    EXPECT_EQ(items().GetHunterFreeCrystalCount(isNewest), 380);

    // Sets the clock to 1000, so that the expiry times below lie before, on and after the present
    // moment.
    engine::setClock(std::chrono::system_clock::from_time_t(1000));
    apply(TableId::HunterStocks, 1, R"([{"id":1,"state":1,"expired_at":1000},{"id":2,"state":1,"expired_at":999},
        {"id":3,"state":1,"expired_at":2000,"received_at":5},{"id":4,"state":2,"expired_at":2000}])");
    // Only row 1 counts: a stock is still valid in the very second it expires. Row 2 has expired,
    // row 3 was already received and row 4 is in another state.
    EXPECT_EQ(HunterStocksModel::getInstance()->GetEnableStockItemCount(), 1);

    apply(TableId::HunterEquips, 1, R"([{"id":1,"durability":0},{"id":2,"durability":1}])");
    EXPECT_THAT(HunterEquipsModel::getInstance()->GetHunterBrokenEquips(),
                ElementsAre(Field(&Dto::HunterEquipDto::id, 1u)));
}

TEST_F(Tables, ProgressLookups)
{
    apply(TableId::HunterMissions, 1, R"([{"id":1,"mission_id":404,"state":1},{"id":2,"state":2},{"id":3}])");
    const HunterMissionsModel& missions = *HunterMissionsModel::getInstance();
    // States 1 and 2 both count as achieved, while the row without a state does not.
    EXPECT_EQ(missions.CountMissionsAchieved(), 2);
    EXPECT_FALSE(missions.MissionReceivable(1)) << "its master mission is gone";
    EXPECT_FALSE(missions.MissionAchieved(9));

    apply(TableId::QuestMissions, 1, R"([{"id":1,"quest_type":1,"quest_id":7},{"id":2,"quest_type":1,"quest_id":7},
        {"id":3,"quest_type":2,"quest_id":7},{"id":4,"quest_type":1,"quest_id":8}])");
    apply(TableId::HunterQuestMissionLogs, 1, R"([{"id":1,"quest_mission_id":2}])");
    // The quest id comes first and its type second, so missions 1 and 2 match, while 3 has another
    // type and 4 another quest. The flag is true for 2 because a log row names it.
    EXPECT_THAT(HunterQuestMissionLogsModel::getInstance()->getMissionId(7, 1),
                ElementsAre(FieldsAre(1u, false), FieldsAre(2u, true)));
}

TEST_F(Tables, SocialLookups)
{
    // Seen from hunter 9: hunter 5 has sent a request that is still open, and hunter 7 is a
    // friend. The other hunter stands on a different side of each row, so the lookups have to
    // check both sides.
    apply(TableId::HunterFriends, 1,
          R"([{"id":1,"hunter_id":5,"opponent_id":9,"state":2},{"id":2,"hunter_id":9,"opponent_id":7,"state":1}])");
    HunterFriendsModel& friends = *HunterFriendsModel::getInstance();
    bool isNewest = false;
    EXPECT_TRUE(friends.IsFriendRequestReceived(5, isNewest));
    // A request received must not also count as one sent, so the direction of the row matters.
    EXPECT_FALSE(friends.IsFriendRequested(5, isNewest));
    EXPECT_TRUE(friends.IsFriended(7, isNewest));
    EXPECT_FALSE(friends.IsFriended(5, isNewest));
    EXPECT_EQ(friends.GetCountOfReceivedPending(9), 1);

    apply(TableId::HunterNewArrivals, 1,
          R"([{"id":1,"type":3,"state":1,"count":2},{"id":2,"type":3,"state":1,"count":3},
        {"id":3,"type":3,"state":0,"count":9},{"id":4,"type":1,"state":1,"count":9}])");
    // Adds up the counts of rows with the right type that are still in state 1, here 2 + 3 = 5.
    // The row in state 0 and the row of type 1 are left out.
    EXPECT_EQ(HunterNewArrivalsModel::getInstance()->GetNewArrivalCount(QVN::HunterNewArrivalTypes::PrivateMessage),
              5u);
}

} // namespace
