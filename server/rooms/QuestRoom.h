// One quest room: its lobby (members, helpers, brought-in items, chat) and, once the host has started, its battle.
// It knows players only by number, and nothing of the transport.
#pragma once

#include "server/rooms/SeatedRoom.h"
#include "server/rooms/battle/Fingers.h"

namespace server::rooms {

class QuestRoom final : public SeatedRoom {
public:
    /// The first to be admitted is the host. `info` has no members yet.
    QuestRoom(RoomInfo info, std::vector<QuestWave> waves, RoomServices services, Outlet& outlet, uint32_t seed);

    RoomInfo info() const override;
    std::vector<Receive::HunterState> party() const override;

    /// A multi room in its lobby, with its host still there.
    bool isOpen() const override { return _info.isMulti && !_info.started && !_hostHasLeft; }

    void leave(int player) override;
    void handle(int player, const Operation& operation) override;
    void update(float dt) override;

private:
    void _handleInLobby(int player, const Operation& operation);
    void _chat(int player, const std::string& text);
    void _bringItem(int player, const Operation& operation);
    void _callHelpers(const Operation& operation);
    void _start();
    /// The game server's word on the start: whether it opened the players' runs.
    void _opened(bool opened);
    GameEvent _itemsEvent(int sender) const;

    std::vector<QuestWave> _waves;
    uint32_t _seed;

    std::map<int, std::set<int>> _items; ///< By player number, like the one below.
    std::map<int, Fingers> _itemPresses;
    std::optional<Battle> _battle;
    /// The battle waits for the game server's word on the start.
    bool _isStarting = false;
    std::shared_ptr<const void> _lifetime = Writer::lifetime();
};

} // namespace server::rooms
