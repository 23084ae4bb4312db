/*
 * Turns effects, models and shader programs into tagged bytes and back. Each kind of file has its
 * own tag, which its `encode` and `decode` both pass on together with the fields listed here.
 * Decoding also hands over a check of the values, which for effects bounds the particles alive at
 * once and for models the number of vertices.
 */
#include "platform/effects/EffectFile.h"

#include "platform/engine/core/FlatValues.h"

namespace engine {

// The order of the fields is the file format.
FLAT_FIELDS(effects::Range, r.min, r.max);
FLAT_FIELDS(effects::Emitter, r.texture, r.model, r.blend, r.columns, r.rows, r.pivot, r.count, r.start, r.duration,
            r.life, r.period, r.path, r.opacity, r.squash, r.direction, r.evenlySpread, r.radius, r.box, r.speed,
            r.drag, r.orbit, r.drift, r.gravity, r.size, r.sizeFactor, r.rotation, r.spin, r.facesTravel, r.flatten,
            r.scale, r.turn, r.offset, r.color, r.alpha, r.scroll);
FLAT_FIELDS(effects::EffectFile, r.emitters, r.scale, r.rotation);
FLAT_FIELDS(effects::ModelVertex, r.position, r.uv, r.color);
FLAT_FIELDS(effects::ModelFile, r.texture, r.vertices, r.triangles);
FLAT_FIELDS(effects::ShaderPack, r.vertexShader, r.fragmentShader);

} // namespace engine

namespace effects {
namespace {

using namespace engine::flat;
constexpr auto require = Reader::require;
constexpr std::string_view EffectTag = "VFX1";
constexpr std::string_view ModelTag = "VMD1";
constexpr std::string_view ShaderTag = "VSH1";
constexpr int MaxParticles = 4096;
constexpr int MaxStillsAcross = 64;
// A uint16_t index can name vertices 0 to 65535, and the painter takes just as many in one call.
constexpr size_t MaxModelVertices = 65536;

// The conditions state what must hold rather than what must not, so a NaN in a compared time, life
// or drag fails as well.
void validateEmitter(const Emitter& emitter)
{
    // With `min` above 0 and `max` no smaller, every life drawn between them is positive, which an
    // age running from 0 to 1 needs.
    require(emitter.life.min > 0 && emitter.life.min <= emitter.life.max, "a particle's life is not positive");
    require(emitter.start >= 0 && emitter.duration >= 0 && emitter.period >= 0 && emitter.drag >= 0,
            "a time or a drag is negative");
    // How many rounds of births can be alive together, as a round's last particle may die
    // `duration + life.max` after the round began. A duration of 30, a life of 60 and a period of
    // 30 give 3, so a count of 1000 passes with 3000 and 1500 fails with 4500. Below 1 it is
    // raised to 1, because a single round can still be alive in full.
    const float overlaps = emitter.period > 0 ? (emitter.duration + emitter.life.max) / emitter.period : 1;
    require(emitter.count > 0 && emitter.count * std::max(overlaps, 1.f) <= MaxParticles,
            "an emitter has no particles, or too many at once");
    for (int stills : {emitter.columns, emitter.rows})
        require(stills > 0 && stills <= MaxStillsAcross, "a picture has no stills, or too many");
    requireInOrder(emitter.path, emitter.opacity, emitter.scale, emitter.turn, emitter.offset, emitter.color,
                   emitter.alpha, emitter.scroll);
}

} // namespace

std::string EffectFile::encode() const
{
    return engine::flat::encode(EffectTag, *this);
}

std::optional<EffectFile> EffectFile::decode(std::string_view bytes, std::string& error)
{
    // One bad emitter rejects the whole file, while an empty list of emitters passes this check.
    return engine::flat::decode<EffectFile>(
        EffectTag, bytes, error, [](const EffectFile& file) { std::ranges::for_each(file.emitters, validateEmitter); });
}

std::string ModelFile::encode() const
{
    return engine::flat::encode(ModelTag, *this);
}

std::optional<ModelFile> ModelFile::decode(std::string_view bytes, std::string& error)
{
    return engine::flat::decode<ModelFile>(ModelTag, bytes, error, [](const ModelFile& file) {
        require(file.vertices.size() <= MaxModelVertices, "a model has more vertices than triangles can name");
        requireTriangles(file.triangles, file.vertices);
    });
}

// `Painter` looks up `u_scene` by name, so that name must stay the same in both places. The
// fragment shader only multiplies picture and color, so both must already carry their alpha for
// the painter's premultiplied blending. Its precision line is required, since GLSL ES gives
// fragment shaders no default for floats.
ShaderPack ShaderPack::standard()
{
    return {R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_scene;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_scene * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})",
            R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
})"};
}

std::string ShaderPack::encode() const
{
    return engine::flat::encode(ShaderTag, *this);
}

std::optional<ShaderPack> ShaderPack::decode(std::string_view bytes, std::string& error)
{
    // The empty check accepts any two texts that can be read; whether they compile is not tested
    // here.
    return engine::flat::decode<ShaderPack>(ShaderTag, bytes, error, [](const ShaderPack&) {});
}

} // namespace effects
