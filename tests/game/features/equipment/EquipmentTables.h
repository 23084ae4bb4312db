// What the equipment tests read of the tables in memory, as the screens do.
#pragma once

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::EquipmentTables {

inline Model::HunterEquipMap owned()
{
    // The getter takes this flag, and what it may put there is dropped: a caller learns nothing of
    // it.
    bool isNewest = false;
    return Model::HunterEquipsModel::getInstance()->GetHunterEquips(isNewest);
}

inline const Model::EquipMap& equips()
{
    bool isNewest = false;
    return Model::EquipsModel::getInstance()->GetEquips(isNewest);
}

inline const Model::RarityMap& rarities()
{
    bool isNewest = false;
    return Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);
}

inline int total(const Model::Dto::HunterEquipDto& piece)
{
    // value() throws when there is no result, so a piece whose status cannot be worked out fails
    // the test instead of being sorted as zero.
    return Model::HunterFormulaHelper::calcEquipStatus(piece, equips(), rarities()).value().total;
}

} // namespace QVN::EquipmentTables
