#include "tests/support/server/PacedCombo.h"

#include "game/records/RoomProtocol.h"

namespace support {

using namespace QVN::Photon;
using server::rooms::secondsOf;

const QVN::Model::Dto::WeaponTypeMotionsAttackDto& PacedCombo::step(int number) const
{
    return _weapon.motions.attacks.at(size_t(number - 1));
}

void PacedCombo::stop(float seconds)
{
    _played.reset();
    _next = 1;
    _resting = std::max(_resting, seconds);
}

void PacedCombo::reset()
{
    stop();
    _resting = 0;
}

void PacedCombo::play(float dt, float breath)
{
    if (!_played)
        stamina = std::min(stamina + float(_weapon.motions.recovery.stamina) * dt, float(kFullStamina));
    if (_resting > 0) {
        _resting -= dt;
        return;
    }
    if (!_begin(breath) && !_played)
        return;
    *_played += dt;
    if (!_hit && *_played >= secondsOf(step(_next).detection.start) - reportsEarly.value_or(0)) {
        if (reportsEarly)
            _guest.send(SendCode::HunterAttackSuccess, {nByte(_next), nByte(int(stamina))});
        stamina = std::max(stamina - float(step(_next).stamina), 0.0f);
        _hit = true;
    }
    if (*_played < secondsOf(step(_next).detection.end))
        return;
    // The next step follows in the same frame; one that comes too soon begins where this one ended.
    const float over = *_played - secondsOf(step(_next).detection.end);
    _played.reset();
    const int steps = int(_weapon.motions.attacks.size());
    const int last = _next;
    _next = _next % steps + 1;
    if (!_goesOn) {
        _next = 1;
        if (last < steps) {
            // The recovery is drawn in `back` frames and played at its step's speed.
            const auto& played = step(last);
            _resting = secondsOf(played.detection.back) * float(played.detection.end) / float(played.duration);
            return;
        }
    }
    if (_begin(breath))
        _played = over;
}

bool PacedCombo::_begin(float breath)
{
    const float needed = float(step(_next).stamina) + (_next == 1 ? breath : 0);
    if (_played || stamina < needed)
        return false;
    _guest.send(SendCode::HunterAttackStart, {nByte(_next)});
    _played = 0;
    _hit = false;
    // The press that goes on with the combo comes while the step plays, judged by the stamina before its price; the
    // next step then follows whatever that price leaves.
    _goesOn = stamina >= float(step(_next % int(_weapon.motions.attacks.size()) + 1).stamina);
    return true;
}

} // namespace support
