/*
 * Connects the battle's events to the one global event system: raising goes straight through, and
 * a `Subscription` registers its listener there when built and removes it when destroyed.
 */
#include "game/features/battle/logic/BattleEvents.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"

namespace QVN::BattleEvent {

void trigger(const std::shared_ptr<System::Event>& event)
{
    Model::globalEvents().Trigger(event);
}

Subscription::Subscription(System::EventListener* listener, std::vector<System::EventCategoryId> categories)
    : _listener(listener), _categories(std::move(categories))
{
    Model::globalEvents().AddListeners(_listener, _categories);
}

Subscription::~Subscription()
{
    // Uses the stored pointer, so the listener must not be destroyed before its subscription.
    Model::globalEvents().RemoveListeners(_listener, _categories);
}

} // namespace QVN::BattleEvent
