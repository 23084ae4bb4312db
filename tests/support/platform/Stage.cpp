/*
 * Steps the engine's director by hand, so that time passes only when a test asks for frames. A
 * touch is dispatched and a frame follows at once, so its effects can be seen when the call
 * returns. Pixels are read back from the window after a repaint.
 */
#include "tests/support/platform/Stage.h"

#include "platform/engine/core/MainThread.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace support {

Stage::Stage()
{
    // Set before the window opens, since SDL chooses its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    director().openWindow("test");
    director().replaceScene(Scene::create());
    frames();
}

Stage::~Stage()
{
    events().endAllTouches();
    director().clear();
}

Scene* Stage::scene() const
{
    return director().getRunningScene();
}

void Stage::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(PendingWork::waitForAll(std::chrono::minutes(1)));
        director().step(director().getFrameInterval(), Frame::Hidden);
    }
}

bool Stage::runUntil(const std::function<bool()>& condition, int limit)
{
    // Checked before each frame, so a condition that already holds costs none.
    for (int i = 0; i < limit && !condition(); ++i)
        frames();
    return condition();
}

void Stage::press(Vec2 location)
{
    events().dispatchTouch(TouchPhase::Began, 0, _finger = location);
    frames();
}

void Stage::moveTo(Vec2 location)
{
    events().dispatchTouch(TouchPhase::Moved, 0, _finger = location);
    frames();
}

void Stage::lift()
{
    events().dispatchTouch(TouchPhase::Ended, 0, _finger);
    frames();
}

void Stage::tap(Vec2 location)
{
    press(location);
    lift();
}

void Stage::drag(Vec2 from, Vec2 to, int steps)
{
    press(from);
    // Step 0 is the press itself: from x 0 to 100 in 10 steps, the moves go to 10, 20 and on to
    // 100.
    for (int step = 1; step <= steps; ++step)
        moveTo(glm::mix(from, to, float(step) / steps));
    lift();
}

Image Stage::picture()
{
    director().repaint();
    return director().getWindow()->readPixels();
}

Color Stage::colorAt(Vec2 location)
{
    const Image image = picture();
    // Image rows count from the top: in a picture 480 high, y 0 is row 479.
    return image.getPixel(location.x, image.getHeight() - 1 - location.y).rgb();
}

} // namespace support
