// The effect runtime's files. For the effect "DIR/NAME" the game reads
//   DIR/output/bmsln/NAME.bmb    an EffectFile
//   DIR/texture/TEXTURE.png      its emitters' pictures
//   DIR/output/model/MODEL.m3r   a ModelFile
//   DIR/model/TEXTURE.png        a model's picture
//
// Units are window pixels from the effect's position. Y points up, angles are in degrees clockwise (as a direction, 0
// is up and 90 is right), and time is in frames of 1/30 s. A particle is a function of its age alone, so an effect
// costs nothing while it is not drawn.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace effects {

/// Each particle draws its own value, evenly between the two.
struct Range {
    float min = 0;
    float max = 0;
};

enum class Blend : uint8_t { Normal, Additive, Last = Additive };

/// A batch of like particles. A single animated quad or model (a slash, a beam, a ring) is a batch of one.
struct Emitter {
    // Looks
    std::string texture; ///< Without folder and ending. Empty is plain white; a model brings its own.
    std::string model;   ///< Empty is a quad from -0.5 to 0.5.
    Blend blend = Blend::Additive;
    /// A quad's picture may be a grid of stills, read in rows from the top left and shown in turn over the life.
    int32_t columns = 1, rows = 1;
    engine::Vec2 pivot{0}; ///< The point of the quad or model that sits at the particle's position, before `size`.

    // Births: `count` particles, evenly spaced over `duration` frames from `start`
    int32_t count = 1;
    float start = 0;
    float duration = 0;
    Range life{30, 30};
    /// Above 0, the births start again every so many frames, and the effect lasts until it is stopped. A batch of one
    /// whose life equals the period is a seamless loop.
    float period = 0;

    // The emitter itself, by the effect's frame
    engine::Curve<engine::Vec2> path; ///< Its position. Particles stay where they were born, so this leaves a trail.
    engine::Curve<float> opacity;     ///< Multiplies all its particles, to fade an endless effect in.
    engine::Vec2 squash{1}; ///< Scales the particles' places, not their pictures: (1, 0.3) lies on the ground.

    // A particle is born `radius` along its direction, anywhere in a box around that point, and flies that way
    Range direction{0, 360};
    bool evenlySpread = false; ///< The directions step through their range instead of being random.
    Range radius;
    engine::Vec2 box{0};     ///< Width and height.
    Range speed;             ///< Pixels a frame. Negative flies inward.
    float drag = 0;          ///< The speed decays by e to the power of -drag each frame.
    Range orbit;             ///< Degrees a frame about the emitter.
    engine::Vec2 drift{0};   ///< A velocity that all particles share, free of drag.
    engine::Vec2 gravity{0}; ///< Pixels a frame, each frame.

    // Its picture is scaled, rotated, and then flattened
    engine::Vec2 size{32}; ///< Multiplies the quad's or the model's coordinates.
    Range sizeFactor{1, 1};
    Range rotation;
    Range spin;               ///< Degrees a frame.
    bool facesTravel = false; ///< Turns the picture's top to where it is flying.
    engine::Vec2 flatten{1};  ///< (1, 0.3) makes a spinning ring lie on the ground.

    // By the particle's age, from 0 at birth to 1 at death. An empty curve changes nothing.
    engine::Curve<engine::Vec2> scale;
    engine::Curve<float> turn;
    engine::Curve<engine::Vec2> offset;
    engine::Curve<engine::Vec3> color; ///< Red, green and blue from 0 to 1.
    engine::Curve<float> alpha;
    /// Added to the texture coordinates. Pictures do not repeat, so one with clear edges sweeps along an arc as u goes
    /// from 1 to -1.
    engine::Curve<engine::Vec2> scroll;
};

/// An effect expires when its last particle has died.
struct EffectFile {
    std::vector<Emitter> emitters; ///< The first is at the back. Neighbours with one picture share a draw call.
    engine::Vec2 scale{1};         ///< Of the whole effect: (-1, 1) is its mirror image.
    float rotation = 0;            ///< Of the whole effect, before `scale`.

    std::string encode() const;
    /// Nothing, and the reason in `error`, for a file that is cut, damaged or inconsistent.
    static std::optional<EffectFile> decode(std::string_view bytes, std::string& error);
};

struct ModelVertex {
    engine::Vec2 position{0};
    engine::Vec2 uv{0}; ///< v = 0 at the picture's top.
    engine::Rgba color; ///< Not premultiplied.
};

/// A flat mesh: an arc, a ring, a ribbon. Cheaper than a quad that is mostly clear.
struct ModelFile {
    std::string texture; ///< Without folder and ending. Empty is plain white.
    std::vector<ModelVertex> vertices;
    std::vector<uint16_t> triangles;

    std::string encode() const;
    static std::optional<ModelFile> decode(std::string_view bytes, std::string& error);
};

/// The program that draws every effect.
struct ShaderPack {
    std::string vertexShader;
    std::string fragmentShader;

    /// What the content builder packages.
    static ShaderPack standard();
    std::string encode() const;
    static std::optional<ShaderPack> decode(std::string_view bytes, std::string& error);
};

} // namespace effects
