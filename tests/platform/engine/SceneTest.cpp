/*
 * Checks the engine's scene layer: frame pacing, node transforms, camera masks, the order of work
 * in a frame, actions, scene changes and touch dispatch. Apart from the pacer test, which passes
 * in made-up clock times, the tests share a fixture that owns a stage and a trace string. Scenes,
 * callbacks and touch listeners append short marks to that string while a test runs frames or
 * simulates a finger, and take() hands the marks over and empties it. Comparing them with one
 * literal checks both the order and the absence of calls, so marks left by set-up have to be taken
 * first.
 */
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/FramePacer.h"
#include "platform/engine/scene/Scheduler.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacer, PaintsAtItsRateInFrontAndOnlyStepsNowAndThenWhileHidden)
{
    using namespace std::chrono_literals;
    const FramePacer::Clock::time_point start{};
    const auto interval = std::chrono::duration_cast<FramePacer::Clock::duration>(33ms);
    FramePacer pacer(start, interval);
    // The first frame is due at once. Beginning it puts the next one an interval later, so 10 ms
    // on there are 23 ms left.
    EXPECT_EQ(pacer.untilNextFrame(start), 0ms);
    FramePacer::Step step = pacer.beginFrame(start);
    EXPECT_EQ(step.frame, Frame::Painted);
    EXPECT_EQ(pacer.untilNextFrame(start + 10ms), interval - 10ms);

    // A stall is neither leapt over nor made up for.
    step = pacer.beginFrame(start + 2s);
    EXPECT_FLOAT_EQ(step.seconds, FramePacer::LongestStep);
    // A second frame begun at the same instant still leaves a whole interval to wait, so the two
    // stalled seconds build up no backlog of due frames.
    pacer.beginFrame(start + 2s);
    EXPECT_EQ(pacer.untilNextFrame(start + 2s), interval);

    // Minimised and hidden come together, and so do shown and restored.
    EXPECT_TRUE(pacer.setHidden(true));
    // setHidden tells whether the state changed, so the second of two notices for one change gives
    // false.
    EXPECT_FALSE(pacer.setHidden(true));
    // Hiding does not stretch the wait already under way; the longer interval starts with the
    // first hidden frame.
    EXPECT_EQ(pacer.untilNextFrame(start + 2s), interval);
    step = pacer.beginFrame(start + 2s + interval);
    EXPECT_EQ(step.frame, Frame::Hidden);
    EXPECT_EQ(pacer.untilNextFrame(start + 2s + interval), FramePacer::HiddenInterval);
    step = pacer.beginFrame(start + 2s + interval + FramePacer::HiddenInterval);
    EXPECT_EQ(step.frame, Frame::Hidden);
    EXPECT_FLOAT_EQ(step.seconds, 0.1f);

    EXPECT_TRUE(pacer.setHidden(false));
    EXPECT_FALSE(pacer.setHidden(false));
    EXPECT_EQ(pacer.untilNextFrame(start + 2s + interval + 150ms), 0ms);
    EXPECT_EQ(pacer.beginFrame(start + 2s + interval + 150ms).frame, Frame::Painted);
}

// Marks entering with +, leaving with -, clean-up with x and an update with u, followed by its
// name. Where the base class is called too, the mark comes first, so anything that call sets off
// is traced after it. The string is held by reference and has to outlive the scene.
struct Tracer : Scene {
    Tracer(std::string& trace, std::string name) : trace(trace) { setName(std::move(name)); }
    void onEnter() override
    {
        trace += "+" + getName();
        // A scene without a parent must already be the director's running scene when it is
        // entered; one added below another node is let off by having a parent.
        EXPECT_TRUE(getParent() || director().getRunningScene() == this);
        Scene::onEnter();
    }
    void onExit() override
    {
        trace += "-" + getName();
        Scene::onExit();
    }
    void cleanup() override
    {
        trace += "x" + getName();
        Scene::cleanup();
    }
    void update(float) override { trace += "u" + getName(); }
    std::string& trace;
};

struct SceneGraph : testing::Test {
    // Declared before the stage and therefore destroyed after it, so scenes torn down with the
    // stage still have a string to write to.
    std::string trace;
    support::Stage stage;

