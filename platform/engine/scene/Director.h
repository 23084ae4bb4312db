// The frame and the stack of scenes.
//
// A frame is: the scheduler's step, the after-update event, the scene, the notification node, a pending change of
// scene, the deferred releases. Changes of scene wait for the frame's end, and the last request wins.
#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;
class StatisticsDisplay;
class Window;

/// A hidden frame visits the scene like any other but paints no pixel, which is much faster without a GPU.
enum class Frame { Painted, Hidden };

class Director {
public:
    ~Director();

    /// Opens the window and its GL context, unless it is open already. Throws std::runtime_error when it cannot.
    void openWindow(const std::string& title);
    Window* getWindow() const { return _window.get(); }

    /// The size of the window in the game's coordinates, whatever its size on the screen.
    void setDesignSize(Size size) { _designSize = size; }
    Size getWinSize() const { return _designSize; }
    /// The size in pixels of the area that the game is drawn to.
    Size getFrameSize() const;
    /// Window coordinates to clip space.
    Mat4 getProjection2D() const;

    void setFrameInterval(float seconds) { _frameInterval = seconds; }
    float getFrameInterval() const { return _frameInterval; }
    unsigned getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    /// Also starts the first scene.
    void replaceScene(Scene* scene);
    /// The old scene goes on running, untouchable, while it fades to `color`.
    void replaceSceneWithFade(Scene* scene, float seconds, Color color = Color::Black);
    /// Push and pop make the covered scene exit and enter again, without clean-up. The last scene is never popped.
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return _stack.size(); }
    /// True during the running scene's `onEnter`.
    bool isEnteringScene() const { return _entering; }

    /// Drawn above every scene. It is on stage from now on.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const;

    /// The frame rate, draw calls and vertices, in the lower-left corner.
    void setDisplayStats(bool shown);
    bool isDisplayStats() const { return _statistics != nullptr; }

    void step(float seconds, Frame frame = Frame::Painted);
    /// Paints the present state again without advancing it.
    void repaint();

    /// Asks the application's loop to end.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    /// Takes every scene and the notification node off stage and lets go of them.
    void clear();

private:
    struct Fade {
        Color color;
        float seconds = 0; ///< Of covering the old scene; 0 when there is none to cover.
        float cover = 0;
    };

    void draw(Frame frame);
    void advanceFade(float seconds);
    void switchScene();
    void drop(Ref<Scene> scene);

    std::unique_ptr<Window> _window;
    std::unique_ptr<StatisticsDisplay> _statistics;
    Size _designSize{640, 1136};
    float _frameInterval = 1.f / 30, _deltaTime = 0;
    unsigned _totalFrames = 0;
    bool _ending = false, _entering = false;
    bool _sceneLeft = false; ///< A scene left the stage for good during this frame.
    std::vector<Ref<Scene>> _stack;
    Ref<Scene> _running;
    Ref<Node> _notificationNode;
    Fade _fade;
};

Director& director();

} // namespace engine
