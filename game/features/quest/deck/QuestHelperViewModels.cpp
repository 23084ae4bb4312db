/*
 * Holds the helper candidates of a solo quest and the choice made among them. A fetch stores the
 * answer, works out the recommended helpers by slot and fills the free slots of the selection. The
 * selection view model has no copy of its own: it looks up and toggles entries in the shared map,
 * whose keys run from 0 to NUM_HELPERS - 1.
 */
#include "game/features/quest/deck/QuestHelperViewModels.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/model/api/QuestRequests.h"

namespace QVN::ViewModel {

using namespace Model::Dto;

void QuestHelperHunterViewModel::fetchHelpers(int questId, int questType, Callback onSuccess, Callback onFailure,
                                              Callback onFinish)
{
    Model::API::QuestHelperAllGetRequest(questId, questType)
        .send(weakly(this, [=, this](const ErrorCodeDto& error, QuestHelperDto& answer) {
            // The lists are updated before onSuccess runs, so that callback can already read the
            // new helpers. onFinish comes last, after success and failure alike.
            if (error.succeeded()) {
                _updateHelperList(std::move(answer));
                _initSelectedHelpers();
            }
            Maybe::call(error.succeeded() ? onSuccess : onFailure);
            Maybe::call(onFinish);
        }));
}

void QuestHelperHunterViewModel::_updateHelperList(QuestHelperDto answer)
{
    _helpers = std::move(answer.helpers);
    const int recommended = std::min(NUM_HELPERS, int(answer.auto_helper_ids.size()));
    for (int slot = 0; slot < recommended; ++slot) {
        // The server recommends by id, so each id is looked up among the candidates. An id that is
        // not found leaves its slot out: with 7, 9, 4 and no candidate 9, slots 0 and 2 are set.
        const auto found = std::ranges::find(_helpers, uint32_t(answer.auto_helper_ids[slot]),
                                             [](const Candidate& helper) { return helper.hunter.id; });
        if (found != _helpers.end())
            _bestHelpers.try_emplace(slot, *found);
    }
}

void QuestHelperHunterViewModel::_initSelectedHelpers()
{
    // try_emplace leaves an occupied slot as it is, so a choice already made survives another
    // fetch. Two candidates fill at most slots 0 and 1.
    for (int slot = 0; slot < std::min(NUM_HELPERS, int(_helpers.size())); ++slot)
        _selectedHelpers.try_emplace(slot, _helpers[slot]);
}

std::vector<HunterLiteDto> QuestHelperHunterViewModel::getSelectedHelpersHunterLiteDtoVector() const
{
    std::vector<HunterLiteDto> hunters;
    for (const auto& [slot, helper] : _selectedHelpers)
        hunters.push_back(helper.hunter);
    return hunters;
}

int QuestSoloHelperSelectViewModel::isSelected(const Candidate& helper) const
{
    for (const auto& [slot, selected] : getSelectedHelpers()) {
        if (selected.hunter.id == helper.hunter.id)
            return slot;
    }
    return -1;
}

bool QuestSoloHelperSelectViewModel::setSelectedHelper(const Candidate& helper)
{
    // For a helper that is not selected, isSelected gives -1, which is never a key, so nothing is
    // erased and the search for a free slot follows.
    if (getSelectedHelpers().erase(isSelected(helper)) > 0)
        return true;
    // With slots 0 and 2 taken, the helper goes into slot 1; the others keep their numbers.
    for (int slot = 0; slot < QuestHelperHunterViewModel::NUM_HELPERS; ++slot) {
        if (getSelectedHelpers().try_emplace(slot, helper).second)
            return true;
    }
    return false;
}

} // namespace QVN::ViewModel
