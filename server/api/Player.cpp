/*
 * Opens one hunter's rows, lets callers change them, and writes back what came out different. The
 * constructor keeps JSON snapshots of `hunter` and `state`, and save() compares against them.
 * Items, materials, equipment, presents and commendations go to the store at once, while levels,
 * experience and goal counts wait in memory until save(). As save() refreshes the worn pieces from
 * the store, a changed piece must go through saveEquip() before it.
 */
#include "server/api/Player.h"

#include "game/records/ItemId.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Calendar.h"
#include "server/api/Missions.h"
#include "server/api/World.h"

#include <algorithm>

namespace server::api {

using namespace QVN::Model;

namespace {

// One row for each hunter, with the hunter's id as both its owner and its row id.
constexpr Table<HunterState> States{"hunter_states"};

constexpr uint32_t MaxLevel = 99;
constexpr uint32_t MaxQuantity = 999'999'999; ///< The client holds amounts in signed 32 bits.
constexpr uint32_t PresentLifetime = 30 * Day;
constexpr uint32_t ActiveRow = 1;

/// The experience that a level takes.
int32_t spanOf(uint32_t level)
{
    return static_cast<int32_t>(40 + 20 * level);
}

// The sum is made in 64 bits so that it cannot wrap before the cap applies: 999,999,990 plus 20
// gives 999,999,999, and the excess is dropped without an error.
uint32_t addCapped(uint32_t count, uint32_t amount)
{
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{count} + amount, MaxQuantity));
}

Error shortageOf(uint32_t itemId)
{
    switch (itemId) {
    case ItemId::Zeny: return Error::NotEnoughZeny;
    case ItemId::Crystal: return Error::NotEnoughCrystals;
    default: return Error::NotEnoughItems;
    }
}

} // namespace

// `state` is looked up by id(), which reads `hunter`, so `hunter` must stay declared before it.
// The lookup goes through the `world` parameter because `_world` is not bound yet. A hunter
// without a state row starts from an empty one.
Player::Player(World& world, HunterDto row)
    : hunter(std::move(row)), state(world.store.find(States, id(), id()).value_or(HunterState())), _world(world),
      _savedHunter(ToJson(hunter)), _savedState(ToJson(state))
{
    // Runs after the snapshots are taken, so a new day differs from `_savedState` and save()
    // writes it even if nothing else changed.
    turnDay();
    // A read sees the new day, but may not write it: another hunter's next change begins that hunter's day.
    if (world.reads)
        _savedState = ToJson(state);
}

std::string_view dayTable()
{
    return States.name;
}

bool hasBegunDay(Store& store, uint32_t hunterId, uint32_t now)
{
    if (const auto state = store.find(States, hunterId, hunterId))
        return state->countedDay == startOfDay(now);
    // A hunter without a state row has not begun any day, so here only the lack of the hunter
    // itself gives true.
    return !store.has(table::Hunters, hunterId, hunterId);
}

void Player::turnDay()
{
    const uint32_t today = startOfDay(_world.now);
    if (state.countedDay == today)
        return;
    // The day and its counts change together, as `dailyCounts` only means something for
    // `countedDay`. The lifetime counts stay.
    state.countedDay = today;
    state.dailyCounts.clear();
}

uint32_t Player::itemCount(uint32_t itemId)
{
    const auto row = _world.store.find(table::HunterItems, id(), itemId);
    return row ? row->quantity : 0;
}

// An existing row keeps its creation time. A count of 0 stays as a row, unlike a material's.
void Player::setItemCount(uint32_t itemId, uint32_t count)
{
    const HunterItemDto fresh{
        .id = itemId, .hunter_id = id(), .item_id = itemId, .state = ActiveRow, .created_at = _world.now};
    HunterItemDto row = _world.store.find(table::HunterItems, id(), itemId).value_or(fresh);
    row.quantity = count;
    row.updated_at = _world.now;
    _world.store.put(table::HunterItems, id(), itemId, row);
}

