/*
 * Shows a piece's levels, experience, names and gauge from a Param, and replays a gain as a run of
 * the front gauge. bind() caches the child nodes and updateView() fills them with a still preview.
 * startLevelUpAnimation() first shows the final state, then puts the old names and level back,
 * keeps the data in _run and gives the bar the Run that runOf() derives. From there the bar's
 * callbacks drive the numbers: progress updates the experience, a full pass raises the level and
 * waits, completion leads to _finish(). _finish() writes the final state and calls the end
 * callback.
 */
#include "game/features/equipment/strengthen/StrengthenStatusView.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

// The bars count in percent while Param's rates go from 0 to 1, so a rate of 0.35 becomes 35.
constexpr float Full = 100;
constexpr float PreviewSpeed = 5, RunSpeed = 3;
constexpr float ChanceMarkGap = 10;

SoundController& sound()
{
    return *SoundController::getInstance();
}

/// The entry of `values` at `index`, or 0 past its end.
int entry(const std::vector<int>& values, size_t index)
{
    // An index past the end gives 0 rather than an invalid read, so the labels can ask for a pass
    // that has no entry.
    return index < values.size() ? values[index] : 0;
}

/// Places a mark's left edge at `x`, on the line that it has in the layout.
void placeAt(engine::Node* mark, float x)
{
    // A node's position is that of its anchor point, so the anchor's share of the width is added:
    // for a left edge at 200, a width of 40 and an anchor of 0.5, the position is 220.
    if (mark)
        mark->setPositionX(x + mark->getAnchorPoint().x * mark->getContentSize().width);
}

} // namespace

void StrengthenStatusView::bind()
{
    auto& c = _children;
    c.levelBefore = child<engine::Text>("@level_before");
    c.levelAfter = child<engine::Text>("@level_after");
    c.expGain = child<engine::Text>("@exp_gain");
    c.expLeft = child<engine::Text>("@exp_left");
    c.equipName = child<engine::Text>("@equip_name");
    c.skillName = child<engine::Text>("@skill_name");
    c.gauge = child<EquipStrengthenExpBar>("+gauge");
    c.element = child<ElementUiIconView>("@element");
    c.weaponType = child<WeaponTypeIconView>("@weapon_type");
    c.equipType = child<EquipTypeStringView>("@equip_type");
    c.battleStyle = child<BattleStyleStringView>("@battle_style");
    c.rarity = child<RarityStarView>("@rarity");
    c.icon = child<ButtonView>("+equip_icon");
    c.thumbnail = child<Common::EquipThumbnailView>("+equip_icon/_normal");
    c.skillUpChance = child("@icon_skillup_chance");
    c.skillUpCampaign = child("@icon_skillup_campaign");
    c.expCampaign = child("@icon_exp_campaign");
    if (c.icon) {
        c.icon->pressAction = weakly(this, [this](ButtonView*) { _onPressEquipIcon(); });
        c.icon->holdAction = weakly(this, [this](ButtonView*) { _onHoldEquipIcon(); });
    }
    if (c.gauge) {
        for (UIProgressBar* bar : {c.gauge->getBackGauge(), c.gauge->getFrontGauge()}) {
            if (bar)
                bar->speed(PreviewSpeed);
        }
    }
}

void StrengthenStatusView::_setNumber(engine::Text* text, int value)
{
    Maybe::setString(text, std::to_string(value));
}

void StrengthenStatusView::updateView(const Param& param)
{
    // Has to come before _children is read, since the pointers stay null until bind() has run.
    lazyInit();
    auto& c = _children;
    _setNumber(c.levelBefore, param.levelBefore);
    _setNumber(c.levelAfter, param.levelAfter);
    _setNumber(c.expGain, param.expGain);
    _setNumber(c.expLeft, param.expLeft);
    Maybe::setString(c.equipName, param.equipName);
    Maybe::setString(c.skillName, param.skillName);
    if (c.thumbnail)
        c.thumbnail->updateView(param.thumbnail);
    if (c.gauge) {
        // A preview reports nothing: the callbacks of an earlier run go.
        const auto show = [](UIProgressBar* bar, float rate) {
            if (!bar)
                return;
            // These go before the restart below, which would otherwise report to _onProgress() and
            // overwrite the labels with figures of an old run.
            bar->setOnProgress({});
            bar->setOnProgressPercentMax({});
            bar->setOnProgressComplete({});
            // Before the view is on stage the bar would not yet know its fill, and would not run.
            bar->initView();
            // A level-up run leaves its own repeats, speed and pausing on the front bar, so a
            // preview sets each of them again: one pass, no stop at 100.
            bar->repeat(0)->speed(PreviewSpeed)->pauseIfPercentMax(false)->percent(rate * Full)->restart();
        };
        show(c.gauge->getBackGauge(), param.previewGaugeRate);
        show(c.gauge->getFrontGauge(), param.gaugeRate);
    }
    if (c.icon)
        c.icon->setActive(param.isIconActive);
    // The icon's presses read these members when they happen, so each update replaces the reaction
    // without binding the button again; an empty callback in the param clears it.
    _onPressIcon = param.onPressIcon;
    _onHoldIcon = param.onHoldIcon;
    _showSkillMarks(param);

    // What the piece lacks is hidden, so that a view reused for another piece does not keep
    // showing the last one's kind.
    Maybe::setVisible(c.element, param.element.has_value());
    if (c.element && param.element)
        c.element->setElementType(*param.element);
    Maybe::setVisible(c.weaponType, param.weaponType.has_value());
    // The battle style has no field of its own; it follows the weapon type and is hidden along
    // with it.
    Maybe::setVisible(c.battleStyle, param.weaponType.has_value());
    if (param.weaponType) {
        if (c.weaponType)
            c.weaponType->setWeaponType(*param.weaponType);
        if (c.battleStyle)
            c.battleStyle->setBattleStyle(*param.weaponType);
    }
    Maybe::setVisible(c.equipType, param.equipType.has_value());
    if (c.equipType && param.equipType)
        c.equipType->setEquipType(*param.equipType);
    Maybe::setVisible(c.rarity, param.rarity.has_value());
    if (c.rarity && param.rarity)
        c.rarity->updateView(*param.rarity);
}

