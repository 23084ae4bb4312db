// The logic of the training screen: the slot rows read from the server and the price of finishing a training at once.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/features/equipment/training/RepairViews.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>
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
    /// Sends the shortcut of the training in `slot` that ends at `endAt`, priced by the device's clock when it is
    /// first sent: each try for that training sends the same price, so that a retry that comes in a later hour is
    /// still the very request that was paid. The server takes its own price, which the one sent covers.
    void requestRepairShortcut(Done done, unsigned endAt, unsigned slot);

private:
    struct Priced {
        unsigned endAt = 0;
        unsigned slot = 0;
        uint32_t crystal = 0;
    };

    Helper::ScopedRef<View::RepairShortcutDialogView> _targetView;
    std::optional<Priced> _priced;
};

} // namespace QVN::ViewModel
