/*
 * Feeds hand-built room events into the network logic and checks what the layers above it make of
 * them. A party event reaches PvPRoomManager, whose joined, updated and left signals the fixture
 * writes down as text in the order heard, and PvPMatchingRoomManager, which seats the players on
 * the own side or the opponent's. The last test adds a screen's own copy of the seating, which
 * follows the room but holds on to the player's side.
 */
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/model/GlobalContext.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonManager.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using namespace Photon;
using ExitGames::Common::Hashtable;
using testing::ElementsAre;

constexpr int OwnHunter = 500;

/// The room's events as the facade hands them on, and what each layer makes of them.
class RoomManagers : public testing::Test {
protected:
    RoomManagers()
    {
        // Set before any event arrives, because the own side is found by this id: hunter 500 sits
        // on Self whatever its player number or place in the payload.
        Model::context().hunterId = OwnHunter;
        PvPPhotonController::getInstance()->initListener();
        // The result is not used; the call makes sure that the manager exists before a test sends
        // its first event.
        PvPMatchingRoomManager::getInstance();
        PvPRoomManager& players = *PvPRoomManager::getInstance();
        connections.emplace_back(players.onHunterJoined.connect(
            [this](int player, const PvPRoomPlayerInfo&) { heard.push_back("joined " + std::to_string(player)); }));
        connections.emplace_back(players.onHunterUpdated.connect([this](int player, const PvPRoomPlayerInfo& info) {
            heard.push_back("ready " + std::to_string(player) + (info.ready ? " on" : " off"));
        }));
        connections.emplace_back(
            players.onHunterLeft.connect([this](int player) { heard.push_back("left " + std::to_string(player)); }));
    }

    /// Each hunter is {player number, hunter id, room position}.
    void party(std::initializer_list<std::tuple<int, int, int>> hunters)
    {
        Hashtable payload;
        // Entries are numbered from 0 in the order given, not by player, so a test can list player
        // 7 before player 3. With no hunters the table goes out empty, which tells the managers
        // that nobody is in the room.
        int key = 0;
        for (const auto& [player, hunterId, slot] : hunters)
            payload.put(key++, Hashtable{{HunterKey::PlayerId, player},
                                         {HunterKey::HunterId, hunterId},
                                         {HunterKey::RoomPositionNo, nByte(slot)}});
        receive(ReceiveCode::HunterUpdated, payload);
    }

    // A ready message carries just the flag, so its player is known by the sender alone; party
    // lists come from the room itself.
    void receive(ReceiveCode code, const Hashtable& payload, int sender = kRoomSender)
    {
        PhotonManager::getInstance()->getNetworkLogic()->onQVNEventAction(sender, nByte(code), payload);
    }

    // Gives null for a side that nobody holds.
    static const PvPRoomPlayerInfo* side(PvPMatchingRoomPosition position)
    {
        return PvPMatchingRoomManager::getInstance()->at(position);
    }

    std::vector<std::string> heard;
    // Declared after heard and so destroyed before it: the slots write into heard, and the
    // managers they hang on outlive the fixture.
    std::vector<zadurodi::ScopedConnection> connections;
};

TEST_F(RoomManagers, PlayersJoinInOrderOfTheirNumbersAndLeaveOnce)
{
    party({{7, OwnHunter, 1}, {3, 42, 0}});
    // The same list again tells nothing new, since both players are already known.
    party({{7, OwnHunter, 1}, {3, 42, 0}});
    EXPECT_THAT(heard, ElementsAre("joined 3", "joined 7"));
    ASSERT_TRUE(side(Self) && side(Opponent));
    EXPECT_EQ(side(Opponent)->hunterId, 42);
    EXPECT_EQ(side(Opponent)->roomPositionNo, 0);

    // A third hunter would take the opponent's side, which is held.
    party({{7, OwnHunter, 1}, {3, 42, 0}, {9, 43, 2}});
    EXPECT_EQ(side(Opponent)->hunterId, 42);

    party({{7, OwnHunter, 1}});
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[2], "joined 9");
    // Five lines in all: three joins and two leaves. The order of leaves within one update is not
    // fixed, so it is not compared.
    EXPECT_THAT(std::vector(heard.begin() + 3, heard.end()), testing::UnorderedElementsAre("left 3", "left 9"));
    EXPECT_FALSE(side(Opponent));
    EXPECT_EQ(PvPMatchingRoomManager::getInstance()->positionCount(), 1u);
}

TEST_F(RoomManagers, OnlyAChangeOfAKnownPlayersReadyFlagIsTold)
{
    party({{7, OwnHunter, 1}, {3, 42, 0}});
    heard.clear();
    // Five messages make two lines. The first turns player 3 on, the repeat changes nothing and
    // player 8 is not in the room; the undefined value 3 and the final NotReady give a single
    // "off" between them.
    for (const auto& [player, type] : {std::pair(3, PvPReadyType::Ready),
                                       {3, PvPReadyType::Ready},
                                       {8, PvPReadyType::Ready},
                                       {3, PvPReadyType(3)},
                                       {3, PvPReadyType::NotReady}})
        receive(ReceiveCode::PvPMatchingReadyUpdate, {{0, nByte(type)}}, player);
    EXPECT_THAT(heard, ElementsAre("ready 3 on", "ready 3 off"));
}

TEST_F(RoomManagers, LeavingTheRoomEmptiesEveryLayer)
{
    party({{7, OwnHunter, 1}, {3, 42, 0}});
    heard.clear();
    ASSERT_EQ(PvPMatchingRoomManager::getInstance()->positionCount(), 2u);
    // Raised by hand: a new connection means that the players held so far belong to a room that is
    // over.
    PhotonManager::getInstance()->connectedSignal();
    EXPECT_THAT(heard, testing::UnorderedElementsAre("left 3", "left 7"));
    EXPECT_EQ(PvPMatchingRoomManager::getInstance()->positionCount(), 0u);
}

TEST_F(RoomManagers, AScreensCopyKeepsTheOwnSideAndItsOwnReadyFlag)
{
    const auto screen = PvPMatchingSceneRoomManager::create();
    EXPECT_EQ(screen->at(Self)->hunterId, OwnHunter);
    std::vector<std::string> shown;
    const zadurodi::ScopedConnection updated =
        screen->onHunterUpdated.connect([&](PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player) {
            // The position is written as its number, and Self is 1, hence "1 ready" below.
            shown.push_back(std::to_string(position) + (player.ready ? " ready" : " waiting"));
        });
    screen->setSelfReadyState(true);
    screen->setSelfReadyState(true);
    EXPECT_THAT(shown, ElementsAre("1 ready"));

    // The room's own record of the player does not undo what the player pressed.
    party({{7, OwnHunter, 1}, {3, 42, 0}});
    EXPECT_TRUE(screen->at(Self)->ready);
    EXPECT_EQ(screen->at(Opponent)->hunterId, 42);
    // An empty party takes the opponent away but never the player's own side.
    party({});
    EXPECT_TRUE(screen->at(Self));
    EXPECT_FALSE(screen->at(Opponent));
}

} // namespace
} // namespace QVN::PvP
