// A read reports its caller's revisions as a read before it found them, while no commit has raised one since: never
// older than what its own transaction sees, whoever committed meanwhile.

#include "server/api/KnownRevisions.h"
#include "game/records/ServiceDtos.h"
#include "server/api/Database.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <thread>

using namespace support;
using QVN::Model::Dto::MasterVersionDto;
using server::api::Database;
using server::api::KnownRevisions;
using server::api::Player;
using server::api::World;

namespace {

TEST(KnownRevisions, ASetIsKeptUnderItsMarkUntilACommitOfItsOwnerBeginsAndNoneWhileOneIsUnderWay)
{
    KnownRevisions known;
    const uint64_t first = known.mark(7);
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(known.find(7, first));
    known.keep(7, first, {3, 4});
    EXPECT_THAT(known.find(7, first).value_or(std::vector<uint64_t>{}), testing::ElementsAre(3, 4));

    const uint64_t other = known.mark(8);
    known.keep(8, other, {9});
    const std::array seven{7u};
    known.changing(seven);
    EXPECT_EQ(known.mark(7), 0u) << "a reader that takes its view now may see the commit or not";
    EXPECT_FALSE(known.find(7, first));
    known.keep(7, 0, {5});
    known.keep(7, first, {5});
    EXPECT_FALSE(known.find(7, first));
    EXPECT_FALSE(known.find(7, 0));
    known.changed(seven);
    const uint64_t second = known.mark(7);
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(known.find(7, second)) << "what was kept before the commit is gone";
    EXPECT_FALSE(known.find(7, first));
    EXPECT_THAT(known.find(8, other).value_or(std::vector<uint64_t>{}), testing::ElementsAre(9))
        << "another owner's set stays";

    // A set found before the commit, kept after it under the mark from before, is not kept.
    known.changing(seven);
    known.changed(seven);
    known.keep(7, second, {6});
    EXPECT_FALSE(known.find(7, known.mark(7)));
    EXPECT_FALSE(known.find(7, second));
}

TEST(KnownRevisions, OwnersDroppedForRoomKeepNoMarkThatASetWasKeptUnderAndOneUnderWayStaysUnderWay)
{
    KnownRevisions known;
    const std::array busy{1u}, committed{17u};
    known.changing(busy);
    // Marked by a reader before its first commit, and after it, once the shard has dropped it.
    const uint64_t unseen = known.mark(17);
    known.changing(committed);
    known.changed(committed);
    std::vector<std::pair<uint32_t, uint64_t>> kept;
    // Far more owners than are kept, all in the shard of those two.
    for (uint32_t owner = 33; owner < 33 + 16 * 20'000; owner += 16) {
        const uint64_t mark = known.mark(owner);
        known.keep(owner, mark, {owner});
        kept.emplace_back(owner, mark);
    }
    EXPECT_EQ(known.mark(1), 0u) << "dropped, the owner under way would read as settled";
    EXPECT_NE(known.mark(17), unseen) << "the commit between went unseen";
    size_t found = 0;
    for (const auto& [owner, mark] : kept) {
        if (const auto set = known.find(owner, mark)) {
            ++found;
            EXPECT_THAT(*set, testing::ElementsAre(owner));
        }
    }
    EXPECT_GT(found, 0u);
    EXPECT_LT(found, kept.size());
}

TEST(KnownRevisions, AReadWhoseViewCameAfterACommitThatBeganSinceItsFirstMarkReadsItsOwn)
{
    // The view is taken where a commit may begin, or begin and end, after the reader's first mark: the set kept before
    // it is then older than what the view sees, and the reader must read its own.
    struct Case {
        const char* what;
        bool begins, ends;
    };
    for (const auto& [what, begins, ends] : {Case{"no commit", false, false}, Case{"a commit under way", true, false},
                                             Case{"a commit made", true, true}}) {
        KnownRevisions known;
        const std::array seven{7u};
        known.keep(7, known.mark(7), {1});
        std::vector<uint64_t> stored{1};
        int queries = 0;
        const auto takeView = [&] {
            if (begins) {
                known.changing(seven);
                stored = {2};
            }
            if (ends)
                known.changed(seven);
        };
        const auto seen = known.asSeenBy(7, takeView, [&] {
            ++queries;
            return stored;
        });
        EXPECT_EQ(seen, stored) << what;
        EXPECT_EQ(queries, begins ? 1 : 0) << what;
        if (begins && !ends)
            known.changed(seven);
        // What the reader found under a moved mark is not kept for the next.
        EXPECT_EQ(known.asSeenBy(
                      7, [] {}, [&] { return stored; }),
                  stored)
            << what;
    }
}

TEST(KnownRevisions, TheWriterTellsOfEachOwnerThatItsCommitRaisesAndOfNoneOtherwise)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    KnownRevisions known;
    Database writer(file);
    writer.tellRevisionsTo(known);
    const auto marks = [&] { return std::array{known.mark(1), known.mark(2), known.mark(3)}; };

