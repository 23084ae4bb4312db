/*
 * Checks how Pace accepts or refuses what a player's game reports of its steps, guards, charges
 * and stamina. The main test runs a table of timelines: play() replays each one frame by frame
 * against a fresh Pace with a made-up weapon and skill and gives one verdict for each act, and the
 * verdicts must match the row. Two further tests ask for the length of steps outside the combo,
 * and compare the getting-up time with motion files read from disk. Timelines are in seconds,
 * while the weapon and skill rows are in frames, thirty to the second.
 */
#include "server/rooms/battle/Pace.h"

#include "game/records/RoomProtocol.h"
#include "platform/cutout/MotionFile.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using server::rooms::Pace;
namespace Dto = QVN::Model::Dto;

/// A made-up weapon whose times lie well apart from the leeway, in frames of thirty a second: three steps of 0.8 s
/// that hit at 0.4 s, the last of 1 s that hits at 0.5 s; a combo stopped early recovers for 0.4 s. The guard rises in
/// 0.4 s and falls in 0.4 s and a guarded hit costs 10, a flinch lasts 0.5 s and a large reel 1 s, a charge level
/// takes 0.5 s and an art hits 0.4 s after its release.
Dto::WeaponTypeDto weapon()
{
    Dto::WeaponTypeDto row;
    // `start` is the frame that hits, `end` gives both the last frame and the duration, and `back`
    // is the recovery when no next step follows. So step(12, 24, 12) hits at 12 / 30 = 0.4 s, ends
    // at 0.8 s and has recovered at 1.2 s, which is why a new first step is taken at 1.1 s, within
    // the leeway, but not at 0.85 s.
    const auto step = [](uint32_t start, uint32_t end, uint32_t back, float power, uint32_t stamina) {
        return Dto::WeaponTypeMotionsAttackDto{.duration = end,
                                               .detection = {.end = end, .start = start, .back = back},
                                               .multiple_hits = 1,
                                               .coefficient = power,
                                               .stamina = stamina};
    };
    // The last step has no recovery, so a combo played out may begin again at 0.8 + 0.8 + 1 = 2.6
    // s. It costs twice what the others do: 25 points pay for the first two steps and leave 5, too
    // few for its 20.
    row.motions.attacks = {step(12, 24, 12, 1, 10), step(12, 24, 12, 1.2f, 10), step(15, 30, 0, 2, 20)};
    // `hit_stamina` is the price of one guarded hit, while `stamina` is what a held guard drains
    // in a second: 100 points last 100 / 25 = 4 s, so the row that holds its guard for 5 s has
    // used them up.
    row.motions.guard = {.duration = 12, .hit_stamina = 10, .stamina = 25, .detection = {.whole = {.end = 12}}};
    row.motions.guard_back = {.duration = 12, .detection = {.whole = {.end = 12}}};
    // The release plays for 1 s and hits at 0.4 s, so a step begun 0.2 s after the release comes
    // while the art still plays.
    row.motions.skill.attack = {.duration = 30, .detection = {.start = 12, .end = 30}};
    // The length of a reel is in `adjust`: 15 frames make 0.5 s here, and the 30 of the large one
    // make 1 s. The rows use the gap between the two to tell which reel was played.
    row.motions.damage.small = {.base = 15, .adjust = 15};
    row.motions.damage.large = {.base = 36, .adjust = 30};
    row.motions.recovery.stamina = 20;
    return row;
}

Dto::SkillDto skill()
{
    Dto::SkillDto row;
    row.max_charge = 3;
    // The levels are reached at 0.5, 1 and 1.5 s. A charge held for 1.05 s is therefore released
    // at level 2, and one that fires by itself when full does so at 1.5 s and hits at 1.5 + 0.4 =
    // 1.9 s.
    row.charge_frame = 15;
    row.multiple_hits = {{.category = 1, .hit_target = 1, .power = 100}};
    return row;
}

