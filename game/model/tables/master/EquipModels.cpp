// The master tables of equipment.
#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/StyleMatchBonusesModel.h"

namespace QVN::Model {

EquipsModel::EquipsModel() : MasterTable(TableId::Equips) {}

// The arguments are reordered for copyRow, which takes the flag before the row.
bool EquipsModel::GetEquipItemByItemId(unsigned id, Dto::EquipDto& out, bool& isNewest)
{
    return copyRow(id, isNewest, out, "EquipsModel::GetEquipItemByItemId");
}

EquipEvolutionLinesModel::EquipEvolutionLinesModel() : MasterTable(TableId::EquipEvolutionLines) {}

const EquipEvolutionLinesModel::Rows& EquipEvolutionLinesModel::GetEvolutionLinesByEquipId(bool& isNewest)
{
    // Refreshes before handing out the index. The result is a reference to the member itself, so
    // later updates show through it.
    isNewest = refresh();
    return _byEquipId;
}

void EquipEvolutionLinesModel::updateIds()
{
    // Re-keys the lines from their own id to the id of the piece they yield. If two lines yield
    // the same piece, the later one in row order wins.
    for (const auto& [id, line] : rows())
        _byEquipId[line.equip_id] = line;
}

RaritiesModel::RaritiesModel() : MasterTable(TableId::Rarities) {}

const std::map<RarityKey, unsigned>& RaritiesModel::GetIdByRarityIdType(bool& isNewest)
{
    isNewest = refresh();
    return _ids;
}

const RarityMap& RaritiesModel::GetRaritiesByIdType(bool& isNewest)
{
    isNewest = refresh();
    return _grades;
}

const Dto::RarityDto* RaritiesModel::GetRarityByIdType(unsigned rarity, unsigned type)
{
    // The freshness result is dropped, so callers of this lookup cannot tell how current the grade
    // is.
    refresh();
    return HunterFormulaHelper::getValueByKey(_grades, RarityKey{rarity, type});
}

void RaritiesModel::updateIds()
{
    // Emptying `_ids` first drops pairs whose rows have gone. `_grades` is not emptied and is
    // overwritten pair by pair.
    _ids.clear();
    for (const auto& [id, grade] : rows()) {
        const RarityKey key{grade.rarity, grade.type};
        _ids[key] = grade.id;
        _grades[key] = grade;
    }
}

void RaritiesModel::onCleared()
{
    _ids.clear();
    _grades.clear();
}

StyleMatchBonusesModel::StyleMatchBonusesModel() : MasterTable(TableId::StyleMatchBonuses) {}

} // namespace QVN::Model
