// Raising a capacity for crystals: the equipment and material inventories, and the training slots. One view model
// fills the question, decides whether the extension can be had before anything is sent, and sends it.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <functional>

namespace QVN::Model::Dto {
struct HunterDto;
struct ItemDto;
} // namespace QVN::Model::Dto

namespace QVN::View {
class ExtendDialogView;

enum class ExtendType { Training = 0, Equip = 1, Material = 2 };
} // namespace QVN::View

namespace QVN::ViewModel {

enum class NotExtendableReason { Unknown = 0, CrystalShortage = 1, ReachedMaximum = 2 };

class ExtendDialogViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<ExtendDialogViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;
    /// With the new maximum that the server gives.
    using Extended = std::function<void(bool ok, unsigned newMaximum, const Model::Dto::ErrorCodeDto& error)>;

    /// Before any other call.
    void setExtendType(View::ExtendType type) { _type = type; }
    void setTargetView(View::ExtendDialogView* view);
    void updateTargetView();

    /// Exactly one of the two is called, at once or once the player's tables are newest; neither once this is gone.
    void checkExtendable(std::function<void()> onExtendable, std::function<void(NotExtendableReason)> onNotExtendable);

    /// The answer reaches `done` even once this is gone: the caller guards its own.
    void requestEquipsExtend(Extended done) { inventoryExtension(View::ExtendType::Equip)(std::move(done)); }
    void requestMaterialsExtend(Extended done) { inventoryExtension(View::ExtendType::Material)(std::move(done)); }
    /// Fails at once, without a request, when no slot is left to buy. `slot` goes to the request as it is.
    void requestRepairExtend(Done done, unsigned slot) { repairExtension(slot)(std::move(done)); }

    // Each sends one extension, the very same request at each call, so that a retry after a lost answer pays once.
    /// For the equipment or the material inventory.
    std::function<void(Extended)> inventoryExtension(View::ExtendType type);
    std::function<void(Done)> repairExtension(unsigned slot);

    /// Whether an extension of that price can be had: the reason why not, or none.
    static std::optional<NotExtendableReason> refusal(unsigned price, unsigned maximum, unsigned current,
                                                      unsigned crystals);

private:
    struct Terms {
        unsigned price = 0, maximum = 0, current = 0;
    };
    /// None for a type that is none of the three.
    std::optional<Terms> _terms(const Model::Dto::HunterDto& hunter) const;

    View::ExtendType _type = View::ExtendType::Training;
    Helper::ScopedRef<View::ExtendDialogView> _targetView;
};

} // namespace QVN::ViewModel
