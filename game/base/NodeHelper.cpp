/*
 * Walks the node tree in both directions: down a path of names to find a descendant, and up
 * through the ancestors to decide whether a touch gets through.
 */
#include "game/base/NodeHelper.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/widgets/Panel.h"

#include <algorithm>

namespace QVN::Helper::NodeHelper {

engine::Node* Detail::findChild(engine::Node* node, std::string_view path, char separator, bool (*fits)(engine::Node*))
{
    if (!node)
        return nullptr;
    // Empty parts are skipped, so "a//b" finds the same node as "a/b", and an empty path gives the
    // starting node itself.
    for (size_t start = 0; node && start < path.size();) {
        const size_t end = std::min(path.find(separator, start), path.size());
        if (end > start)
            node = node->getChildByName(path.substr(start, end - start));
        start = end + 1;
    }
    // The node is null here when a step was missing; the cast in the check then fails too, so both
    // cases are reported as a miss.
    if (fits(node))
        return node;
    engine::reportMiss("child", path);
    return nullptr;
}

bool isPropagateTouchEventToChild(engine::Node* node, const engine::Touch* touch)
{
    if (!node || !node->isVisible())
        return false;
    // The touch is converted into the panel's own space, where its area starts at 0, 0.
    if (const auto* panel = dynamic_cast<const engine::Panel*>(node); panel && panel->isClippingEnabled())
        return engine::Rect({0, 0}, panel->getContentSize()).contains(panel->convertToNodeSpace(touch->getLocation()));
    const auto* gate = dynamic_cast<const TouchGate*>(node);
    return !gate || gate->isActive();
}

bool touchEventReachChild(engine::Node* node, const engine::Touch* touch)
{
    // The walk succeeds only by passing the root; a null node is refused at the first check.
    while (isPropagateTouchEventToChild(node, touch)) {
        node = node->getParent();
        if (!node)
            return true;
    }
    return false;
}

} // namespace QVN::Helper::NodeHelper
