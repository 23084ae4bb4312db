// What triangles are made of and drawn with.
#pragma once

#include "platform/engine/core/Geometry.h"

namespace engine {

class Program;
class Texture;

/// Attribute 0 is the position, 1 the colour, 2 the texture coordinates (v = 0 at the top).
struct Vertex {
    Vec3 position{0};
    Rgba color;
    Vec2 uv{0};
};

struct Quad {
    Vertex topLeft, bottomLeft, topRight, bottomRight;

    /// `uvs` has its origin at the texture's top left.
    static Quad of(const Rect& area, const Rect& uvs, Rgba color);

    /// The part of the quad outside which the texture adds nothing (see `Texture::trimmed`); all four corners alike
    /// when it adds nothing at all. Only a flat-coloured parallelogram with an upright picture is trimmed, since only
    /// its inside follows from its corners alike in both of its triangles; any other comes back whole.
    Quad trimmedTo(const Texture& texture) const;
};

/// The values are GL's.
enum class BlendFactor : unsigned {
    Zero = 0,
    One = 1,
    SourceColor = 0x300,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    DestinationColor,
    OneMinusDestinationColor,
    /// The alpha of the blend colour, which whoever uses it sets.
    ConstantAlpha = 0x8003,
};

struct BlendFunc {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSourceAlpha;

    static const BlendFunc Opaque, Premultiplied, Straight, Additive, Multiply, Screen;
    bool operator==(const BlendFunc&) const = default;
};
inline constexpr BlendFunc BlendFunc::Opaque{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc BlendFunc::Premultiplied{BlendFactor::One, BlendFactor::OneMinusSourceAlpha};
inline constexpr BlendFunc BlendFunc::Straight{BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha};
/// For premultiplied colours, as all loaded pictures have.
inline constexpr BlendFunc BlendFunc::Additive{BlendFactor::One, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::Multiply{BlendFactor::DestinationColor, BlendFactor::OneMinusSourceAlpha};
inline constexpr BlendFunc BlendFunc::Screen{BlendFactor::One, BlendFactor::OneMinusSourceColor};

/// Consecutive triangles of one material share a draw call.
struct Material {
    Texture* texture = nullptr; ///< Null is plain white.
    BlendFunc blend;
    Program* program = nullptr; ///< Null is the standard program: texture times vertex colour.

    bool operator==(const Material&) const = default;
};

} // namespace engine
