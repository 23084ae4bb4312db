// What the facade puts on the wire, seen by a bare service that admits the link and answers nothing else. The room
// service reads a value of the wrong width as 0, so every width is checked here.
#include "game/model/DeploymentSettings.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/Deployment.h"
#include "platform/rooms/Transport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using namespace ExitGames::Common;
namespace Wire = ExitGames::Photon;

// Stands in for the room service on a local port. It answers the greeting that the client needs to
// become connected and records every other request without an answer.
class BareService {
public:
    // The transport listens on port 0, which lets the system pick a free one, so the number has to
    // be asked for here.
    uint16_t port() const { return _transport->port(); }

    // Handles everything that has arrived and returns. It runs on the test's own thread, so the
    // service makes progress only while a test pumps it.
    void step()
    {
        while (const auto arrival = _transport->poll()) {
            // Arrivals that are not packets, and packets that do not decode, end up as no request
            // and are passed over.
            const auto message =
                arrival->kind == Wire::Transport::Arrival::Packet ? Wire::decode(arrival->bytes) : std::nullopt;
            const auto* request = message ? std::get_if<Wire::OperationRequest>(&*message) : nullptr;
            // The greeting is answered but not recorded, so the list holds only what a test caused
            // to be sent.
            if (request && request->code == Wire::Operation::Hello)
                _transport->send(arrival->link, Wire::encode(Wire::OperationResponse{request->code}));
            else if (request)
                requests.push_back(*request);
        }
        _transport->flush();
    }

    std::vector<Wire::OperationRequest> requests;

private:
    std::unique_ptr<Wire::Transport> _transport = Wire::Transport::listen("127.0.0.1", 0, 1);
};

class Sending : public testing::Test {
protected:
    // The service is a member, so it is already listening when this body asks for its port. The
    // deployment must be set before connecting, because it tells the facade where to go.
    Sending()
    {
        Deployment deployment;
        deployment.room_host = "127.0.0.1";
        deployment.room_port = service.port();
        SetDeployment(deployment);
        facade.connect();
        EXPECT_TRUE(pumpUntil([&] { return logic().getState() == State::Connected; }));
    }

    NetworkLogic& logic() { return *facade.getNetworkLogic(); }

    /// With no time passing, so that the facade never abandons a join that nobody answers.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // The limit is taken from the real clock, since the facade is told that no time passes. A
        // condition that never comes true costs five seconds and then fails the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            service.step();
            facade.run(0);
        }
        // Asks once more, so the result tells a condition that was met from a deadline that ran
        // out.
        return condition();
    }

    // Old requests are dropped first, so the one returned belongs to this send. It is returned by
    // value because the next call clears the list; if nothing arrives, the test is marked as
    // failed and gets an empty request.
    Wire::OperationRequest sent(const std::function<void()>& send)
    {
        service.requests.clear();
        send();
        EXPECT_TRUE(pumpUntil([&] { return !service.requests.empty(); }));
        return service.requests.empty() ? Wire::OperationRequest{} : service.requests.back();
    }

    BareService service;
    PhotonManager& facade = *PhotonManager::getInstance();
};

