// One quest room: its lobby (members, helpers, brought-in items, chat) and, once the host has started, its battle.
// It knows players only by number, and nothing of the transport.
#pragma once

#include "server/rooms/Room.h"
#include "server/rooms/battle/Battle.h"
#include "server/rooms/battle/Fingers.h"

namespace server::rooms {

class QuestRoom final : public Room {
public:
    /// The first to be admitted is the host. `info` has no members yet.
    QuestRoom(RoomInfo info, std::vector<QuestWave> waves, RoomServices services, Outlet& outlet, uint32_t seed);

    RoomInfo info() const override;
    std::vector<Receive::HunterState> party() const override;

    /// A multi room in its lobby, with its host still there.
    bool isOpen() const override { return _info.isMulti && !_battle && !_hostHasLeft; }
    bool isFull() const override { return std::ssize(_members) >= _info.maxMembers; }
    bool isAbandoned() const override { return _hostHasLeft; }
    bool hasHunter(int hunterId) const override;

    int admit(int hunterId, const FighterData& data) override;
    void leave(int player) override;
    void handle(int player, const Operation& operation) override;
    void update(float dt) override;

private:
    void _seat(int player, int hunterId, const FighterData& data);
    void _handleInLobby(int player, const Operation& operation);
    void _chat(int player, const std::string& text);
    void _bringItem(int player, const Operation& operation);
    void _callHelpers(const Operation& operation);
    void _start();
    GameEvent _itemsEvent(int sender) const;
    void _tell(const GameEvent& event);

    RoomInfo _info;
    std::vector<QuestWave> _waves;
    RoomServices _services;
    Outlet& _outlet;
    uint32_t _seed;

    std::vector<Hunter> _members;        ///< By slot.
    std::map<int, std::set<int>> _items; ///< By player number, like the one below.
    std::map<int, Fingers> _itemPresses;
    int _nextPlayer = 1;
    bool _hostHasLeft = false;
    std::optional<Battle> _battle;
};

} // namespace server::rooms
