#pragma once

#include <source_location>

namespace zadurodi {

/// Logs where a precondition failed and carries on. Returns `condition`.
bool check(bool condition, std::source_location where = std::source_location::current());

} // namespace zadurodi
