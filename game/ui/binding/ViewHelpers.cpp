/*
 * Small helpers for wiring up loaded layouts: clicks, moving nodes, timelines and touch blocking.
 * The clip functions share startClip, which returns null when there is nothing to play, and the
 * callers build on that result.
 */
#include "game/ui/binding/ViewHelpers.h"

#include "game/base/Maybe.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN {
namespace {

engine::Timeline* startClip(engine::Node* node, const std::string& layout, const std::string& clip, bool loop)
{
    engine::Timeline* timeline = node ? engine::Timeline::create(layout) : nullptr;
    if (!timeline)
        return nullptr;
    // Checked before the timeline is run on the node, so an unknown clip is reported and leaves
    // the node untouched.
    if (!timeline->hasClip(clip)) {
        engine::reportMiss("clip", layout + ": " + clip);
        return nullptr;
    }
    node->runAction(timeline);
    timeline->play(clip, loop);
    return timeline;
}

} // namespace

engine::Widget* onClick(engine::Node* node, std::string_view path, std::function<void()> action)
{
    auto* widget = childOf<engine::Widget>(node, path);
    // The action is called without a check, so it must not be empty. Where no widget is found, it
    // is dropped and the caller gets null.
    if (widget)
        widget->setClickListener([action = std::move(action)](engine::Widget*) { action(); });
    return widget;
}

void moveChild(engine::Node* child, engine::Node* parent, int zOrder)
{
    // Leaving the old parent may release the last reference to the child; this one carries it over
    // to the new parent.
    const engine::Ref<engine::Node> held = child;
    if (!child || !parent)
        return;
    child->removeFromParent(false);
    parent->addChild(child, zOrder);
}

engine::Timeline* playClip(engine::Node* node, const std::string& layout, const std::string& clip,
                           std::function<void()> onEnd)
{
    engine::Timeline* timeline = startClip(node, layout, clip, false);
    if (timeline)
        timeline->setClipEndCallback(clip, std::move(onEnd));
    else
        Maybe::call(onEnd);
    return timeline;
}

engine::Timeline* loopClip(engine::Node* node, const std::string& layout, const std::string& clip)
{
    return startClip(node, layout, clip, true);
}

engine::Timeline* playTimeline(engine::Node* node, const std::string& layout, bool loop)
{
    engine::Timeline* timeline = node ? engine::Timeline::create(layout) : nullptr;
    if (timeline) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
    }
    return timeline;
}

engine::TouchListener* makeTouchBlocker()
{
    auto* listener = engine::TouchListener::create();
    // Returning true claims the touch, and swallowing it then keeps it from listeners further
    // back.
    listener->onBegan = [](engine::Touch&) { return true; };
    listener->setSwallowsTouches(true);
    return listener;
}

engine::TouchListener* blockTouchesBehind(engine::Node* node)
{
    engine::TouchListener* listener = makeTouchBlocker();
    engine::events().add(listener, node);
    return listener;
}

} // namespace QVN
