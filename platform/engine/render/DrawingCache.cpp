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

bool DrawingCache::repeats(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                           std::span<const Vertex> vertices, std::span<const uint16_t> indices) const
{
    return viewProjection == _viewProjection && pixels == _pixels && std::ranges::equal(draws, _draws, sameDraw) &&
           sameBytes(vertices, std::span<const Vertex>(_vertices)) &&
           sameBytes(indices, std::span<const uint16_t>(_indices));
}

void DrawingCache::remember(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                            std::span<const Vertex> vertices, std::span<const uint16_t> indices)
{
    _viewProjection = viewProjection;
    _pixels = pixels;
    _draws.assign(draws.begin(), draws.end());
    _vertices.assign(vertices.begin(), vertices.end());
    _indices.assign(indices.begin(), indices.end());
    // A texture's address names it only while it lives.
    _held.clear();
    for (const Draw& draw : _draws) {
        _held.emplace_back(draw.material.texture);
        _held.emplace_back(draw.material.program);
    }
    _current = false;
}

void DrawingCache::forget()
{
    _draws.clear();
    _vertices.clear();
    _indices.clear();
    _held.clear();
    _current = false;
}

RenderTarget* DrawingCache::newPicture(Vec2 pixels)
{
    _current = false;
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
    const Image pixels = _canvas->readPixels();
    _opaque = true;
    for (int y = int(low.y); y < int(high.y) && _opaque; ++y)
        for (int x = int(low.x); x < int(high.x) && _opaque; ++x)
            _opaque = pixels.getPixel(x, pixels.getHeight() - 1 - y).a == 255;
    _current = true;
}

} // namespace engine
