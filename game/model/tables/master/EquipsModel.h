#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EquipDto.h"

namespace QVN::Model {

/// Every piece of equipment in the game.
class EquipsModel : public MasterTable<EquipsModel, Dto::EquipDto> {
public:
    EquipsModel();

    const Rows& GetEquips(bool& isNewest) { return rows(isNewest); }
    bool GetEquipItemByItemId(unsigned id, Dto::EquipDto& out, bool& isNewest);
};

} // namespace QVN::Model
