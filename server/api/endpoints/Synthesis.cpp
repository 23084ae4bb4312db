// Locking, strengthening, evolving and selling. Every price and gain comes from game/rules, as the previews do.

#include "game/records/ItemId.h"
#include "game/records/SynthesisDtos.h"
#include "game/records/masters/SkillDto.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr Master<SkillDto> Skills{"skills"};

// Added to success_rate on each miss and cleared by a raise, so three misses in a row leave it 15
// higher than before the first.
constexpr float SkillLuckPerFailure = 5;

/// The grade is the luck of the moment: the piece grows by exactly what the preview showed, whatever it is.
struct Grade {
    UpgradeSuccessType type;
    uint32_t chancePercent;
};
// Tried from the top, each entry with a draw of its own, so the order matters: Super comes up in
// 2% of upgrades, Great in 10% of the remaining 98%, or 9.8%, and Normal in the rest. The closing
// 100 lets upgrade dereference the search result without testing for the end.
constexpr Grade Grades[] = {
    {UpgradeSuccessType::Super, 2},
    {UpgradeSuccessType::Great, 10},
    {UpgradeSuccessType::Normal, 100},
};

void setLocked(Player& me, const std::vector<uint32_t>& ids, bool locked)
{
    for (const uint32_t id : ids) {
        HunterEquipDto piece = me.equip(id);
        // Both flags share one state value, so the training flag is read back and written again;
        // setting the lock alone would take a resting piece out of training.
        piece.state = stateOf(locked, EquipLogic::isRepairing(piece));
        me.saveEquip(piece);
    }
}

/// No hunter holds more pieces than its equipment limit, so no longer list is meant.
void lock(Call& call, const EquipLockRequestDto& order)
{
    const auto& locks = order.locks.value_or(std::vector<uint32_t>());
    const auto& unlocks = order.unlocks.value_or(std::vector<uint32_t>());
    require(locks.size() + unlocks.size() <= call.me().hunter.inventories.equip.max, Error::BadRequest);
    // Locks go first, so an id named in both lists ends up unlocked.
    setLocked(call.me(), locks, true);
    setLocked(call.me(), unlocks, false);
}

/// A material of the same skill may raise it; each miss makes the next try likelier.
void trySkill(Call& call, HunterEquipDto& base, const HunterEquipDto& material)
{
    const SkillDto* skill = call.masters.find(Skills, call.rules.equips.at(base.equip_id).skill_id);
    const SkillDto* offered = call.masters.find(Skills, call.rules.equips.at(material.equip_id).skill_id);
    // A missing skill row on either side gives a rate of 0, which ends the try with neither a draw
    // nor added luck.
    const int rate = skill && offered ? HunterFormulaHelper::calcSkillLevelUpRate(base, *skill, material, *offered) : 0;
    if (rate == 0)
        return;
    if (call.chance(rate)) {
        ++base.skill_level;
        base.success_rate = 0;
    } else {
        base.success_rate += SkillLuckPerFailure;
    }
}

// Eats the materials one by one, trying the skill with each, then prices and applies their joint
// experience to the piece as it was at the start. Level, experience and limit breaks therefore
// come from `before`, while skill level and luck build up in `base`; both meet in the single save
// at the end.
EquipUpgradeRequestResponseDto upgrade(Call& call, const EquipUpgradeRequestDto& order)
{
    require(!order.uses.empty(), Error::BadRequest);
    Player& me = call.me();
    const HunterEquipDto before = me.equip(order.base);
    const EquipDto& row = call.masters.get(master::Equips, before.equip_id);
    const RarityDto& rarity = call.rules.rarityOf(row);
    require(EquipLogic::ableToUpgrade(before, row, rarity, call.masters.find(Skills, row.skill_id)), Error::UnfitEquip);

    HunterEquipDto base = before;
    std::vector<HunterEquipDto> materials;
    for (const uint32_t id : order.uses) {
        require(id != order.base, Error::BadRequest);
        // Copied before consumeEquip takes the piece away, as the skill try and the feed total
        // still need its values. The reference holds only until the next emplace_back, which may
        // move the list.
        const HunterEquipDto& material = materials.emplace_back(me.equip(id));
        // Refuses a locked, worn or training piece, and one named twice.
        me.consumeEquip(id);
        // A piece without its rows would be eaten for nothing.
        require(HunterFormulaHelper::rarityOf(call.masters.get(master::Equips, material.equip_id),
                                              call.rules.rarities) != nullptr,
                Error::NotFound);
        // Works on the running base, so a miss on one material already counts for the next one in
        // the same order.
        trySkill(call, base, material);
    }
    const auto feed = HunterFormulaHelper::calcFeedTotal(before, materials, call.rules.equips, call.rules.rarities,
                                                         call.rules.evolutionLines);
    me.payItem(ItemId::Zeny, feed.cost);

    const Grade& grade =
        *std::ranges::find_if(Grades, [&](const Grade& each) { return call.chance(each.chancePercent); });
    const auto result = HunterFormulaHelper::calcUpgradeResult(before, feed.exp, feed.limitBreaks, row, rarity);
    base.level = result.level;
    base.exp = result.exp;
    base.limit_breakthrough_count = result.limitBreakCount;
    // Strengthening also mends: durability returns to the row's full value, however worn the piece
    // was.
    base.durability = row.durability;
    me.saveEquip(base);
    ++me.hunter.play_records.equip_strengthen;
    me.advance(Goal::Strengthenings);

    return EquipUpgradeRequestResponseDto{grade.type,         feed.cost,  before.level, before.exp,
                                          before.skill_level, base.level, base.exp,     base.skill_level};
}

