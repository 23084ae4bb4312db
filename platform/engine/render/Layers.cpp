/*
 * Splits a run of layers into summed stacks and single quads, and queues the passes of the stacks
 * as commands. `drawLayers` offers what is left of the run to `paintTogether`, which plans a
 * stack, has `drawsOf` turn its pieces into draws and gives `queue` closures that call
 * `paintPass`; when it returns zero, one layer goes to `drawQuad` instead. Frames and the warm-up
 * both draw through `paintPass`, which records kinds in one shared `Warmth`. `Renderer::warmUp`
 * only adds to the list there, and `layers::warmUp` works it off in slices of time.
 */
#include "platform/engine/render/Layers.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/StillLayers.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <tuple>

namespace engine::layers {
namespace {

using Mix = PassKind::Mix;
using Blend = PassKind::Blend;

/// The software driver builds code of its own on the first draw of each kind of pass, blended one way, over pictures
/// stored and sampled each their own way: tens of milliseconds, which a frame cannot spare.
struct Warmth {
    std::set<PassKind> drawn;
    // The same kinds as `drawn`, in the order of their first draw, each with whether the warm-up
    // drew it first.
    std::vector<Renderer::KindDrawn> inOrder;
    std::vector<PassKind> asked;
    // Set only while `layers::warmUp` draws, so that `paintPass` leaves those draws out of
    // `painted`.
    bool warming = false;
    std::map<std::tuple<Texture::Format, int, int>, Ref<Texture>> pictures;
    /// What was painted, but for the warm-up, since it was last taken.
    std::set<PassKind> painted;
    std::vector<PassKind> paintedInOrder;
};

Warmth& warmth()
{
    // Never freed, so the textures that it holds are not released by a destructor at exit.
    static auto& warmth = *new Warmth;
    return warmth;
}

Blend blendOf(const JoinedDraw& draw)
{
    // The test for 0 comes first: over an opaque layer nothing from below shows, even if another
    // layer of the draw keeps a share per pixel. `paintPass` sets its blending by the same order
    // of tests, and the two must agree.
    return draw.keep == 0       ? Blend::Replaces
           : draw.keepsPerPixel ? Blend::BlendsOver
           : draw.keep == 1     ? Blend::Adds
                                : Blend::KeepsShare;
}

/// The draw of a kind over a point, which paints no pixel; none when the driver refuses its program.
std::optional<JoinedDraw> warmingDraw(const PassKind& kind)
{
    JoinedDraw draw{.kind = kind};
    switch (kind.blend) {
    case Blend::Replaces: draw.keep = 0; break;
    case Blend::BlendsOver: draw.keepsPerPixel = true; break;
    case Blend::Adds: break;
    // Any share strictly between 0 and 1 gives this kind; the share itself is not part of the
    // kind.
    case Blend::KeepsShare: draw.keep = 0.5f; break;
    }
    for (const PassKind::Layer& layer : kind.layers) {
        Part part;
        if (const std::optional<PassKind::Picture>& stored = layer.picture) {
            // The kind tells only whether a side is a power of two, so 2 and 3 stand for all
            // sizes.
            const int width = stored->widthPowerOfTwo ? 2 : 3, height = stored->heightPowerOfTwo ? 2 : 3;
            Ref<Texture>& picture = warmth().pictures[{stored->format, width, height}];
            if (!picture) {
                const std::vector<uint8_t> clear(size_t(width * height) * 4);
                picture = Texture::create(width, height, stored->format, clear.data());
            }
            part.texture = picture;
            part.filter = stored->filter;
        }
        draw.parts.push_back(part);
    }
    draw.program = programFor(kind);
    if (!draw.program)
        return std::nullopt;
    // Three vertices at one point make a triangle without area: the draw call is issued, but no
    // pixel is covered.
    draw.vertices.assign(3, Vertex{Vec3(0), Rgba(), Vec2(0)});
    draw.indices = {0, 1, 2};
    return draw;
}

} // namespace

void paintPass(const std::vector<JoinedDraw>& draws)
{
    Warmth& warm = warmth();
    for (const JoinedDraw& draw : draws) {
        // A kind that the warm-up drew first is not listed here again when a frame paints it, but
        // it still enters `paintedInOrder` below.
        if (warm.drawn.insert(draw.kind).second)
            warm.inOrder.push_back({draw.kind, warm.warming});
        if (!warm.warming && warm.painted.insert(draw.kind).second)
            warm.paintedInOrder.push_back(draw.kind);
        draw.program->program->use();
        std::array<Vec4, MostLayers> colours;
        std::array<Vec3, MostLayers> us, vs;
        // Only layers with a texture take a unit: a solid colour followed by two pictures uses
        // units 0 and 1.
        int unit = 0;
        for (size_t layer = 0; layer < draw.parts.size(); ++layer) {
            const Part& part = draw.parts[layer];
            if (part.texture)
                part.texture->bindSampledWith(part.filter, unit++);
            colours[layer] = part.colour;
            us[layer] = part.u;
            vs[layer] = part.v;
        }
        // Only this many entries of the arrays are filled, and there can be no more than
        // `MostLayers`.
        const auto count = GLsizei(draw.parts.size());
        glUniform4fv(draw.program->colour, count, &colours[0][0]);
        glUniform3fv(draw.program->u, count, &us[0][0]);
        glUniform3fv(draw.program->v, count, &vs[0][0]);
        if (draw.keep == 0) {
            gl::setBlendFunc(BlendFunc::Opaque);
        } else if (draw.keepsPerPixel) {
            gl::setBlendFunc(BlendFunc::Premultiplied);
        } else if (draw.keep == 1) {
            gl::setBlendFunc(BlendFunc::Additive);
        } else {
            // Gives source + keep × destination: with a keep of 0.6, the sum is added to 60% of
            // what is there. The factor reads the blend colour, so that must be set before the
            // draw.
            gl::setBlendFunc({BlendFactor::One, BlendFactor::ConstantAlpha});
            glBlendColor(0, 0, 0, draw.keep);
        }
        gl::setVertices(draw.vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(draw.indices.size()), GL_UNSIGNED_SHORT, draw.indices.data());
        renderer().countDraw(unsigned(draw.indices.size()));
    }
    // Only once all of the pass is drawn: a texture that its pieces sample alike keeps its sampling from one to the
    // next.
    for (const JoinedDraw& draw : draws) {
        // Binding each texture with its own filter undoes the sampling that the pass chose, such
        // as nearest for a linear picture that lands on texels.
        int unit = 0;
        for (const Part& part : draw.parts)
            if (part.texture)
                part.texture->bindSampledWith(part.texture->getFilter(), unit++);
    }
}

std::optional<std::vector<JoinedDraw>> drawsOf(const Stack& stack, const Pieces& pieces)
{
    const auto powerOfTwo = [](int size) { return (size & (size - 1)) == 0; };
    std::vector<JoinedDraw> draws;
    // Bit n of `reached` stands for `stack.joined[n]`: 0b101 makes one draw that sums the first
    // and third layers over all the rectangles of that set.
    for (const auto& [reached, rectangles] : pieces) {
        JoinedDraw draw;
        for (const Bounds& rectangle : rectangles) {
            // Each rectangle adds four corners, top left, top right, bottom left and bottom right,
            // and two triangles that share the edge between 1 and 2. The second one starts at base
            // 4 and gives 4, 5, 6, 6, 5, 7. Sixteen bits reach 16384 rectangles.
            const auto base = uint16_t(draw.vertices.size());
            for (const int corner : {0, 1, 2, 2, 1, 3})
                draw.indices.push_back(uint16_t(base + corner));
            for (const float y : {rectangle.max.y, rectangle.min.y})
                for (const float x : {rectangle.min.x, rectangle.max.x})
                    draw.vertices.push_back({Vec3(x, y, 0), Rgba(), Vec2(0)});
        }
        PassKind& kind = draw.kind;
        for (size_t layer = 0; layer < stack.joined.size(); ++layer) {
            if (!(reached & (1u << layer)))
                continue;
            const Part& part = stack.joined[layer].part;
            // A part with `over` leaves `keep` at 1, since its share comes from its pixels, so it
            // must be asked about before it could pass for one that adds.
            kind.layers.push_back({.masked = part.masked,
                                   .mix = part.keep == 0                ? Mix::Replaces
                                          : part.over || part.keep != 1 ? Mix::BlendsOver
                                                                        : Mix::Adds});
            draw.parts.push_back(part);
            draw.keepsPerPixel = draw.keepsPerPixel || part.over;
            // Shares multiply through the layers: with keeps of 0.5 and 0.75, 0.375 of what is
            // under the draw still shows. One opaque layer makes the product 0 for good.
            if (!part.over)
                draw.keep *= part.keep;
        }
        // The kept share has to be written as alpha only if blending will read it; at a product of
        // 0 the draw replaces what is there. Both lines need the final product, so they follow the
        // loop.
        kind.writesKept = draw.keepsPerPixel && draw.keep != 0;
        kind.blend = blendOf(draw);
        // A texture sampled twice in one draw is sampled one way; linear shows what nearest does where that is exact.
        for (Part& part : draw.parts)
            for (const Part& other : draw.parts)
                if (part.texture && part.texture == other.texture && part.filter != other.filter)
                    part.filter = Texture::Filter::Linear;
        // Filled in only now, because the loop above may have changed a filter, and the program is
        // looked up by the finished kind.
        for (size_t layer = 0; layer < draw.parts.size(); ++layer)
            if (const Texture* texture = draw.parts[layer].texture)
                kind.layers[layer].picture = PassKind::Picture{.format = texture->getFormat(),
                                                               .filter = draw.parts[layer].filter,
                                                               .widthPowerOfTwo = powerOfTwo(texture->getWidth()),
                                                               .heightPowerOfTwo = powerOfTwo(texture->getHeight())};
        draw.program = programFor(kind);
        // One refused program gives up the whole pass, and `paintTogether` then gives up the whole
        // stack.
        if (!draw.program)
            return std::nullopt;
        draws.push_back(std::move(draw));
    }
    return draws;
}

void warmUp()
{
    // A share of a frame at a time, in the order asked, so that a loading screen stays smooth and what a show paints
    // first is built first.
    constexpr auto Budget = std::chrono::milliseconds(8);
    // The clock is read before each kind, so one slow draw can overrun the budget but no further
    // one starts after it. Kinds already drawn are skipped, which also covers one asked for twice.
    Warmth& warm = warmth();
    const auto start = std::chrono::steady_clock::now();
    auto next = warm.asked.begin();
    warm.warming = true;
    for (; next != warm.asked.end() && std::chrono::steady_clock::now() - start < Budget; ++next)
        if (!warm.drawn.contains(*next))
            if (std::optional<JoinedDraw> draw = warmingDraw(*next))
                paintPass({std::move(*draw)});
    warm.warming = false;
    // Kinds whose program was refused leave the list as well, so they are not tried again each
    // frame. The small pictures stay for the next slice until the list is empty.
    warm.asked.erase(warm.asked.begin(), next);
    if (warm.asked.empty())
        warm.pictures.clear();
}

} // namespace engine::layers

