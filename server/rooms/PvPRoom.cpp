/*
 * Runs a duel room from the wait for an opponent through its rematches. Arrivals and departures
 * change who is seated, operations from players set their ready flags or go on to the running
 * duel, and update() drives that duel and two countdowns: one until a computer opponent is seated,
 * one until it is ready. When the room is full and all are ready, a new Duel replaces the last.
 */
#include "server/rooms/PvPRoom.h"

namespace server::rooms {
namespace {

using QVN::Photon::PvPReadyType;

// Must stay negative: the tests for `player < 0` in this file tell a computer from a player by it.
constexpr int kComputerPlayer = -1;

/// How the duel judges guards and flinches; the start of each duel tells both players.
constexpr int kSkillHitsFlinch = 1;
constexpr int kJustGuardRate = 100;
constexpr int kSkillJustGuardRate = 50;

} // namespace

PvPRoom::PvPRoom(RoomInfo info, RoomServices services, Outlet& outlet, uint32_t seed)
    : SeatedRoom(std::move(info), services, outlet), _seeds(seed)
{
    _info.isPvP = true;
    _info.isMulti = true;
    _info.maxMembers = QVN::Photon::kPvPRoomSize;
}

RoomInfo PvPRoom::info() const
{
    RoomInfo info = _info;
    info.started = _started;
    for (const Hunter& member : _members)
        info.members.push_back({member.hunterId, member.player < 0});
    return info;
}

std::vector<Receive::HunterState> PvPRoom::party() const
{
    std::vector<Receive::HunterState> party;
    for (const Hunter& member : _members) {
        // The duel fights with its own copies of the hunters, so the current state is there; the
        // seated member serves before the first duel, or when the duel does not hold that player.
        const Hunter* fighter = nullptr;
        if (_duel) {
            const auto found = std::ranges::find(_duel->fighters(), member.player, &Hunter::player);
            fighter = found == _duel->fighters().end() ? nullptr : &*found;
        }
        party.push_back((fighter ? *fighter : member).state());
    }
    return party;
}

int PvPRoom::admit(int hunterId, const FighterData& data)
{
    _aloneSeconds = 0;
    return SeatedRoom::admit(hunterId, data);
}

void PvPRoom::leave(int player)
{
    // Asked before the erase, which moves the next member to the front. The slot is tested too,
    // since being in front does not by itself make a member the host.
    const bool wasHost = !_members.empty() && _members.front().player == player && _members.front().slot == 0;
    std::erase_if(_members, [player](const Hunter& member) { return member.player == player; });
    _ready.erase(player);
    if (_duel)
        _duel->abandon(player);
    if (wasHost && !_started)
        _hostHasLeft = true;
    // A computer opponent stays only for the player it was seated for.
    if (!_started) {
        std::erase_if(_members, [](const Hunter& member) { return member.player < 0; });
        std::erase_if(_ready, [](int seated) { return seated < 0; });
    }
    _computerReadyIn.reset();
    _aloneSeconds = 0;
}

// The code picks the branch first, so a ready change sent during a duel is dropped and does not
// reach the duel. Other operations are ignored until there is one.
void PvPRoom::handle(int player, const Operation& operation)
{
    if (operation.code == SendCode::FetchHunterData) {
        _outlet.send(player, {player, Receive::HunterUpdated{party()}});
    } else if (operation.code == SendCode::ChatMessage) {
        const std::string text = operation.read<Send::ChatMessage>().text;
        if (isChatText(text))
            _tell({player, Receive::ChatMessage{text}});
    } else if (operation.code == SendCode::PvPMatchingReadyUpdate) {
        // Between duels, for the first one and for each rematch.
        if (_isBetweenDuels())
            _setReady(player, operation.read<Send::PvPMatchingReadyUpdate>().value);
    } else if (_duel) {
        _duel->handle(player, operation);
    }
}

void PvPRoom::update(float dt)
{
    if (_duel)
        _duel->update(dt);
    if (_computerReadyIn && (*_computerReadyIn -= dt) <= 0) {
        // Cleared first, so that the countdown fires once; _setReady() may start the duel straight
        // away.
        _computerReadyIn.reset();
        if (const Hunter* computer = _computer())
            _setReady(computer->player, int(PvPReadyType::Ready));
    }
    if (_started)
        return;
    const bool isAlone = _members.size() == 1 && _members.front().player > 0;
    // The time is added last in the chain, so it grows only while one player sits alone in a room
    // whose host has not left.
    if (isAlone && !_hostHasLeft && (_aloneSeconds += dt) >= kComputerAfterSeconds)
        _seatComputer();
}

void PvPRoom::_seatComputer()
{
    // Starts the wait over even if no opponent is found, so the backend is asked again after a
    // full wait and not on each update.
    _aloneSeconds = 0;
    const auto hunterId = _services.backend.computerOpponent(_members.front().hunterId);
    const auto data = hunterId ? _services.backend.fighter(*hunterId) : std::nullopt;
    if (!data)
        return;
    _seat(kComputerPlayer, *hunterId, *data);
    _tell({kRoomSender, Receive::HunterUpdated{party()}});
}

void PvPRoom::_setReady(int player, int readyType)
{
    if (!_member(player))
        return;
    // A value that is neither leaves the flag alone but is still sent back, cut to a byte: 300
    // goes out as 255.
    if (readyType == int(PvPReadyType::Ready))
        _ready.insert(player);
    else if (readyType == int(PvPReadyType::NotReady))
        _ready.erase(player);
    // Also when nothing changed: each side waits for the room's word on its own flag.
    _tell({player, Receive::PvPMatchingReadyUpdate{asByte(readyType)}});

    // A player's Ready starts the computer's countdown, or starts it over, and taking it back
    // stops it. The computer's own call has a negative player and skips this.
    if (player > 0 && _computer() && !_ready.contains(_computer()->player))
        _computerReadyIn = _ready.contains(player) ? std::optional(kComputerReadySeconds) : std::nullopt;
    _startIfAllReady();
}

void PvPRoom::_startIfAllReady()
{
    // Being full is tested as well, because a single ready member would satisfy all_of.
    if (!isFull() ||
        !std::ranges::all_of(_members, [this](const Hunter& member) { return _ready.contains(member.player); }))
        return;
    _started = true;
    // A rematch needs every flag set anew.
    _ready.clear();
    // Every duel, a rematch too, starts from full strength.
    std::vector<Hunter> fighters;
    for (const Hunter& member : _members)
        fighters.emplace_back(member.player, member.slot, member.hunterId, member.data);
    // Must come before the message below, whose party() reads the new fighters. The seed is drawn
    // from the room's generator, one for each round.
    _duel.emplace(_info.id, ++_rounds, std::move(fighters), _services, _outlet, uint32_t(_seeds.below(UINT32_MAX)));
    _tell({kRoomSender, Receive::QuestStart{.party = party(),
                                            .key11 = Duel::kJustGuardFrames,
                                            .key12 = Duel::kSkillJustGuardFrames,
                                            .key21 = QVN::Photon::kPvPFlinchRates[0],
                                            .key22 = QVN::Photon::kPvPFlinchRates[1],
                                            .key23 = QVN::Photon::kPvPFlinchRates[2],
                                            .key24 = QVN::Photon::kPvPFlinchRates[3],
                                            .key25 = QVN::Photon::kPvPFlinchRates[4],
                                            .key30 = kSkillHitsFlinch,
                                            .key41 = kJustGuardRate,
                                            .key42 = kSkillJustGuardRate}});
}

// The pointer leads into _members and holds only until a member is added or removed.
Hunter* PvPRoom::_computer()
{
    const auto found = std::ranges::find_if(_members, [](const Hunter& member) { return member.player < 0; });
    return found == _members.end() ? nullptr : &*found;
}

} // namespace server::rooms
