// A write to the save folder that failed where no caller tells the player, such as a setting or a table. The player
// hears of it once per failing stretch, so that a full disk never passes for success.
#pragma once

#include "game/base/Event.h"

namespace QVN::Model {

/// Has no payload.
inline constexpr auto SaveFailedEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1012);

/// From any thread. The event follows on the main thread.
void reportSaveFailure();

} // namespace QVN::Model
