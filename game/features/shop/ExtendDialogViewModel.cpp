/*
 * Works out the price, ceiling and present size of an extension, fills the dialog with them and
 * hands out functions that send the purchase. The type comes first, since setting the view fills
 * it at once from that type. checkExtendable loads the hunter and then the items, and lets refusal
 * judge. The sending functions do not repeat that check, so the caller runs it beforehand.
 */
#include "game/features/shop/ExtendDialogViewModel.h"

#include "game/base/StringHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/dialogs/ConfirmDialogs.h"

namespace QVN::ViewModel {

using namespace Model;
using View::ExtendType;

namespace {

/// The crystal total among the player's items; 0 without a row of it.
unsigned heldCrystals(const HunterItemsModel::Rows& items)
{
    const Dto::HunterItemDto* row = HunterItemsModel::FindItem(items, ItemId::Crystal);
    return row ? row->quantity : 0;
}

/// The extension item of an inventory; null when the master lacks it.
const Dto::ItemDto* inventoryItem(ExtendType type)
{
    // Any type but Equip gets the material item, so the training type must not come here; its item
    // is found through ExtendAutoUpgradeHelper.
    return ItemsModel::getInstance()->GetItem(type == ExtendType::Equip ? ItemId::EquipCapacityExtension
                                                                        : ItemId::MaterialCapacityExtension);
}

/// The completion of an inventory's extension, and its system-event one: the caller hears the end of its wait in any
/// case.
auto extended(const ExtendDialogViewModel::Extended& done)
{
    // Only the second number, the new maximum, is passed on; the first is ignored.
    return [done](bool ok, uint32_t&, uint32_t& maximum, const Dto::ErrorCodeDto& error) {
        Maybe::call(done, ok, maximum, error);
    };
}

auto failedBy(const ExtendDialogViewModel::Extended& done)
{
    // No answer body exists on this path, so the maximum is reported as 0 and is meaningful only
    // when ok is true.
    return [done](const Dto::ErrorCodeDto& error) { Maybe::call(done, false, 0u, error); };
}

/// An inventory's extension, sent by each try of the dialog.
template <class Request>
std::function<void(ExtendDialogViewModel::Extended)> sentAlike(const Dto::ShopInventoriesEquipsExtendRequestDto& price)
{
    // Held by a shared pointer because a std::function can be copied: all copies of the returned
    // function then send this one request object instead of one each.
    auto request = std::make_shared<Request>(price);
    return [request](ExtendDialogViewModel::Extended done) { request->send(extended(done), failedBy(done)); };
}

} // namespace

void ExtendDialogViewModel::setTargetView(View::ExtendDialogView* view)
{
    _targetView = view;
    updateTargetView();
}

void ExtendDialogViewModel::updateTargetView()
{
    if (!_targetView)
        return;
    // For the training type and an item whose param is 5 the text reads "クリスタルを消費して鍛錬枠を5枠拡張しますか？".
    const auto question = [](const std::string& what, const Dto::ItemDto* item) {
        // The table may lack the row; the dialog then offers nothing, and the check refuses.
        if (!item)
            return std::string("現在は拡張できません。");
        return "クリスタルを消費して" + what + Helper::toString(item->param) + "枠拡張しますか？";
    };
    View::ExtendDialogView::Param param;
    const Dto::ItemDto* item = nullptr;
    switch (_type) {
    case ExtendType::Equip:
        item = inventoryItem(_type);
        param = {.dialogName = "装備所持枠拡張", .description = question("装備の所持枠を", item)};
        break;
    case ExtendType::Material:
        item = inventoryItem(_type);
        param = {.dialogName = "素材所持枠拡張", .description = question("素材の所持枠を", item)};
        break;
    case ExtendType::Training:
        // The training item depends on the slots already bought. When none is left, the parameters
        // stay blank, with no name, no question and a consumption of 0.
        item = ExtendAutoUpgradeHelper::nextExtendItem();
        if (item)
            param = {.dialogName = "鍛錬枠拡張", .description = question("鍛錬枠を", item)};
        break;
    }
    param.consumption = item ? static_cast<int>(item->price) : 0;
    _targetView->updateView(param);
}

std::optional<ExtendDialogViewModel::Terms> ExtendDialogViewModel::_terms(const Dto::HunterDto& hunter) const
{
    switch (_type) {
    case ExtendType::Equip:
    case ExtendType::Material: {
        const bool equip = _type == ExtendType::Equip;
        const Dto::ItemDto* item = inventoryItem(_type);
        // The item's max_quantity counts what can be added to the base: a base of 100 and a
        // max_quantity of 50 give a ceiling of 150. Without the item the ceiling falls to the
        // base, so a hunter who already has the base capacity is refused as being at the maximum,
        // and the price of 0 does not matter.
        return Terms{
            .price = item ? item->price : 0,
            .maximum = (equip ? BaseEquipCapacity : BaseMaterialCapacity) + (item ? item->max_quantity : 0),
            .current = (equip ? hunter.inventories.equip : hunter.inventories.material).max,
        };
    }
    case ExtendType::Training: {
        const Dto::ItemDto* next = ExtendAutoUpgradeHelper::nextExtendItem();
        // The slot counts are signed and are raised to 0 before the cast; a -1 would otherwise
        // turn into a huge unsigned number and upset the comparison in refusal.
        return Terms{
            .price = next ? next->price : 0,
            .maximum = static_cast<unsigned>(std::max(ExtendAutoUpgradeHelper::maxSlotCount(), 0)),
            .current = static_cast<unsigned>(std::max(ExtendAutoUpgradeHelper::currentSlotCount(), 0)),
        };
    }
    }
    return std::nullopt;
}

std::optional<NotExtendableReason> ExtendDialogViewModel::refusal(unsigned price, unsigned maximum, unsigned current,
                                                                  unsigned crystals)
{
    // The ceiling is tested before the price, so that a player at the maximum is not sent to buy
    // crystals in vain. A price of 100, maximum 50, current 50 and no crystals gives
    // ReachedMaximum; with maximum 60 and 99 crystals it is CrystalShortage, and with 100 crystals
    // there is no refusal.
    if (maximum <= current)
        return NotExtendableReason::ReachedMaximum;
    if (price > crystals)
        return NotExtendableReason::CrystalShortage;
    return std::nullopt;
}

void ExtendDialogViewModel::checkExtendable(std::function<void()> onExtendable,
                                            std::function<void(NotExtendableReason)> onNotExtendable)
{
    // Hunter and items come one after the other, and the judgement needs both. The inner closure
    // keeps its own copy of the hunter, since the reference may not outlast the outer callback.
    // The type is read only at the end, so it must stay unchanged until one of the two callbacks
    // has run.
    HunterModel::getInstance()->GetHunter(weakly(this, [=, this](const Dto::HunterDto& hunter) {
        HunterItemsModel::getInstance()->GetHunterItems(weakly(this, [=, this](const HunterItemsModel::Rows& items) {
            const std::optional<Terms> terms = _terms(hunter);
            if (!terms)
                return Maybe::call(onNotExtendable, NotExtendableReason::Unknown);
            if (const auto reason = refusal(terms->price, terms->maximum, terms->current, heldCrystals(items)))
                return Maybe::call(onNotExtendable, *reason);
            Maybe::call(onExtendable);
        }));
    }));
}

std::function<void(ExtendDialogViewModel::Extended)> ExtendDialogViewModel::inventoryExtension(ExtendType type)
{
    // The price is fixed when the function is made, not when it is called, so all tries name the
    // same price.
    const Dto::ItemDto* item = inventoryItem(type);
    const Dto::ShopInventoriesEquipsExtendRequestDto price{item ? item->price : 0};
    return type == ExtendType::Equip ? sentAlike<API::ShopInventoriesEquipsExtendRequest>(price)
                                     : sentAlike<API::ShopInventoriesMaterialsExtendRequest>(price);
}

std::function<void(ExtendDialogViewModel::Done)> ExtendDialogViewModel::repairExtension(unsigned slot)
{
    const Dto::ItemDto* next = ExtendAutoUpgradeHelper::nextExtendItem();
    // The caller still gets a function and its done is still called, with false and a blank error,
    // so it needs no special case for this.
    if (!next)
        return [](Done done) { Maybe::call(done, false, Dto::ErrorCodeDto{}); };
    auto request = std::make_shared<API::RepairsExtendRequest>(Dto::RepairsExtendRequestDto{next->price},
                                                               context().hunterId, slot);
    // The function holds a weak pointer instead of this, so it may outlive the view model. Whether
    // that still exists is asked when the answer arrives, and done is dropped if not; the
    // inventory extensions do call theirs in that case.
    return [request, self = weak_from_this()](Done done) {
        const auto alive = [self] { return !self.expired(); };
        request->send(
            [done, alive](bool ok, uint32_t&, uint32_t&, const Dto::ErrorCodeDto& error) {
                if (alive())
                    Maybe::call(done, ok, error);
            },
            [done, alive](const Dto::ErrorCodeDto& error) {
                if (alive())
                    Maybe::call(done, false, error);
            });
    };
}

} // namespace QVN::ViewModel
