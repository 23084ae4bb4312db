// The machine that decides which motion a hunter plays next.
//
// It is told of buttons, motion ends, time and hits, and answers each with the name of the motion to play; an empty
// name leaves the running one alone. It only chooses: playing, paying stamina and telling the room are the caller's.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "game/features/battle/weapons/AvatarMotionState.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace QVN {

namespace WeaponDelegate {

/// To be run when that motion reaches that frame, and not after the behaviour that made it has gone.
struct FrameAction {
    std::string motionName;
    int frame = 0;
    std::function<void(int frame)> action;
};

/// `kind` is empty for a hit, `SoundKind` for a sound that has just been played, and otherwise an effect's name.
using FrameCallback = std::function<void(int state, int frame, const std::string& kind)>;
inline constexpr const char* SoundKind = "se";

/// All that sets one weapon apart.
struct Profile {
    struct Step {
        int cueFrame; ///< Of the effect and the sound. The hit's frame comes from the master.
        std::string effect;
        SEList sound;
    };

    WeaponType type;
    SEList hitSound;
    std::vector<Step> steps;
    bool keepsGuardHeldWhenExhausted = false;
    bool guardEndsStun = false;
};

} // namespace WeaponDelegate

class BaseWeaponDelegate {
public:
    BaseWeaponDelegate(const BaseWeaponDelegate&) = delete;
    virtual ~BaseWeaponDelegate() = default;

    /// A held guard or skill button takes over at a motion's end only while this is set.
    bool isBattleActive = false;

    // Setting up

    /// A guard is just until this many motions have ended while its button is held.
    void setJustGuardFrame(int frame) { _justGuardFrame = frame; }
    /// How long one just guard also covers the hits that follow.
    void setJustGuardActiveTime(float seconds) { _justGuardActiveTime = seconds; }
    /// Hears every switch of state, even to the same one.
    void setAnimationChangedCallback(const std::function<void(int state)>& callback) { _onAnimationChanged = callback; }
    /// `hitFrames` is the frame adjuster's map. A hit that it lacks is logged and left out.
    std::vector<WeaponDelegate::FrameAction>
    createAnimationFrameCallback(const std::map<int, int>& hitFrames, const WeaponDelegate::FrameCallback& callback);

    // Any hunter

    std::string initAnimation() const { return getMotionString(AvatarMotionState::Wait); }
    /// Back to rest, without the callback.
    std::string reset();
    void resetButtonOnTouch();
    void resetJustGuard() { _justGuardElapsed.reset(); }
    void setNextToWait() { _nextState = AvatarMotionState::Wait; }
    std::string playDeadAnimation();
    std::string playWinAnimation();
    std::string playStunAnimation(bool fall);

    int getCurrentState() const { return _currentState; }
    std::string getCurrentMotion() const { return getMotionString(_currentState); }
    std::string getNextMotion() const { return getMotionString(_nextState); }
    /// Empty for a state that this weapon does not have.
    std::string getMotionString(int state) const;

    // The player's own hunter

    /// `remainingTime` is what is left of the running motion, in seconds.
    std::string attackButtonOnTouchBegan(float remainingTime, float stamina);
    std::string attackButtonOnTouchEnded();
    std::string guardButtonOnTouchBegan(float stamina);
    std::string guardButtonOnTouchEnded();
    std::string skillButtonOnTouchBegan(float stamina);
    std::string skillButtonOnTouchEnded();
    /// `guardResult` becomes a `Photon::GuardResult`, unless the hunter cannot be hit at all.
    std::string attackedByEnemy(int& guardResult, int damageKind);
    /// A hit that the room landed as `guardResult` without the hunter's judging it: a plain one makes it reel.
    std::string landedByRoom(int guardResult, int damageKind);
    std::string attackSkillPlayed();
    std::string noAttackSkillPlayed();
    /// A burst leaves the machine as it is.
    std::string hissatsuPlayed() { return {}; }
    std::string ssAnimationEndCallback(float stamina);
    std::string update(float deltaTime, float stamina);

    bool isSkillPressed() const { return _isSkillPressed; }
    std::string getPressedAttackButton() const { return _isAttackPressed ? "On" : "Off"; }
    std::string getPressedGuardButton() const { return _isGuardPressed ? "On" : "Off"; }
    std::string getPressedSkillButton() const { return _isSkillPressed ? "On" : "Off"; }

    // Another player's hunter, replayed from what the room reports

    std::string guestAttackEnemy(int motionState);
    std::string guestAttackedByEnemy(int guarded, int damageKind);
    std::string guestGuardPlayed(int type);
    std::string guestSkillStart(int type);
    std::string guestAttackSkillPlayed();
    std::string guestNoAttackSkillPlayed();
    std::string guestSSAnimationEndCallback();

    // A duel

    /// Only judges: the caller decides whether the hunter flinches.
    std::string attackedByPvPEnemy(int& guardResult, bool& wasCharging);
    std::string playPvPDamageMotion();

protected:
    explicit BaseWeaponDelegate(const WeaponDelegate::Profile& profile) : _profile(profile) {}

    static int _nextAttackMotion(const WeaponDelegate::Profile& profile, int state, bool& allowed);
    bool _judgeJustGuard();
    bool _judgePerfectGuard() const { return _guardHoldCount <= 0; }
    static bool _isRemainigTimeLessThanInterval(float remainingTime);

private:
    struct Plan {
        int current;
        int next;
    };

    int _lastStep() const { return static_cast<int>(_profile.steps.size()); }
    bool _isStep(int state) const;
    bool _isEarlyStep(int state) const;
    bool _isBack(int state) const;
    bool _isRecovery(int state) const;
    bool _checkStamina(float stamina, int state) const;

    std::string _switchTo(int state, int next);
    std::string _queue(int state);
    std::string _flinch(int damageKind);
    int _judgeGuard();
    int _comboTarget() const;
    int _stateAfter(int state) const;
    int _guestStateAfter(int state) const;
    Plan _planWhileHolding(int opening) const;
    WeaponDelegate::FrameAction _frameAction(int state, int frame, SEList sound, const std::string& kind,
                                             const WeaponDelegate::FrameCallback& callback);

    const WeaponDelegate::Profile& _profile;
    std::function<void(int)> _onAnimationChanged;
    int _currentState = AvatarMotionState::Wait;
    int _nextState = AvatarMotionState::Wait;

    bool _isAttackPressed = false, _isGuardPressed = false, _isSkillPressed = false;
    int _guardHoldCount = 0;
    int _justGuardFrame = 0;
    float _justGuardActiveTime = 0;
    std::optional<float> _justGuardElapsed; ///< Only while a just guard is active.
};

} // namespace QVN
