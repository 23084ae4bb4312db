/*
 * Replaces the commands of a visit that keeps drawing the same thing with rectangles that show a
 * picture of it. The visit still runs each time, and its draws are compared with two stored
 * states: `_painted`, which the picture holds, and `_seen`, the last one met without a picture. A
 * new state is remembered, its repetition is painted, and after that it is shown from the picture.
 * Until a picture exists the visit's own commands stay in place, so the frame is complete at every
 * stage. Draws that one picture could not stand for make the cache forget both states.
 */
#include "platform/engine/render/DrawingCache.h"

#include "platform/engine/render/Program.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Compares bytes, not values: 0 and -0 differ, which costs a new painting at worst.
template <class T>
bool sameBytes(std::span<const T> a, std::span<const T> b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// The revision tells apart two contents of one texture, whose address stays the same.
bool sameDraw(const DrawingCache::Draw& a, const DrawingCache::Draw& b)
{
    return a.material == b.material && a.revision == b.revision && a.globalZ == b.globalZ &&
           a.vertexCount == b.vertexCount && a.indexCount == b.indexCount && a.clips == b.clips &&
           a.scissor == b.scissor;
}

} // namespace

// The short comparisons come first, so that most changes are found before the vertices are read.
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
    // `_current` is false from `newPicture` to `finishPicture`, so a painting that could not start
    // is never taken for a finished one.
    if (!_current || !_painted.equals(viewProjection, pixels, draws, vertices, indices))
        return false;
    // A change that comes back next frame is a change again.
    _seen.clear();
    return true;
}

// Touches `_seen` alone. The painted state and its picture stay, so a drawing that changes back to
// them can be shown without painting.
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

// Drops the old picture's state before anything is painted. The canvas is used again while the
// size fits; the result is null when none could be made, which the caller must check.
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
    // The picture is a texture apart from the canvas, made anew when the size changes. Nearest
    // filtering fits because each pixel shows its own texel.
    if (!_picture || _picture->getSize() != painted.getSize()) {
        _picture = Texture::create(painted.getWidth(), painted.getHeight(), painted.getFormat(), nullptr);
        _picture->setFilter(Texture::Filter::Nearest);
    }
    _canvas->copyInto(*_picture);
    // Read once for each painting, which still scenery seldom needs, since blending a whole screen costs much more.
    _opaque = _canvas->isOpaqueWithin(int(low.x), int(low.y), int(high.x) - int(low.x), int(high.y) - int(low.y));
    // What was just painted is the state in `_seen`. `newPicture` has emptied the other, so after
    // the swap `_seen` starts blank.
    std::swap(_painted, _seen);
    _current = true;
}

// The renderer's side: what a cached visit drew, shown from the picture once it repeats.

