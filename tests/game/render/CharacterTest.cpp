/*
 * Draws cut-out figures, bone-animated monsters, edge textures, polygon batches, a ground mesh and
 * a pool of effects on a test stage, then checks pixels, draw calls and callbacks. The fixture
 * writes small pictures, a motion file and a skeleton into a temporary save, and the tests load
 * them by bare name. Most tests put a character at one fixed point and read colours at offsets
 * from it, with y upwards. The expected colours follow from the sizes in those files, so changing
 * a size there moves the sampling points of several tests.
 */
#include "game/render/MeshSprite.h"
#include "game/render/characters/EdgedSkeleton.h"
#include "game/render/characters/QuestAnimationViews.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "game/render/outline/CustomShaders.h"
#include "game/render/outline/EdgeTextureCoroutine.h"
#include "platform/cutout/MotionFile.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace QVN;
using namespace support;

namespace {

constexpr Vec2 Origin(300, 500);
// Given both to a camera as its flag and to nodes as their mask; the two must share a bit for the
// camera to draw the node.
constexpr uint16_t BattleFlag = 2;

class Characters : public testing::Test, public Stage {
protected:
    Characters()
    {
        // A red square of 20 in the middle of 40.
        save.write("square.png", pngOf(40, 40, {{{10, 10, 20, 20}, Color::Red}}));
        // Green to the very edge, unlike the square, so a point 15 from the middle tells the two
        // pictures apart.
        save.write("green.png", pngOf(40, 40, Color::Green));

        // The cell is the whole picture with its pivot in the middle, so the red spans -10 to 10
        // around a part and the rest of the 40 is clear.
        cutout::MotionFile figure{{{"body", "square.png"}}, {{"body", 0, {0, 0, 40, 40}, {20, 20}}}};
        // The first rig shows the cell itself and, 100 to the right, plays motion 1, whose rig
        // shows the same cell again. A correct figure therefore has red at x 0 and at x 100.
        figure.rigs = {{{{.name = "body", .cell = 0}, {.name = "twin", .position = {100, 0}, .nestedMotion = 1}}},
                       {{{.name = "inner", .cell = 0}}}};
        figure.motions = {{"wait", 0, 30}, {"nested", 1}};
        save.write("figure.ssbp", figure.encode());
        writeWorm();
    }

    /// A green strip 100 high whose top follows a bone that swings 100 to the right and back.
    void writeWorm()
    {
        using namespace skeletal;
        // Both slots hang on the root; the second bone stands 100 above it and moves only the
        // vertices bound to it.
        SkeletonFile worm{{{"root"}, {"top", 0, {{0, 100}}}}, {{"body", 0, "body"}, {"glow", 0, "glow"}}};
        worm.slots[1].blend = BlendMode::Additive;
        // The lower two vertices follow bone 0 and the upper two bone 1, so moving the top bone
        // shears the strip and leaves its foot in place. With the top 100 to the right, the middle
        // of the strip at height 90 is at x 90.
        const AttachmentData body{.name = "body",
                                  .region = "green",
                                  .type = AttachmentType::SkinnedMesh,
                                  .vertices = {{{-20, 0}, {0, 1}, {{0}}},
                                               {{20, 0}, {1, 1}, {{0}}},
                                               {{-20, 100}, {0, 0}, {{1}}},
                                               {{20, 100}, {1, 0}, {{1}}}},
                                  .triangles = {0, 1, 2, 2, 1, 3}};
        worm.skins = {{"default", {body, {.slot = 1, .name = "glow", .region = "red", .size = {20, 20}}}}};
        // The event falls on the turning point of the swing, so hearing it and seeing the top at x
        // 100 belong to the same moment.
        worm.animations = {{.name = "wait",
                            .duration = 1,
                            .bones = {{1, BoneProperty::X, {{0, 0}, {0.5f, 100}, {1, 0}}}},
                            .events = {{0.5f, "sway"}}}};
        save.write("worm.json", worm.encode());
        // The second region cuts out the red part alone, so the glow has no clear border and fills
        // its 20 by 20.
        const AtlasFile atlas{{"green.png", "square.png"},
                              {{"green", 0, {0, 0, 40, 40}}, {"red", 1, {10, 10, 20, 20}}}};
        save.write("worm.atlas", atlas.encode());
    }

