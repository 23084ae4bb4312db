/*
 * Plays one of three curtain clips and turns the clip's frame events into callbacks. The phase
 * records which event is still awaited, so a repeated or unexpected one is ignored. Forcing the
 * end sends the same events by hand, so both ways of finishing share one path.
 */
#include "game/ui/widgets/ChangeSceneView.h"

namespace QVN::View {
namespace {

const char* clipOf(ChangeSceneType type)
{
    return type == ChangeSceneType::In ? "in" : type == ChangeSceneType::Out ? "out" : "change";
}

} // namespace

void ChangeSceneView::playAnimation(ChangeSceneType type)
{
    if (_timeline)
        stopAction(_timeline);
    _type = type;
    _phase = type == ChangeSceneType::In ? Phase::AfterChange : Phase::BeforeChange;
    _timeline = playClip(this, Layout, clipOf(type));
    if (_timeline)
        _timeline->setFrameEventCallback([this](const std::string& event) { _onFrameEvent(event); });
}

void ChangeSceneView::_onFrameEvent(const std::string& event)
{
    const bool closed = event == "change" && _phase == Phase::BeforeChange;
    const bool opened = event == "end" && _phase == Phase::AfterChange;
    if (closed && _type == ChangeSceneType::Change) {
        // The phase moves on before the callback runs, so a callback that starts another run does
        // not have its new phase overwritten.
        _phase = Phase::AfterChange;
        Maybe::call(_onChange, this);
    } else if (closed || opened) {
        _phase = Phase::Idle;
        Maybe::call(_onEnd, this);
    }
}

void ChangeSceneView::forceEndAnimation()
{
    if (_phase == Phase::Idle)
        return;
    // A callback may release the last outside reference to this view, and members are still read
    // afterwards.
    const engine::Ref<ChangeSceneView> alive = this;
    const engine::Ref<engine::Timeline> run = _timeline;
    if (run)
        run->gotoFrameAndPause(run->getClip(clipOf(_type)).endFrame);
    stopAllActions();
    _onFrameEvent("change");
    // The owner may have begun the next run.
    if (run.get() == _timeline.get())
        _onFrameEvent("end");
}

} // namespace QVN::View
