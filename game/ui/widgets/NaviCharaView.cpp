/*
 * Wraps a Spine figure in a node that passes motions, skins and callbacks on to it. The figure is
 * made in init, and the other methods use it without a check, so init must have succeeded first. A
 * particle emitter may hang on the figure, found again by its tag rather than through a member.
 */
#include "game/ui/widgets/NaviCharaView.h"

#include "game/render/characters/QuestAnimationViews.h"
#include "platform/engine/scene/ParticleSystem.h"

namespace QVN {
namespace {

constexpr int ParticleTag = 1;
constexpr int BehindTheFigure = -1;
constexpr engine::Vec2 ParticlePosition(0, -30);

} // namespace

NaviCharaView* NaviCharaView::create(const std::string& name, AnimationType type)
{
    return engine::makeWithInit<NaviCharaView>(name, type);
}

bool NaviCharaView::init(const std::string& name, AnimationType)
{
    _imageView = QuestSpineView::create(name);
    addChild(_imageView);
    return _imageView != nullptr;
}

void NaviCharaView::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void NaviCharaView::update(float seconds)
{
    _imageView->update(seconds);
}

void NaviCharaView::playMotion(const std::string& name, int track, int once)
{
    _imageView->play(name, once, track);
    // Bones and slots that the new motion does not animate would otherwise keep the pose the last
    // motion left them in.
    _imageView->setBonesToSetupPose();
    _imageView->setSlotsToSetupPose();
}

void NaviCharaView::setSkins(const std::string& skin)
{
    _imageView->setSkin(skin);
    // A slot keeps its old attachment when the skin changes. The reset makes it take the one from
    // the new skin.
    _imageView->setSlotsToSetupPose();
}

void NaviCharaView::setPlayEndCallback(const std::function<void()>& callback)
{
    _imageView->setPlayEndCallback(callback);
}

void NaviCharaView::addCallback(const std::string& eventName, const std::function<void(const std::string&)>& callback)
{
    _imageView->addCallback(eventName, callback);
}

void NaviCharaView::addParticle(const std::string& file)
{
    if (_imageView->getChildByTag(ParticleTag))
        return;
    auto* particles = engine::ParticleSystem::create(file);
    particles->setTag(ParticleTag);
    particles->setPosition(ParticlePosition);
    // Once a finished emitter has removed itself, its tag is free and addParticle works again.
    particles->setAutoRemoveOnFinish(true);
    // Particles already emitted stay where they are when the figure moves, which makes the trail.
    particles->setPositionType(engine::ParticleSystem::PositionType::Free);
    _imageView->addChild(particles, BehindTheFigure);
}

void NaviCharaView::stopParticle()
{
    _imageView->removeChild(_imageView->getChildByTag(ParticleTag));
}

} // namespace QVN
