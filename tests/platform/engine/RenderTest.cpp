/*
 * Draws scenes, bare quads and lists of layers with the engine's renderer, reads the pixels back
 * and checks colours, draw call counts, cached pictures and texture formats. The first fixture
 * holds a stage and a temporary folder that the file lookup searches; the second adds solid
 * textures and a small target whose last picture its tests sample. Where a shortcut must not
 * change the looks, a test draws the same content a second, plainer way and compares the two pixel
 * by pixel. The renderer, texture cache, sprite frames, log sink and default texture format are
 * reached through free functions and outlive a single draw, so tests that change the sink or the
 * default format set it again afterwards. Positions on the stage count y upwards, while rows of an
 * image count from the top.
 */
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Planar.h"
#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/PropertyList.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/render/TexturePack.h"
#include "platform/engine/render/WarmUp.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/Shapes.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Panel.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempFolder.h"

#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <map>

namespace engine {
namespace {

// Members are built in the order they stand, so the folder exists when the constructor body puts
// it on the search path. Tests can then name a file relative to it, such as "fx/dot.png".
struct Rendering : testing::Test {
    support::Stage stage;
    support::TempFolder folder;

    Rendering() { files().addSearchPath(folder.path()); }

    // The layer spreads up and to the right from its position: set at (50, 0) it covers x 50 to
    // 150 and y 0 to 100. The sample points in the tests below rest on that.
    static ColorLayer* square(Rgba color) { return ColorLayer::create(color, {100, 100}); }

    /// 8 x 8: the top half red, the bottom half transparent.
    static Image halfRed()
    {
        Image image(8, 8);
        // Texels 0 to 31 are the first four rows of eight. Byte 0 of a texel is red and byte 3
        // alpha; the other bytes are left as the image starts, so the lower rows count on it
        // starting at zero.
        for (int i = 0; i < 32; ++i)
            image.getData()[i * 4] = image.getData()[i * 4 + 3] = 255;
        return image;
    }

    // Folder and name are joined as they are, so the folder's path has to end in a separator for
    // the file to land inside it.
    void write(const std::string& name, const std::string& bytes) { FileSystem::write(folder.path() + name, bytes); }
};

TEST_F(Rendering, TheWarmUpDrawsEveryStateInTwoWaysAndLeavesTheWindowAsItWas)
{
    // Opaque and translucent pixels where it draws: each is painted over itself in its own way.
    for (const Rgba under : {Rgba(200, 40, 90), Rgba(60, 30, 20, 128)}) {
        // Both rounds run the same checks, so a failure message carries the alpha to tell them
        // apart.
        SCOPED_TRACE(under.a);
        Node* layer = stage.add(ColorLayer::create(under, {40, 40}));
        const Image before = stage.picture();
        // Read after the picture was taken, since that draws too; the later difference then holds
        // the warm-up's calls alone.
        const unsigned drawn = renderer().getStatistics().drawCalls;
        size_t next = 0;
        // The cursor is the caller's and carries over between calls: three states are drawn, it
        // moves from 0 to 3, and false says that states remain. The loop below goes on from there
        // without a limit of its own until the call returns true.
        EXPECT_FALSE(warmUpDrawing(next, 3));
        EXPECT_EQ(next, 3u);
        while (!warmUpDrawing(next))
            ;
        EXPECT_EQ(next, drawingStates().size());
        // Two draws for each state, whatever the number of states and however the work was split
        // between calls: ten states would make twenty draws.
        EXPECT_EQ(renderer().getStatistics().drawCalls - drawn, 2 * drawingStates().size());
        // The window is read as it stands. Another stage.picture() would draw a new frame and so
        // paint over whatever the warm-up had left behind.
        const Image after = director().getWindow()->readPixels();
        // The span only points into the image, so both images must live until the comparison is
        // done. It takes in the alpha bytes as well as the colours.
        const auto bytes = [](const Image& image) {
            return std::span(image.getData(), size_t(image.getWidth() * image.getHeight() * image.getChannels()));
        };
        EXPECT_TRUE(std::ranges::equal(bytes(before), bytes(after)));
        // Otherwise the opaque layer would still lie beneath the translucent one in the second
        // round.
        layer->removeFromParent();
    }
}

// Red covers 0 to 100 both ways, green x 50 to 150 behind it, and blue y 50 to 150 in front. (75,
// 25) lies in red and green, so red shows there only if the child with order -1 is drawn before
// its parent; (125, 25) lies in green alone.
TEST_F(Rendering, DrawsByZOrderAndBlendsAndBatches)
{
    Node* parent = stage.add(square(Color::Red));
    Node* behind = square(Color::Green);
    behind->setPosition(50, 0);
    parent->addChild(behind, -1);
    Node* veil = square({0, 0, 255, 255});
    veil->setPosition(0, 50);
    parent->addChild(veil);
    EXPECT_EQ(stage.colorAt({75, 25}), Color::Red);
    EXPECT_EQ(stage.colorAt({125, 25}), Color::Green);
    // Three layers of plain colour, one after the other and blended alike, fit in one call
    // although they overlap, since their order within the call is kept.
    EXPECT_EQ(renderer().getStatistics().drawCalls, 1u);

    // The global order outranks the place in the tree: (75, 75) lies in all three layers, and
    // green now comes out on top.
    behind->setGlobalZOrder(1);
    EXPECT_EQ(stage.colorAt({75, 75}), Color::Green);

    // Without cascading, the parent's opacity stays its own: the blue child above the parent's
    // edge, at y 125, is still full blue over black.
    parent->setOpacity(128);
    EXPECT_EQ(stage.colorAt({25, 125}), Color::Blue);
    // Now the child is dimmed too. At (25, 75) red gives 128 over black, then blue at 128 / 255
    // leaves 127 / 255 of that, about 64, and adds 128 of its own: (64, 0, 128).
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(stage.colorAt({25, 75}), (Color{64, 0, 128}));
}

TEST_F(Rendering, StencilsNestAndHonourTheAlphaThreshold)
{
    Sprite* stencil = Sprite::createWithTexture(Texture::create(halfRed()));
    // Anchored at its corner, the 8 x 8 picture scaled by 25 covers 0 to 200 both ways, with its
    // opaque half at y 100 to 200.
    stencil->setAnchorPoint({0, 0});
    stencil->setScale(25);
    auto* outer = stage.add(ClippingNode::create(stencil));
    // With a threshold the stencil's alpha decides: its transparent lower half lets nothing
    // through, although the sprite's quad covers it. Without one the whole quad would count.
    outer->setAlphaThreshold(0);
    auto* hole = ClippingNode::create(ColorLayer::create(Color::White, {50, 300}));
    // Inverted, the strip of x 0 to 50 hides the content instead of showing it. Nested in the
    // outer node, green is left only where both agree: x 50 to 200, y 100 to 200.
    hole->setInverted(true);
    hole->addChild(ColorLayer::create(Color::Green));
    outer->addChild(hole);
    // Added after the clipped nodes and outside both stencils, so it shows only if the stencil
    // state is undone once they are drawn.
    stage.add(square(Color::Blue), {300, 0});

    EXPECT_EQ(stage.colorAt({100, 150}), Color::Green);
    // One point for each way to be masked: within the inverted strip, in the transparent half of
    // the outer stencil, and beyond that stencil's right edge.
    for (const Vec2 masked : {Vec2(25, 150), Vec2(100, 50), Vec2(250, 150)})
        EXPECT_EQ(stage.colorAt(masked), Color::Black);
    EXPECT_EQ(stage.colorAt({350, 50}), Color::Blue);
}

TEST_F(Rendering, APerspectiveCameraDrawsAndHitsItsOwnNodesUnderTheDefaultOne)
{
    // At 90 degrees and a distance of 1136 the view is 2 x 1136 units high, so a unit is half a
    // pixel on a window 1136 high. The camera looks at the origin, which lands in the middle at
    // (320, 568), and the 100 unit square spans 320 to 370 and 568 to 618.
    Camera* camera = stage.add(Camera::createPerspective(90, 640.f / 1136, 1, 10000));
    camera->setCameraFlag(2);
    camera->setPosition3D({0, 0, 1136});
    camera->lookAt({0, 0, 0});
    stage.add(ColorLayer::create(Color::Green, {10, 10}), {320, 568});
    Node* far = stage.add(square(Color::Red));
    // The mask matches the flag given to the camera above, so this camera draws the square and the
    // default one leaves it out; that is why (50, 50) stays black.
    far->setCameraMask(2);

    // Twice as far away as the plane where a unit is a pixel.
    EXPECT_EQ(stage.colorAt({365, 613}), Color::Red);
    EXPECT_EQ(stage.colorAt({375, 613}), Color::Black);
    // Both cameras paint this point, and the small green layer of the default one has to win. It
    // covers 320 to 330 and 568 to 578.
    EXPECT_EQ(stage.colorAt({325, 573}), Color::Green);
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Black);
    // Touch points are in window pixels and the box in the node's own units, so the test must go
    // through the node's camera: 365 falls at 90 units, within the box, and 375 at 110, beyond it.
    EXPECT_TRUE(far->hitTest({365, 613}, {0, 0, 100, 100}));
    EXPECT_FALSE(far->hitTest({375, 613}, {0, 0, 100, 100}));
}

TEST_F(Rendering, ANodeIsDrawnByItsOwnCameraWhateverTheMaskOfTheTreeItHangsIn)
{
    // No camera draws the tree's mask, but the default one draws what below it has the default mask.
    Node* tree = stage.add(Node::create());
    tree->addChild(square(Color::Red));
    // Setting the mask reaches the nodes already in the tree, so the red square goes dark with it.
    // Nodes added afterwards keep the mask they bring: the green one, even two levels down, and
    // the blue one.
    tree->setCameraMask(2);
    Node* ownMask = square(Color::Green);
    ownMask->setPosition(200, 0);
    tree->getChildren().front()->addChild(ownMask);
    Node* late = square(Color::Blue);
    late->setPosition(0, 200);
    tree->addChild(late);
    // The second frame repeats the checks with nothing changed in between, so a node that is
    // skipped or drawn only the first time would show.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(stage.colorAt({50, 50}), Color::Black);
        EXPECT_EQ(stage.colorAt({250, 50}), Color::Green);
        EXPECT_EQ(stage.colorAt({50, 250}), Color::Blue);
    }
    // Changed while in the tree, the masks must take effect from the next frame on, in both
    // directions: out of the default camera's view and, for the blue square, back into it.
    ownMask->setCameraMask(2);
    late->setCameraMask(2);
    EXPECT_EQ(stage.colorAt({250, 50}), Color::Black);
    late->setCameraMask(1);
    EXPECT_EQ(stage.colorAt({50, 250}), Color::Blue);
}

TEST_F(Rendering, ARenderTargetIsBottomUpAndItsTextureOutlivesIt)
{
    RenderTarget* target = RenderTarget::create(200, 200, Texture::Format::Rgb5A1);
    target->render({0, 0, 0, 0}, [](Renderer& renderer) { square(Color::Red)->visit(renderer, Mat4(1)); });
    // The square was drawn at y 0 to 100 of 200. Row 150 of the image read back is y 49 counted
    // from below, so red there shows that reading turns the rows round to start from the top.
    EXPECT_EQ(target->readPixels().getPixel(50, 150), Rgba(Color::Red));
    // Boxes counted bottom-up, as the square was drawn: within it, across its edge, past the target, and empty.
    for (const auto& [x, y, width, height, opaque] : {std::tuple{0, 0, 100, 100, true},
                                                      {0, 99, 100, 2, false},
                                                      {99, 0, 2, 100, false},
                                                      {150, 150, 10, 10, false},
                                                      {-1, 0, 10, 10, false},
                                                      {0, 195, 10, 10, false},
                                                      {50, 50, 0, 0, true}})
        EXPECT_EQ(target->isOpaqueWithin(x, y, width, height), opaque)
            << x << ' ' << y << ' ' << width << ' ' << height;
    // The texture still has its rows from the bottom up, so the sprite is flipped to stand
    // upright. Centred on (100, 100), it shows the square at 0 to 100 again. Nothing here holds
    // the target itself, and frames run before the colours are looked at.
    stage.add(Sprite::createWithTexture(target->getTexture()), {100, 100})->setFlippedY(true);
    stage.frames();
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Red);
    EXPECT_EQ(stage.colorAt({50, 150}), Color::Black);
}

