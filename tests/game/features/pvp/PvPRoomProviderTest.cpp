#include "game/features/pvp/PvPPhotonRoomProvider.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "server/api/World.h"
#include "server/api/quests/RoomIds.h"
#include "server/api/social/PvP.h"
#include "server/rooms/PvPRoom.h"
#include "tests/game/realtime/Online.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using support::RoomGuest;

/// Enough of a duel for the machine to stand in its battle.
struct Conductor : PvPBattleConductor {
    void runScene() override {}
    void startBattleScene() override {}
    BattleResult getResult() const override { return BattleResult::None; }
    std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const override { return nullptr; }
    std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const override { return nullptr; }
    PvPBattleSender* getSender() const override { return nullptr; }
};

/// The game's provider on one side, and a bare room client that hosts on the other.
class RoomProvider : public testing::Test, public support::Online {
protected:
    RoomProvider()
    {
        const int rivalId = newHunter();
        playAsNewHunter();
        rival.emplace(server(), rivalId);
        PvPBattleConductor::instance() = [this] { return &conductor; };
        root = StateMachine::createRoot();
        enterBattle();
    }

    /// The machine takes its events on its own frame.
    void enterBattle()
    {
        StateMachine::dispatchEventRoot(PvPEventAct::Start);
        root->update(kFrame);
    }

    [[nodiscard]] bool stepMachineUntil(const std::function<bool()>& condition)
    {
        return stepUntil(
            [&] {
                root->update(kFrame);
                return condition();
            },
            15);
    }

    ~RoomProvider() override
    {
        facade.clear();
        StateMachine::resetRoot();
        PvPBattleConductor::instance() = nullptr;
    }

    /// The quest room list as a server would give it that lists these duel rooms and their hosts.
    void listRooms(const std::vector<std::pair<std::string, int>>& rooms)
    {
        std::string body = R"({"has_next":0,"quest_rooms":[)";
        for (const auto& [id, host] : rooms)
            body += std::string(body.back() == '[' ? "" : ",") + R"({"id":")" + id + R"(","host_hunter":{"id":)" +
                    std::to_string(host) + "}}";
        server().addFault({.path = "/quests/all/get", .status = 200, .body = body + "]}"});
    }

    /// A duel room's name that the game server issued to this hunter, which is the only kind that the room service
    /// opens.
    std::string duelRoomId()
    {
        std::string id;
        server().edit([&](server::api::World& world) {
            id = server::api::newPvPRoomId(world);
            server::api::issueRoomId(world, hunterId(), id);
        });
        return id;
    }

    bool joinOrCreate(int wantedHost)
    {
        joined = false;
        PvPPhotonRoomProvider::getInstance()->joinOrCreateRoom({int(hunterId()), wantedHost, 0, false},
                                                               [this] { joined = true; });
        return stepMachineUntil([this] { return joined || !inBattle(); }) && joined;
    }

    bool inBattle() const { return dynamic_cast<const StateMachine::Battle*>(root->current().get()) != nullptr; }

    std::optional<RoomGuest> rival;
    Conductor conductor;
    std::shared_ptr<StateMachine> root;
    bool joined = false;
};

TEST_F(RoomProvider, JoinsTheFirstRoomOfAWantedHostAndLaterCallsStillWantThatHost)
{
    const std::string room = duelRoomId();
    ASSERT_EQ(rival->createDuel(room), 0);
    const int stranger = 100001;
    listRooms({{"pvp-404", stranger}, {room, rival->hunterId}});
    ASSERT_TRUE(joinOrCreate(rival->hunterId)) << facade.getNetworkLogicState();
    EXPECT_EQ(PvPPhotonRoomProvider::getInstance()->getCurrentlyJoinedRoomId(), room);
    stepFor(0.2f);
    rival->step();
    EXPECT_EQ(rival->received(Photon::ReceiveCode::HunterUpdated).back().payload.size(), 2);
    EXPECT_EQ(server().requestCount("/quests/idgen"), 0u);

    // Wanted hosts are only ever added to: the rival's room is still taken when another is wanted.
    facade.clear();
    stepFor(0.5f);
    listRooms({{room, rival->hunterId}});
    ASSERT_TRUE(joinOrCreate(stranger));
    EXPECT_EQ(PvPPhotonRoomProvider::getInstance()->getCurrentlyJoinedRoomId(), room);
    EXPECT_TRUE(inBattle());
}

TEST_F(RoomProvider, WithoutAWantedHostItCreatesARoomUnderANewIdAndHostsIt)
{
    const std::string room = duelRoomId();
    std::string page;
    server().addFault({.path = "/quests/all/get",
                       .status = 200,
                       .body = R"({"has_next":0,"quest_rooms":[]})",
                       .when = [&](const std::string&, const std::string& body) { return page = body, true; }});
    server().addFault({.path = "/quests/idgen", .status = 200, .body = R"({"quest_room_id":")" + room + R"("})"});
    ASSERT_TRUE(joinOrCreate(rival->hunterId)) << facade.getNetworkLogicState();
    EXPECT_THAT(page, testing::AllOf(testing::HasSubstr(R"("limit":10)"), testing::HasSubstr(R"("offset":0)")));
    EXPECT_EQ(PvPPhotonRoomProvider::getInstance()->getCurrentlyJoinedRoomId(), room);
    // Hosted by this hunter: the rival comes in as the guest.
    EXPECT_EQ(rival->joinDuel(room), 0);
}

TEST_F(RoomProvider, EveryFailureReachesTheDuelsMachineAndNotTheCaller)
{
    struct Case {
        const char* name;
        std::function<void(server::LocalServer&)> trouble;
    };
    const Case cases[] = {
        {"the room list fails", [](auto& server) { server.addFault({.path = "/quests/all/get", .status = 500}); }},
        {"no new id", [](auto& server) { server.addFault({.path = "/quests/idgen", .status = 500}); }},
        // The room service opens duel rooms only under the game server's duel names.
        {"the creation is refused", [](auto&) {}},
        {"the wanted host's room is full",
         [this](auto&) {
             // Alone for long enough, its host is given a computer opponent.
             const std::string full = duelRoomId();
             ASSERT_EQ(rival->createDuel(full), 0);
             for (float spent = 0; spent < server::rooms::PvPRoom::kComputerAfterSeconds + 1; spent += kFrame) {
                 step();
                 rival->client.service();
             }
             listRooms({{full, rival->hunterId}});
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        enterBattle();
        ASSERT_TRUE(inBattle());
        each.trouble(server());
        EXPECT_FALSE(joinOrCreate(rival->hunterId));
        EXPECT_FALSE(inBattle());
        server().clearFaults();
        facade.clear();
        stepFor(0.5f);
    }

    // A disconnection once in the room.
    enterBattle();
    server().addFault(
        {.path = "/quests/idgen", .status = 200, .body = R"({"quest_room_id":")" + duelRoomId() + R"("})"});
    ASSERT_TRUE(joinOrCreate(rival->hunterId));
    PvPPhotonRoomProvider::getInstance()->disconnect();
    EXPECT_TRUE(stepMachineUntil([&] { return !inBattle(); }));
}

} // namespace
} // namespace QVN::PvP
