// What the equipment lists and deck screens work out from the tables before they show a piece.
#pragma once

#include "game/records/masters/ElementType.h"
#include "game/rules/EquipLogic.h"

namespace QVN::Helper {

/// The values by which a list sorts and filters one piece.
struct EquipItemDataHelper {
    void set(const Model::Dto::EquipDto& equip, const Model::Dto::HunterEquipDto& owned,
             const Model::Dto::RarityDto& grade, Model::EquipLogic::Wearer wearer);

    unsigned hunterEquipId = 0;
    unsigned equipId = 0;
    int total = 0;
    std::string name;
    int level = 0;
    int skillLevel = 0;
    int hp = 0;
    int atk = 0;
    int guard = 0;
    unsigned rarity = 0;
    int luck = 0;
    unsigned createdAt = 0;
    std::optional<Model::Dto::ElementType::ElementType> element;
    std::optional<Model::Dto::WeaponType> weaponType; ///< Weapons only.
    std::optional<Model::Dto::BattleStyle> battleStyle;
    std::optional<Model::Dto::EquipType> equipType;
};

/// Those values with the marks of an owned piece.
struct HunterEquipItemDataHelper {
    void set(const Model::Dto::EquipDto& equip, const Model::Dto::HunterEquipDto& owned,
             const Model::Dto::RarityDto& grade, Model::EquipLogic::Wearer wearer,
             const std::unordered_set<unsigned>& mainIds, const std::unordered_set<unsigned>& subIds);

    EquipItemDataHelper itemData;
    unsigned hunterEquipId = 0;
    bool isMainEquipped = false;
    bool isSubEquipped = false;
    bool isRepairing = false;
    bool isBroken = false;
    bool isLocked = false;
    bool isEvolvable = false;
    int currentMaxLevel = 0;
    unsigned limitBreakCount = 0;
};

/// Calls `each` for every owned piece that a list shows: not deleted (such a row is kept only for the saved sets),
/// and with its master rows.
void forEachListedPiece(const std::unordered_map<unsigned, Model::Dto::HunterEquipDto>& owned,
                        const std::function<void(const Model::Dto::HunterEquipDto&, const Model::Dto::EquipDto&,
                                                 const Model::Dto::RarityDto&)>& each);

} // namespace QVN::Helper

namespace QVN::Model::EquipLogic {

/// A repair is training over time, so it is open to a piece below its level cap, whatever its durability.
bool ableToRepair(const HunterEquipDto& owned, const EquipDto& equip);

} // namespace QVN::Model::EquipLogic

namespace QVN::Model::Helper::DeckDtoHelper {

/// Calls back with a copy of the decks in which each slot holds the present record of its piece.
void getHunterDeckDtoDetailData(const Dto::HunterDeckDto& decks,
                                const std::function<void(const Dto::HunterDeckDto&)>& done);

} // namespace QVN::Model::Helper::DeckDtoHelper