void Renderer::drawCached(DrawingCache& cache, const std::function<void()>& visit)
{
    // Marks the ends of the lists. What lies beyond them belongs to the visit, and is cut off
    // again when the picture takes its place.
    const size_t first = _commands.size(), firstVertex = _vertices.size(), firstIndex = _indices.size(),
                 firstBounds = _bounds.size();
    const size_t outerFirst = std::exchange(_firstOpenCommand, first);
    // A count, not a flag, so that a cached visit inside another leaves the outer one marked.
    ++_caching;
    visit();
    --_caching;
    _firstOpenCommand = outerFirst;
    // Another camera, which draws none of it, leaves the cache as it is.
    if (!_painting || _commands.size() == first)
        return;

    const std::span drawn(_commands.begin() + ptrdiff_t(first), _commands.end());
    const float globalZ = drawn.front().globalZ;
    std::vector<DrawingCache::Draw> draws;
    for (const Command& command : drawn) {
        // A change of clipping draws nothing, so only its scissor matters. It takes the common
        // depth, as its own is not compared.
        if (command.clips) {
            draws.push_back({.globalZ = globalZ, .clips = true, .scissor = command.scissor});
            continue;
        }
        const BlendFunc blend = command.material.blend;
        // The picture is drawn at one depth and blended once, so custom drawing, a second depth or
        // a blend that depends on what lies beneath could not be shown from it.
        if (command.custom || command.globalZ != globalZ ||
            (blend != BlendFunc::Opaque && blend != BlendFunc::Premultiplied))
            return cache.forget();
        const unsigned revision = command.material.texture ? command.material.texture->getRevision() : 0;
        // Offsets count from the visit's own start, because they later index the cache's copies:
        // vertex 540 of a visit that began at 500 becomes 40.
        draws.push_back({command.material, revision, command.globalZ, command.firstVertex - firstVertex,
                         command.vertexCount, command.firstIndex - firstIndex, command.indexCount});
    }
    // Starts inside out, so that the first bounds replace it entirely. With no bounds it stays
    // infinite, and the check below gives up.
    Bounds area{Vec2(HUGE_VALF), Vec2(-HUGE_VALF)};
    for (size_t bounds = firstBounds; bounds < _bounds.size(); ++bounds)
        area = area.united(_bounds[bounds]);
    if (!std::isfinite(area.min.x) || !std::isfinite(area.max.x))
        return cache.forget();

    // The pixels whose centres lie within, which are all that the draws can touch; each shows its own texel.
    const Vec2 pixels(_viewport.width, _viewport.height);
    // In a viewport 100 wide, an area from -0.5 to 0.503 spans 25 to 75.15, which gives a low of
    // 25 and a high of 75. The high end is exclusive: the centre of pixel 75, at 75.5, lies
    // outside.
    const Vec2 low = glm::ceil((glm::clamp(area.min, -1.f, 1.f) + 1.f) / 2.f * pixels - 0.5f);
    const Vec2 high = glm::floor((glm::clamp(area.max, -1.f, 1.f) + 1.f) / 2.f * pixels + 0.5f);
    // A picture with a draw that paints every one of them has no transparent pixel.
    const bool opaque = std::ranges::any_of(drawn, [&](const Command& command) {
        // The hiding rectangle must reach past the centres of the outermost pixels: for columns 25
        // to 74 it begins before 25.5 and ends after 74.5.
        const auto inPixels = [&](Vec2 place) { return (place + 1.f) / 2.f * pixels; };
        return command.hides && glm::all(glm::lessThan(inPixels(command.hides->min), low + 0.5f)) &&
               glm::all(glm::greaterThan(inPixels(command.hides->max), high - 0.5f));
    });

    const std::span vertices(_vertices.begin() + ptrdiff_t(firstVertex), _vertices.end());
    const std::span indices(_indices.begin() + ptrdiff_t(firstIndex), _indices.end());
    // `shows` must come first: on a match it clears `_seen`, and `repeats` is asked only when it
    // found none.
    const bool painted = cache.shows(_pass.viewProjection, pixels, draws, vertices, indices);
    if (!painted && !cache.repeats(_pass.viewProjection, pixels, draws, vertices, indices))
        return cache.remember(_pass.viewProjection, pixels, draws, vertices, indices);
    // No pixel centre is covered, so there is nothing to make a picture of.
    if (!glm::all(glm::lessThan(low, high)))
        return;
    // Painting may move the commands.
    const Viewport shown{_viewport.x + int(low.x), _viewport.y + int(low.y), int(high.x - low.x), int(high.y - low.y)};
    if (!painted) {
        const Viewport whole{int(low.x), int(low.y), shown.width, shown.height};
        // An opaque picture is shown as one rectangle. Otherwise only the squares that the draws
        // touch are shown, which spares blending empty ones.
        cache.setPieces(opaque ? std::vector{whole} : piecesOf(firstBounds, low, high));
        paint(cache, shown, pixels);
        // Shown whole, it hides what lies under it.
        if (cache.isOpaque())
            cache.setPieces({whole});
    }
    // Without a picture the visit's commands remain and draw as usual.
    if (!cache.picture())
        return;

    _commands.resize(first);
    _vertices.resize(firstVertex);
    _indices.resize(firstIndex);
    _bounds.resize(firstBounds);
    // The pieces are known in pixels, but `drawTriangles` takes world places, so their corners go
    // back through the inverse of the view and are divided by `w`.
    const Mat4 toWorld = glm::inverse(_pass.viewProjection);
    std::vector<Vertex> corners;
    std::vector<uint16_t> triangles;
    for (const Viewport& piece : cache.pieces()) {
        // Two triangles for each piece. They are pushed before its corners, so the second piece
        // refers to corners 4 to 7.
        for (const int corner : {0, 1, 2, 2, 1, 3})
            triangles.push_back(uint16_t(corners.size() + corner));
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of the corner picks the far side in x, and bit 1 the far side in y.
            const Vec2 pixel(piece.x + (corner & 1 ? piece.width : 0), piece.y + (corner & 2 ? piece.height : 0));
            const Vec4 world = toWorld * Vec4(pixel / pixels * 2.f - 1.f, 0, 1);
            corners.push_back({Vec3(world) / world.w, Rgba(), (pixel - low) / (high - low)});
        }
    }
    // Either a draw that hides everything proved it beforehand, or reading the finished picture
    // did.
    const bool whole = opaque || cache.isOpaque();
    // Its corners are white: the texels alone show the same, and cost the driver less at each of many pixels.
    drawTriangles({cache.picture(), whole ? BlendFunc::Opaque : BlendFunc::Premultiplied, Program::uncoloured()},
                  corners, triangles, Mat4(1), globalZ);
    // Its corners come back from the world a little off the pixels they were, as a rectangle found there would not.
    if (whole && _commands.size() > first)
        _commands.back().hides = Bounds{low / pixels * 2.f - 1.f, high / pixels * 2.f - 1.f};
}