TEST_F(Rendering, SlicesSectorsAndConcavePolygonsCoverWhatTheyShould)
{
    Sprite* sliced = stage.add(Sprite::createWithTexture(Texture::create(halfRed())), {50, 50});
    // Six texel rows at the top keep their size, so the four red rows cover just the top four
    // pixels, y 96 to 100, and the stretched middle comes from transparent rows. Stretched whole,
    // the picture would be red down to y 50, and so at 80.
    sliced->setSliceInsets({2, 6, 2, 1});
    sliced->setContentSize({100, 100});
    EXPECT_EQ(stage.colorAt({50, 98}), Color::Red);
    EXPECT_EQ(stage.colorAt({50, 80}), Color::Black);

    // The sector grows clockwise from the top, and 60 percent ends at 216 degrees. (190, 160) lies
    // 10 left of and 40 below the centre, at about 194 degrees, so it is covered; (160, 190) lies
    // at about 256 degrees and is not.
    stage.add(RadialProgress::create(Sprite::createWithTexture(nullptr, {0, 0, 100, 100})), {200, 200})
        ->setPercentage(60);
    EXPECT_EQ(stage.colorAt({190, 160}), Color::White);
    EXPECT_EQ(stage.colorAt({160, 190}), Color::Black);

    // The last corner, (50, 50), makes a notch in the base. At x 50 the shape holds only y 50 to
    // 100, so 70 is green and 20 is open; filling the hull of the corners would paint both.
    const Vec2 arrow[] = {{0, 0}, {50, 100}, {100, 0}, {50, 50}};
    stage.add(ShapeNode::create(), {400, 0})->addPolygon(arrow, Color::Green);
    EXPECT_EQ(stage.colorAt({450, 70}), Color::Green);
    EXPECT_EQ(stage.colorAt({450, 20}), Color::Black);
}

TEST_F(Rendering, SheetsStayWhileShownAndParticlesRunAgainAfterRemovingThemselves)
{
    write("fx/dot.png", halfRed().encode());
    write("fx/sheet.plist", "<plist><dict><key>texture</key><string>dot.png</string><key>frames</key>"
                            "<dict><key>top</key><string>0 0 8 3</string></dict></dict></plist>");
    write("fx/burst.plist",
          "<plist><dict><key>texture</key><string>dot.png</string><key>maxParticles</key><real>9</real>"
          "<key>duration</key><real>0.2</real><key>life</key><real>0.3</real></dict></plist>");
    ASSERT_TRUE(spriteFrames().addSheet("fx/sheet.plist"));
    Sprite* sprite = stage.add(Sprite::createWithFrame("top"));
    // The size is that of the frame's box, eight by three, and not of the whole picture.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 3));
    stage.frames();
    // The same call is made twice: while the sprite shows a frame of the sheet it must leave the
    // sheet alone, and once the sprite is off the stage it must drop it.
    spriteFrames().removeUnused();
    EXPECT_TRUE(spriteFrames().contains("top"));
    sprite->removeFromParent();
    spriteFrames().removeUnused();
    EXPECT_FALSE(spriteFrames().contains("top"));

    // The system takes itself off the stage when it finishes, so a reference is kept here to have
    // it for the second round.
    const Ref<ParticleSystem> burst = ParticleSystem::create("fx/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    // With a duration of 0.2 and a life of 0.3 the burst ends by itself. The second round shows
    // that a finished, removed system can be added and reset to give off particles again.
    for (int use = 0; use < 2; ++use) {
        stage.add(burst.get())->resetSystem();
        stage.frames(4);
        EXPECT_GT(burst->getParticleCount(), 0u);
        EXPECT_TRUE(stage.runUntil([&] { return !burst->getParent(); }, 30));
    }
}

TEST_F(Rendering, ANewGameOfTheProcessFindsNoneOfTheEarlierGamesPicturesOrFramesWhileItsSpritesStillShowThem)
{
    write("fx/dot.png", halfRed().encode());
    write("fx/sheet.plist", "<plist><dict><key>texture</key><string>dot.png</string><key>frames</key>"
                            "<dict><key>top</key><string>0 0 8 3</string></dict></dict></plist>");
    ASSERT_TRUE(textures().load("fx/dot.png"));
    ASSERT_TRUE(spriteFrames().addSheet("fx/sheet.plist"));
    // At scale 10 the frame covers 80 x 30 pixels round (50, 50), taken from the red rows, so the
    // sample further down falls well inside it.
    Sprite* kept = stage.add(Sprite::createWithFrame("top"), {50, 50});
    kept->setScale(10);

    // Drops what the caches list while a sprite still holds one of the textures: looking things up
    // by name has to fail from here on, but drawing what is shown has to go on.
    ProcessReset::forgetTheGame();
    // Asked for by its full path, so that the answer does not hang on which folders are being
    // searched.
    EXPECT_FALSE(textures().find(folder.path() + "fx/dot.png")) << "a picture of the earlier game's folder outlived it";
    EXPECT_FALSE(spriteFrames().findSheet("fx/sheet.plist"));
    EXPECT_FALSE(spriteFrames().contains("top")) << "a frame of the earlier game answers for the next one's";
    stage.frames();
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Red) << "a sprite that was shown lost its picture";
    // The next game's own file of the same name is read afresh.
    write("fx/dot.png", Image(8, 8).encode());
    files().addSearchPath(folder.path());
    Texture* fresh = textures().load("fx/dot.png");
    ASSERT_TRUE(fresh);
    // The sprite still holds the earlier texture, so its address cannot have been used again, and
    // unequal pointers do mean a new texture.
    EXPECT_NE(fresh, kept->getTexture());
}

// As when a sheet is unpacked again in another folder: its frames keep the first sheet's picture, and its own
// picture, which no frame holds, must still last for as long as the sheet is listed.
TEST_F(Rendering, ASheetWhoseFramesAnEarlierSheetNamedKeepsItsPictureUntilItIsRemoved)
{
    // The two pictures are alike in content but not in name, so they become two textures and the
    // pointers below tell which sheet a frame belongs to.
    write("fx/first.png", halfRed().encode());
    write("fx/again.png", halfRed().encode());
    // Both sheets name the same single frame, "twice", and differ only in their picture.
    const auto sheet = [](const char* picture) {
        return std::string("<plist><dict><key>texture</key><string>") + picture +
               "</string><key>frames</key><dict><key>twice</key><string>0 0 8 3</string></dict></dict></plist>";
    };
    write("fx/first.plist", sheet("first.png"));
    write("fx/again.plist", sheet("again.png"));
    ASSERT_TRUE(spriteFrames().addSheet("fx/first.plist"));
    ASSERT_TRUE(spriteFrames().addSheet("fx/again.plist"));
    Texture* again = spriteFrames().findSheet("fx/again.plist");
    ASSERT_TRUE(again);
    // The frame stays with the sheet that named it first. So no frame refers to the second sheet's
    // picture, and only the sheet's own entry is left to keep it.
    EXPECT_EQ(spriteFrames().get("twice")->texture.get(), spriteFrames().findSheet("fx/first.plist"));

    stage.frames();
    // A limit of zero keeps no unused picture at all, so the second picture survives only if its
    // listed sheet counts as a use.
    textures().removeUnused(0);
    EXPECT_FALSE(textures().getPath(again).empty()) << "the cache let the listed sheet's picture go";
    Texture* heard = nullptr;
    // The sheet is listed already, so the callback runs before the call returns; no frame passes
    // between this line and the check.
    spriteFrames().addSheetAsync("fx/again.plist", [&](Texture* texture) { heard = texture; });
    EXPECT_EQ(heard, again);

    // No sprite shows a frame of either sheet, so now both go, and the shared frame with them.
    spriteFrames().removeUnused();
    EXPECT_FALSE(spriteFrames().findSheet("fx/again.plist"));
    EXPECT_FALSE(spriteFrames().contains("twice"));
}

TEST_F(Rendering, ASheetAddedAheadHasItsFramesOnceItsPictureArrives)
{
    write("fx/dot.png", halfRed().encode());
    write("fx/ahead.plist", "<plist><dict><key>texture</key><string>dot.png</string><key>frames</key>"
                            "<dict><key>ahead</key><string>0 0 8 3</string></dict></dict></plist>");
    std::vector<Texture*> arrived;
    // Notes the answers in the order they come, with null for a sheet that cannot be had.
    const auto hear = [&](Texture* texture) { arrived.push_back(texture); };
    spriteFrames().addSheetAsync("fx/ahead.plist", hear);
    spriteFrames().addSheetAsync("fx/none.plist", hear);
    // The missing sheet answers at once, ahead of the one asked for earlier, which is still
    // waiting for its picture. Until that comes the frame is not listed, so nobody can get a frame
    // without a texture.
    EXPECT_THAT(arrived, testing::ElementsAre(nullptr));
    EXPECT_FALSE(spriteFrames().contains("ahead"));
    EXPECT_TRUE(stage.runUntil([&] { return arrived.size() == 2; }, 30));
    ASSERT_TRUE(arrived[1]);
    EXPECT_EQ(spriteFrames().get("ahead")->texture.get(), arrived[1]);
    // Asked for again once it is there, the sheet answers within the call, with the same texture.
    spriteFrames().addSheetAsync("fx/ahead.plist", hear);
    EXPECT_EQ(arrived.back(), arrived[1]);
    // Empties the shared list of misses, to which the absent sheet may have added.
    takeMisses();
}

TEST_F(Rendering, PicturesNoOneShowsGoOldestFirstBeyondWhatMayBeKept)
{
    // 8 x 8 texels of four bytes each.
    constexpr size_t Picture = 256;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        write(name, halfRed().encode());
    // Held by a reference, this one stands for a picture that is on show.
    const Ref<Texture> shown = textures().load("a.png");
    // The second request for b moves it behind the others, which leaves c, d, b from the oldest to
    // the latest.
    for (const char* name : {"b.png", "c.png", "d.png", "b.png"})
        textures().load(name);
    stage.frames();
    // Gives a letter for each picture still cached and a dash for one that is gone. Each lookup
    // also counts as a request, so calling this changes which picture goes next.
    const auto cached = [] {
        std::string names;
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            names += textures().find(name) ? name[0] : '-';
        return names;
    };

    // The shown one neither goes nor counts; of the others, the last asked for stay while they fit.
    textures().removeUnused(2 * Picture + Picture / 2);
    EXPECT_EQ(cached(), "ab-d");
    // Looking one up asks for it too, so d is now the later.
    textures().removeUnused(Picture);
    EXPECT_EQ(cached(), "a--d");
    textures().removeUnused();
    EXPECT_EQ(cached(), "a---");
}

TEST_F(Rendering, ALoadWaitsForTheWorkerThatDecodesTheSamePictureEvenIfItFails)
{
    const std::string png = halfRed().encode();
    write("whole.png", png);
    // Without its last 20 bytes the file can still be found and read, but no longer decoded, so
    // the failure comes from the worker.
    write("cut.png", png.substr(0, png.size() - 20));
    // Swallows the message about the broken file; the sink is put back at the end of the test.
    setLogSink([](LogLevel, std::string_view) {});
    for (const char* name : {"whole.png", "cut.png"}) {
        // Optional, so that a callback that never came differs from one that brought null, which
        // is the right answer for the broken file.
        std::optional<Texture*> arrived;
        textures().loadAsync(name, [&](Texture* texture) { arrived = texture; });
        // Asked for while the worker may still be busy with it. Both requests must end with the
        // same pointer: one texture for the whole file, null for the cut one.
        Texture* loaded = textures().load(name);
        stage.frames();
        EXPECT_EQ(arrived, loaded) << name;
        EXPECT_EQ(loaded != nullptr, name == std::string("whole.png"));
    }
    setLogSink({});
}

