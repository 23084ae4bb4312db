/*
 * Runs screen changes as queued transitions, in which one screen animates in while another
 * animates out. The stack changes at the request, but the children change only when update reaches
 * the queued step. Each screen reports the end of its animation through a completion, which clears
 * the director's `_incoming` or removes `_outgoing`. A transition that starts early first forces
 * the unfinished one to its end.
 */
#include "game/ui/scenes/SubDirectorV2.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {

bool SubSceneV2::init(SubDirectorV2Impl* subDirector)
{
    _subDirector = subDirector;
    _touchListener = engine::TouchListener::create();
    // Touches are claimed only while this screen animates.
    _touchListener->onBegan = [this](engine::Touch&) { return _animating; };
    return Node::init();
}

void SubSceneV2::onEnter()
{
    Node::onEnter();
    engine::events().add(_touchListener, this);
}

void SubSceneV2::onExit()
{
    engine::events().remove(_touchListener);
    Node::onExit();
}

bool SubSceneV2::isActive() const
{
    // Follows the stack and not the stage: a pushed screen is active at once, before its
    // transition has added it as a child.
    return _subDirector && _subDirector->getRunningSubScene() == this;
}

void SubSceneV2::playInAnimation(Completion completion)
{
    // Stored before the animation starts, because the default animation completes inside the call.
    _inCompletion = std::move(completion);
    playInAnimationImpl(_beginAnimation(&SubSceneV2::onCompleteInAnimation));
}

void SubSceneV2::playOutAnimation(Completion completion)
{
    _outCompletion = std::move(completion);
    playOutAnimationImpl(_beginAnimation(&SubSceneV2::onCompleteOutAnimation));
}

void SubSceneV2::forceEndInAnimation()
{
    ++_generation;
    forceEndInAnimationImpl();
    onCompleteInAnimation();
}

void SubSceneV2::forceEndOutAnimation()
{
    ++_generation;
    forceEndOutAnimationImpl();
    onCompleteOutAnimation();
}

SubSceneV2::Completion SubSceneV2::_beginAnimation(void (SubSceneV2::*onComplete)())
{
    _animating = true;
    // Each start or forced end raises the generation. An animation begun as 1 and forced to end
    // leaves it at 2, so its late callback finds 1 != 2 and does nothing.
    return weakly(this, [this, onComplete, generation = ++_generation] {
        if (generation == _generation)
            (this->*onComplete)();
    });
}

void SubSceneV2::_complete(Completion& completion)
{
    _animating = false;
    // Emptied before the call, so a completion runs once even if the end is reported again.
    Maybe::call(std::exchange(completion, nullptr));
}

void SubDirectorV2Impl::pushSubScene(SubSceneV2* subScene)
{
    if (!subScene)
        return;
    runTransition(subScene, getRunningSubScene());
    _stack.emplace_back(subScene);
}

void SubDirectorV2Impl::popSubScene()
{
    if (const auto top = _takeTop())
        runTransition(getRunningSubScene(), top);
}

void SubDirectorV2Impl::replaceSubScene(SubSceneV2* subScene)
{
    if (!subScene)
        return;
    runTransition(subScene, _takeTop());
    _stack.emplace_back(subScene);
}

SubSceneV2* SubDirectorV2Impl::getRunningSubScene() const
{
    return _stack.empty() ? nullptr : _stack.back().get();
}

void SubDirectorV2Impl::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void SubDirectorV2Impl::update(float)
{
    if (_pending.empty())
        return;
    // Taken off the queue before it runs, because a transition may queue others.
    const auto next = std::move(_pending.front());
    _pending.pop_front();
    Maybe::call(next);
}

engine::Ref<SubSceneV2> SubDirectorV2Impl::_takeTop()
{
    const engine::Ref<SubSceneV2> top = getRunningSubScene();
    if (top)
        _stack.pop_back();
    return top;
}

void SubDirectorV2Impl::runTransition(engine::Ref<SubSceneV2> incoming, engine::Ref<SubSceneV2> outgoing)
{
    // The empty entry uses up one update. Two requests in the same frame make four entries, so the
    // second transition starts on the fourth update.
    _pending.emplace_back();
    _pending.emplace_back([=, this] { runTransitionImpl(incoming, outgoing); });
}

void SubDirectorV2Impl::runTransitionImpl(SubSceneV2* incoming, SubSceneV2* outgoing)
{
    // The local reference keeps the screen alive, as its completion clears the member during the
    // call.
    if (const auto unfinished = _incoming)
        unfinished->forceEndInAnimation();
    if (const auto unfinished = _outgoing)
        unfinished->forceEndOutAnimation();

    // Set before the animations start, or a completion that runs at once would be overwritten and
    // isTransitioning() would stay true.
    _incoming = incoming;
    _outgoing = outgoing;
    if (incoming) {
        addChild(incoming);
        incoming->playInAnimation(weakly(this, [this] { _incoming = nullptr; }));
    }
    if (outgoing)
        outgoing->playOutAnimation(weakly(this, [this] { removeChild(std::exchange(_outgoing, nullptr)); }));
}

} // namespace QVN
