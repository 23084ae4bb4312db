/*
 * Runs a burst in two stages that share one timer: an open window, then the showing of the
 * attacks. Joining empties a hunter's gauge and tells the room; closing the window deals all the
 * damage at once and sends the results in one message. After that, update() only waits for the
 * players to finish watching. Once it has returned false the burst must be dropped, as another
 * call would send the end again.
 */
#include "server/rooms/battle/Burst.h"

#include "server/rooms/battle/Balance.h"

#include <cmath>

namespace server::rooms {

using namespace QVN::Photon;

namespace {

constexpr float kWindowSeconds = 5;
constexpr float kHelperJoinPause = 0.8f;
/// Time for the last cut-in, when nobody is left to wait for.
constexpr float kLastCutInSeconds = 1.5f;
/// Well beyond the longest showing: four hunters' cut-ins one after the other take about half a minute.
constexpr float kShowingLimitSeconds = 60;
constexpr uint32_t kLinkType = 7;

std::vector<int> playersOf(const std::vector<Hunter*>& hunters)
{
    std::vector<int> players;
    for (const Hunter* hunter : hunters)
        players.push_back(hunter->player);
    return players;
}

} // namespace

Burst::Burst(Arena& arena, Hunter& starter) : _arena(arena), _timeLeft(kWindowSeconds)
{
    join(starter);
}

bool Burst::_canJoin(const Hunter& hunter) const
{
    return _isOpen && hunter.isBurstReady();
}

void Burst::join(Hunter& hunter)
{
    if (!_canJoin(hunter))
        return;
    _joined.push_back(&hunter);
    _sinceLastJoin = 0;
    ++hunter.statistics.bursts;
    // The gauge is clamped at 0, so this empties it even for a helper that joined with less than a
    // full one. An empty gauge also keeps the hunter from joining twice.
    hunter.changeGauge(-kFullBurstGauge);
    _tell(_joined.size() == 1 ? BurstPhase::Start : BurstPhase::Join, hunter.player);
    _arena.tellChanges();
}

void Burst::finish(const Hunter& hunter)
{
    // A finish sent while the window is open does not count, or the showing could end before it
    // began.
    if (!_isOpen)
        _finished.insert(hunter.player);
}

bool Burst::update(float dt)
{
    _timeLeft -= dt;
    _sinceLastJoin += dt;
    if (_isOpen) {
        _updateWindow();
        return true;
    }
    const auto isWatching = [this](const Hunter& hunter) {
        return hunter.isPlaying() && !_finished.contains(hunter.player);
    };
    // Hunters whom the room plays are not waited for, so a player who leaves does not hold up the
    // end.
    if (_timeLeft > 0 && std::ranges::any_of(_arena.hunters, isWatching))
        return true;
    _tell(BurstPhase::End, kRoomSender);
    return false;
}

void Burst::_updateWindow()
{
    bool isAnybodyMissing = false;
    for (Hunter& hunter : _arena.hunters) {
        // A join sets _sinceLastJoin back to 0, so helpers come in one at a time: three ready ones
        // join at about 0.8, 1.6 and 2.4 seconds, and the attack follows at about 3.9.
        if (!hunter.isPlaying() && _sinceLastJoin >= kHelperJoinPause)
            join(hunter);
        isAnybodyMissing |= _canJoin(hunter);
    }
    if (_timeLeft <= 0 || (!isAnybodyMissing && _sinceLastJoin >= kLastCutInSeconds))
        _attack();
}

void Burst::_attack()
{
    _isOpen = false;
    _timeLeft = kShowingLimitSeconds;
    std::vector<Receive::BurstResult> results;
    for (Hunter* hunter : _joined) {
        const Dto::WeaponTypeDto* weapon = _arena.weaponOf(*hunter);
        results.push_back(_result(weapon ? weapon->battle_style : 0, {hunter}, balance::kBurstPower));
    }
    if (_joined.size() > 1)
        results.push_back(_result(kLinkType, _joined, balance::kLinkPowerPerHunter));
    _tell(BurstPhase::Attack, kRoomSender, std::move(results));
}

Receive::BurstResult Burst::_result(uint32_t type, const std::vector<Hunter*>& participants, float power)
{
    for (Hunter* hunter : participants)
        _arena.monster->changeHp(-_arena.rollDamage(*hunter, power));
    // The pair is taken after the damage, so each result carries its own hits. A link attack takes
    // its element from the first hunter to join.
    return {.burstAttackId = int(_arena.masters.burstAttackId(type, participants.front()->data.weaponElement)),
            .monster = _arena.monster->takePair(),
            .participants = playersOf(participants)};
}

void Burst::_tell(int phase, int sender, std::vector<Receive::BurstResult> results)
{
    _arena.tell(sender, Receive::Burst{.phase = asByte(phase),
                                       .joined = playersOf(_joined),
                                       .remainingSeconds = asByte(_isOpen ? int(std::ceil(_timeLeft)) : 0),
                                       .key3 = int(_joined.size()),
                                       .bursts = std::move(results)});
}

} // namespace server::rooms
