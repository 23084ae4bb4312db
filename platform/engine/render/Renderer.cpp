#include "platform/engine/render/Renderer.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Layers.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/StillLayers.h"
#include "platform/engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr size_t MostVerticesPerCall = 65536;
/// The bounds that a command keeps apart; more are joined into its last.
constexpr size_t MostBoundsPerCommand = 16;
constexpr int StencilBits = 8;

Program* alphaTestProgram()
{
    static const auto& program = *new Ref<Program>(Program::create(Program::StandardVertexShader, R"(
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    if (texture2D(u_texture, v_texCoord).a <= u_threshold)
        discard;
    gl_FragColor = v_fragmentColor;
})"));
    return program;
}

/// `matrix * Vec4(point, 1)`, in the order of operations of glm's product, which is not inlined here and costs a
/// call for each vertex.
Vec4 transformed(const Mat4& matrix, Vec3 point)
{
    return (matrix[0] * point.x + matrix[1] * point.y) + (matrix[2] * point.z + matrix[3]);
}

/// The planes of the view that the point lies beyond, one bit each: a triangle whose corners all lie beyond one of
/// them has no point inside the view.
uint8_t planesBeyond(const Vec4& clip)
{
    uint8_t planes = 0;
    for (int axis = 0; axis < 3; ++axis) {
        planes |= uint8_t(clip[axis] > clip.w) << (2 * axis);
        planes |= uint8_t(-clip[axis] > clip.w) << (2 * axis + 1);
    }
    return planes;
}

/// Whether the program paints every pixel that it is given with the texture's texel times the vertex colour, or with
/// the texel alone.
bool paintsAsStandard(const Program* program)
{
    return program == Program::standard() || program == Program::colour() || program == Program::uncoloured();
}

/// A picture without a transparent texel, at full opacity, replaces what is behind it whether it blends or not.
bool coversWhatIsBehind(const Material& material, std::span<const Vertex> vertices)
{
    return paintsAsStandard(material.program) && material.texture->isOpaque() &&
           (material.blend == BlendFunc::Premultiplied || material.blend == BlendFunc::Straight) &&
           std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.a == 255; });
}

/// Whether a source of all zeros leaves the pixel as it was.
bool leavesAloneWhatZeroCovers(BlendFunc blend)
{
    return blend.destination == BlendFactor::One || blend.destination == BlendFactor::OneMinusSourceAlpha ||
           blend.destination == BlendFactor::OneMinusSourceColor;
}

void setViewport(Renderer::Viewport viewport, bool painting)
{
    // An empty viewport lets custom commands run in a hidden frame without touching a pixel.
    glViewport(viewport.x, viewport.y, painting ? viewport.width : 0, painting ? viewport.height : 0);
}

