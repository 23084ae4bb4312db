// Searches over items that lie in order along a scrolling axis, as a list's or a grid's do.
#pragma once

#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

/// How many of `items`, which lie in order, have a bounding box that `isBefore`.
size_t countBefore(const std::vector<Node*>& items, auto isBefore)
{
    return std::ranges::partition_point(items, isBefore, &Node::getBoundingBox) - items.begin();
}

/// The same, looking first at `guess` and its neighbours, as a scrolling view's answer moves little from one frame to
/// the next. A long list is then never searched from end to end, whose items lie far apart in memory.
size_t countBeforeNear(size_t guess, const std::vector<Node*>& items, auto isBefore)
{
    const auto holdsAt = [&](size_t index) { return index < items.size() && isBefore(items[index]->getBoundingBox()); };
    for (const size_t count : {guess, guess + 1, guess - 1})
        if (count <= items.size() && !holdsAt(count) && (count == 0 || holdsAt(count - 1)))
            return count;
    return countBefore(items, isBefore);
}

} // namespace engine
