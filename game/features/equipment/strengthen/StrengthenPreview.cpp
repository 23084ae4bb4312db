/*
 * Works out from the table rows what the strengthening screens draw, and keeps the player's choice
 * of materials. Tables carries the maps to the free functions, which fall back to empty or default
 * values when the target's rows are missing. MaterialSelection works in a fixed order: makeItems
 * builds the items, setItems takes them with the target and an earlier choice, and select,
 * unselect and reset then change that choice. It keeps indexes into the source items and a
 * matching position on each chosen item, and _update must follow a change so that the cached
 * results and cost agree with it.
 */
#include "game/features/equipment/strengthen/StrengthenPreview.h"

#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"

namespace QVN::Strengthen {

using namespace Model;
namespace Formula = HunterFormulaHelper;
using View::StrengthenStatusView;

Tables Tables::current()
{
    bool isNewest = false;
    // Tables holds references, so the rows found through it are those of the maps it was built
    // from, and a row pointer is good only while its map keeps that row.
    return {
        HunterEquipsModel::getInstance()->GetHunterEquips(isNewest), EquipsModel::getInstance()->GetEquips(isNewest),
        RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest), SkillsModel::getInstance()->GetSkills(isNewest),
        EquipEvolutionLinesModel::getInstance()->GetEvolutionLinesByEquipId(isNewest)};
}

const Dto::EquipDto* Tables::equipOf(const HunterEquipDto& owned) const
{
    return Formula::getValueByKey(equips, std::optional(owned.equip_id));
}

const Dto::RarityDto* Tables::rarityOf(const HunterEquipDto& owned) const
{
    // The rarity is reached through the equip row, so a rarity found proves that the equip row
    // exists too. makeItems and setItems rely on this when they dereference equipOf after testing
    // rarityOf alone.
    const Dto::EquipDto* equip = equipOf(owned);
    return equip ? Formula::rarityOf(*equip, rarities) : nullptr;
}

const Dto::SkillDto* Tables::skillOf(const HunterEquipDto& owned) const
{
    const Dto::EquipDto* equip = equipOf(owned);
    return equip ? Formula::getValueByKey(skills, std::optional(equip->skill_id)) : nullptr;
}

namespace {

std::string skillName(const HunterEquipDto& owned, const Tables& tables)
{
    const Dto::SkillDto* skill = tables.skillOf(owned);
    // NoSkill covers both a missing equip row and a skill_id without a row, since skillOf is null
    // for either.
    return skill ? Formula::calcSkillNameByHunterEquip(owned, *skill) : NoSkill;
}

/// The parts of the status that come from the piece's rows.
void describe(StrengthenStatusView::Param& status, const HunterEquipDto& owned, const Dto::EquipDto& equip,
              unsigned gender, const Tables& tables)
{
    status.equipName = EquipLogic::getHunterEquipName(owned, equip, gender);
    status.element = Dto::toElementType(equip.element_id);
    // Other equipment keeps the weaponType that the Param started with.
    if (equip.type == Dto::EquipType::Weapon)
        status.weaponType = equip.weapon_type;
    status.equipType = equip.type;
    status.rarity = View::RarityStarView::Param{equip.rarity};
    status.thumbnail = {.equipId = equip.id, .gender = gender};
    status.skillName = skillName(owned, tables);
}

float ratio(unsigned part, unsigned whole)
{
    // A whole of 0 counts as full, which also avoids dividing by it. Otherwise 30 of 120 gives
    // 0.25, and 130 of 100 stops at 1.
    return whole == 0 ? 1.f : std::min(float(part) / float(whole), 1.f);
}

} // namespace

