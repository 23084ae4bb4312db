#include "platform/engine/render/DrawingCache.h"

#include "platform/engine/render/Program.h"

#include <cstring>

namespace engine {
namespace {

template <class T>
bool sameBytes(std::span<const T> a, std::span<const T> b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

bool sameDraw(const DrawingCache::Draw& a, const DrawingCache::Draw& b)
{
    return a.material == b.material && a.globalZ == b.globalZ && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount && a.clips == b.clips && a.scissor == b.scissor;
}

} // namespace

bool DrawingCache::Drawn::equals(const Mat4& otherViewProjection, Vec2 otherPixels, std::span<const Draw> otherDraws,
                                 std::span<const Vertex> otherVertices, std::span<const uint16_t> otherIndices) const
{
    return otherViewProjection == viewProjection && otherPixels == pixels &&
           std::ranges::equal(otherDraws, draws, sameDraw) &&
           sameBytes(otherVertices, std::span<const Vertex>(vertices)) &&
           sameBytes(otherIndices, std::span<const uint16_t>(indices));
}

void DrawingCache::Drawn::clear()
{
    draws.clear();
    vertices.clear();
    indices.clear();
    held.clear();
}

bool DrawingCache::repeats(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                           std::span<const Vertex> vertices, std::span<const uint16_t> indices) const
{
    return _seen.equals(viewProjection, pixels, draws, vertices, indices);
}

bool DrawingCache::shows(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                         std::span<const Vertex> vertices, std::span<const uint16_t> indices)
{
    if (!_current || !_painted.equals(viewProjection, pixels, draws, vertices, indices))
        return false;
    // A change that comes back next frame is a change again.
    _seen.clear();
    return true;
}

void DrawingCache::remember(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                            std::span<const Vertex> vertices, std::span<const uint16_t> indices)
{
    _seen.viewProjection = viewProjection;
    _seen.pixels = pixels;
    _seen.draws.assign(draws.begin(), draws.end());
    _seen.vertices.assign(vertices.begin(), vertices.end());
    _seen.indices.assign(indices.begin(), indices.end());
    // A texture's address names it only while it lives.
    _seen.held.clear();
    for (const Draw& draw : _seen.draws) {
        _seen.held.emplace_back(draw.material.texture);
        _seen.held.emplace_back(draw.material.program);
    }
}

void DrawingCache::forget()
{
    _seen.clear();
    _painted.clear();
    _current = false;
}

RenderTarget* DrawingCache::newPicture(Vec2 pixels)
{
    _current = false;
    _painted.clear();
    if (!_canvas || _canvas->getTexture()->getSize().vec() != pixels)
        _canvas = RenderTarget::create(int(pixels.x), int(pixels.y));
    return _canvas;
}

void DrawingCache::finishPicture(Vec2 low, Vec2 high)
{
    const Texture& painted = *_canvas->getTexture();
    if (!_picture || _picture->getSize() != painted.getSize()) {
        _picture = Texture::create(painted.getWidth(), painted.getHeight(), painted.getFormat(), nullptr);
        _picture->setFilter(Texture::Filter::Nearest);
    }
    _canvas->copyInto(*_picture);
    // Read once for each painting, which still scenery seldom needs, since blending a whole screen costs much more.
    _opaque = _canvas->isOpaqueWithin(int(low.x), int(low.y), int(high.x) - int(low.x), int(high.y) - int(low.y));
    std::swap(_painted, _seen);
    _current = true;
}

} // namespace engine
