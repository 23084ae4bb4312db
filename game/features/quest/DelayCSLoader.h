// Loads a layout that stays hidden for a moment, while the title bar changes, and then opens with its timeline.
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <string>
#include <utility>

namespace engine {
class Node;
class Timeline;
} // namespace engine

namespace QVN::Util {

struct DelayCSLoader : HoldsLayout<DelayCSLoader> {
    /// `owner` keeps the schedule. The caller adds the node, which is null when the layout is missing.
    static std::pair<engine::Node*, engine::Timeline*> createNodeAndAction(engine::Node* owner,
                                                                           const std::string& path);
    static engine::Node* createNode(engine::Node* owner, const std::string& path)
    {
        return createNodeAndAction(owner, path).first;
    }
};

} // namespace QVN::Util
