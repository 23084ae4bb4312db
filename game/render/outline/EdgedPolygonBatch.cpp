#include "game/render/outline/EdgedPolygonBatch.h"

#include "game/render/outline/CustomShaders.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace QVN {
namespace {

constexpr uint32_t LargestShortIndex = 0xffff;
constexpr int EdgeUnit = 1;

} // namespace

void EdgedPolygonBatch::mark(engine::Texture* texture, engine::BlendFunc blend, const GeneralGLProgram* program)
{
    const DrawCall* current = _drawCalls.empty() ? nullptr : &_drawCalls.back();
    if (!current || current->texture != texture || current->blend != blend || current->program != program)
        incrementDrawCall(texture, blend, program);
}

void EdgedPolygonBatch::incrementDrawCall(engine::Texture* texture, engine::BlendFunc blend,
                                          const GeneralGLProgram* program)
{
    _drawCalls.push_back({texture, blend, program, _triangles.size(), _vertices.size()});
}

void EdgedPolygonBatch::addEdgeTexture(EdgeTexture* edgeTexture)
{
    const Helper::ScopedRef<EdgeTexture> added = edgeTexture;
    // A loader changes the textures of its one record, which leaves that record under a key that may be reused.
    std::erase_if(_edgeTextures, [](const auto& entry) { return entry.first != entry.second->_texture.get(); });
    _edgeTextures[edgeTexture->_texture.get()] = added;
}

const EdgeTexture& EdgedPolygonBatch::edgeTextureOf(engine::Texture* texture)
{
    Helper::ScopedRef<EdgeTexture>& entry = _edgeTextures[texture];
    if (!entry) {
        const std::string path = engine::textures().getPath(texture);
        entry = EdgeTexture::create(texture,
                                    path.empty() ? nullptr : engine::textures().load(path + EdgeTexture::FileSuffix));
    }
    return *entry.get();
}

void EdgedPolygonBatch::draw()
{
    if (_edgeVisible)
        drawOutlines();
    const GeneralGLProgram* program = nullptr;
    for (size_t index = 0; index < _drawCalls.size(); ++index) {
        if (program != _drawCalls[index].program) {
            program = _drawCalls[index].program;
            (*program)();
        }
        drawTriangles(index);
    }
    clearDrawCall();
}

void EdgedPolygonBatch::drawOutlines()
{
    engine::Program* program = EdgeTextureProgram::getShaderProgram();
    if (!program)
        return;
    for (size_t index = 0; index < _drawCalls.size(); ++index) {
        const EdgeTexture& edge = edgeTextureOf(_drawCalls[index].texture);
        if (!edge._texture || !edge._edgeTexture)
            continue;
        engine::gl::bindTexture(edge._edgeTexture->getName(), EdgeUnit);
        program->use();
        glUniform1i(EdgeTextureProgram::glLocationTexture, 0);
        glUniform1i(EdgeTextureProgram::glLocationTextureEdge, EdgeUnit);
        glUniform1f(EdgeTextureProgram::glLocationThicknessBorder, _edgeSize / edge._edgeRange);
        glUniform1f(EdgeTextureProgram::glLocationThicknessBound, 1 / edge._edgeRange);
        glUniform4fv(EdgeTextureProgram::glLocationEdgeColor, 1, &_edgeColor[0]);
        drawTriangles(index);
    }
    engine::gl::bindTexture(0, EdgeUnit);
}

/// GL takes 16-bit indices, so a call is drawn in as many runs as it takes to keep each within their reach.
void EdgedPolygonBatch::drawTriangles(size_t call)
{
    engine::gl::bindTexture(_drawCalls[call].texture->getName());
    engine::gl::setBlendFunc(_drawCalls[call].blend);

    const size_t end = call + 1 < _drawCalls.size() ? _drawCalls[call + 1].firstIndex : _triangles.size();
    for (size_t first = _drawCalls[call].firstIndex; first + 3 <= end;) {
        uint32_t lowest = _triangles[first];
        uint32_t highest = lowest;
        size_t last = first;
        for (; last + 3 <= end; last += 3) {
            const auto [low, high] =
                std::minmax({lowest, highest, _triangles[last], _triangles[last + 1], _triangles[last + 2]});
            if (high - low > LargestShortIndex && last > first)
                break;
            lowest = low;
            highest = high;
        }
        _shortIndices.clear();
        for (; first < last; ++first)
            _shortIndices.push_back(uint16_t(_triangles[first] - lowest));
        engine::gl::setVertices(&_vertices[lowest]);
        glDrawElements(GL_TRIANGLES, GLsizei(_shortIndices.size()), GL_UNSIGNED_SHORT, _shortIndices.data());
        engine::renderer().countDraw(unsigned(_shortIndices.size()));
    }
}

void EdgedPolygonBatch::clearDrawCall()
{
    _drawCalls.clear();
    _vertices.clear();
    _triangles.clear();
}

} // namespace QVN
