#pragma once

#include "platform/engine/core/Geometry.h"

namespace engine {

/// One colour tinted by another, channel by channel.
constexpr Rgba operator*(Rgba a, Rgba b)
{
    return Rgba(a.r * b.r / 255, a.g * b.g / 255, a.b * b.b / 255, a.a * b.a / 255);
}

} // namespace engine
