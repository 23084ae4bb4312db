// Master rows of equipment: the pieces, their grades, their evolutions and the bonuses for matching styles.
#pragma once

#include "game/records/EquipTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// A flat row whose members pair one to one with the keys in fields. The element columns can be
// read in two ways: by name, as fields does, or by index through the four accessors. A new column
// needs both its member and its line in fields, since nothing ties the two together.
struct EquipDto {
    uint32_t id = 0;
    uint32_t seq = 0;
    std::string code;
    uint32_t state = 0;
    uint32_t rarity = 0;
    uint32_t rarity_type = 0;
    uint32_t series_id = 0;
    std::string name_1;
    std::string story_1;
    std::string name_2;
    std::string story_2;
    // A row that is never given this value stays a Weapon with weapon_type None, so the default
    // looks like a real kind of equipment and not like a missing one.
    EquipType type = EquipType::Weapon;
    uint32_t sell_type = 0;
    // To find what the evolution costs, look for the EquipEvolutionLineDto whose equip_id equals
    // this value, not this row's own id. If piece 10 has evolution_id 11, its materials are on the
    // line with equip_id 11.
    uint32_t evolution_id = 0; ///< The piece that this one evolves into.
    WeaponType weapon_type = WeaponType::None;
    uint32_t gender = 0; ///< 1 or 2: that gender's look; 3: one shared look; 4: follows the wearer.
    uint32_t durability = 0;
    float exp_table_param = 0;
    uint32_t max_exp = 0;
    uint32_t grow_type = 0;
    float grow_table_param = 0; ///< The exponent of the growth curve.
    uint32_t guard = 0;
    uint32_t max_guard = 0;
    uint32_t stun = 0;
    uint32_t max_stun = 0;
    uint32_t skill_id = 0;
    uint32_t hp = 0;
    uint32_t max_hp = 0;
    uint32_t atk = 0;
    uint32_t max_atk = 0;
    uint32_t luck = 0;
    uint32_t max_luck = 0;
    // Counts from 1, while the accessors below count from 0. toElementType bridges the two:
    // element_id 3 becomes Earth, whose value is 2, and atk_element(2) reads atk_element_3. The
    // default 0 names no element, yet toElementType turns it into Fire, so test for 0 first where
    // the difference matters.
    uint32_t element_id = 0;
    // The eight columns of a group are separate members because each has its own key. A ninth
    // element would need new members and keys here, longer lists and a wider array in pick, and a
    // new ElementCount with its enum value and name.
    uint32_t atk_element_1 = 0;
    uint32_t atk_element_2 = 0;
    uint32_t atk_element_3 = 0;
    uint32_t atk_element_4 = 0;
    uint32_t atk_element_5 = 0;
    uint32_t atk_element_6 = 0;
    uint32_t atk_element_7 = 0;
    uint32_t atk_element_8 = 0;
    uint32_t max_atk_element_1 = 0;
    uint32_t max_atk_element_2 = 0;
    uint32_t max_atk_element_3 = 0;
    uint32_t max_atk_element_4 = 0;
    uint32_t max_atk_element_5 = 0;
    uint32_t max_atk_element_6 = 0;
    uint32_t max_atk_element_7 = 0;
    uint32_t max_atk_element_8 = 0;
    uint32_t def_element_1 = 0;
    uint32_t def_element_2 = 0;
    uint32_t def_element_3 = 0;
    uint32_t def_element_4 = 0;
    uint32_t def_element_5 = 0;
    uint32_t def_element_6 = 0;
    uint32_t def_element_7 = 0;
    uint32_t def_element_8 = 0;
    uint32_t max_def_element_1 = 0;
    uint32_t max_def_element_2 = 0;
    uint32_t max_def_element_3 = 0;
    uint32_t max_def_element_4 = 0;
    uint32_t max_def_element_5 = 0;
    uint32_t max_def_element_6 = 0;
    uint32_t max_def_element_7 = 0;
    uint32_t max_def_element_8 = 0;
    // Visited as a single string; nothing in this row splits or checks it.
    std::string status_effects;
    uint32_t avatar_flag_1 = 0;
    uint32_t avatar_flag_2 = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // Index 0 to 7 gives element 1 to 8; any other gives 0.
    uint32_t atk_element(int index) const;
    // A result of 0 can mean a column that holds 0 or an index out of range; the caller cannot
    // tell which.
    uint32_t max_atk_element(int index) const;
    // Takes the same index as the attack accessors, so one loop from 0 to 7 can read both sides of
    // an element.
    uint32_t def_element(int index) const;
    uint32_t max_def_element(int index) const;

