// The rules of owned equipment, sets and decks. `ableToRepair`, which reads a table, is in
// game/model/equipment/EquipItemDataHelper.h.
//
// A set is always visited in one order: weapon, head, body, feet, back, accessory, the subs, the companions.
#pragma once

#include "game/records/AppearanceDto.h"
#include "game/rules/MasterMaps.h"

#include <functional>
#include <unordered_set>

namespace QVN::Model::Dto {
struct HunterDto;
}

namespace QVN::Model::EquipLogic {

using Dto::DeckDto;
using Dto::EquipDto;
using Dto::EquipsListDto;
using Dto::EquipType;
using Dto::HunterEquipDto;

// One slot

bool isNone(const HunterEquipDto& slot);
bool isExists(const HunterEquipDto& slot);
bool isDeleted(const HunterEquipDto& slot);
bool isLocked(const HunterEquipDto& slot);
bool isRepairing(const HunterEquipDto& slot);
/// True for an empty slot as well.
bool isBroken(const HunterEquipDto& slot);
bool isVisible(const HunterEquipDto& slot);
bool equipEnable(const HunterEquipDto& slot);
/// These two answer whenever the slot has an id, even 0.
std::optional<unsigned> getEquipId(const HunterEquipDto& slot);
std::optional<HunterEquipDto> getValidHunterEquipDto(const HunterEquipDto& slot);
void setNone(HunterEquipDto& slot);

// Decks

bool shouldReset(const DeckDto& deck);
bool weaponExists(const DeckDto& deck);
bool weaponEnable(const DeckDto& deck);
bool ableToEquip(const DeckDto& deck);
bool weaponRepairing(const DeckDto& deck);
bool allEquipsExist(const DeckDto& deck);
bool anyEquipsRepairing(const DeckDto& deck);

// Names

/// Whom a name is shown to: a hunter, or a gender in either of the forms that records hold it in.
struct Wearer {
    Wearer(unsigned gender) : gender(gender) {}
    Wearer(AvatarGender gender) : gender(static_cast<unsigned>(gender)) {}
    Wearer(const Dto::HunterDto& hunter);

    unsigned gender;
};

std::string getEquipName(const EquipDto& equip, Wearer wearer);
std::string getEquipStory(const EquipDto& equip, Wearer wearer);
/// With "+3" after it for three limit breaks.
std::string getHunterEquipName(const HunterEquipDto& owned, const EquipDto& equip, Wearer wearer);

// Upgrades. `skill` is null for a piece that has none.

/// False for the grades that can only be fed to other pieces.
bool forBase(const EquipDto&, const Dto::RarityDto& rarity);
bool isMaxParam(const HunterEquipDto& owned, const EquipDto& equip, const Dto::RarityDto& rarity,
                const Dto::SkillDto* skill);
bool ableToUpgrade(const HunterEquipDto& owned, const EquipDto& equip, const Dto::RarityDto& rarity,
                   const Dto::SkillDto* skill);

// Visiting. A set or deck list may be const or not, and its slots are passed on likewise.

inline constexpr EquipType MainSlots[] = {EquipType::Weapon, EquipType::Head, EquipType::Body,
                                          EquipType::Feet,   EquipType::Back, EquipType::Accessory};

void forEachMainHunterEquip(auto& set, auto&& visit)
{
    for (const EquipType type : MainSlots)
        visit(*set.hunterEquipDtoByEquipType(type));
}

void forEachSubHunterEquip(auto& set, auto&& visit)
{
    for (auto& slot : set.subs)
        visit(slot);
}

/// `visit` takes a slot, or a slot with its type and its index in its list.
void forEachHunterEquip(auto& set, auto&& visit)
{
    const auto pass = [&](EquipType type, unsigned index) {
        auto& slot = *set.hunterEquipDtoByEquipType(type, index);
        if constexpr (std::is_invocable_v<decltype(visit), decltype(slot)>)
            visit(slot);
        else
            visit(slot, type, index);
    };
    for (const EquipType type : MainSlots)
        pass(type, 0);
    for (unsigned index = 0; index < set.subs.size(); ++index)
        pass(EquipType::Sub, index);
    for (unsigned index = 0; index < set.companions.size(); ++index)
        pass(EquipType::Companion, index);
}

void forEachHunterDecks(auto& hunterDeck, auto&& visit)
{
    for (auto& deck : hunterDeck.decks)
        visit(deck);
}

using SlotTest = std::function<bool(const HunterEquipDto&)>;
using PairTest = std::function<bool(const HunterEquipDto&, const HunterEquipDto&)>;

bool allOfHunterEquips(const EquipsListDto& set, const SlotTest& test);
bool allOfHunterEquips(const EquipsListDto& set, const std::function<bool(EquipType, const HunterEquipDto&)>& test);
bool anyOfHunterEquips(const EquipsListDto& set, const SlotTest& test);
/// Over the slots of `a`. Where `b` has no such entry, an empty slot stands in.
bool allOfHunterEquipsPair(const EquipsListDto& a, const EquipsListDto& b, const PairTest& test);

// Whole sets

/// The master ids of the broken pieces in the main slots.
std::vector<unsigned> brokenEquips(const EquipsListDto& set);
bool anyBroken(const EquipsListDto& set);
/// Compares the owned ids alone. Trailing entries without an id make no difference.
bool sameHunterEquip(const EquipsListDto& a, const EquipsListDto& b);
std::unordered_set<unsigned> createHunterEquipIdSet(const EquipsListDto& set);
std::unordered_set<unsigned> createMainHunterEquipIdSet(const EquipsListDto& set);
std::unordered_set<unsigned> createSubHunterEquipIdSet(const EquipsListDto& set);
void setNone(EquipsListDto& set, unsigned ownedId);
void setNoneAll(EquipsListDto& set);
/// Everything but the subs, so the companions too.
void setNoneAllMain(EquipsListDto& set);
void setNoneAllSub(EquipsListDto& set);

} // namespace QVN::Model::EquipLogic
