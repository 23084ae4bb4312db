/*
 * Runs a frame and keeps the stack of scenes. Replacing, pushing and popping only edit the stack;
 * switchScene later compares its top with the running scene and does the exit and enter. A fade
 * holds that comparison back until the old scene is covered. Scenes that leave are cleaned up
 * either by drop, when they are not running, or by switchScene, when they are.
 */
#include "platform/engine/scene/Director.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/FreeMemory.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/scene/StatisticsDisplay.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

/// How long the colour of a fade takes to lift off the new scene.
constexpr float RevealSeconds = 0.2f;

/// What the pictures that no screen shows any more may keep taking, so that going back to a screen seen a moment ago
/// decodes nothing again.
constexpr size_t KeptPictureBytes = size_t(16) << 20;

} // namespace

Director::~Director() = default;

void Director::openWindow(const std::string& title)
{
    // The window copies the design size, so setDesignSize has to come first.
    if (!_window)
        _window = std::make_unique<Window>(title, _designSize);
}

Size Director::getFrameSize() const
{
    if (!_window)
        return _designSize;
    const auto viewport = _window->getViewport();
    return Size(viewport.width, viewport.height);
}

Mat4 Director::getProjection2D() const
{
    return glm::ortho(0.f, _designSize.width, 0.f, _designSize.height, -FlatDepth, FlatDepth);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    // A new request ends a fade in progress. Touches must come back here, since advanceFade will
    // no longer reach the line that enables them. The cover stays as it is and lifts from there.
    if (std::exchange(_fade.seconds, 0) > 0)
        events().setTouchEnabled(true);
    if (_stack.empty())
        _stack.emplace_back(scene);
    else if (_stack.back() != scene)
        drop(std::exchange(_stack.back(), scene));
}

void Director::replaceSceneWithFade(Scene* scene, float seconds, Color color)
{
    // This comes first because it cancels any earlier fade. With no running scene there is nothing
    // to cover, and a duration of 0 means that no fade is on, so both cases change scene without
    // one.
    replaceScene(scene);
    if (!scene || !_running || seconds <= 0)
        return;
    _fade.color = color;
    _fade.seconds = seconds;
    events().setTouchEnabled(false);
}

void Director::pushScene(Scene* scene)
{
    if (scene)
        _stack.emplace_back(scene);
}

void Director::popScene()
{
    if (_stack.size() < 2)
        return;
    Ref<Scene> top = std::move(_stack.back());
    _stack.pop_back();
    drop(std::move(top));
}

void Director::popToRootScene()
{
    while (_stack.size() > 1)
        popScene();
}

/// The running scene is cleaned up when it exits; the caller may belong to any other, so that lives out the frame.
void Director::drop(Ref<Scene> scene)
{
    if (scene.get() == _running.get())
        return;
    scene->cleanup();
    _sceneLeft = true;
    // The extra reference is given up by the drain at the end of the step, so a caller inside this
    // scene can still finish.
    scene->retain();
    scene->autorelease();
}

Scene* Director::getRunningScene() const
{
    return _running;
}

