#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "platform/engine/core/Geometry.h"

#include <functional>

namespace engine {
class Node;
}

namespace QVN {

/// The buttons and gauges, as the logic drives them. `UILayer` is the view.
class BattleHud {
public:
    using Callback = std::function<void()>;

    virtual ~BattleHud() = default;

    /// The view itself, as a parent.
    virtual engine::Node* node() = 0;

    /// While this lock is set, the `disable...` operations do nothing.
    virtual void setButtonDisable(bool locked) = 0;
    virtual bool getButtonDisable() const = 0;
    virtual void disableButtons(bool disable) = 0;
    virtual void disableAttackButton(bool disable) = 0;
    virtual void disableDefenseButton(bool disable) = 0;
    virtual void disableSkillButton(bool disable) = 0;
    virtual void disableBurstButton(bool disable) = 0;
    /// An inactive burst button's arc follows the gauge, but it neither lights up nor goes out.
    virtual void setBurstButtonActive(bool active) = 0;
    /// Whether its tap is reported.
    virtual void setBurstButtonRootEnable(bool enable) = 0;
    /// Shows or hides it.
    virtual void setItemButtonEnable(bool enable) = 0;
    /// An inactive item button ignores touches.
    virtual void setItemButtonActive(bool active) = 0;
    virtual void setItemCount(int count) = 0;

    virtual void playAttackButtonEmission() = 0;
    virtual void setAttackButtonEmission(bool on) = 0;
    virtual void setGuardButtonEmission(bool on) = 0;
    virtual void setSkillButtonEmission(bool on) = 0;
    virtual void slideInBattleButtons(const Callback& done) = 0;
    virtual void slideOutBattleButtons(const Callback& done) = 0;
    virtual void playButtonsFadeOut() = 0;
    virtual void playButtonsFadeIn() = 0;

    virtual void setStaminaPercent(float percent) = 0;
    virtual void setSpPercent(float percent) = 0;
    virtual void setComboCount(int count) = 0;
    virtual void setComboRatio(float ratio) = 0;
    virtual void playComboCountAnimation() = 0;

    virtual void setSkillGaugeCharge(float secondsPerLevel, int levels) = 0;
    /// A level takes this many times as long.
    virtual void setSkillGaugeSpeedCoefficient(float coefficient) = 0;
    virtual void setSkillGaugePosition(engine::Vec2 position) = 0;
    /// Where the gauge shows in the window, over the player's hunter; empty while it is hidden.
    virtual engine::Rect getSkillGaugeRect() const = 0;
    virtual void startSkillGauge() = 0;
    virtual bool isSkillGaugeRunning() const = 0;
    virtual bool isEnableSkillGauge() const = 0;
    /// Returns the level that was reached.
    virtual int stopSkillGauge() = 0;
    virtual void interruptSkillGauge() = 0;

    virtual void setEnemyGaugeHp(float percent) = 0;
    virtual void setEnemyGaugeHp(int current, int maximum) = 0;
    virtual void setEnemyGaugeName(const std::string& name) = 0;
    virtual void setEnemyGaugeAttribute(Attribution attribution) = 0;
    virtual void resetEnemyGauge() = 0;
    virtual void resetEnemyGaugeBuffDebuffs() = 0;
    /// The counter of dropped items; its position is in the window.
    virtual engine::Vec2 getDropCounterPosition() const = 0;
    virtual void addDropCount(int count) = 0;
    virtual void setTime(int elapsedSeconds) = 0;
    virtual void setBattleCount(int current, int total) = 0;

    virtual void showMessageDialogOkOnly(const std::string& title, const std::string& message,
                                         const Callback& done) = 0;
};

} // namespace QVN
