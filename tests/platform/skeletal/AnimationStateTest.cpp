/*
 * Plays small animations on a two-bone skeleton and checks both the order of the listener's calls
 * and the resulting bone positions. beast() builds the data, and the fixture turns each call into
 * a short text in heard: "+" for a start, "-" for an end, the name with the loop count for a
 * completion, and the bare name for an event. run() steps time and pose together, so positions are
 * read after it.
 */
#include "platform/skeletal/AnimationState.h"

#include "tests/support/platform/Pictures.h"

#include <gmock/gmock.h>

using namespace skeletal;
using namespace support;
using testing::ElementsAre;

namespace {

SkeletonFile beast()
{
    SkeletonFile file;
    file.bones = {{"root"}, {"head", 0, {{0, 100}}}};
    file.slots = {{"face", 1, "calm"}};
    const auto face = [](const char* name, float red) {
        return AttachmentData{.name = name, .region = "face", .color = {red, 0, 0, 1}};
    };
    // The skin "fire" has no calm face of its own, and red tells the two angry faces apart: 0 in
    // the default skin, 1 in this one.
    file.skins = {{"default", {face("calm", 0), face("angry", 0)}}, {"fire", {face("angry", 1)}}};
    file.animations = {
        {.name = "wait", .duration = 1, .events = {{0, "breath"}}},
        {.name = "bite",
         .duration = 0.5f,
         .bones = {{0, BoneProperty::Rotation, {{0, 0}, {0.5f, 90}}}},
         .slots = {{.attachments = {{0.2f, "angry"}}}},
         .events = {{0.3f, "hit"}}},
        {.name = "lean", .duration = 1, .bones = {{1, BoneProperty::X, {{0, 60}}}}},
    };
    return file;
}

class SkeletalAnimation : public testing::Test {
protected:
    SkeletalAnimation()
    {
        state.listener = [this](int track, EventType type, const Event* event, int loops) {
            const std::string name = state.getCurrent(track)->animation->name;
            const std::string texts[] = {"+" + name, "-" + name, name + std::to_string(loops),
                                         event ? event->name : ""};
            // The type serves as the index, so the four texts must stay in the order of
            // EventType's values.
            heard.push_back(texts[int(type)]);
            if (onEvent)
                onEvent(type);
        };
    }

    const AnimationData& named(const char* name) { return *data->findAnimation(name); }
    // The order matters: update moves the time, apply writes the pose into the bones, and
    // updateWorldTransform derives from it the worldX and worldY that the tests read.
    void run(int frames, float seconds = 1.f / 30)
    {
        while (frames-- > 0) {
            state.update(seconds);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }

    // The last argument doubles all lengths, so the head's 100 above the root becomes 200 in the
    // world.
    std::shared_ptr<const SkeletonData> data = std::make_shared<SkeletonData>(beast(), std::make_shared<Atlas>(), 2);
    Skeleton skeleton{data};
    AnimationState state{std::make_shared<AnimationStateData>()};
    Bone& head = *skeleton.findBone("head");
    std::vector<std::string> heard;
    std::function<void(EventType)> onEvent;
};

TEST(SkeletonFile, RefusesWhatIsDamagedOrInconsistent)
{
    EXPECT_TRUE(refusesDamage(beast()));
    // The first bone becomes its own parent, a loop that no walk up to a root would leave.
    EXPECT_TRUE(refusesWhen(beast(), [](auto& file) { file.bones[0].parent = 0; }));
    EXPECT_TRUE(refusesWhen(beast(), [](auto& file) { file.skins[0].attachments[0].triangles = {0, 1, 2}; }));
    // The skeleton has one slot, so index 1 in a draw order points past the end.
    EXPECT_TRUE(refusesWhen(beast(), [](auto& file) { file.animations[0].drawOrders = {{0, {1}}}; }));
    EXPECT_TRUE(refusesWhen(AtlasFile{}, [](auto& file) { file.regions = {{"no page"}}; }));
}

TEST_F(SkeletalAnimation, CompletesEveryLoopButAPlainAnimationOnce)
{
    state.setAnimation(0, named("wait"), true);
    run(30);
    // The time comes to 3.5 seconds of a one-second loop. The single long step still has to report
    // each completed loop in turn, with the event at time 0 fired again after each.
    run(1, 2.5f);
    EXPECT_THAT(heard, ElementsAre("+wait", "breath", "wait1", "breath", "wait2", "breath", "wait3", "breath"));

    heard.clear();
    skeleton.setSkin("fire");
    state.setAnimation(0, named("bite"), false);
    run(60);
    state.clearTracks();
    run(5);
    EXPECT_THAT(heard, ElementsAre("-wait", "+bite", "hit", "bite1", "-bite"));
    EXPECT_NEAR(head.worldX, 200, 1e-3) << "a quarter turn clockwise, at twice the size";
    EXPECT_EQ(skeleton.slots[0].attachment->data->color.r, 1);
}

TEST_F(SkeletalAnimation, ListenersMayReplaceWhatIsPlaying)
{
    state.setAnimation(0, named("bite"), false);
    onEvent = [&](EventType type) {
        if (type == EventType::Event && heard.back() == "hit")
            state.setAnimation(0, named("lean"), false);
        if (type == EventType::Complete)
            state.clearTracks();
    };
    // One step of a second passes both the event at 0.3 and the end at 0.5. The listener replaces
    // bite at the event, so "bite1" must not follow.
    run(1, 1);
    run(40);
    EXPECT_THAT(heard, ElementsAre("+bite", "hit", "-bite", "+lean", "lean1", "-lean"));
    EXPECT_EQ(state.getCurrent(0), nullptr);
}

TEST_F(SkeletalAnimation, QueuesMixesAndLayersTracks)
{
    state.getData().setMix("lean", "wait", 0.5f);
    state.setAnimation(0, named("lean"), false);
    state.addAnimation(0, named("wait"), true, 0);
    run(4, 0.25f);
    // After a full second lean still holds X at 60, doubled to 120. A quarter second into the
    // half-second mix it has half its weight left, which gives 60.
    EXPECT_FLOAT_EQ(head.worldX, 120);
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(head.worldX, 60);
    EXPECT_THAT(heard, ElementsAre("+lean", "lean1", "-lean", "+wait", "breath"));

    state.setAnimation(0, named("bite"), false);
    state.setAnimation(1, named("lean"), true);
    run(30);
    // Track 1 puts the head at (120, 200) while track 0 turns the root a quarter clockwise, which
    // takes (x, y) to (y, -x): (200, -120).
    EXPECT_NEAR(head.worldX, 200, 1e-3);
    EXPECT_NEAR(head.worldY, -120, 1e-3);
}

} // namespace
