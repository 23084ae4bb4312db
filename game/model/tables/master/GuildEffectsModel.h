#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/ItemDto.h"

namespace QVN::Model {

/// The effects that a guild can start.
class GuildEffectsModel : public MasterTable<GuildEffectsModel, Dto::GuildEffectMasterDto> {
public:
    GuildEffectsModel();

    const Rows& GuildEffectMasterDtos(bool& isNewest) { return rows(isNewest); }
};

} // namespace QVN::Model
