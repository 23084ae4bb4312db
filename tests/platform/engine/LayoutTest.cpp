/*
 * Checks how layout files are encoded, loaded into node trees, scanned for pictures and animated
 * by timelines. The tests write encoded layouts to a temporary folder and load them by name, with
 * or without .csb. The fixture loads Box, plays its clips on the loaded root and collects the
 * callbacks in the order they fire. Names that cannot be resolved are recorded as misses, which a
 * test takes and compares.
 */
#include "platform/engine/core/Log.h"
#include "platform/engine/layout/LayoutFile.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/ObjectFactory.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

LayoutNode named(std::string name, NodeKind kind = NodeKind::Node, std::string customClass = {})
{
    LayoutNode node;
    node.name = std::move(name);
    node.kind = kind;
    node.customClass = std::move(customClass);
    return node;
}

LayoutNode nested(std::string name, std::string file)
{
    LayoutNode node = named(std::move(name), NodeKind::Nested);
    node.own.file = std::move(file);
    return node;
}

/// "box" slides from 0 to 100 during "In", with an event on an odd frame, and stands at 7 in the one-frame "Idle".
LayoutFile slidingBox()
{
    LayoutFile file;
    file.root.children = {named("box")};
    file.timeline.duration = 20;
    file.timeline.clips = {{"In", 0, 10}, {"Idle", 20, 20}};
    file.timeline.events = {{3, "half"}};
    // In the first track x grows by 10 a frame. The third names a node that the tree lacks, which
    // must neither disturb the others nor be recorded as a miss.
    file.timeline.tracks = {{{"box"}, TrackProperty::X, 0, 10, {{0, Vec3(0), {}}, {10, Vec3(100), {}}}},
                            {{"box"}, TrackProperty::X, 20, 20, {{20, Vec3(7), {}}}},
                            {{"absent"}, TrackProperty::Y, 0, 20, {{0, Vec3(1), {}}}}};
    return file;
}

// Hides itself on creation, so a loader that wrote properties the layout doesn't state, such as a
// default visibility, would show it again.
struct HiddenView : Node {
    bool init() override
    {
        setVisible(false);
        return true;
    }
};

struct HiddenViewReader : NodeReader {
    Node* createNode(const LayoutNode& options) override
    {
        Node* view = make<HiddenView>();
        setProperties(view, options);
        return view;
    }
};

template <class Reader>
NodeReader* instanceOf()
{
    static Reader reader;
    return &reader;
}

class LayoutTest : public testing::Test, public support::Stage {
protected:
    // Box.csb must be written before it is loaded. The box pointer leads into the tree under root
    // and is valid only while that tree lives.
    LayoutTest()
    {
        save.write("Box.csb", slidingBox().encode());
        root = add(loadLayout("Box"));
        box = root->getChildByName("box");
    }

    // Sets the callbacks before play, so that calls holds what fires from the clip's first frame
    // on: events by name, then clip and last at its end. A second call puts another timeline on
    // the same root.
    Timeline* run(const std::string& clip, bool loop = false)
    {
        Timeline* timeline = Timeline::create("Box.csb");
        root->runAction(timeline);
        timeline->setFrameEventCallback([this](const std::string& event) { calls.push_back(event); });
        timeline->setClipEndCallback(clip, [this] { calls.push_back("clip"); });
        timeline->setLastFrameCallback([this] { calls.push_back("last"); });
        timeline->play(clip, loop);
        return timeline;
    }

    support::TempSave save;
    Node* root;
    Node* box;
    std::vector<std::string> calls;
};

TEST(LayoutFileTest, RoundTripsAndRejectsAnyCutOrChangedByte)
{
    LayoutFile file = slidingBox();
    file.root.common.position = Vec2(1, 2);
    file.root.own.image = ImageSource{"frame", "sheet.plist"};
    const std::string bytes = file.encode();
    std::string error;
    EXPECT_EQ(LayoutFile::decode(bytes, error), file);

    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        // Flips one bit of a byte, and the second check cuts the file at the same place; either
        // must be noticed wherever it falls.
        changed[i] ^= 0x40;
        EXPECT_FALSE(LayoutFile::decode(changed, error)) << i;
        EXPECT_FALSE(LayoutFile::decode(bytes.substr(0, i), error)) << i;
    }
    // Encoding doesn't check its input, so a track without keys and a kind out of range can be
    // written, and decoding has to refuse them.
    file.timeline.tracks[0].keys.clear();
    EXPECT_FALSE(LayoutFile::decode(file.encode(), error));
    EXPECT_FALSE(LayoutFile::decode(LayoutFile{named("", NodeKind(200)), {}}.encode(), error));
}

