/*
 * Plays keyed tracks, events and clip ends on the subtree of a target node. `play` and the `goto`
 * calls end in `start`, which sets the range and frame; once the timeline also has a target,
 * `takeOver` silences the same tracks in other playing timelines and poses the first frame. Each
 * `step` then advances the frame, poses, fires what lies on the frames it passed, and ends or
 * wraps the pass. Callbacks may stop or restart the timeline in the middle of this, so the steps
 * check `_turn` or `_running` before going on.
 */
#include "platform/engine/layout/Timeline.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/NodeKinds.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {
namespace {

/// Keeps a sum of frame times from falling just short of a whole frame.
constexpr float FrameTolerance = 1e-3f;

// The set is never freed, so a timeline destroyed while the program exits can still erase itself
// from it.
std::unordered_set<Timeline*>& runningTimelines()
{
    static auto& timelines = *new std::unordered_set<Timeline*>;
    return timelines;
}

// A node counts as holding itself. A null `node` gives false.
bool holds(const Node* ancestor, const Node* node)
{
    while (node && node != ancestor)
        node = node->getParent();
    return node != nullptr;
}

// An empty path gives the node itself; a name that is not found ends the walk with null.
Node* follow(Node* node, const std::vector<std::string>& path)
{
    for (auto name = path.begin(); node && name != path.end(); ++name)
        node = node->getChildByName(*name);
    return node;
}

/// Looked up at every use: holding the node would upset its count, and views replace their children. The path may start
/// further down, because a view often runs the timeline of a layout that it has added below itself.
Node* findNode(Node* target, const TimelineTrack& track)
{
    if (Node* found = follow(target, track.path))
        return found;
    // A copy, because the search appends to it while walking it. This goes breadth first, so a
    // match nearer the target wins over a deeper one.
    std::vector<Node*> starts = target->getChildren();
    for (size_t i = 0; i < starts.size(); ++i) {
        if (Node* found = follow(starts[i], track.path))
            return found;
        const std::vector<Node*>& children = starts[i]->getChildren();
        starts.insert(starts.end(), children.begin(), children.end());
    }
    return nullptr;
}

// Holds both the key in force, for properties that switch, and the blended value, for those that
// glide. The key is a reference into the track, so a sample must not outlive it.
struct Sample {
    const TimelineKey& key;
    Vec3 value;
};

// Needs at least one key, in rising order of frames. With keys at 10 and 20 holding 0 and 100,
// frame 15 has progress 0.5 and gives 50 under linear easing. Before the first key and after the
// last, that key's value holds.
Sample sample(const TimelineTrack& track, float frame)
{
    const auto next = std::ranges::find_if(track.keys, [&](const TimelineKey& key) { return key.frame > frame; });
    const TimelineKey& key = next == track.keys.begin() ? *next : next[-1];
    if (next == track.keys.begin() || next == track.keys.end())
        return {key, key.value};
    // Never divides by zero: `next` lies strictly after `frame`, and `key` at or before it. Of two
    // keys on one frame, the later one is in force.
    const float progress = (frame - key.frame) / (next->frame - key.frame);
    return {key, glm::mix(key.value, next->value, eased(key.easing, progress))};
}

// Clamped before the cast, since a float outside the range of the type has no defined conversion:
// 260 gives 255, and 127.6 gives 128.
uint8_t channel(float value)
{
    return uint8_t(std::lround(std::clamp(value, 0.f, 255.f)));
}

void write(Node* node, TrackProperty property, const Sample& now)
{
    switch (property) {
    case TrackProperty::X: return node->setPositionX(now.value.x);
    case TrackProperty::Y: return node->setPositionY(now.value.x);
    case TrackProperty::ScaleX: return node->setScaleX(now.value.x);
    case TrackProperty::ScaleY: return node->setScaleY(now.value.x);
    case TrackProperty::Rotation: return node->setRotation(now.value.x);
    case TrackProperty::Opacity: return node->setOpacity(channel(now.value.x));
    case TrackProperty::Color:
        return node->setColor({channel(now.value.r), channel(now.value.g), channel(now.value.b)});
    // Visibility and pictures are read from the key, not from the blended value, so they change on
    // the key's frame and not between two.
    case TrackProperty::Visible: return node->setVisible(now.key.value.x != 0);
    case TrackProperty::Image: return showImage(node, now.key.image);
    }
}

/// The callback may replace itself.
void callCopy(auto callback, const auto&... arguments)
{
    callback(arguments...);
}

// Both ends are inclusive: 0 to 10 and 10 to 20 overlap.
bool overlaps(const TimelineTrack& track, Timeline::Range range)
{
    return track.firstFrame <= range.endFrame && range.startFrame <= track.lastFrame;
}

} // namespace

