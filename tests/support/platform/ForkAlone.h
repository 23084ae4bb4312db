#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

/// `fork`, for a test that must have no other threads yet: a child forked beside them may inherit a lock that one of
/// them held, and wait for it for ever. Throws when there are others, as in a process that has run other tests.
inline pid_t forkAlone()
{
    namespace fs = std::filesystem;
    std::error_code unreadable;
    const fs::directory_iterator tasks("/proc/self/task", unreadable);
    if (const auto threads = unreadable ? 1 : std::distance(tasks, fs::directory_iterator()); threads > 1)
        throw std::logic_error(std::to_string(threads - 1) + " other threads are running, so this test cannot " +
                               "fork safely: run it in a process of its own, as ctest does");
    return fork();
}

} // namespace support