void Player::gainItem(uint32_t itemId, uint32_t amount)
{
    setItemCount(itemId, addCapped(itemCount(itemId), amount));
}

void Player::payItem(uint32_t itemId, uint64_t amount)
{
    // Paying nothing must not write, or a hunter who never had the item would get a row of 0.
    if (amount == 0)
        return;
    const uint32_t owned = itemCount(itemId);
    // Compared before narrowing, so the subtraction below cannot go under zero and its result fits
    // 32 bits.
    require(amount <= owned, shortageOf(itemId));
    const auto left = static_cast<uint32_t>(owned - amount);
    setItemCount(itemId, left);
    // The paid crystals are part of the crystal count and may not exceed it. With 100 crystals, 30
    // of them paid, paying 50 leaves 50 and 30; paying 40 more leaves 10 and cuts the paid ones to
    // 10.
    if (itemId == ItemId::Crystal && itemCount(ItemId::PaidCrystal) > left)
        setItemCount(ItemId::PaidCrystal, left);
}

void Player::gainMaterial(uint32_t materialId, uint32_t amount)
{
    const HunterMaterialDto fresh{
        .id = materialId, .hunter_id = id(), .material_id = materialId, .state = ActiveRow, .created_at = _world.now};
    HunterMaterialDto row = _world.store.find(table::HunterMaterials, id(), materialId).value_or(fresh);
    row.quantity = addCapped(row.quantity, amount);
    _world.store.put(table::HunterMaterials, id(), materialId, row);
}

void Player::payMaterial(uint32_t materialId, uint32_t amount)
{
    auto row = _world.store.find(table::HunterMaterials, id(), materialId);
    require(row && amount <= row->quantity, Error::NotEnoughMaterials);
    row->quantity -= amount;
    // Rows are what hasRoomFor() and save() count as used space, so a row of 0 would go on holding
    // a slot.
    if (row->quantity == 0)
        _world.store.erase(table::HunterMaterials, id(), materialId);
    else
        _world.store.put(table::HunterMaterials, id(), materialId, *row);
}

bool Player::hasRoomFor(const InventoryItemDto& thing)
{
    Store& store = _world.store;
    switch (thing.type) {
    case InventoryType::Item: return true;
    case InventoryType::Material:
        // A material already owned stacks on its row and fits even in a full inventory; a new one
        // needs a free slot.
        return store.has(table::HunterMaterials, id(), thing.id) ||
               store.count(table::HunterMaterials, id()) < hunter.inventories.material.max;
    // Each copy takes a slot: with 48 of 50 used, 2 copies fit and 3 do not.
    default: return store.count(table::HunterEquips, id()) + thing.quantity <= hunter.inventories.equip.max;
    }
}

void Player::gain(const InventoryItemDto& thing)
{
    switch (thing.type) {
    case InventoryType::Item: return gainItem(thing.id, thing.quantity);
    case InventoryType::Material: return gainMaterial(thing.id, thing.quantity);
    default:
        for (uint32_t copy = 0; copy < thing.quantity; ++copy)
            addEquip(thing.id, thing.level, thing.skill_level);
    }
}

// Leaves the inventory alone, so it works for a hunter without room.
void Player::present(const InventoryItemDto& thing, std::string description)
{
    const HunterStockDto stock{.id = _world.store.nextId(table::HunterStocks),
                               .hunter_id = id(),
                               .state = HunterStockDto::Waiting,
                               .contents = thing,
                               .description = std::move(description),
                               .expired_at = _world.now + PresentLifetime,
                               .created_at = _world.now,
                               .updated_at = _world.now};
    _world.store.put(table::HunterStocks, id(), stock.id, stock);
}

void Player::presentGifts(std::string_view occasion)
{
    // Gifts are keyed by their own id, so the whole table is searched. Several rows may share an
    // occasion, and an occasion without rows presents nothing.
    for (const auto& [giftId, gift] : _world.masters.rows(master::Gifts)) {
        if (gift.occasion == occasion)
            present(gift.contents, gift.description);
    }
}

