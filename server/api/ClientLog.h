// What clients report of themselves, kept for whoever runs the server.
#pragma once

#include "server/api/Store.h"

namespace server::api {

struct ClientLogLine {
    uint32_t level = 0;
    std::string tag;
    std::string text;
    uint32_t loggedAt = 0;

    void fields(auto& field)
    {
        field("lv", level);
        field("t", tag);
        field("d", text);
        field("ut", loggedAt);
    }
};

namespace table {
/// Owned by Nobody, in the order of arrival.
inline constexpr Table<ClientLogLine> ClientLog{"client_log"};
} // namespace table

} // namespace server::api
