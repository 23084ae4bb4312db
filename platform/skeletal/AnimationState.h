// Which animations a skeleton is playing: one on each track, higher tracks over lower ones, each with a queue.
//
// An animation that does not loop stays current on its last pose. Listeners may change the state; what an entry still
// had to report when it was replaced is dropped.
#pragma once

#include "platform/skeletal/Skeleton.h"

#include <deque>
#include <functional>

namespace skeletal {

/// End comes when an entry is replaced or cleared, Complete at the end of every loop.
enum class EventType { Start, End, Complete, Event };

using Event = EventKey;
/// The event is null, and the loop count 0, for the types that have none.
using Listener = std::function<void(int track, EventType type, const Event* event, int loopCount)>;

/// How long one animation takes to fade into another.
class AnimationStateData {
public:
    void setMix(const std::string& from, const std::string& to, float seconds) { _mixes[{from, to}] = seconds; }
    float getMix(const std::string& from, const std::string& to) const;

private:
    std::map<std::pair<std::string, std::string>, float> _mixes;
};

/// Lives until it is replaced or cleared.
struct TrackEntry {
    /// The moment of the animation that shows.
    float getAnimationTime() const;

    const AnimationData* animation = nullptr;
    bool loop = false;
    float delay = 0; ///< From the start of the entry before it.
    double time = 0;
    double reportedTime = -1; ///< Events up to here have been raised.
    Listener listener;        ///< Hears before the state's.
    std::shared_ptr<void> rendererObject;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationStateData> data) : _data(std::move(data)) {}

    AnimationStateData& getData() const { return *_data; }
    /// Also empties the track's queue. Null when a listener has replaced the entry at once.
    TrackEntry* setAnimation(int track, const AnimationData& animation, bool loop);
    /// Starts `delay` seconds after the last queued entry does; a delay of 0 or less counts from that entry's end.
    TrackEntry* addAnimation(int track, const AnimationData& animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    /// The skeleton keeps its pose.
    void clearTrack(int track);
    void clearTracks();

    void update(float seconds);
    /// Poses the skeleton, then raises what has happened since the last call.
    void apply(Skeleton& skeleton);

    Listener listener;

private:
    using Entry = std::shared_ptr<TrackEntry>;
    struct Track {
        Entry current;
        Entry fading;
        float mixDuration = 0;
        std::deque<Entry> queue;
    };

    void start(int track, const Entry& entry);
    void end(int track);
    void pose(const Track& track, Skeleton& skeleton) const;
    void report(int track);
    void raise(int track, const Entry& entry, EventType type, const Event* event = nullptr, int loopCount = 0) const;

    std::shared_ptr<AnimationStateData> _data;
    std::map<int, Track> _tracks; ///< Never erased from, so that a listener cannot upset a loop over it.
    std::vector<Entry> _ending;
};

} // namespace skeletal

// The calls through which the animation node drives the runtime.

inline std::shared_ptr<skeletal::AnimationStateData> spAnimationStateData_create()
{
    return std::make_shared<skeletal::AnimationStateData>();
}

inline void spAnimationStateData_setMixByName(skeletal::AnimationStateData& data, const std::string& from,
                                              const std::string& to, float seconds)
{
    data.setMix(from, to, seconds);
}

inline std::shared_ptr<skeletal::AnimationState>
spAnimationState_create(std::shared_ptr<skeletal::AnimationStateData> data)
{
    return std::make_shared<skeletal::AnimationState>(std::move(data));
}

inline skeletal::TrackEntry* spAnimationState_setAnimation(skeletal::AnimationState& state, int track,
                                                           const skeletal::AnimationData& animation, bool loop)
{
    return state.setAnimation(track, animation, loop);
}

inline skeletal::TrackEntry* spAnimationState_addAnimation(skeletal::AnimationState& state, int track,
                                                           const skeletal::AnimationData& animation, bool loop,
                                                           float delay)
{
    return state.addAnimation(track, animation, loop, delay);
}

inline void spAnimationState_update(skeletal::AnimationState& state, float seconds)
{
    state.update(seconds);
}

inline void spAnimationState_apply(skeletal::AnimationState& state, skeletal::Skeleton& skeleton)
{
    state.apply(skeleton);
}

inline void spSkeleton_update(skeletal::Skeleton& skeleton, float seconds)
{
    skeleton.time += seconds;
}

inline void spSkeleton_updateWorldTransform(skeletal::Skeleton& skeleton)
{
    skeleton.updateWorldTransform();
}
