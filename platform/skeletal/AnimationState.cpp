/*
 * Plays animations on numbered tracks, turning elapsed time into a pose and into calls to
 * listeners. update() advances the clocks and starts queued entries; apply() rebuilds the pose
 * from the setup pose, in ascending order of tracks, and then reports what fell due. The two
 * belong in turn, because update() starts a queued entry by the reportedTime that apply() left
 * behind. Listeners may call back into the state, so entries are held by shared pointer and tracks
 * are looked at again after a raise().
 */
#include "platform/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skeletal {
namespace {

/// Keeps a sum of frame times from falling just short of a key.
constexpr double TimeTolerance = 1e-4;
/// Bounds the work of one update, whatever time it is given.
constexpr float LongestStep = 60;

Placement mixed(const Placement& from, const Placement& to, float amount)
{
    // The turn goes the short way round, between -180 and 180 degrees. From 350 to 10 the
    // difference is -340, the turn 20, and halfway the rotation is 360.
    const float turn = std::remainder(to.rotation - from.rotation, 360.f);
    return {glm::mix(from.position, to.position, amount), from.rotation + turn * amount,
            glm::mix(from.scale, to.scale, amount)};
}

} // namespace

float AnimationStateData::getMix(const std::string& from, const std::string& to) const
{
    // The order of the pair counts, and a pair without a mix cuts over at once.
    const auto found = _mixes.find({from, to});
    return found == _mixes.end() ? 0 : found->second;
}

float TrackEntry::getAnimationTime() const
{
    const double duration = animation->duration;
    // At time 4.5 an animation of 2 seconds shows 0.5 when it loops and 2 when it does not. The
    // duration check keeps a zero out of fmod, which would give NaN.
    return float(loop && duration > 0 ? std::fmod(time, duration) : std::min(time, duration));
}

TrackEntry* AnimationState::setAnimation(int track, const AnimationData& animation, bool loop)
{
    const auto entry = std::make_shared<TrackEntry>(TrackEntry{&animation, loop});
    _tracks[track].queue.clear();
    start(track, entry);
    return getCurrent(track) == entry.get() ? entry.get() : nullptr;
}

TrackEntry* AnimationState::addAnimation(int index, const AnimationData& animation, bool loop, float delay)
{
    Track& track = _tracks[index];
    if (!track.current)
        return setAnimation(index, animation, loop);
    const TrackEntry& last = track.queue.empty() ? *track.current : *track.queue.back();
    // After an animation of 2 seconds, a delay of 0 becomes 2 and -0.5 becomes 1.5.
    if (delay <= 0)
        delay += last.animation->duration;
    return track.queue.emplace_back(std::make_shared<TrackEntry>(TrackEntry{&animation, loop, delay})).get();
}

TrackEntry* AnimationState::getCurrent(int track) const
{
    const auto found = _tracks.find(track);
    return found == _tracks.end() ? nullptr : found->second.current.get();
}

void AnimationState::clearTrack(int track)
{
    const Entry cleared = _tracks[track].current;
    _tracks[track].queue.clear();
    end(track);
    // The listener may have started something else, which then stands.
    if (_tracks[track].current == cleared)
        _tracks[track] = {};
}

void AnimationState::clearTracks()
{
    for (const auto& [index, track] : _tracks)
        clearTrack(index);
}

void AnimationState::start(int index, const Entry& entry)
{
    Track& track = _tracks[index];
    const Entry previous = track.current;
    end(index);
    // A listener that heard the End may have set another entry, which must get its own End before
    // it is overwritten. The mix is still taken from the entry that was current at first.
    if (track.current != previous)
        end(index);
    track.current = entry;
    track.mixDuration = previous ? _data->getMix(previous->animation->name, entry->animation->name) : 0;
    track.fading = track.mixDuration > 0 ? previous : nullptr;
    raise(index, entry, EventType::Start);
}

/// The entry is still current while its end is raised, and a listener that replaces it does not raise it again.
void AnimationState::end(int track)
{
    const Entry entry = _tracks[track].current;
    if (!entry || std::ranges::find(_ending, entry) != _ending.end())
        return;
    _ending.push_back(entry);
    raise(track, entry, EventType::End);
    _ending.pop_back();
}

