#pragma once

#include "platform/engine/core/Log.h"

namespace Utils {

/// With exactly that many digits after the point.
inline std::string decimalsToString(float value, int decimals)
{
    return engine::format("%.*f", decimals, value);
}

} // namespace Utils
