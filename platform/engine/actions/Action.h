// What a node does over time. The ready-made actions are in Actions.h.
#pragma once

#include "platform/engine/core/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int NoTag = -1;

    /// Called by `Node::runAction`, also when the node is not on stage yet, and again for every further run.
    virtual void startWithTarget(Node* target) { _target = target; }
    virtual void step(float seconds) = 0;
    virtual bool isDone() const = 0;
    /// Called once when a run ends, by itself or by being stopped, possibly from inside `step`.
    virtual void stop() {}
    /// A fresh autoreleased action that does the same; null when the action cannot be copied.
    virtual Action* clone() const { return nullptr; }

    /// Not retained: valid only while the action runs.
    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

private:
    Node* _target = nullptr;
    int _tag = NoTag;
};

/// An action of a known length, which can be nested in sequences and easings.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration = 0) : _duration(duration > 0 ? duration : 0) {}

    void startWithTarget(Node* target) override;
    void step(float seconds) override;
    bool isDone() const override { return _done; }
    IntervalAction* clone() const override = 0;
    /// The same action played backwards; null when it has no reverse.
    virtual IntervalAction* reverse() const { return nullptr; }
    /// Poses the target at `progress` of the way; the last call of a full run passes exactly 1.
    virtual void update(float progress) = 0;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration > 0 ? duration : 0; }
    float getElapsed() const { return _elapsed; }

private:
    float _duration;
    float _elapsed = 0;
    bool _done = false;
};

} // namespace engine
