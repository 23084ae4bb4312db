#include "platform/engine/render/LayerPlan.h"

#include <gmock/gmock.h>

namespace engine::layers {
namespace {

/// Layers as the renderer sees them, in the window's normalised coordinates, where a pass over all of it is [-1, 1].
struct Given {
    Sight sight;
    BlendFunc blend = BlendFunc::Additive;
    float z = 0;
};

/// A layer over the whole window that keeps this share of what is under it (0 for an opaque one).
Given whole(float keep, BlendFunc blend = BlendFunc::Additive)
{
    Sight sight;
    sight.part.keep = keep;
    sight.bounds = {Vec2(-1), Vec2(1)};
    sight.rectangle = sight.bounds;
    sight.area = 4;
    sight.summable = sight.within = sight.whole = true;
    // The texture's coordinates run from 0 to 1 across the window.
    sight.part.u = Vec3(0.5f, 0, 0.5f);
    sight.part.v = Vec3(0, 0.5f, 0.5f);
    return {sight, blend};
}

/// Light added over a square around the centre, masked to it.
Given glow(float half)
{
    Given given = whole(1);
    given.sight.bounds = {Vec2(-half), Vec2(half)};
    given.sight.rectangle = std::nullopt;
    given.sight.area = 4 * half * half;
    given.sight.part.u = Vec3(0.5f / half, 0, 0.5f);
    given.sight.part.v = Vec3(0, 0.5f / half, 0.5f);
    return given;
}

/// A picture that no pass can sum.
Given picture(Vec2 low, Vec2 high)
{
    Sight sight;
    sight.bounds = {low, high};
    return {sight, BlendFunc::Premultiplied};
}

std::optional<Stack> plan(const std::vector<Given>& given)
{
    std::vector<Renderer::Layer> layers;
    for (const Given& one : given)
        layers.push_back({.material = {nullptr, one.blend}, .globalZ = one.z});
    return planStack(
        layers, [&](const Renderer::Layer& layer) { return given[size_t(&layer - layers.data())].sight; }, 8);
}

TEST(Layers, AStackSumsTheLayersThatItCanAndPaintsAroundBoxesOfOtherPictures)
{
    const Given backdrop = whole(0, BlendFunc::Opaque), rays = whole(1), veil = whole(0.5f, BlendFunc::Premultiplied);
    const Given ball = picture(Vec2(-0.2f), Vec2(0.2f)), machine = picture(Vec2(-0.9f), Vec2(0.9f));
    Given behind = whole(1);
    behind.z = 1;
    Given drawnApart = whole(0, BlendFunc::Straight);
    const struct {
        const char* name;
        std::vector<Given> layers;
        /// Of each layer of the stack: where it was given and how many boxes come before it.
        std::vector<std::pair<size_t, size_t>> joined;
        size_t boxes = 0, taken = 0;
    } cases[] = {
        {"light over a backdrop, and around a ball",
         {backdrop, rays, ball, glow(0.5f)},
         {{0, 0}, {1, 0}, {3, 1}},
         1,
         4},
        {"a picture after the last layer is drawn after the pass", {backdrop, rays, ball}, {{0, 0}, {1, 0}}, 0, 2},
        {"a picture over most of the pass ends it", {backdrop, rays, machine, rays}, {{0, 0}, {1, 0}}, 0, 2},
        {"a glow too small to pay is drawn on its own", {backdrop, rays, glow(0.3f)}, {{0, 0}, {1, 0}}, 0, 2},
        {"a layer at another depth ends the stack", {backdrop, behind}, {}},
        {"no pass starts from a layer that cannot be summed", {drawnApart, rays}, {}},
        // The light over the ball would be kept in a share by the veil after it: a further pass there.
        {"a veil over light added over a box", {backdrop, ball, rays, veil}, {{0, 0}, {2, 1}, {3, 2}}, 2, 4},
        {"at most eight layers",
         std::vector<Given>(10, rays),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}},
         0,
         8},
    };
    for (const auto& example : cases) {
        const std::optional<Stack> stack = plan(example.layers);
        if (example.joined.empty()) {
            EXPECT_FALSE(stack) << example.name;
            continue;
        }
        ASSERT_TRUE(stack) << example.name;
        std::vector<std::pair<size_t, size_t>> joined;
        for (const Sight& sight : stack->joined)
            joined.emplace_back(sight.index, sight.after);
        EXPECT_EQ(joined, example.joined) << example.name;
        EXPECT_EQ(stack->boxes.size(), example.boxes) << example.name;
        EXPECT_EQ(stack->boxed.size(), example.boxes) << example.name;
        EXPECT_EQ(stack->taken, example.taken) << example.name;
    }
}

TEST(Layers, ThePiecesOfEachPassTileItsAreaAndSampleJustTheLayersThatReachThem)
{
    const Given ball = picture(Vec2(0.1f, -0.6f), Vec2(0.5f, -0.1f));
    const std::optional<Stack> stack = plan({whole(0, BlendFunc::Opaque), glow(0.5f), ball, whole(1), glow(0.4f)});
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->boxes.size(), 1u);
    const std::vector<Pieces> passes = piecesOf(*stack);
    ASSERT_EQ(passes.size(), 2u);
    const auto inside = [](const Bounds& bounds, Vec2 point) {
        return glm::all(glm::lessThan(bounds.min, point)) && glm::all(glm::lessThan(point, bounds.max));
    };
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        const Bounds area = pass == 0 ? stack->region : stack->boxes[0];
        float covered = 0;
        std::vector<Bounds> all;
        for (const auto& [set, rectangles] : passes[pass])
            for (const Bounds& rectangle : rectangles) {
                EXPECT_TRUE(area.contains(rectangle));
                covered += rectangle.area();
                all.push_back(rectangle);
                // Each samples the layers of its pass whose quads hold it: the first pass up to the box where it
                // lies in the box, the second the rest.
                const Vec2 centre = (rectangle.min + rectangle.max) / 2.f;
                unsigned wanted = 0;
                for (size_t layer = 0; layer < stack->joined.size(); ++layer) {
                    const Sight& sight = stack->joined[layer];
                    const bool ofPass =
                        pass == 0 ? sight.after == 0 || !inside(stack->boxes[0], centre) : sight.after == 1;
                    if (ofPass && (!sight.part.masked || inside(sight.bounds, centre)))
                        wanted |= 1u << layer;
                }
                EXPECT_EQ(set, wanted) << pass << " at " << centre.x << ", " << centre.y;
            }
        EXPECT_NEAR(covered, area.area(), 1e-5f) << pass;
        for (size_t one = 0; one < all.size(); ++one)
            for (size_t other = one + 1; other < all.size(); ++other)
                EXPECT_FALSE(all[one].overlaps(all[other], Vec2(-1e-6f))) << pass;
    }
    // Fewer rectangles than pieces of the grid that the edges cut: runs of a set join.
    EXPECT_LE(passes[0].size(), 4u);
}

} // namespace
} // namespace engine::layers
