/*
 * Answers questions about owned pieces from their id, state and durability, and clears slots. The
 * deck and whole-set functions reuse the one-slot tests, passing them as callbacks to the visiting
 * templates in the header. A slot counts as empty through its id alone, so its other fields mean
 * something only once the id has been checked. Functions that take a const set or slot change
 * nothing; the `setNone` family edits in place.
 */
#include "game/rules/EquipLogic.h"

#include "game/records/HunterDto.h"
#include "game/rules/HunterFormulaHelper.h"

#include <utility>

namespace QVN::Model::EquipLogic {

namespace {

/// Some pieces have a second name and description, which go with their female look.
const std::string& textFor(const EquipDto& equip, Wearer wearer, const std::string& first, const std::string& second)
{
    // A piece's own gender wins over the wearer's unless it holds 4. A female look with an empty
    // second text falls back to the first, so a piece with one name still shows it.
    constexpr auto Female = static_cast<unsigned>(AvatarGender::Female);
    constexpr unsigned FollowsWearer = 4;
    const unsigned look = equip.gender == FollowsWearer ? wearer.gender : equip.gender;
    return look == Female && !second.empty() ? second : first;
}

// The lambda holds a reference to `ids`, so the set must outlive it. Empty slots add nothing, and
// an id found twice is kept once.
auto idCollector(std::unordered_set<unsigned>& ids)
{
    return [&ids](const HunterEquipDto& slot) {
        if (slot.exists())
            ids.insert(*slot.id);
    };
}

} // namespace

bool isNone(const HunterEquipDto& slot)
{
    return !slot.exists();
}

bool isExists(const HunterEquipDto& slot)
{
    return slot.exists();
}

bool isDeleted(const HunterEquipDto& slot)
{
    return slot.exists() && slot.state == HunterEquipDto::Deleted;
}

bool isLocked(const HunterEquipDto& slot)
{
    // `state` holds a single value, so being locked and repairing at once is a state of its own,
    // which both this test and `isRepairing` must include.
    return slot.exists() && (slot.state == HunterEquipDto::Locked || slot.state == HunterEquipDto::LockedAndRepairing);
}

bool isRepairing(const HunterEquipDto& slot)
{
    return slot.exists() &&
           (slot.state == HunterEquipDto::Repairing || slot.state == HunterEquipDto::LockedAndRepairing);
}

bool isBroken(const HunterEquipDto& slot)
{
    // Looks at durability alone, so callers that want only real pieces check for presence first,
    // as `anyBroken` and `brokenEquips` do.
    return slot.durability == 0;
}

bool isVisible(const HunterEquipDto& slot)
{
    return slot.exists() && !isDeleted(slot);
}

bool equipEnable(const HunterEquipDto& slot)
{
    // A lock alone does not stop a piece from being equipped, but `LockedAndRepairing` does,
    // through `isRepairing`.
    return isVisible(slot) && !isRepairing(slot);
}

std::optional<unsigned> getEquipId(const HunterEquipDto& slot)
{
    return slot.id ? std::optional(slot.equip_id) : std::nullopt;
}

std::optional<HunterEquipDto> getValidHunterEquipDto(const HunterEquipDto& slot)
{
    return slot.id ? std::optional(slot) : std::nullopt;
}

void setNone(HunterEquipDto& slot)
{
    // Only the id goes. `equip_id`, durability and state keep their old values, so read them only
    // after testing the id.
    slot.id.reset();
}

bool shouldReset(const DeckDto& deck)
{
    // A weapon slot that is merely empty gives false, because `isDeleted` requires a piece to
    // exist.
    return isDeleted(deck.equips.weapon);
}

bool weaponExists(const DeckDto& deck)
{
    return isExists(deck.equips.weapon);
}

bool weaponEnable(const DeckDto& deck)
{
    return isVisible(deck.equips.weapon);
}

bool ableToEquip(const DeckDto& deck)
{
    // Goes by visibility, not `equipEnable`, so a deck whose weapon is under repair still passes.
    return weaponEnable(deck);
}

bool weaponRepairing(const DeckDto& deck)
{
    return isRepairing(deck.equips.weapon);
}

bool allEquipsExist(const DeckDto& deck)
{
    return allOfHunterEquips(deck.equips, isExists);
}

bool anyEquipsRepairing(const DeckDto& deck)
{
    return anyOfHunterEquips(deck.equips, isRepairing);
}

Wearer::Wearer(const Dto::HunterDto& hunter) : Wearer(hunter.gender) {}

std::string getEquipName(const EquipDto& equip, Wearer wearer)
{
    return textFor(equip, wearer, equip.name_1, equip.name_2);
}

std::string getEquipStory(const EquipDto& equip, Wearer wearer)
{
    return textFor(equip, wearer, equip.story_1, equip.story_2);
}

std::string getHunterEquipName(const HunterEquipDto& owned, const EquipDto& equip, Wearer wearer)
{
    std::string name = getEquipName(equip, wearer);
    // Zero limit breaks leave the name bare, without "+0".
    if (owned.limit_breakthrough_count != 0)
        name += '+' + std::to_string(owned.limit_breakthrough_count);
    return name;
}

bool forBase(const EquipDto&, const Dto::RarityDto& rarity)
{
    return rarity.type != RarityType::ExpFeed && rarity.type != RarityType::ZenyFeed;
}

bool isMaxParam(const HunterEquipDto& owned, const EquipDto& equip, const Dto::RarityDto& rarity,
                const Dto::SkillDto* skill)
{
    using namespace HunterFormulaHelper;
    // A piece with a skill is not finished until the skill is at its maximum, whatever its level.
    if (skill && owned.skill_level < skill->max_level)
        return false;
    // The level is held against the cap for the present limit breaks. As those must be at their
    // maximum too, both together mean the final cap. `std::cmp_greater_equal` compares by value
    // even where one side is signed and the other is not.
    return std::cmp_greater_equal(owned.level, calcCurrentMaxLevel(owned, equip, rarity)) &&
           std::cmp_greater_equal(owned.limit_breakthrough_count, calcMaxLimitBreak(equip, rarity));
}

bool ableToUpgrade(const HunterEquipDto& owned, const EquipDto& equip, const Dto::RarityDto& rarity,
                   const Dto::SkillDto* skill)
{
    return forBase(equip, rarity) && !isMaxParam(owned, equip, rarity, skill) && !isRepairing(owned);
}

bool allOfHunterEquips(const EquipsListDto& set, const SlotTest& test)
{
    return allOfHunterEquips(set, [&test](EquipType, const HunterEquipDto& slot) { return test(slot); });
}

bool allOfHunterEquips(const EquipsListDto& set, const std::function<bool(EquipType, const HunterEquipDto&)>& test)
{
    bool holds = true;
    forEachHunterEquip(
        set, [&](const HunterEquipDto& slot, EquipType type, unsigned) { holds = holds && test(type, slot); });
    return holds;
}

bool anyOfHunterEquips(const EquipsListDto& set, const SlotTest& test)
{
    // Some slot passes exactly when not all slots fail, so `test` is no longer called after the
    // first match.
    return !allOfHunterEquips(set, [&test](const HunterEquipDto& slot) { return !test(slot); });
}

bool allOfHunterEquipsPair(const EquipsListDto& a, const EquipsListDto& b, const PairTest& test)
{
    bool holds = true;
    forEachHunterEquip(a, [&](const HunterEquipDto& slot, EquipType type, unsigned index) {
        const HunterEquipDto* other = b.hunterEquipDtoByEquipType(type, index);
        holds = holds && test(slot, other ? *other : HunterEquipDto());
    });
    return holds;
}

std::vector<unsigned> brokenEquips(const EquipsListDto& set)
{
    std::vector<unsigned> equipIds;
    // Ids come out in the order of this list, with back ahead of feet. Subs and companions are
    // left out, so `anyBroken`, which visits them, can be true while this result is empty.
    for (const HunterEquipDto* slot : {&set.weapon, &set.head, &set.body, &set.back, &set.feet, &set.accessory}) {
        if (slot->id && isBroken(*slot))
            equipIds.push_back(slot->equip_id);
    }
    return equipIds;
}

bool anyBroken(const EquipsListDto& set)
{
    return anyOfHunterEquips(set, [](const HunterEquipDto& slot) { return slot.exists() && isBroken(slot); });
}

bool sameHunterEquip(const EquipsListDto& a, const EquipsListDto& b)
{
    const auto sameId = [](const HunterEquipDto& one, const HunterEquipDto& other) { return one.id == other.id; };
    // Each pass walks only the slots of its first set, so both directions are needed. With subs
    // {7} against {7, 9}, the first pass holds, and the second fails on 9 against an empty slot.
    return allOfHunterEquipsPair(a, b, sameId) && allOfHunterEquipsPair(b, a, sameId);
}

std::unordered_set<unsigned> createHunterEquipIdSet(const EquipsListDto& set)
{
    std::unordered_set<unsigned> ids;
    forEachHunterEquip(set, idCollector(ids));
    return ids;
}

std::unordered_set<unsigned> createMainHunterEquipIdSet(const EquipsListDto& set)
{
    std::unordered_set<unsigned> ids;
    // Companions belong to neither the main nor the sub set of ids; only `createHunterEquipIdSet`
    // takes them in.
    forEachMainHunterEquip(set, idCollector(ids));
    return ids;
}

std::unordered_set<unsigned> createSubHunterEquipIdSet(const EquipsListDto& set)
{
    std::unordered_set<unsigned> ids;
    forEachSubHunterEquip(set, idCollector(ids));
    return ids;
}

void setNone(EquipsListDto& set, unsigned ownedId)
{
    forEachHunterEquip(set, [ownedId](HunterEquipDto& slot) {
        // An empty slot never equals an id. A sub or companion that matches stays in its list as
        // an empty entry, so the indices of the others hold.
        if (slot.id == ownedId)
            setNone(slot);
    });
}

void setNoneAll(EquipsListDto& set)
{
    forEachHunterEquip(set, [](HunterEquipDto& slot) { setNone(slot); });
}

void setNoneAllMain(EquipsListDto& set)
{
    forEachHunterEquip(set, [](HunterEquipDto& slot, EquipType type, unsigned) {
        if (type != EquipType::Sub)
            setNone(slot);
    });
}

void setNoneAllSub(EquipsListDto& set)
{
    // Removes the entries themselves, whereas `setNoneAll` empties them and keeps the length of
    // the list.
    set.subs.clear();
}

} // namespace QVN::Model::EquipLogic
