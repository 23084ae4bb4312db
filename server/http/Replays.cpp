/*
 * Checks a request's time and remembers answers by key, so that a repeated key can be given its
 * earlier answer. Each key held stands in the map and in the token queue, and in the answer queue
 * as well while its answer is held. Both queues are filled in the same order, and the byte count
 * follows the second; one mutex guards them all.
 */
#include "server/http/Replays.h"

#include <algorithm>
#include <charconv>

namespace server::http {

namespace {

/// Enough digits for any time of this millennium; more would be no time a client sends.
constexpr size_t LongestTime = 12;

} // namespace

bool isTimely(std::string_view text, int64_t now)
{
    // The bound on the digits also keeps the number within 64 bits, so the parse below cannot
    // overflow.
    if (text.empty() || text.size() > LongestTime ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int64_t time = 0;
    std::from_chars(text.data(), text.data() + text.size(), time);
    return std::abs(time - now) <= RequestTimeLeeway.count();
}

std::optional<AnswerStore::Earlier> AnswerStore::find(const std::string& key, int64_t now)
{
    const std::lock_guard lock(_mutex);
    // Goes first, so that a key whose time has run out counts as new.
    _trim(now);
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return std::nullopt;
    return Earlier{found->second.answer};
}

void AnswerStore::keep(const std::string& key, int64_t requestTime, Response answer)
{
    const std::lock_guard lock(_mutex);
    // The first answer to a key stands, and the key enters the queues once.
    if (_entries.contains(key))
        return;
    Entry& entry = _entries[key];
    entry.requestTime = requestTime;
    _tokens.push_back(key);
    if (sizeOf(answer) <= _limits.largestAnswer) {
        _bytes += sizeOf(answer);
        entry.answer = std::move(answer);
        _answers.push_back(key);
    }
    // Gives up the oldest answers but keeps their keys: with the default limits a ninth answer of
    // 4 MiB makes 36 of 32, and the first one goes.
    while (_bytes > _limits.bytes && !_answers.empty()) {
        auto& dropped = _entries.at(_answers.front()).answer;
        _bytes -= sizeOf(*dropped);
        dropped.reset();
        _answers.pop_front();
    }
    while (_tokens.size() > _limits.tokens) {
        // The answer queue skips keys but never reorders them, so the oldest key's answer, if
        // held, is at its front.
        if (!_answers.empty() && _answers.front() == _tokens.front()) {
            _bytes -= sizeOf(*_entries.at(_answers.front()).answer);
            _answers.pop_front();
        }
        _entries.erase(_tokens.front());
        _tokens.pop_front();
    }
}

void AnswerStore::clear()
{
    const std::lock_guard lock(_mutex);
    _entries.clear();
    _tokens.clear();
    _answers.clear();
    _bytes = 0;
}

size_t AnswerStore::sizeOf(const Response& answer)
{
    size_t size = answer.body.size();
    for (const auto& [name, value] : answer.headers)
        size += name.size() + value.size();
    return size;
}

/// Tokens come in roughly in the order of their times, so the oldest are at the front; one out of order only stays a
/// little longer.
void AnswerStore::_trim(int64_t now)
{
    // The caller holds the mutex.
    while (!_tokens.empty()) {
        const auto oldest = _entries.find(_tokens.front());
        if (oldest->second.requestTime >= now - RequestTimeLeeway.count())
            return;
        if (!_answers.empty() && _answers.front() == _tokens.front()) {
            _bytes -= sizeOf(*oldest->second.answer);
            _answers.pop_front();
        }
        _entries.erase(oldest);
        _tokens.pop_front();
    }
}

} // namespace server::http
