#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/AreaDto.h"

namespace QVN::Model {

/// The waves of the map's quests, and which quests drop a material.
class AreaQuestMonstersModel : public MasterTable<AreaQuestMonstersModel, Dto::AreaQuestMonsterDto> {
public:
    AreaQuestMonstersModel();

    const Rows& GetAreaQuestMonsters(bool& isNewest) { return rows(isNewest); }
    /// Ascending quest ids. The index is filled by the first `Fetch` or change, and only `Clear` takes from it.
    std::vector<unsigned> FindAreaQuestsByMaterial(unsigned materialId) const;
    void UpdateMaterialToQuestMap();
    void Fetch() override;

private:
    void onChanged() override { UpdateMaterialToQuestMap(); }
    void onCleared() override { _questsByMaterial.clear(); }

    std::map<unsigned, std::vector<unsigned>> _questsByMaterial;
};

} // namespace QVN::Model
