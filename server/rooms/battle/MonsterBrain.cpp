/*
 * Runs a monster as a loop in which each action schedules the next choice after its own length and
 * a rest. An action puts one entry per target and striking hit into a shared list, whose times
 * count down on each update. The take functions remove the entry that they return, so that no hit
 * lands twice, whether it is due, reported or overdue.
 */
#include "server/rooms/battle/MonsterBrain.h"

namespace server::rooms {
namespace {

constexpr float kOpeningPause = 1.5f;
constexpr float kShortestRest = 1.5f;
constexpr float kLongestRest = 3;
constexpr float kRestInRage = 0.4f;
constexpr float kRestInCoolDown = 1.8f;
constexpr float kFollowUpChance = 0.5f;
constexpr float kFollowUpPause = 0.5f;
/// An action with a higher "target" strikes everybody.
constexpr uint32_t kMostChosenTargets = 2;

} // namespace

void MonsterBrain::restart()
{
    _hits.clear();
    stop();
}

void MonsterBrain::stop()
{
    std::erase_if(_hits, [](const IncomingHit& hit) { return hit.due > 0; });
    _followUp = 0;
    _agenda.clear();
    _agenda.after(kOpeningPause, [this] { _act(); });
}

void MonsterBrain::update(float dt)
{
    // The hits age even while the monster cannot act, so those already due still reach their
    // deadline. In that state stop() runs on each update, and the opening pause counts from the
    // moment it can act again.
    for (IncomingHit& hit : _hits)
        hit.due -= dt;
    if (!_arena.monster->canAct()) {
        stop();
        return;
    }
    _agenda.update(dt);
}

void MonsterBrain::_act()
{
    const Dto::MonsterSkillDto* action = _chooseAction();
    if (!action)
        return;
    _lastAction = action;
    const std::vector<Hunter*> targets = _chooseTargets(*action);

    std::vector<float> strikes;
    uint32_t length = action->frames.sum;
    for (int index = 0; index < std::ssize(action->multiple_hits); ++index) {
        const Dto::MonsterSkillMultipleHitsDto& hit = action->multiple_hits[index];
        const float due = secondsOf(action->frames.wait + hit.hit_frame);
        // A hit may come later than the action's stated sum: with a sum of 60 and a last hit at
        // frame 80, the length is 80.
        length = std::max(length, hit.hit_frame);
        if (!hitsOpponent(hit.hit_target)) {
            _agenda.after(due, [this, &hit] { _arena.supportMonster(hit); });
            continue;
        }
        strikes.push_back(due);
        for (Hunter* target : targets)
            _hits.push_back({target, action, index, due});
    }

    std::vector<int> players;
    for (Hunter* target : targets) {
        players.push_back(target->player);
        // `strikes` must not be empty here. It never is, because targets are chosen only for an
        // action with at least one hit on an opponent, by the same test as above.
        _warn(*target, std::ranges::min(strikes), std::ranges::max(strikes));
    }
    _arena.tell(kRoomSender, Receive::EnemyAttackStart{int(action->action_id), players});

    _followUp = _arena.dice.chance(kFollowUpChance) ? action->next_action_id : 0;
    const float pause = _followUp ? kFollowUpPause : _rest();
    _agenda.after(secondsOf(action->frames.wait + length + action->frames.post) + pause, [this] { _act(); });
}

const Dto::MonsterSkillDto* MonsterBrain::_chooseAction()
{
    std::vector<const Dto::MonsterSkillDto*> choices;
    for (const Dto::MonsterSkillDto& action : _arena.masters.monsterSkills) {
        if (action.monster_id != _arena.monster->wave().monsterId)
            continue;
        // A follow-up is taken even if it repeats the last action. If the monster has no such
        // action, the choice falls back to a random one.
        if (_followUp != 0 && action.action_id == _followUp)
            return &action;
        choices.push_back(&action);
    }
    if (choices.size() > 1)
        std::erase(choices, _lastAction);
    return choices.empty() ? nullptr : choices[_arena.dice.below(choices.size())];
}

std::vector<Hunter*> MonsterBrain::_chooseTargets(const Dto::MonsterSkillDto& action)
{
    if (std::ranges::none_of(action.multiple_hits, hitsOpponent, &Dto::MonsterSkillMultipleHitsDto::hit_target))
        return {};
    std::vector<Hunter*> targets;
    for (Hunter& hunter : _arena.hunters) {
        if (hunter.isAlive())
            targets.push_back(&hunter);
    }
    // Random hunters drop out until the number fits: a target of 0 or 1 leaves one, 2 leaves two,
    // and 3 or more keeps everyone alive.
    while (action.target <= kMostChosenTargets && targets.size() > std::max(action.target, 1u))
        targets.erase(targets.begin() + _arena.dice.below(targets.size()));
    return targets;
}

float MonsterBrain::_rest()
{
    const Monster& monster = *_arena.monster;
    float rest = _arena.dice.between(kShortestRest, kLongestRest);
    if (monster.condition() == Monster::Condition::Rage)
        rest *= kRestInRage;
    else if (monster.condition() == Monster::Condition::CoolDown)
        rest *= kRestInCoolDown;
    // A rest of 2 seconds becomes 0.8 in a rage, and 0.64 if the speed factor is 1.25.
    return rest / monster.factor(QVN::BuffDebuff::SpeedUp, QVN::BuffDebuff::SpeedDown);
}

std::optional<IncomingHit> MonsterBrain::takeDueHit()
{
    // Who plays the hunter is asked now and not at the announcement, so hits on a player who
    // leaves midway are taken here.
    return _take([](const IncomingHit& hit) { return hit.due <= 0 && !hit.target->isPlaying(); });
}

std::optional<IncomingHit> MonsterBrain::takeReportedHit(const Hunter& hunter, int actionId, int index)
{
    // The player's game plays the action from its announcement by the same clock, so it reports no hit before its
    // time: else a guard raised for a moment would turn every hit of a long action at once. Once an honest game's
    // report would have come, the hit has landed already.
    return _take([&](const IncomingHit& hit) {
        // `index` is the place among all of the action's hits, those that support the monster
        // included.
        return hit.target == &hunter && int(hit.action->action_id) == actionId && hit.index == index &&
               hit.due <= Pace::kLeewaySeconds;
    });
}

std::optional<IncomingHit> MonsterBrain::takeUnreportedHit(float leeway)
{
    return _take([leeway](const IncomingHit& hit) { return hit.due < -leeway && hit.target->isPlaying(); });
}

std::optional<IncomingHit> MonsterBrain::_take(const std::function<bool(const IncomingHit&)>& fits)
{
    // The first fitting hit in the order of scheduling is taken, one for each call, so a caller
    // that wants them all must ask until nothing comes back.
    const auto found = std::ranges::find_if(_hits, fits);
    if (found == _hits.end())
        return std::nullopt;
    const IncomingHit hit = *found;
    _hits.erase(found);
    return hit;
}

} // namespace server::rooms
