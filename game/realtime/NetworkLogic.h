// The one owner of the room client. It turns the client's callbacks into connection states, and game events into
// events of the global event system. Only the real-time facade drives it; main thread only.
#pragma once

#include "game/realtime/NetworkState.h"
#include "platform/rooms/Client.h"

namespace QVN::Photon {

/// An instruction for the next run().
enum class Input { None, NoCandidate, EasyJoin, Exit };

// Requests leave through the op methods, which return nothing. Their outcome comes through the
// listener overrides, so a caller learns of success or failure from the state and its listeners,
// not from the call.
class NetworkLogic : public ExitGames::LoadBalancing::Listener {
public:
    using Hashtable = ExitGames::Common::Hashtable;
    using JString = ExitGames::Common::JString;
    using JoinResult = ExitGames::LoadBalancing::JoinResult;
    using Player = ExitGames::LoadBalancing::Player;
    using Room = ExitGames::LoadBalancing::Room;

    // No listener is registered while this runs, so a state set here would be reported to nobody;
    // the facade registers itself straight after construction.
    NetworkLogic();

    void connect(const ExitGames::LoadBalancing::AuthenticationValues& values);
    /// The state changes only once the client has reported it.
    void disconnect() { _client.disconnect(); }
    void run();

    State getState() const { return _stateAccessor.getState(); }
    // Overwrites the recorded state and asks nothing of the client. Listeners hear Initialized at
    // once, which the facade relies on to fail the callbacks still pending when it abandons a
    // connect or join.
    void resetState() { _stateAccessor.setState(State::Initialized); }
    // There is no way to unregister, and a listener registered twice hears each change twice.
    void registerForStateUpdates(NetworkLogicListener* listener) { _stateAccessor.registerForStateUpdates(listener); }
    // Holds a single instruction: a second call overwrites the first.
    void setLastInput(Input input) { _lastInput = input; }
    Input getLastInput() const { return _lastInput; }

    void opCreateRoom(const std::string& roomId, int questType, int questId, int hunterId, const std::string& password,
                      const std::string& gameType, int playType);
    // The two unnamed parameters receive what the facade calls unusedNumber and unusedFlag.
    void opPvPCreateRoom(const std::string& roomId, int hunterId, int, bool);
    void opJoinRoom(const std::string& roomId, int hunterId, const std::string& password);
    void opPvPJoinRoom(const std::string& roomId, int hunterId);
    void opJoinRandomRoom() { _client.opJoinRandomRoom(); }
    // The facade's leaveRoom() follows this with disconnect() in the same call, without waiting
    // for leaveRoomReturn().
    void opLeaveRoom() { _client.opLeaveRoom(); }
    // For leaving a room while keeping the connection: the facade's justLeaveRoom() calls this and
    // no disconnect().
    void opPvPLeaveRoom();

    /// Sends the payload's values, reliably, numbered by their position. Its keys do not travel.
    void sendEventWithUDP(nByte code, const Hashtable& payload);

    const Player& getCurrentPlayer() const { return _client.getLocalPlayer(); }
    const Room& getCurrentlyJoinedRoom() const { return _client.getCurrentlyJoinedRoom(); }
    std::string getCurrentlyJoinedRoomName() const { return getCurrentlyJoinedRoom().name.toUtf8(); }
    const std::vector<Player>& getCurrentlyJoinedRoomPlayers() const { return getCurrentlyJoinedRoom().players; }
    int getJoinedRoomMasterId() const { return getCurrentlyJoinedRoom().masterClientNumber(); }
    // Goes by the recorded state, not by the client's room, so Joining and Leaving both give
    // false.
    bool isRoomJoined() const { return getState() == State::Joined; }
    long long getRoomID() const;
    std::string getRoomInfo() const;
    int checkPositionNo();

    const std::vector<Room>& getRoomList() const { return _client.getRoomList(); }
    bool isRoomExists() const;
    bool isRoomExist(const std::string& name) const;
    JString getEasyJoinRoomName() const;
    int numJoinedPlayers(const std::string& name) const;

    std::string getPhotonInfoPlayersIngames() const;
    std::string getPhotonInfoGamesRunning() const;
    std::string getPhotonInfoPlayersOnline() const;
    std::string toStringNetworkLogicState() const;
    static std::string getSendOpCode(int code);
    static std::string getReceivePhotonEventType(int code);

    void connectionErrorReturn(int errorCode) override;
    void clientErrorReturn(int errorCode) override;
    void warningReturn(int warningCode) override;
    void serverErrorReturn(int errorCode) override;
    void connectReturn(int errorCode) override;
    void disconnectReturn() override;
    void createRoomReturn(const JoinResult& result) override;
    void joinOrCreateRoomReturn(const JoinResult& result) override;
    void joinRoomReturn(const JoinResult& result) override;
    // A random join ends in the same handler as a created room, so a change to createRoomReturn()
    // affects both.
    void joinRandomRoomReturn(const JoinResult& result) override { createRoomReturn(result); }
    void leaveRoomReturn(int errorCode) override;
    void joinRoomEventAction(int playerNr, const std::vector<int>&, const Player&, const Hashtable& data) override;
    void leaveRoomEventAction(int playerNr, bool, const Hashtable& data) override;
    void onQVNEventAction(int playerNr, nByte eventCode, const Hashtable& payload) override;
    void onAvailableRegions(const std::vector<JString>& regions, const std::vector<JString>&) override;

private:
    void _setPlayerProperties(int hunterId, const std::string& gameType, const std::string& password = "");
    void _createRoom(const std::string& roomId, int maxPlayers, Hashtable properties);
    void _joinRoom(const std::string& roomId, int cacheSliceIndex);
    const Room* _listedRoom(const std::string& name) const;
    void _report(const std::string& event, const std::string& codeName, int code) const;

    // Held by value, so a fresh client takes a fresh NetworkLogic; the facade's forgetTheGame()
    // builds one for that.
    ExitGames::LoadBalancing::Client _client;
    JString _roomName;
    int _localPlayerNr = 0;
    // The single record of the state: getState(), isRoomJoined() and the facade's checks read it,
    // and its setState() is what tells the listeners.
    StateAccessor _stateAccessor;
    Input _lastInput = Input::None;
    int _lastReportedPlayerNr = 0;
    int _positionCounter = 0;
};

} // namespace QVN::Photon
