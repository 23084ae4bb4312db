// Everything between the links and the rooms: who is on which link, admission, creating, joining and leaving, and the
// lobby's room list. It takes messages in and leaves messages to be sent; it touches no socket.
#pragma once

#include "platform/rooms/Protocol.h"
#include "server/rooms/Room.h"
#include "server/rooms/battle/Battle.h"

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace server::rooms {

using ExitGames::Common::Dictionary;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;

class Switchboard {
public:
    using Link = uint64_t;

    struct Delivery {
        Link link;
        std::optional<ExitGames::Photon::Message> message; ///< Nothing, and no bytes either: close the link.
        /// A message already encoded that many links are sent alike, the lobby's list, in place of `message`.
        std::shared_ptr<const ExitGames::Common::ByteArray> bytes;
    };

    Switchboard(RoomServices services, uint32_t seed) : _services(services), _seeds(seed) {}

    /// `address` is where the link comes from.
    void opened(Link link, const std::string& address);
    void received(Link link, const ExitGames::Photon::OperationRequest& request);
    void closed(Link link);
    void update(float dt);

    std::vector<Delivery> takeDeliveries();
    std::vector<RoomInfo> rooms() const;
    /// No link, room or creation is known, and nothing is left to send: an update would change nothing.
    bool idle() const;

private:
    struct Table;

    /// A room that waits for the game server to give up its name, as its creation asked.
    struct Creation {
        uint64_t serial = 0;
        float since = 0; ///< On the switchboard's clock.
        JString name;
        Dictionary parameters;
        FighterData fighter;
        /// A quest's; none for a duel's.
        std::optional<RoomInfo> info;
        std::vector<QuestWave> waves;
    };

    struct Guest {
        std::string address;
        int hunterId = 0; ///< 0 until admitted.
        Table* table = nullptr;
        int player = 0;
        std::optional<Creation> creating;
        /// What the link sent while its creation waited, handled once it is answered.
        std::deque<ExitGames::Photon::OperationRequest> held;
    };

    struct Seat {
        Link link;
        Hashtable properties;
    };

    /// A room with the links of its players.
    struct Table final : Outlet {
        explicit Table(Switchboard& board) : board(board) {}
        void send(int player, const GameEvent& event) override;
        void expel(int player) override;

        Switchboard& board;
        JString name;
        JString password;
        Hashtable properties; ///< Without the pass word.
        bool isVisible = true;
        bool takesGuests = true;
        std::map<int, Seat> seats;
        std::unique_ptr<Room> room;
        /// Tells an answer of the game server's that comes for this room from one for a room since opened in its place.
        std::shared_ptr<const void> lifetime = Writer::lifetime();
    };

    /// Makes room for a stranger from the address: a crowd of strangers pushes out its own oldest.
    void _admitStranger(const std::string& address);
    /// The admitted link that a newcomer to a full pool pushes out, if any may be.
    std::optional<Link> _pushable() const;
    /// Closes the link, whose client hears so, and lets go of its place in a room.
    void _push(Link link);
    void _forget(std::map<Link, Guest>::iterator guest);
    // These give an error code, and have answered by themselves when it is 0.
    int _greet(Link link, const Dictionary& parameters);
    int _create(Link link, const Dictionary& parameters);
    int _createPvP(Link link, const Dictionary& parameters);
    int _join(Link link, nByte operation, Table* table, const Dictionary& parameters);
    /// Hands on the claim of the creation's name; the room opens once the game server has answered.
    void _claim(Link link, Creation creation);
    void _claimed(Link link, uint64_t serial, bool granted);
    /// Refuses the creations that have waited too long, whatever their answer will be.
    void _refuseOverdue();
    /// The guest's creation, which waits no more.
    Creation _takeCreation(Guest& guest);
    /// Handles what the link sent while its creation waited.
    void _release(Link link);
    /// To the guest's room.
    void _pass(const Guest& guest, const Dictionary& parameters, nByte code);
    /// A line of the room's chat, which reaches the room once the game server allows it.
    void _say(Link link, const ExitGames::Photon::OperationRequest& request);

    /// Nothing unless the player's properties name the hunter and the game type.
    std::optional<FighterData> _fighterOf(const Guest& guest, const Dictionary& parameters, const char* gameType);
    Table& _open(const JString& name, const Hashtable& properties, const Dictionary& parameters);
    void _seat(Link link, nByte operation, Table& table, const FighterData& data, const Dictionary& parameters);
    void _answerEntry(Link link, nByte operation, const Table& table, int player);
    void _leave(Guest& guest);
    Table* _tableNamed(const JString& name);
    bool _isTaken(const JString& name);
    Table* _anyOpenTable();
    void _sendLobby(Link link);
    void _sendGameEvent(Link link, const GameEvent& event);
    void _send(Link link, ExitGames::Photon::Message message);

    RoomServices _services;
    std::mt19937 _seeds;
    std::map<Link, Guest> _guests; ///< In the order they came.
    /// What each address and each hunter holds, kept as links come, greet and go, so that a flood costs no count.
    std::map<std::string, size_t> _strangersAt, _admittedAt;
    std::map<int, size_t> _linksOf;
    size_t _strangers = 0, _admitted = 0;
    std::list<Table> _tables;
    std::vector<Link> _expelled;
    std::vector<Delivery> _deliveries;
    Hashtable _listing;
    /// The list's message, encoded once for all who are sent it until the list changes.
    std::shared_ptr<const ExitGames::Common::ByteArray> _listingMessage;
    /// The creations that wait for their names, oldest first, by serial.
    std::map<uint64_t, Link> _claims;
    std::set<std::string> _claimedNames;
    uint64_t _lastClaim = 0;
    float _clock = 0;
    std::shared_ptr<const void> _lifetime = Writer::lifetime();
};

} // namespace server::rooms
