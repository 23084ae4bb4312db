/*
 * Plays the rewards page as a chain of states, each of which starts the next when its own
 * animation is over. Every animated step has a matching _complete method that sets the final
 * figures directly, and a touch uses these to jump ahead. Skipped animations are not all
 * cancelled; their remaining steps are wrapped by _during and do nothing once the state has
 * changed. Data must be given before the view enters the stage, because the starting figures are
 * laid out there, once. Only the zeny count is driven by update; the rest runs on actions, clips
 * and the progress bar.
 */
#include "game/features/quest/result/QuestResultView.h"

#include "game/base/sound/SoundController.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/items/ReceivedItemViews.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN::View {

using namespace engine;

namespace {

// Compared directly with the `result` number of each mission, so the order of the names is fixed
// by the data: 0, 1, 2.
enum MissionResult : uint32_t { Missed, AchievedNow, AchievedBefore };

constexpr float StartDelay = 1, ZenySeconds = 0.7f, ExpBonusSeconds = 1;
constexpr float StarSeconds = 0.7f, BadgeSeconds = 0.4f, MissionRestSeconds = 1;
constexpr float ExpBarSpeed = 2, StarScale = 0.5f;
constexpr unsigned MaxMissionRows = 10;

void playSound(SEList sound)
{
    SoundController::getInstance()->PlaySE(sound);
}

/// Ends the clips of `owner`, and leaves the picture at `path` as they would have.
void settle(Node* owner, std::string_view path, float scale)
{
    Node* picture = childOf(owner, path);
    if (!picture)
        return;
    // Without this a clip still running would go on changing the picture after it has been set. An
    // owner without the picture is left alone, clips included.
    owner->stopAllActions();
    picture->setVisible(true);
    picture->setOpacity(255);
    picture->setScale(scale);
}

} // namespace

// The children have to be bound first, since the lines after it use _container. scheduleUpdate is
// what makes the zeny count advance.
bool QuestResultView::init()
{
    if (!Node::init() || !_bindChildren())
        return false;
    Maybe::setVisible(_container->getChildByName("complete"), false);
    _initListener();
    scheduleUpdate();
    return true;
}

bool QuestResultView::_bindChildren()
{
    Node* root = createLayout();
    addChild(root);
    _container = childOf(root, "container");
    _zenyText = childOf<Text>(_container, "zenyText");
    _expText = childOf<Text>(_container, "expText");
    _expLeftText = childOf<Text>(_container, "expLeftText");
    _expBar = childOf<UIProgressBar>(_container, "progressBar/ProjectNode_1");
    _expBarBack = childOf<LoadingBar>(_container, "progressBar/bar_back");
    _dropGrid = childOf<GetResultDropItemGridView>(_container, "grid");
    // Only these six are required. Other parts, such as the title or the detail button, are looked
    // up where they are used.
    return _zenyText && _expText && _expLeftText && _expBar && _expBarBack && _dropGrid;
}

void QuestResultView::_initListener()
{
    if (auto* detail = childOf<ButtonView>(_container, "detailButton")) {
        detail->pressAction = weakly(this, [this] { Maybe::call(detailCallback); });
        // Keeps a press on the button from also passing as the touch that skips ahead.
        detail->setSwallowsTouch(true);
    }
}

void QuestResultView::onEnter()
{
    Node::onEnter();
    // Made anew on each entry and dropped in onExit, so touches are not followed while the view is
    // off the stage.
    _touch.emplace(weakly(this, [this] {
        if (_state == State::Done)
            Maybe::call(finishCallback);
        else
            _changeStateToNext();
    }));

    // Coming back from a screen that was pushed over this one must not wind the page back.
    if (std::exchange(_prepared, true))
        return;
    _initZeny();
    _initExp();
    _initMission();
    _initDropItems();
}

void QuestResultView::onExit()
{
    _touch.reset();
    Node::onExit();
}

// Needs init to have run, as it writes into the layout. The first entry reads _result and _expRun
// to prepare the page, so later data would not be laid out again.
void QuestResultView::updateData(const Model::Dto::QuestResultDto& result)
{
    _result = result;
    _expRun = ExpRun(result);
    _showLevelOf(0);
    // The quest of the battle, also in a party room, whose context gives no title.
    Maybe::setString(childOf<Text>(_container, "questTitleText"),
                     Model::QuestBattleContext::Get()->getQuestBattleParam().name());
    Maybe::setString(childOf<Text>(_container, "questTypeText"), Model::QuestBattleContext::Get()->getSubTitle());
}

