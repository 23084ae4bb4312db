// The logic of the training screen: the slot rows read from the server and the price of finishing a training at once.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/features/equipment/training/RepairViews.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <vector>

namespace QVN::Model::Dto {
struct HunterRepairDto;
struct HunterDto;
} // namespace QVN::Model::Dto

namespace QVN::ViewModel {

using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

class RepairListViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<RepairListViewModel> {
public:
    void setTargetView(View::RepairListView* view) { _targetView = view; }
    void updateTargetView() {}
    void updateViewParam() {}

    void requestRepairs(Done done);
    void sendComplete(unsigned slot, Done done);

    /// One row for each slot record the owned tables can show, in the server's order, then the extension row while
    /// slots may still be bought.
    static std::vector<View::RepairListItemView::Param> makeRows(const std::vector<Model::Dto::HunterRepairDto>& slots,
                                                                 const Model::Dto::HunterDto& hunter);

private:
    Helper::ScopedRef<View::RepairListView> _targetView;
};

enum class NotAbleToShortcutReason { NoCrystal, Shortage, NotTraining };

class RepairShortcutDialogViewModel : public BaseViewModel,
                                      public Helper::enable_smartptr_from_this<RepairShortcutDialogViewModel> {
public:
    void setTargetView(View::RepairShortcutDialogView* view, unsigned endAt);
    void updateTargetView(unsigned endAt);
    void checkAbleToShortcut(unsigned endAt, std::function<void()> onAble,
                             std::function<void(NotAbleToShortcutReason)> onNotAble);
    /// The shortcut priced now by the device's clock, as the dialog showed it: each try sends this very request, so
    /// that a retry that comes in a later hour is still the one that was paid.
    std::function<void(Done)> repairShortcut(unsigned endAt, unsigned slot);

private:
    Helper::ScopedRef<View::RepairShortcutDialogView> _targetView;
};

} // namespace QVN::ViewModel
