#include "game/features/quest/QuestMapViewController.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/ProgressModels.h"

namespace QVN {

bool QuestMapViewController::isGuildMember(const Model::Dto::HunterDto& own, const Model::Dto::HunterLiteDto& other)
{
    return own.guild_id != 0 && own.guild_id == other.guild_id;
}

bool QuestMapViewController::isGuildMember(const Model::Dto::HunterLiteDto& other)
{
    return isGuildMember(Model::HunterModel::getInstance()->GetHunter(), other);
}

std::vector<std::tuple<unsigned, bool>> QuestMapViewController::getMissionId(unsigned questId, int questType)
{
    return Model::HunterQuestMissionLogsModel::getInstance()->getMissionId(questId, questType);
}

} // namespace QVN