TEST_F(Rendering, APictureAskedForSoonKeepsItsTextureWhichIsMadeInPlaceLaterOrAtOnceForWhoeverAsksMeanwhile)
{
    const Image picture = halfRed();
    const std::string png = picture.encode();
    write("soon.png", png);
    write("broken.png", png.substr(0, png.size() - 20));
    // The broken file further down makes the log speak up; it is kept quiet until the end of the
    // test.
    setLogSink([](LogLevel, std::string_view) {});
    const Size whole(float(picture.getWidth()), float(picture.getHeight()));

    // Made over the next frames, under the name it had at once; asked for again meanwhile, it is the same one.
    const Ref<Texture> later = textures().loadSoon("soon.png");
    ASSERT_NE(later, nullptr);
    // The name is noted while the texture is still a stand-by of one texel. It has to be the same
    // after the picture is in, because whoever was given the texture earlier goes on drawing with
    // it.
    const unsigned name = later->getName();
    EXPECT_EQ(later->getSize(), Size(1, 1));
    EXPECT_EQ(textures().loadSoon("soon.png"), later.get());
    EXPECT_TRUE(textures().isMakingSoon());
    // Waits for the decoding; the texture itself is filled in by the frame that follows, on this
    // thread. Without the wait, the frame might come before the picture is ready.
    tasks().finishWork();
    stage.frames();
    EXPECT_FALSE(textures().isMakingSoon());
    EXPECT_EQ(later->getSize(), whole);
    EXPECT_EQ(later->getName(), name);
    EXPECT_EQ(textures().find("soon.png"), later.get());

    // Whoever loads it before then waits for the worker.
    textures().remove("soon.png");
    // Removed above, the name starts over with a new stand-by. The load then finishes that one in
    // place and returns it, at full size and without a frame in between, and leaves nothing
    // waiting.
    const Ref<Texture> waited = textures().loadSoon("soon.png");
    EXPECT_EQ(textures().load("soon.png"), waited.get());
    EXPECT_EQ(waited->getSize(), whole);
    EXPECT_FALSE(textures().isMakingSoon());

    // A broken file leaves the cache and stays transparent for whoever holds it; a missing one has no texture.
    const Ref<Texture> broken = textures().loadSoon("broken.png");
    // The file exists, so a texture is handed out; that it cannot be decoded comes to light only
    // in the worker.
    ASSERT_NE(broken, nullptr);
    tasks().finishWork();
    stage.frames();
    // The name is free again, while the reference held here still points to a usable texture of
    // one texel.
    EXPECT_EQ(textures().find("broken.png"), nullptr);
    EXPECT_EQ(broken->getSize(), Size(1, 1));
    // A file that is not there is noticed at once, so there is no stand-by and nothing left to
    // make.
    EXPECT_EQ(textures().loadSoon("missing.png"), nullptr);
    EXPECT_FALSE(textures().isMakingSoon());
    setLogSink({});
}

TEST_F(Rendering, APictureDecodedByAWorkerIsMadeAsOneReadOnTheMainThreadInTheDefaultFormatOfWhenItIsMade)
{
    // Works from its destructor, so the default format is set back even when a fatal assertion
    // leaves the test early; later tests count on 8 bits.
    struct Restore {
        ~Restore() { Texture::setDefaultFormat(Texture::Format::Rgba8); }
    } restore;
    // Hard-edged, so that a 16-bit format holds it: opaque red rows over a transparent gap and a dot.
    Image picture(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            // Four bytes to a texel and 24 texels to a row. Rows 6 to 15 become opaque red, and so
            // does the single texel in row 2, column 17.
            uint8_t* texel = picture.getData() + (y * 24 + x) * 4;
            if (y >= 6 || (y == 2 && x == 17))
                texel[0] = texel[3] = 255;
        }
    write("hard.png", picture.encode());
    // The yardstick, made on this thread from the same picture, for what the worker's texture must
    // know about its alpha.
    const Ref<Texture> read = Texture::create(picture);

    for (const auto format : {Texture::Format::Rgba8, Texture::Format::Rgb5A1}) {
        SCOPED_TRACE(int(format));
        // Takes out the texture of the round before, so that the file is decoded and made anew for
        // each format.
        textures().remove("hard.png");
        Texture* arrived = nullptr;
        textures().loadAsync("hard.png", [&](Texture* texture) { arrived = texture; });
        // The worker is done before the default changes below, so a format fixed while decoding
        // would show up as the wrong one.
        tasks().finishWork();
        // A screen may change the default between the worker's decoding and the texture's making.
        Texture::setDefaultFormat(format);
        stage.frames();
        ASSERT_NE(arrived, nullptr);
        EXPECT_EQ(arrived->getFormat(), format);
        EXPECT_EQ(arrived->isOpaque(), read->isOpaque());
        EXPECT_EQ(arrived->isWithinAlpha(), read->isWithinAlpha());
        // The range is half open: rows 6 to 15 are opaque, and 16 is the first beyond. The lone
        // dot in row 2 does not stretch it.
        EXPECT_EQ(arrived->opaqueRows().first, 6);
        EXPECT_EQ(arrived->opaqueRows().end, 16);
        // The whole picture, a part that holds the dot (columns 12 to 23 of rows 0 to 3), and a
        // part of the gap where nothing is.
        for (const Rect uvs : {Rect(0, 0, 1, 1), Rect(0.5f, 0, 0.5f, 0.25f), Rect(0, 0, 0.5f, 0.25f)})
            EXPECT_EQ(arrived->trimmed(uvs), read->trimmed(uvs));
        // So that the next round decodes under 8 bits again and then makes its texture under
        // another default.
        Texture::setDefaultFormat(Texture::Format::Rgba8);
    }
}

TEST_F(Rendering, PicturesDecodedTogetherBecomeTexturesOverSeveralFramesInTheOrderAsked)
{
    // Each large one is more than a frame's share; the small ones cost nothing.
    Image large(1600, 1400);
    // Sets each byte to 255, an opaque white picture of 1600 x 1400 x 4 bytes, almost nine
    // million.
    std::fill_n(large.getData(), 1600 * 1400 * 4, uint8_t{255});
    const std::string largePng = large.encode(), smallPng = halfRed().encode();
    for (const char* copy : {"1", "2", "3"}) {
        write(copy + std::string("large.png"), largePng);
        write(copy + std::string("small.png"), smallPng);
    }
    std::vector<std::string> arrived;
    std::map<std::string, Texture*> made;
    // The order mixes small and large on purpose, and each callback notes its own copy of the
    // name.
    for (const char* name : {"1small.png", "1large.png", "2large.png", "2small.png", "3large.png"})
        textures().loadAsync(name, [&, name = std::string(name)](Texture* texture) {
            arrived.push_back(name);
            made[name] = texture;
        });

    std::vector<size_t> byFrame;
    // A frame goes on until a large picture has used up its share: 1small and 1large, then 2large
    // alone, then 2small and 3large. That makes 2, 3 and 5 arrivals.
    for (int frame = 0; frame < 3; ++frame) {
        stage.frames();
        byFrame.push_back(arrived.size());
        // A picture asked for at once while it waits is made at once, and the wait ends with the same texture.
        if (frame == 0)
            made["loaded"] = textures().load("3large.png");
    }
    // 3large was already made after the first frame, yet its callback still comes in its turn,
    // last of all, so the order of the requests holds.
    EXPECT_EQ(byFrame, (std::vector<size_t>{2, 3, 5}));
    EXPECT_THAT(arrived, testing::ElementsAre("1small.png", "1large.png", "2large.png", "2small.png", "3large.png"));
    EXPECT_EQ(made["3large.png"], made["loaded"]);
    EXPECT_TRUE(std::ranges::none_of(made, [](const auto& entry) { return entry.second == nullptr; }));
}

TEST_F(Rendering, BrokenFilesAreNamedAndHarmless)
{
    std::string logged;
    // The sink writes into a local string, so it must be taken out again before that string goes.
    setLogSink([&](LogLevel, std::string_view line) { logged += line; });
    const std::string png = halfRed().encode();
    write("cut.png", png.substr(0, png.size() - 20));
    // A key without a value, which makes the list unreadable; the particle system built from it
    // must come out inactive.
    write("odd.plist", "<plist><dict><key>lonely</key></dict></plist>");

    // Four kinds of unusable name. Each still gives a sprite that can be added to the stage, with
    // a size of zero.
    for (const char* name : {"cut.png", "absent.png", "", "folder/"})
        EXPECT_EQ(stage.add(Sprite::create(name))->getContentSize(), Size()) << name;
    EXPECT_FALSE(stage.add(ParticleSystem::create("odd.plist"))->isActive());
    std::optional<Texture*> loaded;
    textures().loadAsync("cut.png", [&](Texture* texture) { loaded = texture; });
    stage.frames();
    setLogSink({});

    // An optional that was never set is not equal to null, so this also checks that the callback
    // was called.
    EXPECT_EQ(loaded, nullptr);
    EXPECT_THAT(logged, testing::AllOf(testing::HasSubstr("cut.png"), testing::HasSubstr("odd.plist")));
    // Only the name for which there is no file counts as a miss. The damaged picture and the
    // damaged list are named in the log instead.
    EXPECT_EQ(takeMisses(), (std::vector<Miss>{{"file", "absent.png"}}));
}

/// Quads drawn straight into a target of 300 x 100, with the draw calls that they took.
struct Batching : Rendering {
    // The base with its stage is built before these members, so textures can be made here. The
    // references keep both for the whole test, however many targets come and go.
    const Ref<Texture> red = solid(Color::Red), blue = solid(Color::Blue);
    Image picture;

    // Fills the pixels as 64 four-byte colours, which is the whole of an 8 x 8 image with four
    // channels.
    static Image solidImage(Color color)
    {
        Image image(8, 8);
        std::ranges::fill(std::span(reinterpret_cast<Rgba*>(image.getData()), 64), Rgba(color));
        return image;
    }
    static Texture* solid(Color color) { return Texture::create(solidImage(color)); }

    // Runs the visit in a new, transparent target, leaves what it painted in picture and returns
    // how many draw calls that took. Each call replaces picture, so a test that compares two
    // drawings has to copy the first.
    unsigned draw(const std::function<void(Renderer&)>& visit)
    {
        auto* target = RenderTarget::create(300, 100);
        // A count from before the target is drawn; only the difference belongs to this visit,
        // whatever was drawn earlier.
        const unsigned before = renderer().getStatistics().drawCalls;
        target->render({0, 0, 0, 0}, visit);
        picture = target->readPixels();
        return renderer().getStatistics().drawCalls - before;
    }
    // Spreads the whole texture over the area, given in pixels with y up. The colour is a
    // premultiplied tint, so half strength is (128, 128, 128, 128) and not just an alpha of 128.
    static void quad(Renderer& renderer, Texture* texture, Rect area, BlendFunc blend = BlendFunc::Premultiplied,
                     Rgba color = {})
    {
        renderer.drawQuad({texture, blend}, Quad::of(area, {0, 0, 1, 1}, color), Mat4(1));
    }
    /// y up, as drawn.
    Color at(int x, int y) const { return picture.getPixel(x, picture.getHeight() - 1 - y).rgb(); }
    /// Soft shades and alpha in every texel, so that each layer's own mapping shows; or the same within an empty edge,
    /// as trimmed art has, where a quad's edge falls between pixels that a mask and the rasterizer may tell apart.
    static Texture* shaded(bool emptyEdge)
    {
        Image image(16, 16);
        for (int texel = 0; texel < 256; ++texel) {
            // The number of the texel serves as its shade: texel 100 becomes (50, 155, 33) with
            // alpha 100, so neighbours always differ.
            const auto level = uint8_t(texel);
            // The outermost ring of the 16 x 16 texels: first and last column, first and last row.
            const bool edge = texel % 16 == 0 || texel % 16 == 15 || texel < 16 || texel >= 240;
            reinterpret_cast<Rgba*>(image.getData())[texel] =
                emptyEdge && edge ? Rgba(0, 0, 0, 0) : Rgba(level / 2, 255 - level, level / 3, level);
        }
        return Texture::create(image);
    }
};

