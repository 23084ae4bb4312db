// How often each of many may do one thing: a few times at once, then once each while, on the game's clock.
//
// Each key keeps only the time by which its allowance is whole again, and a key whose allowance is whole is forgotten,
// so the memory follows those who have acted lately. Not thread-safe: the game server holds its lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>

namespace server::api {

struct Rate {
    uint32_t atOnce = 1;      ///< How many may follow each other without a pause.
    uint32_t secondsEach = 1; ///< How soon one more is allowed after those.
};

template <class Key>
class Allowance {
public:
    /// Uses one, when one is left at `now`. Each caller gives the same rate.
    bool take(const Key& key, Rate rate, uint32_t now)
    {
        const int64_t each = rate.secondsEach;
        const int64_t slack = (int64_t{std::max(rate.atOnce, 1u)} - 1) * each;
        const auto found = _whole.find(key);
        // A clock set back leaves no key waiting longer than its allowance could ever make it.
        const int64_t whole = found == _whole.end() ? now : std::clamp(found->second, int64_t{now}, now + slack + each);
        if (whole - now > slack)
            return false;
        if (_whole.size() >= _forgetAbove) {
            std::erase_if(_whole, [&](const auto& entry) { return entry.second <= now; });
            // While most still wait, the next walk comes once as many more have acted, not at the next use.
            _forgetAbove = std::max(ForgetAbove, 2 * _whole.size());
        }
        _whole[key] = whole + each;
        return true;
    }

    /// Gives back one that take() used for the key, as if it had not been taken.
    void giveBack(const Key& key, Rate rate)
    {
        if (const auto found = _whole.find(key); found != _whole.end())
            found->second -= rate.secondsEach;
    }

private:
    static constexpr size_t ForgetAbove = 4096;

    std::map<Key, int64_t> _whole; ///< By when each key may act `atOnce` times again.
    size_t _forgetAbove = ForgetAbove;
};

} // namespace server::api
