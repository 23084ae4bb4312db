#pragma once

#include "game/base/Maybe.h"
#include "platform/engine/scene/Node.h"

#include <functional>

namespace QVN::Helper {

/// Calls a function with each frame's seconds while it is on stage, and forgets it on leaving.
class TimerNode : public engine::Node {
public:
    static TimerNode* create() { return engine::make<TimerNode>(); }

    std::function<void(float)> onUpdate;

    bool init() override
    {
        scheduleUpdate();
        return true;
    }

    void update(float seconds) override { Maybe::call(onUpdate, seconds); }

    void onExit() override
    {
        onUpdate = nullptr;
        Node::onExit();
    }
};

} // namespace QVN::Helper
