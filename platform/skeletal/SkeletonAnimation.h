/*
 * Adds named animations and listeners to a drawable skeleton node. Names are looked up in the
 * skeleton's data and passed to an AnimationState, which update() steps, applies to the skeleton
 * and follows with new world matrices. What the state raises comes back through two virtual
 * methods, one for listeners of the whole node and one for those of a single entry. Both the node
 * and its state can be let go from inside a listener, so calls that raise events hold on to what
 * they still need.
 */
#pragma once

#include "platform/engine/core/Log.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletonRendererBase.h"

namespace spine {

using StartListener = std::function<void(int track)>;
using EndListener = std::function<void(int track)>;
using CompleteListener = std::function<void(int track, int loopCount)>;
using EventListener = std::function<void(int track, const skeletal::Event* event)>;

// The node owns one such set for its tracks in general, and an entry gets its own on demand, kept
// in its rendererObject.
struct Listeners {
    /// Calls a copy, so that a listener may replace itself.
    void notify(int track, skeletal::EventType type, const skeletal::Event* event, int loopCount) const
    {
        const auto call = [](auto listener, auto... arguments) {
            // Calling an empty std::function would throw.
            if (listener)
                listener(arguments...);
        };
        switch (type) {
        case skeletal::EventType::Start: return call(onStart, track);
        case skeletal::EventType::End: return call(onEnd, track);
        case skeletal::EventType::Complete: return call(onComplete, track, loopCount);
        case skeletal::EventType::Event: return call(onEvent, track, event);
        }
    }

    StartListener onStart;
    EndListener onEnd;
    CompleteListener onComplete;
    EventListener onEvent;
};

/// Animations and their listeners on top of a `SkeletonRendererBase` that can draw. The owner calls `update`.
template <class Renderer>
class SkeletonAnimationImpl : public Renderer {
public:
    using Entry = skeletal::TrackEntry;

    static SkeletonAnimationImpl* createWithData(std::shared_ptr<const skeletal::SkeletonData> data)
    {
        // The state is made only after the renderer's own init has succeeded; a null node passes
        // through.
        return initialized(engine::makeWithInit<SkeletonAnimationImpl>(std::move(data)));
    }
    /// The atlas is a file's name or a loaded one. Null when a file is missing or damaged.
    static SkeletonAnimationImpl* createWithFile(const std::string& skeletonFile, const auto& atlas, float scale = 1)
    {
        return initialized(engine::makeWithInit<SkeletonAnimationImpl>(skeletonFile, atlas, scale));
    }

    void initialize() { setAnimationStateData(spAnimationStateData_create()); }
    /// Starts afresh with mixing times that several nodes may share.
    void setAnimationStateData(std::shared_ptr<skeletal::AnimationStateData> data)
    {
        // The old state goes with its entries and queues, so pointers from getState() or to
        // entries must not be kept across this call.
        _state = spAnimationState_create(std::move(data));
        // The binding holds a plain pointer, which does not keep the node alive. Overrides of the
        // virtual method are still reached through it.
        _state->listener = std::bind_front(&SkeletonAnimationImpl::onAnimationStateEvent, this);
    }
    skeletal::AnimationState* getState() const { return _state.get(); }
    void setMix(const std::string& from, const std::string& to, float seconds)
    {
        // The time goes into the shared data, so it affects other nodes that use the same data. A
        // fade under way keeps its length, because the state reads the mix when an entry starts.
        spAnimationStateData_setMixByName(_state->getData(), from, to, seconds);
    }

    /// These return null, and change nothing, for an unknown name.
    Entry* setAnimation(int track, const std::string& name, bool loop)
    {
        const skeletal::AnimationData* animation = findAnimation(name);
        return animation ? spAnimationState_setAnimation(*holdState(), track, *animation, loop) : nullptr;
    }
    Entry* addAnimation(int track, const std::string& name, bool loop, float delay = 0)
    {
        const skeletal::AnimationData* animation = findAnimation(name);
        return animation ? spAnimationState_addAnimation(*holdState(), track, *animation, loop, delay) : nullptr;
    }
    /// Its name is `getCurrent(track)->animation->name`. Null on an empty track.
    Entry* getCurrent(int track = 0) const { return _state->getCurrent(track); }
    // The temporary pointer lasts until the call returns, even if an End listener sets new state
    // data.
    void clearTracks() { holdState()->clearTracks(); }
    void clearTrack(int track = 0) { holdState()->clearTrack(track); }

