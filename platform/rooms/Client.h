// The room client. It calls its listener only from inside service(), in arrival order, and the listener may call any
// operation from there. An owner that looks at its state once after each service() sees every state: no request is
// answered in the first service() after it, and a service() ends with the first answer.
//
// A server that is still there answers a ping at once, so a link that hears nothing for kSilenceLimit of the client's
// clock, while it is serviced without a break, is reported lost. A break between services restarts the watch.
#pragma once

#include "platform/rooms/Listener.h"
#include "platform/rooms/Protocol.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace ExitGames::Photon {
class Transport;
}

namespace ExitGames::LoadBalancing {

class Client {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::chrono::seconds kSilenceLimit{10};
    /// Silence for this long, or a break in the services, sends a ping or restarts the watch.
    static constexpr std::chrono::seconds kPingInterval{1};

    Client(Listener& listener, Common::JString application, Common::JString version);
    ~Client();

    /// Starts afresh from any state; what the last connection had still to report is forgotten.
    /// `port` applies when `address` does not end in ":port".
    void connect(const AuthenticationValues& values, const Common::JString& userName, const std::string& address,
                 uint16_t port);
    /// Sends what is queued and is reported by a later service(). Does nothing to an idle client.
    void disconnect();
    void service();

    void opCreateRoom(const Common::JString& name, const RoomOptions& options);
    void opJoinRoom(const Common::JString& name, int cacheSliceIndex = 0);
    void opJoinRandomRoom();
    /// Always answered, unless a disconnect comes first.
    void opLeaveRoom();
    /// Sends one of the game's own operations, reliably. False, and dropped, while not connected.
    bool opCustom(const Photon::OperationRequest& request);

    /// The time by which silence is judged: the wall clock unless another is given.
    void setClock(Clock clock) { _clock = std::move(clock); }

    /// There is one region, reached directly; the choice is only remembered.
    void selectRegion(const Common::JString& region) { _region = region; }
    const Common::JString& getRegion() const { return _region; }

    /// Its properties go with the next create or join.
    Player& getLocalPlayer() { return _localPlayer; }
    const Player& getLocalPlayer() const { return _localPlayer; }
    /// Empty outside a room.
    const Room& getCurrentlyJoinedRoom() const { return _room; }
    const std::vector<Room>& getRoomList() const { return _roomList; }
    const ServiceStatistics& getStatistics() const { return _statistics; }

    void onEvent(const Photon::EventData& event);

private:
    void _send(const Photon::OperationRequest& request);
    void _requestRoom(Photon::OperationRequest request);
    void _close();
    void _leaveRoom();
    void _fail(int errorCode);
    void _receive();
    void _watchSilence();
    void _onResponse(const Photon::OperationResponse& response);
    JoinResult _enterRoom(const Photon::OperationResponse& response);
    void _onJoin(const Common::Dictionary& parameters);
    void _onLeave(const Common::Dictionary& parameters);
    void _onRooms(const Common::Hashtable& rooms);
    void _onPropertiesChanged(const Common::Dictionary& parameters);

    Listener& _listener;
    Common::JString _application;
    Common::JString _version;
    Common::JString _region;

    std::unique_ptr<Photon::Transport> _transport;
    Photon::OperationRequest _hello;
    bool _linkOpen = false;
    bool _admitted = false;

    Clock _clock = [] { return std::chrono::system_clock::now(); };
    uint64_t _heardBytes = 0;
    std::chrono::system_clock::time_point _lastHeard;
    std::chrono::system_clock::time_point _lastService;
    std::chrono::system_clock::time_point _lastPing;

    /// Answers that the client gives by itself; there are some only while it has no transport.
    std::deque<std::function<void()>> _reports;
    bool _skipNextService = false;
    bool _endService = false;

    Player _localPlayer;
    Room _room;
    std::vector<Room> _roomList;
    ServiceStatistics _statistics;
};

} // namespace ExitGames::LoadBalancing
