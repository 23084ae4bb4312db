/*
 * Makes the three banner layouts up front and keeps them in a map by layout path, so that showing
 * one is a lookup, a touch block and a timeline. At the last frame the banner leaves its parent
 * and the caller's callback runs; having no parent is then what tells that a banner is spent. The
 * gauge shares nothing with the banners: it joins three layouts into one node, shows progress by
 * stretching a bar and the level by making one of its digit sprites visible.
 */
#include "game/features/pvp/PvPTelops.h"

#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"

namespace QVN::PvP {

PvPTelopController::PvPTelopController(engine::Node* layer) : _layer(layer)
{
    const engine::Size window = engine::director().getWinSize();
    for (const char* name : {BattleStart, CountDown, Finish}) {
        engine::Node* telop = createLayout(name);
        if (!telop)
            continue;
        _telops[name] = telop;
        telop->setContentSize(window);
        telop->setAnchorPoint({0.5f, 0.5f});
        telop->setPosition({window.width / 2, window.height / 2});
        // Without a layer the banners get no parent, so a later show plays nothing and runs its
        // callback at once.
        if (_layer)
            _layer->addChild(telop);
    }
}

void PvPTelopController::showBattleStartTelop(std::function<void()> callback)
{
    _startAnimation(BattleStart, std::move(callback));
}

void PvPTelopController::showCountDownTelop(std::function<void()> callback)
{
    _startAnimation(CountDown, std::move(callback));
}

void PvPTelopController::showFinishTelop()
{
    // If this banner can't play, the event is dispatched from inside this call, not later.
    _startAnimation(Finish, [] { StateMachine::dispatchEventRoot(PvPEventAct::FinishOver); });
}

void PvPTelopController::_startAnimation(const std::string& name, std::function<void()> callback)
{
    const auto found = _telops.find(name);
    engine::Node* telop = found == _telops.end() ? nullptr : found->second.get();
    // Covers a layout that failed to load as well as a banner without a parent.
    if (!telop || !telop->getParent()) {
        // Each plays once a duel; without its banner the duel still moves on.
        if (callback)
            callback();
        return;
    }
    // Nothing behind the banner hears a touch while it plays; the listener goes with the node.
    blockTouchesBehind(telop);
    engine::Timeline* timeline = playTimeline(telop, name);
    if (!timeline) {
        // With no timeline there would be no last frame to end the banner, so it goes now and
        // takes its touch block along.
        telop->removeFromParent(true);
        if (callback)
            callback();
        return;
    }
    timeline->setLastFrameCallback([telop, timeline, callback = std::move(callback)]() mutable {
        const auto done = std::move(callback);
        timeline->setLastFrameCallback(nullptr);
        telop->removeFromParent(true);
        // Runs last, so the banner is already off the layer when the next step begins.
        if (done)
            done();
    });
}

PvPSkillGauge* PvPSkillGauge::create()
{
    auto* gauge = new PvPSkillGauge();
    if (!gauge->init()) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

bool PvPSkillGauge::init()
{
    if (!Node::init())
        return false;
    engine::Node* gaugeLayer = createLayout("QuestBattle/SkillGauge/SkillGaugeLayer.csb");
    engine::Node* numberLayer = createLayout("QuestBattle/SkillGauge/SkillGaugeNumberLayer.csb");
    engine::Node* base = createLayout("QuestBattle/SkillGauge/SkillGaugeBaseNode.csb");
    if (!gaugeLayer || !numberLayer || !base)
        return false;
    for (engine::Node* layer : {gaugeLayer, numberLayer})
        layer->setAnchorPoint({0.5f, 0.5f});

    _gaugeBar = childOf(gaugeLayer, "Sprite_Gauge_Base/Sprite_Gauge");
    if (_gaugeBar) {
        _gaugeBar->setScaleX(0);
        // With the anchor in the corner the bar grows to the right only as its x scale rises.
        _gaugeBar->setAnchorPoint({0, 0});
        _gaugeBar->setPosition(DConstants::SkillGauge::GAUGE_POSITION);
    }
    for (int level = 0; level <= kHighestLevel; ++level) {
        engine::Node* digit = childOf(numberLayer, "Sprite_" + std::to_string(level));
        if (digit)
            digit->setVisible(false);
        // A missing digit is stored as null, so that the index stays equal to the level.
        _numberSprites.push_back(digit);
    }
    if (engine::Node* slot = childOf(base, "Node_Gauge"))
        slot->addChild(gaugeLayer);
    if (engine::Node* slot = childOf(base, "Node_Number"))
        slot->addChild(numberLayer);
    addChild(base);
    return true;
}

void PvPSkillGauge::setPercent(float percent)
{
    // The bar's picture is one fortieth of the full width.
    constexpr float kFullScale = 40;
    // 50 gives a scale of 20 and 100 gives 40; the value is not clamped.
    if (_gaugeBar)
        _gaugeBar->setScaleX(percent * 0.01f * kFullScale);
}

float PvPSkillGauge::getBarScale() const
{
    return _gaugeBar ? _gaugeBar->getScaleX() : 0;
}

void PvPSkillGauge::setCount(int level)
{
    if (level < 0 || level > kHighestLevel)
        return;
    // The old digit is hidden before the new one is shown, so setting the same level again leaves
    // it visible. No digit shows until the first call, though _count starts at 0.
    if (engine::Node* shown = _numberSprites[size_t(_count)])
        shown->setVisible(false);
    if (engine::Node* next = _numberSprites[size_t(level)])
        next->setVisible(true);
    _count = level;
}

bool PvPSkillGauge::isDigitShown(int level) const
{
    return level >= 0 && level <= kHighestLevel && _numberSprites[size_t(level)] &&
           _numberSprites[size_t(level)]->isVisible();
}

} // namespace QVN::PvP
