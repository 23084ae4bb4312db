// The first page of a result. It counts up the zeny, runs the experience bar, awards the missions' stars and shows the
// drops. A touch skips ahead, and ends on the same figures; whatever a skipped step had left to do is dropped.
#pragma once

#include "game/base/nodes/CountNumHelper.h"
#include "game/features/quest/result/AnyTouch.h"
#include "game/features/quest/result/ExpRun.h"
#include "game/records/QuestResultDto.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class LoadingBar;
class Text;
} // namespace engine

namespace QVN::View {

class GetResultDropItemGridView;
class UIProgressBar;

class QuestResultView : public engine::Node, public HoldsLayout<QuestResultView> {
public:
    static constexpr const char* Layout = "QuestResult/QuestResultLayer.csb";
    enum class State { Idle, Zeny, Exp, Missions, DropItems, Done };
    static constexpr engine::Rgba BONUS_TEXT_COLOR{64, 241, 29, 255};

    /// A touch on the finished page.
    std::function<void()> finishCallback;
    std::function<void()> detailCallback;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override { _updateZeny(seconds); }

    /// Before the view enters the stage.
    void updateData(const Model::Dto::QuestResultDto& result);
    void startResultAnimation();
    State getCurrentState() const { return _state; }

private:
    using Step = std::function<void()>;

    bool _bindChildren();
    void _initListener();
    void _changeState(State state);
    void _stateOnEnter(State state);
    /// No step has anything to undo on leaving.
    void _stateOnExit(State) {}
    void _changeStateToNext();
    static State _getNextState(State state);
    void _completeAll();
    /// `step`, for as long as the view lives and is in that state.
    Step _during(State state, Step step);
    void _playBonus(std::string_view child = "bonus", Step onEnd = {});

    void _initZeny();
    void _showZeny();
    void _updateZeny(float seconds);
    void _onZenyCounted();
    void _completeZeny();

    void _initExp();
    void _showExp();
    void _showExpFigures(const ExpRun::Figures& figures);
    void _showLevelOf(int lap);
    void _updateExp(float percent);
    void _onExpBarFull(float percent);
    void _bonusExpAnimation(const std::vector<ExpRun::Figures>& bonuses);
    void _playLevelUp(Step next);
    void _completeExp();

    void _initMission();
    void _showMission();
    engine::Node* _starOf(unsigned row) const;
    void _playMissionStar(unsigned row);
    void _playComplete();
    bool _hasJustCompleted() const { return _allMissionsAchieved && !_newMissionRows.empty(); }
    void _completeMission();

    void _initDropItems();
    void _showDropItems();
    void _completeDropItems();

    Model::Dto::QuestResultDto _result;
    State _state = State::Idle;
    bool _prepared = false;
    std::optional<AnyTouch> _touch;
    engine::Node* _container = nullptr;

    engine::Text* _zenyText = nullptr;
    Helper::CountNumHelper _zenyCounter;
    size_t _zenyBonusCursor = 0;

    engine::Text *_expText = nullptr, *_expLeftText = nullptr;
    UIProgressBar* _expBar = nullptr;
    /// Lies still under the running bar, and shows where its lap will end.
    engine::LoadingBar* _expBarBack = nullptr;
    ExpRun _expRun;

    std::vector<unsigned> _newMissionRows;
    bool _allMissionsAchieved = false;
    GetResultDropItemGridView* _dropGrid = nullptr;
};

} // namespace QVN::View
