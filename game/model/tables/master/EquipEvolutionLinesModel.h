#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EquipDto.h"

namespace QVN::Model {

/// What each evolution takes.
class EquipEvolutionLinesModel : public MasterTable<EquipEvolutionLinesModel, Dto::EquipEvolutionLineDto> {
public:
    EquipEvolutionLinesModel();

    /// By the id of the piece that the evolution yields. A deleted line stays in it until `Clear`.
    const Rows& GetEvolutionLinesByEquipId(bool& isNewest);
    void updateIds();

private:
    void onLoaded() override { updateIds(); }
    void onChanged() override { updateIds(); }
    void onCleared() override { _byEquipId.clear(); }

    Rows _byEquipId;
};

} // namespace QVN::Model
