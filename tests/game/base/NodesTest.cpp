/*
 * Runs small scene helpers, most of them on a simulated stage: anchors that follow a camera, touch
 * gestures, a shake, number and frame counters, button clicks, colours and widget conversion.
 * Gestures and clicks are driven by stage input and stepped frames and leave a trace or a count to
 * compare, while the counters are stepped by direct update calls. The anchor test reads pixel
 * colours and projected positions instead.
 */
#include "game/base/nodes/CountNumHelper.h"
#include "game/base/nodes/EventListenerGesture.h"
#include "game/base/nodes/FrameCounter.h"
#include "game/base/nodes/ScreenAnchors.h"
#include "game/base/nodes/ShakeAction.h"
#include "game/base/nodes/UiHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/widgets/Panel.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

namespace QVN::Helper {
namespace {

using namespace engine;

TEST(ScreenAnchors, FollowAPointInSpaceAtConstantPixelSize)
{
    support::Stage stage;
    Camera* camera = stage.add(Camera::createPerspective(66.1f, 640.f / 1136, 1, 100000));
    camera->setCameraFlag(2);
    auto* anchor = stage.add(AnchorNode::create());
    anchor->addChild(ColorLayer::create(Color::Red, {40, 40}));
    auto* gazer = CameraGazer::create();
    stage.add(Node::create(), {-100, 0})->addChild(gazer);
    stage.scene()->setCameraMask(2);

    // The second eye stands about three times as far from the origin, 2724 units against 880, yet
    // the 40-pixel square must not shrink: 37 pixels in is still red and 43 is past its edge.
    for (const Vec3 eye : {Vec3(0, 393, 787), Vec3(600, 900, 2500)}) {
        camera->setPosition3D(eye);
        camera->lookAt({0, 0, 0});
        anchor->setPosition3D({50, 120, -200});
        const Vec2 point = camera->project({50, 120, -200});
        EXPECT_EQ(stage.colorAt(point + 37.f), Color::Red);
        EXPECT_EQ(stage.colorAt(point + Vec2(43, 20)), Color::Black);
        EXPECT_LT(glm::distance(anchor->convertPosLocalToScreen({40, 0}), point + Vec2(40, 0)), 0.5f);

        // The gazer's foot stays on its parent's projected point, and a local step of (50, 50)
        // goes equally far in x and y on the screen, so neither axis is foreshortened more than
        // the other.
        const Vec2 foot = gazer->convertPosLocalToScreen({0, 0}),
                   corner = gazer->convertPosLocalToScreen({50, 50}) - foot;
        EXPECT_LT(glm::distance(foot, camera->project({-100, 0, 0})), 0.5f);
        EXPECT_NEAR(corner.x, corner.y, 0.1f);
    }
}

TEST(Gestures, TellTapLongTapAndSwipeApartAndAShakeLeavesNoTrace)
{
    support::Stage stage;
    setClock(now());
    std::string trace;
    auto* gesture = EventListenerGesture::create();
    gesture->onTap = [&](Vec2) { trace += "tap "; };
    gesture->onLongTap = [&](Vec2) { trace += "long "; };
    gesture->onLongTapEnded = [&](Vec2) { trace += "end "; };
    gesture->onSwipe = [&](auto direction) { trace += "swipe" + std::to_string(int(direction)); };
    events().add(gesture, stage.scene());
    stage.tap({10, 10});
    // Held for six frames, this becomes a long tap, and lifting then gives only its end, with no
    // further tap. The drag of 11 pixels in one step is a swipe.
    stage.press({10, 10});
    stage.frames(6);
    stage.lift();
    stage.drag({10, 10}, {21, 10}, 1);
    EXPECT_EQ(trace, "tap long end swipe4");

    // A finger lifted while the listener's node was off the stage does not keep the next touch out.
    const Ref<EventListenerGesture> held = gesture;
    // held keeps the listener alive until it is added again, as kept does for the node while it
    // has no parent; the lift falls in that gap.
    events().remove(gesture);
    Node* away = stage.add(Node::create(), {0, 0});
    events().add(gesture, away);
    stage.press({10, 10});
    const Ref<Node> kept = away;
    away->removeFromParent(false);
    stage.lift();
    stage.scene()->addChild(away);
    trace.clear();
    stage.tap({10, 10});
    EXPECT_EQ(trace, "tap ");

    Node* shaken = stage.add(Node::create(), {5, 5});
    // The 10 acts on x and the 0 on y, so y must stay put. Stopping the action early has to put
    // the node back at (5, 5).
    shaken->runAction(zadurodi::ShakeAction::create(1, 10, 0));
    stage.frames(3);
    EXPECT_TRUE(shaken->getPositionX() != 5 && shaken->getPositionY() == 5);
    shaken->stopAllActions();
    EXPECT_EQ(shaken->getPosition(), Vec2(5, 5));
}

TEST(Counters, CompleteOnceEvenWithNothingToCount)
{
    // The last number is the update in which completion is due: 0 to 1000 in one second, by half
    // seconds, completes in the third, while an equal or lower target completes in the first.
    for (const auto& [start, target, updates] : {std::tuple(0.f, 1000.f, 3), {0.f, 0.f, 1}, {9.f, 4.f, 1}}) {
        CountNumHelper counter;
        int update = 0, completions = 0;
        // A completion in another update adds 100, so a final 1 proves both the moment and that it
        // came once.
        counter.setOnComplete([&] { completions += update == updates ? 1 : 100; });
        counter.reset(start, target, 1);
        counter.start();
        while (++update < 6)
            counter.update(0.5f);
        EXPECT_EQ(completions, 1) << target;
        EXPECT_EQ(counter.getCurrentValue(), target);
    }

    // More to count: the target moves, the speed follows from where the count stands, and it waits for a start.
    CountNumHelper counter;
    counter.reset(0, 1000, 0.5f);
    counter.start();
    counter.update(0.25f);
    // The count stands at 500 and the target becomes 1500: 1000 left in 0.5 seconds is 2000 a
    // second, so the quarter second after start() brings it to 1000. The update before that start
    // changes nothing.
    counter.add(500, 0.5f);
    counter.update(0.25f);
    EXPECT_EQ(counter.getCurrentValue(), 500);
    counter.start();
    counter.update(0.25f);
    EXPECT_EQ(counter.getCurrentValue(), 1000);

    zadurodi::FrameCounter frames;
    std::string trace;
    // The outer callback runs in the second update and adds one that is due a frame later, so the
    // nested one runs in the third and not at once.
    frames.addFrameCallback(2, [&] { frames.addFrameCallback(1, [&] { trace += "nested"; }); });
    frames.removeFrameCallback(frames.addFrameCallback(1, [&] { trace += "removed"; }));
    for (int i = 0; i < 3; ++i) {
        trace += ".";
        frames.update();
    }
    EXPECT_EQ(trace, "...nested");
}

TEST(SmallHelpers, AClickCountsOnceWhileItBouncesColoursMixAndANodeBecomesAWidget)
{
    support::Stage stage;
    int clicks = 0;
    auto* button = stage.add(Panel::create(), {0, 0});
    button->setAnchorPoint({0, 0});
    button->setContentSize({100, 100});
    button->setTouchEnabled(true);
    ButtonHelper::addClickEventListener(button, [&](Widget*) { ++clicks; });
    stage.tap({20, 20});
    stage.tap({20, 20});
    EXPECT_TRUE(stage.runUntil([&] { return clicks > 0; }));
    stage.frames(15);
    EXPECT_EQ(clicks, 1);
    stage.tap({20, 20});
    EXPECT_TRUE(stage.runUntil([&] { return clicks > 1; }));
    EXPECT_EQ(button->getScale(), 1);

    // 127.5 is cut to 127, and the factor is not clamped: 2 goes on past the second colour, 10 + 2
    // * 10 = 30.
    EXPECT_EQ(zadurodi::ColorHelper::lerp(Rgba(0, 0, 0), Rgba(255, 255, 255), 0.5f), Rgba(127, 127, 127));
    EXPECT_EQ(zadurodi::ColorHelper::lerp(Color(10, 20, 30), Color(20, 40, 60), 2), Color(30, 60, 90));

    Node* plain = Node::create();
    plain->setPosition(7, 8);
    plain->setTag(3);
    plain->setName("plain");
    Node* child = Node::create();
    plain->addChild(child);
    plain->runAction(act::moveTo(1, {0, 0}));
    // A plain node is replaced: its child, position, tag and name move to a new widget and its
    // actions stop. A widget is handed back as it is.
    Widget* widget = zadurodi::WidgetHelper::convertToWidget(plain);
    EXPECT_TRUE(widget != plain && child->getParent() == widget && plain->getChildren().empty());
    EXPECT_TRUE(widget->getPosition() == Vec2(7, 8) && widget->getTag() == 3 && widget->getName() == "plain");
    EXPECT_EQ(plain->getActionCount(), 0u);
    EXPECT_EQ(zadurodi::WidgetHelper::convertToWidget(widget), widget);
}

} // namespace
} // namespace QVN::Helper