View::StrengthenTopContentLayer::Param previewParam(std::optional<unsigned> target,
                                                    const std::vector<unsigned>& materials, unsigned gender,
                                                    unsigned zeny, const Tables& tables)
{
    View::StrengthenTopContentLayer::Param param;
    auto& status = param.status;
    auto& resource = param.resource;
    // Blanks go in first, so that the early return below and the slots after the last material
    // both show empty frames.
    for (auto& slot : resource.slots)
        slot.thumbnail = View::Common::EquipThumbnailViewParam::createBlank();
    status.thumbnail = View::Common::EquipThumbnailViewParam::createBlank();

    const auto found = target ? tables.owned.find(*target) : tables.owned.end();
    const HunterEquipDto* owned = found == tables.owned.end() ? nullptr : &found->second;
    const Dto::EquipDto* equip = owned ? tables.equipOf(*owned) : nullptr;
    const Dto::RarityDto* rarity = owned ? tables.rarityOf(*owned) : nullptr;
    if (!equip || !rarity)
        return param;

    std::vector<HunterEquipDto> fed;
    size_t slot = 0;
    for (const unsigned id : materials) {
        const auto material = tables.owned.find(id);
        const Dto::EquipDto* materialEquip =
            material == tables.owned.end() ? nullptr : tables.equipOf(material->second);
        // A skipped material uses up no slot, so the filled slots have no gaps. It is also kept
        // out of fed, so that the experience and the cost are those of the pieces shown.
        if (!materialEquip || slot >= resource.slots.size())
            continue;
        auto& thumbnail = resource.slots[slot++].thumbnail;
        thumbnail = View::Common::EquipThumbnailViewParam::create(material->second, gender, false, false);
        thumbnail.limitBreak = Formula::calcLimitBreak(*owned, material->second, tables.equips, tables.lines);
        thumbnail.elementBonus = Formula::elementBonusGained(*equip, *materialEquip);
        fed.push_back(material->second);

        const Dto::SkillDto* skill = tables.skillOf(*owned);
        const Dto::SkillDto* offered = tables.skillOf(material->second);
        // One material with a chance is enough: once the flag is set, the rate is no longer worked
        // out for the rest.
        if (!status.isSkillUpChance && skill && offered && tables.rarityOf(material->second))
            status.isSkillUpChance = Formula::calcSkillLevelUpRate(*owned, *skill, material->second, *offered) > 0;
    }
    const auto feed = Formula::calcFeedTotal(*owned, fed, tables.equips, tables.rarities, tables.lines);
    // With no experience added, this is the present level under the limit breaks to come. Its
    // levelExp is the whole for both gauges: at 40 of 100, a feed of 30 shows 0.4 and 0.7, while a
    // feed of 90 makes 130 of 100 and fills the preview gauge.
    const UpgradeResult current = Formula::calcUpgradeResult(*owned, 0, feed.limitBreaks, *equip, *rarity);
    const UpgradeResult after = Formula::calcUpgradeResult(*owned, feed.exp, feed.limitBreaks, *equip, *rarity);

    describe(status, *owned, *equip, gender, tables);
    status.levelBefore = int(owned->level);
    status.levelAfter = int(after.level);
    status.expGain = int(after.gainedExp);
    status.expLeft = int(after.expToNextLevel);
    status.gaugeRate = ratio(owned->exp, current.levelExp);
    status.previewGaugeRate = ratio(owned->exp + feed.exp, current.levelExp);
    resource.zenyCost = int(feed.cost);
    // Subtracting as signed keeps a shortfall below zero: 500 zeny against a cost of 800 gives
    // -300 and false, where the unsigned difference would wrap to a huge number.
    resource.hasEnoughZeny = int32_t(zeny) - int32_t(feed.cost) >= 0;
    resource.isEnabled = true;
    param.canStrengthen = resource.hasEnoughZeny && feed.count > 0;
    return param;
}

