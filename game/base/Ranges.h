/*
 * Linear search by equality, for any range; an empty one contains nothing.
 */
#pragma once

#include <algorithm>

namespace QVN::Utils {

bool contains(const std::ranges::range auto& range, const auto& value)
{
    return std::ranges::find(range, value) != std::ranges::end(range);
}

} // namespace QVN::Utils
