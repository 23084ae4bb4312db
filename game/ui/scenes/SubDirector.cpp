/*
 * Keeps screens in a stack of levels, each a screen with a layer beneath it, and lets only the top
 * level be a child of the node. Push, pop and replace combine the same few steps: detach or remove
 * the old top, then attach the new one. Drawing goes by the stack and not by the children.
 */
#include "game/ui/scenes/SubDirector.h"

#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/scene/Layer.h"

namespace QVN {

void SubDirector::pushSubScene(SubScene* subScene)
{
    if (!subScene)
        return;
    // Detached without clean-up, so the covered screen keeps its actions and schedules for its
    // return.
    if (!_stack.empty())
        _detach(_stack.back(), false);

    auto* blocker = engine::Layer::create();
    blockTouchesBehind(blocker);
    _addLevel(subScene, blocker);
}

void SubDirector::popSubScene()
{
    _removeTopLevel();
    if (!_stack.empty())
        _attach(_stack.back());
}

void SubDirector::replaceSubScene(SubScene* subScene)
{
    if (!subScene)
        return;
    _removeTopLevel();
    _addLevel(subScene, engine::Layer::create());
}

SubScene* SubDirector::getRunningSubScene() const
{
    return _stack.empty() ? nullptr : _stack.back().subScene.get();
}

std::vector<SubScene*> SubDirector::getCoveredSubScenes() const
{
    std::vector<SubScene*> covered;
    // Written as i + 1 because size() - 1 would wrap round on an empty stack.
    for (size_t i = 0; i + 1 < _stack.size(); ++i)
        covered.push_back(_stack[i].subScene);
    return covered;
}

// The base visit is not called: it would miss the covered levels, which are no longer children.
// Going from the bottom up paints the running screen last.
void SubDirector::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform)
{
    for (size_t i = 0; i < _stack.size(); ++i) {
        _stack[i].blocker->visit(renderer, parentTransform);
        _stack[i].subScene->visit(renderer, parentTransform);
    }
}

void SubDirector::_addLevel(SubScene* subScene, engine::Node* blocker)
{
    subScene->setSubDirector(this);
    // On the stack before it enters, because a screen may push or pop from its `onEnter`.
    _stack.push_back({subScene, blocker});
    _attach(_stack.back());
}

void SubDirector::_removeTopLevel()
{
    if (_stack.empty())
        return;
    const Level top = _stack.back();
    _stack.pop_back();
    _detach(top, true);
    // Both may still be on the call stack, as the caller of the pop or as the node its touch went to.
    for (engine::Node* leaving : {static_cast<engine::Node*>(top.subScene.get()), top.blocker.get()}) {
        leaving->retain();
        leaving->autorelease();
    }
}

// Takes the level by value, since a push from the screen's `onEnter` can move the stack's storage
// while this runs.
void SubDirector::_attach(Level level)
{
    addChild(level.blocker);
    addChild(level.subScene);
}

void SubDirector::_detach(Level level, bool cleanUp)
{
    removeChild(level.subScene, cleanUp);
    removeChild(level.blocker, cleanUp);
}

} // namespace QVN
