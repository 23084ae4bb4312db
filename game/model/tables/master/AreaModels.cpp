// The master tables of the quest map.
#include "game/model/log/PersistLog.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/InventoryItemDto.h"

#include <algorithm>
#include <utility>

namespace QVN::Model {

// Ties the model to its table id; the lookups below work on the rows that the base class holds
// under it.
AreasModel::AreasModel() : MasterTable(TableId::Areas) {}

bool AreasModel::GetArea(unsigned id, bool& isNewest, Dto::AreaDto& out)
{
    return copyRow(id, isNewest, out, "AreasModel::GetArea");
}

// Goes through GetArea with a local row, so if nothing is copied the caller gets the name of a
// default-built row and no failure flag.
std::string AreasModel::GetAreaName(unsigned id, bool& isNewest)
{
    Dto::AreaDto row;
    GetArea(id, isNewest, row);
    return row.name;
}

unsigned AreasModel::GetMaxAreaId() const
{
    // Starting at 1 gives an empty table a result of 1 and keeps the upper bound of the clamps
    // below from falling under their lower bound, which std::clamp does not allow.
    unsigned highest = 1;
    for (const auto& [id, area] : rows())
        highest = std::max(highest, area.id);
    return highest;
}

// With areas up to 5, a stored 0 becomes 1 and a stored 7 becomes 5, so the result can differ from
// what the hunter's record says.
unsigned AreasModel::GetAchievedAreaId(const Dto::HunterDto& hunter) const
{
    return std::clamp(hunter.achieved_area_id, 1u, GetMaxAreaId());
}

unsigned AreasModel::GetAchievedAreaId(const Dto::HunterLiteDto& hunter) const
{
    return std::clamp(hunter.achieved_area_id, 1u, GetMaxAreaId());
}

AreaQuestsModel::AreaQuestsModel() : MasterTable(TableId::AreaQuests) {}

bool AreaQuestsModel::GetAreaQuestDtoAtId(unsigned id, bool& isNewest, Dto::AreaQuestDto& out)
{
    return _copyQuest(id, isNewest, out, "AreaQuestsModel::GetAreaQuestDtoAtId");
}

// The same lookup as GetAreaQuestDtoAtId; the two differ in the text they log on a miss.
bool AreaQuestsModel::GetAreaQuest(unsigned id, bool& isNewest, Dto::AreaQuestDto& out)
{
    return _copyQuest(id, isNewest, out, "NotFound AreaQuestsModel::GetAreaQuest");
}

std::string AreaQuestsModel::GetAreaQuestName(unsigned id, bool& isNewest)
{
    Dto::AreaQuestDto row;
    GetAreaQuestDtoAtId(id, isNewest, row);
    return row.name;
}

// Walks the rows by ascending id and skips those of other modes or areas. The std::cmp functions
// compare signed with unsigned by value, so a negative argument matches no row instead of wrapping
// round.
int AreaQuestsModel::getAreaQuestId(int areaId, int seq) const
{
    if (areaId == 0)
        return 0;
    for (const auto& [id, quest] : rows()) {
        if (quest.mode != Dto::AreaQuestDto::NormalMode || std::cmp_not_equal(quest.area_id, areaId))
            continue;
        if (std::cmp_equal(quest.seq, seq))
            return id;
        // If an area's first quest has id 11, place 0 gives 10. That number stands for "area
        // entered, nothing done in it yet" and still compares correctly with the ids of earlier
        // quests.
        if (seq == 0 && quest.seq == 1)
            return id - 1;
    }
    return 0;
}

bool AreaQuestsModel::isIncludedInNormalMode(int areaQuestId) const
{
    const Dto::AreaQuestDto* quest = findRow(areaQuestId);
    return quest && quest->mode == Dto::AreaQuestDto::NormalMode;
}

// Both sides are compared as unsigned, so a negative seq counts as past the end. An area without
// normal quests has a count of 0, which makes the answer true for whatever seq is given.
bool AreaQuestsModel::isLastQuestInArea(int areaId, int seq) const
{
    return static_cast<unsigned>(seq) >= static_cast<unsigned>(getLastAreaSeqInArea(areaId));
}

int AreaQuestsModel::getLastAreaSeqInArea(int areaId) const
{
    // The number of normal quests equals the last seq as long as an area's seqs run from 1 without
    // gaps; isLastQuestInArea rests on that.
    return countRows([areaId](const Dto::AreaQuestDto& quest) {
        return quest.mode == Dto::AreaQuestDto::NormalMode && std::cmp_equal(quest.area_id, areaId);
    });
}

int AreaQuestsModel::getEnableAreaId(const Dto::HunterDto& hunter) const
{
    const unsigned areaId = hunter.achieved_area_id;
    const unsigned reached = getAreaQuestId(areaId, hunter.achieved_area_quest_seq);
    if (reached == 0)
        return 0;
    // The rows come in ascending id order, so the last match leaves the highest id without a
    // comparison.
    unsigned highest = 0;
    for (const auto& [id, quest] : rows()) {
        if (quest.area_id == areaId)
            highest = id;
    }
    // If area 2 holds quests 11 to 20 and the hunter has reached 20, the answer is 3 when a row 21
    // exists and 2 when the map ends there. At 14 it is 2.
    return reached == highest && findRow(reached + 1) ? areaId + 1 : areaId;
}

bool AreaQuestsModel::_isCleared(int areaQuestId, unsigned achievedAreaId, unsigned achievedSeq) const
{
    // An id without a row counts as not cleared.
    const Dto::AreaQuestDto* quest = findRow(areaQuestId);
    if (!quest)
        return false;
    // Normal quests compare by id, which works because their ids rise along the way: at area 2,
    // seq 4 with id 14, quest 14 is cleared and 15 is not. Quests of other modes have no such
    // order, so they count as cleared once the hunter has reached a later area.
    if (quest->mode == Dto::AreaQuestDto::NormalMode)
        return getAreaQuestId(achievedAreaId, achievedSeq) >= areaQuestId;
    return quest->area_id < achievedAreaId;
}

// This table's log line differs from the others' by a colon.
bool AreaQuestsModel::_copyQuest(unsigned id, bool& isNewest, Dto::AreaQuestDto& out, const char* lookup)
{
    // The flag is set whether or not the row is found. On a miss `out` keeps what the caller had
    // in it.
    isNewest = refresh();
    const Dto::AreaQuestDto* quest = findRow(id);
    if (quest)
        out = *quest;
    else
        logError(LogTags::MasterModel, "%s(%d), isNewest(%d)", lookup, id, isNewest);
    return quest != nullptr;
}

AreaQuestMonstersModel::AreaQuestMonstersModel() : MasterTable(TableId::AreaQuestMonsters) {}

// Returns a copy of the list, so later index updates do not reach the caller. A material that is
// not in the index is logged and gives an empty list.
std::vector<unsigned> AreaQuestMonstersModel::FindAreaQuestsByMaterial(unsigned materialId) const
{
    const auto found = _questsByMaterial.find(materialId);
    if (found != _questsByMaterial.end())
        return found->second;
    logError(LogTags::MasterModel, "AreaQuestMonstersModel::FindAreaQuestsByMaterial(%d)", materialId);
    return {};
}

void AreaQuestMonstersModel::UpdateMaterialToQuestMap()
{
    for (const auto& [id, monster] : rows()) {
        for (const Dto::AreaQuestMonsterDropDto& drop : monster.monster_drops) {
            if (drop.type != static_cast<unsigned>(Dto::InventoryType::Material))
                continue;
            // The list stays sorted and without duplicates, which also lets this method run
            // repeatedly over the same rows. With {3, 7}, quest 5 goes between them and a second 7
            // is dropped.
            std::vector<unsigned>& quests = _questsByMaterial[drop.reward_id];
            const auto place = std::ranges::lower_bound(quests, monster.area_quest_id);
            if (place == quests.end() || *place != monster.area_quest_id)
                quests.insert(place, monster.area_quest_id);
        }
    }
}

void AreaQuestMonstersModel::Fetch()
{
    // The base call comes first, so that the index takes in whatever rows are held once it
    // returns. Rows that change later come in through onChanged.
    MasterTable::Fetch();
    UpdateMaterialToQuestMap();
}

} // namespace QVN::Model