TEST_F(LayoutTest, AppliesOnlyWhatIsStatedAndDropsWhatHasNoReader)
{
    ObjectFactory::instance().registerType("HiddenReader", instanceOf<HiddenViewReader>);
    // The first registration under a name wins: were the plain reader to replace it, screen would
    // not become a HiddenView.
    ObjectFactory::instance().registerType("HiddenReader", instanceOf<NodeReader>);
    ObjectFactory::instance().registerType("NothingReader", instanceOf<NodeReader>);
    LayoutNode title = named(R"({"dir":"h"})", NodeKind::Text);
    title.common.size = Size(300, 40);
    title.own.text = "確認";
    LayoutNode inner = nested("inner", "Box.csb");
    inner.common.position = Vec2(5, 6);
    inner.children = {named("extra")};
    LayoutNode screen = named("screen", NodeKind::Node, "Hidden");
    screen.customProperty = "3";
    // Of these four only title and inner become nodes. Unknown has no reader, which is a miss;
    // Nothing has one that makes no node, which isn't.
    screen.children = {named("a", NodeKind::Node, "Unknown"), title, named("b", NodeKind::Node, "Nothing"), inner};
    save.write("Screen.csb", LayoutFile{screen, {}}.encode());

    Node* view = loadLayoutAs<HiddenView>("Screen");
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getCustomProperty(), "3");
    ASSERT_EQ(view->getChildren().size(), 2u);
    EXPECT_EQ(view->getChildByName<Text>(title.name)->getContentSize(), Size(300, 40));
    EXPECT_EQ(view->getChildren()[1]->getPosition(), Vec2(5, 6));
    EXPECT_EQ(view->getChildByName("inner")->getChildren().size(), 2u);
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"reader", "UnknownReader"}));
}

TEST_F(LayoutTest, PicturesOfALayoutIncludeItsNestedLayoutsTimelineAndSheetsOnce)
{
    LayoutNode button = named("button", NodeKind::Button);
    button.own.image = ImageSource{"up.png", ""};
    button.own.pressedImage = ImageSource{"down", "kit.plist"};
    button.own.disabledImage = ImageSource{"off", "kit.plist"};
    LayoutFile inner{named("inner"), {}};
    inner.root.children = {button, nested("loop", "Inner")};
    inner.timeline.tracks = {{{"button"}, TrackProperty::Image, 0, 1, {{0, Vec3(0), {"flash.png", ""}}}}};
    save.write("Inner.csb", inner.encode());
    LayoutNode back = named("back", NodeKind::Sprite);
    back.own.image = ImageSource{"up.png", ""};
    LayoutNode outer = named("outer");
    // back comes first, so up.png leads the list and the button's use of it adds nothing. The two
    // frames from kit.plist add that sheet once, and the nested timeline's flash.png comes last.
    outer.children = {back, nested("inner", "Inner.csb")};
    save.write("Outer.csb", LayoutFile{outer, {}}.encode());

    // Inner holds itself, which must end.
    EXPECT_THAT(picturesOfLayout("Outer"), ElementsAre("up.png", "kit.plist", "flash.png"));
    EXPECT_TRUE(picturesOfLayout("Box").empty());
    EXPECT_TRUE(picturesOfLayout("Absent").empty());
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"file", "Absent.csb"}));
}