/// Passes only where the first `depth` stencil bits are all set.
void testStencil(int depth)
{
    if (depth == 0)
        return glDisable(GL_STENCIL_TEST);
    const GLuint bits = (1u << depth) - 1;
    glStencilFunc(GL_EQUAL, bits, bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

/// The part of an upright, flat quad between two rows of its texture, `from` nearer its first corner's.
Quad rowsOf(const Quad& quad, float from, float to)
{
    const float first = quad.topLeft.uv.y, last = quad.bottomRight.uv.y;
    // Exact at the quad's own edges: mix(a, b, 0) is a and mix(a, b, 1) is b.
    const auto at = [&](const Vertex& start, const Vertex& end, float v) {
        const float share = (v - first) / (last - first);
        return Vertex{glm::mix(start.position, end.position, share), start.color, {start.uv.x, v}};
    };
    return {at(quad.topLeft, quad.bottomLeft, from), at(quad.topLeft, quad.bottomLeft, to),
            at(quad.topRight, quad.bottomRight, from), at(quad.topRight, quad.bottomRight, to)};
}

} // namespace

void Renderer::drawQuad(const Material& material, const Quad& given, const Mat4& transform, float globalZ)
{
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    // A stencil without a threshold is made of every pixel drawn, empty or not.
    const bool trims = material.texture && (!material.program || material.program == Program::standard()) &&
                       !_pass.drawingStencil && leavesAloneWhatZeroCovers(material.blend);
    const Quad quad = trims ? given.trimmedTo(*material.texture) : given;
    if (quad.topLeft.position == quad.bottomRight.position)
        return;
    const auto draw = [&](const Material& drawn, const Quad& part) {
        drawTriangles(drawn, std::array{part.topLeft, part.bottomLeft, part.topRight, part.bottomRight}, indices,
                      transform, globalZ);
    };

    // Rows of the picture without a transparent texel replace what is behind them: drawn without blending, they
    // cost less and hide what lies under them. Only a large part pays for the draw call that it takes.
    const Texture::Rows rows = trims ? material.texture->opaqueRows() : Texture::Rows{};
    const float first = quad.topLeft.uv.y, last = quad.bottomRight.uv.y;
    const bool upright = quad.bottomLeft.uv == Vec2(quad.topLeft.uv.x, last) &&
                         quad.topRight.uv == Vec2(quad.bottomRight.uv.x, first) && first < last;
    const bool flat = std::ranges::all_of(std::array{quad.bottomLeft, quad.topRight, quad.bottomRight},
                                          [&](auto& v) { return v.color == quad.topLeft.color; });
    const Vec3 skew =
        quad.topLeft.position + quad.bottomRight.position - quad.topRight.position - quad.bottomLeft.position;
    if (rows.end <= rows.first || !upright || !flat || quad.topLeft.color.a != 255 || glm::length(skew) > 0.01f ||
        (material.blend != BlendFunc::Premultiplied && material.blend != BlendFunc::Straight))
        return draw(material, quad);
    // Linear sampling reads the row beyond a texel's edge too, except at the texture's own edges.
    const float height = float(material.texture->getHeight());
    const float opaqueFrom = std::max(first, float(rows.first == 0 ? 0 : rows.first + 1) / height);
    const float opaqueTo =
        std::min(last, float(rows.end == material.texture->getHeight() ? rows.end : rows.end - 1) / height);
    if (opaqueFrom >= opaqueTo)
        return draw(material, quad);
    const Quad opaque = rowsOf(quad, opaqueFrom, opaqueTo);
    const auto pixelsOf = [&](const Quad& part) {
        const Mat4 toClip = _pass.viewProjection * transform;
        const auto place = [&](const Vertex& corner) {
            const Vec4 clip = toClip * Vec4(corner.position, 1);
            return Vec2(clip) / clip.w * Vec2(_viewport.width, _viewport.height) / 2.f;
        };
        const Vec2 across = place(part.topRight) - place(part.topLeft),
                   down = place(part.bottomLeft) - place(part.topLeft);
        return std::abs(across.x * down.y - across.y * down.x);
    };
    const bool whole = opaqueFrom == first && opaqueTo == last;
    constexpr float LeastShareOfTheView = 1 / 8.f;
    if (!whole && pixelsOf(opaque) < LeastShareOfTheView * float(_viewport.width * _viewport.height))
        return draw(material, quad);
    if (opaqueFrom > first)
        draw(material, rowsOf(quad, first, opaqueFrom));
    draw({material.texture, BlendFunc::Opaque, material.program}, opaque);
    if (opaqueTo < last)
        draw(material, rowsOf(quad, opaqueTo, last));
}

void Renderer::drawTriangles(const Material& given, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                             const Mat4& transform, float globalZ)
{
    if (!_painting || indices.empty())
        return;
    const Bounds bounds = keepVisible(vertices, indices, _pass.viewProjection * transform);
    if (_visible.empty())
        return;
    Material material = given;
    if (!material.texture)
        material.texture = Texture::white();
    if (_pass.stencilProgram || !material.program)
        material.program = _pass.stencilProgram ? _pass.stencilProgram : Program::standard();
    // A solid colour paints the same without reading the texture, and much faster in a software driver.
    if (material.program == Program::standard() && material.texture->isPlainWhite())
        material.program = Program::colour();
    if (coversWhatIsBehind(material, vertices))
        material.blend = BlendFunc::Opaque;
    // A program of its own might discard pixels, and a stencil's draws paint none.
    const std::optional<Bounds> hides =
        material.blend == BlendFunc::Opaque && paintsAsStandard(material.program) && !_pass.drawingStencil
            ? uprightRectangle(indices)
            : std::nullopt;
    // Linear sampling costs the driver more for each pixel than nearest; other programs may sample as they like.
    const bool exact = material.program == Program::standard() &&
                       material.texture->getFilter() == Texture::Filter::Linear &&
                       landsOnTexels(vertices, *material.texture);

    Command* last = _commands.size() > _firstOpenCommand ? &_commands.back() : nullptr;
    // A draw shown texel for texel keeps to calls of its own, which sample nearest: joined to one that does not, the
    // whole call would be sampled linearly, as the battle's buttons were beside its scaled and turning pictures.
    if (!last || last->custom || last->material != material || last->globalZ != globalZ || last->exact != exact ||
        last->vertexCount + vertices.size() > MostVerticesPerCall) {
        _commands.push_back({globalZ, material, _vertices.size(), 0, _indices.size(), 0, {}, _bounds.size(), 1});
        _bounds.push_back(bounds);
        _inUse.emplace_back(material.texture);
        _inUse.emplace_back(material.program);
    } else if (last->boundsCount < MostBoundsPerCommand) {
        _bounds.push_back(bounds);
        ++last->boundsCount;
    } else {
        _bounds.back() = _bounds.back().united(bounds);
    }
    Command& command = _commands.back();
    if (hides && (!command.hides || hides->area() > command.hides->area()))
        command.hides = hides;
    command.exact = command.exact && exact;
    const size_t firstIndex = _indices.size(), firstVertex = _vertices.size();
    _indices.resize(firstIndex + _visible.size());
    for (size_t index = 0; index < _visible.size(); ++index)
        _indices[firstIndex + index] = static_cast<uint16_t>(command.vertexCount + _visible[index]);
    _vertices.resize(firstVertex + vertices.size());
    for (size_t index = 0; index < vertices.size(); ++index) {
        const Vertex& vertex = vertices[index];
        _vertices[firstVertex + index] = {Vec3(transformed(transform, vertex.position)), vertex.color, vertex.uv};
    }
    command.vertexCount += vertices.size();
    command.indexCount += _visible.size();
}

Renderer::Bounds Renderer::keepVisible(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                                       const Mat4& toClip)
{
    // Each corner is seen once here rather than once for each of its triangles, which a mesh shares among six.
    const size_t count = vertices.size();
    _clip.resize(count);
    _beyond.resize(count);
    _placed.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const Vec4 clip = transformed(toClip, vertices[index].position);
        _clip[index] = clip;
        _beyond[index] = planesBeyond(clip);
        _placed[index] = Vec2(clip) / clip.w;
    }
    _visible.clear();
    Vec2 low(HUGE_VALF), high(-HUGE_VALF);
    bool behind = false;
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        const uint16_t a = indices[first], b = indices[first + 1], c = indices[first + 2];
        // All its corners beyond one plane of the view, or no area on the screen, as a picture at scale 0 makes.
        if (_beyond[a] & _beyond[b] & _beyond[c])
            continue;
        const bool inFront = _clip[a].w > 0 && _clip[b].w > 0 && _clip[c].w > 0;
        if (inFront) {
            const Vec2 one = _placed[b] - _placed[a], other = _placed[c] - _placed[a];
            if (one.x * other.y - one.y * other.x == 0)
                continue;
        }
        _visible.insert(_visible.end(), {a, b, c});
        behind |= !inFront;
        for (const uint16_t corner : {a, b, c}) {
            low = glm::min(low, _placed[corner]);
            high = glm::max(high, _placed[corner]);
        }
    }
    return behind ? Bounds{} : Bounds{low, high};
}

