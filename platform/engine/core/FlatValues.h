// The engine's small value types in flat files, and the short way to list a record's fields.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/FlatFile.h"
#include "platform/engine/core/Geometry.h"

#include <algorithm>

namespace engine {

/// Use inside namespace engine. The record is `r`.
#define FLAT_FIELDS(Record, ...)                                                                                       \
    template <>                                                                                                        \
    struct FlatFields<Record> {                                                                                        \
        static void list(auto& r, auto& fields) { fields(__VA_ARGS__); }                                               \
    }

FLAT_FIELDS(Vec2, r.x, r.y);
FLAT_FIELDS(Vec3, r.x, r.y, r.z);
FLAT_FIELDS(Size, r.width, r.height);
FLAT_FIELDS(Insets, r.left, r.top, r.right, r.bottom);
FLAT_FIELDS(Color, r.r, r.g, r.b);
FLAT_FIELDS(Rgba, r.r, r.g, r.b, r.a);
FLAT_FIELDS(Vec4, r.x, r.y, r.z, r.w);
FLAT_FIELDS(Rect, r.origin, r.size);

template <class T>
struct FlatFields<CurveKey<T>> {
    static void list(auto& r, auto& fields) { fields(r.time, r.value, r.easing); }
};

namespace flat {

inline void requireIndex(long long index, const auto& list, const char* complaint)
{
    Reader::require(index >= 0 && size_t(index) < list.size(), complaint);
}

/// For lists of records with a `time`.
inline void requireInOrder(const auto&... keyLists)
{
    const auto time = [](const auto& key) { return key.time; };
    Reader::require((std::ranges::is_sorted(keyLists, {}, time) && ...), "keys are out of order");
}

inline void requireTriangles(const std::vector<uint16_t>& indices, const auto& vertices)
{
    Reader::require(indices.size() % 3 == 0, "a triangle lacks a corner");
    for (uint16_t index : indices)
        requireIndex(index, vertices, "a triangle names a vertex that does not exist");
}

} // namespace flat
} // namespace engine
