#include "game/model/tables/TableRegistry.h"

#include "game/model/tables/FileAssetModel.h"
#include "game/model/tables/master/ErrorCodesModel.h"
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
    static const auto tables = instancesOf<FileAssetModel, ErrorCodesModel>();
    return tables;
}

} // namespace QVN::Model
