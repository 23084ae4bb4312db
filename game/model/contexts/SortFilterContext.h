// The order and the filters of the equipment lists: one setting for all of them, kept in the player's settings so
// that it outlives the game.
#pragma once

#include "game/base/Singleton.h"
#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"

#include <string>
#include <unordered_set>

namespace QVN::Model {

/// What passes the filter. An empty set lets everything pass.
struct FilterParam {
    std::unordered_set<Dto::WeaponType> weaponTypes;
    std::unordered_set<uint32_t> rarities;
    std::unordered_set<Dto::ElementType::ElementType> elementTypes;
    std::unordered_set<Dto::EquipType> equipTypes;
    std::unordered_set<Dto::BattleStyle> battleStyles;
};

struct SortFilterParam {
    static constexpr uint32_t NewestFirst = 13;

    uint32_t sortType = NewestFirst;
    FilterParam filter;
};

class SortFilterContext : public QVN::Helper::Singleton<SortFilterContext> {
public:
    SortFilterContext();
    virtual ~SortFilterContext() = default;

    const SortFilterParam& getEquipSortFilterParam() const { return _equipParam; }
    void setEquipSortFilterParam(const SortFilterParam& param);

    /// The stored form; a text that is not one gives the default setting.
    static std::string toText(const SortFilterParam& param);
    static SortFilterParam fromText(const std::string& text);

private:
    SortFilterParam _equipParam;
};

} // namespace QVN::Model
