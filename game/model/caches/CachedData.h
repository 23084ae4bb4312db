#pragma once

#include <list>
#include <map>

namespace QVN {

/// A map of bounded size. When it is full, the entry that was added or read longest ago goes.
template <class Key, class Value>
class CachedData {
public:
    explicit CachedData(int capacity = 100) : capacity(capacity) {}
    CachedData(const CachedData&) = delete;
    CachedData& operator=(const CachedData&) = delete;

    /// False, and no change, if the key is there.
    bool add(const Key& key, Value value)
    {
        if (contains(key))
            return false;
        _entries.emplace_front(key, std::move(value));
        _index.emplace(key, _entries.begin());
        strip();
        return true;
    }

    /// False if the key is missing. Does not count as a use.
    bool replace(const Key& key, Value value)
    {
        const auto found = _index.find(key);
        if (found == _index.end())
            return false;
        found->second->second = std::move(value);
        return true;
    }

    /// Null if the key is missing.
    const Value* get(const Key& key)
    {
        const auto found = _index.find(key);
        if (found == _index.end())
            return nullptr;
        _entries.splice(_entries.begin(), _entries, found->second);
        return &found->second->second;
    }

    bool remove(const Key& key)
    {
        const auto found = _index.find(key);
        if (found == _index.end())
            return false;
        _entries.erase(found->second);
        _index.erase(found);
        return true;
    }

    void clear()
    {
        _index.clear();
        _entries.clear();
    }

    /// Call after lowering `capacity`.
    void strip()
    {
        while (!_entries.empty() && static_cast<int>(_entries.size()) > capacity) {
            _index.erase(_entries.back().first);
            _entries.pop_back();
        }
    }

    bool contains(const Key& key) const { return _index.contains(key); }
    size_t size() const { return _entries.size(); }

    int capacity;

private:
    using Entries = std::list<std::pair<Key, Value>>;

    Entries _entries; ///< Most recently used first.
    std::map<Key, typename Entries::iterator> _index;
};

} // namespace QVN
