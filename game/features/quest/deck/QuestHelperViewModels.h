// The helpers of a solo quest: the server's candidates, its recommendation, and the player's choice.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/QuestDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <map>

namespace QVN::ViewModel {

class QuestHelperHunterViewModel : public BaseViewModel,
                                   public Helper::enable_smartptr_from_this<QuestHelperHunterViewModel> {
public:
    using Candidate = Model::Dto::QuestHelperHunterDto;
    using BySlot = std::map<int, Candidate>;
    using Callback = std::function<void()>;
    static constexpr int NUM_HELPERS = 3;

    /// Empty slots are filled with the first candidates. Any function may be empty.
    void fetchHelpers(int questId, int questType, Callback onSuccess, Callback onFailure, Callback onFinish);
    bool isAreadyFetched() const { return !_helpers.empty(); }
    const std::vector<Candidate>& getHelpers() const { return _helpers; }
    BySlot& getSelectedHelpers() { return _selectedHelpers; }
    void changeSelectedHelpersToBest() { _selectedHelpers = _bestHelpers; }
    std::vector<Model::Dto::HunterLiteDto> getSelectedHelpersHunterLiteDtoVector() const;

private:
    void _updateHelperList(Model::Dto::QuestHelperDto answer);
    void _initSelectedHelpers();

    std::vector<Candidate> _helpers;
    BySlot _selectedHelpers, _bestHelpers;
};

/// Edits the shared selection in place, so that the deck and the quest see every change at once.
class QuestSoloHelperSelectViewModel : public BaseViewModel {
public:
    using Candidate = QuestHelperHunterViewModel::Candidate;

    explicit QuestSoloHelperSelectViewModel(std::shared_ptr<QuestHelperHunterViewModel> shared)
        : _shared(std::move(shared))
    {
    }

    const std::vector<Candidate>& getHelpers() const { return _shared->getHelpers(); }
    QuestHelperHunterViewModel::BySlot& getSelectedHelpers() const { return _shared->getSelectedHelpers(); }
    int selectNum() const { return int(getSelectedHelpers().size()); }
    /// The helper's slot, or -1.
    int isSelected(const Candidate& helper) const;
    /// Takes the helper out, or puts it in the lowest free slot. False when there is none.
    bool setSelectedHelper(const Candidate& helper);

private:
    std::shared_ptr<QuestHelperHunterViewModel> _shared;
};

} // namespace QVN::ViewModel
