#pragma once

#include "game/base/ScopedRef.h"
#include "game/render/effects/EffectResources.h"
#include "platform/engine/scene/Node.h"

namespace QVN {

/// One effect that can be played again and again. It is nobody's child: an effect list updates and draws it, and its
/// position is in window coordinates, or relative to its target.
class BishamonEffectNode : public engine::Node {
public:
    /// Position moves the effect with its target; Transform also turns and scales it.
    enum class TrackingType { None, Position, Transform };

    /// Null when the effect's files cannot be loaded.
    static BishamonEffectNode* create(const std::string& directory, const std::string& effectName);
    ~BishamonEffectNode() override;
    using Node::init;
    bool init(const std::string& directory, const std::string& effectName);

    /// Only starts an effect that is stopped.
    void playAnimation(bool loop);
    /// The complete listener does not hear of it.
    void stopAnimation();
    void pauseAnimation();
    void resumeAnimation();
    /// Paused counts as playing.
    bool isPlaying() const { return _playState != PlayState::Stopped; }
    bool isPausing() const { return _playState == PlayState::Paused; }

    void setPlaybackRate(float rate);
    float getPlaybackRate() const { return _playbackRate; }
    /// The effect stays where the target last was if that goes.
    void setTarget(engine::Node* target, TrackingType trackingType);
    /// Called at the end of every play and every loop.
    void setAnimationCompleteListener(std::function<void()> listener) { _completeListener = std::move(listener); }
    const std::string& getEffectName() const { return _animation->GetName(); }

    void update(float seconds) override;
    void drawAnimation() const;

private:
    enum class PlayState { Stopped, Playing, Paused };

    void updateRootTransform();

    BishamonBootstrap _token;
    ml::bmfw::Animation* _animation = nullptr;
    PlayState _playState = PlayState::Stopped;
    float _playbackRate = 1;
    bool _loop = false;
    Helper::ScopedWeakRef<engine::Node> _target;
    TrackingType _trackingType = TrackingType::Transform;
    engine::Mat4 _targetTransform{1};
    std::function<void()> _completeListener;
    ml::bmfw::Mat44 _rootTransform;
};

} // namespace QVN