Timeline* Timeline::create(const std::string& layoutName)
{
    const auto file = readLayoutFile(layoutName);
    // The pointer leads to the timeline but shares ownership of the whole file, so a purge of the
    // layout cache cannot free the data under a running timeline.
    return file ? make<Timeline>(std::shared_ptr<const TimelineData>(file, &file->timeline), layoutName) : nullptr;
}

// `_tracks` and `_range` read the member `_data`, which is declared before them and so is already
// filled; the parameter has been moved from by then.
Timeline::Timeline(std::shared_ptr<const TimelineData> data, std::string name)
    : _data(std::move(data)), _name(std::move(name)), _tracks(_data->tracks.size()), _range{0, _data->duration}
{
}

Timeline::~Timeline()
{
    runningTimelines().erase(this);
}

// Shares the data, but copies neither callbacks nor the state of play.
Timeline* Timeline::clone() const
{
    return make<Timeline>(_data, _name);
}

bool Timeline::hasClip(const std::string& clip) const
{
    return std::ranges::find(_data->clips, clip, &TimelineClip::name) != _data->clips.end();
}

Timeline::Range Timeline::getClip(const std::string& clip) const
{
    const auto found = std::ranges::find(_data->clips, clip, &TimelineClip::name);
    if (found != _data->clips.end())
        return {found->startFrame, found->endFrame};
    reportMiss("clip", _name + ":" + clip);
    return {};
}

int Timeline::getDuration() const
{
    return _data->duration;
}