std::optional<Renderer::Bounds> Renderer::uprightRectangle(std::span<const uint16_t> indices) const
{
    if (_clip.size() != 4 || indices.size() != 6)
        return std::nullopt;
    std::array<Vec2, 4> corners;
    for (size_t corner = 0; corner < 4; ++corner) {
        if (_clip[corner].w <= 0)
            return std::nullopt;
        corners[corner] = Vec2(_clip[corner]) / _clip[corner].w;
    }
    const auto [low, high] = std::ranges::minmax(corners, {}, [](Vec2 corner) { return corner.x + corner.y; });
    if (low.x >= high.x || low.y >= high.y)
        return std::nullopt;
    // One vertex at each corner.
    for (const float x : {low.x, high.x})
        for (const float y : {low.y, high.y})
            if (std::ranges::count(corners, Vec2(x, y)) != 1)
                return std::nullopt;
    // The two triangles leave out two opposite corners, and so meet along the other diagonal.
    const auto leftOut = [&](size_t first) {
        int missing = 0 + 1 + 2 + 3;
        for (size_t index = first; index < first + 3; ++index)
            missing -= indices[index];
        const bool distinct = indices[first] != indices[first + 1] && indices[first] != indices[first + 2] &&
                              indices[first + 1] != indices[first + 2];
        return distinct && missing >= 0 && missing < 4 ? std::optional(corners[size_t(missing)]) : std::nullopt;
    };
    const std::optional<Vec2> one = leftOut(0), other = leftOut(3);
    if (!one || !other || one->x == other->x || one->y == other->y)
        return std::nullopt;
    return Bounds{Vec2(low.x, low.y), Vec2(high.x, high.y)};
}

