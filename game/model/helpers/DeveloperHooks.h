// Places where a developer can step in. All of them are inert in the game as it ships.
#pragma once

#include <string>

namespace QVN::TestingHelper {

inline bool FORCE_UPDATE_ASSET_PROCESSING()
{
    return false;
}

inline void FORCE_UPDATE_ASSET() {}
inline void SELL_ALL(int, int) {}

} // namespace QVN::TestingHelper

namespace QVN::ChatLogger {

inline void log(const std::string&) {}
inline void log_durability(const std::string&) {}

} // namespace QVN::ChatLogger
