/*
 * Names scroll axes as bits: Vertical 1 and Horizontal 2 make Both 3.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class ScrollDirection : uint8_t { None = 0, Vertical = 1, Horizontal = 2, Both = 3, Last = Both };

} // namespace engine
