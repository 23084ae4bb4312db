/*
 * Keeps named lists of effects for one battle and has each list updated and drawn as a single
 * scene node. A list schedules itself, advances its playing effects, and while painting queues one
 * custom command that draws them later. The manager is a shared instance behind static calls:
 * createInstance has to run before lists are made, and a list has to exist before a player looks
 * it up by name.
 */
#include "game/render/effects/EffectManager.h"

#include "game/base/Singleton.h"
#include "game/base/debug/Assertion.h"
#include "game/render/effects/SavedGlState.h"
#include "platform/engine/render/Renderer.h"

#include <algorithm>

namespace QVN {

namespace {

/// The battle's manager, from its createInstance to its destroyInstance. Between games it goes, also where a test left
/// a battle unfinished.
std::unique_ptr<BishamonEffectManager>& made()
{
    static auto& instance = Helper::ProcessReset::add(*new std::unique_ptr<BishamonEffectManager>);
    return instance;
}

} // namespace

bool BishamonEffectList::init()
{
    scheduleUpdate();
    return true;
}

void BishamonEffectList::update(float seconds)
{
    // A copy, because a listener may start effects or drop the list.
    std::vector<Helper::ScopedRef<BishamonEffectNode>> playing;
    // An idle effect that a listener starts is not in the copy, so it first advances in the next
    // update.
    std::ranges::copy_if(_effects, std::back_inserter(playing), [](const auto& effect) { return effect->isPlaying(); });
    for (const auto& effect : playing)
        effect->update(seconds);
}

void BishamonEffectList::draw(engine::Renderer& renderer, const engine::Mat4&)
{
    const auto shows = [](const auto& effect) { return effect->isPlaying() && effect->isVisible(); };
    // The command runs later, so it holds its own reference to the list.
    if (renderer.isPainting() && std::ranges::any_of(_effects, shows))
        renderer.addCustom([list = engine::Ref(this)] { list->onDraw(); }, getGlobalZOrder());
}

void BishamonEffectList::onDraw() const
{
    const SavedGlState saved;
    ml::bmfw::DrawBegin();
    for (const auto& effect : _effects)
        effect->drawAnimation();
    ml::bmfw::DrawEnd();
}

void BishamonEffectManager::createInstance()
{
    if (!made())
        made() = std::make_unique<BishamonEffectManager>();
}

void BishamonEffectManager::destroyInstance()
{
    // Drops the map's references only: a list that a player still holds lives on.
    made().reset();
}

void BishamonEffectManager::createEffectList(const std::string& name)
{
    if (zadurodi::check(made() != nullptr))
        made()->_lists[name] = engine::make<BishamonEffectList>();
}

Helper::ScopedRef<BishamonEffectList> BishamonEffectManager::getEffectList(const std::string& name)
{
    return zadurodi::check(made() && made()->_lists.contains(name)) ? made()->_lists.at(name) : nullptr;
}

void BishamonEffectManager::setParentLayer(const std::string& name, engine::Node* parent, int zOrder)
{
    const Helper::ScopedRef<BishamonEffectList> list = getEffectList(name);
    if (!list)
        return;
    list->removeFromParent();
    parent->addChild(list.get(), zOrder);
    // Leaving a parent ends the schedule.
    list->scheduleUpdate();
}

void BishamonEffectManager::releaseEffectList(const std::string& name)
{
    // The name stays in the map with an empty reference, so getEffectList then gives null without
    // failing its check.
    if (made() && made()->_lists.contains(name))
        made()->_lists.at(name).reset();
}

} // namespace QVN
