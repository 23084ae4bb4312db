// What others send to a hunter or a guild, and what waits there for its answer: friend requests, guild applications and
// invitations. Each list is bounded, and past its bound the one that has waited longest gives way, so that strangers
// who send in a crowd never close a list to an honest sender.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace server::api {

/// The row that gives way to one more, when `waiting` holds `most` or more; none while there is room.
template <class Row>
std::optional<Row> givingWay(const std::vector<Row>& waiting, size_t most)
{
    if (waiting.size() < most)
        return std::nullopt;
    return *std::ranges::min_element(waiting, {}, &Row::created_at);
}

} // namespace server::api