TEST_F(Batching, ALaterQuadJoinsItsLikeOnlyPastWhatItDoesNotOverlap)
{
    // The second red quad touches nothing of the blue one, so it can move ahead of it into the
    // first call: two calls for three quads.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  quad(renderer, red, {0, 0, 50, 50});
                  quad(renderer, blue, {100, 0, 50, 50});
                  quad(renderer, red, {200, 0, 50, 50});
              }),
              2u);
    EXPECT_EQ(at(225, 25), Color::Red);
    EXPECT_EQ(at(125, 25), Color::Blue);

    // Now the last quad starts at 140, within the blue one that ends at 150. Moved ahead, it would
    // vanish under the blue between 140 and 150, so it needs a third call.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  quad(renderer, red, {0, 0, 50, 50});
                  quad(renderer, blue, {100, 0, 50, 50});
                  quad(renderer, red, {140, 0, 50, 50});
              }),
              3u);
    EXPECT_EQ(at(145, 25), Color::Red) << "the last stays in front";
    EXPECT_EQ(at(120, 25), Color::Blue);
    EXPECT_EQ(at(25, 25), Color::Red);

    // Between the two parts of one call.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // The last blue quad lies at x 170 to 190, between the two red quads but on
                  // neither. Compared with one box round the red call, 0 to 300, it would seem to
                  // overlap; compared quad by quad it may join the first blue.
                  quad(renderer, blue, {100, 0, 50, 50});
                  quad(renderer, red, {0, 0, 50, 50});
                  quad(renderer, red, {250, 0, 50, 50});
                  quad(renderer, blue, {170, 10, 20, 20});
              }),
              2u);
    EXPECT_EQ(at(180, 20), Color::Blue);
}

TEST_F(Batching, NothingJoinsAcrossAClipAndBlendsStayApart)
{
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  quad(renderer, red, {0, 0, 50, 50});
                  // Clips to x 100 to 200. The same texture and blend on both sides of this line
                  // still make two calls, since the clip differs.
                  renderer.pushScissor({100, 0, 100, 100}, Mat4(1));
                  quad(renderer, red, {120, 0, 50, 50});
                  // Starts at 250, wholly outside the clip, so nothing of it may show.
                  quad(renderer, red, {250, 0, 40, 40});
                  renderer.popScissor();
              }),
              2u);
    EXPECT_EQ(at(25, 25), Color::Red);
    EXPECT_EQ(at(140, 25), Color::Red);
    EXPECT_EQ(at(270, 20), Color::Black) << "clipped";

    // An opaque picture drawn at half strength still blends.
    const Rgba half(128, 128, 128, 128);
    // The last quad passes the additive one, which it does not touch, and joins the first
    // half-strength quad: one call for blue, one for both blended quads and one for the added
    // light.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  quad(renderer, blue, {0, 0, 300, 100});
                  quad(renderer, red, {0, 0, 50, 50}, BlendFunc::Premultiplied, half);
                  quad(renderer, red, {100, 0, 50, 50}, BlendFunc::Additive, half);
                  quad(renderer, red, {200, 0, 50, 50}, BlendFunc::Premultiplied, half);
              }),
              3u);
    // Half strength leaves 127 / 255 of the blue, hence 127; added light leaves the blue at 255.
    EXPECT_EQ(at(25, 25), (Color{128, 0, 127}));
    EXPECT_EQ(at(125, 25), (Color{128, 0, 255}));
    EXPECT_EQ(at(225, 25), (Color{128, 0, 127}));
}

TEST_F(Batching, WhatLiesOutsideTheViewIsNotDrawn)
{
    // The target ends at x 300, so a quad that starts at 310 takes no call.
    EXPECT_EQ(draw([&](Renderer& renderer) { quad(renderer, red, {310, 0, 50, 50}); }), 0u);
    Mat4 nothingWide(1);
    // With the x and y scales at zero the quad shrinks to a point that lies within the view, so it
    // has to be dropped for its lack of area and not for its place.
    nothingWide[0][0] = nothingWide[1][1] = 0;
    EXPECT_EQ(
        draw([&](Renderer& renderer) {
            renderer.drawQuad({red, BlendFunc::Additive}, Quad::of({0, 0, 50, 50}, {0, 0, 1, 1}, {}), nothingWide);
        }),
        0u)
        << "at scale 0";
    // Partly outside is not outside: the quad spans -50 to 1950 and y -50 to 50, and the part in
    // view is drawn.
    EXPECT_EQ(draw([&](Renderer& renderer) { quad(renderer, red, {-50, -50, 2000, 100}); }), 1u);
    EXPECT_EQ(at(290, 25), Color::Red);
    EXPECT_EQ(at(290, 75), Color::Black);
}

TEST_F(Batching, WhatALaterOpaquePictureCoversWholeIsNotDrawn)
{
    const Rgba half(128, 128, 128, 128);
    // Each case draws something over the same blue square. One call means that the square was
    // dropped, two that it was kept, and the colour shows that the choice did not change the
    // looks.
    const struct {
        const char* name;
        std::function<void(Renderer&)> over; // drawn after a blue square at 0, 0, 100, 100
        unsigned calls;
        Color left; // at 25, 50
    } cases[] = {
        {"covered",
         [&](Renderer& r) {
             quad(r, red, {0, 0, 150, 100});
         },
         1, Color::Red},
        {"covered where it shows",
         [&](Renderer& r) {
             quad(r, red, {0, -10, 300, 110});
         },
         1, Color::Red},
        {"half covered",
         [&](Renderer& r) {
             quad(r, red, {50, 0, 100, 100});
         },
         2, Color::Blue},
        {"under a translucent one",
         [&](Renderer& r) {
             quad(r, red, {0, 0, 150, 100}, BlendFunc::Premultiplied, half);
         },
         2, Color{128, 0, 127}},
        {"under one that adds",
         [&](Renderer& r) {
             quad(r, red, {0, 0, 150, 100}, BlendFunc::Additive);
         },
         2, Color{255, 0, 255}},
        {"clipped apart",
         [&](Renderer& r) {
             // Taken by itself the red quad covers the square, but the clip cuts it off at x 50,
             // so the blue still shows at 25.
             r.pushScissor({50, 0, 250, 100}, Mat4(1));
             quad(r, red, {0, 0, 150, 100});
             r.popScissor();
         },
         2, Color::Blue},
        {"under a slanted one",
         [&](Renderer& r) {
             // Its left edge leans from x -10 at y 0 to -30 at y 100, so it does cover the square.
             // Still two calls are expected: only an upright box is taken to hide what is under
             // it.
             Quad slanted = Quad::of({0, -50, 300, 200}, {0, 0, 1, 1}, {});
             slanted.topLeft.position.x -= 40;
             slanted.topRight.position.x -= 40;
             r.drawQuad({red, BlendFunc::Premultiplied}, slanted, Mat4(1));
         },
         2, Color::Red},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(draw([&](Renderer& renderer) {
                      quad(renderer, blue, {0, 0, 100, 100});
                      example.over(renderer);
                  }),
                  example.calls)
            << example.name;
        EXPECT_EQ(at(25, 50), example.left) << example.name;
    }
}

TEST_F(Batching, WhatLaterOpaquePicturesCoverAcrossOneEndOfAPictureIsCutOffAndTheRestLooksTheSame)
{
    // A colour for each texel, so that any slip of the texture coordinates shows.
    Image image(8, 8);
    for (int texel = 0; texel < 64; ++texel)
        reinterpret_cast<Rgba*>(image.getData())[texel] = Rgba(uint8_t(texel * 4), uint8_t(255 - texel * 3), 90, 255);
    const Ref<Texture> shaded = Texture::create(image);
    const Rgba faint(100, 100, 100, 100);
    // The picture reaches 20 pixels past the target on both sides, so a cover has to span only the
    // 300 columns in view.
    const auto under = [&](Renderer& r, Rgba color) {
        r.drawQuad({shaded}, Quad::of({-20, 0, 340, 100}, {0, 0, 1, 1}, color), Mat4(1));
    };
    // Compared with the plain drawing is the area where the picture still shows. The band that
    // ends at 31.5 cuts through a row of pixels, so that comparison starts at 32. The two
    // overlapping bands leave nothing of the picture: both calls are theirs, and there is nothing
    // to compare.
    const struct {
        const char* name;
        std::function<void(Renderer&)> over; // drawn after the picture
        Rect compared;                       // where the picture still shows
        unsigned calls;
    } cases[] = {
        {"a band across the top",
         [&](Renderer& r) {
             quad(r, red, {0, 70, 300, 30});
         },
         {0, 0, 300, 70},
         2},
        {"across the bottom, and wider",
         [&](Renderer& r) {
             quad(r, red, {-50, -10, 400, 41.5f});
         },
         {0, 32, 300, 68},
         2},
        {"down the left and the right",
         [&](Renderer& r) {
             quad(r, red, {0, 0, 40, 100});
             quad(r, blue, {250, 0, 50, 100});
         },
         {40, 0, 210, 100},
         3},
        {"two bands that cover it together",
         [&](Renderer& r) {
             quad(r, red, {0, 0, 300, 60});
             quad(r, blue, {0, 50, 300, 50});
         },
         {},
         2},
        {"one column short of across",
         [&](Renderer& r) {
             // Column 299 stays open over the full height, so the picture may not be cut at y 70,
             // and the comparison takes in that column.
             quad(r, red, {0, 70, 299, 30});
         },
         {0, 0, 300, 100},
         2},
        {"translucent",
         [&](Renderer& r) {
             quad(r, red, {0, 70, 300, 30}, BlendFunc::Premultiplied, faint);
         },
         {0, 0, 300, 100},
         2},
    };
    // Once opaque and once translucent: what is hidden by a later cover can be cut away whether or
    // not the picture itself blends.
    for (const Rgba color : {Rgba(), faint})
        for (const auto& example : cases) {
            EXPECT_EQ(draw([&](Renderer& renderer) {
                          under(renderer, color);
                          example.over(renderer);
                      }),
                      example.calls)
                << example.name;
            // Copied, because the second drawing below overwrites picture.
            const Image shown = picture;
            // Across a custom command nothing hides anything: the picture is drawn whole.
            draw([&](Renderer& renderer) {
                under(renderer, color);
                // An empty command is enough to part the picture from what covers it; the same
                // visit then serves as its own yardstick.
                renderer.addCustom([] {});
                example.over(renderer);
            });
            int differing = 0;
            // Tested at pixel centres, with y turned round for the image's rows: y 0 is row 99 of
            // 100.
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 300; ++x)
                    if (example.compared.contains({x + 0.5f, y + 0.5f}) &&
                        shown.getPixel(x, 99 - y).rgb() != picture.getPixel(x, 99 - y).rgb())
                        ++differing;
            EXPECT_EQ(differing, 0) << example.name;
        }
}

