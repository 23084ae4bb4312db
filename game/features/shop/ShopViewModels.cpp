#include "game/features/shop/ShopViewModels.h"

#include "game/model/api/ShopRequests.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/UserModel.h"
#include "game/records/ItemId.h"
#include "game/records/UserDto.h"

namespace QVN::ViewModel {

using namespace Model;

void ShopCrystalViewModel::setTargetView(View::ShopCrystalLayer* view)
{
    _targetView = view;
    updateTargetView();
}

View::ShopCrystalItemView::Param ShopCrystalViewModel::makeRow(const Dto::CrystalDto& pack)
{
    std::string description = pack.display_extra_text;
    if (description.empty() && pack.free_crystal != 0)
        description = std::to_string(pack.free_crystal) + "個お得！";
    return {
        .title = pack.display_name,
        .price = static_cast<int>(pack.post_tax_price_android),
        .description = std::move(description),
        .crystalId = pack.id,
    };
}

void ShopCrystalViewModel::updateTargetView()
{
    if (!_targetView)
        return;
    CrystalsModel::getInstance()->GetCrystals(weakly(this, [this](const CrystalsModel::Packs& packs) {
        _packs = packs;
        View::ShopCrystalLayer::Param param;
        for (const Dto::CrystalDto& pack : _packs)
            param.items.push_back(makeRow(pack));
        if (_targetView)
            _targetView->updateView(param);
    }));
}

std::optional<std::string> ShopCrystalViewModel::getProductIdAtIndex(unsigned index) const
{
    return index < _packs.size() ? std::optional(_packs[index].product_id) : std::nullopt;
}

void ShopCrystalViewModel::requestAgeVertification(
    std::function<void(const Dto::AgeConfirmAllGetRequestResponseDto&)> answer, Failed failed)
{
    API::AgeConfirmAllGetRequest().send(
        weakly(this,
               [answer, failed](bool ok, const Dto::AgeConfirmAllGetRequestResponseDto& state,
                                const Dto::ErrorCodeDto& error) {
                   if (ok)
                       Maybe::call(answer, state);
                   else
                       Maybe::call(failed, error);
               }),
        weakly(this, [failed](const Dto::ErrorCodeDto& error) { Maybe::call(failed, error); }));
}

bool ShopCrystalViewModel::reachesLimit(const Dto::UserDto& user, unsigned price)
{
    return user.billing_max != 0 && price + user.billing_current >= user.billing_max;
}

void ShopCrystalViewModel::paymentMaxCheck(unsigned index, std::function<void(bool reached)> answer, Failed failed)
{
    UserModel::getInstance()->GetUser(
        weakly(this,
               [this, index, answer](const Dto::UserDto& user) {
                   Maybe::call(answer,
                               index >= _packs.size() || reachesLimit(user, _packs[index].post_tax_price_android));
               }),
        weakly(this, [failed](const Dto::ErrorCodeDto& error) { Maybe::call(failed, error); }));
}

void ShopZenyViewModel::setTargetView(View::ShopZenyLayer* view)
{
    _targetView = view;
    updateTargetView();
}

void ShopZenyViewModel::updateTargetView()
{
    if (!_targetView)
        return;
    std::vector<unsigned> ids;
    for (unsigned id = ItemId::FirstZenyPack; id <= ItemId::LastZenyPack; ++id)
        ids.push_back(id);
    // The rows held are listed also while a failed fetch leaves the table behind the server's: an empty list would say
    // that nothing is for sale, and the server prices the purchase itself.
    bool isNewest = false;
    ItemsModel::getInstance()->GetItems(ids, _items, isNewest);
    View::ShopZenyLayer::Param param;
    for (const Dto::ItemDto& item : _items)
        param.items.push_back({.title = item.name, .price = static_cast<int>(item.price), .itemId = item.id});
    _targetView->updateView(param);
}

std::optional<Dto::ItemDto> ShopZenyViewModel::GetItemDtoAtIndex(unsigned index) const
{
    return index < _items.size() ? std::optional(_items[index]) : std::nullopt;
}

unsigned ShopZenyViewModel::AmountCrystal() const
{
    // The count that the header shows, also while a failed fetch leaves the table behind: a shortage would be said of
    // crystals in sight, and the server has the last word on the funds.
    const Dto::HunterItemDto* row = HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal);
    return row ? row->quantity : 0;
}

std::function<void(ShopZenyViewModel::Done)> ShopZenyViewModel::zenyPurchase(unsigned itemId)
{
    auto purchase = std::make_shared<API::ItemPurchaseRequest>(itemId);
    return [purchase = std::shared_ptr<const API::ItemPurchaseRequest>(std::move(purchase))](Done done) {
        const auto answered = [done](const Dto::ErrorCodeDto& result) {
            // The answer has raised the items' revision; the header follows once they are fetched.
            HunterItemsModel::getInstance()->Fetch();
            Maybe::call(done, result.succeeded(), result);
        };
        // A notice that stops the game shows its own dialog; the screen still hears the end of its wait.
        purchase->send(answered, [done](const Dto::ErrorCodeDto& result) { Maybe::call(done, false, result); });
    };
}

void AgeVerificationDialogViewModel::sendAgeConfirmed(int ageGroup)
{
    API::AgeConfirmRequest({.age_group = ageGroup}).send(weakly(this, [](bool, const Dto::ErrorCodeDto&) {}));
}

} // namespace QVN::ViewModel