    // Captures only the pointer, so the text has to outlive the callback; the tests pass string
    // literals.
    std::function<void()> note(const char* text)
    {
        return [this, text] { trace += text; };
    }
    std::string take() { return std::exchange(trace, {}); }

    /// Notes its phases as b, m, e and c behind its name.
    TouchListener* listener(std::string name, bool swallows = false)
    {
        auto* listener = TouchListener::create();
        listener->setSwallowsTouches(swallows);
        // The comma operator adds the mark and then yields true, which claims the touch so that
        // its later phases reach this listener.
        listener->onBegan = [=, this](Touch&) { return trace += name + "b ", true; };
        listener->onMoved = [=, this](Touch&) { trace += name + "m "; };
        listener->onEnded = [=, this](Touch&) { trace += name + "e "; };
        listener->onCancelled = [=, this](Touch&) { trace += name + "c "; };
        return listener;
    }
};

TEST_F(SceneGraph, PlacesChildrenFromTheLowerLeftCornerAndTurnsClockwise)
{
    // At scale 2 the 40 x 20 node covers 80 x 40 around its anchor at (100, 100), which puts its
    // lower left corner at (60, 80).
    Node* parent = stage.add(Node::create(), {100, 100});
    parent->setContentSize({40, 20});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setScale(2);
    EXPECT_EQ(parent->getBoundingBox(), Rect(60, 80, 80, 40));
    parent->setRotation(90);
    // The middle of the right edge lies 20 from the anchor, 40 once scaled. A clockwise quarter
    // turn points it straight down, to (100, 60). The tolerance absorbs rounding in the rotation.
    EXPECT_LT(glm::distance(parent->convertToWorldSpace({40, 10}), Vec2(100, 60)), 1e-3);
    EXPECT_LT(glm::distance(parent->convertToNodeSpace({100, 60}), Vec2(40, 10)), 1e-3);
    // A scale of zero has no inverse, so the hit test has to answer false even at the anchor
    // itself.
    parent->setScale(0);
    EXPECT_FALSE(parent->hitTest({100, 100}, {0, 0, 40, 20}));
}

TEST_F(SceneGraph, ACameraMaskReachesEveryNodeBelowAgainWhateverChangedThereSinceItWasLastSet)
{
    Node* layer = stage.add(Node::create());
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Node* inner = Node::create();
    layer->addChild(child);
    child->addChild(grandchild);
    layer->addInternalChild(inner);
    const auto masks = [&](std::vector<Node*> nodes) {
        std::vector<int> found;
        for (const Node* node : nodes)
            found.push_back(node->getCameraMask());
        return found;
    };

    layer->setCameraMask(4);
    EXPECT_EQ(masks({layer, child, grandchild, inner}), (std::vector{4, 4, 4, 4}));
    // Set again after a node below took a mask of its own, and after a child came with the default one.
    grandchild->setCameraMask(8);
    Node* late = Node::create();
    child->addChild(late);
    // The layer's own mask is already 4, so an early return for an unchanged value would leave the
    // two nodes below it wrong.
    layer->setCameraMask(4);
    EXPECT_EQ(masks({grandchild, late}), (std::vector{4, 4}));
    // Kept from the children, then spread to them.
    layer->setCameraMask(2, false);
    // The internal child follows the layer even when the ordinary children are left out.
    EXPECT_EQ(masks({layer, inner, child, grandchild}), (std::vector{2, 2, 4, 4}));
    layer->setCameraMask(2);
    EXPECT_EQ(masks({child, grandchild, late}), (std::vector{2, 2, 2}));
    // A node moved into another tree takes that tree's mask.
    Node* other = stage.add(Node::create());
    other->setCameraMask(16);
    // Holds the node between the two trees; removal from its parent could otherwise drop the last
    // reference.
    const Ref<Node> moved = grandchild;
    grandchild->removeFromParent();
    other->addChild(grandchild);
    other->setCameraMask(16);
    layer->setCameraMask(2);
    EXPECT_EQ(masks({grandchild, late}), (std::vector{16, 2}));
}