TEST_F(Batching, TheOpaqueRowsOfALargePictureAreDrawnWithoutBlendingAndHideWhatIsUnderThem)
{
    // A sky of soft and clear texels over a ground of opaque ones, a colour for each texel.
    Image image(8, 16);
    // The first 32 texels are rows 0 to 3, with alpha from 0 to 124; rows 4 to 15 are opaque. That
    // gives the half-open range 4 to 16 checked below.
    for (int texel = 0; texel < 128; ++texel)
        reinterpret_cast<Rgba*>(image.getData())[texel] =
            texel < 32 ? Rgba(uint8_t(texel), 0, uint8_t(texel), uint8_t(texel * 4))
                       : Rgba(uint8_t(texel * 2), uint8_t(255 - texel), 60, 255);
    const Ref<Texture> ground = Texture::create(image);
    EXPECT_EQ(ground->opaqueRows().first, 4);
    EXPECT_EQ(ground->opaqueRows().end, 16);

    // Large and opaque: the wall, the soft rows and the opaque rows make three calls, and the blue
    // square is gone. Small or translucent: the wall, the square and the picture in one piece make
    // three as well.
    const struct {
        const char* name;
        Rect area;
        Rgba color;
        unsigned calls; // over a red wall and a blue square under its opaque rows
    } cases[] = {
        {"large", {0, 0, 300, 100}, {}, 3},
        {"tinted", {0, 0, 300, 100}, Rgba(200, 100, 50, 255), 3},
        {"small", {0, 0, 60, 40}, {}, 3},
        {"translucent", {0, 0, 300, 100}, Rgba(100, 100, 100, 100), 3},
    };
    for (const auto& example : cases) {
        const Quad drawn = Quad::of(example.area, {0, 0, 1, 1}, example.color);
        // Two pixels in from the corner, so it always lies under opaque rows, which fill the lower
        // 75 of 100 pixels in the large cases and the lower 30 of 40 in the small one.
        const Rect square{example.area.origin + Vec2(2), Size(10, 10)};
        const unsigned calls = draw([&](Renderer& renderer) {
            quad(renderer, red, {0, 0, 300, 100});
            quad(renderer, blue, square);
            renderer.drawQuad({ground}, drawn, Mat4(1));
        });
        const Image shown = picture;
        // Its triangles whole, as drawn before.
        draw([&](Renderer& renderer) {
            quad(renderer, red, {0, 0, 300, 100});
            quad(renderer, blue, square);
            // Two triangles, top left, bottom left, top right and then top right, bottom left,
            // bottom right, cover the same quad. Given as triangles it is not split into soft and
            // opaque rows.
            renderer.drawTriangles({ground},
                                   std::array{drawn.topLeft, drawn.bottomLeft, drawn.topRight, drawn.bottomRight},
                                   std::array<uint16_t, 6>{0, 1, 2, 2, 1, 3}, Mat4(1));
        });
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                differing += shown.getPixel(x, y).rgb() != picture.getPixel(x, y).rgb();
        EXPECT_EQ(differing, 0) << example.name;
        EXPECT_EQ(calls, example.calls) << example.name;
    }
    // Large and opaque where the blue square was, which is then not drawn; small, it blends as one.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // One call for the soft rows with blending and one for the opaque rows without
                  // it.
                  renderer.drawQuad({ground}, Quad::of({0, 0, 300, 100}, {0, 0, 1, 1}, {}), Mat4(1));
              }),
              2u);
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  renderer.drawQuad({ground}, Quad::of({0, 0, 60, 40}, {0, 0, 1, 1}, {}), Mat4(1));
              }),
              1u);

    // The one texel is written with the value it already had. What was known of the rows is
    // dropped all the same, so the renderer cannot rely on something an update may have ended.
    ground->update(0, 0, 1, 1, image.getData());
    EXPECT_EQ(ground->opaqueRows().end, 0) << "once its texels change";
}

TEST_F(Batching, APlainWhitePictureShowsItsColourAndHidesWhatItCovers)
{
    Image image(16, 16);
    std::ranges::fill(std::span(reinterpret_cast<Rgba*>(image.getData()), 256), Rgba(Color::White));
    const Ref<Texture> white = Texture::create(image);
    // One step short of white in one channel of one texel is already enough to lose the quality.
    reinterpret_cast<Rgba*>(image.getData())[100] = Rgba(254, 255, 255, 255);
    const Ref<Texture> nearlyWhite = Texture::create(image);
    EXPECT_TRUE(white->isPlainWhite());
    EXPECT_TRUE(Texture::white()->isPlainWhite());
    EXPECT_FALSE(nearlyWhite->isPlainWhite());
    EXPECT_FALSE(red->isPlainWhite());

    // Magnified, tinted and translucent, as a veil over the whole screen is drawn.
    const Rgba veil(40, 0, 80, 128);
    // A white texture of the test's own, the shared one and none at all must give the same result.
    for (Texture* texture : {white.get(), Texture::white(), static_cast<Texture*>(nullptr)}) {
        EXPECT_EQ(draw([&](Renderer& renderer) {
                      quad(renderer, red, {0, 0, 300, 100});
                      quad(renderer, texture, {0, 0, 150, 100}, BlendFunc::Premultiplied, veil);
                      quad(renderer, texture, {150, 0, 150, 100}, BlendFunc::Additive, veil);
                  }),
                  3u);
        // Over red the veil leaves 127 of 255 and adds 40, which makes 167. Added instead, 255 +
        // 40 stops at 255. The blue of 80 comes through unchanged in both.
        EXPECT_EQ(at(25, 50), (Color{167, 0, 80}));
        EXPECT_EQ(at(225, 50), (Color{255, 0, 80}));
    }

    // Opaque, it paints over what is under it whole, which is then not drawn.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // Green at full alpha on plain white is opaque, so the blue quad is dropped and
                  // one call is left.
                  quad(renderer, blue, {0, 0, 100, 100});
                  quad(renderer, white, {0, 0, 300, 100}, BlendFunc::Premultiplied, Rgba(Color::Green));
              }),
              1u);
    EXPECT_EQ(at(25, 50), Color::Green);

    // Writes a white texel over a white one: the picture is as white as before, but after an
    // update the texture no longer claims it.
    white->update(0, 0, 1, 1, image.getData());
    EXPECT_FALSE(white->isPlainWhite()) << "once its texels change";
}

TEST_F(Batching, APictureShownTexelForTexelLooksTheSameWhicheverWayItIsSampled)
{
    // Red and blue columns, one texel each: sampling between two texels mixes them.
    Image image(8, 8);
    for (int texel = 0; texel < 64; ++texel)
        reinterpret_cast<Rgba*>(image.getData())[texel] = texel % 2 ? Rgba(Color::Blue) : Rgba(Color::Red);
    const Ref<Texture> columns = Texture::create(image);
    const Color mixed{128, 0, 128};
    // Swapping left and right in the texture coordinates alone mirrors the picture and leaves the
    // quad where it is.
    Quad mirrored = Quad::of({10, 10, 8, 8}, {0, 0, 1, 1}, {});
    std::swap(mirrored.topLeft.uv, mirrored.topRight.uv);
    std::swap(mirrored.bottomLeft.uv, mirrored.bottomRight.uv);
    // Pixels 10 and 11 show columns 0 and 1; mirrored, they show 7 and 6. In the last two cases
    // each pixel centre falls on the border between a red and a blue column, whose even mix is 128
    // of each, so sampling nearest there would be seen.
    const struct {
        const char* name;
        Quad quad;
        Color first, second; // at 10, 14 and 11, 14
    } cases[] = {
        {"one texel a pixel", Quad::of({10, 10, 8, 8}, {0, 0, 1, 1}, {}), Color::Red, Color::Blue},
        {"mirrored", mirrored, Color::Blue, Color::Red},
        {"half a pixel aside", Quad::of({9.5f, 10, 8, 8}, {0, 0, 1, 1}, {}), mixed, mixed},
        {"a part, half a texel aside", Quad::of({10, 10, 8, 8}, {1 / 16.f, 0, 1, 1}, {}), mixed, mixed},
    };
    for (const auto& example : cases) {
        draw([&](Renderer& renderer) { renderer.drawQuad({columns}, example.quad, Mat4(1)); });
        EXPECT_EQ(at(10, 14), example.first) << example.name;
        EXPECT_EQ(at(11, 14), example.second) << example.name;
    }

    // Beside a scaled picture of the same texture, the pictures shown texel for texel keep a call of their own, so
    // that they are still sampled nearest; and they join each other.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // The first two quads go together past the scaled one: two calls. At x 103 the
                  // scaled quad samples 1.75 texels in, between a blue and a red column, so it has
                  // some of both.
                  renderer.drawQuad({columns}, cases[0].quad, Mat4(1));
                  renderer.drawQuad({columns}, Quad::of({200, 10, 8, 8}, {0, 0, 1, 1}, {}), Mat4(1));
                  renderer.drawQuad({columns}, Quad::of({100, 10, 16, 16}, {0, 0, 1, 1}, {}), Mat4(1));
              }),
              2u);
    EXPECT_EQ(at(10, 14), Color::Red);
    EXPECT_EQ(at(11, 14), Color::Blue);
    EXPECT_EQ(at(201, 14), Color::Blue);
    const Color between = at(103, 14);
    EXPECT_TRUE(between.r > 0 && between.b > 0) << "the scaled one samples between its texels";

    // Whoever binds the texture by name afterwards samples it as its filter says.
    draw([&](Renderer& renderer) { renderer.drawQuad({columns}, cases[0].quad, Mat4(1)); });
    // The quad just drawn was shown texel for texel. A plain bind must give the texture its linear
    // filter back, for GL keeps the filter with the texture and later users would otherwise
    // inherit the nearest one.
    gl::bindTexture(columns->getName());
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_EQ(columns->getFilter(), Texture::Filter::Linear);
}

TEST_F(Batching, APictureIsTrimmedToTheSquaresThatHoldAnything)
{
    // Made without texels, so nothing is known of what it holds, and trimming has to give back the
    // whole of what was asked.
    const Ref<Texture> texture = Texture::create(32, 32, Texture::Format::Rgba8, nullptr);
    EXPECT_EQ(texture->trimmed({0, 0, 1, 1}), Rect(0, 0, 1, 1)) << "nothing known";
    texture->setCoverage([](int x, int y) { return (x == 20 || x == 2) && y == 5; });
    // The answers go by squares of four texels with one more on each side. The dots at x 2 and 20
    // lie in squares 0 to 4 and 20 to 24, which gives x 0 to 25 with the margin cut at the edge; y
    // 5 lies in 4 to 8, which gives 3 to 9.
    EXPECT_EQ(texture->trimmed({0, 0, 1, 1}), Rect(0, 3 / 32.f, 25 / 32.f, 6 / 32.f));
    EXPECT_EQ(texture->trimmed({0.5f, 0, 0.5f, 0.5f}), Rect(19 / 32.f, 3 / 32.f, 6 / 32.f, 6 / 32.f));
    EXPECT_EQ(texture->trimmed({0.25f, 0, 0.25f, 1}).size, Size()) << "between the two";
    // The part asked for ends at x 24, so the margin is cut there and five texels are left instead
    // of six.
    EXPECT_EQ(texture->trimmed({0.25f, 0, 0.5f, 0.5f}), Rect(19 / 32.f, 3 / 32.f, 5 / 32.f, 6 / 32.f));
    EXPECT_EQ(texture->trimmed({0, 0.5f, 1, 0.5f}).size, Size());
    // Asked again after the texels changed, each answer follows them.
    texture->setCoverage([](int x, int y) { return x == 2 && y == 20; });
    // The same two questions as before the change, so an answer kept from then would be found out:
    // the dot now lies in y 20 to 24, which gives 19 to 25.
    EXPECT_EQ(texture->trimmed({0, 0, 1, 1}), Rect(0, 19 / 32.f, 5 / 32.f, 6 / 32.f));
    EXPECT_EQ(texture->trimmed({0, 0.5f, 1, 0.5f}), Rect(0, 19 / 32.f, 5 / 32.f, 6 / 32.f));
    const std::vector<uint8_t> texels(32 * 32 * 4, 0);
    // The new texels are not looked at, so after an update the texture counts as full again, even
    // though they are all zero.
    texture->update(0, 0, 32, 32, texels.data());
    EXPECT_EQ(texture->trimmed({0, 0, 1, 1}), Rect(0, 0, 1, 1)) << "nothing known after an update";
}

