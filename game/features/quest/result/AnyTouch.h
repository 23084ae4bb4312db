#pragma once

#include "game/base/Noncopyable.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {

/// Hears, for as long as it lives, every touch that no button, panel or dialog has swallowed.
class AnyTouch : zadurodi::Noncopyable {
public:
    explicit AnyTouch(std::function<void()> onTouch) : _listener(engine::TouchListener::create())
    {
        _listener->onBegan = [onTouch = std::move(onTouch)](engine::Touch&) {
            onTouch();
            return true;
        };
        engine::events().addWithPriority(_listener, BehindAllNodes);
    }
    ~AnyTouch() { engine::events().remove(_listener); }

private:
    static constexpr int BehindAllNodes = 2;

    engine::Ref<engine::TouchListener> _listener;
};

} // namespace QVN
