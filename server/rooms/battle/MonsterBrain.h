// Chooses a monster's actions and keeps the hits that are on their way. Every action is announced a wind-up before its
// first hit, and the next one waits until it is over, because clients let attacks overlap.
#pragma once

#include "server/rooms/battle/Agenda.h"
#include "server/rooms/battle/Arena.h"
#include "server/rooms/battle/Pace.h"

namespace server::rooms {

class MonsterBrain {
public:
    /// Tells a hunter in how many seconds the first and the last hit of a new action will land.
    using Warning = std::function<void(Hunter& target, float first, float last)>;

    MonsterBrain(Arena& arena, Warning warn) : _arena(arena), _warn(std::move(warn)) {}
    MonsterBrain(const MonsterBrain&) = delete;

    /// Drops whatever is under way; the next action comes after a pause.
    void restart();
    /// The monster's action breaks off, as for a stun or a burst: the hits still on their way never land, while those
    /// whose time has come have been played on their players' screens and still take their reports until they land.
    /// The next action comes after a pause.
    void stop();
    void update(float dt);
    /// No hit is on its way or left to land.
    bool isIdle() const { return _hits.empty(); }

    /// A hit that is due on a hunter whom the room plays.
    std::optional<IncomingHit> takeDueHit();
    /// The hit that a player reports at its time, within the leeway, unless there is no such hit or it was reported
    /// before.
    std::optional<IncomingHit> takeReportedHit(const Hunter& hunter, int actionId, int index);
    /// A hit on a player that its game has left unreported `leeway` past its time, which lands as a plain hit: a game
    /// that never reports is hurt as one that reports each hit unguarded.
    std::optional<IncomingHit> takeUnreportedHit(float leeway);

    /// How long past its time a player's game may still report a hit. The game plays the action from its
    /// announcement by the room's clock: it begins it on the frame that hears of it, strikes on the first frame at or
    /// past each hit's time, and its report then has the link's leeway to arrive.
    static constexpr float kReportSeconds = Pace::kLeewaySeconds + 2 * secondsOf(1);

private:
    void _act();
    const Dto::MonsterSkillDto* _chooseAction();
    std::vector<Hunter*> _chooseTargets(const Dto::MonsterSkillDto& action);
    float _rest();
    std::optional<IncomingHit> _take(const std::function<bool(const IncomingHit&)>& fits);

    Arena& _arena;
    Warning _warn;
    Agenda _agenda;
    std::vector<IncomingHit> _hits;
    const Dto::MonsterSkillDto* _lastAction = nullptr;
    uint32_t _followUp = 0;
};

} // namespace server::rooms
