// Plays a layout file's animation on any node: tracks bind to that node's subtree by name, and the rest are ignored.
//
// Run it with `runAction` and start it with `play` or a `goto`, in either order. It stays on the node when it has
// finished but writes nothing more. Where two timelines animate one property, the one that started playing last wins.
#pragma once

#include "platform/engine/actions/Action.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TimelineData;
struct TimelineKey;
struct TimelineTrack;

class Timeline : public Action {
public:
    struct Range {
        int startFrame = 0, endFrame = 0;
    };

    /// A fresh, paused instance. Null when the file is missing or damaged.
    static Timeline* create(const std::string& layoutName);
    Timeline(std::shared_ptr<const TimelineData> data, std::string name);
    ~Timeline() override;

    bool hasClip(const std::string& clip) const;
    /// Frames 0 to 0, and a miss, for an unknown clip.
    Range getClip(const std::string& clip) const;
    int getDuration() const;

    /// Poses the clip's first frame at once. An unknown clip is a miss and changes nothing.
    void play(const std::string& clip, bool loop = false);
    /// Plays to the end of the whole timeline.
    void gotoFrameAndPlay(int startFrame, bool loop = false);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume();
    bool isPlaying() const { return _playing; }
    int getCurrentFrame() const { return int(_frame); }

    // Callbacks run from the frame's step, never from `play`, also for frames that the step passes over. Each may
    // remove the node or start another clip. An empty function clears one.

    /// At the end of whatever plays, on each pass of a loop; after the clip's end function.
    void setLastFrameCallback(std::function<void()> callback) { _onLastFrame = std::move(callback); }
    void setClipEndCallback(const std::string& clip, std::function<void()> callback);
    void setFrameEventCallback(std::function<void(const std::string& event)> callback)
    {
        _onEvent = std::move(callback);
    }

    void startWithTarget(Node* target) override;
    void step(float seconds) override;
    bool isDone() const override { return false; }
    void stop() override;
    Timeline* clone() const override;

private:
    struct TrackState {
        bool superseded = false;
        const TimelineKey* shownImage = nullptr;
    };

    void start(Range range, bool loop, bool playing);
    void takeOver();
    void yield(const Node* node, const TimelineTrack& rival);
    void pose();
    bool fireFramesThrough(int lastFrame);
    void fireClipEnds(int frame);
    void finishPass(float overshoot);

    std::shared_ptr<const TimelineData> _data;
    std::string _name;
    std::vector<TrackState> _tracks;
    Range _range;
    float _frame = 0;
    int _firedThrough = -1;
    bool _playing = false, _loop = false, _started = false, _running = false;
    unsigned _turn = 0; ///< Rises with every start and stop, so that a step can tell that a callback has interfered.
    std::function<void()> _onLastFrame;
    std::map<std::string, std::function<void()>> _onClipEnd;
    std::function<void(const std::string&)> _onEvent;
};

} // namespace engine
