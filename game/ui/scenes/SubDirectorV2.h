// A stack of screens that animate in and out. Transitions are queued, and start on the second update after the request.
#pragma once

#include "game/base/NodeHelper.h"
#include "platform/engine/input/EventListener.h"

#include <deque>

namespace QVN {

class SubDirectorV2Impl;

class SubSceneV2 : public engine::Node, public Helper::TouchGate {
public:
    using Completion = std::function<void()>;

    using Node::init;
    virtual bool init(SubDirectorV2Impl* subDirector);
    void onEnter() override;
    void onExit() override;

    SubDirectorV2Impl* getSubDirector() const { return _subDirector; }
    /// Whether this is the top of its sub-director's stack.
    bool isActive() const override;

    void playInAnimation(Completion completion);
    void playOutAnimation(Completion completion);
    void onCompleteInAnimation() { _complete(_inCompletion); }
    void onCompleteOutAnimation() { _complete(_outCompletion); }
    /// The completion runs now, and the animation's own end is ignored.
    void forceEndInAnimation();
    void forceEndOutAnimation();

protected:
    virtual void playInAnimationImpl(Completion completion) { completion(); }
    virtual void playOutAnimationImpl(Completion completion) { completion(); }
    virtual void forceEndInAnimationImpl() {}
    virtual void forceEndOutAnimationImpl() {}

private:
    Completion _beginAnimation(void (SubSceneV2::*onComplete)());
    void _complete(Completion& completion);

    bool _animating = false;
    uint32_t _generation = 0;
    engine::Ref<engine::TouchListener> _touchListener;
    Completion _inCompletion, _outCompletion;
    SubDirectorV2Impl* _subDirector = nullptr;
};

class SubDirectorV2Impl : public engine::Node {
public:
    void pushSubScene(SubSceneV2* subScene);
    void popSubScene();
    void replaceSubScene(SubSceneV2* subScene);
    SubSceneV2* getRunningSubScene() const;
    bool isTransitioning() const { return _incoming || _outgoing; }

    void onEnter() override;
    void update(float seconds) override;

private:
    engine::Ref<SubSceneV2> _takeTop();
    void runTransition(engine::Ref<SubSceneV2> incoming, engine::Ref<SubSceneV2> outgoing);
    void runTransitionImpl(SubSceneV2* incoming, SubSceneV2* outgoing);

    engine::Ref<SubSceneV2> _incoming, _outgoing;
    std::vector<engine::Ref<SubSceneV2>> _stack;
    std::deque<std::function<void()>> _pending;
};

/// A sub-director whose screens all derive from `T`.
template <class T>
class SubDirectorV2 : public SubDirectorV2Impl {
public:
    static SubDirectorV2* create() { return engine::make<SubDirectorV2>(); }

    void pushSubScene(T* subScene) { SubDirectorV2Impl::pushSubScene(subScene); }
    void replaceSubScene(T* subScene) { SubDirectorV2Impl::replaceSubScene(subScene); }
    T* getRunningSubScene() const { return static_cast<T*>(SubDirectorV2Impl::getRunningSubScene()); }
};

/// Makes the screen `T`, whose `init` gets the arguments, its sub-director first.
template <class T>
struct CreateSubSceneHelperV2 {
    template <class... Arguments>
    static T* createSubScene(Arguments&&... arguments)
    {
        return engine::makeWithInit<T>(std::forward<Arguments>(arguments)...);
    }
};

} // namespace QVN