    // Looks down at the world's origin from in front and above. It draws only what carries the
    // battle flag, so a test must set that mask on its nodes.
    Camera* addCameraAbove()
    {
        auto* camera = add(Camera::createPerspective(60, 640.f / 1136, 1, 10000));
        camera->setCameraFlag(BattleFlag);
        camera->setPosition3D({0, 300, 600});
        camera->lookAt({0, 0, 0});
        return camera;
    }
    Color at(float x, float y) { return colorAt(Origin + Vec2(x, y)); }

    TempSave save;
};

TEST(CharacterPlayers, NameTheirDataAfterTheFileAlone)
{
    // Only what follows the last slash counts, and only the last extension goes: the dot in
    // "a.b/c" belongs to the directory, and "file.tar.ssbp" keeps its ".tar".
    for (const auto& [file, key] : {std::pair{"avatar_motion/bow.ssbp", "bow"},
                                    {"a.b/c", "c"},
                                    {"dir/file", "file"},
                                    {"file.tar.ssbp", "file.tar"}})
        EXPECT_EQ(PlainPlayer::extractDataKey(file), key) << file;
}

TEST_F(Characters, APlayerAndItsNestedPlayerShareOneDrawCall)
{
    auto* player = add(CharacterPlayer2D::create("figure.ssbp"), Origin);
    // Starting at frame 15 of 30 leaves 15 frames, which is the half second checked below. The
    // unknown name in between must leave the running motion as it is.
    player->playWithMotionName("wait", 1, 15);
    player->playWithMotionName("no such motion");
    EXPECT_FLOAT_EQ(player->getRemainingTime(), 0.5f);
    frames(3);
    EXPECT_EQ(at(0, 0), Color::Red);
    EXPECT_EQ(at(100, 0), Color::Red);
    EXPECT_EQ(renderer().getStatistics().drawCalls, 1u);
    // Two pieces of two triangles with three corners each make 12.
    EXPECT_EQ(renderer().getStatistics().vertices, 12u);

    player->setOpacity(128);
    // Read at the nested piece, so the opacity of the outer player has to reach the inner one.
    EXPECT_EQ(at(100, 0), (Color{128, 0, 0}));
    player->setOpacity(255);
    // Both pieces show the cell "body", so the nested one changes too. The test keeps no reference
    // to the green texture, so only the player can hold it through the purge.
    player->replaceTexture("figure", "body", EdgeTexture::create(textures().load("green.png"), nullptr), 1);
    textures().removeUnused();
    frames();
    // 15 off the middle of the twin is clear in the square and coloured only in the new picture.
    EXPECT_EQ(at(115, 15), Color::Green);
}

TEST_F(Characters, AGeneratedEdgeTextureOutlinesThemAlsoOnANewContext)
{
    ASSERT_TRUE(CustomShaders::init());
    auto* player = add(CharacterPlayer2D::create("figure.ssbp"), Origin);
    player->setEdgeColor({0, 0, 1, 1});
    player->setEdgeSize(5);
    const auto generation = player->getGenEdgeTextureCoroutine(10);
    // Each call does a small share of the work and returns true once all of it is done; frames are
    // drawn in between, as in a running game.
    while (!generation->workParttimeImpl(1))
        frames();
    // Having an edge texture, a colour and a size is not enough: nothing is outlined until the
    // edge is made visible.
    EXPECT_EQ(at(12, 0), Color::Black);

    player->setEdgeVisible(true);
    auto* tinted = add(Sprite::create("green.png"), Origin + Vec2(0, 100));
    tinted->setProgram(programs().find(CustomShaders::LAYER_FILTER));
    tinted->setColor(Color::Red);
    tinted->setOpacity(51);
    // The first pass checks the context the textures were made on. The event at its end stands for
    // a new context, and the second pass must find the same pixels, the generated edge texture
    // included.
    for (int context = 0; context < 2; ++context) {
        EXPECT_EQ(at(0, 0), Color::Red);
        // The square ends at 10 and the edge is 5 wide, so 12 lies inside the outline and 17
        // beyond it.
        EXPECT_EQ(at(12, 0), Color::Blue);
        EXPECT_EQ(at(17, 0), Color::Black);
        // Opacity 51 of 255 is a fifth: the filter mixes a fifth of red, 51, with four fifths of
        // green, 204.
        EXPECT_EQ(at(0, 100), (Color{51, 204, 0}));
        events().dispatch(RendererRecreatedEvent);
    }
}

TEST_F(Characters, AMonsterAndAHunterAreOutlinedFromTheStoredEdgeTextureAndThenFromTheirOwn)
{
    using namespace skeletal;
    // One bone and one slot showing the same 40 by 40 picture as the figure, so the same offsets
    // serve the monster and the hunter.
    SkeletonFile dot{{{"root"}}, {{"body", 0, "body"}}};
    dot.skins = {{"default", {{.slot = 0, .name = "body", .region = "square", .size = {40, 40}}}}};
    save.write("dot.json", dot.encode());
    save.write("dot.atlas", AtlasFile{{"square.png"}, {{"square", 0, {0, 0, 40, 40}}}}.encode());
    // Every texel counts as inside, so the stored outline fills each piece.
    save.write("square.png.edge.png", pngOf(40, 40, Color::Black));
    // Pieces of a texture that knows where it is empty are cut down to that, which must spare the outline.
    textures().load("square.png")->setCoverage([](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30; });

    auto* monster = add(SkeletonNode2D::createWithFile("dot.json", "dot.atlas", 1), Origin);
    auto* hunter = add(CharacterPlayer2D::create("figure.ssbp"), Origin + Vec2(0, 100));
    // Generic because the two characters have different types; each setting is written once and
    // applied to both.
    const auto both = [&](const auto& apply) {
        apply(*monster);
        apply(*hunter);
    };
    both([](auto& character) {
        character.setEdgeColor({0, 0, 1, 1});
        character.setEdgeSize(5);
    });
    frames();
    // 17 is outside the red but inside the picture, so any outline drawn too early would show
    // here.
    EXPECT_EQ(at(17, 0), Color::Black);
    EXPECT_EQ(at(17, 100), Color::Black);

    both([](auto& character) { character.setEdgeVisible(true); });
    frames();
    for (const float y : {0, 100}) {
        EXPECT_EQ(at(0, y), Color::Red) << y;
        // With the stored texture the outline reaches the border of the picture at 20, far past
        // the 5 that was set, which shows that the file is what is being used.
        EXPECT_EQ(at(17, y), Color::Blue) << y;
    }

    // Both jobs are created before either is worked off, so they exist side by side.
    std::vector<std::shared_ptr<EdgeTextureCoroutine>> generations;
    both([&](auto& character) { generations.push_back(character.getGenEdgeTextureCoroutine(10)); });
    for (const auto& generation : generations)
        while (!generation->workParttimeImpl(1))
            frames();
    frames();
    for (const float y : {0, 100}) {
        EXPECT_EQ(at(12, y), Color::Blue) << y;
        // The generated texture holds real distances, and 7 away from the square is more than the
        // edge size. The point that was blue with the stored texture turns black.
        EXPECT_EQ(at(17, y), Color::Black) << y;
    }
}

TEST_F(Characters, EdgeTexturesHoldDistancesOneUnitAtATime)
{
    // One solid pixel to measure from, and a second that is slightly transparent and far enough
    // away not to be reached from the first.
    save.write("dot.png", pngOf(30, 9, {{{1, 4, 1, 1}, Color::White}, {{20, 0, 1, 1}, {255, 255, 255, 229}}}));
    const EdgeTextureCoroutine::InputData input{EdgeTexture::create(textures().load("dot.png"), nullptr), {}, 10};
    EdgeTextureCoroutine generation(&input, 1);
    // The texture may appear only with the step that reports the end; a half-finished one must not
    // be seen before that.
    while (!generation.stepImpl(1))
        ASSERT_FALSE(input.edgeTexture->_edgeTexture);

    // The target has the size of the texture and the quad covers it exactly, so each pixel read
    // back is one texel.
    auto* target = RenderTarget::create(30, 9);
    target->render(Clear, [&](Renderer& renderer) {
        renderer.drawQuad({input.edgeTexture->_edgeTexture.get()}, Quad::of({0, 0, 30, 9}, {0, 0, 1, 1}, {}), Mat4(1));
    });
    const Image stored = target->readPixels();
    // With a range of 10, one unit is 25.5 of 255. Distance is counted in straight and diagonal
    // steps: (3, 5) is one of each from (1, 4), 1 + 1.414 = 2.414 units, or 61 after cutting the
    // fraction. The last entry shows that a pixel of alpha 229 does not count as inside, or it
    // would read 0.
    const std::tuple<int, int, int> expected[] = {{1, 4, 0},   {0, 4, 25},   {0, 3, 36},   {3, 4, 51},  {3, 5, 61},
                                                  {1, 8, 102}, {11, 4, 254}, {12, 4, 255}, {20, 0, 255}};
    for (const auto& [x, y, value] : expected)
        EXPECT_EQ(stored.getPixel(x, y).r, value) << x << ", " << y;
}

// 30000 pieces of three vertices are 90000, more than the 65536 that 16-bit indices can tell
// apart, so the batch has to split itself.
TEST_F(Characters, ABatchDrawsMoreVerticesThanOneCallCanName)
{
    const GeneralGLProgram program;
    EdgedPolygonBatchImpl<2> batch;
    for (int piece = 0; piece < 30000; ++piece) {
        // Every piece but the last shrinks to a point. Blue can only come from the final three
        // vertices, so a wrapped index or a lost remainder leaves the target empty.
        const float size = piece == 29999 ? 20 : 0;
        batch.mark(Texture::white(), BlendFunc::Premultiplied, &program);
        // The indices count from the first vertex of the piece, not of the batch, and are given
        // before the vertices they name.
        batch.addTriangles(std::array<uint16_t, 3>{0, 1, 2});
        for (const Vec2 corner : {Vec2(0, 0), Vec2(size, 0), Vec2(0, size)})
            batch.addVertex(corner, Mat4(1), Color::Blue, {0, 0});
    }
    auto* target = RenderTarget::create(4, 4);
    target->render(Clear, [&](Renderer& renderer) { renderer.addCustom([&] { batch.draw(); }); });
    EXPECT_EQ(target->readPixels().getPixel(2, 2), Rgba(Color::Blue));
    // Drawing empties the batch, so that it can be filled again.
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(Characters, ABatchOfSeveralTexturesDrawsFromOnePackAsFromEachAlone)
{
    // Four different texels, the last half transparent, make any shift, flip or wrong blending
    // visible.
    Image corners(2, 2);
    const Rgba colors[] = {Color::Red, Color::Green, Color::Blue, {255, 255, 255, 128}};
    std::ranges::copy(colors, reinterpret_cast<Rgba*>(corners.getData()));
    const Ref<Texture> first = Texture::create(corners);
    Image strip(3, 1);
    // At four bytes a texel, bytes 4 and 7 are the red and the alpha of the middle one, equal as
    // premultiplied colour requires.
    strip.getData()[4] = strip.getData()[7] = 200;
    const Ref<Texture> second = Texture::create(strip);
    // The pieces overlap, and the first texture returns after the second, so they cannot be sorted
    // by texture without changing the picture.
    const struct {
        Texture* texture;
        Rect area;
    } pieces[] = {{first, {0, 0, 60, 60}}, {second, {40, 40, 30, 30}}, {first, {50, 10, 45, 80}}};

    // Renders into a fresh target and returns the pixels with the draw calls this took, as a
    // difference because the counter is shared with everything drawn before.
    const auto picture = [&](const std::function<void(Renderer&)>& visit) {
        auto* target = RenderTarget::create(100, 100);
        const unsigned before = renderer().getStatistics().drawCalls;
        target->render(Clear, visit);
        return std::pair(target->readPixels(), renderer().getStatistics().drawCalls - before);
    };
    const GeneralGLProgram program;
    EdgedPolygonBatchImpl<2> batch;
    const auto [packed, packedCalls] = picture([&](Renderer& renderer) {
        for (const auto& [texture, area] : pieces) {
            const Quad quad = Quad::of(area, {0, 0, 1, 1}, {});
            batch.mark(texture, BlendFunc::Premultiplied, &program);
            batch.addTriangles(std::array<uint16_t, 6>{0, 1, 2, 2, 1, 3});
            // The corners go in the order the indices expect: the triangles 0, 1, 2 and 2, 1, 3
            // share the edge from bottom left to top right.
            for (const Vertex& corner : {quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight})
                batch.addVertex(Vec2(corner.position), Mat4(1), corner.color, corner.uv);
        }
        batch.queue(renderer, 0, nullptr);
    });
    const auto [alone, aloneCalls] = picture([&](Renderer& renderer) {
        for (const auto& [texture, area] : pieces)
            renderer.drawQuad({texture, BlendFunc::Premultiplied}, Quad::of(area, {0, 0, 1, 1}, {}), Mat4(1));
    });
    EXPECT_EQ(packedCalls, 1u);
    EXPECT_EQ(aloneCalls, 3u);
    int differences = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differences += packed.getPixel(x, y) != alone.getPixel(x, y);
    EXPECT_EQ(differences, 0);
    // Near the lower left corner of the first piece, where its texture is blue; colour taken from
    // a neighbour in the pack would show up here.
    EXPECT_EQ(packed.getPixel(1, 98), Rgba(Color::Blue)) << "the edges are those of the texture alone";
}

TEST_F(Characters, AMeshMonsterLoopsAndRaisesItsEvents)
{
    // A missing atlas gives null instead of a monster without pictures.
    EXPECT_EQ(SkeletonNode2D::createWithFile("worm.json", "none.atlas", 1), nullptr);
    auto* worm = add(SkeletonNode2D::createWithFile("worm.json", "worm.atlas", 1), Origin);
    std::vector<std::string> heard;
    worm->setEventListener([&](int, const skeletal::Event* event) { heard.push_back(event->name); });
    worm->setCompleteListener([&](int, int loops) { heard.push_back(std::to_string(loops)); });
    // An unknown animation gives no track entry.
    EXPECT_EQ(worm->setAnimation(0, "fly", true), nullptr);
    worm->setTrackCompleteListener(worm->setAnimation(0, "wait", true), [&](int, int) { heard.push_back("entry"); });
    frames(20);
    EXPECT_EQ(at(0, 90), Color::Green) << "it does not advance itself";
    EXPECT_EQ(at(0, 5), Color::Yellow) << "red is added to green";
    // The strip spans 280 to 320 and 500 to 600, and the glow reaches 10 below the root, so the
    // height is 110.
    EXPECT_EQ(worm->getBoundingBox(), Rect(280, 490, 40, 110));

    worm->setTimeScale(3);
    // 15 steps of a thirtieth at triple speed are 1.5 seconds: an event at 0.5, the end of the
    // first loop at 1, and the event again at 1.5. The listener of the track entry hears the end
    // before that of the node.
    for (int frame = 0; frame < 15; ++frame)
        worm->update(1.f / 30);
    EXPECT_THAT(heard, testing::ElementsAre("sway", "entry", "1", "sway"));
    EXPECT_EQ(at(0, 90), Color::Black);
    EXPECT_EQ(at(90, 90), Color::Green);
    worm->setFlippedX(true);
    worm->setOpacity(128);
    // Flipping turns the swing to the left, so the green seen at 90 is now at -90, at half
    // strength over black.
    EXPECT_EQ(at(-90, 90), (Color{0, 128, 0}));
}

TEST_F(Characters, AMonsterBodyTellsItsEventsAndTheEndOfEachLoop)
{
    EXPECT_TRUE(QuestSpineView::create("worm")) << "a name without an extension is used whole";
    // The extension is cut off, so this finds the same files as the plain name.
    auto* body = add(QuestSpineView::create("worm.skel"), Origin);
    ASSERT_TRUE(body);
    std::vector<std::string> heard;
    body->addCallback("sway", [&](const std::string& animation) { heard.push_back("sway in " + animation); });
    // The first listener for an event stays; this one is never heard in the lists below.
    body->addCallback("sway", [&](const std::string&) { heard.push_back("a second listener"); });
    body->addEventCallback([&](const std::string& event) { heard.push_back(event); });
    body->setPlayEndCallback([&] { heard.push_back("end"); });
    const auto run = [&](float seconds) {
        for (int frame = 0; frame < seconds * 30; ++frame)
            body->update(1.f / 30);
    };

    // A loop count of 0 repeats without end: 2.2 seconds hold events at 0.5 and 1.5 and ends at 1
    // and 2.
    body->play("wait", 0, 0);
    run(2.2f);
    EXPECT_THAT(heard, testing::ElementsAre("sway in wait", "sway", "end", "sway in wait", "sway", "end"));
    heard.clear();
    // A count of 1 plays once, and the remaining 1.2 seconds bring neither an event nor a second
    // end.
    body->play("wait", 1, 0);
    run(2.2f);
    EXPECT_THAT(heard, testing::ElementsAre("sway in wait", "sway", "end"));
}

TEST_F(Characters, KeepTheirDepthUnderAPerspectiveCamera)
{
    const Camera* camera = addCameraAbove();
    auto* worm = add(SkeletonNode3D::createWithFile("worm.json", "worm.atlas", 1));
    auto* hunter = add(CharacterPlayer3D::create());
    worm->setPosition3D({-150, 0, -500});
    hunter->setPosition3D({100, 0, -500});
    worm->setCameraMask(BattleFlag);
    hunter->setCameraMask(BattleFlag);
    // The figure is loaded after the mask was set, and its parts must still be seen by the camera.
    hunter->initData("figure.ssbp");
    worm->setAnimation(0, "wait", true);
    worm->update(1.5f);

    // After 1.5 seconds the top is 100 to the right, so the strip at height 90 is at -150 + 90 =
    // -60.
    EXPECT_EQ(colorAt(camera->project({-60, 90, -500})), Color::Green);
    EXPECT_EQ(colorAt(camera->project({200, 0, -500})), Color::Red);
    // Where the hunter would be drawn if its depth were dropped.
    EXPECT_EQ(colorAt(camera->project({100, 0, 0})), Color::Black);
}

TEST_F(Characters, AMeshLaidOnTheGroundLooksFlatFromItsCamera)
{
    const Camera* camera = addCameraAbove();
    EXPECT_EQ(Helper::MeshSprite::create("square.png", 0, 4), nullptr);
    auto* floor = add(Helper::MeshSprite::create("square.png", 1, 1024));
    floor->setCameraMask(BattleFlag);
    const Mat4 view = camera->getNodeToWorldTransform();
    // The corners are given as the camera sees them, from the middle of the window, while the mesh
    // itself lies on the ground. Seen from there it covers 120 to 520 across and 168 to 568 up,
    // and the red middle half of the picture 220 to 420 and 268 to 468. The four points below lie
    // just inside and just outside that.
    floor->setPositionByScreenQuad({-200, -400, 0}, {200, -400, 0}, {-200, 0, 0}, {200, 0, 0}, view);
    for (const auto& [location, color] : {std::pair{Vec2(230, 280), Color::Red},
                                          {{410, 455}, Color::Red},
                                          {{320, 255}, Color::Black},
                                          {{320, 480}, Color::Black}})
        EXPECT_EQ(colorAt(location), color) << location.y;

    // A level line of sight never meets the ground, so the depth must be limited and not become
    // infinite.
    floor->setPositionByScreenQuad({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, Mat4(1));
    EXPECT_TRUE(std::isfinite(floor->getVertices().front().position.z)) << "the horizon";
}

TEST_F(Characters, APoolPlaysOnFreePlayersAndParksThem)
{
    // A pool without players has nothing to play on and says so with null.
    EXPECT_EQ(SSPlayerEffectPool({0, 0}, 0).playEffectOnce("figure/wait", {0, 0}, 1), nullptr);
    SSPlayerEffectPool pool(scene(), 0, {0.5f, 0.5f}, 2);
    pool.initData("figure.ssbp");
    pool.setPosition(Origin);
    const std::string name = pool.getAnimeKey() + "/wait";
    auto* first = pool.playEffectOnce(name, {10, 0}, 2);
    // At double size the square reaches from 10 - 20 to 10 + 20, so 28 is red only if the scale is
    // applied.
    EXPECT_EQ(at(28, 0), Color::Red);
    pool.update(0.5f);
    EXPECT_NE(pool.playEffectOnce(name, {0, 300}, 1), first);
    // Both players are busy, and a full pool refuses instead of cutting an effect short.
    EXPECT_EQ(pool.playEffectOnce(name, {0, 0}, 1), nullptr);

    pool.update(0.5f);
    // Showing the pool must not bring back the player that has just finished: it waits unseen at
    // the pool's own position until it is used again.
    pool.setVisible(true);
    EXPECT_EQ(at(0, 0), Color::Black);
    EXPECT_EQ(first->getPosition(), Origin);
    EXPECT_EQ(pool.playEffectOnce(name, {0, 0}, 1), first);
}

} // namespace