HunterEquipDto Player::equip(uint32_t hunterEquipId)
{
    return _world.store.get(table::HunterEquips, id(), hunterEquipId);
}

HunterEquipDto Player::addEquip(uint32_t equipId, uint32_t level, uint32_t skillLevel)
{
    HunterEquipDto piece{.id = _world.store.nextId(table::HunterEquips),
                         .hunter_id = id(),
                         .state = HunterEquipDto::Normal,
                         .level = std::max(level, 1u),
                         .skill_level = std::max(skillLevel, 1u),
                         .created_at = _world.now};
    // Has to come before saveEquip(), as it fills in the type, element and durability that the
    // stored row needs.
    reforge(piece, equipId);
    saveEquip(piece);
    return piece;
}

// Changes the piece in memory only, so the caller stores it with saveEquip(). Its id, level, skill
// level and state stay as they are.
void Player::reforge(HunterEquipDto& piece, uint32_t equipId)
{
    const EquipDto& row = _world.masters.get(master::Equips, equipId);
    piece.equip_id = equipId;
    piece.equip_type = row.type;
    piece.weapon_type = row.weapon_type;
    piece.element_id = row.element_id;
    piece.durability = row.durability;
    // Written only the first time, so that an existing record is not overwritten.
    if (!hasEverOwned(equipId))
        _world.store.put(table::EquipRecords, id(), equipId, {.equip_id = equipId, .badge = 1});
}

// The piece must have its id already: value() throws without one.
void Player::saveEquip(const HunterEquipDto& piece)
{
    _world.store.put(table::HunterEquips, id(), piece.id.value(), piece);
}

void Player::consumeEquip(uint32_t hunterEquipId)
{
    // Wearing is judged by `hunter` in memory, so a piece just put on or taken off counts as such
    // before save().
    require(equip(hunterEquipId).state == HunterEquipDto::Normal && !isWearing(hunterEquipId), Error::EquipInUse);
    _world.store.erase(table::HunterEquips, id(), hunterEquipId);

    // A saved set keeps the piece as deleted, which is how the player learns that the set needs attention.
    HunterDeckDto decks = _world.store.get(table::HunterDecks, id(), id());
    for (DeckDto& deck : decks.decks) {
        EquipLogic::forEachHunterEquip(deck.equips, [&](HunterEquipDto& slot) {
            if (slot.id == hunterEquipId)
                slot.state = HunterEquipDto::Deleted;
        });
    }
    _world.store.put(table::HunterDecks, id(), id(), decks);
}

bool Player::isWearing(uint32_t hunterEquipId) const
{
    return EquipLogic::createHunterEquipIdSet(hunter.hunter_equips).contains(hunterEquipId);
}

bool Player::hasEverOwned(uint32_t equipId)
{
    return _world.store.has(table::EquipRecords, id(), equipId);
}

// Sets what follows from a level and refills ap and bp. Level 1 gives 300 hp, 20 friends, 2 subs
// and 21 ap; subs reach their cap of 10 at level 40.
void Player::applyLevel(uint32_t level)
{
    // Needs the old level to count the levels gained, so it comes before the assignment.
    advance(Goal::Level, level - hunter.level);
    hunter.level = level;
    hunter.exp.next = spanOf(level);
    hunter.max_hp = 290 + 10 * level;
    hunter.max_friends = 20 + level / 2;
    hunter.max_subs = std::min(2 + level / 5, 10u);
    hunter.ap = hunter.max_ap = 20 + level;
    hunter.bp = hunter.max_bp = 5;
}

// Puts the hunter at the very start of the level, with the experience that gainExp() would have
// needed. For level 3, `prev` and `current` are both 60 + 80 = 140, and `next` is 100.
void Player::setLevel(uint32_t level)
{
    hunter.exp = {};
    for (uint32_t passed = 1; passed < level; ++passed)
        hunter.exp.current = hunter.exp.prev += spanOf(passed);
    applyLevel(level);
}

