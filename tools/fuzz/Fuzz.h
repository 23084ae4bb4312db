// What the fuzz targets share. tools/fuzz/run builds and runs them; the ordinary build makes each a program that
// replays inputs (Replay.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Each target defines this: it is called with every input that the fuzzer invents.
void feed(std::string_view input);

/// Well-formed first inputs that a target makes with the game's own writers; none unless it defines them.
std::vector<std::string> seeds();

/// A broken promise is a finding, like a crash.
inline void require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace fuzz
