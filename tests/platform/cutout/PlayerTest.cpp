/*
 * Builds a small jointed figure in memory, saves it with its picture and plays it back, judging
 * the result by colours at points of the stage and by the callbacks heard. A test advances the
 * player itself in exact ticks, or schedules it and lets stage frames drive it. Two tests need no
 * stage: one checks how loaded files are cached and forgotten, the other which inconsistent files
 * are refused.
 */
#include "platform/cutout/Player.h"

#include "platform/cutout/MotionFile.h"
#include "platform/cutout/PlayerManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace cutout;
using namespace support;
using testing::ElementsAre;

namespace {

// One frame of the motions below, which run at 30 frames a second.
constexpr float Tick = 1.f / 30;
constexpr Vec2 Origin(300, 500);

/// A red arm of 40 x 10 that hangs on its left end, with a green hand of 10 x 10 at the other.
MotionFile arm()
{
    MotionFile file;
    file.cellMaps = {{"skin", "skin.png"}};
    // The last pair is the point a cell hangs by: the middle of the arm's left end, and the centre
    // of the hand.
    file.cells = {{"arm", 0, {0, 0, 40, 10}, {0, 5}}, {"hand", 0, {0, 20, 10, 10}, {5, 5}}};
    // Cells, parents and nested motions are given by index. The hand is a child of the arm, 40
    // along it; the socket of the second rig plays motion 3, "drift", which uses the third rig.
    file.rigs = {{{{.name = "arm", .cell = 0}, {.name = "hand", .parent = 0, .cell = 1, .position = {40, 0}}}},
                 {{{.name = "socket", .position = {0, 100}, .nestedMotion = 3}}},
                 {{{.name = "spark", .cell = 1}}}};
    // After the name come the rig, the length in frames and the frame rate, then tracks and user
    // data. "swing" turns part 0 from 0 to 90 degrees by its last frame, 9, and carries "se" and 7
    // on frame 4.
    file.motions = {
        {"swing", 0, 10, 30, {{0, Property::Rotation, {{0, 0}, {9, 90}}}}, {{4, "se", 7}}},
        {"Other/tuck", 0, 2, 30, {{1, Property::Order, {{0, -1}}}}},
        {"glow", 1, 60, 30},
        {"drift", 2, 10, 30, {{0, Property::X, {{0, 0}, {10, 200}}}}},
    };
    return file;
}

class CutoutPlayer : public testing::Test, public Stage {
protected:
    CutoutPlayer()
    {
        // Both files must be saved before the player is made, since making it loads them.
        save.write("figure/arm.ssbp", arm().encode());
        save.write("figure/skin.png", pngOf(40, 30, {{{0, 0, 40, 10}, Color::Red}, {{0, 20, 10, 10}, Color::Green}}));
        player = make(Origin);
    }

    // Gives the player a resource manager of its own, so a texture changed for one player can be
    // checked against another.
    ss::Player* make(Vec2 position)
    {
        auto* resources = ss::ResourceManager::create();
        auto* made = add(ss::Player::create(resources), position);
        made->setData(resources->addData("figure/arm.ssbp"));
        return made;
    }
    // Updates the player directly, so it moves whether or not it is scheduled.
    void tick(int count)
    {
        while (count-- > 0)
            player->update(Tick);
    }
    Color at(float x, float y) { return colorAt(Origin + Vec2(x, y)); }

