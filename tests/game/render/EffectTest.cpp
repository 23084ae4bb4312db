/*
 * Plays particle effects through named effect lists and checks where they are drawn, when they end
 * and what they leave in the caches. The fixture writes the shader pack, textures, a model and
 * three effects, then creates the manager, the list "front" and its parent layer in that order. A
 * test makes a player for that list and asks it for an effect by path, getting a node or null.
 * Nodes belong to the list and not to the player, so resources are released only after the player
 * is gone and the list has been emptied.
 */
#include "game/render/effects/EffectPlayer.h"
#include "platform/effects/EffectFile.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace effects;
using namespace QVN;
using namespace support;

namespace {

class Effects : public testing::Test, public Stage {
protected:
    Effects()
    {
        save.write("common/bishamon/bmshaderpack.bin", ShaderPack::standard().encode());
        save.write("effect/texture/red.png", pngOf(4, 4, Color::Red));
        save.write("effect/model/blue.png", pngOf(4, 4, Color::Blue));
        // A triangle with its tip at the origin that opens to the right, so that mirroring can be
        // seen.
        save.write("effect/output/model/wedge.m3r",
                   ModelFile{"blue", {{{0, 0}}, {{2, -1}}, {{2, 1}}}, {0, 1, 2}}.encode());
        write("flash", {{{.texture = "red", .size = {40, 40}}}});
        // The scale of -1 turns the wedge to the left. Unlike the flash, this effect goes on until
        // it is stopped.
        write("aura", {{{.model = "wedge", .blend = Blend::Normal, .period = 30, .size = {40, 40}}}, {-1, 1}});
        // The texture exists and the model does not, so loading fails only after part of the
        // effect has been found.
        write("broken", {{{.texture = "red"}, {.model = "absent"}}});
        BishamonEffectManager::createInstance();
        BishamonEffectManager::createEffectList("front");
        BishamonEffectManager::setParentLayer("front", scene(), 1);
    }
    // The manager is shared by the whole program, so it has to go before the next test, and before
    // the save and the stage of this one.
    ~Effects() override { BishamonEffectManager::destroyInstance(); }

    // An effect written as "flash" is played as "effect/flash"; the folders between and the
    // extension are added on loading.
    void write(const std::string& name, const EffectFile& effect)
    {
        save.write("effect/output/bmsln/" + name + ".bmb", effect.encode());
    }