StrengthenStatusView::AnimationParam resultParam(const HunterEquipDto& before, const HunterEquipDto& after,
                                                 unsigned gender, const Tables& tables)
{
    StrengthenStatusView::AnimationParam run;
    // Both states are measured with the rows of before, so after must be the same piece with the
    // same equip_id.
    const Dto::EquipDto* equip = tables.equipOf(before);
    const Dto::RarityDto* rarity = tables.rarityOf(before);
    if (!equip || !rarity)
        return run;
    auto& status = run.param;
    describe(status, before, *equip, gender, tables);
    status.levelBefore = int(before.level);
    status.levelAfter = int(after.level);
    status.limitBreakBefore = int(before.limit_breakthrough_count);
    status.limitBreakAfter = int(after.limit_breakthrough_count);
    // The gain is a difference of totals because exp is counted within its level and can shrink: a
    // piece may go from 90 at level 3 to 10 at level 4 and still have gained.
    const int totalBefore = int(Formula::calcTotalExp(before, *equip, *rarity));
    status.expGain = int(Formula::calcTotalExp(after, *equip, *rarity)) - totalBefore;
    run.expInLevelBefore = int(before.exp);
    run.expInLevelAfter = int(after.exp);
    run.equipNameBefore = status.equipName;
    run.equipNameAfter = EquipLogic::getHunterEquipName(after, *equip, gender);
    run.skillNameBefore = status.skillName;
    run.skillNameAfter = skillName(after, tables);
    const unsigned limitBreaks = after.limit_breakthrough_count;
    // One length for each level touched, both ends included: from level 3 to 5 this gives three
    // entries, for 3, 4 and 5.
    for (unsigned level = before.level; level <= after.level; ++level)
        run.expToNextLevels.push_back(Formula::calcExpToNextLevelFromExp0(level, limitBreaks, *equip, *rarity));
    // One entry more than above, so that the last level has an end as well as a start: from 3 to 5
    // the entries are for 3, 4, 5 and 6. Subtracting totalBefore puts them on the same scale as
    // expGain, counted from where the piece stood.
    for (unsigned level = before.level; level <= after.level + 1; ++level)
        run.gainAtLevelStarts.push_back(Formula::calcTotalExp(level, limitBreaks, *equip, *rarity) - totalBefore);
    return run;
}

EquipAnimationParam animationParam(const HunterEquipDto& before, const HunterEquipDto& after,
                                   const std::vector<HunterEquipDto>& materials, UpgradeSuccessType type,
                                   unsigned gender, const Tables& tables)
{
    const auto basePath = [&](const HunterEquipDto& owned) -> std::optional<std::string> {
        // An id of 0 counts as no piece. Such a piece, or one without an equip row, gets an empty
        // path from picture and is left out of the material paths, which can thus be fewer than
        // the materials.
        const Dto::EquipDto* equip = owned.id ? tables.equipOf(owned) : nullptr;
        if (!equip)
            return std::nullopt;
        return ResourceConstants::getEquipBasePath(equip->id, equip->gender, gender);
    };
    const auto picture = [&](const HunterEquipDto& owned) {
        const auto path = basePath(owned);
        return path ? "equips/e_" + *path + ".png" : std::string();
    };
    EquipAnimationParam param;
    param.type = int(gradeOf(type));
    param.baseImagePath = picture(before);
    param.evolvedImagePath = picture(after);
    for (const HunterEquipDto& material : materials) {
        if (const auto path = basePath(material))
            param.materialImagePaths.push_back({View::ThumbnailPaths::equip(*path)});
    }
    return param;
}

View::StrengthenResultContentLayer::SuccessType gradeOf(UpgradeSuccessType type)
{
    using Grade = View::StrengthenResultContentLayer::SuccessType;
    // A type that is neither Great nor Super falls to Normal. The forge and the result scene both
    // convert here, so they show the same grade for the same type.
    return type == UpgradeSuccessType::Great   ? Grade::Great
           : type == UpgradeSuccessType::Super ? Grade::Super
                                               : Grade::Normal;
}

// The choice of materials.