void AnimationState::update(float seconds)
{
    seconds = std::clamp(seconds, 0.f, LongestStep);
    for (auto& [index, track] : _tracks) {
        // By the reported time, so that an entry completes before the next one takes over.
        if (!track.queue.empty() && track.current->reportedTime >= track.queue.front()->delay) {
            const Entry next = track.queue.front();
            track.queue.pop_front();
            start(index, next);
        }
        // A listener that heard the change may have cleared the track.
        if (!track.current)
            continue;
        track.current->time += seconds;
        if (track.current->time >= track.mixDuration)
            track.fading.reset();
        if (track.fading)
            track.fading->time += seconds;
    }
}

void AnimationState::apply(Skeleton& skeleton)
{
    if (std::ranges::none_of(_tracks, [](const auto& track) { return track.second.current != nullptr; }))
        return;
    skeleton.setBonesToSetupPose();
    skeleton.setSlotsToSetupPose();
    for (const auto& [index, track] : _tracks)
        if (track.current)
            pose(track, skeleton);
    // Reporting waits until the tracks are posed, so that listeners find the bones' local
    // placements complete.
    for (const auto& [index, track] : _tracks)
        if (track.current)
            report(index);
}

void AnimationState::pose(const Track& track, Skeleton& skeleton) const
{
    const TrackEntry& current = *track.current;
    skeleton.applySlots(*current.animation, current.getAnimationTime());
    if (!track.fading)
        return skeleton.applyBones(*current.animation, current.getAnimationTime());

    // Both start from the same pose, so a bone that only one of them moves fades too.
    std::vector<Bone> faded = skeleton.bones;
    skeleton.applyBones(*track.fading->animation, track.fading->getAnimationTime());
    // Now `faded` holds the old animation's pose and the skeleton has its starting pose back.
    // Swapping the elements leaves the bones at their addresses.
    std::ranges::swap_ranges(faded, skeleton.bones);
    skeleton.applyBones(*current.animation, current.getAnimationTime());
    // At 0.05 seconds into a mix of 0.2 the amount is 0.25. An entry fades only with a mix above
    // 0, so this does not divide by zero.
    const auto amount = float(current.time / track.mixDuration);
    for (size_t bone = 0; bone < faded.size(); ++bone)
        skeleton.bones[bone].local = mixed(faded[bone].local, skeleton.bones[bone].local, amount);
}

void AnimationState::report(int track)
{
    const Entry entry = _tracks[track].current;
    const double duration = entry->animation->duration;
    const double until = entry->time + TimeTolerance;
    // The window excludes `since` and includes `until`, so that successive calls do not raise a
    // moment twice. The initial -1 lets an event at time 0 through.
    const double since = std::exchange(entry->reportedTime, until);
    const auto isDue = [&](double time) { return since < time && time <= until && getCurrent(track) == entry.get(); };

    const bool repeats = entry->loop && duration > TimeTolerance;
    const int lastLoop = repeats ? int(until / duration) : 0;
    // With a duration of 2 and a window from 1.9 to 4.1, loops 0 to 2 are searched and Complete
    // comes with counts 1 and 2. Without the floor at 0, a fresh loop of 0.5 seconds would begin
    // at loop -2 and raise a Complete with count 0.
    for (int loop = repeats ? int(std::max(since, 0.0) / duration) : 0; loop <= lastLoop; ++loop) {
        for (const Event& event : entry->animation->events)
            if (isDue(loop * duration + event.time))
                raise(track, entry, EventType::Event, &event);
        if (isDue((loop + 1) * duration))
            raise(track, entry, EventType::Complete, nullptr, loop + 1);
    }
}

// Both listeners are copied before the first call, so a change that one makes to the other counts
// from the next raise.
void AnimationState::raise(int track, const Entry& entry, EventType type, const Event* event, int loopCount) const
{
    // Copies, because a listener may replace itself.
    for (const Listener& hear : {entry->listener, listener})
        if (hear)
            hear(track, type, event, loopCount);
}

} // namespace skeletal
