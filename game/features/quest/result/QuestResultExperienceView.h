#pragma once

#include "game/features/quest/result/AnyTouch.h"
#include "game/records/QuestResultDto.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class AutomaticEnhancementItemView;

/// The second page of a result: a row for each worn piece, whose bars start by themselves after a moment. They hold
/// nobody up: from then on a touch ends the page, and before then the second touch does.
class QuestResultExperienceView : public LayoutView<QuestResultExperienceView> {
public:
    static constexpr const char* Layout = "QuestResult/QuestResultExperience.csb";
    /// Starting passes straight on to the end: the rows then run by themselves.
    enum class State { Waiting, Start, Started, Ending, Finished };

    /// A touch on the finished page.
    std::function<void()> endCallback;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void updateView(const Model::Dto::QuestResultDto& result);
    State getState() const { return _state; }
    /// The rows pace themselves, so the page has nothing to add.
    void startAnimation(const std::function<void()>& /*step*/, const std::function<void()>& /*end*/) {}
    void endAnimation() {}

private:
    void _changeState(State state);
    void _stateOnEnter(State state);
    void _changeStateToNext();
    static State _getNextState(State state);
    void _animationEnd();
    /// Null for a type that has no row.
    AutomaticEnhancementItemView* _rowOf(Model::Dto::EquipType type) const;

    /// The rows that have a piece.
    std::vector<AutomaticEnhancementItemView*> _filledRows;
    bool _hasGained = false, _started = false;
    State _state = State::Waiting;
    int _runningAnimations = 0;
    std::optional<AnyTouch> _touch;
};

} // namespace QVN::View