void QuestResultView::startResultAnimation()
{
    // A touch during the one-second delay moves the state on to Missions; the late start then
    // finds the state no longer Idle and does nothing.
    const Step start = _during(State::Idle, [this] { _changeState(State::Zeny); });
    runAction(act::sequence({act::delay(StartDelay), act::call(start)}));
}

QuestResultView::Step QuestResultView::_during(State state, Step step)
{
    return weakly(this, [this, state, step = std::move(step)] {
        // The state is checked when the step runs, not when it is wrapped. That is how a queued
        // action or a clip's end, arriving after a skip, is kept from pulling the page back.
        if (_state == state)
            step();
    });
}

void QuestResultView::_changeState(State state)
{
    _stateOnExit(_state);
    // The state is set before the step starts, because a step may itself change the state, as
    // _showDropItems does. Setting it afterwards would overwrite the newer one.
    _state = state;
    _stateOnEnter(state);
}

void QuestResultView::_stateOnEnter(State state)
{
    switch (state) {
    case State::Zeny: return _showZeny();
    case State::Exp: return _showExp();
    case State::Missions: return _showMission();
    case State::DropItems: return _showDropItems();
    default: return;
    }
}

QuestResultView::State QuestResultView::_getNextState(State state)
{
    // Relies on the order of the enum: Missions is followed by DropItems, and DropItems by Done.
    // Idle and Done stay as they are.
    return state == State::Idle || state == State::Done ? state : State(int(state) + 1);
}

void QuestResultView::_changeStateToNext()
{
    // Zeny and experience are skipped together: a touch in Idle, Zeny or Exp lands on Missions
    // with both totals shown.
    if (_state <= State::Exp) {
        _completeZeny();
        _completeExp();
        return _changeState(State::Missions);
    }
    if (_state == State::Missions)
        _completeMission();
    else
        _completeDropItems();
    _changeState(_getNextState(_state));
}

/// Nothing calls this; it ends every step at once, as a skip of the whole page would.
void QuestResultView::_completeAll()
{
    _changeState(State::Done);
    _completeZeny();
    _completeExp();
    _completeMission();
    _completeDropItems();
    stopAllActions();
}

void QuestResultView::_playBonus(std::string_view child, Step onEnd)
{
    playClip(childOf(_container, child), "QuestResult/QuestResultBonus.csb", "bonus", std::move(onEnd));
}

// Zeny

void QuestResultView::_initZeny()
{
    _zenyCounter.reset(0, float(_result.gold), ZenySeconds);
    _zenyBonusCursor = 0;
    _zenyText->setString(std::to_string(_result.gold));
}

// Counts from 0 to the base amount, then goes through the bonuses one by one by way of
// _onZenyCounted.
void QuestResultView::_showZeny()
{
    _initZeny();
    // A plain `this` will do, as the counter is a member and cannot outlive the view.
    _zenyCounter.setOnComplete([this] { _onZenyCounted(); });
    _zenyCounter.start();
    playSound(SEList::ZenyCount);
}

void QuestResultView::_updateZeny(float seconds)
{
    // After a skip the text already holds the total, and a further write from the counter would
    // spoil it.
    if (_state != State::Zeny)
        return;
    _zenyCounter.update(seconds);
    _zenyText->setString(std::to_string(int(_zenyCounter.getCurrentValue())));
}

// Runs at the end of every count. With 100 zeny and bonuses of 20 and 30 it is reached at 100, 120
// and 150; the third time the cursor equals the number of bonuses and the experience begins.
void QuestResultView::_onZenyCounted()
{
    if (_zenyBonusCursor == _result.gold_bonuses.size())
        return _changeState(State::Exp);
    const uint32_t bonus = _result.gold_bonuses[_zenyBonusCursor++].bonus;
    // The next count starts only when the bonus clip has ended.
    const Step count = _during(State::Zeny, [this, bonus] {
        _zenyCounter.add(float(bonus), ZenySeconds);
        _zenyCounter.start();
        _zenyText->setTextColor(BONUS_TEXT_COLOR);
    });
    _playBonus("zenyBonus", count);
}

// Adds up the same amounts that the counting would have reached, for example 100 + 20 + 30 = 150,
// and uses the bonus colour only if there was a bonus.
void QuestResultView::_completeZeny()
{
    uint32_t total = _result.gold;
    for (const auto& each : _result.gold_bonuses)
        total += each.bonus;
    _zenyCounter.stop();
    _zenyText->setString(std::to_string(total));
    Maybe::setVisible(childOf(_container, "zenyBonus"), false);
    if (!_result.gold_bonuses.empty())
        _zenyText->setTextColor(BONUS_TEXT_COLOR);
}