/// What the room hears of a player's game, and when.
struct Act {
    // The kinds down to LandArt are judged and can be refused. Those from Flinch on only change
    // the conditions for what follows and always count, so a row that expects a refusal cannot end
    // with one of them.
    enum Kind {
        Start,     ///< A step begins.
        Begun,     ///< The present step has begun, and is shown now.
        Settle,    ///< The other's game answered the step shown this many steps ago, from 1, before its hit report.
        Land,      ///< A step hits, with the stamina that the game states.
        GuardUp,   ///< Counts when the guard rises.
        GuardDown, ///< Counts when the others should see it lowered.
        Guarding,  ///< Whether a guard reported now counts.
        JustGuard, ///< Whether a just guard reported now counts, with a window of this many repeats.
        Guarded,   ///< A guarded hit is paid from what the game states, leaving this much.
        Hit,       ///< An unguarded hit is paid from what the game states, leaving this much.
        Charge,    ///< Counts when the charge begins.
        Release,   ///< At least this level is released.
        Level,     ///< The charge's gauge has reached this level.
        LandArt,   ///< The art hits, at this level.
        // A hit that makes the hunter reel for the small reel.
        Flinch,
        Thrown,        ///< A hit that makes the hunter reel for the large reel.
        Speed,         ///< The hunter's motions play at this percentage of their speed from now on.
        Stun,          ///< The room holds the hunter stunned from now on, or with 0 no longer.
        Stamina,       ///< The room keeps this much.
        FiresWhenFull, ///< As in a quest, a charge held to its last level fires by itself.
    };
    // Seconds from the start of the timeline, in rising order: time does not run back, so an act
    // with an earlier time would be played at the present moment. Acts with equal times follow
    // each other with no frame between.
    float at;
    Kind kind;
    // Its meaning goes with the kind: a step's number, a level, a count of repeats, a percentage,
    // an amount of stamina, or how many shown steps to go back.
    int value = 0;
    // The stamina that the game states, read only by Land, Guarded and Hit. The lower of this and
    // the room's own count is what gets charged, so the default of 100 leaves a smaller kept
    // amount in force.
    int stated = 100;
};

/// A timeline whose every report counts, but for the last one when the row is refused.
struct Row {
    // Names the row in a failure's message.
    const char* what;
    std::vector<Act> timeline;
    // The verdict on the last act alone; the acts before it must count in either case.
    bool accepted;
};

