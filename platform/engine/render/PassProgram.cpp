/*
 * Writes the GLSL for a kind of pass, builds it once and keeps it. A request is first reduced to
 * what shapes the shaders and then looked up; only a miss generates the two texts, links them and
 * prepares the samplers and locations. Both generators must declare the same varyings under the
 * same conditions, since linking matches them by name. The first request for a kind needs a
 * current GL context.
 */
#include "platform/engine/render/PassProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <map>

namespace engine::layers {
namespace {

using Mix = PassKind::Mix;

bool samples(const PassKind::Layer& layer)
{
    return layer.picture.has_value();
}

/// Positions come in the window's normalised coordinates; each layer's texture coordinates follow from them. The
/// colours go to the fragments as varyings, which the software driver reads for less than uniforms.
std::string vertexShader(const PassKind& kind)
{
    std::string varyings;
    const std::string count = std::to_string(kind.layers.size());
    std::string text = "    gl_Position = vec4(a_position.xy, 0.0, 1.0);\n    vec3 place = vec3(a_position.xy, 1.0);\n";
    for (size_t layer = 0; layer < kind.layers.size(); ++layer) {
        const std::string n = std::to_string(layer);
        varyings += "varying vec4 v_c" + n + ";\n";
        text += "    v_c" + n + " = u_colour[" + n + "];\n";
        // A masked solid colour needs coordinates too, for inside(). Each is a * x + b * y + c
        // over the window's -1 to 1: u_u of (0.5, 0, 0.5) gives 0 at the left edge and 1 at the
        // right.
        if (samples(kind.layers[layer]) || kind.layers[layer].masked) {
            varyings += "varying vec2 v_uv" + n + ";\n";
            text += "    v_uv" + n + " = vec2(dot(u_u[" + n + "], place), dot(u_v[" + n + "], place));\n";
        }
    }
    return "attribute vec4 a_position;\nuniform vec3 u_u[" + count + "], u_v[" + count + "];\nuniform vec4 u_colour[" +
           count + "];\n" + varyings + "void main()\n{\n" + text + "}\n";
}

std::string fragmentShader(const PassKind& kind)
{
    const std::vector<PassKind::Layer>& layers = kind.layers;
    std::string text;
    size_t pictures = 0;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const std::string n = std::to_string(layer);
        text += "varying vec4 v_c" + n + ";\n";
        if (samples(layers[layer]) || layers[layer].masked)
            text += "varying vec2 v_uv" + n + ";\n";
        if (samples(layers[layer]))
            text += "uniform sampler2D u_t" + std::to_string(pictures++) + ";\n";
    }
    // inside() is 1 where both coordinates lie from 0 to 1, edges included, and 0 elsewhere.
    text += "float inside(vec2 uv)\n{\n    vec2 within = step(vec2(0.0), uv) * step(uv, vec2(1.0));\n"
            "    return within.x * within.y;\n}\nvoid main()\n{\n    vec4 sum = vec4(0.0), added;\n"
            "    float kept = 1.0;\n";
    // Samplers are numbered by picture, not by layer: after a solid colour, the picture of layer 1
    // is u_t0. The count starts again so that this loop meets the names declared above.
    pictures = 0;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const PassKind::Layer& kindOf = layers[layer];
        const std::string n = std::to_string(layer), uv = "v_uv" + n;
        std::string added = "v_c" + n;
        if (samples(kindOf))
            added = "texture2D(u_t" + std::to_string(pictures++) + ", " + uv + ") * " + added;
        // Outside its quad the layer comes to zero, alpha included: adding it or blending it over
        // changes nothing there, but replacing leaves a sum of zero.
        if (kindOf.masked)
            added += " * inside(" + uv + ")";
        text += "    added = " + added + ";\n";
        // Clamped as the framebuffer clamps each layer, which matters where a share of a sum beyond 1 is kept.
        if (kindOf.mix == Mix::Replaces) {
            text += "    sum = added;\n";
            if (kind.writesKept)
                text += "    kept = 0.0;\n";
        } else if (kindOf.mix == Mix::Adds) {
            // 0.8 and 0.6 make 1, not 1.4, so a later layer of alpha 0.5 keeps 0.5 of it rather
            // than 0.7.
            text += "    sum = min(added + sum, vec4(1.0));\n";
        } else {
            text += "    sum = min(added + (1.0 - added.a) * sum, vec4(1.0));\n";
            // Two layers of alpha 0.5 leave 0.25 of the window, and the pass writes an alpha of
            // 0.75. Layers that add leave the share alone.
            if (kind.writesKept)
                text += "    kept *= 1.0 - added.a;\n";
        }
    }
    return text +
           (kind.writesKept ? "    gl_FragColor = vec4(sum.rgb, 1.0 - kept);\n}\n" : "    gl_FragColor = sum;\n}\n");
}

} // namespace

int mostVaryings()
{
    static const int most = [] {
        // OpenGL ES 2 promises at least 8, which also stands if the query writes nothing.
        GLint vectors = 8;
        glGetIntegerv(GL_MAX_VARYING_VECTORS, &vectors);
        return std::max(int(vectors), 8);
    }();
    return most;
}

const PassProgram* programFor(const PassKind& kind)
{
    // Kinds that differ only in how their pictures are stored, or in how the pass meets the window, share one.
    PassKind shaded = kind;
    shaded.blend = PassKind::Blend::Replaces;
    for (PassKind::Layer& layer : shaded.layers)
        if (layer.picture)
            layer.picture = PassKind::Picture{};
    // Never destroyed, so no program is deleted at exit. A map does not move its entries, so
    // pointers handed out stay valid as more are made.
    static auto& made = *new std::map<PassKind, PassProgram>;
    if (const auto found = made.find(shaded); found != made.end())
        return found->second.program ? &found->second : nullptr;
    // The entry exists before the build, so a refusal is remembered as a null program and not
    // tried again.
    PassProgram& joined = made[shaded];
    joined.program = Program::create(vertexShader(shaded), fragmentShader(shaded));
    if (!joined.program)
        return nullptr;
    Program& program = *joined.program;
    int pictures = 0;
    for (const PassKind::Layer& layer : shaded.layers)
        if (samples(layer)) {
            // Sampler n reads texture unit n, so a draw must bind its pictures in layer order,
            // with no unit for a solid colour.
            program.setUniform("u_t" + std::to_string(pictures), pictures);
            ++pictures;
        }
    // A location is -1 when the linked program does not use the uniform, as u_u and u_v when no
    // layer samples or is masked; GL ignores writes to -1.
    joined.colour = program.getUniformLocation("u_colour");
    joined.u = program.getUniformLocation("u_u");
    joined.v = program.getUniformLocation("u_v");
    return &joined;
}

} // namespace engine::layers