namespace engine {

using namespace layers;

void Renderer::warmUp(std::span<const PassKind> kinds)
{
    // Nothing is drawn here; duplicates are harmless, as kinds already drawn are passed over
    // later.
    std::vector<PassKind>& asked = warmth().asked;
    asked.insert(asked.end(), kinds.begin(), kinds.end());
}

const std::vector<Renderer::KindDrawn>& Renderer::kindsDrawn()
{
    return warmth().inOrder;
}

std::vector<PassKind> Renderer::takeKindsPainted()
{
    Warmth& warm = warmth();
    // The set is emptied along with the list, so a kind painted again after this call is reported
    // again. `drawn` stays, as it covers the whole run.
    warm.painted.clear();
    return std::exchange(warm.paintedInOrder, {});
}

void Renderer::drawLayers(std::span<const Layer> layers)
{
    if (!_painting)
        return;
    // Into a picture, the alpha that one pass leaves may differ; a cached visit keeps draws of its own.
    const bool joins = _framebuffer == 0 && _caching == 0 && !_pass.drawingStencil && !_pass.stencilProgram;
    // After a layer drawn alone, a stack is tried again from the next one: if A cannot be summed
    // but B and C can, A is drawn by itself and B and C join.
    for (size_t next = 0; next < layers.size();) {
        const size_t painted = joins ? paintTogether(layers.subspan(next)) : 0;
        if (painted > 0) {
            next += painted;
            continue;
        }
        const Layer& layer = layers[next++];
        drawQuad(layer.material, layer.quad, layer.transform, layer.globalZ);
    }
}

size_t Renderer::paintTogether(std::span<const Layer> layers)
{
    const std::optional<Stack> stack = planStack(
        layers, [this](const Layer& layer) { return sightOf(layer); }, size_t(mostVaryings()));
    if (!stack)
        return 0;
    // The passes are built from the stack that starts from a still, if there is one; `queue` and
    // the count returned go by the original plan, whose indices refer to `layers`.
    const std::optional<Stack> fromStill = startFromStill(*stack);
    const Stack& painted = fromStill ? *fromStill : *stack;
    std::vector<std::function<void()>> passes;
    for (const Pieces& pieces : layers::piecesOf(painted)) {
        std::optional<std::vector<JoinedDraw>> draws = drawsOf(painted, pieces);
        // Nothing has been queued yet, so the caller can draw these layers one by one without
        // painting any twice.
        if (!draws)
            return 0;
        // The closure owns its draws, because it runs after this function has returned.
        passes.emplace_back([draws = std::move(*draws)] { paintPass(draws); });
    }
    queue(layers, *stack, passes);
    return stack->taken;
}

void Renderer::queue(std::span<const Layer> layers, const Stack& stack, std::span<std::function<void()>> passes)
{
    // Each pass, and after it the pictures of the next box, as they would have been drawn.
    std::vector<bool> inPass(stack.taken);
    for (const Sight& seen : stack.joined)
        inPass[seen.index] = true;
    const bool opaque = stack.joined[0].part.keep == 0;
    // Layer 0 is always in the first pass, so the search for pictures to draw starts behind it.
    size_t next = 1;
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        // `firstBounds` is the index that the `_bounds.push_back` below fills, so nothing may add
        // bounds between the two. Only the first pass can hide what is under the stack, and only
        // if its lowest layer is opaque.
        _commands.push_back({.globalZ = layers[0].globalZ,
                             .custom = std::move(passes[pass]),
                             .firstBounds = _bounds.size(),
                             .boundsCount = 1,
                             .hides = pass == 0 && opaque ? std::optional(stack.region) : std::nullopt,
                             .paints = true});
        _bounds.push_back(pass == 0 ? stack.region : stack.boxes[pass - 1]);
        // There is one pass more than there are boxes, and no pictures follow the last.
        if (pass == stack.boxed.size())
            break;
        // `next` carries on from box to box. With layers 0, 1 and 3 summed and `boxed` {2, 5},
        // picture 2 is drawn after the first pass, and 4 and 5 after the second.
        for (; next <= stack.boxed[pass]; ++next)
            if (!inPass[next])
                drawQuad(layers[next].material, layers[next].quad, layers[next].transform, layers[next].globalZ);
    }
}

} // namespace engine
