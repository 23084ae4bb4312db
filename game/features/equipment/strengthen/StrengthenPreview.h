// What the strengthening screens work out from the tables: the top screen's preview, the result's animation, and the
// choice of materials with the rule that a material must still change something. The server grows the piece by the
// same sum (HunterFormulaHelper::calcFeedTotal), so the preview is the result.
#pragma once

#include "game/features/equipment/strengthen/StrengthenResultContentLayer.h"
#include "game/features/equipment/strengthen/StrengthenViews.h"
#include "game/features/equipment/synthesis/EquipAnimationScene.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/records/SynthesisDtos.h"
#include "game/rules/HunterFormulaHelper.h"

#include <optional>

namespace QVN::Strengthen {

using Model::Dto::HunterEquipDto;
using Model::HunterFormulaHelper::UpgradeResult;

/// The rows that the rules are handed.
struct Tables {
    const Model::HunterEquipMap& owned;
    const Model::EquipMap& equips;
    const Model::RarityMap& rarities;
    const Model::SkillMap& skills;
    const Model::EvolutionLineMap& lines;

    /// The tables in memory, as they are.
    static Tables current();
    const Model::Dto::EquipDto* equipOf(const HunterEquipDto& owned) const;
    const Model::Dto::RarityDto* rarityOf(const HunterEquipDto& owned) const;
    const Model::Dto::SkillDto* skillOf(const HunterEquipDto& owned) const;
};

constexpr const char* NoSkill = "スキルなし";

/// The top screen: the target with its materials, in their order. Without the target's rows, the empty state. The
/// slots' press functions are the screen's to set.
View::StrengthenTopContentLayer::Param previewParam(std::optional<unsigned> target,
                                                    const std::vector<unsigned>& materials, unsigned gender,
                                                    unsigned zeny, const Tables& tables);

/// The result: the piece as it was and as it is.
View::StrengthenStatusView::AnimationParam resultParam(const HunterEquipDto& before, const HunterEquipDto& after,
                                                       unsigned gender, const Tables& tables);

/// What the forge shows: the piece before and after, and the pieces fed, which must be read before they go.
EquipAnimationParam animationParam(const HunterEquipDto& before, const HunterEquipDto& after,
                                   const std::vector<HunterEquipDto>& materials, Model::UpgradeSuccessType type,
                                   unsigned gender, const Tables& tables);

/// The grade that the result shows for the server's.
View::StrengthenResultContentLayer::SuccessType gradeOf(Model::UpgradeSuccessType type);

struct MaterialItem : Helper::HunterEquipItemDataHelper {
    int exp = 0;
    unsigned limitBreaks = 0;
    bool elementBonus = false;
    bool skillUpChance = false;
    std::optional<unsigned> position; ///< In the selection, from 0.

    /// Locked, training and worn pieces may not be fed.
    bool feedable() const { return !isLocked && !isRepairing && !isMainEquipped && !isSubEquipped; }
};

/// The choice of up to ten materials for one target, which adds a material only while it still adds experience, a
/// limit break or a chance at the skill.
class MaterialSelection : public Helper::SortFilterHelper<MaterialItem> {
public:
    static constexpr size_t MostMaterials = Model::Dto::EquipUpgradeRequestDto::MostUses;

    /// The other owned pieces, deleted ones left out. Empty when the target or its rows are missing.
    static std::vector<MaterialItem> makeItems(unsigned targetId, unsigned gender,
                                               const std::unordered_set<unsigned>& mainIds,
                                               const std::unordered_set<unsigned>& subIds, const Tables& tables);
    /// `chosen` in its order; ids that name no feedable item are left out.
    void setItems(unsigned targetId, std::vector<MaterialItem> items, const std::vector<unsigned>& chosen,
                  const Tables& tables);

    bool isSelectable(size_t index) const;
    bool select(size_t index);
    bool unselect(size_t index);
    /// Selects or unselects; true when that changed the selection.
    bool toggle(size_t index);
    void reset();
    std::vector<unsigned> selectedIds() const;
    const std::vector<size_t>& selection() const { return _selection; }

    /// Whether the cell may be tapped: feedable, and selected or able to be selected.
    bool isEnabled(size_t index) const;
    /// The footer's texts, gauges and the cost.
    void fillGrid(View::BaseEquipListGridView::Param& grid) const;
    unsigned cost() const { return _cost; }
    const UpgradeResult& after() const { return _after; }

private:
    UpgradeResult _resultWith(const std::vector<size_t>& selection, bool limitBreaksOnly) const;
    void _update();

    std::optional<HunterEquipDto> _target;
    std::optional<Model::Dto::EquipDto> _targetEquip;
    std::optional<Model::Dto::RarityDto> _targetRarity;
    std::vector<size_t> _selection;
    UpgradeResult _after, _limitBreaksOnly;
    unsigned _cost = 0;
};

} // namespace QVN::Strengthen
