// The tables that the rules are handed. No rule fetches anything itself, so the client and the server share them.
#pragma once

#include "game/records/HunterEquipDto.h"
#include "game/records/masters/EquipDto.h"
#include "game/records/masters/SkillDto.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace QVN::Model {

using EquipMap = std::unordered_map<unsigned, Dto::EquipDto>;
using SkillMap = std::unordered_map<unsigned, Dto::SkillDto>;
using HunterEquipMap = std::unordered_map<unsigned, Dto::HunterEquipDto>;
/// By the id of the piece that the evolution yields.
using EvolutionLineMap = std::unordered_map<unsigned, Dto::EquipEvolutionLineDto>;
/// A rarity and its type.
using RarityKey = std::pair<unsigned, unsigned>;
using RarityMap = std::map<RarityKey, Dto::RarityDto>;

/// The values of a rarity's `type` that the rules tell apart.
namespace RarityType {
enum RarityType : unsigned {
    Normal = 1,
    ExpFeed = 2,  ///< Can only be fed to other pieces. Its rows also price evolutions.
    ZenyFeed = 3, ///< Can only be fed or sold.
    Forged = 5,   ///< Needs limit breaks to evolve, and counts for more in a sub slot with each.
    ForgedFinal = 6,
    VariantStep = 10000, ///< Adding it changes only the look.
};
}

namespace HunterFormulaHelper {

/// Null when the map lacks the key.
template <class Map>
const typename Map::mapped_type* getValueByKey(const Map& map, const std::optional<typename Map::key_type>& key)
{
    const auto found = key ? map.find(*key) : map.end();
    return found == map.end() ? nullptr : &found->second;
}

inline const Dto::RarityDto* rarityOf(const Dto::EquipDto& equip, const RarityMap& rarities)
{
    return getValueByKey(rarities, RarityKey{equip.rarity, equip.rarity_type});
}

} // namespace HunterFormulaHelper

} // namespace QVN::Model