    void setStartListener(StartListener listener) { _listeners.onStart = std::move(listener); }
    void setEndListener(EndListener listener) { _listeners.onEnd = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _listeners.onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { _listeners.onEvent = std::move(listener); }
    // The entry must not be null, which setAnimation() and addAnimation() can return. An entry
    // from setAnimation() has already had its Start by the time it is returned, so this is of use
    // for entries still waiting in a queue.
    void setTrackStartListener(Entry* entry, StartListener listener) { listenersOf(*entry).onStart = listener; }
    void setTrackEndListener(Entry* entry, EndListener listener) { listenersOf(*entry).onEnd = listener; }
    void setTrackCompleteListener(Entry* entry, CompleteListener listener)
    {
        listenersOf(*entry).onComplete = listener;
    }
    void setTrackEventListener(Entry* entry, EventListener listener) { listenersOf(*entry).onEvent = listener; }

    void update(float seconds) override
    {
        // A listener may remove the node.
        const engine::Ref<engine::Node> alive = this;
        Renderer::update(seconds);
        // The state is fetched anew for each step, since a listener may replace it during the
        // first. With a time scale of 0.5, a frame of 0.04 seconds advances the animations by
        // 0.02.
        spAnimationState_update(*holdState(), seconds * this->getTimeScale());
        spAnimationState_apply(*holdState(), this->getSkeleton());
        // Applying changes just the local placements, so the matrices have to follow it.
        spSkeleton_updateWorldTransform(this->getSkeleton());
    }

    virtual void onAnimationStateEvent(int track, skeletal::EventType type, const skeletal::Event* event, int loopCount)
    {
        _listeners.notify(track, type, event, loopCount);
    }
    virtual void onTrackEntryEvent(int track, skeletal::EventType type, const skeletal::Event* event, int loopCount)
    {
        // The state raises an entry's events while that entry is current, so the track number is
        // enough to find its listeners. The cast shares ownership, which keeps the set alive while
        // one of them replaces the entry.
        if (const Entry* entry = getCurrent(track); entry && entry->rendererObject)
            std::static_pointer_cast<Listeners>(entry->rendererObject)->notify(track, type, event, loopCount);
    }

private:
    static SkeletonAnimationImpl* initialized(SkeletonAnimationImpl* node)
    {
        if (node)
            node->initialize();
        return node;
    }

    /// For a call that raises events, whose listeners may replace the state.
    std::shared_ptr<skeletal::AnimationState> holdState() const { return _state; }

    const skeletal::AnimationData* findAnimation(const std::string& name) const
    {
        // A miss is logged and reported here, and callers then leave the state untouched.
        const skeletal::AnimationData* animation = this->getSkeleton().getData().findAnimation(name);
        if (!animation) {
            engine::logWarning(engine::format("Spine: Animation not found: %s", name.c_str()));
            engine::reportMiss("motion", name);
        }
        return animation;
    }

    Listeners& listenersOf(Entry& entry)
    {
        // The first listener set on an entry creates the set and hooks it up; later ones fill in
        // the same set. The cast below is unchecked, so rendererObject must not be used for
        // anything else.
        if (!entry.rendererObject) {
            entry.rendererObject = std::make_shared<Listeners>();
            entry.listener = std::bind_front(&SkeletonAnimationImpl::onTrackEntryEvent, this);
        }
        return *static_cast<Listeners*>(entry.rendererObject.get());
    }

    // Shared so that holdState() can keep it through a call in which a listener replaces it.
    std::shared_ptr<skeletal::AnimationState> _state;
    Listeners _listeners;
};

} // namespace spine
