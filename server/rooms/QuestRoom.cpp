#include "server/rooms/QuestRoom.h"

#include "server/rooms/battle/Balance.h"

namespace server::rooms {
namespace {

constexpr int kHost = 1;
/// Counts down from here. Clients read -1 as "missing".
constexpr int kFirstHelper = -2;

/// Potions are each hunter's own. The others work for the whole party, so one hunter pays for each.
constexpr int kPotionItem = 1;
constexpr int kLastItem = 4;

} // namespace

QuestRoom::QuestRoom(RoomInfo info, std::vector<QuestWave> waves, RoomServices services, Outlet& outlet, uint32_t seed)
    : SeatedRoom(std::move(info), services, outlet), _waves(std::move(waves)), _seed(seed)
{
}

RoomInfo QuestRoom::info() const
{
    RoomInfo info = _info;
    for (const Hunter& hunter : _members) {
        RoomMember& member = info.members.emplace_back(hunter.hunterId, hunter.player < 0);
        if (const auto items = _items.find(hunter.player); items != _items.end())
            member.items.assign(items->second.begin(), items->second.end());
    }
    return info;
}

std::vector<Receive::HunterState> QuestRoom::party() const
{
    return partyOf(_battle ? _battle->party() : _members);
}

void QuestRoom::leave(int player)
{
    std::erase_if(_members, [player](const Hunter& hunter) { return hunter.player == player; });
    const bool hadItems = _items.erase(player) > 0;
    _itemPresses.erase(player);
    if (_battle) {
        _battle->leave(player);
    } else if (_info.started) {
        // A start that the game server refused closes the room: its players go at once, and hear of nobody else's.
    } else if (player == kHost) {
        _hostHasLeft = true;
        _tell({player, Receive::HostDisconnected{}});
    } else if (hadItems) {
        _tell(_itemsEvent(kRoomSender));
    }
}

void QuestRoom::handle(int player, const Operation& operation)
{
    if (operation.code == SendCode::FetchHunterData)
        _outlet.send(player, {player, Receive::HunterUpdated{party()}});
    else if (operation.code == SendCode::ChatMessage)
        _chat(player, operation.read<Send::ChatMessage>().text);
    else if (_battle)
        _battle->handle(player, operation);
    else if (!_info.started)
        _handleInLobby(player, operation);
}

void QuestRoom::update(float dt)
{
    for (auto& [player, fingers] : _itemPresses)
        fingers.update(dt);
    // What the players send meanwhile is heard, but nothing of the battle moves until the start is written.
    if (_battle && !_isStarting)
        _battle->update(dt);
}

void QuestRoom::_handleInLobby(int player, const Operation& operation)
{
    if (operation.code == SendCode::BringInItem)
        _bringItem(player, operation);
    else if (operation.code == SendCode::SupportNpcs && !_info.isMulti)
        _callHelpers(operation);
    else if (operation.code == SendCode::QuestStart && player == kHost)
        _start();
}

void QuestRoom::_chat(int player, const std::string& text)
{
    if (isChatText(text))
        _tell({player, Receive::ChatMessage{text}});
}

void QuestRoom::_bringItem(int player, const Operation& operation)
{
    // A fetch sends its other values as bytes, so they read as missing here.
    const auto request = operation.read<Send::BringInItem>();
    if (request.kind == QVN::Photon::kFetchBringInItems) {
        _outlet.send(player, _itemsEvent(player));
        return;
    }
    const int item = request.itemId;
    const int chosen = request.chosen;
    if (item < kPotionItem || item > kLastItem || (chosen != 0 && chosen != 1))
        return;
    // The others hear of a change, no faster than fingers can make one.
    const auto hasItem = [item](const auto& entry) { return entry.second.contains(item); };
    std::set<int>& items = _items[player];
    const bool changes = chosen
                             ? !items.contains(item) && (item == kPotionItem || std::ranges::none_of(_items, hasItem))
                             : items.contains(item);
    if (!changes || !_itemPresses[player].press()) {
        // The sender alone still hears what holds, which its own screen waits for.
        _outlet.send(player, _itemsEvent(player));
        return;
    }
    if (chosen)
        items.insert(item);
    else
        items.erase(item);
    _tell(_itemsEvent(player));
}

void QuestRoom::_callHelpers(const Operation& operation)
{
    std::erase_if(_members, [](const Hunter& hunter) { return !hunter.isPlaying(); });
    // Whoever the host names, only a hunter whom the game server offered may help, and be paid for helping.
    const auto offered = _services.backend.offeredHelpers(_info.hostHunterId, _info.questType, _info.questId);
    int player = kFirstHelper;
    const std::vector<int> hunterIds = operation.read<Send::SupportNpcs>().hunterIds;
    for (size_t index = 0; index < QVN::Photon::kQuestRoomSize && index < hunterIds.size() && !isFull(); ++index) {
        const int hunterId = hunterIds[index];
        if (hunterId <= 0 || hasHunter(hunterId) || std::ranges::find(offered, hunterId) == offered.end())
            continue;
        if (const auto data = _services.backend.fighter(hunterId))
            _seat(player--, hunterId, *data);
    }
    _tell({kHost, Receive::HunterUpdated{party()}});
}

void QuestRoom::_start()
{
    _info.started = true;
    // The battle is made at once, so that whoever leaves meanwhile has its end written after the start, but it runs
    // only once the game server has opened the players' runs, which each one's start request then finds.
    _services.writer.hand(
        _lifetime, [room = info()](RoomBackend& backend) { return backend.questStarted(room); },
        [this](bool opened) { _opened(opened); });
    for (Hunter& hunter : _members)
        hunter.potions = _items[hunter.player].contains(kPotionItem) ? balance::kPotions : 0;
    _battle.emplace(_info.id, _members, _waves, _services, _outlet, _seed);
    _isStarting = true;
}

void QuestRoom::_opened(bool opened)
{
    _isStarting = false;
    if (opened) {
        _tell({kHost, Receive::QuestStart{.party = party()}});
        return;
    }
    // Without runs nothing of the quest could be paid, so it is never fought. The room closes, and its players' games
    // show the end of their connections, as for a room that could not be opened.
    _battle.reset();
    _hostHasLeft = true; // listed no more
    for (const Hunter& hunter : _members) {
        if (hunter.isPlaying())
            _outlet.expel(hunter.player);
    }
}

GameEvent QuestRoom::_itemsEvent(int sender) const
{
    Receive::BringInItem items;
    for (const RoomMember& member : info().members) {
        if (!member.items.empty())
            items.entries.push_back({member.hunterId, member.items});
    }
    return {sender, items};
}

} // namespace server::rooms