bool Renderer::landsOnTexels(std::span<const Vertex> vertices, const Texture& texture) const
{
    // A texel a thousandth away changes no level of a colour.
    constexpr float Slack = 1e-3f;
    const auto near = [](Vec2 value, Vec2 wanted) {
        return glm::all(glm::lessThan(glm::abs(value - wanted), Vec2(Slack)));
    };
    const Vec2 pixels(_viewport.width, _viewport.height), texels(texture.getWidth(), texture.getHeight());
    for (size_t first = 0; first + 3 <= _visible.size(); first += 3) {
        std::array<Vec2, 3> place, texel;
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vec4& clip = _clip[_visible[first + corner]];
            if (std::abs(clip.w - 1) > Slack)
                return false;
            place[corner] = (Vec2(clip) + 1.f) / 2.f * pixels;
            texel[corner] = vertices[_visible[first + corner]].uv * texels;
        }
        const glm::mat2 across(place[1] - place[0], place[2] - place[0]);
        if (glm::determinant(across) == 0)
            continue;
        // Texels a pixel along each axis of the window, which must be one along its own axis and none across it.
        const glm::mat2 step = glm::mat2(texel[1] - texel[0], texel[2] - texel[0]) * glm::inverse(across);
        if (!near(glm::abs(Vec2(step[0][0], step[1][1])), Vec2(1)) || !near(Vec2(step[0][1], step[1][0]), Vec2(0)))
            return false;
        // The mapping is affine, so what holds at the pixel centres by its corners holds between them.
        for (const Vec2 corner : place) {
            const Vec2 centre = glm::floor(corner) + 0.5f;
            const Vec2 sampled = texel[0] + step * (centre - place[0]);
            if (!near(sampled - glm::floor(sampled), Vec2(0.5f)))
                return false;
        }
    }
    return true;
}

void Renderer::addCustom(std::function<void()> command, float globalZ)
{
    _commands.push_back({.globalZ = globalZ, .custom = std::move(command)});
}

void Renderer::clipTo(const std::optional<Viewport>& box)
{
    if (!box)
        return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->width, box->height);
}

