// Server data that is fetched by key and kept for a while. However many screens ask, one load per key is in flight.
//
// A cache supplies `load(key)`, which must end in exactly one call of `onSuccess` or `onFailure`, also when the reply
// raises an app-wide notification. Main thread only.
#pragma once

#include "game/base/TimeHelper.h"
#include "game/model/caches/CacheFailure.h"
#include "game/model/caches/CachedData.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace QVN {

template <class T>
struct ValueWithCachedAt {
    T value;
    uint32_t cachedAt = 0;
};

template <class ErrorData>
struct FailureCallbackOf {
    using Type = std::function<void(const ErrorData&)>;
};

template <>
struct FailureCallbackOf<void> {
    using Type = std::function<void()>;
};

template <class Derived, class Key, class Value, class ErrorData = void>
class CacheSystemV2 {
public:
    using SuccessCallback = std::function<void(const Value&)>;
    using FailureCallback = typename FailureCallbackOf<ErrorData>::Type;

    /// Answers at once with a value younger than `maxAge` seconds, else after a load. Either callback may be empty.
    void get(const Key& key, SuccessCallback success, FailureCallback failure, unsigned maxAge)
    {
        const auto* stored = _data.get(key);
        if (stored && Helper::TimeHelper::GetUnixTimestamp() < uint64_t{stored->cachedAt} + maxAge) {
            // A copy, since the callback may change the store.
            if (success)
                success(Value(stored->value));
            return;
        }
        const auto [load, isNew] = _loading.try_emplace(key);
        load->second.push_back({std::move(success), std::move(failure)});
        if (isNew)
            static_cast<Derived*>(this)->load(key);
    }

    /// Refreshes the stored value. False if that is under way already.
    bool launchLoading(const Key& key)
    {
        if (!_loading.try_emplace(key).second)
            return false;
        static_cast<Derived*>(this)->load(key);
        return true;
    }

    /// Leaves a running load alone.
    bool remove(const Key& key) { return _data.remove(key); }

    /// What is stored for the key, however old, or null: what is still known once a load has failed.
    const Value* stored(const Key& key)
    {
        const auto* entry = _data.get(key);
        return entry ? &entry->value : nullptr;
    }

    void onSuccess(const Key& key, const Value& value)
    {
        const std::vector<Caller> callers = endLoad(key);
        store(key, value);
        for (const Caller& caller : callers) {
            if (caller.success)
                caller.success(value);
        }
    }

    /// Takes the error data, if the cache has any. The stored value stays.
    void onFailure(const Key& key, const auto&... errorData)
    {
        for (const Caller& caller : endLoad(key)) {
            if (caller.failure)
                caller.failure(errorData...);
        }
    }

    // For tests alone: what a process that plays several games in a row does between them.

    /// The earlier server's answers, and its loads still under way, whose answers then find nobody waiting.
    void forgetTheGame()
    {
        _data.clear();
        _loading.clear();
    }

protected:
    explicit CacheSystemV2(int capacity = 100) : _data(capacity), _loading(10) {}

    void store(const Key& key, const Value& value)
    {
        ValueWithCachedAt<Value> entry{value, Helper::TimeHelper::GetUnixTimestamp()};
        if (_data.contains(key))
            _data.replace(key, std::move(entry));
        else
            _data.add(key, std::move(entry));
    }

    /// What to give a request as its system-event completion.
    auto failing(const Key& key)
    {
        return [this, key](const auto& result) {
            if constexpr (std::is_same_v<ErrorData, CacheFailure>)
                onFailure(key, CacheFailure{.isSystemEvent = true, .error = &result});
            else
                onFailure(key);
        };
    }

    CachedData<Key, ValueWithCachedAt<Value>> _data;

private:
    struct Caller {
        SuccessCallback success;
        FailureCallback failure;
    };

    std::vector<Caller> endLoad(const Key& key)
    {
        auto load = _loading.extract(key);
        return load ? std::move(load.mapped()) : std::vector<Caller>();
    }

    /// The keys whose load is running, and who waits for each.
    std::unordered_map<Key, std::vector<Caller>> _loading;
};

} // namespace QVN
