/*
 * Collects textured triangles as draw calls and draws them with or without outlines. `mark` opens
 * a call, whose range ends where the next one begins. With outlines, `queue` defers to `draw`,
 * which paints straight through GL; without them it tries to move all textures into one pack and
 * hands the triangles to the renderer. Both ways cut calls into runs by `forEachRun` and finally
 * empty the batch.
 */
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
/// A packed texture stays in the pack for as many frames after its last use, so that pieces which come and go do not
/// make the pack anew each time. A pack that could not be made is tried again after as long.
constexpr unsigned KeptFrames = 90;
constexpr int EdgeUnit = 1;

} // namespace

void GeneralGLProgram::operator()() const
{
    (program ? program : engine::Program::standard())->use();
}

// Must come before a piece's vertices and indices are appended, because a new call starts at the
// current ends of both lists. Only neighbours merge: pieces with textures A, A, B, A make three
// calls, which keeps the painting order. The program must not be null, since `queue` reads through
// it unchecked.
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
    // Holds the record while stale entries are erased, since one of them may own the last
    // reference to it.
    const Helper::ScopedRef<EdgeTexture> added = edgeTexture;
    // A loader changes the textures of its one record, which leaves that record under a key that may be reused.
    std::erase_if(_edgeTextures, [](const auto& entry) { return entry.first != entry.second->_texture.get(); });
    _edgeTextures[edgeTexture->_texture.get()] = added;
}

const EdgeTexture& EdgedPolygonBatch::edgeTextureOf(engine::Texture* texture)
{
    Helper::ScopedRef<EdgeTexture>& entry = _edgeTextures[texture];
    // A record is stored even when there is no companion, so the file is not looked for at each
    // draw. For `hero.png` it would be `hero.png.edge.png`.
    if (!entry) {
        const std::string path = engine::textures().getPath(texture);
        entry = EdgeTexture::create(texture,
                                    path.empty() ? nullptr : engine::textures().load(path + EdgeTexture::FileSuffix));
    }
    return *entry.get();
}

void EdgedPolygonBatch::draw()
{
    // All outlines come before the first piece, so that no outline covers a neighbouring piece.
    if (_edgeVisible)
        drawOutlines();
    // Starts as null so that the first call puts its own program in use, in place of the one the
    // outlines left there.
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
        // `glUniform` acts on the program in use, so this comes before the values.
        program->use();
        glUniform1i(EdgeTextureProgram::glLocationTexture, 0);
        glUniform1i(EdgeTextureProgram::glLocationTextureEdge, EdgeUnit);
        // The map stores distances as shares of its range, so both thicknesses are scaled alike.
        // Size 3 and range 10 give 0.3 and 0.1: the outline is full up to 2 texels from the shape,
        // then fades over one texel and is gone at 3.
        glUniform1f(EdgeTextureProgram::glLocationThicknessBorder, _edgeSize / edge._edgeRange);
        glUniform1f(EdgeTextureProgram::glLocationThicknessBound, 1 / edge._edgeRange);
        glUniform4fv(EdgeTextureProgram::glLocationEdgeColor, 1, &_edgeColor[0]);
        drawTriangles(index);
    }
    engine::gl::bindTexture(0, EdgeUnit);
}

void EdgedPolygonBatch::queue(engine::Renderer& renderer, float globalZ, engine::Object* owner)
{
    if (_drawCalls.empty())
        return;
    // The triangles stay in the batch until the callback runs, and the captured reference keeps
    // the owner alive until then. Nothing is packed here, because outlines are looked up by the
    // original texture and share its coordinates.
    if (_edgeVisible)
        return renderer.addCustom([this, alive = engine::Ref(owner)] { draw(); }, globalZ);
    packTextures();
    for (size_t call = 0; call < _drawCalls.size(); ++call) {
        const DrawCall& drawn = _drawCalls[call];
        const engine::Material material{drawn.texture, drawn.blend, drawn.program->program};
        forEachRun(call, [&](size_t firstVertex, size_t vertexCount) {
            // The renderer must be done with the indices on return, because the next run refills
            // the same vector.
            renderer.drawTriangles(material, std::span(_vertices).subspan(firstVertex, vertexCount), _shortIndices,
                                   engine::Mat4(1), globalZ);
        });
    }
    clearDrawCall();
}

