/*
 * Passes what happens in the battle on to the HUD's widgets, once the layer has been built. Most
 * calls go straight to one button or gauge, so the work here lies in switching, moving and fading
 * the controls and in turning raw numbers into percentages and clock digits. The widget pointers
 * are used without a check, so `init` must have succeeded first. Three of the switching methods
 * share the flag `_locked`, and while it is set they return before they change a button or raise a
 * release event.
 */
#include "game/features/battle/hud/UILayer.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/features/battle/hud/HudButtons.h"
#include "game/features/battle/hud/HudGauges.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/records/RoomProtocol.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/CustomButton.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"

using namespace engine;

namespace QVN {
namespace {

constexpr float FadeSeconds = 0.5f;
// Shared by the fades out and in, so that one stop by tag ends whichever of them is running, for
// the whole set of buttons.
constexpr int FadeTag = 1;

/// By action button. A button that is switched either way counts as released.
constexpr BattleEvent::Category<void> Released[] = {BattleEvent::AttackButtonReleased, BattleEvent::GuardButtonReleased,
                                                    BattleEvent::SkillButtonReleased};

} // namespace

UILayer::UILayer() = default;
// Defined here because `_comboStopEffect` is a `unique_ptr` to a class that the header only
// declares; destroying it needs the full type from EffectPlayer.h.
UILayer::~UILayer() = default;

// One index picks the title, the debug key and the button, so the titles must keep the order of
// `ActionButton`. The keys have to be registered by then, which `init` does.
void UILayer::update(float)
{
    constexpr const char* titles[] = {"A : ", "D : ", "S : "};
    for (int i = 0; i < ActionButtonCount; ++i)
        DebugLayerManager::getInstance()->updateLog(_debugKeys[i], titles[i] + _actionButtons[i]->getStringIsEnable());
}

// Buttons

void UILayer::setAutoModeView(bool on)
{
    using BattleSprites::path;
    const std::string toggle = path(on ? "button_auto_on.png" : "button_auto_off.png");
    // The same picture serves normal, pressed and disabled, so the button's look tells the mode
    // and nothing else.
    _autoButton->loadTextures(toggle, toggle, toggle, PictureKind::Frame);
    const std::string attack = path(on ? "button_attack_auto.png" : "button_attack.png");
    // While auto mode is on, the disabled look is the auto picture too, so disabling the button
    // does not bring the plain disabled picture back.
    _actionButtons[Attack]->loadTexture(attack, attack, on ? attack : path("button_attack_disable.png"),
                                        PictureKind::Frame);
    _actionButtons[Attack]->setReceptive(!on);
}

void UILayer::disableButtons(bool disable)
{
    // The lock also holds back the release events below, so a caller cannot count on them while it
    // is set.
    if (_locked)
        return;
    for (CustomButton* button : _actionButtons)
        button->changeStateDisable(disable);
    _burstButton->setEnable(!disable);
    // Raised after the switching, so a listener that asks a button for its state finds the new
    // one.
    for (const auto& released : Released)
        released.raise();
}

// `which` indexes both `_actionButtons` and `Released`, so the two must keep the same order.
// Unlike `disableButtons`, this also sets whether the button is receptive.
void UILayer::_disableButton(ActionButton which, bool disable)
{
    if (_locked)
        return;
    _actionButtons[which]->setReceptive(!disable);
    _actionButtons[which]->changeStateDisable(disable);
    Released[which].raise();
}

// The burst button has no entry in `Released`, so switching it alone raises no event.
void UILayer::disableBurstButton(bool disable)
{
    if (!_locked)
        _burstButton->setEnable(!disable);
}

void UILayer::setBurstButtonActive(bool active)
{
    _burstButton->setActive(active);
}

void UILayer::setBurstButtonRootEnable(bool enable)
{
    _burstButton->setRootEnable(enable);
}

void UILayer::setItemButtonEnable(bool enable)
{
    _itemButton->setVisible(enable);
}

void UILayer::setItemButtonActive(bool active)
{
    _itemButton->setActive(active);
}

void UILayer::setItemCount(int count)
{
    _itemButton->setCount(count);
}

void UILayer::playAttackButtonEmission()
{
    // Two rounds that end by themselves, where `_setEmission` starts one that lasts until it is
    // switched off.
    _actionButtons[Attack]->startEmission(2, 0.3f);
}

void UILayer::_setEmission(ActionButton which, bool on)
{
    if (on)
        _actionButtons[which]->startEmission(CustomButton::Forever, 0.5f);
    else
        _actionButtons[which]->endEmission();
}

void UILayer::slideInBattleButtons(const Callback& done)
{
    const auto bounceIn = [] {
        // The four steps must add up to `SlideDistance`. Upwards they reach 1166, 1126, 1141 and
        // at last 1136, in 0.5 seconds altogether, as long as the slide out. The moves are
        // relative, so sliding in twice without a slide out between would leave the controls 1136
        // too high.
        return act::sequence({act::moveBy(0.3f, SlideDistance + Vec2(0, 30)), act::moveBy(0.1f, {0, -40}),
                              act::moveBy(0.05f, {0, 15}), act::moveBy(0.05f, {0, -5})});
    };
    _slide(bounceIn, done);
}

void UILayer::slideOutBattleButtons(const Callback& done)
{
    _slide([] { return act::moveBy(0.5f, -SlideDistance); }, done);
}

// Takes a maker of actions, not an action, because each control needs an instance of its own to
// run. The controls moved here are the ones that building places `SlideDistance` too low; a
// control added to one side must be added to the other.
void UILayer::_slide(const std::function<IntervalAction*()>& motion, const Callback& done)
{
    for (CustomButton* button : _actionButtons)
        button->runAction(motion());
    _staminaNode->runAction(motion());
    _itemButton->runAction(motion());
    // `done` hangs on one control only, so it is called once. The others have equally long motions
    // and arrive at the same time.
    _burstButton->runAction(act::sequence({motion(), act::call([done] { Maybe::call(done); })}));
}

std::vector<Node*> UILayer::_fadingButtons() const
{
    return {_actionButtons[Attack], _actionButtons[Guard], _actionButtons[Skill],
            _burstButton,           _chatButton,           _itemButton};
}

// Each fade ends the other, whose late hide would otherwise take the buttons away for good.
void UILayer::playButtonsFadeOut()
{
    // The fades run on this layer and merely target the buttons, which is why a single stop here
    // reaches them all.
    stopActionsByTag(FadeTag);
    for (Node* button : _fadingButtons())
        runAction(act::tagged(FadeTag, act::targeted(button, act::sequence({act::fadeOut(FadeSeconds), act::hide()}))));
}

void UILayer::playButtonsFadeIn()
{
    stopActionsByTag(FadeTag);
    for (Node* button : _fadingButtons()) {
        // A finished fade out leaves the button hidden, so it must be shown again. Opacity starts
        // from 0 even when a fade out was cut off halfway.
        button->setVisible(true);
        button->setOpacity(0);
        runAction(act::tagged(FadeTag, act::targeted(button, act::fadeIn(FadeSeconds))));
    }
}

// The own hunter's gauges

void UILayer::setStaminaPercent(float percent)
{
    _staminaBar->setPercent(percent);
}

void UILayer::setSpPercent(float percent)
{
    _burstButton->setSpPercent(percent);
}

// Zero hides the display without writing a 0 into it, and plays the effect for a broken combo
// right of the window's middle. That happens on each call with zero, whether or not a combo was
// showing.
void UILayer::setComboCount(int count)
{
    _comboNode->setVisible(count != 0);
    if (count != 0)
        _comboNode->setComboCount(count);
    else
        _comboStopEffect->playEffectOnce(ComboStopEffect, director().getWinSize().vec() * Vec2(0.6f, 0.5f));
}

void UILayer::setComboRatio(float ratio)
{
    _comboNode->setComboRatio(ratio);
}

void UILayer::playComboCountAnimation()
{
    _comboNode->playAnimationCount();
}

void UILayer::setSkillGaugeCharge(float secondsPerLevel, int levels)
{
    _skillGauge->setDuration(secondsPerLevel);
    // The gauge clamps this to 1 through 10, so 0 levels become 1 and 12 become 10.
    _skillGauge->setMaxCount(levels);
}

void UILayer::setSkillGaugeSpeedCoefficient(float coefficient)
{
    _skillGauge->setBuffDebuffChargeSpeedCoefficient(coefficient);
}

bool UILayer::isSkillGaugeRunning() const
{
    return _skillGauge->isRunning();
}

void UILayer::startSkillGauge()
{
    _skillGauge->start();
}

bool UILayer::isEnableSkillGauge() const
{
    return _skillGauge->isEnable();
}

int UILayer::stopSkillGauge()
{
    // Read before `stop`, so the result is the level reached, whatever stopping does to the count.
    const int level = _skillGauge->getCurrentCount();
    _skillGauge->setGuageAnimePlayFlg(false);
    _skillGauge->stop();
    return level;
}

void UILayer::interruptSkillGauge()
{
    _skillGauge->interrupt();
}

void UILayer::setSkillGaugePosition(Vec2 position)
{
    _skillGauge->setPosition(position);
}

Rect UILayer::getSkillGaugeRect() const
{
    return _skillGauge->getShownRect();
}

// The monster's gauge

void UILayer::setEnemyGaugeHp(float percent)
{
    _enemyGauge->setPercent(percent);
}

void UILayer::setEnemyGaugeHp(int current, int maximum)
{
    // A maximum of zero or less leaves the gauge as it was. Multiplying by a float first keeps the
    // fraction: 1 of 300 gives about 0.33, not 0, which would hide the bars of a living monster.
    if (maximum > 0)
        setEnemyGaugeHp(current * 100.f / maximum);
}

void UILayer::setEnemyGaugeName(const std::string& name)
{
    _enemyGauge->setEnemyNameString(name);
}

void UILayer::setEnemyGaugeAttribute(Attribution attribution)
{
    _enemyGauge->setAttribute(attribution);
}

void UILayer::resetEnemyGauge()
{
    _enemyGauge->reset();
}

void UILayer::resetEnemyGaugeBuffDebuffs()
{
    _enemyGauge->resetBuffDebuffView();
}

Vec2 UILayer::getDropCounterPosition() const
{
    // The gauge answers in its own space; world space lets the caller aim at the counter from any
    // other node.
    return _enemyGauge->convertToWorldSpace(_enemyGauge->getItemCountPosition());
}

void UILayer::addDropCount(int count)
{
    _enemyGauge->addItemCount(count);
}

void UILayer::setTime(int elapsedSeconds)
{
    // Past the limit the clock stays at 00 and 00. With 75 seconds remaining it shows 01 and 15.
    const int remaining = std::max(0, Photon::kQuestTimeLimitSeconds - elapsedSeconds);
    _enemyGauge->setLimitTimeString(format("%02d", remaining / 60), format("%02d", remaining % 60));
}

void UILayer::setBattleCount(int current, int total)
{
    _enemyGauge->setCurrentBattleCountString(std::to_string(current));
    _enemyGauge->setTotalBattleCountString(std::to_string(total));
}

void UILayer::showMessageDialogOkOnly(const std::string& title, const std::string& message, const Callback& done)
{
    auto* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, title, message);
    if (!dialog) {
        // Without a dialog nobody could confirm, so `done` is called at once and the caller's flow
        // goes on.
        Maybe::call(done);
        return;
    }
    // Removal comes last, so nothing captured is used after the dialog has left its parent.
    dialog->setCloseCallback(weakly(dialog, [dialog, done] {
        Maybe::call(done);
        dialog->removeFromParent();
    }));
    battleStage().getDialogLayer()->addChild(dialog);
}

} // namespace QVN