TEST_F(Batching, APictureFromAFileIsDrawnOnlyWhereItHoldsAnything)
{
    // 32 x 32, empty but for a red square near its top left.
    Image image(32, 32);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            reinterpret_cast<Rgba*>(image.getData())[y * 32 + x] = Color::Red;
    const Ref<Texture> corner = Texture::create(image);

    // The blue quad lies only over the empty part of the second, which may therefore join the first.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // The picture shows 3.125 pixels to a texel. Its square near the top left,
                  // margin included, is nine texels or about 28 pixels, so the third quad holds
                  // something only at x 40 to 68. That is clear of the blue at 75 to 100, although
                  // the full quad reaches to 140.
                  quad(renderer, corner, {0, 0, 100, 100});
                  quad(renderer, blue, {75, 0, 25, 40});
                  quad(renderer, corner, {40, -60, 100, 100});
              }),
              2u);
    EXPECT_EQ(at(10, 88), Color::Red);
    EXPECT_EQ(at(50, 28), Color::Red);
    EXPECT_EQ(at(85, 20), Color::Blue);
    EXPECT_EQ(at(30, 88), Color::Black);

    // Flipped, and drawn where nothing shows.
    EXPECT_EQ(draw([&](Renderer& renderer) {
                  // A negative width in the texture coordinates mirrors the picture, and the
                  // trimmed part has to move with it: red now shows at x 81 to 94. The second quad
                  // takes the empty right half and needs no call.
                  renderer.drawQuad({corner, BlendFunc::Premultiplied}, Quad::of({0, 0, 100, 100}, {1, 0, -1, 1}, {}),
                                    Mat4(1));
                  renderer.drawQuad({corner, BlendFunc::Premultiplied},
                                    Quad::of({200, 0, 100, 100}, {0.5f, 0, 0.5f, 1}, {}), Mat4(1));
              }),
              1u);
    EXPECT_EQ(at(88, 88), Color::Red);
    EXPECT_EQ(at(10, 88), Color::Black);

    // A stencil without a threshold lets the content show over the whole of its picture.
    Sprite* stencil = Sprite::createWithTexture(corner);
    stencil->setAnchorPoint({0, 0});
    // 32 texels at scale 10 make a stencil 320 wide. Nearly all of it is empty, and (300, 20)
    // shows green only if the quad is not trimmed when it serves as a stencil; 330 lies beyond it.
    stencil->setScale(10);
    stage.add(ClippingNode::create(stencil))->addChild(ColorLayer::create(Color::Green, {400, 400}));
    EXPECT_EQ(stage.colorAt({300, 20}), Color::Green);
    EXPECT_EQ(stage.colorAt({330, 20}), Color::Black);
}

/// Under each default, the format that each picture is made in and the colour that it shows.
TEST_F(Batching, APictureTakesTheDefaultFormatOnlyWhereThatKeepsItsLooks)
{
    // Sets the default back however the test ends; each case below changes it.
    struct Restore {
        ~Restore() { Texture::setDefaultFormat(Texture::Format::Rgba8); }
    } restore;
    const auto flat = [](Rgba colour) {
        Image image(64, 8);
        std::ranges::fill(std::span(reinterpret_cast<Rgba*>(image.getData()), 64 * 8), colour);
        return image;
    };
    // One column of alpha 0 and the rest at 255: one bit of alpha can hold that exactly.
    Image hardEdged = flat({240, 120, 60, 255});
    for (int y = 0; y < 8; ++y)
        hardEdged.getData()[y * 64 * 4 + 3] = 0;
    Image shaded = flat({100, 100, 100, 255}); // one level brighter every eighth column
    // The greys run from 96 to 103, and column 32, which is read below, has 96 + 4 = 100. Steps of
    // five bits lie about eight apart and would flatten them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            std::fill_n(shaded.getData() + (y * 64 + x) * 4, 3, uint8_t(96 + x / 8));

    using Format = Texture::Format;
    // A small format is taken only if it holds the alpha and the shades. An alpha of 136 is 8 x
    // 17, a step of four bits, while 128 falls between two steps and needs 8 bits. The tolerances
    // are about half a step: 5 for five bits, 9 for four.
    const struct {
        Format preferred;
        Image picture;
        Format made;
        Rgba shown; // at the middle, premultiplied
        int tolerance;
    } cases[] = {
        {Format::Rgb5A1, flat({240, 120, 60, 255}), Format::Rgb5A1, {240, 120, 60, 255}, 5},
        {Format::Rgb5A1, hardEdged, Format::Rgb5A1, {240, 120, 60, 255}, 5},
        {Format::Rgb5A1, flat({240, 120, 60, 128}), Format::Rgba8, {120, 60, 30, 128}, 1},
        {Format::Rgb5A1, shaded, Format::Rgba8, {100, 100, 100, 255}, 0},
        {Format::Rgba4, flat({240, 120, 60, 136}), Format::Rgba4, {128, 64, 32, 136}, 9},
        {Format::Rgba4, flat({240, 120, 60, 128}), Format::Rgba8, {120, 60, 30, 128}, 1},
        {Format::Rgba8, hardEdged, Format::Rgba8, {240, 120, 60, 255}, 0},
        {Format::Intensity8, flat({240, 120, 60, 255}), Format::Rgba8, {240, 120, 60, 255}, 0},
    };
    for (const auto& example : cases) {
        Texture::setDefaultFormat(example.preferred);
        const Ref<Texture> texture = Texture::create(example.picture);
        EXPECT_EQ(texture->getFormat(), example.made) << int(example.preferred);
        // One pixel to a texel, so scaling cannot blur what the format did to the colour.
        draw([&](Renderer& renderer) { quad(renderer, texture, {0, 0, 64, 8}); });
        const Rgba shown = picture.getPixel(32, picture.getHeight() - 4);
        for (const auto& [got, wanted] : {std::pair{shown.r, example.shown.r},
                                          {shown.g, example.shown.g},
                                          {shown.b, example.shown.b},
                                          {shown.a, example.shown.a}})
            EXPECT_NEAR(got, wanted, example.tolerance) << int(example.preferred) << " " << int(example.made);
    }
    EXPECT_EQ(Texture::getDefaultFormat(), Format::Rgba8) << "an intensity default is taken as 8 bits";
}

TEST_F(Batching, PicturesOfTwoFormatsShareOnePackAtEightBits)
{
    const Ref<Texture> small = Texture::create(8, 8, Texture::Format::Rgb5A1, nullptr);
    // One picture of 16 bits and one of 32; the pack takes the format that loses nothing of
    // either.
    const std::vector<Texture*> both{small, red};
    const Ref<TexturePack> pack = TexturePack::create(both);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getTexture()->getFormat(), Texture::Format::Rgba8);
    EXPECT_EQ(pack->size(), 2u);
    // One grey texture among the others is enough to refuse the whole pack.
    const std::vector<Texture*> grey{red, Texture::create(8, 8, Texture::Format::Intensity8, nullptr)};
    EXPECT_FALSE(TexturePack::create(grey)) << "a grey texture cannot be read through a framebuffer";
}

TEST_F(Batching, StillSceneryIsShownFromItsPictureUntilItChanges)
{
    Node* scenery = stage.add(Node::create());
    scenery->setCachesDrawing(true);
    Sprite* sky = Sprite::createWithTexture(blue);
    sky->setScale(100);
    scenery->addChild(sky);
    // Scaled by 4 the picture is 32 pixels wide and red in its upper half only, at y 200 to 216.
    // So (200, 210) shows the sun and (200, 190) the sky through its empty half.
    Sprite* sun = Sprite::createWithTexture(Texture::create(halfRed()));
    sun->setScale(4);
    sun->setPosition(200, 200);
    scenery->addChild(sun);
    stage.add(Sprite::createWithTexture(red), {300, 300})->setScale(4);

    std::string picture;
    // Draws a frame, keeps it encoded for comparison and returns three colours with the frame's
    // draw calls. Since each look is a frame, the number of looks matters for when the scenery is
    // painted.
    const auto look = [&] {
        const Image image = stage.picture();
        picture = image.encode();
        const auto at = [&](int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y).rgb(); };
        return std::tuple(at(200, 210), at(200, 190), at(300, 300), renderer().getStatistics().drawCalls);
    };
    // Drawn piece by piece at first: sky, sun and the red sprite that lies outside the scenery.
    EXPECT_EQ(look(), std::tuple(Color::Red, Color::Blue, Color::Red, 3u));
    const std::string drawn = picture;
    look(); // paints the picture
    EXPECT_EQ(look(), std::tuple(Color::Red, Color::Blue, Color::Red, 2u)) << "one quad for the scenery";
    EXPECT_EQ(picture, drawn);

    // Moving a child changes the drawing, so the picture may not be used. The red half now spans y
    // 180 to 196, which swaps the two colours, and the steps from three calls to two start over.
    sun->setPosition(200, 180);
    EXPECT_EQ(look(), std::tuple(Color::Blue, Color::Red, Color::Red, 3u));
    look();
    EXPECT_EQ(look(), std::tuple(Color::Blue, Color::Red, Color::Red, 2u));
    const std::string still = picture;

    // Shaken, a new place each frame, and back where it was: its picture from before still holds.
    scenery->setPosition(0, 20);
    // Moved as a whole by 20, the sun's red half is back at 200 to 216. A frame at a new place is
    // drawn piece by piece, and the picture from before is kept meanwhile.
    EXPECT_EQ(look(), std::tuple(Color::Red, Color::Blue, Color::Red, 3u));
    scenery->setPosition(0, -20);
    EXPECT_EQ(look(), std::tuple(Color::Blue, Color::Blue, Color::Red, 3u));
    scenery->setPosition(0, 0);
    EXPECT_EQ(look(), std::tuple(Color::Blue, Color::Red, Color::Red, 2u)) << "shown at once from its picture";
    EXPECT_EQ(picture, still);
    scenery->setPosition(0, -20);
    EXPECT_EQ(look(), std::tuple(Color::Blue, Color::Blue, Color::Red, 3u));
    scenery->setPosition(0, 0);

    // A second cached node, far from the first. After its own three frames the first must still
    // show its own picture, with red at (200, 190).
    Node* other = stage.add(Node::create(), {0, 600});
    other->setCachesDrawing(true);
    Sprite* block = Sprite::createWithTexture(red);
    block->setScale(10);
    other->addChild(block);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(stage.colorAt({20, 620}), Color::Red);
    EXPECT_EQ(std::get<1>(look()), Color::Red);

    // Added light depends on what lies behind it. The scenery goes back to sky and sun as two
    // calls, next to the red sprite and the second node: four.
    sun->setBlendFunc(BlendFunc::Additive);
    look();
    EXPECT_EQ(std::get<3>(look()), 4u) << "what blends otherwise is drawn each time";
}

TEST_F(Batching, StillSceneryKeepsItsScissorsAndAPictureOnlyOfWhatItDraws)
{
    Node* scenery = stage.add(Node::create());
    scenery->setCachesDrawing(true);
    auto* window = Panel::create();
    window->setContentSize({100, 100});
    window->setPosition(100, 100);
    window->setClippingEnabled(true);
    scenery->addChild(window);
    Sprite* wide = Sprite::createWithTexture(red);
    // 240 pixels wide and centred on the panel's corner, so it fills the panel and would reach x
    // 90 too, were it not clipped at 100.
    wide->setScale(30);
    window->addChild(wide);
    Sprite* aside = Sprite::createWithTexture(blue);
    aside->setScale(4);
    // Far from the panel, which leaves a wide empty stretch between the two.
    aside->setPosition(400, 400);
    scenery->addChild(aside);

    const auto look = [&] {
        const Image image = stage.picture();
        const auto at = [&](int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y).rgb(); };
        return std::tuple(image.encode(), at(150, 150), at(90, 150), at(400, 400),
                          renderer().getStatistics().drawCalls);
    };
    const auto drawn = look();
    EXPECT_EQ(std::tuple(std::get<1>(drawn), std::get<2>(drawn), std::get<3>(drawn), std::get<4>(drawn)),
              std::tuple(Color::Red, Color::Black, Color::Blue, 2u));
    look(); // paints the picture
    const auto shown = look();
    EXPECT_EQ(std::get<4>(shown), 1u) << "one call for the scenery";
    // The whole frame, byte for byte, and not just the three sampled points.
    EXPECT_EQ(std::get<0>(shown), std::get<0>(drawn));
    // Six vertices to a quad: one quad round the panel and one round the sprite. A single quad
    // over both would have six, but would blend a large empty area.
    EXPECT_EQ(renderer().getStatistics().vertices, 12u) << "two pieces, not the empty space between them";
}