// Marks the squares that the bounds touch, joins them into rectangles and cuts those to the pixels
// from `low` to `high`. The rectangles do not overlap, so no pixel is blended twice.
std::vector<Renderer::Viewport> Renderer::piecesOf(size_t firstBounds, Vec2 low, Vec2 high) const
{
    // Squares on the window's grid, large enough that their seams cost the driver little.
    constexpr int Side = 16;
    const Vec2 pixels(_viewport.width, _viewport.height);
    // Rounds outwards: from 25 to 75 covers squares 1 to 4, which are pixels 16 to 79.
    const glm::ivec2 from = glm::ivec2(low) / Side, to = (glm::ivec2(high) + Side - 1) / Side, cells = to - from;
    std::vector<bool> touched(size_t(cells.x) * size_t(cells.y));
    for (size_t index = firstBounds; index < _bounds.size(); ++index) {
        const Bounds& bounds = _bounds[index];
        const Vec2 first = (glm::clamp(bounds.min, -1.f, 1.f) + 1.f) / 2.f * pixels;
        const Vec2 last = (glm::clamp(bounds.max, -1.f, 1.f) + 1.f) / 2.f * pixels;
        // Squares are held within the grid and counted from its first one, so that they index
        // `touched` directly.
        const glm::ivec2 start = glm::max(glm::ivec2(glm::floor(first)) / Side, from) - from;
        const glm::ivec2 end = glm::min((glm::ivec2(glm::ceil(last)) + Side - 1) / Side, to) - from;
        for (int row = start.y; row < end.y; ++row)
            for (int column = start.x; column < end.x; ++column)
                touched[size_t(row) * size_t(cells.x) + size_t(column)] = true;
    }
    // Runs of squares along each row; a run just like one in the row before lengthens that one's rectangle.
    std::vector<Viewport> pieces;
    // Indices of the rectangles that reach the previous row, and of those that reach this one. An
    // index stays valid when `pieces` grows, as a pointer would not.
    std::vector<size_t> open, next;
    for (int row = 0; row < cells.y; ++row) {
        next.clear();
        for (int column = 0; column < cells.x;) {
            const auto at = [&](int x) { return touched[size_t(row) * size_t(cells.x) + size_t(x)]; };
            if (!at(column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < cells.x && at(end))
                ++end;
            // Start and width must both match. Runs of three, three and two squares in successive
            // rows give one rectangle of 3 by 2 and one of 2 by 1.
            const auto above = std::ranges::find_if(
                open, [&](size_t piece) { return pieces[piece].x == column && pieces[piece].width == end - column; });
            if (above != open.end()) {
                ++pieces[*above].height;
                next.push_back(*above);
            } else {
                next.push_back(pieces.size());
                pieces.push_back({column, row, end - column, 1});
            }
            column = end;
        }
        std::swap(open, next);
    }
    // In pixels, within those that the picture holds.
    for (Viewport& piece : pieces) {
        // The outer squares stick out beyond the picture: the one starting at 16 is cut to begin
        // at 25.
        const glm::ivec2 first = glm::max((from + glm::ivec2(piece.x, piece.y)) * Side, glm::ivec2(low));
        const glm::ivec2 last =
            glm::min((from + glm::ivec2(piece.x + piece.width, piece.y + piece.height)) * Side, glm::ivec2(high));
        piece = {first.x, first.y, last.x - first.x, last.y - first.y};
    }
    return pieces;
}

// Draws the remembered state into the cache's canvas. When there is no canvas it returns early,
// and the cache has no current picture.
void Renderer::paint(DrawingCache& cache, Viewport shown, Vec2 pixels)
{
    RenderTarget* target = cache.newPicture(Vec2(shown.width, shown.height));
    if (!target)
        return;
    // From the pass's view of the whole viewport to the part that the picture shows.
    const Vec2 size(shown.width, shown.height), low = Vec2(shown.x - _viewport.x, shown.y - _viewport.y);
    // Scales and shifts clip space so that the shown part fills the canvas. For 50 pixels from 25
    // in a viewport of 100, the scale is 2 and the shift 0, so -0.5 becomes -1 and 0.5 becomes 1.
    Mat4 toPart(1);
    toPart[0][0] = pixels.x / size.x;
    toPart[1][1] = pixels.y / size.y;
    toPart[3][0] = (pixels.x - 2 * low.x - size.x) / size.x;
    toPart[3][1] = (pixels.y - 2 * low.y - size.y) / size.y;
    bool clipped = false;
    // Cleared to transparent, so that pixels which no draw touches let the background through.
    target->render({0, 0, 0, 0}, toPart * cache.viewProjection(), [&](Renderer& renderer) {
        for (const DrawingCache::Draw& draw : cache.draws()) {
            if (draw.clips) {
                clipped = true;
                // The scissor was recorded in window pixels, and the canvas begins at the shown
                // part: a box at 40 moves to 15 when that part starts at 25.
                std::optional<Viewport> box = draw.scissor;
                if (box) {
                    box->x -= shown.x;
                    box->y -= shown.y;
                }
                // Added as a command, so that it takes effect between the draws around it. The box
                // is captured by value because the loop's variable is gone when the command runs.
                renderer.addCustom([box] { clipTo(box); });
                continue;
            }
            // The recorded vertices are already in world space, hence the identity matrix.
            renderer.drawTriangles(
                draw.material, std::span(cache.vertices()).subspan(draw.firstVertex, draw.vertexCount),
                std::span(cache.indices()).subspan(draw.firstIndex, draw.indexCount), Mat4(1), draw.globalZ);
        }
        // The frame's own commands, which run later, set the scissor that they need.
        if (clipped)
            renderer.addCustom([] { clipTo(std::nullopt); });
    });
    // The canvas is just as large as the shown part, so all of it is checked for being opaque.
    cache.finishPicture(Vec2(0), size);
}

} // namespace engine
