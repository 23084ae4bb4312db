/*
 * Keeps a table as a list of entries searched from the front, in the order the keys were first
 * put. Writes go through put, which compares keys together with their type. Look-ups through find
 * compare only the numbers that keyNumber gives.
 */
#include "game/records/RoomValue.h"

#include <algorithm>
#include <cmath>

namespace QVN::Photon {

// Defaulted here and not in the class, where RoomEntry is still incomplete.
RoomTable::RoomTable() = default;
RoomTable::RoomTable(const RoomTable&) = default;
RoomTable::RoomTable(RoomTable&&) noexcept = default;
RoomTable& RoomTable::operator=(const RoomTable&) = default;
RoomTable& RoomTable::operator=(RoomTable&&) noexcept = default;
RoomTable::~RoomTable() = default;

RoomTable::RoomTable(std::initializer_list<RoomEntry> entries)
{
    for (const auto& [key, value] : entries)
        put(key, value);
}

void RoomTable::put(RoomValue key, RoomValue value)
{
    const auto found = std::ranges::find(_entries, key, &RoomEntry::key);
    if (found == _entries.end())
        _entries.push_back({std::move(key), std::move(value)});
    else
        found->value = std::move(value);
}

void RoomTable::append(RoomValue value)
{
    // With 5 as the only key, size is 1 and the value goes under key 1; a value already there is
    // replaced.
    put(size(), std::move(value));
}

const RoomValue* RoomTable::find(int64_t number) const
{
    // Text, bytes, tables and the empty value count as 0, so number 0 can match such a key.
    const auto found =
        std::ranges::find(_entries, number, [](const RoomEntry& entry) { return entry.key.keyNumber(); });
    return found == _entries.end() ? nullptr : &found->value;
}

int RoomTable::size() const
{
    return static_cast<int>(_entries.size());
}

const RoomEntry* RoomTable::begin() const
{
    return _entries.data();
}

const RoomEntry* RoomTable::end() const
{
    return _entries.data() + _entries.size();
}

bool RoomTable::operator==(const RoomTable& other) const
{
    return _entries == other._entries;
}

int64_t RoomValue::keyNumber() const
{
    return std::visit(
        [](const auto& value) -> int64_t {
            using T = std::decay_t<decltype(value)>;
            // The clamp keeps a float below 2^63, past which the cast is undefined.
            if constexpr (std::is_integral_v<T>)
                return value;
            else if constexpr (std::is_same_v<T, float>)
                return std::isfinite(value) ? int64_t(std::clamp(value, -9.2e18f, 9.2e18f)) : 0;
            else
                return 0;
        },
        _value);
}

} // namespace QVN::Photon
