#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::View {

/// The curtain opens, closes, or closes and then opens.
enum class ChangeSceneType { In, Out, Change };

/// A full-screen curtain that covers a change of what is behind it.
class ChangeSceneView : public LayoutView<ChangeSceneView> {
public:
    static constexpr const char* Layout = "Common/ChangeSceneView.csb";
    using Callback = std::function<void(ChangeSceneView*)>;

    /// Runs while the curtain of a `Change` is closed.
    void setOnChangeCallback(Callback callback) { _onChange = std::move(callback); }
    void setOnEndCallback(Callback callback) { _onEnd = std::move(callback); }

    void playAnimation(ChangeSceneType type);
    /// Jumps to the end, and reports what has not been reported yet.
    void forceEndAnimation();

private:
    enum class Phase { Idle, BeforeChange, AfterChange };

    void _onFrameEvent(const std::string& event);

    Callback _onChange, _onEnd;
    Phase _phase = Phase::Idle;
    ChangeSceneType _type = ChangeSceneType::Change;
    engine::Ref<engine::Timeline> _timeline;
};

} // namespace QVN::View
