/*
 * Turns the master's motion timings into playing speeds and into the frames at which hits fall.
 * The weapon's row is looked up on each call, and the motion's name and state together pick the
 * timing. A hit's frame is scaled by the same ratio as its motion's base speed, which ties the two
 * together.
 */
#include "game/features/battle/weapons/WeaponFrameAdjuster.h"

#include "game/features/battle/weapons/AvatarMotionState.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "platform/engine/core/Log.h"

#include <cmath>
#include <sstream>
#include <string_view>

// Unlike std::stoi this does not throw on bad text: without a leading number it gives 0, which
// _stepSpeed then rejects as a step.
int Utils::stoi(const std::string& text)
{
    int value = 0;
    std::istringstream(text) >> value;
    return value;
}

namespace QVN {
namespace {

// Storing 30 frames and playing them in 20 gives a speed of 1.5. A played length of zero gives 0
// instead of a division by zero.
float ratio(uint32_t storedFrames, uint32_t playedFrames)
{
    return playedFrames == 0 ? 0 : float(storedFrames) / float(playedFrames);
}

float speedOf(const auto& motion)
{
    return ratio(motion.duration, motion.detection.end);
}

float guardSpeedOf(const auto& guard)
{
    return ratio(guard.duration, guard.detection.whole.end);
}

/// The first two words of a motion's name, as "big" and "damage" of "big_damage_all"; empty where it has fewer.
std::pair<std::string_view, std::string_view> wordsOf(std::string_view name)
{
    std::string_view words[2];
    size_t found = 0;
    while (found < std::size(words) && !name.empty()) {
        // Without a further underscore, the word runs to the end of the name. Empty words are
        // skipped, and the views point into the caller's string.
        const size_t end = std::min(name.find('_'), name.size());
        if (end > 0)
            words[found++] = name.substr(0, end);
        name.remove_prefix(std::min(end + 1, name.size()));
    }
    return {words[0], words[1]};
}

int hitFrameOf(const auto& motion)
{
    // A hit at played frame 10, at speed 1.5, falls on stored frame 15; fractions are rounded
    // down.
    return static_cast<int>(std::floor(motion.detection.start * speedOf(motion)));
}

} // namespace

const Model::Dto::WeaponTypeMotionsDto& WeaponFrameAdjuster::_motions() const
{
    static const Model::Dto::WeaponTypeMotionsDto none;
    const auto* row = Model::WeaponTypesModel::getInstance()->findRow(WeaponTypeUtil::toMasterId(_weaponType));
    return row ? row->motions : none;
}

float WeaponFrameAdjuster::_stepSpeed(int step) const
{
    const auto& attacks = _motions().attacks;
    if (step >= 1 && step <= std::ssize(attacks))
        return speedOf(attacks[step - 1]);
    engine::logError(engine::format("Weapon %d has no timing for step %d", int(_weaponType), step));
    return 1;
}

float WeaponFrameAdjuster::getAdjustedSpeed(const std::string& motionName, int state)
{
    const auto [first, second] = wordsOf(motionName);
    // A waiting speed is taken up by the next motion that is not a recovery, so a step and its
    // "back" motion run at the same speed.
    if (_pendingSpeed && first != "back")
        _speed = *std::exchange(_pendingSpeed, std::nullopt);

    const auto& motions = _motions();
    // Skills come first because SkillAttack carries an "attack_" name and would otherwise get a
    // combo step's timing. They also ignore _speed.
    if (AvatarMotionState::isSkill(state)) {
        if (first == "attack")
            return speedOf(motions.skill.attack);
        return first == "skill" && second == "buff" ? speedOf(motions.skill.support) : 1;
    }
    if (first == "attack" || first == "back")
        return _stepSpeed(Utils::stoi(std::string(second))) * _speed;
    if (first == "guard" && second == "1")
        return guardSpeedOf(motions.guard) * _speed;
    if (first == "guard" && second == "3")
        return guardSpeedOf(motions.guard_back) * _speed;
    if (first == "damage")
        return ratio(motions.damage.small.base, motions.damage.small.adjust);
    if (first == "big" && second == "damage")
        return ratio(motions.damage.large.base, motions.damage.large.adjust);
    return 1;
}

// The keys are those that createAnimationFrameCallback looks up: step indexes from 0, and state
// numbers for the two skills.
std::map<int, int> WeaponFrameAdjuster::getCallbackFrameMap() const
{
    const auto& motions = _motions();
    std::map<int, int> frames;
    for (int index = 0; index < std::ssize(motions.attacks); ++index)
        frames.emplace(index, hitFrameOf(motions.attacks[index]));
    frames.emplace(AvatarMotionState::SkillAttack, hitFrameOf(motions.skill.attack));
    frames.emplace(AvatarMotionState::SkillBuff, hitFrameOf(motions.skill.support));
    return frames;
}

int WeaponFrameAdjuster::getJustGuardFrame() const
{
    return _motions().guard.detection.just.end;
}

float WeaponFrameAdjuster::getRecoveryTime() const
{
    return _motions().recovery.stamina;
}

float WeaponFrameAdjuster::getGuardRecoveryTime() const
{
    return _motions().guard.stamina;
}

float WeaponFrameAdjuster::getSkillEffectDiffTime() const
{
    return WeaponTypeUtil::toMasterId(_weaponType) > 0 ? 0.1f : 0;
}

} // namespace QVN
