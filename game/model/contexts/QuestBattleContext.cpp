#include "game/model/contexts/QuestBattleContext.h"

#include <algorithm>

namespace QVN::Model {

std::shared_ptr<QuestBattleContext> QuestBattleContext::Get()
{
    static const std::shared_ptr<QuestBattleContext> shared = New();
    return shared;
}

void QuestBattleContext::setQuestInfo(int questType, int questId)
{
    _quest.questType = questType;
    _quest.questId = questId;
}

bool QuestBattleContext::isVezuRequest(int questType, int questId) const
{
    return std::ranges::any_of(_mapHunters, [=](const Dto::HunterLiteDto& hunter) {
        return !hunter.current_room_id.empty() && static_cast<int>(hunter.quest_type) == questType &&
               static_cast<int>(hunter.quest_id) == questId;
    });
}

} // namespace QVN::Model
