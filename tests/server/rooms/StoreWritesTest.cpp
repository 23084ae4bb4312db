// What the rooms write to the game server (a room's name used up, a line of chat, a quest's start, a continue and each
// player's end, a duel's start and result) is written beside the rooms' thread, in the order in which the rooms asked:
// a write that the store fails refuses what it was for, makes nothing by half and loses nothing; a server that stops
// still writes what it was handed.

#include "game/records/ItemId.h"
#include "game/records/PvPDtos.h"
#include "server/api/Database.h"
#include "server/api/Masters.h"
#include "server/api/World.h"
#include "server/api/quests/RoomIds.h"
#include "server/rooms/Writer.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace {

using namespace QVN::Photon;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;

class StoreWrites : public testing::Test {
protected:
    explicit StoreWrites(support::TestServer::Options options = support::TestServer::defaults())
        : server(std::move(options))
    {
    }

    void step(int frames = 2)
    {
        for (int frame = 0; frame < frames; ++frame) {
            server->stepRooms(1.0f / 30);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    /// Until what was sent before has been received and the writes that it asked for have been made.
    void stepPastWrites() { step(3); }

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

    uint32_t crystals(support::ApiClient& client) { return client.itemCount(QVN::Model::ItemId::Crystal); }

    /// A hunter of a single hit point with the crystals for two continues, alone in a quest of its own that it has
    /// loaded, until it has fallen and is offered a continue.
    RoomGuest& fallen(support::ApiClient& client, const std::string& room)
    {
        client.edit([&](server::api::World&, server::api::Player& player) { player.hunter.max_hp = 1; });
        RoomGuest& player = fighting(client, room);
        for (int frame = 0; frame < 30 * 60 && player.received(ReceiveCode::ContinueTimeUpdate).empty(); ++frame)
            step(1);
        EXPECT_EQ(player.received(ReceiveCode::ContinueTimeUpdate).size(), 1u);
        return player;
    }

    /// A hunter with the crystals for two continues, alone in a quest of its own whose fight has begun.
    RoomGuest& fighting(support::ApiClient& client, const std::string& room)
    {
        client.edit([&](server::api::World&, server::api::Player& player) {
            player.gainItem(QVN::Model::ItemId::Crystal, 2 * continuePrice());
        });
        RoomGuest& player = newGuest(client);
        issue(player, room);
        EXPECT_EQ(player.create(room, 1, "", false), 0);
        // As the game does, it loads once it hears of the start, and is ready once the room says all have loaded: the
        // battle runs only once the start is written, which rooms that do not wait for it hear later.
        const auto await = [&](ReceiveCode code) {
            for (int frame = 0; frame < 300 && player.received(code).empty(); ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                step(1);
            }
        };
        player.send(SendCode::QuestStart);
        await(ReceiveCode::QuestStart);
        player.send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
        await(ReceiveCode::QuestReady);
        player.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
        return player;
    }

    uint32_t continuePrice()
    {
        uint32_t price = 0;
        server->look([&](server::api::World& world) {
            price = world.masters.get(server::api::master::Items, QVN::Model::ItemId::Continue).price;
        });
        return price;
    }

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

TEST_F(StoreWrites, AStartThatTheStoreFailsClosesTheRoomUnfoughtAndPaysNothing)
{
    namespace ItemId = QVN::Model::ItemId;
    const auto wealth = [this](support::ApiClient& client) {
        return std::pair(client.itemCount(ItemId::Zeny), crystals(client));
    };
    server::api::Database& store = writer();
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        auto hostClient = support::ApiClient::newHunter(server);
        auto guestClient = support::ApiClient::newHunter(server);
        for (support::ApiClient* client : {&hostClient, &guestClient})
            client->edit([](server::api::World&, server::api::Player& player) {
                player.gainItem(ItemId::Crystal, 100);
                player.gainItem(ItemId::Zeny, 100000);
            });
        RoomGuest& host = newGuest(hostClient);
        RoomGuest& guest = newGuest(guestClient);
        const std::string room = std::to_string(400 + nth);
        issue(host, room);
        ASSERT_EQ(host.create(room, 1), 0);
        ASSERT_EQ(guest.join(room), 0);
        // Each brings an item that its start request would charge.
        host.send(SendCode::BringInItem, {nByte(2), int(ItemId::ExpBoost), nByte(1)});
        guest.send(SendCode::BringInItem, {nByte(1), int(ItemId::Potion), nByte(1)});
        step();
        const auto hostBefore = wealth(hostClient), guestBefore = wealth(guestClient);

        store.failStep(nth);
        host.send(SendCode::QuestStart);
        stepPastWrites();
        const bool struck = store.stepFailed();
        store.failStep(0);
        step();
        SCOPED_TRACE("step " + std::to_string(nth) + (struck ? " failed" : " passed"));
        for (RoomGuest* player : {&host, &guest}) {
            EXPECT_EQ(player->received(ReceiveCode::QuestStart).size(), struck ? 0u : 1u);
            // The game shows a lobby whose link has ended as a failure to connect, and returns to the map.
            EXPECT_EQ(player->isConnected, !struck);
            EXPECT_THAT(player->received(ReceiveCode::HostDisconnected), testing::IsEmpty());
        }
        EXPECT_EQ(noRoomIsOpen(), struck);
        for (support::ApiClient* client : {&hostClient, &guestClient})
            EXPECT_EQ(client->post("/quests/" + room + "/game/{h}/start").ok(), !struck) << client->id;
        EXPECT_EQ(wealth(hostClient) == hostBefore, struck);
        EXPECT_EQ(wealth(guestClient) == guestBefore, struck);
        if (!struck)
            break;
        ++failed;
        EXPECT_EQ(failures(hostClient), 0u);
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

TEST_F(StoreWrites, AContinueThatTheStoreFailsEndsTheQuestUnpaidAndOneThatItMakesIsPaidOnceBeforeTheHunterStands)
{
    const uint32_t price = continuePrice();
    ASSERT_GT(price, 0u);
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        auto client = support::ApiClient::newHunter(server);
        RoomGuest& player = fallen(client, std::to_string(200 + nth));
        const uint32_t before = crystals(client);

        server::api::Database& store = writer();
        store.failStep(nth);
        // A game that asks twice, as a modified one may, pays for one continue.
        player.send(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
        player.send(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
        stepPastWrites();
        const bool struck = store.stepFailed();
        store.failStep(0);
        step();
        SCOPED_TRACE("step " + std::to_string(nth) + (struck ? " failed" : " passed"));
        EXPECT_EQ(player.received(ReceiveCode::QuestContinue).size(), struck ? 0u : 1u);
        EXPECT_EQ(player.received(ReceiveCode::QuestEnd).size(), struck ? 1u : 0u);
        EXPECT_EQ(crystals(client), struck ? before : before - price);
        if (!struck)
            break;
        ++failed;
    }
    EXPECT_GT(failed, 0u);
}

TEST_F(StoreWrites, AContinueAskedForByAHunterWhoWasOfferedNoneIsNeitherPaidNorGiven)
{
    auto client = support::ApiClient::newHunter(server);
    RoomGuest& player = fighting(client, "250");
    step();
    const uint32_t before = crystals(client);
    player.send(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
    stepPastWrites();
    step();
    EXPECT_EQ(crystals(client), before);
    EXPECT_TRUE(player.received(ReceiveCode::QuestContinue).empty());
    EXPECT_TRUE(player.received(ReceiveCode::QuestEnd).empty());
}

/// Rooms whose updates never wait for the writes in hand, as the server's own do not.
class SlowStore : public StoreWrites {
protected:
    SlowStore() : StoreWrites(unawaited()) {}

    static support::TestServer::Options unawaited()
    {
        auto options = support::TestServer::defaults();
        options.rooms.updatesAwaitWrites = false;
        return options;
    }
};

TEST_F(SlowStore, AContinueWhosePayOutlastsTheDialogsCountdownStandsTheHunterUpOnceItIsPaid)
{
    auto client = support::ApiClient::newHunter(server);
    RoomGuest& player = fallen(client, "300");
    const uint32_t before = crystals(client);

    // The game server's writers hold the store while the rooms play on past the whole countdown.
    std::promise<void> held, release;
    std::thread holder([&] {
        server->edit([&](server::api::World&) {
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    player.send(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
    player.client.service();
    server->stepRooms(0);
    for (int second = 0; second < 90; ++second)
        server->stepRooms(1);
    player.client.service();
    EXPECT_TRUE(player.received(ReceiveCode::QuestContinue).empty()) << "not before it is paid";
    EXPECT_TRUE(player.received(ReceiveCode::QuestEnd).empty()) << "nor ended as one who never answered";
    release.set_value();
    holder.join();

    for (int frame = 0; frame < 300 && player.received(ReceiveCode::QuestContinue).empty(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(1);
    }
    EXPECT_EQ(player.received(ReceiveCode::QuestContinue).size(), 1u);
    EXPECT_TRUE(player.received(ReceiveCode::QuestEnd).empty());
    EXPECT_EQ(crystals(client), before - continuePrice());
}

TEST_F(StoreWrites, AChatLineThatTheStoreFailsIsRefusedToItsSayerAndReachesNobody)
{
    auto hostClient = support::ApiClient::newHunter(server);
    auto guestClient = support::ApiClient::newHunter(server);
    RoomGuest& host = newGuest(hostClient);
    RoomGuest& guest = newGuest(guestClient);
    issue(host, "9");
    ASSERT_EQ(host.create("9", 1), 0);
    ASSERT_EQ(guest.join("9"), 0);
    step();
    const auto refusals = [&] {
        return std::ranges::count_if(host.received(ReceiveCode::System), [](const RoomGuest::Event& event) {
            return event.payload[0] == ExitGames::Common::Object(nByte(SystemEvent::ChatTooFast));
        });
    };
    server::api::Database& store = writer();
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        store.failStep(nth);
        host.send(SendCode::ChatMessage, {L"やあ"});
        stepPastWrites();
        const bool struck = store.stepFailed();
        store.failStep(0);
        SCOPED_TRACE("step " + std::to_string(nth) + (struck ? " failed" : " passed"));
        EXPECT_EQ(refusals(), failed + (struck ? 1 : 0));
        EXPECT_EQ(guest.received(ReceiveCode::ChatMessage).size(), struck ? 0u : 1u);
        if (!struck)
            break;
        ++failed;
    }
    EXPECT_GT(failed, 0u);
    // The allowance that the failed lines took is given back: the next lines reach the guest within the pace.
    for (int line = 0; line < 9; ++line)
        host.send(SendCode::ChatMessage, {L"また"});
    step();
    EXPECT_EQ(guest.received(ReceiveCode::ChatMessage).size(), 10u);
    EXPECT_EQ(refusals(), failed);
}

TEST_F(StoreWrites, ADuelLeftAtOnceIsWrittenAfterItsStartOnceAndNeverByHalfWhicheverStepFails)
{
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        auto hostClient = support::ApiClient::newHunter(server);
        auto guestClient = support::ApiClient::newHunter(server);
        RoomGuest& host = newGuest(hostClient);
        RoomGuest& guest = newGuest(guestClient);
        // Named as matching names it: the seeded hunters' past duels have used the names before.
        const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
        ASSERT_EQ(host.createDuel(room), 0);
        ASSERT_EQ(guest.joinDuel(room), 0);
        step();

        // The duel begins and its guest leaves in one update: its start and its result are both handed on in it.
        server::api::Database& store = writer();
        store.failStep(nth);
        host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
        guest.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
        guest.client.opLeaveRoom();
        stepPastWrites();
        const bool struck = store.stepFailed();
        store.failStep(0);
        step();
        SCOPED_TRACE("step " + std::to_string(nth) + (struck ? " failed" : " passed"));
        ASSERT_EQ(host.received(ReceiveCode::QuestStart).size(), 1u);
        EXPECT_EQ(host.received(ReceiveCode::PvPHunterDisconnected).size(), 1u) << "the host is told either way";
        // The one who left has lost, or nothing is written of the round (a start that failed leaves the result to
        // be written); the one who stayed fought nothing.
        const auto rounds = [](support::ApiClient& client) { return client.hunter().play_records.pvp_battle_count; };
        const auto result = guestClient.post("/pvp/" + room + "/game/{h}/end");
        EXPECT_EQ(rounds(guestClient), result.ok() ? 1u : 0u) << "nothing by half";
        EXPECT_EQ(rounds(hostClient), 0u);
        if (result.ok()) {
            EXPECT_EQ(result.as<QVN::Model::Dto::PvPResultDto>().winner_hunter_id, hostClient.id);
        }
        host.client.opLeaveRoom();
        step();
        if (!struck) {
            EXPECT_TRUE(result.ok());
            // Once, also when the rooms start again and settle what they found begun.
            server.restart();
            EXPECT_EQ(rounds(guestClient), 1u);
            EXPECT_EQ(rounds(hostClient), 0u);
            break;
        }
        ++failed;
    }
    EXPECT_GT(failed, 0u);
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

TEST(Writer, OnItsThreadMakesAndAnswersInTheOrderHandedOnlyOwnersThatAreLeftAndIsAwaitedUntilTheWriteInHandIsMade)
{
    Ends backend;
    std::promise<void> begun, release;
    bool released = false;
    const auto letGo = [&] {
        if (!std::exchange(released, true))
            release.set_value();
    };
    server::rooms::Writer writer(backend);
    writer.start();
    // The first write is held until it is let go, also when the test fails before it does.
    const auto guard = std::shared_ptr<void>(nullptr, [&](void*) { letGo(); });
    auto owner = server::rooms::Writer::lifetime(), gone = server::rooms::Writer::lifetime();
    std::vector<std::string> heard;
    const auto hear = [&heard](const std::string& name) {
        return [&heard, name](bool written) { heard.push_back(name + (written ? "+" : "-")); };
    };
    writer.hand(
        owner,
        [&](server::RoomBackend&) {
            begun.set_value();
            release.get_future().wait();
            return true;
        },
        hear("held"));
    ASSERT_EQ(begun.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Nothing waits to be taken, but the write in hand is not made yet.
    EXPECT_FALSE(writer.await(std::chrono::milliseconds(20)));

    for (const int hunterId : {1, 2, 3}) {
        writer.hand(
            hunterId == 3 ? gone : owner,
            [hunterId](server::RoomBackend& to) { return to.questEnded("1", {.hunterId = hunterId}); },
            hear(std::to_string(hunterId)));
    }
    writer.hand(
        owner, [](server::RoomBackend&) -> bool { throw std::runtime_error("the store failed"); }, hear("thrown"));
    gone.reset();
    writer.answer();
    EXPECT_TRUE(heard.empty());
    letGo();
    ASSERT_TRUE(writer.await(std::chrono::seconds(30)));
    writer.answer();
    EXPECT_THAT(backend.hunterIds, testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(heard, testing::ElementsAre("held+", "1+", "2-", "thrown-"));
}

} // namespace
