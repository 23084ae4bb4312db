/*
 * Compiles small rigs written as YAML into a motion file and samples the first motion of the first
 * rig. The tests compare the sampled parts, in the order the rig lists them, with positions and
 * turns worked out by hand. Broken motions must instead throw an error that carries the rig's file
 * name.
 */
#include "tools/content/motions/Rigs.h"

#include "platform/cutout/Pose.h"

#include <gmock/gmock.h>

namespace content {
namespace {

cutout::MotionFile compile(const std::string& rigs)
{
    cutout::MotionFile file;
    compileRigs(Value::parse(rigs, "rig.yaml"), file);
    return file;
}

std::vector<cutout::PartPose> posed(const cutout::MotionFile& file, float frame)
{
    std::vector<cutout::PartPose> poses;
    cutout::samplePose(file.rigs[0], &file.motions[0], frame, poses);
    return poses;
}

TEST(Motions, PosesInheritAndWhatAKeyLeavesOutIsAtRest)
{
    const auto file = compile(R"(
- parts: [{name: a, at: [10, 0]}, {name: b}]
  poses: {out: {a: [30, 8, 90]}, further: {like: out, a: {x: 50}}}
  motions:
    - {name: m, frames: 10, keys: [[0, {}, linear], [10, further]], layers: [[[0, {b: 5}, step], [8, {b: 7}]]]})");
    // Frame 5 is halfway. Part a goes from rest (10, 0, 0) to (50, 8, 90), its x replaced and the
    // rest taken from out, which gives (30, 4) and 45. The step layer holds b at 5 until frame 8.
    const auto poses = posed(file, 5);
    EXPECT_EQ(poses[0].position, engine::Vec2(30, 4));
    EXPECT_EQ(poses[0].rotation, 45);
    EXPECT_EQ(poses[1].rotation, 5);
}

TEST(Motions, ALimbEndsOnItsTargetNearOrFarAtAnyDensity)
{
    auto file = compile(R"(
- parts:
    - {name: body, scale: [-1, 1], turn: 20}
    - {name: arm, parent: body, at: [5, 40]}
    - {name: forearm, parent: arm, at: [0, -30]}
    - {name: wrist, parent: forearm, at: [0, -20]}
    - {name: hand}
  limbs: [{upper: arm, lower: forearm, length: 20, reaches: hand}]
  motions: [{name: m, frames: 8, keys: [[0, {hand: [-20, 10]}, linear], [8, {hand: [-60, 130]}]]}])");
    // The expected points below stay in the rig's own units, so density must not move the pose.
    applyDensity(file, 2);
    for (int frame = 0; frame <= 8; ++frame) {
        // Column 3 of the joint matrix is its translation, which is where the wrist sits.
        const engine::Vec2 wrist(posed(file, float(frame))[3].joint[3]);
        EXPECT_LT(glm::distance(wrist, engine::Vec2(-20 - 5 * frame, 10 + 15 * frame)), 0.01f) << frame;
    }
}

TEST(Motions, AMistakeNamesItsLine)
{
    // Every rig holds the pose that is like itself, yet only the case whose key uses it may report
    // that. An event at frame 4 of 4 is out of reach, as frames count from 0.
    const std::pair<std::string, std::string> cases[] = {
        {"keys: [[0, {b: 1}]]", "no part is named \"b\""},
        {"keys: [[0, missing]]", "no pose is named"},
        {"keys: [[0, {a: face}]]", "no cell is named"},
        {"keys: [[2, {}], [1, {}]]", "order of their frames"},
        {"keys: [[0, loop]]", "like itself"},
        {"events: [{frame: 4}]", "never reaches"},
    };
    for (const auto& [motion, message] : cases) {
        const std::string rig =
            "- parts: [{name: a}]\n  poses: {loop: {like: loop}}\n  motions: [{name: m, frames: 4, " + motion + "}]";
        EXPECT_THAT([&] { compile(rig); }, testing::ThrowsMessage<ContentError>(testing::AllOf(
                                               testing::HasSubstr("rig.yaml:"), testing::HasSubstr(message))));
    }
}

} // namespace
} // namespace content
