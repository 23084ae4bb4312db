/*
 * Runs a view's bind once, either from a listener for the after-update event or sooner through
 * lazyInit, whichever comes first.
 */
#include "game/ui/binding/Laziness.h"

#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Node.h"

namespace QVN::Helper {

EventListenerOnce* EventListenerOnce::create(std::string eventName, std::function<void()> callback)
{
    return engine::make<EventListenerOnce>(std::move(eventName), std::move(callback));
}

EventListenerOnce::EventListenerOnce(std::string eventName, std::function<void()> callback)
    : CustomListener(eventName), _eventName(std::move(eventName)), _callback(std::move(callback))
{
    onEvent = [this] {
        _callback();
        engine::events().remove(this);
    };
}

Laziness::~Laziness()
{
    // The listener's callback holds plain pointers to this object and its node, so it must not
    // outlive them in the dispatcher.
    engine::events().remove(_listener);
}

void Laziness::lazyInit() const
{
    // The flag is set before bind runs, so a nested call returns at once instead of recursing.
    if (!std::exchange(_bound, true))
        const_cast<Laziness*>(this)->bind();
}

void Laziness::scheduleBinding(engine::Node* self)
{
    if (_listener || bindTime() == BindTime::OnlyWhenForced)
        return;
    _listener = EventListenerOnce::create(engine::AfterUpdateEvent, [this, self] {
        // Keeps the node alive until bind returns, even if bind drops the last other reference to
        // it.
        const engine::Ref<engine::Node> alive = self;
        lazyInit();
    });
    if (bindTime() == BindTime::OnceOnStage)
        engine::events().add(_listener, self);
    else
        engine::events().addWithPriority(_listener, 1);
}

} // namespace QVN::Helper
