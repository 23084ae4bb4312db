#pragma once

#include "game/base/SharedHelpers.h"
#include "game/features/quest/events/MaterialQuestViews.h"
#include "game/features/quest/map/AreaQuestDifficulty.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

/// The area quests that drop one material, in one difficulty. Those not yet cleared are locked.
class MaterialQuestViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<MaterialQuestViewModel> {
public:
    struct QuestData {
        int questType = 0;
        unsigned questId = 0;
    };

    explicit MaterialQuestViewModel(unsigned materialId);

    void setTargetView(View::MaterialQuestListView* view);
    void updateTargetView();
    void updateViewParam();
    const QuestData& getQuestData(unsigned row) const { return _questData.at(row); }
    Model::AreaQuestDifficulty IncrementDifficulty();
    Model::AreaQuestDifficulty GetCurrentDifficulty() const { return _difficulty; }

private:
    unsigned _materialId;
    Model::AreaQuestDifficulty _difficulty = Model::AreaQuestDifficulty::Normal;
    engine::Ref<View::MaterialQuestListView> _targetView;
    View::MaterialQuestListView::Param _params;
    std::vector<QuestData> _questData;
};

/// Fills the list with sample rows, for looking at its layout.
class MaterialQuestListViewModel : public BaseViewModel,
                                   public Helper::enable_smartptr_from_this<MaterialQuestListViewModel> {
public:
    void setTargetView(View::MaterialQuestListView* view);
    void updateTargetView();

private:
    engine::Ref<View::MaterialQuestListView> _targetView;
};

} // namespace QVN::ViewModel