// Experience

void QuestResultView::_initExp()
{
    // The bar behind marks the end of the first lap; _onExpBarFull moves it on at every level
    // gained.
    _expBarBack->setPercent(_expRun.endPercentOf(0));
    _expBar->setParam({.startPercent = _expRun.startPercent(),
                       .endPercent = _expRun.endPercent(),
                       .repeat = _expRun.levelUps(),
                       .speed = ExpBarSpeed,
                       .pauseIfPercentMax = true});
    _expBar->setViewStartPercent();
    _expBar->stop();
    _showExpFigures(_expRun.before());
}

void QuestResultView::_showExp()
{
    playSound(SEList::ExpGauge);
    _expBar->setOnProgress(weakly(this, [this](UIProgressBar*, float percent) { _updateExp(percent); }));
    _expBar->setOnProgressPercentMax(weakly(this, [this](UIProgressBar*, float percent) { _onExpBarFull(percent); }));
    _expBar->setOnProgressComplete(weakly(this, _during(State::Exp, [this] {
                                              // Sets the exact final figures, whatever percentage
                                              // the last progress call came with.
                                              _showExpFigures(_expRun.after());
                                              _changeState(State::Missions);
                                          })));
    _expBar->start();
}

void QuestResultView::_showExpFigures(const ExpRun::Figures& figures)
{
    _expText->setString(std::to_string(figures.gained));
    _expLeftText->setString(std::to_string(figures.left));
}

void QuestResultView::_showLevelOf(int lap)
{
    Maybe::setString(childOf<Text>(_container, "levelText"), std::to_string(_expRun.levelOf(lap)));
}

// Turns the bar's lap and percentage into figures, and starts the bonus animation if the amount
// gained has passed a bonus.
void QuestResultView::_updateExp(float percent)
{
    if (_state != State::Exp)
        return;
    const int lap = _expBar->numCurrentRepeats();
    const ExpRun::Figures figures = _expRun.at(lap, percent);
    _showExpFigures(figures);
    if (const auto bonuses = _expRun.takePassedBonuses(lap, figures.gained); !bonuses.empty())
        _bonusExpAnimation(bonuses);
}

// Handles a full bar at the end of a lap. With two levels gained, laps 0 and 1 each lead to a
// level-up, while lap 2 is the last and returns early.
void QuestResultView::_onExpBarFull(float percent)
{
    _updateExp(percent);
    const int lap = _expBar->numCurrentRepeats();
    if (_state != State::Exp || lap >= _expRun.levelUps())
        return;
    _showLevelOf(lap + 1);
    _expText->setString(std::to_string(_expRun.thresholdOf(lap)));
    _expBarBack->setPercent(_expRun.endPercentOf(lap + 1));
    _playLevelUp(_during(State::Exp, [this] { _expBar->restart(); }));
}

// Halts the bar while the bonuses are shown in turn, then lets it run on. Each takes
// ExpBonusSeconds, so two bonuses hold it for 2 seconds.
void QuestResultView::_bonusExpAnimation(const std::vector<ExpRun::Figures>& bonuses)
{
    const auto call = [this](Step step) { return act::call(_during(State::Exp, std::move(step))); };
    std::vector<IntervalAction*> steps;
    for (const ExpRun::Figures& figures : bonuses) {
        steps.push_back(call([this, figures] {
            _showExpFigures(figures);
            _playBonus("expBonus");
            _expBar->stop();
        }));
        steps.push_back(act::delay(ExpBonusSeconds));
        steps.push_back(call([this] { _expText->setTextColor(BONUS_TEXT_COLOR); }));
    }
    steps.push_back(call([this] { _expBar->restart(); }));
    runAction(act::sequence(steps));
}

void QuestResultView::_playLevelUp(Step next)
{
    playClip(childOf(_container, "levelup"), "QuestResult/QuestResultLevelUp.csb", "levelup", std::move(next));
    playSound(SEList::LevelUp);
}