std::vector<QuestLevelUpItemDto> Player::gainExp(uint32_t exp)
{
    std::vector<QuestLevelUpItemDto> reached;
    hunter.exp.current = static_cast<int32_t>(addCapped(hunter.exp.current, exp));
    // `prev` is the total at which the current level began and `next` is that level's span. A
    // hunter at level 1 with no experience who gains 150 passes 60 and then 140, and stops at
    // level 3, short of 240.
    while (hunter.level < MaxLevel && hunter.exp.current >= hunter.exp.prev + hunter.exp.next) {
        hunter.exp.prev += hunter.exp.next;
        applyLevel(hunter.level + 1);
        reached.push_back({.level = hunter.level,
                           .ap = hunter.max_ap,
                           .bp = hunter.max_bp,
                           .hp = hunter.max_hp,
                           .friends = hunter.max_friends,
                           .sub = hunter.max_subs,
                           .next_exp = static_cast<uint32_t>(hunter.exp.next)});
    }
    // Takes effect at MaxLevel, where the loop no longer stops the total from passing the span; it
    // is held one point short. Below that level the loop has already ensured this.
    hunter.exp.current = std::min(hunter.exp.current, hunter.exp.prev + hunter.exp.next - 1);
    return reached;
}

void Player::advance(Goal goal, uint32_t amount)
{
    const auto index = static_cast<size_t>(goal);
    // The lists grow as goals are first counted: Draws, which is 7, makes a list of at least 8
    // entries. Goals start at 1, so entry 0 goes unused.
    for (std::vector<uint32_t>* counts : {&state.counts, &state.dailyCounts}) {
        counts->resize(std::max(counts->size(), index + 1));
        (*counts)[index] = addCapped((*counts)[index], amount);
    }
}

bool Player::award(uint32_t commendId)
{
    // An id of 0 awards nothing, and a commendation already held keeps its row and dates.
    if (commendId == 0 || _world.store.has(table::HunterCommends, id(), commendId))
        return false;
    _world.store.put(table::HunterCommends, id(), commendId,
                     {commendId, id(), commendId, ActiveRow, _world.now, _world.now});
    return true;
}

void Player::deriveFromEquipment()
{
    // Worn slots hold copies of stored pieces. They are refreshed first because the weapon type
    // and the power below are read from them.
    EquipLogic::forEachHunterEquip(hunter.hunter_equips, [&](HunterEquipDto& slot) {
        if (slot.exists())
            slot = equip(*slot.id);
    });
    hunter.weapon_type = hunter.hunter_equips.weapon.weapon_type;
    const auto status = HunterFormulaHelper::calcHunterStatus(hunter.max_hp, hunter.hunter_equips, _world.rules.equips,
                                                              _world.rules.rarities);
    hunter.total_power = status ? status->total : 0;
}

void Player::save()
{
    Store& store = _world.store;
    deriveFromEquipment();
    hunter.inventories.equip.used = store.count(table::HunterEquips, id());
    hunter.inventories.material.used = store.count(table::HunterMaterials, id());
    hunter.friend_count = static_cast<uint32_t>(_world.friendIds(id()).size());
    // Compared once the derived values are in and before "updated_at" moves, or the time alone
    // would make every save a change. A second change at time 1000 gets 1001.
    if (ToJson(hunter) != _savedHunter) {
        // Clients keep the newer of two summaries, so two changes within a second must still differ.
        hunter.updated_at = std::max(_world.now, hunter.updated_at + 1);
        store.put(table::Hunters, id(), id(), hunter);
        _world.noteStanding(hunter);
        _savedHunter = ToJson(hunter);
    }
    if (ToJson(state) != _savedState) {
        store.put(States, id(), id(), state);
        // The snapshots are retaken after writing, so another save() without changes writes
        // neither row again.
        _savedState = ToJson(state);
        if (hunter.user_id != 0)
            updateMissions(_world, *this);
    }
}

} // namespace server::api
