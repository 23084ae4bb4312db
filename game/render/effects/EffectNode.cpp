/*
 * Plays one runtime animation through the states stopped, playing and paused, placed relative to a
 * target. After init has loaded the animation, the owning list calls update, which refreshes the
 * root matrix, advances the frames and handles the end of a play, and drawAnimation, which shows
 * the result.
 */
#include "game/render/effects/EffectNode.h"

#include "game/base/debug/Assertion.h"

#include <glm/gtc/matrix_transform.hpp>

namespace QVN {
namespace {

constexpr float RuntimeFramesPerSecond = 30;

} // namespace

BishamonEffectNode* BishamonEffectNode::create(const std::string& directory, const std::string& effectName)
{
    return engine::makeWithInit<BishamonEffectNode>(directory, effectName);
}

BishamonEffectNode::~BishamonEffectNode()
{
    // The token member is destroyed after this body, so the runtime is still up here.
    ml::bmfw::DestroyAnimation(_animation);
}

bool BishamonEffectNode::init(const std::string& directory, const std::string& effectName)
{
    // The file callbacks build their paths from this shared directory, so it must be set before
    // CreateAnimation.
    BishamonAssetManager::setCurrentDirectory(directory);
    _animation = ml::bmfw::CreateAnimation({.name = effectName});
    if (!_animation)
        return false;
    _animation->SetRootTransform(_rootTransform);
    setName(directory + '/' + effectName);
    return true;
}

void BishamonEffectNode::playAnimation(bool loop)
{
    if (isPlaying())
        return;
    _loop = loop;
    _playState = PlayState::Playing;
    setVisible(true);
}

void BishamonEffectNode::stopAnimation()
{
    if (!isPlaying())
        return;
    _playState = PlayState::Stopped;
    _animation->Reset();
    setVisible(false);
}

void BishamonEffectNode::pauseAnimation()
{
    if (_playState == PlayState::Playing)
        _playState = PlayState::Paused;
}

void BishamonEffectNode::resumeAnimation()
{
    if (_playState == PlayState::Paused)
        _playState = PlayState::Playing;
}

void BishamonEffectNode::setPlaybackRate(float rate)
{
    zadurodi::check(rate >= 0);
    _playbackRate = rate;
}

void BishamonEffectNode::setTarget(engine::Node* target, TrackingType trackingType)
{
    _target = target;
    _trackingType = trackingType;
    // Identity until update first sees the target, so with a null target the effect stays in
    // window coordinates.
    _targetTransform = engine::Mat4(1);
}

void BishamonEffectNode::update(float seconds)
{
    if (!isPlaying())
        return;
    if (isVisible())
        updateRootTransform();
    // A paused effect still follows its target; only its frames stand still.
    if (!isPausing()) {
        // At rate 2, a step of 1/60 second gives 1/60 * 2 * 30 = 1 frame.
        _animation->SetFrameAdvance(seconds * _playbackRate * RuntimeFramesPerSecond);
        _animation->Update();
    }
    if (!_animation->IsExpired())
        return;

    if (_loop) {
        _animation->Reset();
        // Shows the first frame, so that a loop does not blink.
        _animation->SetFrameAdvance(0);
        _animation->Update();
    } else {
        // Comes before the listener, which can then find this node idle and play it again.
        stopAnimation();
    }
    // Calls a copy, since the listener may set another one while it runs.
    if (const auto listener = _completeListener)
        listener();
}

void BishamonEffectNode::updateRootTransform()
{
    if (_target)
        _targetTransform = _target->getNodeToWorldTransform();
    // With Transform, a target at (100, 50) scaled by 2 puts an effect at (10, 0) to (120, 50).
    engine::Mat4 root = getNodeToWorldTransform();
    if (_trackingType == TrackingType::Position)
        root = glm::translate(root, engine::Vec3(_targetTransform[3]));
    else if (_trackingType == TrackingType::Transform)
        root = _targetTransform * root;
    _rootTransform = BishamonHelper::convertToMat44(root);
}

void BishamonEffectNode::drawAnimation() const
{
    if (isVisible() && zadurodi::check(_animation))
        _animation->Draw();
}

} // namespace QVN
