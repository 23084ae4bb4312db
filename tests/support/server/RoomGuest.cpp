/*
 * Plays another player through the server's rooms by way of blocking calls. A room request is sent
 * first; _awaitAnswer() then steps the rooms and services the client in turn until a listener
 * callback stores an error code in _answer. Creating and joining go through _introduce(), which
 * connects if needed and sets the player's properties before the request leaves. Game events pile
 * up in `events` as the callbacks come, and received() filters them.
 */
#include "tests/support/server/RoomGuest.h"

#include "server/api/Accounts.h"
#include "server/api/quests/RoomIds.h"

#include <utility>

namespace support {

using namespace QVN::Photon;
using ExitGames::Common::JString;

// The client gets this object as its listener before `events` and _answer are built, so no
// callback may come until the constructor has ended.
RoomGuest::RoomGuest(server::LocalServer& server, int hunterId)
    : hunterId(hunterId), client(*this, kApplicationId, kApplicationVersion), _server(server)
{
}

std::string RoomGuest::ticket() const
{
    std::string found;
    _server.edit([&](server::api::World& world) { found = roomTicketOf(world, hunterId).value_or(""); });
    return found;
}

int RoomGuest::connect(const std::string& ticket)
{
    const QVN::Deployment& deployment = _server.deployment();
    client.connect({.credentials = {{kTicketCredential, JString::fromUtf8(ticket)}}},
                   JString::fromUtf8(kUserNamePrefix + std::to_string(hunterId)), deployment.room_host,
                   deployment.room_port);
    return _awaitAnswer();
}

int RoomGuest::create(const std::string& roomId, int questId, const std::string& password, bool isMulti)
{
    _issue(roomId);
    // The creator's own player password stays empty: `password` becomes a property of the room,
    // while join() puts the one it tries on the player.
    _introduce("");
    client.opCreateRoom(JString::fromUtf8(roomId),
                        {.maxPlayers = kQuestRoomSize,
                         .customProperties = {{Property::QuestType, 1},
                                              {Property::QuestId, questId},
                                              {Property::Password, JString::fromUtf8(password)},
                                              {Property::PlayType, isMulti ? kMultiPlayType : kSoloPlayType}}});
    return _awaitAnswer();
}

int RoomGuest::join(const std::string& roomId, const std::string& password)
{
    _introduce(password);
    client.opJoinRoom(JString::fromUtf8(roomId));
    return _awaitAnswer();
}

int RoomGuest::createDuel(const std::string& roomId)
{
    _issue(roomId);
    _introduce("", kPvPGameType);
    client.opCreateRoom(JString::fromUtf8(roomId),
                        {.maxPlayers = kPvPRoomSize,
                         .customProperties = {{Property::RoomId, JString::fromUtf8(roomId)},
                                              {Property::HunterId, hunterId},
                                              {Property::GameType, JString::fromUtf8(kPvPGameType)}}});
    return _awaitAnswer();
}

int RoomGuest::joinDuel(const std::string& roomId)
{
    _introduce("", kPvPGameType);
    client.opJoinRoom(JString::fromUtf8(roomId));
    return _awaitAnswer();
}

void RoomGuest::_issue(const std::string& roomId)
{
    if (!forgesRoomIds)
        _server.edit([&](server::api::World& world) { issueRoomId(world, hunterId, roomId); });
}

// A guest that is not connected connects here with its stored ticket, so a test that wants another
// ticket must call connect(ticket) first. The properties are set before the caller's room request,
// so that they are in place when it is sent.
void RoomGuest::_introduce(const std::string& password, const char* gameType)
{
    if (!isConnected)
        connect();
    client.getLocalPlayer().customProperties = {{Property::HunterId, hunterId},
                                                {Property::GameType, JString::fromUtf8(gameType)},
                                                {Property::Password, JString::fromUtf8(password)}};
}

int RoomGuest::_awaitAnswer()
{
    // The request is already out, so this relies on the callbacks coming from step() and not from
    // within the request call: an answer stored earlier would be wiped.
    _answer.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!_answer && std::chrono::steady_clock::now() < deadline)
        step();
    // One more step takes in events that follow the answer. If a minute has brought no answer,
    // value() throws, so that a test fails instead of hanging.
    step();
    return _answer.value();
}

// The position of a value is its parameter key: {a, b} goes out as 0: a and 1: b. Nothing here
// waits for a reply.
void RoomGuest::send(SendCode code, const std::vector<Object>& values)
{
    ExitGames::Photon::OperationRequest request{nByte(code)};
    for (size_t index = 0; index < values.size(); ++index)
        request.parameters[nByte(index)] = values[index];
    client.opCustom(request);
}

void RoomGuest::step(float seconds)
{
    // The rooms go first, so that the client can pick up in the same call what they have just
    // sent.
    _server.stepRooms(seconds);
    client.service();
}

std::vector<RoomGuest::Event> RoomGuest::received(ReceiveCode code) const
{
    std::vector<Event> matching;
    std::ranges::copy_if(events, std::back_inserter(matching),
                         [code](const Event& event) { return event.code == code; });
    return matching;
}

const std::vector<ReportBurst>& reportBursts()
{
    // No burst steps the rooms between its messages; that is left to the caller.
    static const std::vector<ReportBurst> bursts = {
        {"300 hits",
         [](RoomGuest& cheat) {
             for (int count = 0; count < 300; ++count)
                 cheat.send(SendCode::HunterAttackSuccess, {nByte(1 + count % 4), nByte(100)});
         }},
        {"300 steps, each with its hit",
         [](RoomGuest& cheat) {
             for (int count = 0; count < 300; ++count) {
                 cheat.send(SendCode::HunterAttackStart, {nByte(1 + count % 4)});
                 cheat.send(SendCode::HunterAttackSuccess, {nByte(1 + count % 4), nByte(100)});
             }
         }},
        {"200 arts without a charge",
         [](RoomGuest& cheat) {
             for (int count = 0; count < 200; ++count)
                 cheat.send(SendCode::HunterSkillStart, {nByte(3)});
         }},
        {"200 charges, each let go at once",
         [](RoomGuest& cheat) {
             // Four messages a round make 800 in all.
             for (int count = 0; count < 200; ++count) {
                 cheat.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
                 cheat.send(SendCode::HunterSkillChargeLevel, {nByte(3)});
                 cheat.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::Release)});
                 cheat.send(SendCode::HunterSkillStart, {nByte(3)});
             }
         }},
    };
    return bursts;
}

void RoomGuest::connectionErrorReturn(int errorCode)
{
    isConnected = false;
    // This also ends a wait in progress, so a connection lost during a request gives its code as
    // the answer.
    _answer = errorCode;
}

void RoomGuest::connectReturn(int errorCode)
{
    isConnected = errorCode == 0;
    _answer = errorCode;
}

void RoomGuest::joinRoomEventAction(int player, const std::vector<int>&, const ExitGames::LoadBalancing::Player&,
                                    const Hashtable& party)
{
    events.push_back({ReceiveCode::HunterUpdated, player, party});
}

void RoomGuest::leaveRoomEventAction(int player, bool, const Hashtable& party)
{
    // Leaving is kept under the same code as joining, so only the sender and the payload can tell
    // them apart.
    events.push_back({ReceiveCode::HunterUpdated, player, party});
}

void RoomGuest::onQVNEventAction(int player, nByte code, const Hashtable& payload)
{
    events.push_back({ReceiveCode(code), player, payload});
}

} // namespace support
