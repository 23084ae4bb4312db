#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/WeaponTypeDto.h"

namespace QVN::Model {

/// The timing and stamina of each kind of weapon.
class WeaponTypesModel : public MasterTable<WeaponTypesModel, Dto::WeaponTypeDto> {
public:
    WeaponTypesModel();

    bool GetWeaponType(unsigned id, bool& isNewest, Dto::WeaponTypeDto& out);
};

} // namespace QVN::Model
