#pragma once

#include <cstdint>

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right, Last = Right };
enum class VerticalAlign : uint8_t { Top, Center, Bottom, Last = Bottom };

/// The share of the spare room that goes left of, or above, the text.
template <class Align>
constexpr float leadingShare(Align align)
{
    return int(align) * 0.5f;
}

} // namespace engine
