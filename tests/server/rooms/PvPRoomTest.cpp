#include "server/rooms/PvPRoom.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/RoomGuest.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;

/// A duel's room, played by bare room clients.
class PvPRooms : public testing::Test {
protected:
    RoomGuest& newGuest() { return guests.emplace_back(*server, support::ApiClient::newHunter(server).id); }

    void step(float seconds = 2.0f / 30)
    {
        for (float spent = 0; spent < seconds; spent += 1.0f / 30) {
            server->stepRooms(1.0f / 30);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    static std::vector<int> field(const std::vector<RoomGuest::Event>& events, int key)
    {
        std::vector<int> values;
        for (const RoomGuest::Event& event : events)
            values.push_back(event.payload[key].as<nByte>());
        return values;
    }

    /// The party of the last hunter update, as {player, hunter id, slot}.
    static std::vector<std::tuple<int, int, int>> party(const RoomGuest& guest)
    {
        std::vector<std::tuple<int, int, int>> seats;
        const Hashtable party = guest.received(ReceiveCode::HunterUpdated).back().payload;
        for (const auto& [key, hunter] : party) {
            const Hashtable& state = hunter.as<Hashtable>();
            seats.emplace_back(state[HunterKey::PlayerId].as<int>(), state[HunterKey::HunterId].as<int>(),
                               state[HunterKey::RoomPositionNo].as<nByte>());
        }
        return seats;
    }

    std::vector<std::string> listed(support::ApiClient& client)
    {
        std::vector<std::string> ids;
        for (const auto& room :
             client.post("/pvp/matching/list/get").get<std::vector<QVN::Model::Dto::PvPRoomDto>>("pvp_rooms"))
            ids.push_back(room.id);
        return ids;
    }

    support::TestServer server;
    std::deque<RoomGuest> guests;
};

TEST_F(PvPRooms, TwoHuntersMeetWithTheHostFirstAndReadyCrossesToBoth)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    ASSERT_EQ(host.createDuel("pvp-1"), 0);
    ASSERT_EQ(guest.joinDuel("pvp-1"), 0);
    step();
    for (const RoomGuest* each : {&host, &guest})
        EXPECT_THAT(party(*each),
                    testing::ElementsAre(std::tuple(1, host.hunterId, 0), std::tuple(2, guest.hunterId, 1)));

    // Every ready update is answered to both, also one that changes nothing.
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    for (const RoomGuest* each : {&host, &guest}) {
        EXPECT_THAT(field(each->received(ReceiveCode::PvPMatchingReadyUpdate), 0), testing::ElementsAre(1, 1));
        EXPECT_EQ(each->received(ReceiveCode::PvPMatchingReadyUpdate).back().sender, 1);
    }

    guest.send(SendCode::ChatMessage, {JString(L"よろしく")});
    step();
    for (const RoomGuest* each : {&host, &guest})
        EXPECT_EQ(each->received(ReceiveCode::ChatMessage).at(0).payload[0], Object(JString(L"よろしく")));

    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());
    guest.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    for (const RoomGuest* each : {&host, &guest}) {
        ASSERT_EQ(each->received(ReceiveCode::QuestStart).size(), 1u);
        const Hashtable start = each->received(ReceiveCode::QuestStart).at(0).payload;
        EXPECT_EQ(start[0].as<Hashtable>()[HunterKey::HunterId], Object(host.hunterId));
        EXPECT_EQ(start[1].as<Hashtable>()[HunterKey::Speed], Object(1.0f));
        for (const int key : {11, 12, 21, 22, 23, 24, 25, 30, 41, 42})
            EXPECT_TRUE(start[key].is<nByte>()) << key;
    }
}

TEST_F(PvPRooms, AFullMissingOrAbandonedRoomIsRefusedWithTheCodeThatMatchingPassesOver)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    RoomGuest& third = newGuest();
    EXPECT_EQ(host.createDuel("1"), Wire::Error::RoomRefused);
    EXPECT_EQ(host.create("pvp-2", 1), Wire::Error::RoomRefused);
    ASSERT_EQ(host.createDuel("pvp-2"), 0);
    EXPECT_EQ(third.join("pvp-2"), Wire::Error::RoomRefused);
    EXPECT_EQ(third.joinDuel("pvp-3"), Wire::Error::NoSuchRoom);
    ASSERT_EQ(guest.joinDuel("pvp-2"), 0);
    EXPECT_EQ(third.joinDuel("pvp-2"), Wire::Error::NoSuchRoom);

    // The guest left behind hears that the host went, and nobody else may come in.
    host.client.opLeaveRoom();
    step();
    EXPECT_THAT(party(guest), testing::ElementsAre(std::tuple(2, guest.hunterId, 1)));
    EXPECT_EQ(third.joinDuel("pvp-2"), Wire::Error::NoSuchRoom);
}

TEST_F(PvPRooms, OnlyRoomsWhoseHostWaitsAloneAreListed)
{
    auto hostClient = support::ApiClient::newHunter(server);
    auto guestClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    RoomGuest& guest = guests.emplace_back(*server, guestClient.id);
    const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
    ASSERT_EQ(host.createDuel(room), 0);
    EXPECT_THAT(listed(guestClient), testing::ElementsAre(room));
    EXPECT_THAT(listed(hostClient), testing::IsEmpty());
    EXPECT_EQ(hostClient.post("/quests/all/get").get<std::vector<QVN::Model::Dto::QuestRoomDto>>("quest_rooms").size(),
              0u);

    ASSERT_EQ(guest.joinDuel(room), 0);
    EXPECT_THAT(listed(guestClient), testing::IsEmpty());
    guest.client.opLeaveRoom();
    step();
    EXPECT_THAT(party(host), testing::ElementsAre(std::tuple(1, host.hunterId, 0)));
    EXPECT_THAT(listed(guestClient), testing::ElementsAre(room));
    host.client.opLeaveRoom();
    step();
    EXPECT_THAT(listed(guestClient), testing::IsEmpty());
}

TEST_F(PvPRooms, AHostAloneMeetsAComputerOpponentThatIsReadyInItsTurn)
{
    auto hostClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    ASSERT_EQ(host.createDuel("pvp-4"), 0);
    step(server::rooms::PvPRoom::kComputerAfterSeconds - 1);
    EXPECT_EQ(party(host).size(), 1u);
    step(2);
    ASSERT_EQ(party(host).size(), 2u);
    const auto [player, hunterId, slot] = party(host)[1];
    EXPECT_LT(player, 0);
    EXPECT_THAT(hunterId, testing::AllOf(testing::Ge(1000), testing::Le(9999)));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(hostClient.post("/pvp/hunters/" + std::to_string(hunterId) + "/get")
                  .as<QVN::Model::Dto::PvPHunterDto>()
                  .hunter_id,
              uint32_t(hunterId));

    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());
    step(server::rooms::PvPRoom::kComputerReadySeconds + 0.1f);
    const auto readies = host.received(ReceiveCode::PvPMatchingReadyUpdate);
    ASSERT_EQ(readies.size(), 2u);
    EXPECT_EQ(readies[1].sender, player);
    EXPECT_EQ(host.received(ReceiveCode::QuestStart).size(), 1u);
}

} // namespace