/// Whether each report counts.
std::vector<bool> play(const std::vector<Act>& timeline)
{
    // Built once and shared by all timelines. Pace is handed their addresses, and being static
    // they outlive each one.
    static const Dto::WeaponTypeDto weaponRow = weapon();
    static const Dto::SkillDto skillRow = skill();
    // A new one for each timeline, so that no stamina, combo or guard carries over from the row
    // before.
    Pace pace(&weaponRow, &skillRow);
    constexpr float kFrame = 1.0f / 60;
    float now = 0;
    // The speed and the stun stay as they are until an act changes them, and both are told to the
    // pace again in every frame.
    float speed = 1;
    bool stunned = false;
    // The steps that the pace gave as begun, oldest first, kept so that a later Settle can hand
    // one back.
    std::vector<Pace::Counted> shown;
    std::vector<bool> counted;
    for (const Act& act : timeline) {
        // Lets time run up to the act. `now` is a sum of rounded fractions, and without the
        // tolerance a tiny remainder would cause one more, nearly empty update. An act at 0 comes
        // before any update.
        while (now < act.at - 1e-4f) {
            // The last frame is cut short so that the act falls at its own time and not at the
            // next whole frame: from 0.8 s to 0.82 s there is one frame of 1/60 s and one of about
            // 0.003 s.
            const float dt = std::min(kFrame, act.at - now);
            pace.update(dt, speed, 1);
            // Told in each frame, also when not stunned: the first call with false after a stun is
            // how the pace learns that it is over and that the getting up begins.
            pace.holdStunned(stunned, dt);
            now += dt;
        }
        // Stays true for the acts that have no verdict of their own.
        bool counts = true;
        switch (act.kind) {
        case Act::Start: counts = pace.startStep(act.value); break;
        case Act::Begun: {
            // Asked only here and not in each frame, so a step that began a little earlier is
            // still waiting: one due at 0.8 s is found at 0.82 s. Taking it removes it, which is
            // why a second Begun for the same step is refused.
            const auto begun = pace.takeBegun();
            counts = begun && begun->step == act.value;
            // Kept even when its number is not the expected one, so that the places in `shown`
            // follow what the pace gave.
            if (begun)
                shown.push_back(*begun);
            break;
        }
        case Act::Settle:
            // Counts back from the end: 1 is the step shown last, 2 the one before it. The size is
            // compared first, as the index would otherwise reach before the first element. An
            // empty result means that the step could not be settled, for instance because it had
            // already landed.
            counts = std::ssize(shown) >= act.value && pace.settleStep(shown.end()[-act.value]).has_value();
            break;
        // Only whether the step landed matters here; what it cost shows in later acts, when a step
        // or a guard can no longer be paid for.
        case Act::Land: counts = pace.landStep(act.value, act.stated).has_value(); break;
        case Act::GuardUp: counts = pace.raiseGuard(); break;
        case Act::GuardDown: counts = pace.lowerGuard(); break;
        case Act::Guarding: counts = pace.isGuarding(); break;
        // Any other result, a plain guard included, counts as refused. The window is one repeat
        // shorter than the number given, so that 1 leaves none: the row that reports at 0.45 s,
        // just after the guard has risen at 0.4 s, is refused.
        case Act::JustGuard:
            counts = pace.judgeGuard(QVN::Photon::GuardResult::JustGuarded, act.value) ==
                     QVN::Photon::GuardResult::JustGuarded;
            break;
        // Compares the stamina left after paying. With 50 kept and 100 stated, 50 - 10 leaves 40;
        // with 30 stated next, below the 40 kept, 30 - 10 leaves 20.
        case Act::Guarded: counts = pace.payHit(act.stated, QVN::Photon::GuardResult::Guarded) == act.value; break;
        // Nothing is charged here, but the lower count still holds: 50 kept against 100 stated
        // leaves 50.
        case Act::Hit: counts = pace.payHit(act.stated, QVN::Photon::GuardResult::Hit) == act.value; break;
        case Act::Charge: counts = pace.startCharge(); break;
        // A higher level than asked for counts too. With 0, a release passes that has no charge
        // left to let go, as when the full charge has already fired by itself.
        case Act::Release: counts = pace.release() >= act.value; break;
        case Act::Level: counts = pace.reachLevel(act.value); break;
        case Act::LandArt: counts = pace.landSkill(act.value); break;
        // Gives no verdict: what the reel cut or delayed shows in the reports that follow.
        case Act::Flinch: pace.interrupt(server::rooms::Reel::Small); break;
        case Act::Thrown: pace.interrupt(server::rooms::Reel::Large); break;
        // From a percentage to a factor. At 50 a step's hit comes 0.4 / 0.5 = 0.8 s after it
        // begins, so one begun at 0.55 s hits at 1.35 s, while the flinch before it still takes
        // 0.5 s.
        case Act::Speed: speed = float(act.value) / 100; break;
        // The pace hears of it only with the next frame, so an act at the same moment is still
        // judged by the state before.
        case Act::Stun: stunned = act.value != 0; break;
        case Act::Stamina: pace.setStamina(act.value); break;
        case Act::FiresWhenFull: pace.fireWhenFull(); break;
        }
        // One verdict for each act, in order, so that the result is as long as the timeline.
        counted.push_back(counts);
    }
    return counted;
}

/// A first step at its pace, from `at`.
std::vector<Act> firstStep(float at = 0)
{
    // The hit comes at the first step's own frame, 12 / 30 s after its start: firstStep(1.1f)
    // lands at 1.5 s.
    return {{at, Act::Start, 1}, {at + 0.4f, Act::Land, 1}};
}

/// A stun from 0 that is over at 1 s; the hunter then gets up.
std::vector<Act> stunned()
{
    // What is added to this must begin at 1 s or later, as the stun's end has already moved the
    // time there.
    return {{0, Act::Stun, 1}, {1, Act::Stun, 0}};
}

/// A motion begun and ended again, so many times at once.
std::vector<Act> pressedAtOnce(int times, Act::Kind begin, Act::Kind end)
{
    std::vector<Act> presses;
    // The acts share the time 0, so not even one frame passes between presses. Their value is 0,
    // which lets a release count though the charge had no time to reach a level.
    for (int time = 0; time < times; ++time)
        presses.insert(presses.end(), {{0, begin}, {0, end}});
    return presses;
}

