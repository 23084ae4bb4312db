#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/AreaDto.h"

namespace QVN::Model {

namespace Dto {
struct HunterDto;
}

/// The quests of the map, and how far a hunter has come through them. The normal quests' ids rise along the way.
class AreaQuestsModel : public MasterTable<AreaQuestsModel, Dto::AreaQuestDto, OrderedRowsById<Dto::AreaQuestDto>> {
public:
    AreaQuestsModel();

    const Rows& GetAreaQuests(bool& isNewest) { return rows(isNewest); }
    bool GetAreaQuestDtoAtId(unsigned id, bool& isNewest, Dto::AreaQuestDto& out);
    bool GetAreaQuest(unsigned id, bool& isNewest, Dto::AreaQuestDto& out);
    std::string GetAreaQuestName(unsigned id, bool& isNewest);

    /// The normal quest at that place, or 0. Place 0 is the id before the area's first quest.
    int getAreaQuestId(int areaId, int seq) const;
    bool isIncludedInNormalMode(int areaQuestId) const;
    bool isLastQuestInArea(int areaId, int seq) const;
    int getLastAreaSeqInArea(int areaId) const;
    /// The area whose quests the hunter may play, or 0.
    int getEnableAreaId(const Dto::HunterDto& hunter) const;

    // `hunter` is a HunterDto or a HunterLiteDto.
    bool areaQuestAreadyClear(int areaQuestId, const auto& hunter) const
    {
        return _isCleared(areaQuestId, hunter.achieved_area_id, hunter.achieved_area_quest_seq);
    }
    bool areaQuestAreadyNormalClear(int areaId, int seq, const auto& hunter) const
    {
        return areaQuestAreadyClear(getAreaQuestId(areaId, seq), hunter);
    }

private:
    bool _isCleared(int areaQuestId, unsigned achievedAreaId, unsigned achievedSeq) const;
    bool _copyQuest(unsigned id, bool& isNewest, Dto::AreaQuestDto& out, const char* lookup);
};

} // namespace QVN::Model
