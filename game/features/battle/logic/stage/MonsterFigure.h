#pragma once

#include "platform/engine/core/Geometry.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Node;
}

namespace QVN {

/// The monster on the field, as its logic drives it. `QuestEnemyView` is the view.
class MonsterFigure {
public:
    using Callback = std::function<void()>;

    virtual ~MonsterFigure() = default;

    /// The view itself, to place, to update and to retain.
    virtual engine::Node* node() = 0;

    virtual void activate() = 0;
    /// Stops its effects.
    virtual void deactivate() = 0;
    /// Takes up the monsters' effect player, and preloads so many of each effect.
    virtual void loadBishamonEffectMap(const std::unordered_map<std::string, int>& effects) = 0;
    /// Moves the anchors of the stage's and the monster's effects to where they now belong.
    virtual void resetEffectPlayerPosition() = 0;

    /// Plays it once.
    virtual void playMotion(const std::string& name, float speed) = 0;
    virtual void stopMotion() = 0;
    virtual void setPlayEndCallback(const Callback& callback) = 0;
    virtual void setDefaultScale(float scale) = 0;
    /// Its feet, in the window.
    virtual engine::Vec2 getBottomPosition() const = 0;
    /// In the skeleton's space. An unknown bone is a miss, at the origin.
    virtual engine::Vec2 getSpineBonePosition(const std::string& bone) const = 0;

    /// The part of the body on which effects and numbers appear.
    virtual void setEffectRect(const engine::Rect& rect) = 0;
    virtual void showHitEffect(const std::string& name, engine::Vec2 position, const Callback& onEnd, float rate,
                               float scale) = 0;
    virtual void showEffectCenter(const std::string& name, float dy, float rate, float scale) = 0;
    virtual void showEffectCenterBottom(const std::string& name, float rate, float scale) = 0;
    virtual void stopBishamonEffect(const std::string& name) = 0;
    virtual void showHealEffect() = 0;
    virtual void showBarrierEffect(bool on) = 0;
    virtual void setRage(bool on) = 0;
    virtual void setStun(bool on) = 0;
    virtual void setCoolDown(bool on) = 0;
    /// Where the rage mark is when the skeleton has no bone for it.
    virtual void setRageOffset(engine::Vec2 offset) = 0;
    virtual void setIconScale(float scale) = 0;
    virtual void setShadowScale(float scale) = 0;
    virtual void playWhiteFlash() = 0;
    virtual void playDeadAnimation(const Callback& onEnd) = 0;
    /// The battle's shared effects, and the monster's own with its numbers and icons.
    virtual void setEffectVisible(bool visible) = 0;
    /// Hides only the shared ones.
    virtual void setEnemyEffectUnVisible() = 0;

    /// Pops it up in the hunter's corner and returns where. `style` is the hunter's room position; kind 1 is critical.
    virtual engine::Vec2 showDamageNumReturnPosition(int damage, int hunterIndex, int style, int kind) = 0;
    void showDamageNum(int damage, int hunterIndex, int style, int kind)
    {
        showDamageNumReturnPosition(damage, hunterIndex, style, kind);
    }
    virtual void changeBuffDebuffID(const std::vector<int>& ids) = 0;
    virtual void addAnimationBuffDebuffID(const std::vector<int>& ids) = 0;
};

} // namespace QVN