// Joins two timelines without shifting the second, whose times must already follow those of the
// first. A bare braced list cannot be an operand in C++, so the rows spell out the vector's type.
std::vector<Act> operator+(std::vector<Act> first, const std::vector<Act>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const Row kRows[] = {
    // Steps and hits.
    {"a combo at its pace",
     firstStep() +
         std::vector<Act>{{0.8f, Act::Start, 2}, {1.2f, Act::Land, 2}, {1.6f, Act::Start, 3}, {2.1f, Act::Land, 3}},
     true},
    {"each report as early as the leeway lets it",
     {{0, Act::Start, 1}, {0.25f, Act::Land, 1}, {0.65f, Act::Start, 2}, {1.05f, Act::Land, 2}},
     true},
    {"the leeway used at a step's start and again at its hit",
     firstStep() + std::vector<Act>{{0.65f, Act::Start, 2}, {0.9f, Act::Land, 2}}, false},
    {"a step sent long before its time hits no sooner than it was due",
     firstStep() + std::vector<Act>{{0.45f, Act::Start, 2}, {0.9f, Act::Land, 2}}, false},
    {"a step hit before its frame", {{0, Act::Start, 1}, {0.15f, Act::Land, 1}}, false},
    {"a hit without a step", {{0.4f, Act::Land, 1}}, false},
    {"a step that hits twice", firstStep() + std::vector<Act>{{0.6f, Act::Land, 1}}, false},
    {"a hit that names another step", {{0, Act::Start, 1}, {0.4f, Act::Land, 2}}, false},
    {"a combo begun at its second step", {{0, Act::Start, 2}}, false},
    {"a combo that skips a step", firstStep() + std::vector<Act>{{0.8f, Act::Start, 3}}, false},
    {"a combo stopped early begins again once it has recovered", firstStep() + firstStep(1.1f), true},
    {"a combo stopped early begins again without its recovery", firstStep() + firstStep(0.85f), false},
    {"a combo's next step as the step before ends, within the leeway",
     firstStep() + std::vector<Act>{{0.95f, Act::Start, 2}}, true},
    {"a combo's next step once the step before has gone into its recovery",
     firstStep() + std::vector<Act>{{1.05f, Act::Start, 2}}, false},
    {"a step that comes early is shown as it begins",
     firstStep() + std::vector<Act>{{0.6f, Act::Start, 2}, {0.82f, Act::Begun, 2}}, true},
    {"a step that comes early is not shown before it begins",
     firstStep() + std::vector<Act>{{0.6f, Act::Start, 2}, {0.75f, Act::Begun, 2}}, false},
    {"a step is shown once", {{0, Act::Start, 1}, {0, Act::Begun, 1}, {0.1f, Act::Begun, 1}}, false},
    {"a press while the step before is still due to begin",
     firstStep() + std::vector<Act>{{0.6f, Act::Start, 2}, {0.65f, Act::Start, 1}}, false},
    {"a step that comes early leaves the step before to hit",
     {{0, Act::Start, 1}, {0.2f, Act::Start, 2}, {0.4f, Act::Land, 1}},
     true},
    {"a step that came early hits at its own frame",
     {{0, Act::Start, 1}, {0.2f, Act::Start, 2}, {0.4f, Act::Land, 1}, {1.2f, Act::Land, 2}},
     true},
    {"a step that came early hits no sooner than its own frame",
     {{0, Act::Start, 1}, {0.2f, Act::Start, 2}, {0.4f, Act::Land, 1}, {0.95f, Act::Land, 2}},
     false},
    {"an answer settles the step that it answers, and a new combo's first step that came early still hits",
     {{0, Act::Start, 1}, {0, Act::Begun, 1}, {0.2f, Act::Start, 1}, {0.45f, Act::Settle, 1}, {1.65f, Act::Land, 1}},
     true},
    {"an answer to the step before the present one",
     {{0, Act::Start, 1}, {0, Act::Begun, 1}, {0.8f, Act::Start, 2}, {0.82f, Act::Begun, 2}, {0.9f, Act::Settle, 2}},
     true},
    {"a step settled and then reported",
     {{0, Act::Start, 1}, {0, Act::Begun, 1}, {0.4f, Act::Settle, 1}, {0.45f, Act::Land, 1}},
     false},
    {"a step reported and then settled",
     {{0, Act::Start, 1}, {0, Act::Begun, 1}, {0.4f, Act::Land, 1}, {0.45f, Act::Settle, 1}},
     false},
    {"a step cut before it began is never shown",
     firstStep() + std::vector<Act>{{0.6f, Act::Start, 2}, {0.7f, Act::GuardUp}, {0.9f, Act::Begun, 2}}, false},
    {"a combo played out begins again at once",
     firstStep() +
         std::vector<Act>{{0.8f, Act::Start, 2}, {1.2f, Act::Land, 2}, {1.6f, Act::Start, 3}, {2.1f, Act::Land, 3}} +
         firstStep(2.6f),
     true},

    // Stamina.
    {"the steps that the stamina kept pays for",
     std::vector<Act>{{0, Act::Stamina, 25}} + firstStep() +
         std::vector<Act>{{0.8f, Act::Start, 2}, {1.2f, Act::Land, 2}},
     true},
    {"a step that the stamina kept cannot pay for, whatever the game states",
     std::vector<Act>{{0, Act::Stamina, 25}} + firstStep() +
         std::vector<Act>{{0.8f, Act::Start, 2}, {1.2f, Act::Land, 2}, {1.6f, Act::Start, 3}},
     false},
    {"a game that states less than the room keeps is taken at its word",
     std::vector<Act>{{0, Act::Start, 1},
                      {0.4f, Act::Land, 1, 25},
                      {0.8f, Act::Start, 2},
                      {1.2f, Act::Land, 2},
                      {1.6f, Act::Start, 3}},
     false},
    {"the next press judged by the stamina before the price that the game had not heard yet",
     std::vector<Act>{{0, Act::Stamina, 15}} + firstStep() + std::vector<Act>{{0.8f, Act::Start, 2}}, true},
    {"a guard held until the stamina has drained", {{0, Act::GuardUp}, {5, Act::GuardDown}, {5, Act::Start, 1}}, false},
    {"a guarded hit costs the guard's price, paid from the lower stamina",
     {{0, Act::Stamina, 50}, {0, Act::Guarded, 40, 100}, {0, Act::Guarded, 20, 30}},
     true},
    {"an unguarded hit costs nothing", {{0, Act::Stamina, 50}, {0, Act::Hit, 50, 100}}, true},
    {"a guard raised as a step spends the last stamina, before the game hears",
     {{0, Act::Stamina, 10}, {0, Act::Start, 1}, {0.4f, Act::Land, 1}, {0.5f, Act::GuardUp}, {0.75f, Act::Guarding}},
     true},
    {"a guard raised once the stamina has run out",
     {{0, Act::Stamina, 10}, {0, Act::Start, 1}, {0.4f, Act::Land, 1}, {0.65f, Act::GuardUp}},
     false},
    {"a guard held until the stamina ran out falls",
     {{0, Act::Stamina, 10}, {0, Act::GuardUp}, {1.2f, Act::Guarding}, {2, Act::Guarding}},
     false},
    {"a guard held briefly",
     {{0, Act::GuardUp}, {1, Act::GuardDown}, {1.2f, Act::Start, 1}, {1.8f, Act::Land, 1}},
     true},

    // Guards.
    {"a guard reported once it has risen", {{0, Act::GuardUp}, {0.25f, Act::Guarding}}, true},
    {"a guard reported while it still rises", {{0, Act::GuardUp}, {0.1f, Act::Guarding}}, false},
    {"a guard never raised", {{1, Act::Guarding}}, false},
    {"a guard reported after it was lowered", {{0, Act::GuardUp}, {1, Act::GuardDown}, {1.1f, Act::Guarding}}, false},
    {"a guard reported after a flinch dropped it",
     {{0, Act::GuardUp}, {0.5f, Act::Flinch}, {0.6f, Act::Guarding}},
     false},
    {"a guard pressed while a reel plays, reported before the reel and the raising are over",
     {{0, Act::Flinch}, {0.1f, Act::GuardUp}, {0.45f, Act::Guarding}},
     false},
    {"a guard pressed while a reel plays, reported once the reel and the raising are over",
     {{0, Act::Flinch}, {0.1f, Act::GuardUp}, {0.55f, Act::Guarding}},
     true},
    {"a just guard within its window", {{0, Act::GuardUp}, {0.8f, Act::JustGuard, 4}}, true},
    {"a just guard after its window", {{0, Act::GuardUp}, {1, Act::JustGuard, 4}}, false},
    {"a just guard at its window's end, within the leeway", {{0, Act::GuardUp}, {0.85f, Act::JustGuard, 4}}, true},
    {"a just guard just past its window and the leeway", {{0, Act::GuardUp}, {0.95f, Act::JustGuard, 4}}, false},
    {"a just guard without a window", {{0, Act::GuardUp}, {0.45f, Act::JustGuard, 1}}, false},
    {"a just guard while the guard still rises", {{0, Act::GuardUp}, {0.1f, Act::JustGuard, 4}}, false},
    {"a just guard never raised", {{1, Act::JustGuard, 4}}, false},
    {"a just guard keeps later hits just while it is active",
     {{0, Act::GuardUp}, {0.6f, Act::JustGuard, 4}, {1.75f, Act::JustGuard, 4}},
     true},
    {"a just guard no longer active", {{0, Act::GuardUp}, {0.6f, Act::JustGuard, 4}, {1.9f, Act::JustGuard, 4}}, false},
    {"a just guard active no more once the guard was lowered",
     {{0, Act::GuardUp},
      {0.6f, Act::JustGuard, 4},
      {0.7f, Act::GuardDown},
      {0.7f, Act::GuardUp},
      {1.75f, Act::JustGuard, 4}},
     false},
    {"a guard lowered and raised again has a window of its own",
     {{0, Act::GuardUp}, {1, Act::GuardDown}, {1.5f, Act::GuardUp}, {2.1f, Act::JustGuard, 4}},
     true},
    {"a guard raised again while it is up", {{0, Act::GuardUp}, {0.5f, Act::GuardUp}}, false},
    {"a guard lowered once it was raised", {{0, Act::GuardUp}, {0.5f, Act::GuardDown}}, true},
    {"a guard lowered that the room saw no rise of", {{0, Act::GuardDown}}, false},
    {"a guard lowered twice", {{0, Act::GuardUp}, {0.5f, Act::GuardDown}, {0.6f, Act::GuardDown}}, false},
    {"a guard lowered after the room let it fall, as its rise was seen",
     {{0, Act::Stamina, 10}, {0, Act::GuardUp}, {2, Act::GuardDown}},
     true},
    {"guards raised and lowered as fast as fingers can",
     pressedAtOnce(3, Act::GuardUp, Act::GuardDown) + std::vector<Act>{{0.2f, Act::GuardUp}}, true},
    {"guards raised and lowered faster than fingers can",
     pressedAtOnce(3, Act::GuardUp, Act::GuardDown) + std::vector<Act>{{0, Act::GuardUp}}, false},
    {"a step cut by a guard goes on with its combo",
     firstStep() + std::vector<Act>{{0.5f, Act::GuardUp}, {0.7f, Act::GuardDown}, {1.2f, Act::Start, 2}}, false},
    {"a combo begun again after a guard",
     firstStep() + std::vector<Act>{{0.5f, Act::GuardUp}, {0.7f, Act::GuardDown}} + firstStep(1.2f), true},
    {"a step begun as a guard is raised and lowered at once hits before the guard has risen and fallen",
     {{0, Act::GuardUp}, {0.05f, Act::GuardDown}, {0.5f, Act::Start, 1}, {0.85f, Act::Land, 1}},
     false},
    {"a step begun as the guard is lowered hits before the guard has fallen",
     {{0, Act::GuardUp}, {1, Act::GuardDown}, {1, Act::Start, 1}, {1.4f, Act::Land, 1}},
     false},

    // Flinches and stuns.
    {"a flinch ends the step sooner, and the next begins once it has played",
     firstStep() + std::vector<Act>{{0.45f, Act::Flinch}} + firstStep(0.97f), true},
    {"a step begun as the flinch comes hits before the flinch has played",
     firstStep() + std::vector<Act>{{0.45f, Act::Flinch}, {0.5f, Act::Start, 1}, {0.75f, Act::Land, 1}}, false},
    {"a hit that the game reports before it hears of its flinch",
     {{0, Act::Start, 1}, {0.35f, Act::Flinch}, {0.4f, Act::Land, 1}},
     true},
    {"a hit that the game reports after it heard of its flinch",
     {{0, Act::Start, 1}, {0.1f, Act::Flinch}, {0.4f, Act::Land, 1}},
     false},
    {"a combo that goes on after a flinch",
     firstStep() + std::vector<Act>{{0.45f, Act::Flinch}, {0.97f, Act::Start, 2}}, false},
    {"a step begun after a flinch, within the time of a large reel",
     {{0, Act::Flinch}, {0.6f, Act::Start, 1}, {1, Act::Land, 1}},
     true},
    {"a step begun after the time of a flinch, within a large reel, hits before the large reel has played",
     {{0, Act::Thrown}, {0.6f, Act::Start, 1}, {1, Act::Land, 1}},
     false},
    {"a step begun once the large reel has played", std::vector<Act>{{0, Act::Thrown}} + firstStep(1.05f), true},
    {"a guard pressed in a large reel, reported before the reel and the raising are over",
     {{0, Act::Thrown}, {0.1f, Act::GuardUp}, {0.95f, Act::Guarding}},
     false},
    {"a slowed hunter's reel plays at its own speed, and the step after it at the hunter's",
     {{0, Act::Speed, 50}, {0, Act::Flinch}, {0.55f, Act::Start, 1}, {1.35f, Act::Land, 1}},
     true},
    {"a slowed hunter's step after a flinch hits no sooner than at the hunter's speed",
     {{0, Act::Speed, 50}, {0, Act::Flinch}, {0.55f, Act::Start, 1}, {0.9f, Act::Land, 1}},
     false},
    {"a hastened hunter's reel plays no shorter",
     {{0, Act::Speed, 200}, {0, Act::Thrown}, {0.6f, Act::Start, 1}, {0.9f, Act::Land, 1}},
     false},
    {"a step begun as a stun comes, before the game can hear of it", {{0, Act::Stun, 1}, {0.1f, Act::Start, 1}}, true},
    {"a step begun while stunned", {{0, Act::Stun, 1}, {0.5f, Act::Start, 1}}, false},
    {"a step begun as the stun ends hits before the getting up has played", stunned() + firstStep(1.05f), false},
    {"a step begun within the leeway of the getting up's end", stunned() + firstStep(1.3f), true},
    {"a step begun once the hunter has got up", stunned() + firstStep(1.5f), true},
    {"a hastened hunter gets up no sooner",
     std::vector<Act>{{0, Act::Speed, 200}} + stunned() +
         std::vector<Act>{{1.05f, Act::Start, 1}, {1.35f, Act::Land, 1}},
     false},
    {"a charge begun as the hunter gets up", stunned() + std::vector<Act>{{1.05f, Act::Charge}}, false},
    {"a guard pressed as the hunter gets up, reported before it can have risen",
     stunned() + std::vector<Act>{{1.05f, Act::GuardUp}, {1.3f, Act::Guarding}}, false},
    {"a charge begun while stunned", {{0, Act::Stun, 1}, {0.5f, Act::Charge}}, false},
    {"a guard that a stun took down", {{0, Act::GuardUp}, {0.3f, Act::Stun, 1}, {0.6f, Act::Guarding}}, false},
    {"a charge released while stunned", {{0, Act::Charge}, {0.2f, Act::Stun, 1}, {1.5f, Act::Release, 1}}, false},

    // Arts.
    {"an art at the level that its charge was held for",
     {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.45f, Act::LandArt, 2}},
     true},
    {"an art above the level that its charge was held for",
     {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.45f, Act::LandArt, 3}},
     false},
    {"an art before its frame", {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.2f, Act::LandArt, 2}}, false},
    {"an art without a charge", {{1, Act::Release, 1}}, false},
    {"an art that hits twice",
     {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.45f, Act::LandArt, 2}, {1.5f, Act::LandArt, 1}},
     false},
    {"a charge begun while a step plays", {{0, Act::Start, 1}, {0.1f, Act::Charge}}, false},
    {"a charge begun as the step before ends, within the leeway", {{0, Act::Start, 1}, {0.65f, Act::Charge}}, true},
    {"a charge's levels as it is held", {{0, Act::Charge}, {0.4f, Act::Level, 1}, {0.9f, Act::Level, 2}}, true},
    {"a level before the charge was held for it", {{0, Act::Charge}, {0.4f, Act::Level, 2}}, false},
    {"a level shown twice", {{0, Act::Charge}, {0.5f, Act::Level, 1}, {0.6f, Act::Level, 1}}, false},
    {"a level above the skill's", {{0, Act::Charge}, {2, Act::Level, 4}}, false},
    {"a level without a charge", {{1, Act::Level, 1}}, false},
    {"a charge begun while one is held", {{0, Act::Charge}, {0.1f, Act::Charge}}, false},
    {"charges begun and let go faster than fingers can",
     pressedAtOnce(3, Act::Charge, Act::Release) + std::vector<Act>{{0, Act::Charge}}, false},
    {"a full charge fires by itself", {{0, Act::FiresWhenFull}, {0, Act::Charge}, {1.95f, Act::LandArt, 3}}, true},
    {"a release heard once the full charge has fired by itself",
     {{0, Act::FiresWhenFull}, {0, Act::Charge}, {1.55f, Act::Release, 0}, {1.95f, Act::LandArt, 3}},
     true},
    {"a charge cut by a guard",
     {{0, Act::Charge}, {0.6f, Act::GuardUp}, {0.8f, Act::GuardDown}, {1.2f, Act::Release, 1}},
     false},
    {"a step while the art plays", std::vector<Act>{{0, Act::Charge}, {0.6f, Act::Release, 1}} + firstStep(0.8f),
     false},
    {"an art that the game reports before it hears of its reel",
     {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.35f, Act::Flinch}, {1.45f, Act::LandArt, 2}},
     true},
    {"an art that a reel cut short",
     {{0, Act::Charge}, {1.05f, Act::Release, 2}, {1.1f, Act::Flinch}, {1.45f, Act::LandArt, 2}},
     false},
    {"a step begun once the reel that cut an art short is over",
     std::vector<Act>{{0, Act::Charge}, {0.6f, Act::Release, 1}, {0.7f, Act::Flinch}} + firstStep(1.25f), true},
    {"a charge that a reel broke, released", {{0, Act::Charge}, {0.6f, Act::Flinch}, {1.05f, Act::Release, 1}}, false},
};

