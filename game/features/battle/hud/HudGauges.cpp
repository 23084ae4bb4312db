/*
 * Draws the battle's displays for the enemy, the skill charge, the combo and the player. Three of
 * them show what their setters receive; the skill gauge also keeps time. Its start() schedules
 * update(), which fills segments, raises the level and reports through events until the maximum is
 * reached or the charge is stopped. A full gauge closes through a delayed action, which start()
 * and interrupt() cancel. Each init() finds or builds the parts that the setters rely on, so it
 * must succeed before they are called.
 */
#include "game/features/battle/hud/HudGauges.h"

#include "game/base/Maybe.h"
#include "game/base/NumberText.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/battle/SpriteFonts.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

#include <limits>

using namespace engine;

namespace QVN {
namespace {

// Marks the delayed close of a full skill gauge, so that it can be cancelled without stopping
// other actions.
constexpr int LingerTag = 0;
constexpr float LingerSeconds = 0.3f, TrailSeconds = 0.5f;

void bump(Node* label)
{
    // Grows to 1.2 and returns to 1 within 0.2 seconds, so the label's resting scale has to be 1.
    label->runAction(act::sequence({act::scaleTo(0.1f, 1.2f), act::scaleTo(0.1f, 1)}));
}

/// `place` is in fractions of the parent's size.
template <class T>
T* addAt(Node* parent, T* child, Vec2 anchor, Vec2 place, int zOrder = 0)
{
    child->setAnchorPoint(anchor);
    child->setPosition(parent->getContentSize().vec() * place);
    parent->addChild(child, zOrder);
    return child;
}

void fillOrHide(LoadingBar* bar, float percent)
{
    // A bar at zero is hidden, and comes back with the next percent above zero.
    bar->setVisible(percent > std::numeric_limits<float>::epsilon());
    bar->setPercent(percent);
}

} // namespace

// EnemyGauge

bool UILayer::EnemyGauge::init()
{
    Node* layout = createLayout();
    if (!layout)
        return false;
    setContentSize(layout->getContentSize());
    addChild(layout);
    _itemCount = childOf<Text>(layout, "Text_ItemCount");
    _minutes = childOf<Text>(layout, "Text_LimitTimeMin");
    _seconds = childOf<Text>(layout, "Text_LimitTimeSec");
    _currentWave = childOf<Text>(layout, "Text_CurrentBattleCount");
    _totalWaves = childOf<Text>(layout, "Text_TotalBattleCount");
    _waveMarks = {childOf(layout, "Sprite_BattleCountFlag"), childOf(layout, "Text_BattleCountStroke")};
    _name = childOf<Text>(layout, "Text_EnemyName");
    _hp = childOf<LoadingBar>(layout, "Bar_Hp");
    _trailingHp = childOf<LoadingBar>(layout, "Bar_HpBack");
    _attribute = childOf<Sprite>(layout, "Sprite_Attribute");
    const Node* buffPlace = childOf(layout, "Node_BuffDebuff");
    _buffRow = BuffDebuffIconListView::create(3);
    // Only these parts are required. The time, wave and name texts may be missing, which is why
    // their setters go through Maybe.
    if (!_itemCount || !_hp || !_trailingHp || !_attribute || !buffPlace || !_buffRow)
        return false;

    addItemCount(0);
    setLimitTimeString("05", "00");
    setCurrentBattleCountString("");
    setTotalBattleCountString("");
    setEnemyNameString("");
    reset();
    moveChild(_attribute, this, _attribute->getLocalZOrder());
    _buffRow->setScale(3);
    _buffRow->setPosition(buffPlace->getPosition());
    addChild(_buffRow);
    return true;
}

void UILayer::EnemyGauge::setPercent(float percent)
{
    // Below a thousandth of a percent both bars vanish at once, and only reset() shows them again:
    // a later setPercent(50) changes their value but not their visibility.
    if (percent < 0.001f) {
        _hp->setVisible(false);
        _trailingHp->setVisible(false);
        percent = 0;
    }
    _hp->setPercent(percent);
    // Stopped first, so that two slides do not move the bar together. The new one starts from what
    // the bar shows: if the trail has come down to 65 on its way from 80 to 50 and a hit brings
    // 30, it slides from 65 to 30, while the front bar jumps at once.
    _trailingHp->stopAllActions();
    _trailingHp->runAction(act::tween(TrailSeconds, _trailingHp->getPercent(), percent,
                                      [bar = _trailingHp](float value) { bar->setPercent(value); }));
}

void UILayer::EnemyGauge::reset()
{
    for (LoadingBar* bar : {_hp, _trailingHp}) {
        // A trail still sliding would pull the bar off 100 again.
        bar->stopAllActions();
        bar->setVisible(true);
        bar->setPercent(100);
    }
}

// Changes the text only; the next addItemCount() overwrites it from _itemTotal.
void UILayer::EnemyGauge::setItemCountString(const std::string& text)
{
    _itemCount->setString(text);
}

void UILayer::EnemyGauge::setLimitTimeString(const std::string& minutes, const std::string& seconds)
{
    Maybe::setString(_minutes, minutes);
    Maybe::setString(_seconds, seconds);
}

void UILayer::EnemyGauge::setCurrentBattleCountString(const std::string& text)
{
    Maybe::setString(_currentWave, text);
    _updateWaveMarks();
}

void UILayer::EnemyGauge::setTotalBattleCountString(const std::string& text)
{
    Maybe::setString(_totalWaves, text);
    _updateWaveMarks();
}

/// Cleared counts leave no lone "/" behind.
void UILayer::EnemyGauge::_updateWaveMarks()
{
    // Both count setters come here, so the order in which they are called does not matter.
    const bool counted =
        _currentWave && _totalWaves && !_currentWave->getString().empty() && !_totalWaves->getString().empty();
    for (Node* mark : _waveMarks)
        Maybe::setVisible(mark, counted);
}

void UILayer::EnemyGauge::setEnemyNameString(const std::string& text)
{
    Maybe::setString(_name, text);
}

void UILayer::EnemyGauge::setAttribute(Attribution attribution)
{
    _attribute->setFrame(
        BattleSprites::path("icon_attribute_" + AttributionUtil::getString(attribution) + "_20px.png"));
}

void UILayer::EnemyGauge::setBuffDebuffID(const std::vector<int>& ids)
{
    _buffRow->setBuffDebuffID(ids);
}

Vec2 UILayer::EnemyGauge::getItemCountPosition() const
{
    return _itemCount->getPosition();
}

void UILayer::EnemyGauge::addItemCount(int count)
{
    _itemTotal += count;
    setItemCountString(std::to_string(_itemTotal));
}

// SkillGauge

UILayer::SkillGauge::SkillGauge(float duration, int maximum) : _duration(duration)
{
    setMaxCount(maximum);
}

bool UILayer::SkillGauge::init()
{
    Node* base = createLayout();
    Node* gauge = createLayout("QuestBattle/SkillGauge/SkillGaugeLayer.csb");
    Node* number = createLayout("QuestBattle/SkillGauge/SkillGaugeNumberLayer.csb");
    Node* gaugePlace = childOf(base, "Node_Gauge");
    Node* numberPlace = childOf(base, "Node_Number");
    Sprite* first = childOf<Sprite>(gauge, "Sprite_Gauge_Base/Sprite_Gauge");
    if (!gaugePlace || !numberPlace || !first || !number)
        return false;

    _segments[0] = first;
    // Copies the layout's one segment to the right, each a width further: with the first at x 10
    // and a width of 20, the next two stand at 30 and 50.
    for (int i = 1; i < SegmentCount; ++i) {
        _segments[i] = Sprite::createWithTexture(first->getTexture(), first->getTextureRect());
        _segments[i]->setPosition(first->getPosition() + Vec2(i * first->getContentSize().width, 0));
        first->getParent()->addChild(_segments[i]);
    }
    _clearSegments();
    for (size_t level = 0; level < _digits.size(); ++level) {
        // The index is the level the digit stands for, starting at 0. A missing sprite is
        // tolerated.
        _digits[level] = childOf(number, "Sprite_" + std::to_string(level));
        Maybe::setVisible(_digits[level], false);
    }
    addAt(gaugePlace, gauge, {0.5f, 0.5f}, {0, 0});
    addAt(numberPlace, number, {0.5f, 0.5f}, {0, 0});
    addChild(base);
    return true;
}

void UILayer::SkillGauge::start()
{
    // The last charge may still be lingering, and would close this one.
    stopActionsByTag(LingerTag);
    _running = _animating = true;
    _elapsed = 0;
    _nextSegment = 0;
    _clearSegments();
    _setLevel(0);
    scheduleUpdate();
    setVisible(true);
}

void UILayer::SkillGauge::update(float dt)
{
    // A frame brings at most one level, as _fillSegments returns at the end of a row.
    if (_fillSegments(dt)) {
        SoundController::getInstance()->PlaySE(SEList::SkillChargeLevelUp);
        _setLevel(_level + 1);
        // At the maximum the row stays filled and SkillGaugeFull is raised below in place of a
        // level-up.
        if (_level < _maximum) {
            _clearSegments();
            BattleEvent::SkillGaugeLevelUp.raise(_level);
        }
    }
    if (_level >= _maximum) {
        _animating = false;
        BattleEvent::SkillGaugeFull.raise(_maximum);
        stop();
    }
}

bool UILayer::SkillGauge::_fillSegments(float dt)
{
    _elapsed += dt;
    const float step = _duration * _coefficient / SegmentCount;
    if (_elapsed <= step)
        return false;
    // With a step of 0.1 seconds and 0.25 elapsed, 2 segments light up and 0.05 is kept for the
    // next frame. A step of 0 cannot be divided by, so it fills the whole row at once. The cap
    // holds a long frame to one row.
    const int steps = step > 0 ? int(std::min<float>(_elapsed / step, SegmentCount)) : SegmentCount;
    _elapsed = step > 0 ? std::fmod(_elapsed, step) : 0;
    for (int i = 0; i < steps; ++i) {
        _segments[_nextSegment]->setVisible(true);
        _nextSegment = (_nextSegment + 1) % SegmentCount;
        // The row is complete. Steps still due in this frame are dropped, and filling goes on from
        // the first segment.
        if (_nextSegment == 0)
            return true;
    }
    return false;
}

void UILayer::SkillGauge::stop()
{
    if (!_running)
        return;
    unscheduleUpdate();
    // Below the maximum the gauge closes now; at the maximum it stays in view for 0.3 seconds and
    // counts as running until _close(). The level is kept either way.
    if (_level < _maximum)
        _close();
    else
        runAction(act::tagged(LingerTag, act::sequence({act::delay(LingerSeconds), act::call([this] { _close(); })})));
}

void UILayer::SkillGauge::interrupt()
{
    if (!_running)
        return;
    // Cleared before stop(), which then closes at once instead of lingering, as long as the
    // maximum is above 0.
    _level = 0;
    stopActionsByTag(LingerTag);
    _animating = false;
    stop();
}

Rect UILayer::SkillGauge::getShownRect() const
{
    if (!isVisible())
        return {};
    Rect shown;
    // _level indexes the digits here, so the maximum must be smaller than the number of digits.
    for (const Node* part : {_segments[0]->getParent(), _digits[size_t(_level)]}) {
        if (!part)
            continue;
        const Rect box = Rect({0, 0}, part->getContentSize()).transformed(part->getNodeToWorldTransform());
        shown = shown.isEmpty() ? box : shown.united(box);
    }
    return shown;
}

void UILayer::SkillGauge::_setLevel(int level)
{
    _level = level;
    for (size_t digit = 0; digit < _digits.size(); ++digit)
        Maybe::setVisible(_digits[digit], int(digit) == level);
}

void UILayer::SkillGauge::_clearSegments()
{
    for (Sprite* segment : _segments)
        segment->setVisible(false);
}

void UILayer::SkillGauge::_close()
{
    setVisible(false);
    // From here on stop() and interrupt() do nothing until the next start().
    _running = false;
}

// ComboNode

bool UILayer::ComboNode::init()
{
    using BattleSprites::path;
    // The frame comes first because addAt places the labels by this node's size.
    setFrame(path("text_combo.png"));
    setAnchorPoint({0, 0});
    _countLabel = CustomStringBMFontWithExtraSprite::create(path("combo_count"), path("combo_count_light"), "0", -10);
    // Anchored at its right edge, so that further digits extend it to the left.
    addAt(this, _countLabel, {1, 0}, {0.7f, 0.6f}, -1);
    addAt(this, BattleSprites::create("text_damage.png"), {0.5f, 0.5f}, {1, 1.6f});
    _ratioLabel = addAt(this, CustomStringBMFont::create(path("combo_ratio"), "x1.0", -5), {0.5f, 0.5f}, {1, 1.1f});
    return true;
}

void UILayer::ComboNode::setComboCount(int count)
{
    _countLabel->setContent(std::to_string(count));
}

void UILayer::ComboNode::setComboRatio(float ratio)
{
    // An unchanged ratio, compared with a small tolerance for float error, does not replay the
    // bump.
    if (std::abs(ratio - _ratio) < 0.00001f)
        return;
    _ratio = ratio;
    _ratioLabel->setContent("x" + Utils::decimalsToString(ratio, 1));
    playAnimation();
}

void UILayer::ComboNode::playAnimation()
{
    bump(_ratioLabel);
}

void UILayer::ComboNode::playAnimationCount()
{
    bump(_countLabel);
}

// PlayerGauge

bool UILayer::PlayerGauge::init(const std::string& iconFile)
{
    // Comes before the parts, whose places are fractions of this picture's size.
    if (!setImage(BattleSprites::path("player_gage.png")))
        return false;
    addAt(this, BattleSprites::create("player_attribute.png"), {0.5f, 0.5f}, {0.14369f, 0.66616f});
    addAt(this, Sprite::create(iconFile), {0, 0.5f}, {0.24063f, 0.8764f});
    const auto addBar = [this](const char* frame, float height) {
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture(BattleSprites::path(frame), PictureKind::Frame);
        bar->setAdaptsToContent(false);
        bar->setContentSize({353, 9});
        return addAt(this, bar, {0, 0.5f}, {0.23906f, height});
    };
    _hp = addBar("player_hp_bar.png", 0.65269f);
    _sp = addBar("player_sp_bar.png", 0.32584f);
    setSpPercent(0);
    return true;
}

// Jumps straight to the value, without the trailing bar that the enemy's gauge has.
void UILayer::PlayerGauge::setHpPercent(float percent)
{
    fillOrHide(_hp, percent);
}

void UILayer::PlayerGauge::setSpPercent(float percent)
{
    fillOrHide(_sp, percent);
}

} // namespace QVN