TEST_F(SceneGraph, AFrameRunsActionsUpdatesSchedulesThenTheAfterUpdateEvent)
{
    auto* late = stage.add(make<Tracer>(trace, "2"));
    auto* early = stage.add(make<Tracer>(trace, "1"));
    take();
    CustomListener* once = nullptr;
    // The pointer is captured by reference because it is filled in only when addCustom returns.
    // Within the event the listener removes itself and adds another for the same event, which must
    // wait for the next dispatch: N is missing from the first frame and appears in the second.
    once = events().addCustom(AfterUpdateEvent, 1, [&] {
        trace += "E";
        events().remove(once);
        events().add(CustomListener::create(AfterUpdateEvent, note("N")), late);
    });
    late->scheduleOnce("key", 0, note("K"));
    // The priorities run against the order of adding, so u1 before u2 shows that the lower
    // priority is updated first.
    late->scheduleUpdate(5);
    early->scheduleUpdate(-5);
    early->runAction(act::call(note("A")));
    stage.frames();
    EXPECT_EQ(take(), "Au1u2KE");
    stage.frames();
    EXPECT_EQ(take(), "u1u2N");
}

TEST_F(SceneGraph, OnlySchedulesGivenStraightToTheSchedulerRunOffStage)
{
    const Ref<Node> node = Node::create();
    node->scheduleOnce("own", 0, note("own "));
    node->runAction(act::call(note("action ")));
    // Frames last a thirtieth of a second here, so a delay of 0.1 s is not reached in two frames
    // but is in the third.
    scheduler().scheduleOnce(node.get(), "direct", 0.1f, note("direct "));
    stage.frames(2);
    EXPECT_EQ(take(), "");
    stage.frames();
    EXPECT_EQ(take(), "direct ");
    // Neither the waiting action and schedule nor the finished direct one holds a reference to the
    // node.
    EXPECT_EQ(node->getReferenceCount(), 1);
    stage.add(node.get());
    stage.frames();
    EXPECT_EQ(take(), "action own ");
}

TEST_F(SceneGraph, CleanUpEndsActionsAndSchedulesButNotListeners)
{
    const Ref<Node> node = stage.add(Node::create());
    events().add(listener("n"), node);
    node->schedule("tick", 0, [&](float) { trace += "tick "; });
    node->runAction(act::forever(act::call(note("act "))));
    node->removeFromParent();
    stage.tap({1, 1});
    EXPECT_EQ(take(), "");
    // Back on stage only the listener answers. Removal ended the action and the schedule for good,
    // unlike those given to a node that has yet to enter, which wait for it.
    stage.add(node.get());
    stage.tap({1, 1});
    EXPECT_EQ(take(), "nb ne ");
}

TEST_F(SceneGraph, SceneChangesWaitForTheFrameAndTheLastWins)
{
    director().replaceScene(make<Tracer>(trace, "lost"));
    director().replaceScene(make<Tracer>(trace, "a"));
    // The scene that was overtaken is cleaned up at once, though it was never entered or left.
    EXPECT_EQ(take(), "xlost");
    stage.frames();
    director().pushScene(make<Tracer>(trace, "b"));
    stage.frames();
    // Pushing leaves the covered scene without cleaning it up, since it stays on the stack.
    EXPECT_EQ(take(), "+a-a+b");
    director().popToRootScene();
    director().replaceScene(make<Tracer>(trace, "c"));
    stage.frames();
    // The two requests combine: the covered root is cleaned up without being entered again, then
    // the top scene leaves and the new one comes in.
    EXPECT_EQ(take(), "xa-bxb+c");

    events().add(listener("c"), stage.scene());
    director().replaceSceneWithFade(make<Tracer>(trace, "d"), 0.5f);
    // Touches are shut off while the fade is pending or running, so the old scene's listener hears
    // nothing of this tap.
    stage.tap({1, 1});
    EXPECT_EQ(take(), "");
    stage.frames(14);
    EXPECT_EQ(take(), "-cxc+d");
    EXPECT_TRUE(events().isTouchEnabled());
}