/// The piece keeps its id, and so its place in what is worn and in the saved sets.
EquipEvolveRequestResponseDto evolve(Call& call, const EquipEvolveRequestDto& order)
{
    Player& me = call.me();
    const HunterEquipDto before = me.equip(order.base);
    const EquipDto& row = call.masters.get(master::Equips, before.equip_id);
    const RarityDto& rarity = call.rules.rarityOf(row);
    const auto line = call.rules.evolutionLines.find(row.evolution_id);
    // The end test must come first, as line->second may be read only after it. The piece must then
    // stand at the top level its present limit breaks allow, and have as many breaks as its rarity
    // asks.
    require(line != call.rules.evolutionLines.end() && HunterFormulaHelper::isEvolutable(line->second) &&
                std::cmp_greater_equal(before.level, HunterFormulaHelper::calcCurrentMaxLevel(before, row, rarity)) &&
                std::cmp_greater_equal(before.limit_breakthrough_count,
                                       HunterFormulaHelper::requiredLimitBreakCount(rarity)),
            Error::UnfitEquip);
    require(!EquipLogic::isRepairing(before), Error::EquipInUse);

    const uint32_t cost = HunterFormulaHelper::calcEvolutionCostZeny(row, call.rules.rarities).value_or(0);
    me.payItem(ItemId::Zeny, cost);
    for (const auto& material : line->second.materials)
        me.payMaterial(material.material_id, material.quantity);

    const EquipDto& evolvedRow = call.masters.get(master::Equips, row.evolution_id);
    // Asked before reforge gives the piece its new row, so that it tells of the time before this
    // evolution.
    const bool isNew = !me.hasEverOwned(evolvedRow.id);
    HunterEquipDto evolved = before;
    me.reforge(evolved, evolvedRow.id);
    evolved.level = 1;
    evolved.exp = 0;
    // Skill level and luck carry over only when both rows name the same skill; for a different one
    // they start afresh at 1 and 0.
    if (evolvedRow.skill_id != row.skill_id) {
        evolved.skill_level = 1;
        evolved.success_rate = 0;
    }
    me.saveEquip(evolved);
    me.advance(Goal::Evolutions);
    call.announce(table::EvolutionBulletins, me.id(),
                  me.hunter.name + "さんが「" + EquipLogic::getEquipName(evolvedRow, me.hunter) +
                      "」に進化させました！");

    return {cost, isNew, before, evolved};
}

// Credits a sale in one sum, cut to the largest int32_t: 3,000,000,000 becomes 2,147,483,647. The
// cut figure is returned, so the answer names what was handed to gainItem and not the raw total.
int32_t payOut(Call& call, uint64_t zeny)
{
    const auto paid = static_cast<int32_t>(std::min<uint64_t>(zeny, std::numeric_limits<int32_t>::max()));
    call.me().gainItem(ItemId::Zeny, paid);
    return paid;
}

EquipSellRequestResponseDto sellEquips(Call& call, const EquipSellRequestDto& sale)
{
    require(!sale.sells.empty(), Error::BadRequest);
    uint64_t zeny = 0;
    for (const uint32_t id : sale.sells) {
        // Read and priced before it is consumed, since the price depends on the piece itself.
        // consumeEquip also stops an id listed twice from being paid twice.
        const HunterEquipDto piece = call.me().equip(id);
        const EquipDto& row = call.masters.get(master::Equips, piece.equip_id);
        zeny += HunterFormulaHelper::calcEquipPrice(piece, call.rules.rarityOf(row));
        call.me().consumeEquip(id);
    }
    return {payOut(call, zeny)};
}

MaterialSellRequestResponseDto sellMaterials(Call& call, const MaterialSellRequestDto& sale)
{
    uint64_t zeny = 0;
    for (const auto& stack : sale.sells) {
        call.me().payMaterial(stack.material_id, stack.quantity);
        const MaterialDto& row = call.masters.get(master::Materials, stack.material_id);
        // Widened before multiplying: 100,000 pieces at 50,000 make 5,000,000,000, which 32 bits
        // cannot hold.
        zeny += uint64_t{stack.quantity} * HunterFormulaHelper::calcMaterialPrice(row);
    }
    return {payOut(call, zeny)};
}

} // namespace

void addSynthesisEndpoints(Router& router)
{
    router.add<EndpointId::SynthesisEquipsLock>(lock);
    router.add<EndpointId::SynthesisEquipsUpgrade>(upgrade);
    router.add<EndpointId::SynthesisEquipsEvolve>(evolve);
    router.add<EndpointId::SynthesisEquipsSell>(sellEquips);
    router.add<EndpointId::SynthesisMaterialsSell>(sellMaterials);
}

} // namespace server::api