// Must run after the skill's name is set, as it measures the rendered text. With the name at x
// 100, anchor 0 and a width of 80, the text ends at 180: the campaign mark starts there and the
// chance mark at 190. Without a name node the marks still change visibility but keep their places.
void StrengthenStatusView::_showSkillMarks(const Param& param)
{
    auto& c = _children;
    Maybe::setVisible(c.skillUpChance, param.isSkillUpChance);
    Maybe::setVisible(c.skillUpCampaign, param.isSkillUpCampaign);
    Maybe::setVisible(c.expCampaign, param.isExpCampaign);
    if (!c.skillName)
        return;
    // The marks follow the end of the skill's name, whose length varies.
    const float textEnd =
        c.skillName->getPositionX() + (1 - c.skillName->getAnchorPoint().x) * c.skillName->getRenderedSize().width;
    if (param.isSkillUpChance)
        placeAt(c.skillUpChance, textEnd + ChanceMarkGap);
    if (param.isSkillUpCampaign)
        placeAt(c.skillUpCampaign, textEnd);
}

// Example: from level 5 with 30 of 100 to level 7 with 60 of 240, through a level that takes 150,
// expToNextLevels is {100, 150, 240}. The run starts at 30, wraps twice and ends at 25.
StrengthenStatusView::Run StrengthenStatusView::runOf(const AnimationParam& param)
{
    Run run;
    if (param.expToNextLevels.empty())
        return run;
    const int first = param.expToNextLevels.front(), last = param.expToNextLevels.back();
    // A level with no next one takes 0; skipping the division leaves that end at the default of
    // 100, a full bar.
    if (first > 0)
        run.startPercent = float(param.expInLevelBefore) * Full / float(first);
    if (last > 0)
        run.endPercent = float(param.expInLevelAfter) * Full / float(last);
    run.repeats = param.param.levelAfter - param.param.levelBefore;
    // The top level has no gauge of its own: reaching it fills the last pass.
    if (last == 0)
        run.repeats = std::max(0, run.repeats - 1);
    return run;
}

void StrengthenStatusView::startLevelUpAnimation(const AnimationParam& param, OnLevelUp onLevelUp, OnEnd onEnd)
{
    // Also clears the bar's old callbacks and starts the preview, so it has to come before the
    // stops and the new callbacks below.
    updateView(param.param);
    _setNumber(_children.levelAfter, param.param.levelBefore);
    // The run's state is complete before the early exit below, because _finish() reads _run and
    // calls _onEnd.
    _run = param;
    _onLevelUpCallback = std::move(onLevelUp);
    _onEnd = std::move(onEnd);
    _announced = 0;
    _skipping = false;

    Maybe::setString(_children.equipName, param.equipNameBefore);
    Maybe::setString(_children.skillName, param.skillNameBefore);
    UIProgressBar* front = _children.gauge ? _children.gauge->getFrontGauge() : nullptr;
    // Without a level on each side there is nothing to run: the final state shows at once.
    const bool runnable = !param.expToNextLevels.empty() &&
                          param.gainAtLevelStarts.size() > param.expToNextLevels.size() &&
                          param.param.levelAfter >= param.param.levelBefore;
    // gainAtLevelStarts needs one entry more than expToNextLevels: _onLevelUp() reads the start of
    // the following level.
    if (!front || !runnable) {
        if (front)
            front->stop();
        return _finish();
    }

    _playGaugeSound();
    if (UIProgressBar* back = _children.gauge->getBackGauge())
        back->stop(), back->setViewPercent(0);
    const Run run = runOf(param);
    front->stop();
    // pauseIfPercentMax makes the bar wait at each full pass until restart() is called, by
    // _onLevelUp() or by the goOn it hands out.
    front->setParam({.startPercent = run.startPercent,
                     .endPercent = run.endPercent,
                     .repeat = run.repeats,
                     .speed = RunSpeed,
                     .pauseIfPercentMax = true});
    front->setOnProgress(weakly(this, [this](UIProgressBar*, float percent) { _onProgress(percent); }));
    front->setOnProgressPercentMax(weakly(this, [this](UIProgressBar*, float) { _onLevelUp(); }));
    front->setOnProgressComplete(weakly(this, [this](UIProgressBar*, float) { _onComplete(); }));
    front->start();
}