    auto before = marks();
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 1, 1, "{}");
        writer.write("notes", 2, 1, "{}");
        writer.write("notes", 1, 2, "{}");
        EXPECT_EQ(marks(), before) << "nothing is seen before the commit";
        transaction.commit();
    }
    auto after = marks();
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(after[0], 0u);

    before = after;
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 3, 1, "{}");
    }
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 1, 1, "{}"); // as it reads already: no revision rises
        writer.remove("notes", 2, 1);      // leaves no gap, and so no revision
        transaction.commit();
    }
    EXPECT_EQ(marks(), before) << "rolled back, or no revision raised";

    writer.write("notes", 3, 1, "{}");
    after = marks();
    EXPECT_NE(after[2], before[2]) << "a write outside a transaction commits by itself";
    EXPECT_NE(after[2], 0u);

    before = after;
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 2, 5, "{}");
        writer.failStep(1);
        EXPECT_THROW(transaction.commit(), std::runtime_error);
    }
    after = marks();
    EXPECT_NE(after[1], before[1]);
    EXPECT_NE(after[1], 0u) << "a failed commit is over";
}

TEST(KnownRevisions, AReadReportsWhatACommitRaisedBeforeItOnAnyThreadWhoeverMadeIt)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    uint32_t spare = 0;
    me.edit([&](World&, Player& player) { spare = *player.addEquip(player.hunter.hunter_equips.weapon.equip_id).id; });
    const auto reported = [&](std::string_view table) {
        uint64_t revision = 0;
        // Each read on a thread of its own, as the server's workers may take it on any.
        std::thread([&] {
            const auto answer = me.post("/hunters/{h}/autoupgrades/all/get");
            EXPECT_TRUE(answer.ok()) << answer.body;
            const auto tables = answer.get<std::vector<MasterVersionDto>>("user_notifications");
            const auto found = std::ranges::find(tables, table, &MasterVersionDto::table);
            revision = found == tables.end() ? 0 : found->revision;
        }).join();
        return revision;
    };

    const uint64_t equips = reported("hunter_equips"), items = reported("hunter_items");
    ASSERT_NE(equips, 0u);
    EXPECT_EQ(reported("hunter_equips"), equips) << "nothing changed";
    std::thread([&] {
        ApiClient other = me;
        EXPECT_TRUE(other.post("/synthesis/equips/lock", JsonObject().add("locks", std::vector{spare})).ok());
    }).join();
    EXPECT_EQ(reported("hunter_equips"), equips + 1) << "a change";
    EXPECT_EQ(reported("hunter_items"), items);

    me.edit([](World&, Player& player) { player.gainItem(1, 1); });
    EXPECT_EQ(reported("hunter_items"), items + 1) << "an edit, which writes as the rooms do";
    EXPECT_EQ(reported("hunter_items"), items + 1);

    // Another hunter's commit leaves the caller's revisions as they were kept.
    ApiClient other = ApiClient::newHunter(server, "ほかの人");
    other.edit([](World&, Player& player) { player.gainItem(1, 5); });
    EXPECT_EQ(reported("hunter_equips"), equips + 1);
    EXPECT_EQ(reported("hunter_items"), items + 1);
}

} // namespace
