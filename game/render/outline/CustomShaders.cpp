/*
 * Builds two GL programs and keeps them usable when the renderer is recreated. The tint lives in
 * the engine's cache under its key and is rebuilt in place, whereas the outline program hangs on a
 * static pointer and is replaced, with its uniform locations read anew. `init` registers `reload`
 * only after `regist` has succeeded, so a tint that fails to build at first leaves no listener
 * behind.
 */
#include "game/render/outline/CustomShaders.h"

#include "platform/engine/render/Program.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {

const char* const LayerFilter_vert = R"(
uniform mat4 u_viewProjection;
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_viewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

// Expects colours not yet multiplied by alpha and multiplies them at the end. A texel of 0.2 with
// alpha 0.5 under a tint of 1 with strength 0.25 mixes to 0.4 and leaves as 0.2.
const char* const LayerFilter_frag = R"(
precision lowp float;
uniform sampler2D u_texture;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(mix(texel.rgb, v_fragmentColor.rgb, v_fragmentColor.a) * texel.a, texel.a);
})";

// Screening lightens the texture's colour by the edge colour: 0.5 over 0.4 gives 1 - 0.5 * 0.6 =
// 0.7, and black changes nothing.
const char* const ShaderEdgeTexture_frag = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_texture_edge;
uniform float u_thickness_border;
uniform float u_thickness_bound;
uniform vec4 u_edge_color;
varying vec2 v_texCoord;
void main()
{
    float away = texture2D(u_texture_edge, v_texCoord).r;
    float alpha = clamp((u_thickness_border - away) / u_thickness_bound, 0.0, 1.0) * u_edge_color.a;
    vec3 screened = 1.0 - (1.0 - u_edge_color.rgb) * (1.0 - texture2D(u_texture, v_texCoord).rgb);
    gl_FragColor = vec4(screened * alpha, alpha);
})";

engine::Program* EdgeTextureProgram::getShaderProgram()
{
    if (!program)
        program = createShaderProgram();
    return program;
}

engine::Program* EdgeTextureProgram::reloadShaderProgram()
{
    // The pointer is cleared first, or `getShaderProgram` would hand out the released program.
    // Callers must ask again rather than keep the old pointer.
    if (program)
        std::exchange(program, nullptr)->release();
    return getShaderProgram();
}

engine::Program* EdgeTextureProgram::createShaderProgram()
{
    engine::Program* built = engine::Program::create(engine::Program::StandardVertexShader, ShaderEdgeTexture_frag);
    if (!built)
        return nullptr;
    // The literal's type matters: GL takes a sampler's unit only as an integer and the thicknesses
    // only as floats.
    const auto start = [built](const char* uniform, auto value) {
        built->setUniform(uniform, value);
        return built->getUniformLocation(uniform);
    };
    glLocationTexture = start("u_texture", 0);
    glLocationTextureEdge = start("u_texture_edge", 1);
    glLocationThicknessBorder = start("u_thickness_border", 0.f);
    // Not 0, because the shader divides by it.
    glLocationThicknessBound = start("u_thickness_bound", 1.f);
    glLocationEdgeColor = start("u_edge_color", engine::Vec4(1));
    built->retain();
    return built;
}

bool CustomShaders::init()
{
    if (!regist())
        return false;
    engine::events().addCustom(engine::RendererRecreatedEvent, -1, reload);
    return true;
}

bool CustomShaders::regist()
{
    if (!addProgram(LAYER_FILTER, LayerFilter_vert, LayerFilter_frag))
        return false;
    // The result is ignored: without this program only the outlines are missing, and drawing them
    // tries again.
    EdgeTextureProgram::getShaderProgram();
    return true;
}

bool CustomShaders::reload()
{
    if (!addOrUpdateProgram(LAYER_FILTER, LayerFilter_vert, LayerFilter_frag))
        return false;
    EdgeTextureProgram::reloadShaderProgram();
    return true;
}

engine::Program* CustomShaders::addProgram(const std::string& key, const char* vertexText, const char* fragmentText)
{
    engine::Program* program = engine::Program::create(vertexText, fragmentText);
    if (program)
        engine::programs().set(key, program);
    return program;
}

engine::Program* CustomShaders::addOrUpdateProgram(const std::string& key, const char* vertexText,
                                                   const char* fragmentText)
{
    engine::Program* program = engine::programs().find(key);
    if (!program)
        return addProgram(key, vertexText, fragmentText);
    if (program->rebuild(vertexText, fragmentText))
        return program;
    // A program that failed to rebuild must not be found under the key.
    engine::programs().set(key, nullptr);
    return nullptr;
}

} // namespace QVN
