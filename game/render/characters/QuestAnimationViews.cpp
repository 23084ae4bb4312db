/*
 * Shows a skeleton animation as a view and passes its events on to registered callbacks. `init`
 * loads the skeleton and connects the listeners, and `update` then moves it forward. The other
 * methods use the skeleton without a check, so they need an `init` that succeeded.
 */
#include "game/render/characters/QuestAnimationViews.h"

#include "game/base/Maybe.h"
#include "game/render/characters/EdgedSkeleton.h"

namespace QVN {
namespace {
constexpr float OutlineWidth = 3;
}

bool QuestSpineView::init(const std::string& resource)
{
    // Any extension will do: "quest/fox.png" loads "quest/fox.json" and "quest/fox.atlas".
    const std::string base = resource.substr(0, resource.rfind('.'));
    _skeleton = Skeleton::createWithFile(base + ".json", base + ".atlas");
    if (!_skeleton)
        return false;
    _skeleton->setEdgeSize(OutlineWidth);
    _skeleton->setEventListener([this](int track, const skeletal::Event* event) { _onEvent(track, event->name); });
    _skeleton->setCompleteListener([this](int, int) { Maybe::call(_playEndCallback); });
    addChild(_skeleton);
    return true;
}

void QuestSpineView::_onEvent(int track, const std::string& event)
{
    const auto registered = _eventCallbacks.find(event);
    const auto* playing = _skeleton->getCurrent(track);
    // The callback for one event receives the animation's name, so it needs a track that is still
    // playing. The general callback below runs either way, and after it.
    if (registered != _eventCallbacks.end() && playing)
        Maybe::call(registered->second, playing->animation->name);
    Maybe::call(_eventCallback, event);
}

void QuestSpineView::addCallback(const std::string& event, const EventCallback& callback)
{
    _eventCallbacks.emplace(event, callback);
}

void QuestSpineView::update(float dt)
{
    // A callback may remove the view.
    const engine::Ref<Node> alive = this;
    _skeleton->update(dt);
}

void QuestSpineView::play(const std::string& name, int loops, int track)
{
    _currentAnimation = name;
    // A count of 0 repeats endlessly. Any other count turns looping off.
    _skeleton->setAnimation(track, name, loops == 0);
}

void QuestSpineView::stop()
{
    // The name of the last animation is kept.
    _skeleton->clearTracks();
}

void QuestSpineView::setSpeed(float speed)
{
    _skeleton->setTimeScale(speed);
}

void QuestSpineView::setScale(float scale)
{
    // Scales the skeleton inside the view, not the view node itself.
    _skeleton->setScale(scale);
}

void QuestSpineView::setSkin(const std::string& name)
{
    _skeleton->setSkin(name);
}

void QuestSpineView::setOffset(engine::Vec2 offset)
{
    _skeleton->setPosition(offset);
}

void QuestSpineView::setEdgeSize(float size)
{
    // Replaces the default width given in `init`.
    _skeleton->setEdgeSize(size);
}

void QuestSpineView::setBonesToSetupPose()
{
    _skeleton->setBonesToSetupPose();
}

void QuestSpineView::setSlotsToSetupPose()
{
    _skeleton->setSlotsToSetupPose();
}

engine::Node* QuestSpineView::getEntityNode()
{
    return _skeleton;
}

} // namespace QVN
