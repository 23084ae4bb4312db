// Points, sizes, rectangles and colours. Y points up; matrices are column-major.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

// An extent in floats, with no check on its sign.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}
    // Explicit, so that a position is not taken for a size by accident.
    constexpr explicit Size(Vec2 extent) : width(extent.x), height(extent.y) {}
    constexpr Vec2 vec() const { return {width, height}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    bool operator==(const Size&) const = default;
};

// The origin is the corner with the lowest coordinates, the bottom left with Y up. The tests
// assume a size that is not negative: with a width of -1, `maxX` lies below `minX` and `contains`
// is false for every point.
struct Rect {
    Vec2 origin{0, 0};
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Vec2 center() const { return origin + size.center(); }
    // One flat side is enough. An empty rectangle of zero size still contains its own origin.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    /// Edges count as inside.
    bool contains(Vec2 point) const;
    bool intersects(const Rect& other) const;
    Rect intersection(const Rect& other) const;
    Rect united(const Rect& other) const;
    /// The smallest upright rectangle around the transformed corners.
    Rect transformed(const Mat4& transform) const;
    bool operator==(const Rect&) const = default;
};

/// Margins, such as the fixed borders of a nine-slice picture.
struct Insets {
    // This order is also the order of brace initialisation and of the flat file fields.
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

struct Color {
    uint8_t r = 255, g = 255, b = 255;

    // Only declared here, as the type is incomplete inside its own body. The values follow below
    // the struct.
    static const Color White, Black, Gray, Red, Green, Blue, Yellow;
    bool operator==(const Color&) const = default;
};
inline constexpr Color Color::White{255, 255, 255}, Color::Black{0, 0, 0}, Color::Gray{166, 166, 166},
    Color::Red{255, 0, 0}, Color::Green{0, 255, 0}, Color::Blue{0, 0, 255}, Color::Yellow{255, 255, 0};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Implicit, so a `Color` can stand wherever an `Rgba` is expected and is then opaque.
    constexpr Rgba(Color color, uint8_t a = 255) : r(color.r), g(color.g), b(color.b), a(a) {}
    constexpr Color rgb() const { return {r, g, b}; }
    constexpr Rgba premultiplied() const
    {
        // The products are computed as int, so they don't overflow a byte, and the division rounds
        // down: 200 at alpha 128 gives 25600 / 255 = 100. Alpha 255 leaves the colour unchanged.
        return {uint8_t(r * a / 255), uint8_t(g * a / 255), uint8_t(b * a / 255), a};
    }
    bool operator==(const Rgba&) const = default;
};

// The 1 makes the matrix's translation apply. The resulting w is dropped without dividing by it,
// so this suits affine transforms and not perspective ones.
inline Vec3 transformPoint(const Mat4& transform, Vec3 point)
{
    return Vec3(transform * Vec4(point, 1));
}

inline Vec2 transformPoint(const Mat4& transform, Vec2 point)
{
    // The point lies in the plane z = 0, and the depth that results is dropped.
    return Vec2(transform * Vec4(point, 0, 1));
}

} // namespace engine