// Jumps to the end of the run: final figures, final level, bar at its end. Clips that may have
// been cut off are hidden.
void QuestResultView::_completeExp()
{
    _showExpFigures(_expRun.after());
    _showLevelOf(_expRun.levelUps());
    _expBar->setViewEndPercent();
    _expBar->stop();
    _expBarBack->setVisible(false);
    for (const char* effect : {"expBonus", "levelup"})
        Maybe::setVisible(childOf(_container, effect), false);
    if (_expRun.hasBonus())
        _expText->setTextColor(BONUS_TEXT_COLOR);
}

// Missions

void QuestResultView::_initMission()
{
    const auto& missions = _result.missions;
    for (unsigned row = 0; row < MaxMissionRows; ++row) {
        auto* text = _container->getChildByName<Text>("missionText_" + std::to_string(row + 1));
        if (!text)
            break;
        // Placeholder text is cleared even in rows without a mission. The loop ends at the first
        // row that the layout does not have.
        text->setString("");
        if (row >= missions.size())
            continue;
        Model::Dto::QuestMissionDto mission;
        bool isNewest = false;
        Model::QuestMissionsModel::getInstance()->GetQuestMissionDtoAtId(missions[row].id, isNewest, mission);
        text->setString(mission.name);
        if (missions[row].result == AchievedBefore)
            Maybe::setVisible(childOf(_starOf(row), "node_star/starSprite"), true);
        else if (missions[row].result == AchievedNow)
            _newMissionRows.push_back(row);
    }
    // This is also true for an empty list, but _hasJustCompleted asks for a new star as well, so a
    // quest without missions gets no badge. Neither does one whose missions were all achieved
    // before.
    _allMissionsAchieved = std::ranges::none_of(missions, [](const auto& each) { return each.result == Missed; });
}

// Queues the new stars one after another, then the badge if this run completed the set, then a
// rest. Two new stars and the badge take 0.7 + 0.7 + 0.4 + 1 = 2.8 seconds.
void QuestResultView::_showMission()
{
    const auto call = [this](Step step) { return act::call(_during(State::Missions, std::move(step))); };
    std::vector<IntervalAction*> steps;
    for (const unsigned row : _newMissionRows) {
        steps.push_back(call([this, row] { _playMissionStar(row); }));
        steps.push_back(act::delay(StarSeconds));
    }
    if (_hasJustCompleted()) {
        steps.push_back(call([this] { _playComplete(); }));
        steps.push_back(act::delay(BadgeSeconds));
    }
    steps.push_back(act::delay(MissionRestSeconds));
    steps.push_back(call([this] { _changeState(State::DropItems); }));
    runAction(act::sequence(steps));
}

Node* QuestResultView::_starOf(unsigned row) const
{
    return childOf(_container, "node_star_" + std::to_string(row + 1));
}

void QuestResultView::_playMissionStar(unsigned row)
{
    playClip(_starOf(row), "QuestResult/QuestResultMissionStar.csb", "star");
}

void QuestResultView::_playComplete()
{
    playClip(childOf(_container, "complete"), "QuestResult/QuestResultComplete.csb", "complete");
}

// Puts stars and badge where their clips would have ended. The effect sprite is hidden separately,
// since a clip cut short may have left it showing.
void QuestResultView::_completeMission()
{
    for (const unsigned row : _newMissionRows) {
        settle(_starOf(row), "node_star/starSprite", StarScale);
        Maybe::setVisible(childOf(_starOf(row), "node_star/starEffectSprite"), false);
    }
    if (_hasJustCompleted()) {
        Node* badge = childOf(_container, "complete");
        settle(badge, "completeSprite", 1);
        // init hid the whole badge node, so settling the sprite inside it is not enough.
        Maybe::setVisible(badge, true);
    }
    Maybe::setVisible(childOf(_container, "levelup"), false);
}

// Drops

void QuestResultView::_initDropItems()
{
    GetResultDropItemGridView::Param drops;
    for (const auto& equip : _result.equipments)
        drops.items.insert(drops.items.end(), equip.amount, {.equipId = equip.id});
    for (const auto& material : _result.materials)
        drops.items.insert(drops.items.end(), material.amount, {.materialId = material.id});
    _dropGrid->updateView(drops);
    // The grid is filled ahead of time and only needs to be made visible later.
    _dropGrid->setVisible(false);
}

// Has no animation to wait for, so it goes on to Done at once, and the next touch finishes the
// page.
void QuestResultView::_showDropItems()
{
    _completeDropItems();
    _changeState(State::Done);
    if (!_result.materials.empty())
        playSound(SEList::ItemDrop);
}

void QuestResultView::_completeDropItems()
{
    _dropGrid->setVisible(true);
}

} // namespace QVN::View
