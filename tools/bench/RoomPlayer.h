// A player's room client for the benchmarks, as the quest map uses it: it connects, opens a room under the name that
// the game server issued and starts the quest alone.
#pragma once

#include "game/records/Deployment.h"
#include "game/records/RoomProtocol.h"
#include "platform/rooms/Client.h"
#include "tools/bench/ApiPlayer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace bench {

class RoomPlayer : private ExitGames::LoadBalancing::Listener {
public:
    explicit RoomPlayer(const QVN::Deployment& deployment) : _deployment(deployment) {}

    /// Begins to connect as the player; service() until it is answered.
    void connect(const Player& player)
    {
        using namespace QVN::Photon;
        using ExitGames::Common::JString;
        _client.connect({.credentials = {{kTicketCredential, JString::fromUtf8(player.sessionTicket())}}},
                        JString::fromUtf8(kUserNamePrefix + std::to_string(player.hunterId)), _deployment.room_host,
                        _deployment.room_port);
    }

    void service() { _client.service(); }
    /// Whether it connected, once it has been answered.
    std::optional<bool> isConnected() const
    {
        return _failed || _isConnected ? std::optional(_isConnected && !_failed) : std::nullopt;
    }

    /// Whether the quest started within a minute.
    bool startQuest(const Player& player, const std::string& roomId)
    {
        using namespace QVN::Photon;
        using ExitGames::Common::JString;
        connect(player);
        if (!_await([&] { return _isConnected; }))
            return false;
        _client.getLocalPlayer().customProperties = {{Property::HunterId, int(player.hunterId)},
                                                     {Property::GameType, JString::fromUtf8(kQuestGameType)}};
        _client.opCreateRoom(JString::fromUtf8(roomId), {.maxPlayers = kQuestRoomSize,
                                                         .customProperties = {{Property::QuestType, 1},
                                                                              {Property::QuestId, 1},
                                                                              {Property::PlayType, kSoloPlayType}}});
        if (!_await([&] { return _isInRoom; }))
            return false;
        _client.opCustom(ExitGames::Photon::OperationRequest{nByte(SendCode::QuestStart)});
        return _await([&] { return _hasStarted; });
    }

    /// Says it has loaded and, once the room has heard it, that it is ready, so that the battle begins; then keeps
    /// the link serviced for `length`.
    void fight(std::chrono::milliseconds length)
    {
        using namespace QVN::Photon;
        const auto ready = [&](int kind) {
            ExitGames::Photon::OperationRequest request{nByte(SendCode::QuestReady)};
            request.parameters[nByte(0)] = nByte(kind);
            _client.opCustom(request);
        };
        ready(ReadyKind::Loaded);
        if (!_await([&] { return _readies > 0; }))
            return;
        ready(ReadyKind::WaveReady);
        const auto end = std::chrono::steady_clock::now() + length;
        while (!_failed && std::chrono::steady_clock::now() < end) {
            _client.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    /// Leaves as a game that closes the battle does, and waits until the link is let go.
    void leave()
    {
        _client.disconnect();
        _await([&] { return _failed; });
    }

private:
    bool _await(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && !_failed && std::chrono::steady_clock::now() < deadline) {
            _client.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done() && !_failed;
    }

    void connectionErrorReturn(int) override { _failed = true; }
    void clientErrorReturn(int) override {}
    void warningReturn(int) override {}
    void serverErrorReturn(int) override { _failed = true; }
    void connectReturn(int errorCode) override { (errorCode ? _failed : _isConnected) = true; }
    void disconnectReturn() override { _failed = true; }
    void createRoomReturn(const ExitGames::LoadBalancing::JoinResult& result) override
    {
        (result.errorCode ? _failed : _isInRoom) = true;
    }
    void joinOrCreateRoomReturn(const ExitGames::LoadBalancing::JoinResult&) override {}
    void joinRoomReturn(const ExitGames::LoadBalancing::JoinResult&) override {}
    void joinRandomRoomReturn(const ExitGames::LoadBalancing::JoinResult&) override {}
    void leaveRoomReturn(int) override {}
    void joinRoomEventAction(int, const std::vector<int>&, const ExitGames::LoadBalancing::Player&,
                             const ExitGames::Common::Hashtable&) override
    {
    }
    void leaveRoomEventAction(int, bool, const ExitGames::Common::Hashtable&) override {}
    void onQVNEventAction(int, nByte code, const ExitGames::Common::Hashtable&) override
    {
        _hasStarted = _hasStarted || code == nByte(QVN::Photon::ReceiveCode::QuestStart);
        _readies += code == nByte(QVN::Photon::ReceiveCode::QuestReady);
    }

    const QVN::Deployment& _deployment;
    ExitGames::LoadBalancing::Client _client{*this, QVN::Photon::kApplicationId, QVN::Photon::kApplicationVersion};
    bool _isConnected = false;
    bool _isInRoom = false;
    bool _hasStarted = false;
    int _readies = 0;
    bool _failed = false;
};

} // namespace bench