TEST_F(Sending, EachOperationHasItsCodeAndItsWidths)
{
    using Skill = PvPHunterDefenceCheckAttackType;
    // Expected bytes are built the way they travel: an argument of 300 must arrive as 300 - 256 =
    // 44. Bare numbers in the table below are expected as ints, or as a float for the speed.
    const auto b = [](int value) { return Object(nByte(value)); };
    const struct {
        std::function<void()> send;
        SendCode code;
        Dictionary parameters;
    } cases[] = {
        {[&] { facade.sendHunterAttackStart(300); }, SendCode::HunterAttackStart, {{0, b(44)}}},
        {[&] { facade.sendHunterDefenceAnime(2); }, SendCode::HunterDefenceAnime, {{0, b(2)}}},
        {[&] { facade.sendHunterDefenceCheck(7, 1, 80, 3); },
         SendCode::HunterDefenceCheck,
         {{0, b(7)}, {1, b(1)}, {2, b(80)}, {3, b(3)}}},
        {[&] { facade.sendQuestLoseEvent(1); }, SendCode::QuestLose, {{0, b(1)}}},
        {[&] { facade.sendHunterAttackSuccess(4, 90); }, SendCode::HunterAttackSuccess, {{0, b(4)}, {1, b(90)}}},
        {[&] { facade.sendQuestStart(); }, SendCode::QuestStart, {}},
        {[&] { facade.sendQuestReady(); }, SendCode::QuestReady, {{0, b(1)}}},
        {[&] { facade.sendQuestLoadComplete(); }, SendCode::QuestReady, {{0, b(0)}}},
        {[&] { facade.sendHunterSkillStart(3); }, SendCode::HunterSkillStart, {{0, b(3)}}},
        {[&] { facade.sendFetchHunterData(); }, SendCode::FetchHunterData, {}},
        {[&] { facade.sendChatMessage("よろしく"); }, SendCode::ChatMessage, {{0, JString(L"よろしく")}}},
        {[&] { facade.sendBurstRequest(1); }, SendCode::BurstRequest, {{0, b(1)}}},
        {[&] { facade.sendUsingPotion(1); }, SendCode::UsingPotion, {{0, b(1)}}},
        {[&] { facade.sendHunterSkillAnimation(HunterSkillAnimationType::Release); },
         SendCode::HunterSkillAnimation,
         {{0, b(3)}}},
        {[&] { facade.sendHunterSkillChargeLevel(2); }, SendCode::HunterSkillChargeLevel, {{0, b(2)}}},
        {[&] { facade.sendBringInItem(2, 3, true); }, SendCode::BringInItem, {{0, b(2)}, {1, 3}, {2, b(1)}}},
        {[&] { facade.sendFetchBringInItem(); }, SendCode::BringInItem, {{0, b(3)}, {1, b(255)}, {2, b(255)}}},
        {[&] { facade.sendUseSummonMonster(5); }, SendCode::UseSummonMonster, {{0, 5}}},
        {[&] {
             // Each id becomes a parameter of its own, numbered from 0 and sent as an int, so -7
             // keeps its sign. An empty list sends the operation with no parameters.
             facade.sendSupportNpcs({5, -7});
         },
         SendCode::SupportNpcs,
         {{0, 5}, {1, -7}}},
        {[&] { facade.sendSupportNpcs({}); }, SendCode::SupportNpcs, {}},
        {[&] { facade.sendPvPHunterDefenceCheck(9, 2, 70, Skill::Skill, 4); },
         SendCode::PvPHunterDefenceCheck,
         {{0, b(9)}, {1, b(2)}, {2, b(70)}, {3, b(2)}, {4, b(4)}}},
        {[&] { facade.sendPvPMatcningReadyUpdate(PvPReadyType::NotReady); },
         SendCode::PvPMatchingReadyUpdate,
         {{0, b(2)}}},
        {[&] { facade.sendPvPButtonTapWhileStun(); }, SendCode::PvPButtonTapWhileStun, {}},
        {[&] { facade.sendGameSpeedChange(1.5f); }, SendCode::GameSpeedChange, {{0, 1.5f}}},
        // Values travel by their place in the table, whatever its keys.
        {[&] {
             // Key 2 comes first in the table, so its text leaves as parameter 0, and keys 0 and 1
             // follow as parameters 1 and 2.
             logic().sendEventWithUDP(nByte(SendCode::ChatMessage), {{2, L"c"}, {0, L"a"}, {1, L"b"}});
         },
         SendCode::ChatMessage,
         {{0, L"c"}, {1, L"a"}, {2, L"b"}}},
    };
    // All cases run over one connection, one after another, so a send must not depend on an answer
    // to the one before.
    for (const auto& [send, code, parameters] : cases) {
        const auto request = sent(send);
        EXPECT_EQ(request.code, nByte(code));
        EXPECT_EQ(request.parameters, parameters) << int(code);
    }
}