void Renderer::pushScissor(const Rect& area, const Mat4& transform)
{
    const Mat4 toClip = _pass.viewProjection * transform;
    std::optional<Rect> bounds;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec4 clip = toClip * Vec4(area.origin + corner * area.size.vec(), 0, 1);
        const Vec2 unit = clip.w > 0 ? glm::clamp((Vec2(clip) / clip.w + 1.f) / 2.f, 0.f, 1.f) : Vec2(0);
        const Rect pixel(glm::round(unit * Vec2(_viewport.width, _viewport.height)) + Vec2(_viewport.x, _viewport.y),
                         {});
        bounds = bounds ? bounds->united(pixel) : pixel;
    }
    if (!_pass.scissors.empty()) {
        const Viewport outer = _pass.scissors.back();
        bounds = bounds->intersection(Rect(outer.x, outer.y, outer.width, outer.height));
    }
    _pass.scissors.push_back(
        {int(bounds->minX()), int(bounds->minY()), int(bounds->size.width), int(bounds->size.height)});
    applyScissor();
}

void Renderer::popScissor()
{
    _pass.scissors.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    if (!_painting)
        return;
    const std::optional<Viewport> box = _pass.scissors.empty() ? std::nullopt : std::optional(_pass.scissors.back());
    addCustom([box] { clipTo(box); });
    _commands.back().clips = true;
    _commands.back().scissor = box;
}

void Renderer::drawMasked(const std::function<void()>& stencil, float alphaThreshold, bool inverted,
                          const std::function<void()>& content)
{
    const int depth = _pass.stencilDepth;
    if (!_painting || depth == StencilBits)
        return content();

    // Each level of nesting owns one bit. The test never passes, so the stencil's pixels only write that bit.
    Program* program = alphaThreshold < 1 ? alphaTestProgram() : nullptr;
    addCustom([=] {
        const GLuint bit = 1u << depth;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(inverted ? bit : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_NEVER, bit, bit);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
        if (program)
            program->setUniform("u_threshold", alphaThreshold);
    });
    _pass.stencilProgram = program;
    const bool outerStencil = std::exchange(_pass.drawingStencil, true);
    stencil();
    _pass.drawingStencil = outerStencil;
    _pass.stencilProgram = nullptr;

    addCustom([=] { testStencil(depth + 1); });
    _pass.stencilDepth = depth + 1;
    content();
    _pass.stencilDepth = depth;
    addCustom([=] { testStencil(depth); });
}

void Renderer::renderPass(const Mat4& viewProjection, const std::function<void()>& visit)
{
    renderPass(nullptr, Pass().cameraFlag, viewProjection, visit);
}

void Renderer::renderPass(const Camera* camera, uint16_t cameraFlag, const Mat4& viewProjection,
                          const std::function<void()>& visit)
{
    Pass outer = std::exchange(_pass, {.camera = camera, .cameraFlag = cameraFlag, .viewProjection = viewProjection});
    const size_t outerFirst = std::exchange(_firstOpenCommand, _commands.size());
    const size_t vertices = _vertices.size(), indices = _indices.size(), held = _inUse.size(), bounds = _bounds.size();

    visit();
    flush(_firstOpenCommand);

    _vertices.resize(vertices);
    _indices.resize(indices);
    _inUse.resize(held);
    _bounds.resize(bounds);
    _firstOpenCommand = outerFirst;
    _pass = std::move(outer);
}

void Renderer::renderOffscreen(unsigned framebuffer, Viewport viewport, const Mat4& viewProjection,
                               const std::function<void()>& visit)
{
    const unsigned outerFramebuffer = std::exchange(_framebuffer, framebuffer);
    const Viewport outerViewport = std::exchange(_viewport, viewport);
    const bool wasPainting = std::exchange(_painting, true);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    setViewport(_viewport, _painting);

    renderPass(viewProjection, visit);

    _framebuffer = outerFramebuffer;
    _viewport = outerViewport;
    _painting = wasPainting;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    setViewport(_viewport, _painting);
}

