#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EquipDto.h"
#include "game/rules/MasterMaps.h"

namespace QVN::Model {

/// The grades of equipment, which a piece names by its rarity and rarity type.
class RaritiesModel : public MasterTable<RaritiesModel, Dto::RarityDto> {
public:
    RaritiesModel();

    const Rows& GetRarities(bool& isNewest) { return rows(isNewest); }
    const std::map<RarityKey, unsigned>& GetIdByRarityIdType(bool& isNewest);
    /// A deleted grade stays in it until `Clear`.
    const RarityMap& GetRaritiesByIdType(bool& isNewest);
    /// Null when there is no such grade.
    const Dto::RarityDto* GetRarityByIdType(unsigned rarity, unsigned type);
    void updateIds();

private:
    void onLoaded() override { updateIds(); }
    void onChanged() override { updateIds(); }
    void onCleared() override;

    std::map<RarityKey, unsigned> _ids;
    RarityMap _grades;
};

} // namespace QVN::Model