    TempSave save;
    ss::Player* player;
};

TEST(SS5Manager, LoadsTheSameBytesOnceAndANewGameOfTheProcessAfresh)
{
    const TempSave save;
    save.write("arm.ssbp", arm().encode());
    const std::string path = save.path() + "arm.ssbp";
    ss::SS5Manager& manager = *ss::SS5Manager::getInstance();
    // Gives the pose buffer a size, so that the capacity of 0 further down proves it was emptied.
    manager.createEffectBuffer(64);
    const auto first = manager.load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(manager.load(path), first);

    engine::ProcessReset::forgetTheGame();
    EXPECT_EQ(ss::SS5Manager::getInstance(), &manager) << "whoever holds it keeps it";
    EXPECT_EQ(manager.getPoseBuffer().capacity(), 0u);
    // The first file is still held here, so the new one cannot reuse its address and the
    // comparison is reliable.
    const auto again = manager.load(path);
    EXPECT_NE(again, first) << "a file of the earlier game outlived it";
    EXPECT_EQ(again->motions.size(), first->motions.size());
}

TEST(MotionFile, RefusesWhatIsDamagedOrInconsistent)
{
    EXPECT_TRUE(refusesDamage(arm()));
    // The hand already has the arm as its parent, so this closes a circle.
    EXPECT_TRUE(refusesWhen(arm(), [](auto& file) { file.rigs[0].parts[0].parent = 1; }));
    // Motion 2 is "glow", whose socket plays "drift", which would now play "glow" again without
    // end.
    EXPECT_TRUE(refusesWhen(arm(), [](auto& file) { file.rigs[2].parts[0].nestedMotion = 2; }));
    // The first rig has parts 0 and 1.
    EXPECT_TRUE(refusesWhen(arm(), [](auto& file) { file.motions[0].tracks[0].part = 2; }));
    // The keys run up to 90, but there are just two cells to choose from.
    EXPECT_TRUE(refusesWhen(arm(), [](auto& file) { file.motions[0].tracks[0].property = Property::Cell; }));
    EXPECT_TRUE(refusesWhen(arm(), [](auto& file) { file.motions[0].framesPerSecond = 0; }));
}

TEST_F(CutoutPlayer, MovesJointedPartsOnlyWhenAdvancedAndRestsOnTheLastFrame)
{
    player->play("arm/swing", 1);
    // The player is not scheduled yet, so these frames must leave the arm lying flat.
    frames(5);
    EXPECT_EQ(at(20, 0), Color::Red);
    EXPECT_EQ(at(37, 0), Color::Green);

    player->scheduleStart();
    frames(9);
    EXPECT_TRUE(player->isPlaying());
    frames(5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getFrameNo(), 9);
    // Turned by 90 degrees, the arm points along negative y with the hand at its end, and its old
    // place is empty.
    EXPECT_EQ(at(20, 0), Color::Black);
    EXPECT_EQ(at(0, -20), Color::Red);
    EXPECT_EQ(at(0, -40), Color::Green);

    EXPECT_FALSE(player->playIfAble("swing"));
    // This motion keys nothing but the hand's order, so the arm returns to flat instead of keeping
    // the turn of the last pose.
    EXPECT_TRUE(player->playIfAble("Other/tuck"));
    EXPECT_EQ(at(37, 0), Color::Red) << "the hand has gone behind the arm";
    player->setFlippedX(true);
    EXPECT_EQ(at(-20, 0), Color::Red);
}

TEST_F(CutoutPlayer, RunsEveryFrameActionOncePerLoopAtAnySpeed)
{
    std::vector<std::string> heard;
    // Added out of order on purpose. Actions must run by frame, and the two on frame 4 in the
    // order they were added.
    for (const auto& [frame, name] : {std::pair{9, "last"}, {0, "first"}, {4, "hit"}, {4, "effect"}})
        player->addFrameAction(
            frame, [&heard, name = name](int) { heard.push_back(name); }, "swing");
    player->addFrameAction(
        0, [&](int) { heard.push_back("wrong motion"); }, "glow");
    player->setUserDataCallback([&](auto*, auto* data) { heard.push_back(data->str + std::to_string(data->integer)); });
    player->setPlayEndCallback([&](auto*) { heard.push_back("end"); });

    // A step of 0.3 stays on a frame for several ticks and must not repeat its actions; 50 leaps
    // over both loops of ten frames in one tick and must not lose any.
    for (const float step : {0.3f, 1.f, 3.7f, 50.f}) {
        heard.clear();
        player->setStep(step);
        player->play("arm/swing", 2);
        tick(100);
        EXPECT_THAT(
            heard, ElementsAre("first", "se7", "hit", "effect", "last", "first", "se7", "hit", "effect", "last", "end"))
            << step;
    }
}

TEST_F(CutoutPlayer, CallbacksMayPauseReplayAndRemoveIt)
{
    int hits = 0, ends = 0;
    player->addFrameAction(
        2, [&](int) { player->animePause(); }, "swing", 5);
    player->addFrameAction(
        3, [&](int) { ++hits; }, "swing");
    // One tick would reach frame 8, but the pause on frame 2 has to stop the player there, before
    // the action on frame 3.
    player->setStep(8);
    player->play("arm/swing", 1);
    tick(3);
    EXPECT_EQ(std::pair(player->getFrameNo(), hits), std::pair(2, 0));

    // 5 is the tag given to the pausing action, so the counting one stays.
    player->removeFrameActions(5);
    player->setPlayEndCallback([&](ss::Player* ended) {
        if (++ends == 1)
            return ended->play("arm/swing", 1);
        // The callback replaces itself and removes its player while both are in use, so the player
        // has to withstand this during its own update.
        ended->setPlayEndCallback({});
        ended->removeFromParent();
    });
    player->animeResume();
    // Stage frames take over here, because tick would go on using the player after the callback
    // has removed it.
    player->scheduleStart();
    frames(10);
    EXPECT_EQ(std::pair(hits, ends), std::pair(2, 2));
}

TEST_F(CutoutPlayer, ChangesTexturesPerManagerOnAPausedPose)
{
    make(Origin + Vec2(0, 50));
    player->play("arm/swing");
    player->animePause();
    // Half the size of the original picture, with the colours at halved positions. The factor 0.5
    // below maps the cells onto it: the arm's 40 x 10 becomes 20 x 5.
    save.write("half.png", pngOf(20, 15, {{{0, 0, 20, 5}, Color::Blue}, {{0, 10, 5, 5}, Color::White}}));
    ss::ResourceManager& resources = *player->getResourceManager();
    EXPECT_FALSE(resources.changeTexture("arm", "fur", nullptr));
    EXPECT_TRUE(resources.changeTexture("arm", "skin", textures().load("half.png"), 0.5f));
    EXPECT_EQ(at(30, 2), Color::Blue);
    EXPECT_EQ(at(40, 0), Color::White);
    // The second player, 50 away, has its own manager and keeps the old skin.
    EXPECT_EQ(at(30, 50), Color::Red);

    // The same picture as a frame of a sheet, framed by a repeat of its edges as sheets are, among other texels.
    save.write("sheet.png", pngOf(64, 48,
                                  {{{0, 0, 64, 48}, Color::Red},
                                   {{29, 19, 22, 17}, Clear},
                                   {{29, 19, 22, 6}, Color::Blue},
                                   {{29, 30, 6, 6}, Color::White}}));
    // No factor is passed: the frame is 20 x 15 where the original picture was 40 x 30, so cells
    // must shrink by half and shift to the frame's corner.
    EXPECT_TRUE(resources.changeTextureToFill("arm", "skin", {textures().load("sheet.png"), {30, 20, 20, 15}}));
    // Pixels along the frame's edges sample a little beyond them.
    for (const Vec2 edge : {Vec2(30, 2), Vec2(0, -4), Vec2(0, 4), Vec2(20, 4)})
        EXPECT_EQ(at(edge.x, edge.y), Color::Blue) << edge.x << ", " << edge.y;
    EXPECT_EQ(at(40, 0), Color::White);
    EXPECT_EQ(at(36, -5), Color::White);

    resources.changeTexture("arm", "skin", nullptr);
    EXPECT_EQ(at(30, 0), Color::Black);
}

TEST_F(CutoutPlayer, HiddenAndTintedPartsOutlastMotionsAndNestedOnesLoop)
{
    // Tint and visibility are set before anything plays, and must hold through both motions below.
    player->getPartSpriteByName("arm")->setColor({128, 255, 255});
    player->setPartVisible("hand", false);
    player->play("arm/glow");
    // "drift" lasts 10 frames, so after 15 it is at frame 5 of its second round. At 20 a frame
    // that is x 100, and the socket adds y 100.
    tick(15);
    EXPECT_EQ(at(100, 100), Color::Green);
    EXPECT_EQ(at(20, 0), Color::Black);

    player->play("arm/swing");
    // Tinting halves the red, and seeing the arm here at all shows that the hand, which would
    // cover it, is still hidden.
    EXPECT_EQ(at(37, 0), (Color{128, 0, 0}));
    EXPECT_EQ(at(100, 100), Color::Black);
    player->releaseAnime();
    EXPECT_EQ(at(20, 0), Color::Black);
    EXPECT_THAT(takeMisses(), testing::IsEmpty());
}

} // namespace
