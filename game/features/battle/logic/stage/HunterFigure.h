#pragma once

#include "platform/engine/core/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace ss {
class Player;
}

namespace QVN {

template <class Base>
class CustomSSPlayerImpl;
namespace Model::Dto {
struct PhotonMessageDto;
}
namespace View {
struct AvatarViewParam;
}

/// A hunter on the field, as its logic drives it. `QuestAvatarView` is the view. An offset is in the figure's own
/// space, from its feet.
class HunterFigure {
public:
    using Callback = std::function<void()>;

    virtual ~HunterFigure() = default;

    /// The view itself, to place, to retain and to update.
    virtual engine::Node* node() = 0;

    // Setting up

    /// A hunter on the left is mirrored for good.
    virtual void initWithPosition(engine::Vec3 position) = 0;
    virtual void initFrontParts(engine::Node* parent, int positionNo, int roomPositionNo, bool isCPU) = 0;
    virtual void setAvatarParam(const View::AvatarViewParam& param) = 0;
    virtual CustomSSPlayerImpl<ss::Player>* createCutinAvatar() = 0;

    // Places

    virtual void setAvatarPosition(engine::Vec3 position) = 0;
    virtual void setAvatarScale(float scale) = 0;
    virtual void setAvatarGaugePosition(engine::Vec2 position) = 0;
    virtual void setAvatarGaugeScale(float scale) = 0;
    virtual void setAvatarTargetIconPosition(engine::Vec2 position) = 0;
    virtual void setNormalGuardSpriteAnchorPoint(engine::Vec2 anchor) = 0;
    virtual void setJustGuardSpriteAnchorPoint(engine::Vec2 anchor) = 0;
    virtual bool isMirrored() const = 0;
    /// These three note where the hunter now stands: for its recoil, the monster's effects and the skill gauge.
    virtual void resetPlayerPosition() = 0;
    virtual void resetEffectPlayerPosition() = 0;
    virtual void resetSkillGaugePosition() = 0;

    // Motions

    virtual void playMotion(const std::string& name, int loops) = 0;
    virtual void stopMotion() = 0;
    virtual void setAnimeSpeed(float speed) = 0;
    virtual float getRemainingTime() const = 0;
    virtual void setMotionEndCallback(const Callback& callback) = 0;
    virtual void addFrameAction(const std::string& motion, int frame, const std::function<void(int)>& action) = 0;
    /// Freezes the motion for a moment, to give a hit weight.
    virtual void hitStop(float seconds) = 0;
    virtual void stepBack() = 0;
    virtual void playQuestStartAnimation(const Callback& onEnd, float delay) = 0;
    virtual void playQuestStartAnimationWhenBoss() = 0;
    virtual void playAvatarJumpOut() = 0;
    virtual void playDeadAnimation(const Callback& onEnd) = 0;
    virtual void playGhostAnimation() = 0;
    virtual void stopGhostAnimation() = 0;
    virtual void playBurstJoin() = 0;
    virtual void playBurstAttack(const Callback& onEnd) = 0;
    virtual void playLinkAttack() = 0;

    // Gauge, marks and messages

    virtual void setHp(int hp, int maxHp) = 0;
    virtual void setSpPercent(float percent) = 0;
    virtual void setStaminaPercent(float percent) = 0;
    virtual void changeBuffDebuffID(const std::vector<int>& keys) = 0;
    virtual void addAnimationBuffDebuffID(const std::vector<int>& keys) = 0;
    virtual void playYouSpriteAnimation() = 0;
    virtual void setAiming(bool aimed) = 0;
    /// Leaves the mark's animation as it is.
    virtual void showAiming(bool visible) = 0;
    virtual void showSkillMessage(const std::string& text) = 0;
    /// Marks the hunter as the computer's, whose player has left.
    virtual void markAsComputer() = 0;
    virtual void showChatMessage(const Model::Dto::PhotonMessageDto& message) = 0;
    virtual void showDamageNum(int value) = 0;
    virtual void showHealingNum(int value) = 0;

    // Effects in front of everything

    virtual void showEffect(const std::string& name, const Callback& onEnd = {}) = 0;
    virtual void showEffect(const std::string& name, engine::Vec2 offset, const Callback& onEnd = {}) = 0;
    virtual void stopBishamonEffect(const std::string& name) = 0;
    virtual void showHealEffect() = 0;
    virtual void playContinueAnimation() = 0;
    virtual void setStun(bool on) = 0;
    virtual void showBarrierEffect(bool on) = 0;
    virtual void playWeaponBreak() = 0;
    virtual void playArmourBreak() = 0;
    virtual void playNormalGuard() = 0;
    virtual void playJustGuard() = 0;

    // Effects that are drawn with the hunter

    virtual void showAvatarEffect(const std::string& name, engine::Vec2 offset, float scale, float rate,
                                  const Callback& onEnd = {}) = 0;
    virtual void stopAvatarEffect(const std::string& name) = 0;
    virtual void showSkillChargeEffect(int level) = 0;
    virtual void showNextSkillChargeEffect(int level) = 0;
    virtual void stopSkillChargeEffect() = 0;
    virtual void setEffectVisible(bool visible) = 0;

    // Tints

    /// The numbers of the equipment parts, from 1.
    virtual void setBrokenEquips(const std::vector<int>& parts) = 0;
    virtual void changeColorAtDamage() = 0;
    virtual void changeColorAtHealing() = 0;
};

} // namespace QVN
