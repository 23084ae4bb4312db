// Opens a quest room in one step: connect, then create or join. It keeps no state; each step lives in the facade's
// single state slots, which the next call or the next screen replaces.
#pragma once

#include <functional>
#include <string>

namespace QVN::Photon {

struct CreateAndJoinRoomParam {
    int questType = 0;
    int questId = 0;
    int hunterId = 0;
    std::string password;      ///< Empty for an open room.
    bool playTypeFlag = false; ///< True for a room that other players may join.
};

class PhotonRoomProvider {
public:
    using Action = std::function<void()>;

    /// Only `create()` makes the one that the game uses. Public so that the registry can put it back by assigning
    /// it anew, which also covers a member that it may come to hold.
    PhotonRoomProvider() = default;

    /// The one instance.
    static PhotonRoomProvider* create();
    bool init() { return true; }

    void connect();
    /// Only sets the slots; it starts no connection.
    void connect(Action onConnected, std::function<void(int)> onError);

    /// A refused create is tried a few more times, each with a new room id, before `onFailure` runs.
    void createAndJoinRoom(const CreateAndJoinRoomParam& param, Action onSuccess, Action onFailure);
    /// When connected: asks the game server for a room id and creates that room.
    void createAndJoinRoom(const CreateAndJoinRoomParam& param, Action onFailure);
    void createAndJoinRoom();

    void joinRoom(const std::string& roomId, Action onSuccess, Action onFailure, const std::string& password);
    void joinRoom(const std::string& roomId, const std::string& password);

    /// Leaves and disconnects; `onLeft` runs once the disconnect is reported.
    void leaveRoom(Action onLeft);
    void leaveRoom();

    std::string getCurrentlyJoinedRoomId() const;
    bool _isRoomExist(const std::string& roomId) const;

private:
    void _connectThen(Action enterRoom, Action onSuccess, Action onFailure);
    void _setJoinRoomEvent(Action onSuccess, Action onFailure);
};

} // namespace QVN::Photon