TEST_F(Batching, StillSceneryThatFillsItsPictureHidesWhatIsBehindIt)
{
    // Each over a red square, which shows only where the scenery leaves it: a sky of one piece, of two halves that
    // only together fill the picture, or none.
    for (const int skies : {1, 2, 0}) {
        const bool filled = skies > 0;
        stage.scene()->removeAllChildren();
        stage.add(ColorLayer::create(Color::Red, {40, 40}), {80, 30});
        Node* scenery = stage.add(Node::create());
        scenery->setCachesDrawing(true);
        for (int half = 0; half < skies; ++half) {
            Sprite* sky = Sprite::createWithTexture(blue);
            // One piece of 160 x 160, or two of 160 x 80 centred at y 60 and 140. Either way the
            // sky covers 20 to 180 both ways, and with it the red square at 80 to 120 and 30 to
            // 70.
            sky->setScale(20, 20.f / skies);
            sky->setPosition(100, skies == 1 ? 100 : 60 + 80 * half);
            scenery->addChild(sky);
        }
        Sprite* sun = Sprite::createWithTexture(Texture::create(halfRed()));
        sun->setScale(20);
        sun->setPosition(100, 100);
        scenery->addChild(sun);
        // Two frames come before the looks, so the samples below come from the scenery's picture
        // and not from its pieces.
        for (int painted = 0; painted < 2; ++painted)
            stage.picture(); // the second paints the scenery's picture
        EXPECT_EQ(stage.colorAt({100, 150}), Color::Red) << skies;
        // Here the sun is transparent. With a sky blue is seen and the red square behind is not
        // drawn at all, which leaves one call; without a sky the square shows through and takes a
        // call of its own.
        EXPECT_EQ(stage.colorAt({100, 50}), filled ? Color::Blue : Color::Red) << skies;
        EXPECT_EQ(renderer().getStatistics().drawCalls, filled ? 1u : 2u) << skies;
    }
}

TEST_F(Batching, StillSceneryWhoseTextureChangesInPlaceIsPaintedAfresh)
{
    // The same texture at the same address, drawn the same way, with other texels: its old picture would show a
    // screen that is gone.
    const std::vector<std::pair<const char*, std::function<void(Texture&)>>> changes{
        {"updated",
         [](Texture& texture) {
             const std::vector<Rgba> texels(64, Rgba(Color::Blue));
             texture.update(0, 0, 8, 8, texels.data());
         }},
        {"loaded again", [](Texture& texture) { texture.load(solidImage(Color::Blue)); }},
    };
    for (const auto& [name, change] : changes) {
        stage.scene()->removeAllChildren();
        const Ref<Texture> face = solid(Color::Red);
        Node* scenery = stage.add(Node::create());
        scenery->setCachesDrawing(true);
        Sprite* sign = Sprite::createWithTexture(face);
        sign->setScale(10);
        sign->setPosition(100, 100);
        scenery->addChild(sign);
        // Drawn by its pieces, painted, then shown from the picture: the third round leads up to
        // the single call checked below.
        for (int painted = 0; painted < 3; ++painted)
            EXPECT_EQ(stage.colorAt({100, 100}), Color::Red) << name;
        EXPECT_EQ(renderer().getStatistics().drawCalls, 1u) << name << ": shown from its picture";

        // The node and the sprite are not touched, so only the texture itself can tell that the
        // picture is out of date.
        change(*face);
        EXPECT_EQ(stage.colorAt({100, 100}), Color::Blue) << name;
        // Time enough for a new picture to be painted, so that the last check sees it and not the
        // piecewise drawing.
        for (int painted = 0; painted < 2; ++painted)
            stage.picture();
        EXPECT_EQ(stage.colorAt({100, 100}), Color::Blue) << name << ": its new picture";
    }
}

TEST_F(Batching, AKindOfSummedPassAskedForAheadIsBuiltByTheNextPaintedFrameWithoutAPixelAndItsFirstDrawFindsItBuilt)
{
    struct Restore {
        ~Restore() { Texture::setDefaultFormat(Texture::Format::Rgba8); }
    } restore;
    // Pictures of 16 bits and sides that are not powers of two, which no other test sums, as a backdrop and light
    // added over it.
    const auto stackOf = [](Texture::Format format) {
        // The default is set first, because a picture made from an image takes it; flat opaque red
        // fits both formats used here, as the check below confirms.
        Texture::setDefaultFormat(format);
        Image image(5, 7);
        std::ranges::fill(std::span(reinterpret_cast<Rgba*>(image.getData()), 35), Rgba(255, 0, 0, 255));
        const Ref<Texture> picture = Texture::create(image);
        EXPECT_EQ(picture->getFormat(), format);
        const Size window = director().getWinSize();
        const Quad quad = Quad::of({{0, 0}, window}, {0, 0, 1, 1}, Rgba());
        // Two layers over the whole window: an opaque base, then the same picture added to it.
        return std::vector<Renderer::Layer>{{{picture, BlendFunc::Opaque}, quad},
                                            {{picture, BlendFunc::Additive}, quad}};
    };
    Renderer& target = renderer();
    const auto frame = [&](std::span<const Renderer::Layer> layers) {
        target.beginFrame(director().getWindow()->getViewport(), true);
        target.renderPass(director().getProjection2D(), [&] { target.drawLayers(layers); });
        target.endFrame();
        return director().getWindow()->readPixels();
    };
    // A reference to a list that grows as kinds are built, so its size is noted before the first
    // draw; kinds from earlier tests may be in it already.
    const auto& drawn = Renderer::kindsDrawn();
    const size_t before = drawn.size();
    frame(stackOf(Texture::Format::Rgba4));
    ASSERT_EQ(drawn.size(), before + 1) << "the two layers are one pass";
    EXPECT_FALSE(drawn.back().warmedUp);

    // The same kind over pictures of another format, asked for twice.
    PassKind kind = drawn.back().kind;
    // Changes only the format that the layers' pictures are stored in. That makes another kind,
    // one that has not been built yet.
    for (PassKind::Layer& layer : kind.layers)
        if (layer.picture)
            layer.picture->format = Texture::Format::Rgb5A1;
    EXPECT_EQ(kind.name(), "tx.5lnn ta.5lnn x");
    const std::vector<PassKind> asked{kind, kind};
    // An empty frame from before the request, to compare with the one in which the kind gets
    // built.
    const Image empty = frame({});
    // Asking builds nothing yet; the next frame does it, and once only, although the kind is in
    // the list twice.
    target.warmUp(asked);
    const Image warming = frame({});
    ASSERT_EQ(drawn.size(), before + 2) << "the kind is built once";
    EXPECT_EQ(drawn.back().kind, kind);
    EXPECT_TRUE(drawn.back().warmedUp);
    EXPECT_TRUE(std::ranges::equal(std::span(empty.getData(), size_t(empty.getWidth() * empty.getHeight() * 4)),
                                   std::span(warming.getData(), size_t(empty.getWidth() * empty.getHeight() * 4))));
    // Drawn at last with the pictures it was asked for. The list not growing shows that the kind
    // made up above is the one that a real draw looks for.
    frame(stackOf(Texture::Format::Rgb5A1));
    EXPECT_EQ(drawn.size(), before + 2) << "its first draw was of a kind already built";
}

// Needs neither a stage nor a window, for the kinds are only written to bytes and read back.
TEST(PassKinds, AFileGivesBackTheKindsInTheirOrderAndRefusesOneThatNoPassSums)
{
    using Mix = PassKind::Mix;
    const PassKind::Picture stored{
        .format = Texture::Format::Rgba4, .filter = Texture::Filter::Nearest, .widthPowerOfTwo = true};
    const PassKind over{
        .layers = {{.picture = stored, .masked = true, .mix = Mix::BlendsOver}, {.mix = Mix::BlendsOver}},
        .blend = PassKind::Blend::BlendsOver,
        .writesKept = true};
    const PassKind light{.layers = {{.picture = stored, .mix = Mix::Replaces}, {.mix = Mix::Adds}}};
    EXPECT_EQ(over.name(), "tmo.4npn co o kept");
    std::string error;
    // The two kinds differ in their mixes, their blend and their pictures, so fields that are lost
    // or swapped, or kinds out of order, would break the equality.
    EXPECT_EQ(decodePassKinds(encodePassKinds({over, light}), error), std::optional(std::vector{over, light}));

    const std::string damaged = encodePassKinds({light}).substr(0, 12);
    PassKind crowded = light;
    // Nine layers are more than a pass may sum.
    crowded.layers.resize(9, {.mix = Mix::Adds});
    // Three reasons to refuse: bytes that end too early, a kind without layers, and one with too
    // many. Each must give no list and also an error text.
    for (const std::string& bytes : {damaged, encodePassKinds({PassKind{}}), encodePassKinds({crowded})}) {
        EXPECT_FALSE(decodePassKinds(bytes, error));
        EXPECT_NE(error, "");
        // Emptied, so that the next round cannot pass on this round's message.
        error.clear();
    }
}

TEST_F(Batching, LargeLayersAreSummedInOnePassThatShowsWhatDrawingThemOneByOneShows)
{
    const Ref<Texture> soft = shaded(false), glass = shaded(true);
    const Size window = director().getWinSize();
    const Vec2 middle = window.vec() / 2.f;
    const auto layer = [&](Texture* texture, BlendFunc blend, Rgba color, float degrees, Vec2 size) {
        // The right-hand factor applies first: it puts the quad's middle at the origin, so that
        // the turn goes round the middle, and then the quad moves to the middle of the window.
        const Mat4 place = planarTransform(middle, degrees, Vec2(1)) * planarTransform(-size / 2.f, 0, Vec2(1));
        return Renderer::Layer{{texture, blend}, Quad::of({{0, 0}, Size(size)}, {0, 0, 1, 1}, color), place};
    };
    const Renderer::Layer backdrop = layer(blue, BlendFunc::Opaque, {}, 0, window.vec());
    const Renderer::Layer veil = layer(nullptr, BlendFunc::Premultiplied, Rgba(20, 10, 40, 160), 0, window.vec());
    const Renderer::Layer rays = layer(soft, BlendFunc::Additive, Rgba(200, 180, 90, 200), 30, window.vec());
    const Renderer::Layer glow = layer(soft, BlendFunc::Additive, {}, 0, window.vec() * 0.6f);
    // Only 400 pixels, too few to be worth a place in the sum.
    const Renderer::Layer spot = layer(soft, BlendFunc::Additive, {}, 0, {20, 20});
    // Of part of its texture, which a mask to the texture's coordinates would not keep to its quad.
    Renderer::Layer picture = layer(soft, BlendFunc::Premultiplied, {}, 10, window.vec() * 0.8f);
    picture.quad = Quad::of({{0, 0}, Size(window.vec() * 0.8f)}, {0, 0, 0.5f, 1}, Rgba());
    const Renderer::Layer inset = layer(soft, BlendFunc::Premultiplied, {}, 10, window.vec() * 0.4f);
    const Renderer::Layer wall = layer(red, BlendFunc::Opaque, {}, 0, window.vec());
    const Renderer::Layer pane = layer(glass, BlendFunc::Premultiplied, {}, 10, window.vec() * 0.8f);
    const Renderer::Layer crystal =
        layer(glass, BlendFunc::Premultiplied, Rgba(200, 220, 240, 240), 0, window.vec() * 0.6f);
    const Renderer::Layer ball = layer(glass, BlendFunc::Premultiplied, {}, 45, {90, 90});
    const Renderer::Layer bubble = layer(glass, BlendFunc::Premultiplied, Rgba(40, 40, 40, 40), 45, {200, 200});
    const Renderer::Layer panel =
        layer(nullptr, BlendFunc::Premultiplied, Rgba(30, 60, 90, 160), 0, window.vec() * 0.6f);
    const Renderer::Layer sheet = layer(soft, BlendFunc::Premultiplied, Rgba(200, 180, 90, 200), 30, window.vec());
    // Alpha that differs from pixel to pixel in the window, and a window that added light goes beyond white over.
    const Renderer::Layer shaded = layer(soft, BlendFunc::Opaque, {}, 0, window.vec());
    const Renderer::Layer bright = layer(nullptr, BlendFunc::Opaque, Rgba(230, 240, 250), 0, window.vec());
    const Renderer::Layer light = layer(soft, BlendFunc::Additive, {}, 0, window.vec());
    const Renderer::Layer dusk = layer(nullptr, BlendFunc::Premultiplied, Rgba(10, 10, 20, 120), 0, window.vec());
    // The layers are listed from back to front. No number means that the calls are not checked,
    // only the looks. The layers of the last member are drawn one by one beneath, before the list
    // is handed over, so the sum has to blend with a window that is already painted.
    const struct {
        const char* name;
        std::vector<Renderer::Layer> layers;
        std::optional<unsigned> calls;
        std::vector<Renderer::Layer> under{};
    } cases[] = {
        {"light added over an opaque backdrop, in and around the smaller glow", {backdrop, rays, glow}, 2},
        {"light added over a veil of solid colour", {backdrop, veil, rays}, 1},
        {"a veil over light that is already white", {backdrop, rays, veil}, 1},
        {"a small spot is left to itself", {backdrop, rays, spot}, 2},
        {"a large picture of part of its texture ends the pass", {backdrop, rays, picture, glow}, 3},
        {"a smaller one is painted around", {backdrop, rays, inset, veil, glow, inset}, std::nullopt},
        {"what an opaque wall covers is not drawn", {backdrop, rays, glow, wall}, 1},
        {"a large picture is blended over in the pass, and light added after it", {backdrop, rays, pane, glow}, 2},
        {"a solid colour that covers part of the pass is blended over there", {backdrop, rays, panel}, 2},
        {"a picture with no empty edge is masked to its quad", {backdrop, glow, sheet}, 2},
        {"pictures blended over a box of others go on over it", {backdrop, rays, ball, crystal, veil, glow}, 5},
        {"a veil over light added beyond white over a box goes on in a pass of its own there",
         {bright, rays, bubble, glow, dusk},
         std::nullopt},
        {"a veil and a picture over a window of many alphas", {veil, pane}, 2, {shaded}},
        {"light added over a bright window is not kept in a share there", {light, veil}, 3, {bright}},
        {"light added after a picture over a window of many alphas", {veil, pane, rays}, 3, {shaded}},
    };
    Renderer& target = renderer();
    // A frame of the window by itself: the pixels and the number of calls, taken after the frame
    // has ended and everything is drawn.
    const auto frame = [&](const std::function<void()>& visit) {
        target.beginFrame(director().getWindow()->getViewport(), true);
        target.renderPass(director().getProjection2D(), visit);
        target.endFrame();
        return std::pair(director().getWindow()->readPixels(), target.getStatistics().drawCalls);
    };
    for (const auto& example : cases) {
        // The yardstick: what lies beneath and the layers, each as a quad of its own, in the same
        // order.
        const auto [apart, calls] = frame([&] {
            for (const auto* list : {&example.under, &example.layers})
                for (const Renderer::Layer& one : *list)
                    target.drawQuad(one.material, one.quad, one.transform);
        });
        const auto [together, joinedCalls] = frame([&] {
            for (const Renderer::Layer& one : example.under)
                target.drawQuad(one.material, one.quad, one.transform);
            target.drawLayers(example.layers);
        });
        if (example.calls) {
            EXPECT_EQ(joinedCalls, *example.calls) << example.name;
            // Joining may never cost more calls than drawing the quads singly does.
            EXPECT_GE(calls, joinedCalls) << example.name;
        }
        // The sum is rounded once rather than after each layer.
        int worst = 0;
        for (int byte = 0; byte < apart.getWidth() * apart.getHeight() * 4; ++byte)
            worst = std::max(worst, std::abs(apart.getData()[byte] - together.getData()[byte]));
        // Two steps of 255 are allowed in the worst byte of the window, alpha included; a layer
        // that is missing, doubled or in the wrong order would go far beyond that.
        EXPECT_LE(worst, 2) << example.name;
    }
}

