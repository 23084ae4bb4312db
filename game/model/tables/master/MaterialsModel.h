#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/ItemDto.h"

namespace QVN::Model {

/// The materials that evolutions take.
class MaterialsModel : public MasterTable<MaterialsModel, Dto::MaterialDto> {
public:
    MaterialsModel();

    const Rows& GetMaterials(bool& isNewest) { return rows(isNewest); }
    /// A blank record for a miss. The reference lasts until the table changes.
    const Dto::MaterialDto& GetMaterialItemByItemId(unsigned id, bool& isNewest);
};

} // namespace QVN::Model
