// What the rooms write to the game server (a room's name used up, a quest's start and each player's end) is written
// beside the rooms' thread, in the order in which the rooms asked: a write that the store fails refuses the room or
// still ends the player's quest, and loses nothing; a server that stops still writes what it was handed.

#include "server/api/Database.h"
#include "server/api/World.h"
#include "server/api/quests/RoomIds.h"
#include "server/rooms/Writer.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Photon;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;

class StoreWrites : public testing::Test {
protected:
    void step(int frames = 2)
    {
        for (int frame = 0; frame < frames; ++frame) {
            server->stepRooms(1.0f / 30);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    /// The store's writing connection, whose steps a test may fail. Taking it writes too.
    server::api::Database& writer()
    {
        server::api::Database* database = nullptr;
        server->edit([&](server::api::World& world) { database = &world.store.database(); });
        return *database;
    }

    /// Connected, and opening rooms under names issued beforehand, so that nothing else writes while a step fails.
    RoomGuest& newGuest(support::ApiClient& client)
    {
        RoomGuest& guest = guests.emplace_back(*server, client.id);
        guest.forgesRoomIds = true;
        EXPECT_EQ(guest.connect(), 0);
        return guest;
    }

    void issue(const RoomGuest& guest, const std::string& roomId)
    {
        server->edit([&](server::api::World& world) { server::api::issueRoomId(world, guest.hunterId, roomId); });
    }

    bool noRoomIsOpen()
    {
        bool none = false;
        server->look([&](server::api::World& world) { none = world.realm.rooms()->empty(); });
        return none;
    }

    uint32_t failures(support::ApiClient& client) { return client.hunter().play_records.quest_failure_count; }

    support::TestServer server;
    std::deque<RoomGuest> guests;
};

TEST_F(StoreWrites, AClaimThatTheStoreFailsRefusesTheRoomAndUsesUpNoName)
{
    struct Kind {
        const char* name;
        std::string room;
        int (*create)(RoomGuest&, const std::string&);
    };
    const Kind kinds[] = {
        {"a quest's", "41", [](RoomGuest& guest, const std::string& room) { return guest.create(room, 1); }},
        {"a duel's", std::string(kPvPRoomPrefix) + "41",
         [](RoomGuest& guest, const std::string& room) { return guest.createDuel(room); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto client = support::ApiClient::newHunter(server);
        RoomGuest& host = newGuest(client);
        issue(host, kind.room);
        server::api::Database& store = writer();
        uint64_t failed = 0;
        for (uint64_t nth = 1;; ++nth) {
            store.failStep(nth);
            const int answer = kind.create(host, kind.room);
            const bool struck = store.stepFailed();
            store.failStep(0);
            if (!struck) {
                EXPECT_EQ(answer, 0) << "with no step failed";
                break;
            }
            ++failed;
            EXPECT_EQ(answer, Wire::Error::RoomRefused) << "step " << nth << " failed";
            ASSERT_TRUE(noRoomIsOpen()) << "step " << nth << " failed";
        }
        EXPECT_GT(failed, 0u);
        host.client.opLeaveRoom();
        step();
    }
}

TEST_F(StoreWrites, AnEndThatTheStoreFailsStillEndsThePlayersQuestAndChangesNothing)
{
    auto client = support::ApiClient::newHunter(server);
    RoomGuest& player = newGuest(client);
    server::api::Database& store = writer();
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        const std::string room = std::to_string(100 + nth);
        issue(player, room);
        ASSERT_EQ(player.create(room, 1, "", false), 0);
        player.send(SendCode::QuestStart);
        step();
        ASSERT_EQ(player.received(ReceiveCode::QuestStart).size(), nth);
        const uint32_t before = failures(client);

        store.failStep(nth);
        player.send(SendCode::QuestLose, {nByte(LoseAnswer::GiveUp)});
        step();
        const bool struck = store.stepFailed();
        store.failStep(0);
        // The player hears its end either way, and is the room's to play from then on.
        ASSERT_EQ(player.received(ReceiveCode::QuestEnd).size(), nth);
        EXPECT_EQ(player.received(ReceiveCode::QuestEnd).back().payload[0].as<nByte>(), int(EndState::Failed));
        EXPECT_EQ(failures(client), struck ? before : before + 1) << "step " << nth;
        player.client.opLeaveRoom();
        step();
        if (!struck)
            break;
        ++failed;
    }
    EXPECT_GT(failed, 0u);
}

TEST_F(StoreWrites, AQuestsEndIsWrittenAfterItsStartThoughItsPlayerLeavesAtOnce)
{
    // The start and the end are both handed on in one update, and the room is gone before either is written: an end
    // written first would find no quest to end.
    auto client = support::ApiClient::newHunter(server);
    RoomGuest& player = newGuest(client);
    issue(player, "7");
    ASSERT_EQ(player.create("7", 1, "", false), 0);
    player.send(SendCode::QuestStart);
    player.client.opLeaveRoom();
    step();
    EXPECT_TRUE(noRoomIsOpen());
    step();
    EXPECT_EQ(failures(client), 1u);
}

TEST_F(StoreWrites, AServerThatStopsWritesWhatTheRoomsHandedOn)
{
    std::deque<support::ApiClient> clients;
    for (int count = 0; count < 3; ++count) {
        RoomGuest& player = newGuest(clients.emplace_back(support::ApiClient::newHunter(server)));
        issue(player, std::to_string(10 + count));
        ASSERT_EQ(player.create(std::to_string(10 + count), 1, "", false), 0);
    }
    for (RoomGuest& player : guests) {
        player.send(SendCode::QuestStart);
        player.client.opLeaveRoom();
        player.client.service();
    }
    // The updates hand the writes on, and the server stops before another.
    for (int frame = 0; frame < 30 && !noRoomIsOpen(); ++frame)
        server->stepRooms(0);
    ASSERT_TRUE(noRoomIsOpen());
    server.restart();
    for (support::ApiClient& client : clients)
        EXPECT_EQ(failures(client), 1u) << client.id;
}

/// Writes down the ends that it is told of.
class Ends final : public fuzz::BareRoomBackend {
public:
    bool questEnded(const std::string&, const server::QuestOutcome& outcome) override
    {
        hunterIds.push_back(outcome.hunterId);
        return outcome.hunterId != 2;
    }

    std::vector<int> hunterIds;
};

TEST(Writer, AnswersInTheOrderHandedOnlyOwnersThatAreLeftAndFinishesWhatIsInHand)
{
    Ends backend;
    server::rooms::Writer writer(backend);
    const auto hand = [&](const std::shared_ptr<const void>& owner, int hunterId, std::vector<std::string>& heard) {
        writer.hand(
            owner, [hunterId](server::RoomBackend& to) { return to.questEnded("1", {.hunterId = hunterId}); },
            [&heard, hunterId](bool written) { heard.push_back(std::to_string(hunterId) + (written ? "+" : "-")); });
    };
    std::vector<std::string> heard;
    auto kept = server::rooms::Writer::lifetime(), gone = server::rooms::Writer::lifetime();
    for (const int hunterId : {1, 2, 3})
        hand(hunterId == 3 ? gone : kept, hunterId, heard);
    gone.reset();
    EXPECT_TRUE(heard.empty());
    writer.answer();
    EXPECT_THAT(heard, testing::ElementsAre("1+", "2-"));
    EXPECT_THAT(backend.hunterIds, testing::ElementsAre(1, 2, 3));

    // What a stop finds in hand is written, though nobody hears of it.
    hand(kept, 4, heard);
    hand(kept, 5, heard);
    writer.finish();
    writer.answer();
    EXPECT_THAT(backend.hunterIds, testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(heard, testing::ElementsAre("1+", "2-"));
}

} // namespace