void Director::setNotificationNode(Node* node)
{
    // The node has no parent to run its life cycle, so the director does. The Ref keeps the old
    // node alive until it is cleaned up.
    if (const Ref<Node> old = std::exchange(_notificationNode, node)) {
        old->onExit();
        old->cleanup();
    }
    if (node) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

Node* Director::getNotificationNode() const
{
    return _notificationNode;
}

void Director::setDisplayStats(bool shown)
{
    _statistics = shown ? std::make_unique<StatisticsDisplay>() : nullptr;
}

void Director::step(float seconds, Frame frame)
{
    // The first scene has no frame to wait for.
    if (!_running)
        switchScene();
    _deltaTime = seconds;
    advanceClock(seconds);
    scheduler().step(seconds);
    events().dispatch(AfterUpdateEvent);
    draw(frame);
    ++_totalFrames;
    advanceFade(seconds);
    // advanceFade sets the seconds to 0 in the step that completes the cover, so the change
    // happens in that same step, behind a full cover.
    if (_fade.seconds == 0)
        switchScene();
    // After the change of scene, so that what it let go of is freed before the pictures are looked
    // through.
    Object::drainAutoreleased();
    // The scene that left is gone by now, and with it most of what its screen took.
    if (std::exchange(_sceneLeft, false)) {
        textures().removeUnused(KeptPictureBytes);
        returnFreeMemory();
    }
}

void Director::repaint()
{
    draw(Frame::Painted);
}

void Director::draw(Frame frame)
{
    if (!_window)
        return;
    Renderer& target = renderer();
    target.beginFrame(_window->getViewport(), frame == Frame::Painted, _window->viewportIsWhole());
    if (_running)
        _running->render(target);
    target.renderPass(getProjection2D(), [&] {
        if (_fade.cover > 0) {
            // A cover of 0.5 gives an alpha of 127. The quad lies over the scene but under the
            // notification node, which a fade therefore never dims.
            const Rgba color(_fade.color, static_cast<uint8_t>(_fade.cover * 255));
            target.drawQuad({}, Quad::of({{0, 0}, _designSize}, {}, color.premultiplied()), Mat4(1));
        }
        if (_notificationNode)
            _notificationNode->visit(target, Mat4(1));
    });
    if (_statistics)
        target.renderPass(getProjection2D(), [&] { _statistics->draw(target, _deltaTime); });
    target.endFrame();
}

void Director::advanceFade(float seconds)
{
    // The comparison is exact because 0 is assigned, not computed. While lifting, a step of 1/30 s
    // takes off 1/30 / 0.2 = 0.167, so a full cover is gone in about six frames.
    if (_fade.seconds == 0) {
        _fade.cover = std::max(0.f, _fade.cover - seconds / RevealSeconds);
        return;
    }
    // A fade of 0.5 s at 30 frames a second adds 0.067 a step and covers the scene in about 15.
    _fade.cover += seconds / _fade.seconds;
    if (_fade.cover < 1)
        return;
    _fade.cover = 1;
    _fade.seconds = 0;
    events().setTouchEnabled(true);
}

// Only the top of the stack at this moment counts: a scene pushed and popped within one frame
// never enters.
void Director::switchScene()
{
    const auto top = [this] { return _stack.empty() ? nullptr : _stack.back().get(); };
    if (top() == _running)
        return;
    // Holds the old scene through its exit and clean-up, even if the stack has let go of it and
    // _running is overwritten.
    const Ref<Scene> old = _running;
    if (old) {
        old->onExit();
        // A scene still in the stack is merely covered, so it keeps its state for when it enters
        // again.
        if (std::ranges::find(_stack, old.get(), &Ref<Scene>::get) == _stack.end()) {
            old->cleanup();
            _sceneLeft = true;
        }
    }
    // Set before onEnter, so getRunningScene already gives the new scene there. A change requested
    // in onEnter edits the stack and waits for a later switchScene.
    _running = top();
    if (const Ref<Scene> scene = _running) {
        _entering = true;
        scene->onEnter();
        _entering = false;
        scene->onEnterTransitionDidFinish();
    }
}

void Director::clear()
{
    while (!_stack.empty()) {
        // drop passes over the running scene, which _running still holds; the switchScene below
        // finds the stack empty, then exits it and cleans it up.
        drop(_stack.back());
        _stack.pop_back();
    }
    switchScene();
    setNotificationNode(nullptr);
    setDisplayStats(false);
    _fade = {};
    // A fade cut short would otherwise leave touches off.
    events().setTouchEnabled(true);
    Object::drainAutoreleased();
}

Director& director()
{
    // Never deleted, so no scene or window is torn down among the other statics after main
    // returns.
    static Director& instance = *new Director;
    return instance;
}

} // namespace engine
