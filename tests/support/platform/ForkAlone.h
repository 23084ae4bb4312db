#pragma once

#include <unistd.h>

namespace support {

/// For a test that forks, called first: a child forked beside other threads may inherit a lock that one of them held,
/// and wait for it for ever. Where the program has run other tests and their threads are still here, runs this test
/// again in a process of its own, makes that process's outcome this test's, and is true: the test then returns.
///
///     if (support::ranInAProcessOfItsOwn())
///         return;
[[nodiscard]] bool ranInAProcessOfItsOwn();

/// `fork`, for a test that must have no other threads yet. Throws when there are others.
pid_t forkAlone();

} // namespace support
