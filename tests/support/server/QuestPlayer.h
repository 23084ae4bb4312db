// A player's game in a quest as the room hears it, on a bare room client: it plays its combo at the weapon's pace; it
// raises its guard against each of the monster's attacks on it and reports their hits, guarded while its stamina lasts,
// and reels from those that make it; it readies each wave, bursts whenever its gauge is full, and pays to continue
// when it falls.
#pragma once

#include "game/records/RoomMessages.h"
#include "server/rooms/battle/BattleMasters.h"
#include "server/rooms/battle/Pace.h"
#include "tests/support/server/PacedCombo.h"
#include "tests/support/server/RoomGuest.h"

#include <deque>

namespace support {

/// The rows that the room and the players' games time their motions by.
const server::rooms::BattleMasters& battleMasters();

/// A hit of a monster's action that strikes hunters, and when it lands: a player's game reports it then.
struct ActionHit {
    int index = 0;
    float due = 0; ///< Seconds from the action's announcement.
    server::rooms::Reel reel = server::rooms::Reel::None;
    bool reels() const { return reel != server::rooms::Reel::None; }
};
std::vector<ActionHit> hitsOf(uint32_t monsterId, int actionId);

class QuestPlayer {
public:
    /// The hunter's weapon, from the rows.
    QuestPlayer(RoomGuest& guest, uint32_t weaponType);

    /// After the quest's start: says that its screen has loaded.
    void load();
    /// Plays `dt` seconds, having heard what arrived before.
    void tick(float dt);

    const QVN::Model::Dto::WeaponTypeDto& weapon() const { return _combo.weapon(); }
    int player() const { return _player; }
    bool isOver() const { return _isOver; }
    /// The monster of the wave that it fights.
    uint32_t monster() const { return _monster; }
    /// Whether the room last showed its burst gauge full.
    bool isBurstReady() const { return _isBurstReady; }

    /// Whether it reports the monster's hits on it, whether it swings, and whether it guards.
    bool answers = true;
    bool attacks = true;
    bool guards = true;
    /// Whether it says that it is ready for each wave, and whether it bursts as soon as its gauge is full.
    bool readies = true;
    bool bursts = true;

private:
    struct Report {
        float due = 0;
        int action = 0;
        int index = 0;
        server::rooms::Reel reel = server::rooms::Reel::None;
    };

    void _hear(const RoomGuest::Event& event);
    void _see(const QVN::Photon::Receive::HunterState& state);
    void _rest();
    void _report(const Report& report);
    void _play(float dt);

    RoomGuest& _guest;
    const QVN::Model::Dto::WeaponTypeDto& _weapon;
    PacedCombo _combo;
    int _player = 0;
    size_t _heard = 0;
    bool _isFighting = false;
    bool _isOver = false;
    bool _isStunned = false;
    bool _wantsBurst = false;
    bool _isBurstReady = false;
    uint32_t _monster = 0;
    std::deque<Report> _reports;
    /// Seconds until the guard goes up, and until it comes down.
    std::optional<float> _raiseIn;
    std::optional<float> _lowerIn;
    bool _isGuarding = false;
};

} // namespace support