TEST_F(LayoutTest, PicturesDecodedAheadAreCachedWhenTheirLayoutIsToldAndOutliveAPurgeMeanwhile)
{
    LayoutNode screen = named("screen");
    for (const char* picture : {"a.png", "b.png", "absent.png"}) {
        LayoutNode sprite = named(picture, NodeKind::Sprite);
        sprite.own.image = ImageSource{picture, ""};
        screen.children.push_back(sprite);
    }
    save.write("Screen.csb", LayoutFile{screen, {}}.encode());
    // Needs only a.png, which shown keeps alive below; b.png may be purged once the first callback
    // has run.
    save.write("Again.csb", LayoutFile{screen.children[0], {}}.encode());
    // The first is more than a frame's share of the making, so the second is made a frame later.
    save.write("a.png", support::pngOf(1600, 1400, Color::Red));
    save.write("b.png", support::pngOf(4, 4, Color::Red));
    const auto cached = [] { return textures().find("a.png") && textures().find("b.png"); };

    int told = 0;
    bool cachedWhenTold = false;
    Ref<Texture> shown; // As the layout made then would hold it.
    decodePicturesOfLayout("Screen", [&] {
        ++told;
        cachedWhenTold = cached();
        shown = textures().find("a.png");
    });
    EXPECT_EQ(told, 0);
    for (int frame = 0; frame < 10 && told == 0; ++frame) {
        frames();
        // Drops textures that nobody holds. As a.png is made a frame before b.png, something has
        // to hold it until the callback has run.
        textures().removeUnused();
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(cachedWhenTold);
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"file", "absent.png"}));

    // Cached already: told at once.
    decodePicturesOfLayout("Again", [&] { ++told; });
    EXPECT_EQ(told, 2);
}

TEST_F(LayoutTest, BadFilesAreNamed)
{
    std::string log;
    // The sink refers to the local log, so it is taken away again before that goes.
    setLogSink([&](LogLevel, std::string_view line) { log += line; });
    save.write("Box.csb", slidingBox().encode().substr(0, 30));
    save.write("Loop.csb", LayoutFile{nested("self", "Loop"), {}}.encode());
    EXPECT_FALSE(loadLayout("Box"));
    EXPECT_FALSE(loadLayout("Loop"));
    EXPECT_FALSE(Timeline::create("Absent"));
    setLogSink({});
    EXPECT_THAT(log, testing::AllOf(HasSubstr("Box.csb"), HasSubstr("Loop")));
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"file", "Absent.csb"}));
}

TEST_F(LayoutTest, ClipPosesAtOnceFiresSkippedEventsOnceAndThenLeavesItsNodesAlone)
{
    box->setPositionX(-1);
    Timeline* timeline = run("In");
    EXPECT_EQ(box->getPositionX(), 0);
    // A stage frame is two timeline frames, so x is 4 * 10 = 40 after two. The event at 3 falls
    // between frames 2 and 4 and must still fire, once.
    frames(2);
    EXPECT_FLOAT_EQ(box->getPositionX(), 40);
    // An unknown clip is recorded as a miss and the current one plays on, to frame 4 + 3 * 2 = 10.
    timeline->play("Absent");
    frames(3);
    EXPECT_EQ(box->getPositionX(), 100);

    box->setPositionX(-1);
    frames(5);
    EXPECT_EQ(box->getPositionX(), -1);
    EXPECT_THAT(calls, ElementsAre("half", "clip", "last"));
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"clip", "Box.csb:Absent"}));
}

TEST_F(LayoutTest, LoopEndsOnEachPassAndTheNewestTimelineWins)
{
    run("In", true);
    frames(10);
    EXPECT_THAT(calls, ElementsAre("half", "clip", "last", "half", "clip", "last"));
    // The looping timeline is still on the root and moves x as well, so 7 shows that the later one
    // has the last word.
    run("Idle");
    frames(3);
    EXPECT_EQ(box->getPositionX(), 7);
}

TEST_F(LayoutTest, StoppedTimelineIsSilentAndCanRunAgainOnAnyNode)
{
    const Ref<Timeline> timeline = run("In");
    root->stopAllActions();
    frames(10);
    EXPECT_TRUE(calls.empty());

    scene()->runAction(timeline);
    // Frame 5 lies halfway between the keys, so x is 50, and the pause holds it there.
    timeline->gotoFrameAndPause(5);
    frames(3);
    EXPECT_EQ(box->getPositionX(), 50);
}

TEST_F(LayoutTest, CallbackMayDestroyTheNode)
{
    const Ref<Timeline> timeline = run("In");
    // Takes the node away in the middle of the timeline's own step, at event frame 3. The Ref
    // keeps the timeline itself alive, and clip and last must not follow.
    timeline->setFrameEventCallback([this](const std::string&) { root->removeFromParent(); });
    frames(10);
    EXPECT_TRUE(calls.empty());

    // A node that dies without clean-up lets go of its timeline too.
    loadLayout("Box")->runAction(timeline);
    // No parent holds that node, so it is gone after this frame, and play has no node left to
    // pose.
    frames();
    timeline->play("In");
}

} // namespace
} // namespace engine
