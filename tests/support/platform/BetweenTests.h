#pragma once

#include <functional>

namespace support {

/// Runs before every test of the program, for state that outlives a test in a process that runs many.
void eachTestStartsWith(std::function<void()> reset);

} // namespace support