TEST_F(Batching, LightThatStaysOverAnOpaqueBackdropIsPaintedOnceIntoAPictureThatLaterFramesStartFrom)
{
    // The rays turn within an empty edge.
    const Ref<Texture> soft = shaded(false), rays = shaded(true);
    // A texture of its own, since its texels are changed halfway through. It is made once, outside
    // the loop, so that it stays the same texture from frame to frame.
    const Ref<Texture> backdrop = solid(Color::Blue);
    const Size window = director().getWinSize();
    const Vec2 middle = window.vec() / 2.f;
    const auto layer = [&](Texture* texture, BlendFunc blend, float degrees, Vec2 size, Vec2 at) {
        const Mat4 place = planarTransform(at, degrees, Vec2(1)) * planarTransform(-size / 2.f, 0, Vec2(1));
        return Renderer::Layer{{texture, blend}, Quad::of({{0, 0}, Size(size)}, {0, 0, 1, 1}, Rgba()), place};
    };
    Renderer& target = renderer();
    // As large as the window, to draw the same layers singly without disturbing the window's
    // frame.
    const Ref<RenderTarget> apart = RenderTarget::create(int(window.width), int(window.height));
    // The counts follow from what stays still. At first two calls draw the layers; when backdrop
    // and glow are unchanged, two calls paint them into the picture and one shows it with the
    // rays. After that one call is enough, until a move or new texels start it over.
    const struct {
        const char* name;
        float glowX;
        bool newBackdrop = false;
        unsigned calls;
    } frames[] = {
        {"the first frame", 0, false, 2},
        // Two calls paint the picture: of the backdrop alone, and with the glow over it.
        {"the glow stays", 0, false, 3},
        {"the picture is shown again", 0, false, 1},
        {"the glow moves", 40, false, 2},
        {"it stays again", 40, false, 3},
        {"the backdrop's texels change", 40, true, 2},
        {"and stay", 40, false, 3},
    };
    for (size_t frame = 0; frame < std::size(frames); ++frame) {
        // The layers look the same as in the frame before, but the texture's content differs, so
        // the kept picture must not be shown again.
        if (frames[frame].newBackdrop) {
            std::vector<Rgba> red(64, Rgba(200, 30, 30));
            backdrop->update(0, 0, 8, 8, red.data());
        }
        // The rays turn by 10 degrees each frame, so they cannot be part of the kept picture and
        // are added to it anew. The order of the list differs from what is kept: the glow comes
        // after the rays, which does no harm because added light can be summed in either order.
        const std::vector<Renderer::Layer> layers{
            layer(backdrop, BlendFunc::Opaque, 0, window.vec(), middle),
            layer(rays, BlendFunc::Additive, 10.f * float(frame), window.vec() * 1.5f, middle),
            layer(soft, BlendFunc::Additive, 0, window.vec() * 0.6f, middle + Vec2(frames[frame].glowX, 0)),
        };
        // Drawn before the window's frame begins, so these calls are not in the count that is
        // checked below.
        apart->render({}, director().getProjection2D(), [&](Renderer& renderer) {
            for (const Renderer::Layer& one : layers)
                renderer.drawQuad(one.material, one.quad, one.transform);
        });
        target.beginFrame(director().getWindow()->getViewport(), true);
        target.renderPass(director().getProjection2D(), [&] { target.drawLayers(layers); });
        target.endFrame();
        EXPECT_EQ(target.getStatistics().drawCalls, frames[frame].calls) << frames[frame].name;
        const Image together = director().getWindow()->readPixels(), alone = apart->readPixels();
        int worst = 0;
        for (int byte = 0; byte < alone.getWidth() * alone.getHeight() * 4; ++byte)
            worst = std::max(worst, std::abs(alone.getData()[byte] - together.getData()[byte]));
        EXPECT_LE(worst, 2) << frames[frame].name;
    }
}

TEST_F(Batching, ATextureThatASummedPassSamplesTexelForTexelIsGivenBackItsOwnFilter)
{
    // Light of the window's own size over a backdrop: the pass samples it nearest, one texel a pixel.
    const Size window = director().getWinSize();
    // As many texels as the window has pixels, so that the light meets the condition for nearest
    // sampling.
    Image image(int(window.width), int(window.height));
    for (int texel = 0; texel < image.getWidth() * image.getHeight(); ++texel)
        reinterpret_cast<Rgba*>(image.getData())[texel] = Rgba(uint8_t(texel % 7 * 9), 20, 30, 255);
    const Ref<Texture> light = Texture::create(image);
    const auto whole = [&](Texture* texture, BlendFunc blend) {
        return Renderer::Layer{{texture, blend}, Quad::of({{0, 0}, window}, {0, 0, 1, 1}, Rgba()), Mat4(1)};
    };
    const std::vector<Renderer::Layer> layers{whole(blue, BlendFunc::Opaque), whole(light, BlendFunc::Additive)};
    Renderer& target = renderer();
    target.beginFrame(director().getWindow()->getViewport(), true);
    target.renderPass(director().getProjection2D(), [&] { target.drawLayers(layers); });
    target.endFrame();
    // If the two layers were drawn apart, the filter below would say nothing about summed passes,
    // so the test stops here.
    ASSERT_EQ(target.getStatistics().drawCalls, 1u);

    // Whoever binds it by name afterwards, as the effects do, samples it as its filter says.
    gl::bindTexture(light->getName());
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(Batching, TheWindowIsClearedUnderAFrameUnlessItsFirstDrawPaintsAllOfIt)
{
    const Size window = director().getWinSize();
    Sprite* wall = stage.add(Sprite::createWithTexture(red), {0, 0});
    wall->setAnchorPoint({0, 0});
    // Eight texels scaled by an eighth of the window's size fill it to the last pixel, which the
    // two opposite corners check.
    wall->setScale(window.width / 8, window.height / 8);
    EXPECT_EQ(stage.colorAt({0, 0}), Color::Red);
    EXPECT_EQ(stage.colorAt({window.width - 1, window.height - 1}), Color::Red);

    // A column short of the window, the last frame's red would show there.
    wall->setPositionX(1);
    // Moved by one pixel, the wall no longer paints column 0. Black there shows that the window
    // was cleared first.
    EXPECT_EQ(stage.colorAt({0, 0}), Color::Black);
    EXPECT_EQ(stage.colorAt({1, 0}), Color::Red);
    wall->setPositionX(0);
    // A second sprite over the wall: the first draw still paints the whole window, and what comes
    // later is drawn over it as usual.
    Sprite* square = stage.add(Sprite::createWithTexture(blue), {50, 50});
    EXPECT_EQ(stage.colorAt({0, 0}), Color::Red);
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Blue);
    // Now the small square is the first draw, and it paints only its own part, so the red of the
    // frame before must be cleared away.
    wall->setVisible(false);
    EXPECT_EQ(stage.colorAt({0, 0}), Color::Black);
    square->setVisible(false);
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Black) << "a frame that draws nothing";
}

TEST_F(Batching, BarsBesideAGameAreaNarrowerThanTheWindowAreClearedUnderAnOpaqueFirstDraw)
{
    Renderer& target = renderer();
    const Renderer::Viewport whole = director().getWindow()->getViewport();
    const auto frame = [&](Renderer::Viewport viewport, bool wholeWindow) {
        // The last argument says whether the viewport is the whole window. The first draw is
        // opaque and fills the viewport in both frames, but only in the first frame does that also
        // fill the window.
        target.beginFrame(viewport, true, wholeWindow);
        target.renderPass(director().getProjection2D(), [&] {
            quad(target, red, {{0, 0}, director().getWinSize()}, BlendFunc::Opaque);
        });
        target.endFrame();
    };
    // Reads the window directly through GL, since the bars lie outside the area that the frame
    // draws in.
    const auto redAt = [](int x, int y) {
        std::array<uint8_t, 4> pixel{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel[0];
    };
    frame(whole, true);
    // The place of the left bar has to be red beforehand; otherwise finding it without red later
    // would prove nothing.
    ASSERT_EQ(redAt(whole.x + 1, whole.y + 1), 255);
    // A window made wider than the game's shape: the bars beside the area must not keep the frame before.
    frame({whole.x + 4, whole.y, whole.width - 8, whole.height}, false);
    // The bars are four pixels wide on each side, so one pixel in from either edge lies within a
    // bar, while the middle belongs to the game area and is painted red.
    EXPECT_EQ(redAt(whole.x + 1, whole.y + 1), 0);
    EXPECT_EQ(redAt(whole.x + whole.width - 2, whole.y + 1), 0);
    EXPECT_EQ(redAt(whole.x + whole.width / 2, whole.y + 1), 255);
}

} // namespace
} // namespace engine