TEST_F(Sending, RoomsCarryTheirPropertiesAndOnlyThisRoomsPassWord)
{
    const auto room = [](const Wire::OperationRequest& request) {
        return request.parameters.get(Wire::Parameter::RoomProperties).as<Hashtable>();
    };
    const auto player = [](const Wire::OperationRequest& request) {
        return request.parameters.get(Wire::Parameter::PlayerProperties).as<Hashtable>();
    };
    // What the player's own table must be when creating a quest room or joining one without a
    // password. It is compared whole, so an additional property fails the test.
    const Hashtable quester{{Property::HunterId, 77}, {Property::GameType, L"Quest"}};

    // The password is empty, and the expected room table has no entry for it, not an entry with
    // empty text.
    auto request = sent([&] { facade.opCreateRoom("12", 1, 5, 77, "", "Quest", 2); });
    EXPECT_EQ(request.code, Wire::Operation::CreateRoom);
    EXPECT_EQ(room(request), (Hashtable{{Property::QuestType, 1},
                                        {Property::QuestId, 5},
                                        {Property::RoomId, L"12"},
                                        {Property::HunterId, 77},
                                        {Property::GameType, L"Quest"},
                                        {Property::PlayType, 2}}));
    // The widths count here as well: the number of players is a byte and both waiting times are
    // ints.
    EXPECT_EQ(request.parameters.get(Wire::Parameter::MaxPlayers), Object(nByte(4)));
    EXPECT_EQ(request.parameters.get(Wire::Parameter::PlayerTtl), Object(5000));
    EXPECT_EQ(request.parameters.get(Wire::Parameter::EmptyRoomTtl), Object(10000));
    EXPECT_EQ(player(request), quester);

    // When creating, the password belongs to the room's table, and the player's table stays as it
    // was without one.
    request = sent([&] { facade.opCreateRoom("12", 1, 5, 77, "ひみつ", "Quest", 1); });
    EXPECT_EQ(room(request)[Property::Password], Object(L"ひみつ"));
    EXPECT_EQ(player(request), quester);

    // When joining, it travels the other way, in the player's table, where the room service can
    // compare it with the room's.
    request = sent([&] { facade.opJoinRoom("12", 77, "ひみつ"); });
    EXPECT_EQ(request.code, Wire::Operation::JoinRoom);
    EXPECT_EQ(player(request)[Property::Password], Object(L"ひみつ"));
    EXPECT_FALSE(request.parameters.contains(Wire::Parameter::CacheSlice));
    // The same join without a password must send the plain table again: the one given just before
    // may not linger in the client.
    EXPECT_EQ(player(sent([&] { facade.opJoinRoom("12", 77, ""); })), quester);

    // A PvP room takes two players instead of four, and its table has no quest type, quest id or
    // play type.
    request = sent([&] { facade.opPvPCreateRoom("13", 77, 0, false); });
    EXPECT_EQ(room(request),
              (Hashtable{{Property::RoomId, L"13"}, {Property::HunterId, 77}, {Property::GameType, L"PvP"}}));
    EXPECT_EQ(request.parameters.get(Wire::Parameter::MaxPlayers), Object(nByte(2)));
}

TEST_F(Sending, AnExitLeavesOnceAndThenOnlyServices)
{
    // The room client keeps its listeners for good.
    static struct : NetworkLogicListener {
        void stateUpdate(State state) override { states.push_back(state); }
        std::vector<State> states;
    } heard;
    // Registered after the connection stands, so the first state heard is the joining below.
    logic().registerForStateUpdates(&heard);
    int failures = 0;
    facade.addCallbackOnConnected({}, [&] { ++failures; });

    // Nobody answers the join, so the exit comes while the client is still joining.
    sent([&] { facade.opJoinRoom("12", 77, ""); });
    logic().setLastInput(Input::Exit);
    facade.run(0);
    // One run is enough to consume the exit, so that it is not acted on again in the next run.
    EXPECT_EQ(logic().getLastInput(), Input::None);
    ASSERT_TRUE(pumpUntil([&] { return logic().getState() == State::Disconnected; }));
    // Once disconnected, a second exit must change nothing: the states below end at the first
    // Disconnected.
    logic().setLastInput(Input::Exit);
    logic().run();
    EXPECT_EQ(heard.states, (std::vector{State::Joining, State::Disconnecting, State::Disconnected}));
    // The waiting callback is told of the failure once, although the client was run many times on
    // the way down.
    EXPECT_EQ(failures, 1);
}

} // namespace
