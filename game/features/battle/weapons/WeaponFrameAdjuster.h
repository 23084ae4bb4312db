// Turns a weapon's master row into what a battle needs: the speed of each motion, the frames that hit, stamina rates.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"

#include <map>
#include <optional>

namespace Utils {
/// 0 when the text does not begin with a number.
int stoi(const std::string& text);
} // namespace Utils

namespace QVN {

namespace Model::Dto {
struct WeaponTypeMotionsDto;
}

class WeaponFrameAdjuster {
public:
    explicit WeaponFrameAdjuster(WeaponType type) : _weaponType(type) {}

    /// Comes into force with the next motion that is not a step's recovery.
    void setBuffDebuffSpeed(float factor) { _pendingSpeed = factor; }
    /// `state` is the `AvatarMotionState` for which the motion plays.
    float getAdjustedSpeed(const std::string& motionName, int state);
    /// The hit's frame by the step's index from 0, or by a skill's state. They are frames of the stored motion, so no
    /// speed changes them.
    std::map<int, int> getCallbackFrameMap() const;

    int getJustGuardFrame() const;
    float getJustGuardTime() const { return 1; }
    /// Stamina regained each second.
    float getRecoveryTime() const;
    /// Stamina spent each second of guarding.
    float getGuardRecoveryTime() const;
    /// Seconds from an attack skill's effect to its hit.
    float getSkillEffectDiffTime() const;

private:
    const Model::Dto::WeaponTypeMotionsDto& _motions() const;
    float _stepSpeed(int step) const;

    WeaponType _weaponType;
    float _speed = 1;
    std::optional<float> _pendingSpeed;
};

} // namespace QVN
