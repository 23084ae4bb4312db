/*
 * Checks where particles stand at a given frame and which effect data is refused. Emitters are
 * drawn through a callback, and each quad is reduced to the rounded centre of its corners, so the
 * expected positions are whole numbers.
 */
#include "platform/effects/Particles.h"

#include "tests/support/platform/Pictures.h"

#include <gmock/gmock.h>

using namespace effects;
using namespace support;
using engine::Vec2;

namespace {

std::vector<Vec2> centresAt(const Emitter& emitter, double frame)
{
    std::vector<Vec2> centres;
    emitParticles(emitter, nullptr, frame, 1, engine::Mat4(1), [&](auto corners, auto) {
        centres.push_back(glm::round(Vec2(corners.front().position + corners.back().position) / 2.f));
    });
    return centres;
}

TEST(EffectFile, RefusesWhatIsDamagedOrWouldNeverFinishDrawing)
{
    const EffectFile effect{{{.texture = "spark", .alpha = {{0, 1}, {1, 0}}}}};
    EXPECT_TRUE(refusesDamage(effect));
    EXPECT_TRUE(refusesDamage(ShaderPack::standard()));
    EXPECT_TRUE(refusesWhen(effect, [](auto& file) { file.emitters[0].period = 1e-6f; }));
    EXPECT_TRUE(refusesWhen(effect, [](auto& file) { file.emitters[0].life = {}; }));
    EXPECT_TRUE(refusesWhen(effect, [](auto& file) { file.emitters[0].columns = 0; }));
    EXPECT_TRUE(refusesWhen(ModelFile{}, [](auto& file) { file.triangles = {0, 0, 0}; }));
}

TEST(Particles, FlyClockwiseFromUpAndFall)
{
    // At age 10 each particle has flown 10 + 2 * 10 = 30 outwards and fallen 1 * 10 * 10 / 2 = 50,
    // so the one that starts upwards is at 30 - 50 = -20.
    const Emitter burst{.count = 4, .evenlySpread = true, .radius = {10, 10}, .speed = {2, 2}, .gravity = {0, -1}};
    EXPECT_THAT(centresAt(burst, 10), testing::ElementsAre(Vec2(0, -20), Vec2(30, -50), Vec2(0, -80), Vec2(-30, -50)));
}

TEST(Particles, LiveUntilTheEffectsLengthOrRepeatForEver)
{
    // Births are 10 / 5 = 2 frames apart, at 2, 4, 6, 8 and 10, so the last particle dies at 14.
    // At frame 7 those born at 4 and 6 live.
    Emitter trail{.count = 5, .start = 2, .duration = 10, .life = {4, 4}, .path = {{0, {0, 0}}, {100, {1000, 0}}}};
    EXPECT_EQ(lengthOf({{trail}}), 14);
    EXPECT_THAT(centresAt(trail, 1), testing::IsEmpty());
    EXPECT_THAT(centresAt(trail, 7), testing::ElementsAre(Vec2(40, 0), Vec2(60, 0)));
    EXPECT_THAT(centresAt(trail, 13.9), testing::SizeIs(1));
    EXPECT_THAT(centresAt(trail, 14), testing::IsEmpty());

    trail.period = 10;
    EXPECT_TRUE(std::isinf(lengthOf({{trail}})));
    for (const double frame : {12.5, 13.0, 1e7 + 0.5})
        EXPECT_THAT(centresAt(trail, frame), testing::SizeIs(2)) << frame;
}

} // namespace