TEST_F(SceneGraph, ALongFrameFiresEveryCallAndMovesWithoutDrift)
{
    Node* node = stage.add(Node::create());
    // Three rounds of 0.07 s and 0.03 s take 0.3 s, and the single step of 5 s below must still
    // make all six calls. The sideways moves cancel out, while the eased move adds its 50 upwards
    // on the same node.
    node->runAction(act::repeat(act::sequence({act::moveBy(0.07f, {10.1f, 0}), act::call(note("a")),
                                               act::moveBy(0.03f, {-10.1f, 0}), act::call(note("b"))}),
                                3));
    node->runAction(act::ease(act::moveBy(0.2f, {0, 50}), easing::elasticOut));
    stage.frames();
    director().step(5, Frame::Hidden);
    EXPECT_EQ(take(), "ababab");
    EXPECT_LT(glm::distance(node->getPosition(), Vec2(0, 50)), 1e-4);
    EXPECT_EQ(node->getActionCount(), 0u);
}

TEST_F(SceneGraph, ACallMayRemoveItsNodeAndOnlyInstantActionsFollow)
{
    const size_t before = Object::liveCount();
    stage.add(Node::create())
        ->runAction(act::sequence({act::delay(0.1f), act::removeSelf(), act::call(note("next")), act::delay(0.1f),
                                   act::call(note("never"))}));
    // The step of 1 s would outlast the second delay too, yet only the call right behind
    // removeSelf runs: once the node is gone, the first action that takes time ends the sequence.
    stage.frames();
    director().step(1, Frame::Hidden);
    EXPECT_EQ(take(), "next");
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(SceneGraph, TweensEndExactlyAndReverse)
{
    float value = 0;
    const Ref<IntervalAction> tween = act::tween(0.1f, 0.1f, 0.7f, [&](float v) { value = v; });
    stage.scene()->runAction(tween);
    stage.frames(3);
    EXPECT_EQ(value, 0.7f);
    // Reversed, the tween runs from 0.7 to 0.1. One frame is a third of its 0.1 s, so stopping
    // there leaves 0.7 - 0.2 = 0.5. Tag 0 has to work like any other tag.
    stage.scene()->runAction(act::tagged(0, tween->reverse()));
    stage.frames();
    stage.scene()->stopActionsByTag(0);
    stage.frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4);
}

TEST_F(SceneGraph, TouchesGoByPriorityThenFrontToBackUntilSwallowed)
{
    Node* front = Node::create();
    stage.scene()->addChild(front, 1);
    Node* back = stage.add(Node::create());
    TouchListener* late = listener("late");
    events().addWithPriority(late, 1);
    events().add(listener("back", true), back);
    events().add(listener("front"), front);
    TouchListener* early = listener("early");
    events().addWithPriority(early, -1);
    // Negative priorities come first, then listeners on nodes from front to back, then positive
    // ones. The back node swallows the touch, so the last listener gets nothing, and a move to the
    // same point reports no phase.
    stage.press({5, 5});
    stage.moveTo({5, 5});
    stage.lift();
    EXPECT_EQ(take(), "earlyb frontb backb earlye fronte backe ");
    // A fixed priority outlives the scene, and these would trace into a later test.
    events().remove(late);
    events().remove(early);
}

TEST_F(SceneGraph, AHandlerMayCancelLaterClaimersAndDestroyItsNode)
{
    events().add(listener("button"), stage.add(Node::create()));
    Node* pad = stage.add(Node::create());
    // Added last, the pad lies in front of the button and hears the touch first. It does not
    // swallow it, so the button claims it as well and can later be cancelled.
    auto* slide = listener("pad");
    slide->onMoved = [](Touch& touch) { touch.cancelForLaterListeners(); };
    slide->onEnded = [&, pad](Touch&) {
        pad->removeFromParent();
        events().add(listener("new"), stage.scene());
        // The pointer is read after the removal, so the node has to survive until its own handler
        // returns. The listener added just before must not receive the touch that is ending.
        trace += pad->isRunning() ? "running" : "gone";
    };
    events().add(slide, pad);
    stage.drag({0, 0}, {50, 0});
    EXPECT_EQ(take(), "padb buttonb buttonc gone");
}

} // namespace
} // namespace engine