TEST(Pace, EachTimelineIsAcceptedOrRefusedAtItsLastReport)
{
    for (const Row& row : kRows) {
        // Puts the row's name on a failure, since all rows run in this one test.
        SCOPED_TRACE(row.what);
        const std::vector<bool> counted = play(row.timeline);
        // Expects each act to count and then sets the last by the row. A refused timeline of three
        // acts must give true, true, false, so a refusal that comes too early fails as well.
        std::vector<bool> expected(counted.size(), true);
        // Needs at least one act in the timeline, as back() of an empty vector is undefined.
        expected.back() = row.accepted;
        EXPECT_EQ(counted, expected);
    }
}

} // namespace

namespace {

TEST(Pace, AStepBeyondTheWeaponsLastIsNone)
{
    // A fourth step's bytes stay behind the three, so that reading one past the last shows.
    Dto::WeaponTypeDto row = weapon();
    row.motions.attacks.push_back(row.motions.attacks.back());
    // Takes the size back to three but keeps the storage. A read without a check of the range
    // would find the copied last step, 1 s long, where 0 is expected.
    row.motions.attacks.pop_back();
    const Dto::SkillDto art = skill();
    Pace pace(&row, &art);
    // The last real step must have a length, or a pace that gave 0 for everything would pass.
    EXPECT_GT(pace.stepSeconds(pace.steps()), 0);
    // Steps are numbered from 1, so 0 lies just before the first and steps() + 1 just after the
    // last.
    for (const int none : {0, pace.steps() + 1})
        EXPECT_EQ(pace.stepSeconds(none), 0) << none;
}

} // namespace