void Timeline::play(const std::string& clip, bool loop)
{
    const Range range = getClip(clip);
    // `getClip` has reported an unknown clip by now. Its 0 to 0 could also be a real clip, hence
    // the second lookup.
    if (hasClip(clip))
        start(range, loop, true);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    gotoFrameAndPlay(startFrame, getDuration(), loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    // An end before the start shrinks to one frame: 30 to 20 plays 30 to 30.
    start({startFrame, std::max(startFrame, endFrame)}, loop, true);
}

void Timeline::gotoFrameAndPause(int frame)
{
    // Within what was playing, `resume` goes on to the same end.
    const bool within = _range.startFrame <= frame && frame <= _range.endFrame;
    // After playing 10 to 40, pausing at 25 keeps the end at 40; pausing at 60 in a timeline of 50
    // frames moves it to 60.
    start({frame, within ? _range.endFrame : std::max(frame, getDuration())}, false, false);
}

void Timeline::resume()
{
    // A finished pass has fired through its last frame, so resuming it does not play it again.
    if (_started)
        _playing = _firedThrough < _range.endFrame;
    else
        gotoFrameAndPlay(0);
}

void Timeline::setClipEndCallback(const std::string& clip, std::function<void()> callback)
{
    if (!hasClip(clip))
        reportMiss("clip", _name + ":" + clip);
    _onClipEnd[clip] = std::move(callback);
}

void Timeline::start(Range range, bool loop, bool playing)
{
    ++_turn;
    _range = range;
    _frame = range.startFrame;
    // One before the start, so that the next step also fires the events of the start frame itself.
    _firedThrough = range.startFrame - 1;
    _loop = loop;
    _playing = playing;
    _started = true;
    if (_running)
        takeOver();
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _running = true;
    runningTimelines().insert(this);
    if (_started)
        takeOver();
}

// The new turn makes a step that is still firing callbacks give up.
void Timeline::stop()
{
    ++_turn;
    _running = false;
    runningTimelines().erase(this);
}

void Timeline::takeOver()
{
    // Clears what earlier rivals had silenced, and forgets the shown pictures so that they are
    // written again.
    std::ranges::fill(_tracks, TrackState());
    // While paused, a timeline claims just the frame that it shows.
    const Range claimed = _playing ? _range : Range{getCurrentFrame(), getCurrentFrame()};
    for (Timeline* other : runningTimelines()) {
        if (other == this || !other->_playing)
            continue;
        // Two timelines can meet on a node only when one target lies within the other's subtree.
        if (!holds(getTarget(), other->getTarget()) && !holds(other->getTarget(), getTarget()))
            continue;
        for (const TimelineTrack& track : _data->tracks) {
            if (overlaps(track, claimed))
                other->yield(findNode(getTarget(), track), track);
        }
    }
    pose();
}

// Silences the tracks that write the rival's property on the same node. They stay silent until
// this timeline next starts or gets a target. A null node, for a track that found none, silences
// nothing.
void Timeline::yield(const Node* node, const TimelineTrack& rival)
{
    for (size_t i = 0; node && i < _tracks.size(); ++i) {
        const TimelineTrack& track = _data->tracks[i];
        if (track.property == rival.property && overlaps(track, _range) && findNode(getTarget(), track) == node)
            _tracks[i].superseded = true;
    }
}

void Timeline::pose()
{
    for (size_t i = 0; i < _tracks.size(); ++i) {
        const TimelineTrack& track = _data->tracks[i];
        // A track writes only while the current whole frame lies within its own frames, so outside
        // them the node is free for others.
        if (_tracks[i].superseded || !overlaps(track, {getCurrentFrame(), getCurrentFrame()}))
            continue;
        Node* node = findNode(getTarget(), track);
        if (!node)
            continue;
        const Sample now = sample(track, _frame);
        // A picture is written when its key changes, not at each pose; the exchange notes the key
        // in the same breath.
        if (track.property != TrackProperty::Image || std::exchange(_tracks[i].shownImage, &now.key) != &now.key)
            write(node, track.property, now);
    }
}

void Timeline::step(float seconds)
{
    if (!_playing || !_running)
        return;
    // A callback may remove the node and with it the last other reference to this timeline.
    const Ref<Timeline> alive(this);
    float reached = _frame + seconds * TimelineData::FramesPerSecond;
    // A sum of 11.9996 counts as 12, so that frame's events fire in this step and not in the next.
    if (std::abs(reached - std::round(reached)) < FrameTolerance)
        reached = std::round(reached);
    _frame = std::min(reached, float(_range.endFrame));
    pose();
    if (fireFramesThrough(getCurrentFrame()) && reached >= _range.endFrame)
        finishPass(reached - _range.endFrame);
}

/// False when a callback has stopped or restarted the timeline.
bool Timeline::fireFramesThrough(int lastFrame)
{
    const unsigned turn = _turn;
    while (_firedThrough < lastFrame && turn == _turn) {
        // Counted before the callbacks run, so that a restart from within one sets the counter
        // last.
        const int frame = ++_firedThrough;
        for (const TimelineEvent& event : _data->events) {
            if (event.frame == frame && turn == _turn && _onEvent)
                callCopy(_onEvent, event.name);
        }
        // The end of the range is left to `finishPass`, which fires its clip ends after the state
        // has moved on.
        if (frame < _range.endFrame && turn == _turn)
            fireClipEnds(frame);
    }
    return turn == _turn;
}

void Timeline::fireClipEnds(int frame)
{
    for (const TimelineClip& clip : _data->clips) {
        const auto callback = clip.endFrame == frame ? _onClipEnd.find(clip.name) : _onClipEnd.end();
        // Several clips may end on one frame; once a callback stops the timeline, the rest stay
        // quiet.
        if (callback != _onClipEnd.end() && callback->second && _running)
            callCopy(callback->second);
    }
}

void Timeline::finishPass(float overshoot)
{
    // The state moves on before the callbacks run, so that whatever they start is left alone.
    const int length = _range.endFrame - _range.startFrame;
    if (_loop) {
        // The excess carries into the next pass: in a loop from 0 to 20, reaching 23.5 continues
        // at 3.5. The remainder also covers a step longer than a whole pass, and a range of one
        // frame stays on it.
        _frame = _range.startFrame + (length > 0 ? std::fmod(overshoot, float(length)) : 0);
        _firedThrough = _range.startFrame - 1;
    } else {
        _playing = false;
    }
    // Copied first, so a clip end that replaces this callback does not change which one runs now.
    const auto onLastFrame = _onLastFrame;
    fireClipEnds(_range.endFrame);
    if (onLastFrame && _running)
        onLastFrame();
}

} // namespace engine
