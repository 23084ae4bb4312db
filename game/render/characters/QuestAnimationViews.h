// One way to drive a monster's or a navigator's body, whatever it is made of.
#pragma once

#include "platform/engine/scene/Node.h"

#include <unordered_map>

namespace spine {
template <class Renderer>
class SkeletonAnimationImpl;
}

namespace QVN {

template <int N>
class EdgedSkeletonRendererImpl;

/// Only its owner's `update` advances it.
class QuestBaseAnimationView : public engine::Node {
public:
    using EventCallback = std::function<void(const std::string&)>;

    /// 0 loops is endless; any other number plays once.
    virtual void play(const std::string& name, int loops, int track) = 0;
    virtual void stop() = 0;
    virtual void setSpeed(float speed) = 0;
    /// Scales the body and not the view, so an offset stays as it is.
    virtual void setScale(float scale) = 0;
    virtual void setSkin(const std::string& /*name*/) {}
    virtual void setOffset(engine::Vec2 /*offset*/) {}
    virtual void setEdgeSize(float /*size*/) {}
    virtual void setBonesToSetupPose() {}
    virtual void setSlotsToSetupPose() {}
    virtual engine::Node* getEntityNode() { return this; }

    /// Runs at the end of every loop.
    void setPlayEndCallback(const std::function<void()>& callback) { _playEndCallback = callback; }
    /// Hears one event, with the name of the animation that raised it. The first callback for an event stays.
    virtual void addCallback(const std::string& /*event*/, const EventCallback&) {}
    /// Hears the name of every event. Replaces the one before.
    virtual void addEventCallback(const EventCallback&) {}

protected:
    std::function<void()> _playEndCallback;
};

class QuestSpineView : public QuestBaseAnimationView {
public:
    using Skeleton = spine::SkeletonAnimationImpl<EdgedSkeletonRendererImpl<3>>;

    /// `resource` names the skeleton and its atlas, with any extension or none. Null when they cannot be loaded.
    static QuestSpineView* create(const std::string& resource)
    {
        return engine::makeWithInit<QuestSpineView>(resource);
    }
    using Node::init;
    bool init(const std::string& resource);

    void update(float dt) override;
    void play(const std::string& name, int loops, int track) override;
    void stop() override;
    void setSpeed(float speed) override;
    void setScale(float scale) override;
    void setSkin(const std::string& name) override;
    void setOffset(engine::Vec2 offset) override;
    void setEdgeSize(float size) override;
    void setBonesToSetupPose() override;
    void setSlotsToSetupPose() override;
    engine::Node* getEntityNode() override;
    Skeleton* getSkeleton() const { return _skeleton; }
    const std::string& getCurrentAnimation() const { return _currentAnimation; }

    void addCallback(const std::string& event, const EventCallback& callback) override;
    void addEventCallback(const EventCallback& callback) override { _eventCallback = callback; }

private:
    void _onEvent(int track, const std::string& event);

    Skeleton* _skeleton = nullptr;
    std::string _currentAnimation;
    std::unordered_map<std::string, EventCallback> _eventCallbacks;
    EventCallback _eventCallback;
};

/// For a monster without a skeleton: it has no body, and its motions never end.
class QuestStopMotionView : public QuestBaseAnimationView {
public:
    static QuestStopMotionView* create(const std::string& /*resource*/) { return engine::make<QuestStopMotionView>(); }

    void play(const std::string&, int, int) override {}
    void stop() override {}
    void setSpeed(float) override {}
    void setScale(float) override {}
    engine::Node* getEntityNode() override { return nullptr; }
};

} // namespace QVN