namespace {

// One constant serves all weapons, so each weapon's motion file must agree with it. The folder is
// found from the running program's own path through /proc, which needs Linux but does not depend
// on the working directory.
TEST(Pace, HoldsTheHunterAfterAStunForTheGettingUpThatEveryWeaponsGamePlays)
{
    // The game plays the built motion at its own speed, so its frames at its rate are the seconds that it takes.
    const auto motions =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/unpacked/avatar_motion";
    // Counted so that a folder without motion files fails the test instead of passing with nothing
    // compared.
    int weapons = 0;
    // Throws if the folder does not exist, which fails the test too.
    for (const auto& entry : std::filesystem::directory_iterator(motions)) {
        if (entry.path().extension() != ".ssbp")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // Reads the whole file byte for byte; the stream is opened as binary so that nothing in it
        // is converted.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        const auto file = cutout::MotionFile::decode(bytes, error);
        // Ends the test here with the decoder's message, since the lines below look into the
        // decoded file.
        ASSERT_TRUE(file) << error;
        const auto gettingUp = std::ranges::find(file->motions, "bad_3", &cutout::Motion::name);
        // A file without this motion must stop the test before the end iterator is dereferenced.
        ASSERT_NE(gettingUp, file->motions.end());
        // Both counts are turned into floats first, as a whole-number division would drop the
        // fraction of a second. The comparison allows for rounding in the last places only.
        EXPECT_FLOAT_EQ(float(gettingUp->frameCount) / float(gettingUp->framesPerSecond), Pace::kGetUpSeconds);
        // Reached only by a file that was decoded and has the motion, so the count below stands
        // for files really compared.
        ++weapons;
    }
    EXPECT_GE(weapons, 6);
}

} // namespace
