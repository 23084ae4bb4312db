#include "game/model/contexts/QuestBattleContext.h"

#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/EventQuestsModel.h"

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

std::string QuestBattleContext::getQuestTitle() const
{
    if (_partyRoom)
        return {};
    const QuestBattleParam& quest = Get()->getQuestBattleParam();
    bool isNewest = false;
    switch (quest.questType) {
    case QuestBattleParam::AreaQuest: return AreaQuestsModel::getInstance()->GetAreaQuestName(quest.questId, isNewest);
    case QuestBattleParam::EventQuest:
        return EventQuestsModel::getInstance()->GetEventQuestName(quest.questId, isNewest);
    default: return {};
    }
}

} // namespace QVN::Model