void EdgedPolygonBatch::packTextures()
{
    ++_frame;
    _usedTextures.clear();
    for (const DrawCall& call : _drawCalls)
        if (std::ranges::find(_usedTextures, call.texture) == _usedTextures.end())
            _usedTextures.push_back(call.texture);
    // A single texture gains nothing from a pack. Such a call still advances `_frame` but does not
    // renew the texture's last use.
    if (_usedTextures.size() < 2)
        return;

    bool complete = true;
    for (const engine::Texture* texture : _usedTextures) {
        const size_t place = _pack ? _pack->indexOf(texture) : 0;
        if (!_pack || place == _pack->size())
            complete = false;
        else
            _packedLastUsed[place] = _frame;
    }
    // `_failedFrame` is 0 as long as no attempt has failed, which works because `_frame` is at
    // least 1 here. After a failure at 100 the next attempt comes at 190 at the earliest.
    if (!complete && (!_failedFrame || _frame - _failedFrame >= KeptFrames)) {
        for (size_t place = 0; _pack && place < _pack->size(); ++place)
            if (_frame - _packedLastUsed[place] < KeptFrames &&
                std::ranges::find(_usedTextures, _pack->textureAt(place)) == _usedTextures.end())
                _usedTextures.push_back(_pack->textureAt(place));
        _pack = engine::TexturePack::create(_usedTextures);
        // Textures that were only carried over also count as used now, and so stay for another
        // full period.
        _packedLastUsed.assign(_pack ? _pack->size() : 0, _frame);
        complete = _pack;
        if (!_pack)
            _failedFrame = _frame;
    }
    // The calls keep their own textures and coordinates then, which draws the same picture in more
    // pieces.
    if (!complete)
        return;

    for (size_t call = 0; call < _drawCalls.size(); ++call) {
        const engine::Rect& place = _pack->placeAt(_pack->indexOf(_drawCalls[call].texture));
        // Each vertex is moved exactly once, provided a call's indices refer only to its own
        // vertices. With origin (0.5, 0) and size (0.25, 0.5), the corner (1, 1) lands on (0.75,
        // 0.5). Coordinates outside 0 to 1 would reach into a neighbour in the pack.
        const size_t end = call + 1 < _drawCalls.size() ? _drawCalls[call + 1].firstVertex : _vertices.size();
        for (size_t vertex = _drawCalls[call].firstVertex; vertex < end; ++vertex)
            _vertices[vertex].uv = place.origin + _vertices[vertex].uv * place.size.vec();
        _drawCalls[call].texture = _pack->getTexture();
    }
}

void EdgedPolygonBatch::drawTriangles(size_t call)
{
    engine::gl::bindTexture(_drawCalls[call].texture->getName());
    engine::gl::setBlendFunc(_drawCalls[call].blend);
    forEachRun(call, [&](size_t firstVertex, size_t) {
        // The indices are relative to the run's lowest vertex, so the attributes must start there.
        engine::gl::setVertices(&_vertices[firstVertex]);
        glDrawElements(GL_TRIANGLES, GLsizei(_shortIndices.size()), GL_UNSIGNED_SHORT, _shortIndices.data());
        engine::renderer().countDraw(unsigned(_shortIndices.size()));
    });
}

/// GL takes 16-bit indices, so a call is drawn in as many runs as it takes to keep each within their reach.
void EdgedPolygonBatch::forEachRun(size_t call, const std::function<void(size_t firstVertex, size_t vertexCount)>& run)
{
    const size_t end = call + 1 < _drawCalls.size() ? _drawCalls[call + 1].firstIndex : _triangles.size();
    for (size_t first = _drawCalls[call].firstIndex; first + 3 <= end;) {
        uint32_t lowest = _triangles[first];
        uint32_t highest = lowest;
        size_t last = first;
        for (; last + 3 <= end; last += 3) {
            const auto [low, high] =
                std::minmax({lowest, highest, _triangles[last], _triangles[last + 1], _triangles[last + 2]});
            // The first triangle is taken whatever its span, so that the loop moves on; its own
            // corners must therefore lie within 65536 vertices. Triangles 0, 1, 2 and 70000,
            // 70001, 70002 make two runs, the second with indices 0, 1, 2 from vertex 70000.
            if (high - low > LargestShortIndex && last > first)
                break;
            lowest = low;
            highest = high;
        }
        _shortIndices.clear();
        for (; first < last; ++first)
            _shortIndices.push_back(uint16_t(_triangles[first] - lowest));
        run(lowest, highest - lowest + 1);
    }
}

void EdgedPolygonBatch::clearDrawCall()
{
    // The three lists go together, because calls hold positions in the other two.
    _drawCalls.clear();
    _vertices.clear();
    _triangles.clear();
}

} // namespace QVN
