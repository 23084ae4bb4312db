/*
 * Builds the one shared map position on first use and registers it with ProcessReset.
 */
#include "game/model/contexts/QuestMapPosition.h"

#include "game/base/Singleton.h"

namespace QVN::Model {

QuestMapPosition& QuestMapPosition::current()
{
    static auto& position = Helper::ProcessReset::add(*new QuestMapPosition);
    return position;
}

} // namespace QVN::Model
