// Plays a helper, or a hunter whose player has gone: attack chains, a skill now and then, and a guard against most
// attacks. It keeps to the weapon's timing, so that every screen can play the motions.
#pragma once

#include "server/rooms/battle/Agenda.h"
#include "server/rooms/battle/Arena.h"

namespace server::rooms {

class HelperBrain {
public:
    HelperBrain(Arena& arena, Hunter& hunter);
    HelperBrain(const HelperBrain&) = delete;

    /// Drops whatever is under way, and lowers the guard.
    void restart();
    void update(float dt);

    /// Hits will land from `first` to `last` seconds from now.
    void warn(float first, float last);
    void takeHit(const IncomingHit& hit);

private:
    void _pause(float seconds);
    void _act();
    void _attack(int step);
    void _charge(int reached, int wanted);
    void _release(int level);
    void _setGuard(bool raised);

    Arena& _arena;
    Hunter& _hunter;
    const Dto::WeaponTypeDto* _weapon;
    const Dto::SkillDto* _skill;
    Agenda _offence;
    Agenda _defence;
    bool _isGuarding = false;
    float _untilSkill;
};

} // namespace server::rooms