void Renderer::flush(size_t firstCommand)
{
    const std::span pass(_commands.begin() + firstCommand, _commands.end());
    if (!std::ranges::is_sorted(pass, {}, &Command::globalZ))
        std::ranges::stable_sort(pass, {}, &Command::globalZ);
    dropHidden(firstCommand);
    // The window's first draw of a frame needs no clearing under it when it paints over all of it.
    bool backdrop = false;
    if (_clearPending && _framebuffer == 0 && _commands.size() > firstCommand) {
        backdrop = _wholeWindow && paintsEveryPixel(_commands[firstCommand]);
        if (backdrop)
            _clearPending = false;
        else
            clearWindow();
    }
    // By index: a custom command may start a pass of its own, which may move the commands.
    for (const Group& group : groupsOf(std::span(_commands).subspan(firstCommand))) {
        Command& first = _commands[firstCommand + group.members.front()];
        if (first.custom)
            std::exchange(first.custom, {})();
        else
            execute(std::span(_commands).subspan(firstCommand), group);
        if (std::exchange(backdrop, false))
            sendBackdrop();
    }
    _commands.resize(firstCommand);
}

void Renderer::dropHidden(size_t firstCommand)
{
    // Walking back from the last, what each draw paints over whole hides what was drawn before it. Custom commands
    // may do anything with the pixels, so nothing is hidden across one.
    std::vector<Bounds>& hiders = _hiders;
    hiders.clear();
    std::vector<bool>& hidden = _hidden;
    hidden.assign(_commands.size() - firstCommand, false);
    for (size_t index = _commands.size(); index-- > firstCommand;) {
        Command& command = _commands[index];
        if (command.custom && !command.paints) {
            hiders.clear();
            continue;
        }
        const std::span drawn(_bounds.begin() + ptrdiff_t(command.firstBounds), command.boundsCount);
        hidden[index - firstCommand] = !hiders.empty() && std::ranges::all_of(drawn, [&](const Bounds& bounds) {
            const Bounds shown{glm::max(bounds.min, Vec2(-1)), glm::min(bounds.max, Vec2(1))};
            return std::ranges::any_of(hiders, [&](const Bounds& hider) { return hider.contains(shown); });
        });
        if (!hidden[index - firstCommand])
            hidden[index - firstCommand] = !cutUnder(command, hiders);
        if (!hidden[index - firstCommand] && command.hides)
            hiders.push_back(*command.hides);
    }
    size_t kept = firstCommand;
    for (size_t index = firstCommand; index < _commands.size(); ++index)
        if (!hidden[index - firstCommand] && kept++ != index)
            _commands[kept - 1] = std::move(_commands[index]);
    _commands.resize(kept);
}

