#pragma once

#include "game/model/caches/CachedData.h"

#include <functional>
#include <optional>
#include <vector>

namespace QVN {

/// Values that are made on demand, once for all who wait. `Derived::load(key)` must end in one `onComplete`.
template <class Derived, class Key, class Value>
class CacheSystem {
public:
    /// Hears nothing when the value could not be made.
    using Callback = std::function<void(const std::optional<Value>&)>;

    void get(const Key& key, Callback callback)
    {
        if (const Value* stored = _data.get(key)) {
            if (callback)
                callback(*stored);
            return;
        }
        const auto [waiting, isNew] = _waiting.try_emplace(key);
        waiting->second.push_back(std::move(callback));
        if (isNew)
            static_cast<Derived*>(this)->load(key);
    }

    void onComplete(const Key& key, const std::optional<Value>& value)
    {
        auto waiting = _waiting.extract(key);
        if (value)
            _data.add(key, *value);
        for (const Callback& callback : waiting ? std::move(waiting.mapped()) : std::vector<Callback>())
            if (callback)
                callback(value);
    }

    /// Drops what is stored. Loads that are under way still answer.
    void clear() { _data.clear(); }
    /// Drops what is stored and who waits: loads that are under way then answer nobody.
    void forgetAll()
    {
        _data.clear();
        _waiting.clear();
    }

private:
    CachedData<Key, Value> _data;
    std::map<Key, std::vector<Callback>> _waiting;
};

} // namespace QVN