    TempSave save;
};

TEST_F(Effects, FollowAMovingNodeEndCallBackAndAreReused)
{
    save.write("green.png", pngOf(20, 20, Color::Green));
    // The two sprites touch at x 200, where the effect will be. One lies below the effect layer,
    // which has order 1, and the other above it with order 2.
    add(Sprite::create("green.png"), {210, 300});
    add(Sprite::create("green.png"), {190, 300})->setLocalZOrder(2);
    Node* target = add(Node::create(), {100, 100});
    BishamonEffectPlayer player("front", target);
    ASSERT_TRUE(player.loadEffect({{"effect/flash", 1}}));

    int ends = 0;
    auto* first = player.playEffectOnce("effect/flash", {0, 200}, [&] { ++ends; });
    first->setPlaybackRate(2);
    frames();
    EXPECT_EQ(colorAt({100, 300}), Color::Red);
    target->setPositionX(200);
    // The effect keeps its offset of (0, 200) from the target, so it moves along to (200, 300) and
    // leaves the old place.
    frames(13);
    EXPECT_EQ(colorAt({100, 300}), Color::Black);
    EXPECT_EQ(colorAt({210, 300}), Color::Yellow) << "added to what is behind";
    EXPECT_EQ(colorAt({190, 300}), Color::Green) << "a later sprite is intact";
    EXPECT_NE(player.playEffectOnce("effect/flash", {0, 600}), first);
    EXPECT_EQ(ends, 0);
    // The flash lasts 30 frames, so at double rate the fifteenth frame, 1 + 13 + 1, is the one
    // that ends it.
    frames();
    EXPECT_EQ(ends, 1);

    // Only one node was loaded for this effect; once it has ended it is handed out again at its
    // new place.
    EXPECT_EQ(player.playEffectOnce("effect/flash", {0, 0}), first);
    EXPECT_EQ(colorAt({210, 300}), Color::Green) << "nothing is left at the old place";
    // With the target gone the effect has nothing to follow, and must keep its last place instead
    // of jumping to the origin or vanishing.
    target->removeFromParent();
    Helper::ScopedWeakRefManager::getInstance()->update();
    frames();
    EXPECT_EQ(colorAt({200, 100}), Color::Red) << "it stays where its target was";
}

TEST_F(Effects, ShowAPictureAsTheDiskHasItOnceNoEffectHeldIt)
{
    // The same path holds red in the first round and blue in the second. A texture kept from the
    // first round would show red again.
    for (const Color color : {Color::Red, Color::Blue}) {
        save.write("effect/texture/red.png", pngOf(4, 4, color));
        {
            BishamonEffectPlayer player("front");
            ASSERT_TRUE(player.loadEffect({{"effect/flash", 2}}));
            player.playEffectOnce("effect/flash", {100, 300});
            player.playEffectOnce("effect/flash", {300, 300});
            frames();
            EXPECT_EQ(colorAt({100, 300}), color);
            EXPECT_EQ(colorAt({300, 300}), color);
        }
        // The list still holds the two nodes after the player is gone; they have to go before the
        // texture counts as unused.
        BishamonEffectManager::getEffectList("front")->removeEffectAll();
        textures().removeUnused();
        EXPECT_EQ(textures().find("effect/texture/red.png"), nullptr) << "no effect holds it any longer";
    }
}

TEST_F(Effects, DrawInWindowCoordinatesUnderAPerspectiveCameraUntilStopped)
{
    add(Camera::createPerspective(60, 1, 1, 1000))->setCameraFlag(2);
    Node* hunter = add(Node::create(), {77, -300});
    // The layer is far from the window's origin and seen only by a perspective camera. Neither may
    // shift the effect, whose position is meant in window coordinates.
    BishamonEffectManager::setParentLayer("front", hunter, 0);
    hunter->setCameraMask(2);
    BishamonEffectPlayer player("front");
    // Extra slashes in a path are ignored, here and when stopping.
    player.playEffectOnce("/effect//aura", {300, 500});
    frames(100);
    EXPECT_EQ(colorAt({240, 500}), Color::Blue) << "mirrored";
    EXPECT_EQ(colorAt({360, 500}), Color::Black);
    player.stop("/effect//aura");
    EXPECT_EQ(colorAt({240, 500}), Color::Black);
}

TEST_F(Effects, PauseLoopAndMayEndTheBattleFromTheirListener)
{
    auto player = std::make_unique<BishamonEffectPlayer>("front");
    int ends = 0;
    auto* node = player->playEffectOnce("effect/flash", {100, 100}, [&] { ++ends; });
    // Restarts the effect as a loop, so that it ends again and again on the same node.
    node->stopAnimation();
    node->playAnimation(true);
    player->pause();
    player->setPlaybackRate(0.5f);
    frames(100);
    player->resume();
    // The 100 paused frames count for nothing. At half rate, 120 frames are 60 of the effect,
    // which is two loops of 30.
    frames(120);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(colorAt({100, 100}), Color::Red);

    // The listener destroys the player, the manager and the nodes while the effect that called it
    // is still being updated. Nothing may touch the node once the listener returns.
    node->setAnimationCompleteListener([&] {
        player.reset();
        BishamonEffectManager::destroyInstance();
        scene()->removeAllChildren();
    });
    frames(61);
    EXPECT_FALSE(player);
}

TEST_F(Effects, GiveBackAllTheyAskForAndSurviveWhatIsMissing)
{
    EXPECT_EQ(BishamonEffectPlayer("no such list").playEffectOnce("effect/flash", {0, 0}), nullptr);
    const Ref<Texture> texture = textures().load("effect/texture/red.png");
    frames();
    // Taken with the test's own reference and the cache's, as the count to return to after each
    // battle.
    const int references = texture->getReferenceCount();

    for (int battle = 0; battle < 2; ++battle) {
        {
            BishamonEffectPlayer player("front");
            for (const char* path : {"effect/absent", "effect/broken", "/"})
                EXPECT_EQ(player.playEffectOnce(path, {0, 0}), nullptr) << path;
            // One missing effect makes the result false, but the others are loaded all the same.
            EXPECT_FALSE(player.loadEffect({{"effect/flash", 2}, {"effect/aura", 1}, {"effect/absent", 1}}));
            frames();
            EXPECT_EQ(BishamonAssetManager::getCacheCount(), 4u);
            BishamonAssetManager::clearUnusedCaches();
            // One entry has no user left and goes; the other three are held by effects in the
            // list.
            EXPECT_EQ(BishamonAssetManager::getCacheCount(), 3u);
        }
        BishamonEffectManager::getEffectList("front")->removeEffectAll();
        // The second battle repeats all this, so a reference left behind by the first would show
        // up here.
        EXPECT_EQ(BishamonAssetManager::getCacheCount(), 0u);
        EXPECT_EQ(texture->getReferenceCount(), references);
    }
}

} // namespace