bool Renderer::cutUnder(Command& command, std::span<const Bounds> hiders)
{
    if (hiders.empty() || command.custom || command.vertexCount != 4 || command.indexCount != 6 ||
        command.boundsCount != 1 || !paintsAsStandard(command.material.program))
        return true;
    const std::span corners(_vertices.begin() + ptrdiff_t(command.firstVertex), 4);
    _clip.clear();
    for (const Vertex& corner : corners)
        _clip.push_back(_pass.viewProjection * Vec4(corner.position, 1));
    // Only a flat view keeps a rectangle's insides affine in the window's coordinates, and so cut alike.
    if (!std::ranges::all_of(_clip, [](const Vec4& corner) { return corner.w == 1; }))
        return true;
    const std::optional<Bounds> whole =
        uprightRectangle(std::span(_indices.begin() + ptrdiff_t(command.firstIndex), 6));
    if (!whole)
        return true;

    Bounds kept = *whole;
    for (bool cut = true; cut;) {
        cut = false;
        const Bounds shown{glm::max(kept.min, Vec2(-1)), glm::min(kept.max, Vec2(1))};
        for (const Bounds& hider : hiders)
            for (const int axis : {0, 1}) {
                const int across = 1 - axis;
                if (hider.min[across] > shown.min[across] || hider.max[across] < shown.max[across])
                    continue;
                if (hider.min[axis] <= shown.min[axis] && hider.max[axis] > kept.min[axis]) {
                    kept.min[axis] = hider.max[axis];
                    cut = true;
                } else if (hider.max[axis] >= shown.max[axis] && hider.min[axis] < kept.max[axis]) {
                    kept.max[axis] = hider.min[axis];
                    cut = true;
                }
            }
        if (kept.min.x >= kept.max.x || kept.min.y >= kept.max.y)
            return false;
    }
    if (kept.min == whole->min && kept.max == whole->max)
        return true;

    // Corners by their ends: 0 low, 1 high, along x and then y.
    std::array<const Vertex*, 4> at{};
    const std::array<Vertex, 4> original{corners[0], corners[1], corners[2], corners[3]};
    std::array<glm::bvec2, 4> high;
    for (size_t corner = 0; corner < 4; ++corner) {
        high[corner] = glm::equal(Vec2(_clip[corner]), whole->max);
        at[size_t(high[corner].x) + 2 * size_t(high[corner].y)] = &original[corner];
    }
    // Texture coordinates that follow the rectangle affinely, and one colour, interpolate the same inside any part.
    const Vec2 skew = at[0]->uv + at[3]->uv - at[1]->uv - at[2]->uv;
    if (glm::any(glm::greaterThan(glm::abs(skew), Vec2(1e-6f))) ||
        !std::ranges::all_of(original, [&](const Vertex& corner) { return corner.color == original[0].color; }))
        return true;
    for (size_t corner = 0; corner < 4; ++corner) {
        const Vec2 end(high[corner].x ? kept.max.x : kept.min.x, high[corner].y ? kept.max.y : kept.min.y);
        const Vec2 share = (end - whole->min) / (whole->max - whole->min);
        // Exact where the corner stays: mix(a, b, 0) is a and mix(a, b, 1) is b.
        const auto between = [&](auto member) {
            const auto low = glm::mix((*at[0]).*member, (*at[1]).*member, share.x);
            const auto top = glm::mix((*at[2]).*member, (*at[3]).*member, share.x);
            return glm::mix(low, top, share.y);
        };
        corners[corner].position = between(&Vertex::position);
        corners[corner].uv = between(&Vertex::uv);
    }
    _bounds[command.firstBounds] = kept;
    return true;
}

bool Renderer::Bounds::overlaps(const Bounds& other, Vec2 margin) const
{
    return glm::all(glm::lessThan(min, other.max + margin)) && glm::all(glm::lessThan(other.min, max + margin));
}

bool Renderer::Bounds::contains(const Bounds& other) const
{
    return glm::all(glm::lessThanEqual(min, other.min)) && glm::all(glm::lessThanEqual(other.max, max));
}

float Renderer::Bounds::area() const
{
    return (max.x - min.x) * (max.y - min.y);
}

