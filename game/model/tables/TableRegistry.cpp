#include "game/model/tables/TableRegistry.h"

#include "game/model/tables/FileAssetModel.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/ErrorCodesModel.h"
#include "game/model/tables/master/EventQuestMonstersModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/EventsModel.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/model/tables/master/GuildEffectsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/LoginBonusIncentiveModel.h"
#include "game/model/tables/master/LoginBonusModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/model/tables/master/MonsterRelativesModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StatusEffectsModel.h"
#include "game/model/tables/master/StyleMatchBonusesModel.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/model/tables/user/UserModel.h"

namespace QVN::Model {
namespace {

template <class... Models>
std::vector<TableModel*> instancesOf()
{
    return {Models::getInstance()...};
}

} // namespace

const std::vector<TableModel*>& userTables()
{
    static const auto tables =
        instancesOf<UserModel, HunterModel, HunterDecksModel, HunterEquipsModel, HunterMaterialsModel, HunterItemsModel,
                    HunterStocksModel, HunterDailyMissionsModel, HunterCommendsModel, HunterMissionsModel,
                    HunterQuestMissionLogsModel, HunterFriendsModel, HunterNewArrivalsModel>();
    return tables;
}

const std::vector<TableModel*>& masterTables()
{
    static const auto tables =
        instancesOf<AreaQuestsModel, AreasModel, AreaQuestMonstersModel, AvatarPartsModel, BurstAttacksModel,
                    EquipsModel, ItemsModel, EventsModel, EventQuestsModel, EventQuestMonstersModel, MaterialsModel,
                    MissionsModel, MonsterSkillsModel, MonsterBonesModel, MonsterEffectsModel, MonstersModel,
                    StatusEffectsModel, StyleMatchBonusesModel, SkillsModel, EquipEvolutionLinesModel, RaritiesModel,
                    WeaponTypesModel, FileAssetModel, CommendsModel, QuestMissionsModel, ExplanatoryTextsModel,
                    ErrorCodesModel, MonsterRelativesModel, VoicesModel, GuildEffectsModel, LoginBonusModel,
                    LoginBonusIncentiveModel, CrystalsModel, DailyMissionsModel>();
    return tables;
}

} // namespace QVN::Model
