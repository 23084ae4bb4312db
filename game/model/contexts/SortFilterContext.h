// The order and the filters of the equipment lists: one setting for all of them, which a choice made on one list hands
// to the next list opened. It lasts as long as the process; a new start begins at newest first with no filter.
#pragma once

#include "game/base/Singleton.h"
#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"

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
    virtual ~SortFilterContext() = default;

    const SortFilterParam& getEquipSortFilterParam() const { return _equipParam; }
    void setEquipSortFilterParam(const SortFilterParam& param) { _equipParam = param; }

private:
    SortFilterParam _equipParam;
};

} // namespace QVN::Model
