#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EquipDto.h"

namespace QVN::Model {

/// The bonuses for wearing pieces of the weapon's battle style.
class StyleMatchBonusesModel : public MasterTable<StyleMatchBonusesModel, Dto::StyleMatchBonusDto> {
public:
    StyleMatchBonusesModel();

    const Rows& GetStyleMatchBonuses(bool& isNewest) { return rows(isNewest); }
};

} // namespace QVN::Model
