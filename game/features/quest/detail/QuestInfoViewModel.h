// What the detail panel shows of a quest, and the levels of the chosen event.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/features/quest/events/MaterialQuestViews.h"
#include "game/model/contexts/QuestViewParams.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class QuestInfoViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<QuestInfoViewModel> {
public:
    void setQuestId(int questType, int questId);
    Model::QuestDetailParam getQuestDetailParams() const;
    /// True when every one of the three missions' places is earned.
    static bool setMissionParam(Model::QuestDetailParam& param, int questId, int questType);
    /// Learns who has a room open, for the co-op button.
    void fetchMapInfo(const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done);

    /// The open levels of the context's event.
    std::vector<View::QuestListRow> getEventQuestLevelData();
    /// An index into the rows that were last returned.
    unsigned getEventQuestIdFromListIndex(unsigned index) const { return _levelQuestIds.at(index); }

private:
    void _fillAreaQuest(Model::QuestDetailParam& param) const;
    void _fillEventQuest(Model::QuestDetailParam& param) const;
    /// Not yet started by the player.
    static bool _isNew(unsigned eventQuestId);

    int _questType = 0, _questId = 0;
    std::vector<unsigned> _levelQuestIds;
};

} // namespace QVN::ViewModel
