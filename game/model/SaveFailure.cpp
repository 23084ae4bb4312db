/*
 * Defers the enqueue itself to the main thread, so that a worker can report without touching the
 * event queue.
 */
#include "game/model/SaveFailure.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "platform/engine/core/MainThread.h"

namespace QVN::Model {

void reportSaveFailure()
{
    engine::runOnMainThread(
        [] { globalEvents().EnqueueEvent(System::EventData<void>::New(SaveFailedEventCategoryId)); });
}

} // namespace QVN::Model