    // Not const, because the visitor receives changeable references; a const row cannot be walked.
    // The indexed accessors play no part here.
    void fields(auto& field)
    {
        field("id", id);
        field("seq", seq);
        field("code", code);
        field("state", state);
        field("rarity", rarity);
        field("rarity_type", rarity_type);
        field("series_id", series_id);
        field("name_1", name_1);
        field("story_1", story_1);
        field("name_2", name_2);
        field("story_2", story_2);
        // Passed as an EquipType, and weapon_type below as a WeaponType, so the visitor must
        // accept these types as well as numbers and strings.
        field("type", type);
        field("sell_type", sell_type);
        field("evolution_id", evolution_id);
        field("weapon_type", weapon_type);
        field("gender", gender);
        field("durability", durability);
        // One of the row's two float columns, with grow_table_param; the visitor needs to take a
        // float by reference.
        field("exp_table_param", exp_table_param);
        field("max_exp", max_exp);
        field("grow_type", grow_type);
        field("grow_table_param", grow_table_param);
        field("guard", guard);
        field("max_guard", max_guard);
        field("stun", stun);
        field("max_stun", max_stun);
        field("skill_id", skill_id);
        field("hp", hp);
        field("max_hp", max_hp);
        field("atk", atk);
        field("max_atk", max_atk);
        field("luck", luck);
        field("max_luck", max_luck);
        field("element_id", element_id);
        // Key and member must carry the same element number. All of these columns have one type,
        // so a swapped pair would still compile and would quietly move a value to another element.
        field("atk_element_1", atk_element_1);
        field("atk_element_2", atk_element_2);
        field("atk_element_3", atk_element_3);
        field("atk_element_4", atk_element_4);
        field("atk_element_5", atk_element_5);
        field("atk_element_6", atk_element_6);
        field("atk_element_7", atk_element_7);
        field("atk_element_8", atk_element_8);
        field("max_atk_element_1", max_atk_element_1);
        field("max_atk_element_2", max_atk_element_2);
        field("max_atk_element_3", max_atk_element_3);
        field("max_atk_element_4", max_atk_element_4);
        field("max_atk_element_5", max_atk_element_5);
        field("max_atk_element_6", max_atk_element_6);
        field("max_atk_element_7", max_atk_element_7);
        field("max_atk_element_8", max_atk_element_8);
        field("def_element_1", def_element_1);
        field("def_element_2", def_element_2);
        field("def_element_3", def_element_3);
        field("def_element_4", def_element_4);
        field("def_element_5", def_element_5);
        field("def_element_6", def_element_6);
        field("def_element_7", def_element_7);
        field("def_element_8", def_element_8);
        field("max_def_element_1", max_def_element_1);
        field("max_def_element_2", max_def_element_2);
        field("max_def_element_3", max_def_element_3);
        field("max_def_element_4", max_def_element_4);
        field("max_def_element_5", max_def_element_5);
        field("max_def_element_6", max_def_element_6);
        field("max_def_element_7", max_def_element_7);
        field("max_def_element_8", max_def_element_8);
        field("status_effects", status_effects);
        field("avatar_flag_1", avatar_flag_1);
        field("avatar_flag_2", avatar_flag_2);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// One ingredient of an evolution, stored inside its line without an id of its own.
struct EquipEvolutionLineMaterialDto {
    uint32_t material_id = 0;
    uint32_t quantity = 0;

    void fields(auto& field)
    {
        field("material_id", material_id);
        field("quantity", quantity);
    }
};

// The recipe for one evolution, found by the piece it yields. The piece that is used up is not
// named here: it is the one whose evolution_id equals this equip_id.
struct EquipEvolutionLineDto {
    uint32_t id = 0;
    uint32_t equip_id = 0; ///< The piece that the evolution yields.
    uint32_t state = 0;
    // An empty list is also what a default-made line has, so emptiness alone does not show that an
    // evolution is free.
    std::vector<EquipEvolutionLineMaterialDto> materials;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("equip_id", equip_id);
        field("state", state);
        field("materials", materials);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct RarityDto {
    uint32_t id = 0;
    uint32_t state = 0;
    std::string name;
    uint32_t rarity = 0;
    uint32_t type = 0;
    uint32_t max_level = 0;
    uint32_t exp = 0;  ///< What a piece of this grade gives when fed to another.
    uint32_t gold = 0; ///< Its base selling price.
    // Left at 0, a piece of this grade adds nothing from a sub slot.
    float sub = 0;     ///< The share of its status that counts in a sub slot.
    uint32_t repair_time = 0;
    uint32_t repair_gold = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("name", name);
        field("rarity", rarity);
        field("type", type);
        field("max_level", max_level);
        field("exp", exp);
        field("gold", gold);
        field("sub", sub);
        field("repair_time", repair_time);
        field("repair_gold", repair_gold);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// Ties one battle style and one equipment type to an effect and its strength. Nothing here stops
// two rows from naming the same pair, so code that searches these rows has to decide whether to
// take the first or combine them.
struct StyleMatchBonusDto {
    uint32_t id = 0;
    uint32_t state = 0;
    // The defaults name a real pair, Fighter with Head. A row that was never filled therefore
    // reads as a bonus for that pair, with effect 0 and strength 0.
    BattleStyle battle_style = BattleStyle::Fighter;
    EquipType equip_type = EquipType::Head;
    uint32_t effect_id = 0; ///< A status effect.
    float param = 0;        ///< A fraction: 0.15 is +15%.
    uint32_t created_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("battle_style", battle_style);
        field("equip_type", equip_type);
        field("effect_id", effect_id);
        field("param", param);
        field("created_at", created_at);
    }
};

} // namespace QVN::Model::Dto
