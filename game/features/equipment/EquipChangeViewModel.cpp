/*
 * Builds the list of pieces for one slot and writes the chosen one into a private copy of the
 * hunter. Loading takes two reads, first the owned pieces and then the stored hunter for the
 * inventory count, and the view is refreshed after each. A choice passes through changeLocalEquip,
 * which may ask first, to _apply, which does the writing. Both report through a callback, since
 * the pieces are handed over that way too.
 */
#include "game/features/equipment/EquipChangeViewModel.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::ViewModel {

using namespace Model;
using Dto::EquipType;
using Dto::HunterEquipDto;

EquipChangeViewModel::EquipChangeViewModel(EquipType type, unsigned index, const Dto::HunterDto& hunter)
    : _type(type), _index(index), _hunter(hunter)
{
}

EquipChangeViewModel::~EquipChangeViewModel() = default;

// done runs after the second read, when both the list and the count are ready.
void EquipChangeViewModel::init(const Callback& done)
{
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, done](const HunterEquipMap& owned) {
        bool isNewest = false;
        const RarityMap& rarities = RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);
        const EquipMap& equips = EquipsModel::getInstance()->GetEquips(isNewest);
        const auto mainIds = EquipLogic::createMainHunterEquipIdSet(_hunter.hunter_equips);
        const auto subIds = EquipLogic::createSubHunterEquipIdSet(_hunter.hunter_equips);
        const bool subSlot = _type == EquipType::Sub;

        std::vector<EquipChangeItemData> items;
        for (const auto& [id, piece] : owned) {
            // A sub slot takes visible pieces of every type, any other slot only those of its own
            // type.
            if (!EquipLogic::isVisible(piece) || (!subSlot && piece.equip_type != _type))
                continue;
            HunterFormulaHelper::doIfDataExists(
                piece.equip_id, equips, rarities, [&](const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
                    EquipChangeItemData item;
                    // Fills in the flags from which selectable is worked out, so it has to come
                    // first. Pieces that cannot be chosen stay in the list, but disabled.
                    item.set(equip, piece, rarity, _hunter, mainIds, subIds);
                    // A sub piece may still go into a main slot, which takes it out of the subs.
                    item.selectable = !item.isRepairing && !item.isMainEquipped && !(subSlot && item.isSubEquipped);
                    items.push_back(std::move(item));
                });
        }
        setSourceItems(items);
        updateTargetView();

        HunterModel::getInstance()->GetHunter(weakly(this, [this, done](const Dto::HunterDto& stored) {
            const auto& equip = stored.inventories.equip;
            // Used and maximum, such as "12/50". This comes from the stored hunter, not from the
            // copy being edited.
            _param.countText = std::to_string(equip.used) + "/" + std::to_string(equip.max);
            updateTargetView();
            Maybe::call(done);
        }));
    }));
}

// Rebuilds all entries but leaves the count text alone. _param is filled even when there is no
// layer, so getViewParam stays current.
void EquipChangeViewModel::updateTargetView()
{
    updateItems();
    _param.items.clear();
    // The handler is looked up when the entry is pressed, not when the list is built, so it may be
    // assigned or replaced later.
    const auto report = [this](std::function<void(unsigned)> EquipChangeViewModel::*member, unsigned id) {
        return weakly(this, [this, member, id] { Maybe::call(this->*member, id); });
    };
    // Every slot but the weapon may be left empty.
    if (_type != EquipType::Weapon)
        _param.items.push_back({.thumbnail = View::Common::EquipThumbnailViewParam::createTakeoff(),
                                .enabled = true,
                                .onPress = report(&EquipChangeViewModel::onItemSelected, 0)});
    const unsigned gender = static_cast<unsigned>(_hunter.gender);
    for (const auto& [index, item] : sortedItems)
        _param.items.push_back({.thumbnail = View::Common::EquipThumbnailViewParam::create(*item, gender),
                                .enabled = item->selectable,
                                .onPress = report(&EquipChangeViewModel::onItemSelected, item->hunterEquipId),
                                .onHold = report(&EquipChangeViewModel::onItemHeld, item->hunterEquipId)});
    if (auto* layer = static_cast<View::EquipChangeLayer*>(_layer.get()))
        layer->updateView(_param);
}

// Asks only when a piece now among the subs is to go into another kind of slot. Taking off, with
// id 0, never asks.
void EquipChangeViewModel::changeLocalEquip(unsigned ownedId, const Confirm& confirm,
                                            const std::function<void(bool)>& done)
{
    HunterEquipsModel::getInstance()->GetHunterEquips(
        weakly(this, [this, ownedId, confirm, done](const HunterEquipMap& owned) {
            const auto& subs = _hunter.hunter_equips.subs;
            const bool fromSub = _type != EquipType::Sub && ownedId != 0 &&
                                 std::ranges::find(subs, ownedId, &HunterEquipDto::id) != subs.end();
            if (!fromSub)
                return _apply(ownedId, false, owned, done);
            // Takes its own copy of the owned pieces, because the answer may come long after this
            // callback has returned.
            const auto apply = weakly(this, [this, ownedId, owned, done] { _apply(ownedId, true, owned, done); });
            // A refusal reports false and leaves the hunter untouched.
            Maybe::call(confirm, FromSubMessage, apply, [done] { Maybe::call(done, false); });
        }));
}

void EquipChangeViewModel::_apply(unsigned ownedId, bool fromSub, const HunterEquipMap& owned,
                                  const std::function<void(bool)>& done)
{
    Dto::EquipsListDto& set = _hunter.hunter_equips;
    const bool listType = _type == EquipType::Sub || _type == EquipType::Companion;
    const bool mainType = std::ranges::find(EquipLogic::MainSlots, _type) != std::end(EquipLogic::MainSlots);
    // Only list types use the index; main slots pass 0. A type that is neither gets no slot, and
    // the call reports false without a change.
    HunterEquipDto* slot = listType || mainType ? set.hunterEquipDtoByEquipType(_type, listType ? _index : 0) : nullptr;
    if (!slot)
        return Maybe::call(done, false);

    if (const HunterEquipDto* piece = HunterFormulaHelper::getValueByKey(owned, std::optional(ownedId))) {
        *slot = *piece;
        // The hunter's own weapon type has to follow the weapon in the slot.
        if (_type == EquipType::Weapon)
            _hunter.weapon_type = piece->weapon_type;
        // Removes the piece from the subs so that it is not worn twice: subs 5, 7, 9 become 5, 9
        // when 7 moves to a main slot. fromSub is never set for a sub slot, so slot does not point
        // into the list being shortened.
        if (fromSub)
            std::erase_if(set.subs, [ownedId](const HunterEquipDto& sub) { return sub.id == ownedId; });
    } else {
        // Reached for id 0 and for an id that is not owned; emptying counts as a change too.
        EquipLogic::setNone(*slot);
    }
    Maybe::call(done, true);
}

} // namespace QVN::ViewModel
