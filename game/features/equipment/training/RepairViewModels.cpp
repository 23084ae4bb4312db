/*
 * Turns the server's slot records into the rows of the training list, and prices and sends the
 * early finish of a training. The list is refreshed by three reads in a row (slots, player, owned
 * equipment), and the rows are built when the last one answers. The dialog's part is separate: it
 * shows a price, compares it with the crystals held, and sends the shortcut with a price it
 * remembers. Results go back through the `Done` callback, and the views are written only if one is
 * set.
 */
#include "game/features/equipment/training/RepairViewModels.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/dialogs/ConfirmDialogs.h"

namespace QVN::ViewModel {

using namespace Model;
using Helper::TimeHelper::calcRepairShortcutCost;
using Row = View::RepairListItemView::Param;

namespace {

/// The crystal total among the player's items; none when the player has no row of it.
std::optional<uint32_t> heldCrystals(const HunterItemsModel::Rows& items)
{
    // A missing row stays distinct from a quantity of 0, because checkAbleToShortcut gives a
    // different reason for each.
    const Dto::HunterItemDto* row = HunterItemsModel::FindItem(items, ItemId::Crystal);
    return row ? std::optional(row->quantity) : std::nullopt;
}

} // namespace

// Resolves each slot in two steps: the slot's hunter_equip_id finds the owned piece, and the
// piece's equip_id finds its master record. The tables are read as they stand, so requestRepairs
// has the owned equipment fetched before it calls this.
std::vector<Row> RepairListViewModel::makeRows(const std::vector<Dto::HunterRepairDto>& slots,
                                               const Dto::HunterDto& hunter)
{
    bool isNewest = false;
    const auto& owned = HunterEquipsModel::getInstance()->GetHunterEquips(isNewest);
    const auto& equips = EquipsModel::getInstance()->GetEquips(isNewest);
    std::vector<Row> rows;
    for (const Dto::HunterRepairDto& slot : slots) {
        // An id of 0 marks a vacant slot; the row still needs the slot number, which the press
        // callback passes on.
        if (slot.hunter_equip_id == 0) {
            rows.push_back({.state = View::RepairListItemView::Vacancy, .slotNo = slot.slot_no});
            continue;
        }
        // A piece that cannot be found drops its row instead of showing the slot as vacant. With
        // slots 1, 2 and 3 and the piece of slot 2 unknown, the rows are for 1 and 3, so a row's
        // index is no substitute for slotNo.
        const auto piece = owned.find(slot.hunter_equip_id);
        if (piece == owned.end())
            continue;
        const auto equip = equips.find(piece->second.equip_id);
        if (equip == equips.end())
            continue;
        rows.push_back({
            .hunterEquipId = slot.hunter_equip_id,
            .endAt = slot.end_at,
            .name = EquipLogic::getHunterEquipName(piece->second, equip->second, hunter.gender),
            .levelText = std::to_string(piece->second.level),
            .nextLevelText = std::to_string(piece->second.level + 1),
            .rarity = equip->second.rarity,
            .gender = static_cast<uint32_t>(hunter.gender),
            .state = View::RepairListItemView::Training,
            .slotNo = slot.slot_no,
        });
    }
    // With 2 slots out of at most 4, the extra row carries slot 3; with 4 out of 4 there is none.
    const int current = ExtendAutoUpgradeHelper::currentSlotCount();
    if (current < ExtendAutoUpgradeHelper::maxSlotCount())
        rows.push_back({.state = View::RepairListItemView::Extension, .slotNo = static_cast<uint32_t>(current + 1)});
    return rows;
}

void RepairListViewModel::requestRepairs(Done done)
{
    API::RepairsAllGetRequest(context().hunterId)
        .send(weakly(this,
                     [this, done](bool ok, std::vector<Dto::HunterRepairDto>& slots, const Dto::ErrorCodeDto& error) {
                         if (!ok) {
                             Maybe::call(done, false, error);
                             return;
                         }
                         // The rows name the pieces, so the owned equipment must be as new as the slots.
                         HunterModel::getInstance()->GetHunter(
                             weakly(this, [this, done, slots, error](const Dto::HunterDto& hunter) {
                                 // The slots, the error and the player are captured by value: the
                                 // references handed to the outer callbacks need not outlive them.
                                 HunterEquipsModel::getInstance()->GetHunterEquips(
                                     weakly(this, [this, done, slots, error, hunter](const auto&) {
                                         if (_targetView)
                                             _targetView->updateView({makeRows(slots, hunter)});
                                         Maybe::call(done, true, error);
                                     }));
                             }));
                     }));
}

// Leaves the list as it is; the caller has to run requestRepairs to see the emptied slot.
void RepairListViewModel::sendComplete(unsigned slot, Done done)
{
    API::RepairsCompleteRequest(context().hunterId, slot).send([done](bool ok, const Dto::ErrorCodeDto& error) {
        Maybe::call(done, ok, error);
    });
}

void RepairShortcutDialogViewModel::setTargetView(View::RepairShortcutDialogView* view, unsigned endAt)
{
    _targetView = view;
    updateTargetView(endAt);
}

void RepairShortcutDialogViewModel::updateTargetView(unsigned endAt)
{
    if (_targetView)
        _targetView->updateView({static_cast<uint32_t>(calcRepairShortcutCost(endAt))});
}

void RepairShortcutDialogViewModel::checkAbleToShortcut(unsigned endAt, std::function<void()> onAble,
                                                        std::function<void(NotAbleToShortcutReason)> onNotAble)
{
    // No item row gives NoCrystal, while a row with too few gives Shortage.
    HunterItemsModel::getInstance()->GetHunterItems(weakly(this, [=](const HunterItemsModel::Rows& items) {
        const auto crystals = heldCrystals(items);
        if (!crystals)
            return Maybe::call(onNotAble, NotAbleToShortcutReason::NoCrystal);
        // The check passes in the server's time, whereas the price shown and the price sent leave
        // the time argument out.
        const int cost = calcRepairShortcutCost(endAt, context().currentServerTime());
        // A plain `<` between unsigned and int would turn a negative cost into a huge number;
        // cmp_less compares the true values. Holding exactly the cost is enough: 30 crystals pay a
        // cost of 30.
        if (std::cmp_less(*crystals, cost))
            return Maybe::call(onNotAble, NotAbleToShortcutReason::Shortage);
        Maybe::call(onAble);
    }));
}

void RepairShortcutDialogViewModel::requestRepairShortcut(Done done, unsigned endAt, unsigned slot)
{
    // One price is remembered at a time. Trying slot 1, then slot 2, then slot 1 again prices slot
    // 1 anew.
    if (!_priced || _priced->endAt != endAt || _priced->slot != slot)
        _priced = Priced{endAt, slot, static_cast<uint32_t>(calcRepairShortcutCost(endAt))};
    API::RepairsShortcutRequest({_priced->crystal}, context().hunterId, slot)
        .send(
            weakly(this, [done](bool ok, uint32_t&, const Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }));
}

} // namespace QVN::ViewModel
