// A game event from the room, on its way through the global event system to the real-time facade.
#pragma once

#include "game/base/Event.h"
#include "platform/rooms/Hashtable.h"

namespace QVN::Model::Entity {

struct PhotonEventEntity {
    static constexpr System::EventCategoryId Category = System::EventUtilities::CreateUniqueCategoryId(1);

    int playerNr = 0;
    int positionNo = 0; ///< Always 0 on the way: the facade looks the position up.
    uint8_t eventCode = 0;
    ExitGames::Common::Hashtable payload;
};

} // namespace QVN::Model::Entity