Renderer::Bounds Renderer::Bounds::united(const Bounds& other) const
{
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

std::vector<Renderer::Group> Renderer::groupsOf(std::span<const Command> commands) const
{
    // How far back a command looks for its like, and how close two commands may come before they count as overlapping.
    constexpr size_t LookBehind = 32;
    const Vec2 margin = 2.f / Vec2(std::max(_viewport.width, 1), std::max(_viewport.height, 1));

    std::vector<Group> groups;
    for (size_t index = 0; index < commands.size(); ++index) {
        const Command& command = commands[index];
        Group* joined = nullptr;
        for (size_t back = groups.size(); !command.custom && back > 0 && groups.size() - back < LookBehind; --back) {
            Group& earlier = groups[back - 1];
            const Command& head = commands[earlier.members.front()];
            if (head.custom && !head.paints)
                break;
            if (head.material == command.material && head.exact == command.exact &&
                earlier.vertexCount + command.vertexCount <= MostVerticesPerCall) {
                joined = &earlier;
                break;
            }
            if (overlap(commands, earlier, command, margin))
                break;
        }
        if (!joined) {
            groups.push_back({{index}, command.vertexCount});
            continue;
        }
        joined->members.push_back(index);
        joined->vertexCount += command.vertexCount;
    }
    return groups;
}

bool Renderer::overlap(std::span<const Command> commands, const Group& group, const Command& command, Vec2 margin) const
{
    const std::span theirs(_bounds.begin() + ptrdiff_t(command.firstBounds), command.boundsCount);
    for (const size_t member : group.members) {
        const Command& earlier = commands[member];
        for (const Bounds& mine : std::span(_bounds.begin() + ptrdiff_t(earlier.firstBounds), earlier.boundsCount))
            if (std::ranges::any_of(theirs, [&](const Bounds& other) { return mine.overlaps(other, margin); }))
                return true;
    }
    return false;
}

void Renderer::execute(std::span<const Command> commands, const Group& group)
{
    const Command& head = commands[group.members.front()];
    const bool exact = std::ranges::all_of(group.members, [&](size_t member) { return commands[member].exact; });
    if (group.members.size() == 1)
        return submit(head.material, &_vertices[head.firstVertex], {&_indices[head.firstIndex], head.indexCount},
                      exact);
    _joinedVertices.clear();
    _joinedIndices.clear();
    for (const size_t member : group.members) {
        const Command& command = commands[member];
        const auto base = uint16_t(_joinedVertices.size());
        _joinedVertices.insert(_joinedVertices.end(), _vertices.begin() + ptrdiff_t(command.firstVertex),
                               _vertices.begin() + ptrdiff_t(command.firstVertex + command.vertexCount));
        for (size_t index = command.firstIndex; index < command.firstIndex + command.indexCount; ++index)
            _joinedIndices.push_back(uint16_t(base + _indices[index]));
    }
    submit(head.material, _joinedVertices.data(), _joinedIndices, exact);
}

void Renderer::submit(const Material& material, const Vertex* vertices, std::span<const uint16_t> indices, bool exact)
{
    Texture& texture = *material.texture;
    material.program->use();
    texture.bindSampledWith(exact ? Texture::Filter::Nearest : texture.getFilter());
    gl::setBlendFunc(material.blend);
    gl::setVertices(vertices);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    countDraw(unsigned(indices.size()));
    texture.bindSampledWith(texture.getFilter());
}

void Renderer::beginFrame(Viewport viewport, bool painting, bool wholeWindow)
{
    _viewport = viewport;
    _wholeWindow = wholeWindow;
    _painting = painting;
    setViewport(viewport, painting);
    if (painting)
        layers::warmUp();
    _statistics = {};
    _clearPending = painting;
}

void Renderer::endFrame()
{
    clearWindow();
    layers::endFrame(_painting);
    if (_backdropSent)
        _sentAfterBackdrop = std::chrono::steady_clock::now() - *std::exchange(_backdropSent, std::nullopt);
}

void Renderer::sendBackdrop()
{
    // Waking the driver's threads for a scene of their own costs the frame about what they paint in a short while, and
    // more on a busy machine. Measured against the equip screen and the gacha, whose rest takes the main thread about
    // 0.15 to 0.25 ms and where the flush gained nothing on a quiet machine and cost up to 0.3 ms on a busy one, and
    // the boss fight and the duel, whose rest takes about 1 and 0.35 ms and where it saves about 0.3 and 0.15 ms.
    constexpr auto WorthAnEarlyStart = std::chrono::microseconds(300);
    if (_sentAfterBackdrop >= WorthAnEarlyStart)
        glFlush();
    _backdropSent = std::chrono::steady_clock::now();
}

void Renderer::clearWindow()
{
    if (!std::exchange(_clearPending, false))
        return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool Renderer::paintsEveryPixel(const Command& command) const
{
    const auto inPixels = [&](Vec2 place) { return (place + 1.f) / 2.f * Vec2(_viewport.width, _viewport.height); };
    return (!command.custom || command.paints) && command.hides &&
           glm::all(glm::lessThan(inPixels(command.hides->min), Vec2(0.5f))) &&
           glm::all(glm::greaterThan(inPixels(command.hides->max), Vec2(_viewport.width, _viewport.height) - 0.5f));
}

void Renderer::countDraw(unsigned vertices)
{
    ++_statistics.drawCalls;
    _statistics.vertices += vertices;
}

Renderer& renderer()
{
    static Renderer& instance = *new Renderer;
    return instance;
}

} // namespace engine