std::vector<MaterialItem> MaterialSelection::makeItems(unsigned targetId, unsigned gender,
                                                       const std::unordered_set<unsigned>& mainIds,
                                                       const std::unordered_set<unsigned>& subIds, const Tables& tables)
{
    std::vector<MaterialItem> items;
    const auto target = tables.owned.find(targetId);
    if (target == tables.owned.end() || !tables.rarityOf(target->second))
        return items;
    const Dto::EquipDto& targetEquip = *tables.equipOf(target->second);
    // This may be null. The items then have no skillUpChance, but can still be chosen for
    // experience or a limit break.
    const Dto::SkillDto* targetSkill = tables.skillOf(target->second);
    for (const auto& [id, owned] : tables.owned) {
        const Dto::EquipDto* equip = tables.equipOf(owned);
        const Dto::RarityDto* rarity = tables.rarityOf(owned);
        // A deleted piece is only kept for the history.
        if (id == targetId || !equip || !rarity || EquipLogic::isDeleted(owned))
            continue;
        // Locked, training and worn pieces get an item too; isEnabled and setItems turn them away
        // later through feedable.
        MaterialItem& item = items.emplace_back();
        item.set(*equip, owned, *rarity, gender, mainIds, subIds);
        // What an item gives is measured against this target, so the items must be made anew when
        // the target changes.
        item.exp = Formula::calcGainExp(target->second, owned, *rarity);
        item.limitBreaks = Formula::calcLimitBreak(target->second, owned, tables.equips, tables.lines) ? 1 : 0;
        item.elementBonus = Formula::elementBonusGained(targetEquip, *equip);
        const Dto::SkillDto* skill = tables.skillOf(owned);
        item.skillUpChance =
            targetSkill && skill && Formula::calcSkillLevelUpRate(target->second, *targetSkill, owned, *skill) > 0;
    }
    return items;
}

void MaterialSelection::setItems(unsigned targetId, std::vector<MaterialItem> items,
                                 const std::vector<unsigned>& chosen, const Tables& tables)
{
    const auto target = tables.owned.find(targetId);
    // The target and its two rows are copied in together or left empty together. The other methods
    // therefore test _target alone before they dereference _targetEquip and _targetRarity.
    _target.reset();
    _targetEquip.reset();
    _targetRarity.reset();
    if (target != tables.owned.end() && tables.rarityOf(target->second)) {
        _target = target->second;
        _targetEquip = *tables.equipOf(target->second);
        _targetRarity = *tables.rarityOf(target->second);
    }
    setSourceItems(items);
    // The old indexes belonged to the source items just replaced.
    _selection.clear();
    for (const unsigned id : chosen) {
        const auto& source = getSourceItems();
        const auto item = std::ranges::find(source, id, &MaterialItem::hunterEquipId);
        const auto index = size_t(item - source.begin());
        // A piece locked or put into training meanwhile could not be tapped off again.
        if (item != source.end() && item->feedable() && !item->position && _selection.size() < MostMaterials) {
            // The position is the count before the push, so it starts at 0. An id given twice is
            // turned away the second time because its position is already set. Unlike select, this
            // restores the choice without asking isSelectable.
            const_cast<MaterialItem&>(*item).position = unsigned(_selection.size());
            _selection.push_back(index);
        }
    }
    _update();
}

UpgradeResult MaterialSelection::_resultWith(const std::vector<size_t>& selection, bool limitBreaksOnly) const
{
    if (!_target)
        return {};
    unsigned exp = 0, limitBreaks = 0;
    for (const size_t index : selection) {
        const MaterialItem& item = getSourceItems()[index];
        // Leaving the experience out shows the target under the new limit breaks alone, which the
        // front gauge needs for its whole.
        exp += limitBreaksOnly ? 0 : unsigned(item.exp);
        limitBreaks += item.limitBreaks;
    }
    return Formula::calcUpgradeResult(*_target, exp, limitBreaks, *_targetEquip, *_targetRarity);
}

// isSelectable compares against _after, so a selection changed without this call would be judged
// by the old result. The cost is one material's price times the count: 3 materials at 1200 each
// come to 3600.
void MaterialSelection::_update()
{
    _limitBreaksOnly = _resultWith(_selection, true);
    _after = _resultWith(_selection, false);
    // Every material costs the same: the target's level in hundreds.
    _cost = _target ? unsigned(_selection.size()) * unsigned(Formula::calcCostZeny(*_target, {}, *_targetRarity)) : 0;
}

