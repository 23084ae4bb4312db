/*
 * Queues events without a payload on the global event system; a category id tells the start from
 * the stop.
 */
#include "game/ui/binding/BaseLayer.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"

namespace QVN {

void BaseLayer::startShortLoading()
{
    Model::globalEvents().EnqueueEvent(System::EventData<void>::New(StartShortLoadingCategoryId));
}

void BaseLayer::stopShortLoading()
{
    Model::globalEvents().EnqueueEvent(System::EventData<void>::New(StopShortLoadingCategoryId));
}

} // namespace QVN
