// What makes a signed request usable once: its time must be near the server's, and its token must be new.
//
// A token is a digest of the request and its time, so a request resent as it stands gets the answer that it had,
// and nothing is done twice. The store is bounded in count and bytes, and lives in memory only: its owner keeps for
// itself which tokens were used, for as long as their time is valid, and the answers that are not too large beside
// them, so that they outlive a restart.
#pragma once

#include "server/http/Message.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server::http {

/// Wide enough for a phone whose clock is off.
inline constexpr std::chrono::seconds RequestTimeLeeway = std::chrono::days(1);

/// Whether `text` is a Unix time in decimal digits within the leeway of `now`.
bool isTimely(std::string_view text, int64_t now);

class AnswerStore {
public:
    struct Limits {
        size_t tokens = 1 << 16;
        size_t bytes = 32 << 20;
        size_t largestAnswer = 4 << 20;
        /// The largest answer that is also kept in the store, with the change, for after a restart.
        size_t storedAnswer = 256 << 10;
    };

    AnswerStore() = default;
    explicit AnswerStore(Limits limits) : _limits(limits) {}

    struct Earlier {
        /// None when the token was used but its answer is no longer held.
        std::optional<Response> answer;
    };

    /// What `key` was answered with, unless it is new.
    std::optional<Earlier> find(const std::string& key, int64_t now);
    void keep(const std::string& key, int64_t requestTime, Response answer);
    void clear();

private:
    struct Entry {
        int64_t requestTime = 0;
        std::optional<Response> answer;
    };

    static size_t sizeOf(const Response& answer);
    void _trim(int64_t now);

    Limits _limits;
    std::mutex _mutex;
    std::map<std::string, Entry> _entries;
    std::deque<std::string> _tokens;  ///< Oldest first.
    std::deque<std::string> _answers; ///< The keys whose answers are held, oldest first.
    size_t _bytes = 0;
};

} // namespace server::http
