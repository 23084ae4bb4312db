// Plays the running game as a person would: by looking at the screen and touching it, one frame of 1/30 s at a time.
#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/Script.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class TextReceiver;
}

namespace drive {

/// A player's frames, each one step of the game's clock.
constexpr int FramesPerSecond = 30;

/// The one finger that a player touches with, through the dispatcher as a person's.
void touch(engine::TouchPhase phase, engine::Vec2 location);
/// Types into the field that has the focus, in this frame.
void typeInto(engine::TextReceiver& field, const std::string& text);
/// What holds the touch in progress, front-most last. A listener with a fixed priority has no node.
std::vector<engine::Node*> touchClaimers();
/// Whether the touch in progress is held by the target, by something on it or by something it lies in. A listener
/// with a fixed priority has no node, and may well be the target's.
bool claims(const engine::Node& target);

class Player {
public:
    using Command = std::function<void(const std::string& argument)>;

    /// `beforeFrame` advances whatever runs beside the game.
    explicit Player(std::function<void()> beforeFrame = {});
    Player(const Player&) = delete;

    void addCommand(std::string name, Command command) { _commands[std::move(name)] = std::move(command); }

    /// Throws Failure, which names the step's place. A miss that no `allow-miss` covers is a failure too.
    void run(const Step& step);
    /// Several lines at once, for tests.
    void run(const std::string& lines);

    /// Each frame first waits for outstanding requests and jobs.
    void frames(int count = 1, engine::Frame kind = engine::Frame::Hidden);
    /// Returns whether the condition came true within the patience.
    bool runUntil(const std::function<bool()>& condition);
    /// Lets frames pass while requests are outstanding, in real time, to see what a player with a slow line sees.
    void setWaitsForWork(bool waits) { _waitsForWork = waits; }

    /// For benchmarks. Hears the seconds of each frame with the touches that followed it, but without the waiting.
    void setFrameObserver(std::function<void(double)> observer) { _frameObserver = std::move(observer); }
    /// Looks at each frame once it is drawn, also while the finger holds or drags. What it throws ends the step there,
    /// with the finger lifted off unseen.
    void setFrameWatch(std::function<void()> watch) { _frameWatch = std::move(watch); }

    void tapAt(engine::Vec2 location, int heldFrames = 1);
    /// Keeps the finger down for as long as `meanwhile` runs.
    void holdAt(engine::Vec2 location, const std::function<void()>& meanwhile);
    /// Keeps the finger still at the end for `heldFrames` before it lets go.
    void drag(engine::Vec2 from, engine::Vec2 to, int heldFrames = 1);
    void savePicture(const std::string& path);

    /// What plays again what was played so far: each step as it stands, but each monkey as the touches and keys that
    /// it played, each at its frame, so that a failed run plays again without its seed (`touch`, `keys`).
    const std::vector<std::string>& transcript() const { return _transcript; }
    bool playedAMonkey() const { return _playedAMonkey; }

private:
    using Finder = std::function<std::vector<engine::Node*>()>;

    void addLookingCommands();
    void addTouchingCommands();
    void dispatch(const Step& step);
    bool holds(const std::string& condition, const std::string& argument) const;
    void repeatUntil(const std::string& argument);
    void tap(const Finder& find, int heldFrames = 1);
    bool tryTap(engine::Node& target, int heldFrames, std::string& obstacle);
    void whileDown(engine::Vec2 location, const std::function<void()>& meanwhile);
    void checkMisses();

    std::function<void()> _beforeFrame;
    std::function<void(double)> _frameObserver;
    std::function<void()> _frameWatch;
    std::chrono::steady_clock::time_point _frameStart = std::chrono::steady_clock::now();
    std::map<std::string, Command> _commands;
    std::vector<std::string> _allowedMisses;
    MonkeyMemory _monkeyMemory; ///< Over the whole script.
    std::vector<std::string> _transcript;
    bool _playedAMonkey = false;
    int _patience = 30 * 30; ///< In frames.
    bool _waitsForWork = true;
};

} // namespace drive
