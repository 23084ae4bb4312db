/*
 * Gathers triangles in memory and draws neighbours of one texture with a single call. `begin` must
 * come first to set the program, matrix and blending, then `add` collects and draws only when the
 * texture changes or the batch is full. A last `flush` is therefore needed to draw what remains.
 */
#include "platform/effects/Painter.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Renderer.h"

#include <GLES2/gl2.h>

namespace effects {
namespace {

constexpr size_t MostVerticesPerCall = 65536;

} // namespace

Painter::Painter(engine::Program* program, const ml::bmfw::InitParam& param)
    : _program(program), _sceneLocation(program->getUniformLocation("u_scene")), _testsDepth(param.testsDepth)
{
    // Room for quads, at 4 vertices and 6 indices each: 100 particles reserve 400 and 600.
    _vertices.reserve(param.reservedParticles * 4);
    _indices.reserve(param.reservedParticles * 6);
}

void Painter::begin(const engine::Mat4& sceneMatrix)
{
    // The caller may have changed anything behind the cache's back.
    engine::gl::invalidate();
    engine::gl::useProgram(_program->getName());
    glUniformMatrix4fv(_sceneLocation, 1, GL_FALSE, &sceneMatrix[0][0]);
    engine::gl::setBlendFunc(engine::BlendFunc::Premultiplied);
    // A mirrored effect turns its triangles' winding around, and culling could drop them.
    glDisable(GL_CULL_FACE);
    (_testsDepth ? glEnable : glDisable)(GL_DEPTH_TEST);
}

void Painter::add(unsigned texture, std::span<const engine::Vertex> vertices, std::span<const uint16_t> triangles)
{
    // Must run before `_texture` changes, because the gathered triangles belong to the old one.
    if (texture != _texture || _vertices.size() + vertices.size() > MostVerticesPerCall)
        flush();
    _texture = texture;
    // Indices count from this call's first vertex, so they are shifted before the vertices go in:
    // with 4 gathered, index 2 becomes 6.
    for (const uint16_t index : triangles)
        _indices.push_back(uint16_t(_vertices.size() + index));
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void Painter::flush()
{
    if (!_indices.empty()) {
        engine::gl::bindTexture(_texture);
        engine::gl::setVertices(_vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(_indices.size()), GL_UNSIGNED_SHORT, _indices.data());
        engine::renderer().countDraw(unsigned(_indices.size()));
    }
    // Cleared only after drawing, which reads both arrays; their capacity stays for the next
    // batch.
    _vertices.clear();
    _indices.clear();
}

} // namespace effects
