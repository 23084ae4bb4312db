#include "platform/engine/render/StillLayers.h"

#include "platform/engine/render/Layers.h"
#include "platform/engine/render/RenderTarget.h"

#include <algorithm>

namespace engine::layers {
namespace {

/// A layer as a picture of still layers holds it: what it shows and where.
struct Held {
    Part part;
    unsigned revision = 0;
    Bounds bounds;

    explicit Held(const Sight& sight)
        : part(sight.part), revision(sight.part.texture ? sight.part.texture->getRevision() : 0), bounds(sight.bounds)
    {
    }
    bool operator==(const Held& other) const
    {
        const Part& one = part;
        const Part& two = other.part;
        return one.texture == two.texture && revision == other.revision && one.filter == two.filter &&
               one.colour == two.colour && one.keep == two.keep && one.over == two.over && one.u == two.u &&
               one.v == two.v && one.masked == two.masked && bounds.min == other.bounds.min &&
               bounds.max == other.bounds.max;
    }
};

/// The opaque first layer of a stack over the whole view and the light added right over it that stayed as it was,
/// painted once into a picture that the stack starts from while they stay so: added light sums in any order.
struct StillLayers {
    /// The first layer and the light added right over it in the last stack that began so, in this frame or the last.
    std::vector<Held> last;
    bool seen = false; ///< Such a stack was painted in this frame.
    /// What the picture shows, in a window of this size.
    std::vector<Held> shown;
    Renderer::Viewport viewport;
    Ref<RenderTarget> canvas;
    Ref<Texture> picture;
    bool used = false;
};

StillLayers& stillLayers()
{
    static auto& still = *new StillLayers;
    return still;
}

} // namespace

void endFrame(bool painted)
{
    // What a painted frame did not paint is not kept for later.
    StillLayers& still = stillLayers();
    if (!painted)
        return;
    if (!std::exchange(still.seen, false))
        still.last.clear();
    if (!std::exchange(still.used, false)) {
        still.canvas = nullptr;
        still.picture = nullptr;
        still.shown.clear();
    }
}

} // namespace engine::layers

namespace engine {

using namespace layers;

std::optional<Stack> Renderer::startFromStill(const Stack& stack)
{
    StillLayers& still = stillLayers();
    const Sight& first = stack.joined[0];
    // Over the whole view, the picture shows one texel a pixel.
    if (first.part.keep != 0 || stack.region.min != Vec2(-1) || stack.region.max != Vec2(1))
        return std::nullopt;
    std::vector<Held> now{Held(first)};
    for (size_t layer = 1; layer < stack.joined.size(); ++layer) {
        const Sight& sight = stack.joined[layer];
        if (sight.after != 0 || sight.part.keep != 1 || sight.part.over)
            break;
        now.emplace_back(sight);
    }
    // Of that light, what the last such stack added too.
    std::vector<size_t> kept;
    std::vector<Held> shown{now[0]};
    if (!still.last.empty() && still.last[0] == now[0])
        for (size_t layer = 1; layer < now.size(); ++layer)
            if (std::ranges::find(still.last.begin() + 1, still.last.end(), now[layer]) != still.last.end()) {
                kept.push_back(layer);
                shown.push_back(now[layer]);
            }
    still.last = std::move(now);
    still.seen = true;
    if (kept.empty())
        return std::nullopt;

    if (shown != still.shown || still.viewport != _viewport || !still.picture) {
        Stack held{.region = stack.region, .joined = {first}};
        for (const size_t layer : kept)
            held.joined.push_back(stack.joined[layer]);
        const std::optional<std::vector<JoinedDraw>> draws = drawsOf(held, layers::piecesOf(held)[0]);
        if (!draws)
            return std::nullopt;
        if (!still.canvas || still.viewport != _viewport)
            still.canvas = RenderTarget::create(_viewport.width, _viewport.height);
        if (!still.canvas)
            return std::nullopt;
        still.viewport = _viewport;
        still.canvas->render({}, [&](Renderer& target) { target.addCustom([&] { paintPass(*draws); }); });
        // A new picture each time, since a pass of this frame may already show the last one; and a copy, which the
        // driver samples for less than what a framebuffer draws into.
        still.picture = Texture::create(_viewport.width, _viewport.height, Texture::Format::Rgba8, nullptr);
        still.picture->setFilter(Texture::Filter::Nearest);
        still.canvas->copyInto(*still.picture);
        still.shown = std::move(shown);
    }
    still.used = true;

    Sight picture = first;
    picture.part = {.texture = still.picture,
                    .filter = Texture::Filter::Nearest,
                    .colour = Vec4(1),
                    .keep = 0,
                    .u = Vec3(0.5f, 0, 0.5f),
                    .v = Vec3(0, 0.5f, 0.5f)};
    Stack painted = stack;
    painted.joined = {picture};
    for (size_t layer = 1; layer < stack.joined.size(); ++layer)
        if (!std::ranges::binary_search(kept, layer))
            painted.joined.push_back(stack.joined[layer]);
    return painted;
}

} // namespace engine
