// The hunters kept in order, so that a ranking, a PvP standing or a hunter's company reads what its page needs and
// never every hunter: each order is a tree that also counts, so that a place is found without walking up to it.
//
// The orders follow the store. A transaction notes each hunter that it saves in its own `Pending`, which that
// transaction alone sees on top of the committed orders, and which joins them once it has committed. Any thread may
// read; the one writer applies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace server::api {

enum class Order {
    Company, ///< Every hunter by level.
    Power,   ///< The ranked players, best first, by each of the rankings' scores.
    PvP,
    Level,
};
inline constexpr size_t OrderCount = 4;

/// A hunter's place in one order: by the value, then by the id, both ascending.
using StandingKey = uint64_t;

constexpr StandingKey standingKey(uint32_t value, uint32_t id)
{
    return uint64_t{value} << 32 | id;
}
constexpr uint32_t idOf(StandingKey key)
{
    return static_cast<uint32_t>(key);
}
constexpr uint32_t valueOf(StandingKey key)
{
    return static_cast<uint32_t>(key >> 32);
}

/// A hunter's key in each order; none where it takes no place.
using StandingKeys = std::array<std::optional<StandingKey>, OrderCount>;

class Standings {
public:
    /// The keys of the hunters that a transaction saved, by id.
    using Pending = std::map<uint32_t, StandingKeys>;

    Standings();
    ~Standings();
    Standings(const Standings&) = delete;

    /// Commits a transaction's keys.
    void apply(const Pending& saved);

    std::optional<StandingKey> keyOf(Order order, uint32_t id, const Pending& saved) const;
    /// How many keys come before `key`.
    size_t position(Order order, StandingKey key, const Pending& saved) const;
    /// At most `count` keys from `from` on, `from` included.
    std::vector<StandingKey> from(Order order, StandingKey from, size_t count, const Pending& saved) const;
    /// The key at that position; none past the end.
    std::optional<StandingKey> at(Order order, size_t position, const Pending& saved) const;

    /// The orders as one transaction sees them.
    struct View {
        const Standings& kept;
        const Pending& saved;

        std::optional<StandingKey> keyOf(Order order, uint32_t id) const { return kept.keyOf(order, id, saved); }
        size_t position(Order order, StandingKey key) const { return kept.position(order, key, saved); }
        std::vector<StandingKey> from(Order order, StandingKey key, size_t count) const
        {
            return kept.from(order, key, count, saved);
        }
        std::optional<StandingKey> at(Order order, size_t position) const { return kept.at(order, position, saved); }
    };

private:
    struct Trees;
    /// What the transaction changed in one order: its hunters' committed keys and their keys now, each ascending.
    struct Overlay {
        std::vector<StandingKey> gone, added;
    };
    Overlay overlayOf(Order order, const Pending& saved) const;
    size_t positionLocked(Order order, StandingKey key, const Overlay& overlay) const;
    std::vector<StandingKey> fromLocked(Order order, StandingKey from, size_t count, const Overlay& overlay) const;

    mutable std::mutex _mutex;
    std::unique_ptr<Trees> _trees;
    std::unordered_map<uint32_t, StandingKeys> _committed;
};

} // namespace server::api
