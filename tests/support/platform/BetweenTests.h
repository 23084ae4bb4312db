#pragma once

#include <functional>

namespace support {

/// Lets what an earlier game left under way end, among the folders and objects that it knew, also the work that ending
/// it starts.
void endTheEarlierWork();
/// Runs before every test of the program, for state that outlives a test in a process that runs many.
void eachTestStartsWith(std::function<void()> reset);

} // namespace support
