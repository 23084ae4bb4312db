// What the two lists for sale and the age question read and send. The crystal list hands a pack's product to the store;
// the zeny list buys a pack of zeny with crystals.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/features/shop/ShopViews.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/ShopDtos.h"
#include "game/records/masters/ItemDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>

namespace QVN::Model::Dto {
struct UserDto;
}

namespace QVN::ViewModel {

using Failed = std::function<void(const Model::Dto::ErrorCodeDto& error)>;

class ShopCrystalViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<ShopCrystalViewModel> {
public:
    void setTargetView(View::ShopCrystalLayer* view);
    void updateTargetView();

    /// None past the end of the list.
    std::optional<std::string> getProductIdAtIndex(unsigned index) const;
    /// Hears the state, or the failure; neither once this is gone.
    void requestAgeVertification(std::function<void(const Model::Dto::AgeConfirmAllGetRequestResponseDto&)> answer,
                                 Failed failed);
    /// True when buying that pack would reach the month's limit; also true for an index past the end. `failed` hears
    /// a fetch of the account's row that failed.
    void paymentMaxCheck(unsigned index, std::function<void(bool reached)> answer, Failed failed);

    static View::ShopCrystalItemView::Param makeRow(const Model::Dto::CrystalDto& pack);
    /// Whether a purchase of that price keeps under the limit. Landing on it is refused; a limit of 0 never blocks.
    static bool reachesLimit(const Model::Dto::UserDto& user, unsigned price);

private:
    Helper::ScopedRef<View::ShopCrystalLayer> _targetView;
    std::vector<Model::Dto::CrystalDto> _packs;
};

class ShopZenyViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<ShopZenyViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

    void setTargetView(View::ShopZenyLayer* view);
    void updateTargetView();

    /// None past the end of the list.
    std::optional<Model::Dto::ItemDto> GetItemDtoAtIndex(unsigned index) const;
    /// 0 while the player's items are not newest.
    unsigned AmountCrystal() const;
    /// `done` hears the answer even once this is gone: the screen guards its own.
    void zenyBuyRequest(unsigned itemId, Done done) { zenyPurchase(itemId)(std::move(done)); }
    /// Sends one purchase, the very same request at each call, so that a retry after a lost answer pays once.
    std::function<void(Done)> zenyPurchase(unsigned itemId);

private:
    Helper::ScopedRef<View::ShopZenyLayer> _targetView;
    std::vector<Model::Dto::ItemDto> _items;
};

class AgeVerificationDialogViewModel : public BaseViewModel,
                                       public Helper::enable_smartptr_from_this<AgeVerificationDialogViewModel> {
public:
    void setTargetView(View::AgeVerificationDialogLayer* view) { _targetView = view; }
    void updateTargetView() {}
    void updateViewParam() {}

    /// Its answer is not shown: the crystal shop asks again on its next visit.
    void sendAgeConfirmed(int ageGroup);

private:
    Helper::ScopedRef<View::AgeVerificationDialogLayer> _targetView;
};

} // namespace QVN::ViewModel
