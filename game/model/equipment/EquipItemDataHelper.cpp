/*
 * Joins owned pieces with their master rows and works out the values that lists and deck screens
 * need. forEachListedPiece picks the pieces and finds their rows, and the two set methods then
 * turn a piece and its rows into sortable values and display marks. Stats, names and level caps
 * come from the shared formula and equipment rules, so nothing is calculated here. The deck
 * function instead replaces each slot's record with the one in the player's table.
 */
#include "game/model/equipment/EquipItemDataHelper.h"

#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"

#include <utility>

namespace QVN {

using namespace Model::Dto;
namespace EquipLogic = Model::EquipLogic;
namespace Formula = Model::HunterFormulaHelper;

void Helper::EquipItemDataHelper::set(const EquipDto& equip, const HunterEquipDto& owned, const RarityDto& grade,
                                      EquipLogic::Wearer wearer)
{
    const Model::HunterStatus status = Formula::calcEquipStatus(owned, equip, grade);
    // A piece without an id gets 0, so 0 must not appear among the equipped ids that the other set
    // method compares with.
    hunterEquipId = owned.id.value_or(0);
    equipId = equip.id;
    total = status.total;
    name = EquipLogic::getHunterEquipName(owned, equip, wearer);
    level = owned.level;
    skillLevel = owned.skill_level;
    hp = status.hp;
    atk = status.atk;
    guard = status.guard;
    rarity = equip.rarity;
    luck = status.luck;
    createdAt = owned.created_at;
    element = toElementType(equip.element_id);
    // Left empty for other equipment, which an active weapon type filter therefore rejects.
    weaponType = owned.equip_type == EquipType::Weapon ? std::optional(owned.weapon_type) : std::nullopt;
    battleStyle = toBattleStyle(owned.weapon_type);
    equipType = owned.equip_type;
}

void Helper::HunterEquipItemDataHelper::set(const EquipDto& equip, const HunterEquipDto& owned, const RarityDto& grade,
                                            EquipLogic::Wearer wearer, const std::unordered_set<unsigned>& mainIds,
                                            const std::unordered_set<unsigned>& subIds)
{
    bool isNewest = false;
    const auto& lines = Model::EquipEvolutionLinesModel::getInstance()->GetEvolutionLinesByEquipId(isNewest);
    // Has to run before the lines below, which take the id from itemData for the equipped marks.
    itemData.set(equip, owned, grade, wearer);
    hunterEquipId = itemData.hunterEquipId;
    isMainEquipped = mainIds.contains(hunterEquipId);
    isSubEquipped = subIds.contains(hunterEquipId);
    isRepairing = EquipLogic::isRepairing(owned);
    isBroken = EquipLogic::isBroken(owned);
    isLocked = EquipLogic::isLocked(owned);
    isEvolvable = lines.contains(equip.evolution_id);
    currentMaxLevel = Formula::calcCurrentMaxLevel(owned, equip, grade);
    limitBreakCount = owned.limit_breakthrough_count;
}

bool Model::EquipLogic::ableToRepair(const HunterEquipDto& owned, const EquipDto& equip)
{
    const RarityDto* grade = RaritiesModel::getInstance()->GetRarityByIdType(equip.rarity, equip.rarity_type);
    // False at the cap: with a cap of 50, level 49 passes and level 50 does not. A missing rarity
    // row also gives false. cmp_less compares by value even if the two sides differ in signedness.
    return grade && std::cmp_less(owned.level, Formula::calcCurrentMaxLevel(owned, equip, *grade));
}

void Model::Helper::DeckDtoHelper::getHunterDeckDtoDetailData(const HunterDeckDto& decks,
                                                              const std::function<void(const HunterDeckDto&)>& done)
{
    // The lambda owns a copy of the decks, since the caller's may be gone by the time the table
    // answers, and is mutable so that it can fill that copy in.
    HunterEquipsModel::getInstance()->GetHunterEquips([completed = decks, done](const HunterEquipMap& owned) mutable {
        for (DeckDto& deck : completed.decks) {
            EquipLogic::forEachHunterEquip(deck.equips, [&](HunterEquipDto& slot) {
                // A slot whose piece is not found keeps the record it came with.
                if (const HunterEquipDto* piece = Formula::getValueByKey(owned, slot.id))
                    slot = *piece;
            });
        }
        // Called without a test, so `done` must hold a function; an empty std::function throws.
        done(completed);
    });
}

void Helper::forEachListedPiece(
    const std::unordered_map<unsigned, HunterEquipDto>& owned,
    const std::function<void(const HunterEquipDto&, const EquipDto&, const RarityDto&)>& each)
{
    bool isNewest = false;
    const auto& equips = Model::EquipsModel::getInstance()->GetEquips(isNewest);
    const auto& rarities = Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);
    // The order is that of an unordered map, so a caller that needs a fixed order must sort.
    // `each` must not add or remove entries in `owned` while this loop runs.
    for (const auto& [id, piece] : owned) {
        if (piece.state == HunterEquipDto::Deleted)
            continue;
        Formula::doIfDataExists(piece.equip_id, equips, rarities,
                                [&](const EquipDto& equip, const RarityDto& rarity) { each(piece, equip, rarity); });
    }
}

} // namespace QVN