bool MaterialSelection::isSelectable(size_t index) const
{
    if (_selection.size() >= MostMaterials || index >= getSourceItems().size() || !_target)
        return false;
    // The item is tried on a copy and the result is set against the present one. If the choice
    // gains 500 experience with or without it, and it brings neither a further limit break nor a
    // skill chance, it is refused.
    std::vector<size_t> candidate = _selection;
    candidate.push_back(index);
    const UpgradeResult with = _resultWith(candidate, false);
    return with.gainedExp > _after.gainedExp || with.limitBreakCount > _after.limitBreakCount ||
           getSourceItems()[index].skillUpChance;
}

bool MaterialSelection::select(size_t index)
{
    if (index >= getSourceItems().size() || getSourceItems()[index].position || !isSelectable(index))
        return false;
    // The position must equal the item's place in _selection, so the size is read before the push:
    // the third choice gets 2.
    const_cast<MaterialItem&>(getSourceItems()[index]).position = unsigned(_selection.size());
    _selection.push_back(index);
    _update();
    return true;
}

bool MaterialSelection::unselect(size_t index)
{
    if (index >= getSourceItems().size() || !getSourceItems()[index].position)
        return false;
    // A copy is needed because reset empties _selection. Selecting the rest again in order closes
    // the gap in the positions: with 4, 7 and 2 chosen, removing 7 leaves 4 at 0 and 2 at 1.
    std::vector<size_t> rest = _selection;
    std::erase(rest, index);
    reset();
    // What only counted with the removed one drops out.
    for (const size_t each : rest)
        select(each);
    return true;
}

bool MaterialSelection::toggle(size_t index)
{
    // An index out of range goes on to select, which returns false and changes nothing.
    if (index < getSourceItems().size() && getSourceItems()[index].position)
        return unselect(index);
    return select(index);
}

void MaterialSelection::reset()
{
    // getSourceItems hands the items out as const, hence the cast to clear their marks.
    for (const MaterialItem& item : getSourceItems())
        const_cast<MaterialItem&>(item).position.reset();
    _selection.clear();
    _update();
}

std::vector<unsigned> MaterialSelection::selectedIds() const
{
    // The indexes in _selection mean something only for the present source items, while ids can be
    // handed to setItems again as chosen, in the same order.
    std::vector<unsigned> ids;
    for (const size_t index : _selection)
        ids.push_back(getSourceItems()[index].hunterEquipId);
    return ids;
}

bool MaterialSelection::isEnabled(size_t index) const
{
    if (index >= getSourceItems().size())
        return false;
    const MaterialItem& item = getSourceItems()[index];
    // A selected item stays enabled even when the choice is full and isSelectable says no, so that
    // it can be tapped off again.
    return item.feedable() && (item.position || isSelectable(index));
}

void MaterialSelection::fillGrid(View::BaseEquipListGridView::Param& grid) const
{
    const unsigned level = _target ? _target->level : 0;
    grid.levelBeforeText = std::to_string(level);
    grid.levelAfterText = std::to_string(_after.level);
    grid.expGainText = std::to_string(_after.gainedExp);
    grid.expLeftText = std::to_string(_after.expToNextLevel);
    grid.costText = std::to_string(_cost);
    grid.expFrontRatio = ratio(_target ? _target->exp : 0, _limitBreaksOnly.levelExp);
    // Within the same level the back gauge shows the fill to come: 40 of 100 with 30 gained gives
    // 0.7 behind a front of 0.4. Once the level rises, or when levelExp is 0, it is full.
    grid.expBackRatio = _after.levelExp != 0 && _after.level == level ? ratio(_after.exp, _after.levelExp) : 1.f;
    grid.selectedCount = unsigned(_selection.size());
    grid.selectedMax = unsigned(MostMaterials);
}

} // namespace QVN::Strengthen