void StrengthenStatusView::endLevelUpAnimation()
{
    UIProgressBar* front = _children.gauge ? _children.gauge->getFrontGauge() : nullptr;
    if (!front)
        return;
    // Set before complete(), since _onComplete() reads it to leave out the announcement of the top
    // level.
    _skipping = true;
    front->complete();
}

// The number of wraps so far is the index of the level being filled. With gainAtLevelStarts {-30,
// 70, 220, 460}, pass 1 at 40 percent of 150 gives 60 filled: a gain of 130 and 90 left. Adding
// 0.5 rounds to the nearest point.
void StrengthenStatusView::_onProgress(float percent)
{
    const size_t pass = size_t(_children.gauge->getFrontGauge()->numCurrentRepeats());
    const int span = entry(_run.expToNextLevels, pass);
    const int filled = int(float(span) * percent / Full + 0.5f);
    _setNumber(_children.expGain, entry(_run.gainAtLevelStarts, pass) + filled);
    _setNumber(_children.expLeft, span - filled);
}

void StrengthenStatusView::_onLevelUp()
{
    UIProgressBar* front = _children.gauge->getFrontGauge();
    // Still the pass that has just filled, hence the + 1 below: pass 0 from level 5 shows level 6
    // and the gain at which level 6 starts.
    const int pass = front->numCurrentRepeats();
    _announced = pass + 1;
    _setNumber(_children.expGain, entry(_run.gainAtLevelStarts, size_t(pass) + 1));
    _setNumber(_children.expLeft, 0);
    _setNumber(_children.levelAfter, _run.param.levelBefore + pass + 1);
    // With nobody to present the level-up, the bar goes on at once and only the gauge's sound
    // starts afresh.
    if (!_onLevelUpCallback) {
        _stopGaugeSound();
        _playGaugeSound();
        front->restart();
        return;
    }
    _stopGaugeSound();
    sound().PlaySE(SEList::LevelUp);
    _onLevelUpCallback(this, weakly(this, [this] {
                           _playGaugeSound();
                           if (_children.gauge && _children.gauge->getFrontGauge())
                               _children.gauge->getFrontGauge()->restart();
                       }));
}

void StrengthenStatusView::_onComplete()
{
    // Reaching the top level ends the run on a full bar, which the gauge does not count as a level-up.
    const int gained = _run.param.levelAfter - _run.param.levelBefore;
    // From level 5 to 7 with {100, 150, 0}, only level 6 was announced at a wrap, so 1 < 2 and
    // level 7 is announced here. back() has an entry, since a run starts only with a non-empty
    // list.
    if (!_skipping && _announced < gained && _run.expToNextLevels.back() == 0) {
        _announced = gained;
        _setNumber(_children.levelAfter, _run.param.levelAfter);
        _stopGaugeSound();
        if (_onLevelUpCallback) {
            sound().PlaySE(SEList::LevelUp);
            // The end callback waits until the presentation calls goOn.
            return _onLevelUpCallback(this, weakly(this, [this] { _finish(); }));
        }
    }
    _finish();
}

void StrengthenStatusView::_finish()
{
    _stopGaugeSound();
    _setNumber(_children.expGain, _run.param.expGain);
    // The last entry is the gain that would reach the level after the last: 460 less a gain of 280
    // leaves 180. Without entries the two are equal and 0 is shown.
    const int nextLevelAt = _run.gainAtLevelStarts.empty() ? _run.param.expGain : _run.gainAtLevelStarts.back();
    _setNumber(_children.expLeft, nextLevelAt - _run.param.expGain);
    _setNumber(_children.levelAfter, _run.param.levelAfter);
    Maybe::setString(_children.equipName, _run.equipNameAfter);
    Maybe::setString(_children.skillName, _run.skillNameAfter);
    Maybe::call(_onEnd, this);
}

void StrengthenStatusView::_playGaugeSound()
{
    _gaugeSound = sound().PlaySE(SEList::ExpGauge);
}

void StrengthenStatusView::_stopGaugeSound()
{
    if (_gaugeSound != SoundController::InvalidSEPlayBackId)
        sound().StopSE(_gaugeSound);
    // Forgetting the id makes a second stop harmless, as when _finish() follows a level-up that
    // has already stopped the sound.
    _gaugeSound = SoundController::InvalidSEPlayBackId;
}

} // namespace QVN::View
