// Who is in the duel's room, in three layers: the room's players by number, the two sides of the match (the own hunter
// and the opponent), and a screen's own copy of the sides with the ready flag that its player has set.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/base/Signal.h"
#include "game/base/Weakly.h"
#include "game/features/pvp/PvPMessaging.h"

#include <unordered_map>

namespace QVN::PvP {

struct PvPRoomPlayerInfo {
    int playerNo = 0;
    int hunterId = 0;
    int roomPositionNo = 0; ///< 0 is the room's host.
    bool ready = false;

    bool operator==(const PvPRoomPlayerInfo&) const = default;
};

/// The two sides of a match.
enum PvPMatchingRoomPosition : int { Opponent = 0, Self = 1 };

/// Signals of the room's list, by player number (the first layer) or by position (the others).
template <class Key>
struct PvPRoomSignals {
    zadurodi::Signal<void(Key, const PvPRoomPlayerInfo&)> onHunterJoined;
    zadurodi::Signal<void(Key, const PvPRoomPlayerInfo&)> onHunterUpdated;
    zadurodi::Signal<void(Key)> onHunterLeft;
    zadurodi::Signal<void(Key, const Model::Dto::PhotonMessageDto&, const PvPRoomPlayerInfo&)> onReceiveMessage;
};

/// The players of the room as its events tell them. It forgets them all when the client is in no room.
class PvPRoomManager : public PvPPhotonObserver, public PvPRoomSignals<int> {
public:
    static PvPRoomManager* getInstance();

    void onReceiveHunterUpdated(const Photon::ReceiveHunterUpdatedData& data) override;
    void onReceivePvPMatchingReadyUpdate(const Photon::ReceivePvPMacthingReadyData& data) override;
    void onReceiveChatMessage(int positionNo, int playerId, const Model::Dto::PhotonMessageDto& message) override;

    // For tests alone: what a process that plays several games in a row does between them.

    /// The players of the room that the earlier game was in, which its client never saw it leave: each is told as
    /// leaving.
    void forgetTheGame() { resetPlayerList(); }

private:
    PvPRoomManager();

    void resetPlayerList();

    std::unordered_map<int, PvPRoomPlayerInfo> _players;
    zadurodi::ScopedConnection _notConnected, _connected;
};

/// The two sides. A player whose side is taken by somebody else is ignored.
class PvPMatchingRoomManager : public PvPRoomSignals<PvPMatchingRoomPosition> {
public:
    static PvPMatchingRoomManager* getInstance();

    static PvPMatchingRoomPosition getRoomPosition(const PvPRoomPlayerInfo& player);

    size_t positionCount() const { return _positions.size(); }
    const PvPRoomPlayerInfo* at(PvPMatchingRoomPosition position) const;
    const std::unordered_map<int, PvPRoomPlayerInfo>& positions() const { return _positions; }

    // For tests alone: what a process that plays several games in a row does between them.

    /// The sides of the earlier game's room, also one whose leaving the room never told.
    void forgetTheGame();

private:
    PvPMatchingRoomManager();

    void _hunterUpdated(int playerNo, const PvPRoomPlayerInfo& player);
    void _hunterLeft(int playerNo);
    void _receiveMessage(int playerNo, const Model::Dto::PhotonMessageDto& message, const PvPRoomPlayerInfo& player);

    std::unordered_map<int, PvPRoomPlayerInfo> _positions;   ///< By PvPMatchingRoomPosition.
    std::unordered_map<int, PvPMatchingRoomPosition> _index; ///< By player number.
    std::vector<zadurodi::ScopedConnection> _connections;
};

/// One screen's copy of the sides. The own side is always there, with the flag as its player set it, which goes to the
/// room once both hunters are in it.
class PvPMatchingSceneRoomManager : public Helper::enable_smartptr_from_this<PvPMatchingSceneRoomManager>,
                                    public PvPRoomSignals<PvPMatchingRoomPosition> {
public:
    static std::shared_ptr<PvPMatchingSceneRoomManager> create();

    /// Takes over the sides that the room holds now.
    void init();
    void setSelfReadyState(bool ready);

    size_t positionCount() const { return _positions.size(); }
    const PvPRoomPlayerInfo* at(PvPMatchingRoomPosition position) const;

    static void sendSelfReadyStateToPhoton(bool ready);

private:
    PvPMatchingSceneRoomManager();

    void _hunterJoined(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player);
    void _hunterUpdated(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player);
    void _hunterLeft(PvPMatchingRoomPosition position);
    void _receiveMessage(PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message,
                         const PvPRoomPlayerInfo& player);
    void _sendSelfReadyStateToPhotonIfNeeds() const;
    PvPRoomPlayerInfo _wrappedSelfInfo(PvPMatchingRoomPosition position, PvPRoomPlayerInfo player) const;
    /// Keeps this alive while a listener runs, which may drop its screen.
    template <class Signal, class... Arguments>
    void _raise(const Signal& signal, Arguments&&... arguments);

    std::unordered_map<int, PvPRoomPlayerInfo> _positions;
    std::vector<zadurodi::ScopedConnection> _connections;
    bool _selfReady = false;
};

} // namespace QVN::PvP
