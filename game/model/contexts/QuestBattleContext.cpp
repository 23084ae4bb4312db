/*
 * Records the current quest by type and id, looks up its title, and tells whether a hunter on the
 * map has a room for a given quest. Titles are read from the shared context, so that is where
 * `setQuestInfo` has to be called for them.
 */
#include "game/model/contexts/QuestBattleContext.h"

#include "game/base/Singleton.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/EventQuestsModel.h"

#include <algorithm>

namespace QVN::Model {

std::shared_ptr<QuestBattleContext> QuestBattleContext::Get()
{
    // The initializer runs once, so the context is registered with `ProcessReset` a single time,
    // and the static pointer keeps the registered object alive.
    static const std::shared_ptr<QuestBattleContext> shared = [] {
        const std::shared_ptr<QuestBattleContext> made = New();
        Helper::ProcessReset::add(*made);
        return made;
    }();
    return shared;
}

void QuestBattleContext::setQuestInfo(int questType, int questId)
{
    _quest.questType = questType;
    _quest.questId = questId;
}

bool QuestBattleContext::isVezuRequest(int questType, int questId) const
{
    // A hunter without a room id does not match, even on the same quest.
    return std::ranges::any_of(_mapHunters, [=](const Dto::HunterLiteDto& hunter) {
        return !hunter.current_room_id.empty() && static_cast<int>(hunter.quest_type) == questType &&
               static_cast<int>(hunter.quest_id) == questId;
    });
}

std::string QuestBattleContext::getQuestTitle() const
{
    // Every screen titles the quest that is under way, which the shared context holds.
    return _partyRoom ? std::string() : Get()->_quest.name();
}

std::string QuestBattleParam::name() const
{
    bool isNewest = false;
    // The id is looked up in the table that belongs to the type; other types give an empty title.
    switch (questType) {
    case AreaQuest: return AreaQuestsModel::getInstance()->GetAreaQuestName(questId, isNewest);
    case EventQuest: return EventQuestsModel::getInstance()->GetEventQuestName(questId, isNewest);
    default: return {};
    }
}

} // namespace QVN::Model
