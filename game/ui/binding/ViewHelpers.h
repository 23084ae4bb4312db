// What most views do with their nodes, a line each. All of these accept a null node.
#pragma once

#include "game/base/NodeHelper.h"

#include <functional>
#include <string>

namespace engine {
class Timeline;
class TouchListener;
class Widget;
} // namespace engine

namespace QVN {

/// The descendant at a path such as "Panel/Ok". Null, and a miss, when there is none of that class.
template <class T = engine::Node>
T* childOf(engine::Node* node, std::string_view path)
{
    return Helper::NodeHelper::getChildByName<T>(node, path);
}

/// Gives the engine widget at `path`, if there is one, a click action, and returns it.
engine::Widget* onClick(engine::Node* node, std::string_view path, std::function<void()> action);

/// Gives `child` another parent. It keeps its position and its actions.
void moveChild(engine::Node* child, engine::Node* parent, int zOrder);

/// Runs a fresh timeline of `layout` on `node` and plays a clip once. When there is no such clip, which is a miss,
/// `onEnd` runs at once and the result is null.
engine::Timeline* playClip(engine::Node* node, const std::string& layout, const std::string& clip,
                           std::function<void()> onEnd = {});
engine::Timeline* loopClip(engine::Node* node, const std::string& layout, const std::string& clip);
/// The same for the whole timeline, from frame 0.
engine::Timeline* playTimeline(engine::Node* node, const std::string& layout, bool loop = false);

/// A listener that claims and swallows every touch; not yet registered.
engine::TouchListener* makeTouchBlocker();
/// Keeps touches from everything behind `node` while it is on stage.
engine::TouchListener* blockTouchesBehind(engine::Node* node);

} // namespace QVN
