/*
 * Answers rank questions from one counting tree for each order, corrected by what the asking
 * transaction has saved but not committed. A query compares the pending keys with the committed
 * ones to get an overlay of keys gone and added, and merges it with the tree as it reads, so that
 * the trees stay untouched until apply(). The public methods take the mutex; overlayOf() and the
 * methods named Locked expect it to be held, and would deadlock if they took it again.
 */
#include "server/api/Standings.h"

#include <algorithm>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

namespace server::api {

// Defined here, so that the header needs nothing of pb_ds. The null mapped type makes the tree a
// set, and the node update keeps subtree sizes, which is what lets order_of_key and find_by_order
// work in logarithmic time.
struct Standings::Trees {
    using Tree = __gnu_pbds::tree<StandingKey, __gnu_pbds::null_type, std::less<StandingKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    std::array<Tree, OrderCount> orders;
};

Standings::Standings() : _trees(std::make_unique<Trees>()) {}

// Stands here because the unique_ptr can delete Trees only where that type is complete.
Standings::~Standings() = default;

void Standings::apply(const Pending& saved)
{
    const std::lock_guard lock(_mutex);
    for (const auto& [id, keys] : saved) {
        // A hunter new to the orders starts with no key in any of them, so there is nothing to
        // erase for it.
        StandingKeys& committed = _committed[id];
        for (size_t order = 0; order < OrderCount; ++order) {
            if (committed[order] == keys[order])
                continue;
            // The value is part of the key, so a changed value means another key; with the old one
            // left in, the hunter would stand in the order twice.
            if (committed[order])
                _trees->orders[order].erase(*committed[order]);
            if (keys[order])
                _trees->orders[order].insert(*keys[order]);
        }
        committed = keys;
    }
}

Standings::Overlay Standings::overlayOf(Order order, const Pending& saved) const
{
    Overlay overlay;
    for (const auto& [id, keys] : saved) {
        const auto committed = _committed.find(id);
        const auto before = committed != _committed.end() ? committed->second[size_t(order)] : std::nullopt;
        const auto now = keys[size_t(order)];
        if (before == now)
            continue;
        if (before)
            overlay.gone.push_back(*before);
        if (now)
            overlay.added.push_back(*now);
    }
    // Pending runs by id, not by key, while the binary searches on both lists need ascending keys.
    std::ranges::sort(overlay.gone);
    std::ranges::sort(overlay.added);
    return overlay;
}

std::optional<StandingKey> Standings::keyOf(Order order, uint32_t id, const Pending& saved) const
{
    // A pending entry decides even when it holds no key: the hunter has then left the order, and
    // its committed key no longer counts.
    if (const auto pending = saved.find(id); pending != saved.end())
        return pending->second[size_t(order)];
    const std::lock_guard lock(_mutex);
    const auto committed = _committed.find(id);
    return committed != _committed.end() ? committed->second[size_t(order)] : std::nullopt;
}

size_t Standings::positionLocked(Order order, StandingKey key, const Overlay& overlay) const
{
    const auto before = [&](const std::vector<StandingKey>& keys) {
        return size_t(std::ranges::lower_bound(keys, key) - keys.begin());
    };
    // Every gone key is still in the tree, so the subtraction cannot fall below zero. With 10
    // committed keys before `key`, 2 of them gone and 1 added, the position is 9.
    return _trees->orders[size_t(order)].order_of_key(key) - before(overlay.gone) + before(overlay.added);
}

size_t Standings::position(Order order, StandingKey key, const Pending& saved) const
{
    const std::lock_guard lock(_mutex);
    return positionLocked(order, key, overlayOf(order, saved));
}

std::vector<StandingKey> Standings::fromLocked(Order order, StandingKey from, size_t count,
                                               const Overlay& overlay) const
{
    const auto& tree = _trees->orders[size_t(order)];
    std::vector<StandingKey> keys;
    auto committed = tree.lower_bound(from);
    auto added = std::ranges::lower_bound(overlay.added, from);
    while (keys.size() < count) {
        while (committed != tree.end() && std::ranges::binary_search(overlay.gone, *committed))
            ++committed;
        // Merges two ascending runs by taking the smaller head. Keys of different hunters differ
        // in their id half, so no tie arises.
        const bool fromTree = committed != tree.end() && (added == overlay.added.end() || *committed < *added);
        if (fromTree)
            keys.push_back(*committed++);
        else if (added != overlay.added.end())
            keys.push_back(*added++);
        else
            break;
    }
    return keys;
}

std::vector<StandingKey> Standings::from(Order order, StandingKey from, size_t count, const Pending& saved) const
{
    const std::lock_guard lock(_mutex);
    return fromLocked(order, from, count, overlayOf(order, saved));
}

std::optional<StandingKey> Standings::at(Order order, size_t position, const Pending& saved) const
{
    const std::lock_guard lock(_mutex);
    const Overlay overlay = overlayOf(order, saved);
    const auto& tree = _trees->orders[size_t(order)];
    // A committed key that lies at most `position` places in, and at most as many places before it as this
    // transaction changed: from there the walk is short.
    StandingKey start = 0;
    // The index is held inside the tree, since find_by_order gives end() beyond it. For position
    // 50 with 3 added keys the walk starts at committed key 47; if 2 gone and 1 added key lie
    // before that, `skipped` is 46 and five keys are read, the last being the answer.
    if (position >= overlay.added.size() && !tree.empty())
        start = *tree.find_by_order(std::min(position - overlay.added.size(), tree.size() - 1));
    const size_t skipped = positionLocked(order, start, overlay);
    if (skipped > position)
        return std::nullopt;
    const auto keys = fromLocked(order, start, position - skipped + 1, overlay);
    // Fewer keys than asked for means that the order ends before `position`, and the last key read
    // would be the wrong one.
    if (keys.size() != position - skipped + 1)
        return std::nullopt;
    return keys.back();
}

} // namespace server::api
