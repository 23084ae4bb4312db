// A player's combo as the room hears it, on a bare room client: each step begins once the one before has played out
// and is reported hitting at its frame, while the stamina that its game keeps pays for it. A combo that it is too tired
// to go on with ends in its step's recovery, and the next begins from its first step.
#pragma once

#include "server/rooms/battle/BattleMasters.h"
#include "tests/support/server/RoomGuest.h"

#include <optional>

namespace support {

class PacedCombo {
public:
    PacedCombo(RoomGuest& guest, const QVN::Model::Dto::WeaponTypeDto& weapon) : _guest(guest), _weapon(weapon) {}

    const QVN::Model::Dto::WeaponTypeDto& weapon() const { return _weapon; }
    const QVN::Model::Dto::WeaponTypeMotionsAttackDto& step(int number) const;

    /// Plays `dt` seconds; a new combo begins only with `breath` to spare beyond its first step's price. The stamina
    /// comes back whenever no step plays.
    void play(float dt, float breath = 0);
    /// Another motion cuts the step short, and no new combo begins for `seconds`.
    void stop(float seconds = 0);
    bool isResting() const { return _resting > 0; }
    /// At rest, as at a wave's beginning: whatever played is over.
    void reset();

    /// What the player's game keeps; the room's word sets it.
    float stamina = 100;
    /// Seconds before each step's frame that its hit is reported; it is not reported at all if it is none.
    std::optional<float> reportsEarly = 0.0f;

private:
    bool _begin(float breath);

    RoomGuest& _guest;
    const QVN::Model::Dto::WeaponTypeDto& _weapon;
    int _next = 1;
    std::optional<float> _played;
    bool _hit = false;
    bool _goesOn = false;
    float _resting = 0;
};

} // namespace support
