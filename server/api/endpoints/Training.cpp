// Timed training: a piece rests in a slot and comes back one level higher and mended.

#include "game/records/ItemId.h"
#include "game/records/SynthesisDtos.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr Table<HunterRepairDto> Trainings{"trainings"}; ///< By slot; a vacant one has no row.

// Reports every slot from 1 to the hunter's limit; a slot without a row is sent as a fresh record
// holding just the caller and the slot number.
RepairsAllGetRequestResponseDto list(Call& call)
{
    std::vector<HunterRepairDto> slots;
    for (uint32_t slot = 1; slot <= call.me().hunter.max_autoupgrades; ++slot)
        slots.push_back(call.store.find(Trainings, call.callerId, slot).value_or(HunterRepairDto{call.callerId, slot}));
    return {slots};
}

void start(Call& call, const RepairsStartRequestDto& body)
{
    Player& me = call.me();
    const uint32_t slot = call.number();
    require(slot >= 1 && slot <= me.hunter.max_autoupgrades, Error::NotFound);
    require(!call.store.has(Trainings, me.id(), slot), Error::AlreadyDone);

    const uint32_t id = body.upgrade;
    HunterEquipDto piece = me.equip(id);
    const EquipDto& row = call.masters.get(master::Equips, piece.equip_id);
    const RarityDto& rarity = call.rules.rarityOf(row);
    // The repairing test also keeps one piece from resting in two slots at once.
    require(!me.isWearing(id) && !EquipLogic::isRepairing(piece), Error::EquipInUse);
    // finish adds a level without looking at the cap, so room for it must be proved here.
    require(std::cmp_less(piece.level, HunterFormulaHelper::calcCurrentMaxLevel(piece, row, rarity)),
            Error::UnfitEquip);

    const uint32_t end = call.now + HunterFormulaHelper::calcRepairTime(piece, row, rarity);
    call.store.put(Trainings, me.id(), slot, {me.id(), slot, id, end, call.now, call.now});
    piece.state = stateOf(EquipLogic::isLocked(piece), true);
    me.saveEquip(piece);
}

// Looks under the caller's own id, so the slot number in the path cannot reach another hunter's
// training.
HunterRepairDto trainingOfPath(Call& call)
{
    return call.store.get(Trainings, call.callerId, call.number());
}

// Frees the slot and hands back the piece with its training flag cleared and its lock kept. The
// piece is not saved here: the caller must pass it to saveEquip, or it would stay marked as in
// training.
HunterEquipDto vacate(Call& call, const HunterRepairDto& training)
{
    call.store.erase(Trainings, call.callerId, training.slot_no);
    HunterEquipDto piece = call.me().equip(training.hunter_equip_id);
    piece.state = stateOf(EquipLogic::isLocked(piece), false);
    return piece;
}

void finish(Call& call, const HunterRepairDto& training)
{
    HunterEquipDto piece = vacate(call, training);
    ++piece.level;
    piece.exp = 0;
    piece.durability = call.masters.get(master::Equips, piece.equip_id).durability;
    call.me().saveEquip(piece);
    call.me().advance(Goal::Trainings);
}

void complete(Call& call)
{
    const HunterRepairDto training = trainingOfPath(call);
    require(call.now >= training.end_at, Error::NotYet);
    finish(call, training);
}

// Gives the piece back with its level, experience and durability as they were; start charged
// nothing, so nothing is refunded.
void cancel(Call& call)
{
    call.me().saveEquip(vacate(call, trainingOfPath(call)));
}

/// One crystal for each hour begun, and never more than the player was shown.
RepairsShortcutRequestResponseDto shortcut(Call& call, const RepairsShortcutRequestDto& body)
{
    const HunterRepairDto training = trainingOfPath(call);
    // The min keeps the unsigned subtraction from wrapping once the end has passed.
    const uint32_t left = training.end_at - std::min(call.now, training.end_at);
    // Rounded up: Hour + 1 seconds left cost 2, exactly Hour costs 1. With no time left the
    // division gives 0, and the max still asks 1.
    const uint32_t price = std::max((left + Hour - 1) / Hour, 1u);
    require(price <= body.crystal, Error::PriceChanged);
    call.me().payItem(ItemId::Crystal, price);
    finish(call, training);
    return {price};
}

// Walks the extension items by id and offers the first with a nonzero state that the hunter has
// not yet filled up to max_quantity. An item with state 0 is passed over, while an id with no row
// ends the search.
const ItemDto& nextExtension(Call& call)
{
    for (uint32_t id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id) {
        const ItemDto* item = call.masters.find(master::Items, id);
        if (!item)
            break;
        if (item->state != 0 && call.me().itemCount(id) < item->max_quantity)
            return *item;
    }
    throw Refusal(Error::LimitReached);
}

RepairsExtendRequestResponseDto extend(Call& call, const RepairsExtendRequestDto& body)
{
    const ItemDto& item = nextExtension(call);
    require(item.price <= body.payment_crystal, Error::PriceChanged);
    Player& me = call.me();
    me.payItem(ItemId::Crystal, item.price);
    // param is cut to a whole number and counts as at least 1. The same number goes to the item
    // count, which nextExtension compares with max_quantity, and to the slot limit, so an
    // extension giving 2 slots uses up 2 of its quantity.
    const auto slots = std::max(static_cast<uint32_t>(item.param), 1u);
    me.gainItem(item.id, slots);
    me.hunter.max_autoupgrades += slots;
    return {me.hunter.max_autoupgrades, item.price};
}

} // namespace

void addTrainingEndpoints(Router& router)
{
    router.add<EndpointId::HuntersAutoupgradesAllGet>(list);
    router.add<EndpointId::HuntersAutoupgradesExtend>(extend);
    router.add<EndpointId::HuntersAutoupgradesStart>(start);
    router.add<EndpointId::HuntersAutoupgradesComplete>(complete);
    router.add<EndpointId::HuntersAutoupgradesShortcut>(shortcut);
    router.add<EndpointId::HuntersAutoupgradesCancel>(cancel);
}

} // namespace server::api
