#include "game/ui/status/HunterStatusParams.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StatusEffectsModel.h"
#include "game/model/tables/master/StyleMatchBonusesModel.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::Helper {

using namespace Model::Dto;
using namespace Model::HunterFormulaHelper;
using Model::EquipMap;
using Model::HunterStatus;
using Model::RarityMap;
using Model::SkillMap;
using View::HunterStatusView;
using View::HunterStatusViewEquip;
using View::HunterStatusViewMini;

namespace {

constexpr const char* NoSkill = "スキルなし";

const char* partLabel(EquipType type)
{
    switch (type) {
    case EquipType::Weapon: return "武器";
    case EquipType::Accessory: return "ｱｸｾ";
    case EquipType::Head: return "頭";
    case EquipType::Body: return "体";
    case EquipType::Back: return "背中";
    case EquipType::Feet: return "足";
    case EquipType::Sub: return "サブ";
    default: return "";
    }
}

/// By id, except that the master has the back before the feet and the screens have it after them.
std::map<unsigned, const StyleMatchBonusDto*> inDisplayOrder(const StyleMatchBonusMap& rows)
{
    std::map<unsigned, const StyleMatchBonusDto*> ordered;
    for (const auto& [id, row] : rows)
        ordered[id + (row.equip_type == EquipType::Back) - (row.equip_type == EquipType::Feet)] = &row;
    return ordered;
}

std::vector<HunterStatusView::BonusParam> styleMatchBonuses(const EquipsListDto& set, const StyleMatchBonusMap& rows)
{
    if (Model::EquipLogic::isNone(set.weapon))
        return {};
    bool isNewest = false;
    const auto& effects = Model::StatusEffectsModel::getInstance()->GetStatusEffects(isNewest);
    const BattleStyle style = toBattleStyle(set.weapon.weapon_type);

    std::vector<HunterStatusView::BonusParam> bonuses;
    for (const auto& [key, row] : inDisplayOrder(rows)) {
        const StatusEffectDto* effect = getValueByKey(effects, row->effect_id);
        const HunterEquipDto* piece = set.hunterEquipDtoByEquipType(row->equip_type);
        const bool matches = piece && Model::EquipLogic::isExists(*piece) && toBattleStyle(piece->weapon_type) == style;
        if (!effect || !matches || row->battle_style != style)
            continue;
        const int percent = int(row->param * 100 + 0.5f);
        bonuses.push_back({.title = partLabel(row->equip_type),
                           .value = effect->abbreviated_name + "+" + std::to_string(percent) + "%"});
    }
    return bonuses;
}

std::vector<std::string> orNoSkill(std::vector<std::string> names)
{
    if (names.empty())
        names.push_back(NoSkill);
    return names;
}

View::DeckContentView::Param deckOf(View::HunterType wearer, const EquipsListDto& set)
{
    return {.gender = wearer.gender, .slots = {set.weapon, set.head, set.body, set.feet, set.back, set.accessory}};
}

HunterStatusViewMini::Param miniParam(const HunterStatus& status, const SkillDto* skill)
{
    return {.basic = {status.hp, status.atk, status.guard, status.luck},
            .bonuses = {},
            .element = {status.atkElement, status.defElement},
            .generalSkills = {skill ? skill->name : NoSkill}};
}

} // namespace

HunterStatusView::Param HunterStatusViewHelper::createParam(unsigned baseHp, const EquipsListDto& set,
                                                            const EquipMap& equips, const SkillMap& skills,
                                                            const RarityMap& rarities,
                                                            const StyleMatchBonusMap& bonuses)
{
    const HunterStatus status = calcHunterStatus(baseHp, set, equips, rarities).value_or(HunterStatus{});
    return {.basic = {status.total, status.hp, status.atk, status.guard, status.luck},
            .isSeriesBonus = seriesMatched(set, equips),
            .bonuses = styleMatchBonuses(set, bonuses),
            .element = {status.atkElement, status.defElement},
            .activeSkills = orNoSkill(calcHunterActiveSkillName(set, equips, skills)),
            .passiveSkills = orNoSkill(calcHunterPassiveSkillName(set, equips, skills))};
}

HunterStatusView::Param HunterStatusViewHelper::createParam(unsigned baseHp, const EquipsListDto& set)
{
    bool isNewest = false;
    return createParam(baseHp, set, Model::EquipsModel::getInstance()->GetEquips(isNewest),
                       Model::SkillsModel::getInstance()->GetSkills(isNewest),
                       Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest),
                       Model::StyleMatchBonusesModel::getInstance()->GetStyleMatchBonuses(isNewest));
}

HunterStatusViewEquip::Param HunterStatusViewEquipHelper::createParam(View::HunterType gender, unsigned baseHp,
                                                                      const EquipsListDto& set, const EquipMap& equips,
                                                                      const SkillMap& skills, const RarityMap& rarities,
                                                                      const StyleMatchBonusMap& bonuses)
{
    return {HunterStatusViewHelper::createParam(baseHp, set, equips, skills, rarities, bonuses), deckOf(gender, set)};
}

HunterStatusViewEquip::Param HunterStatusViewEquipHelper::createParam(View::HunterType gender, unsigned baseHp,
                                                                      const EquipsListDto& set)
{
    return {HunterStatusViewHelper::createParam(baseHp, set), deckOf(gender, set)};
}

HunterStatusViewMini::Param HunterStatusViewMiniHelper::createParam(const HunterEquipDto& owned, const EquipDto& equip,
                                                                    const RarityDto& rarity, const SkillDto* skill)
{
    return miniParam(calcEquipStatus(owned, equip, rarity), skill);
}

HunterStatusViewMini::Param HunterStatusViewMiniHelper::createParam(const EquipDto& equip, const RarityDto& rarity,
                                                                    const SkillDto* skill)
{
    return miniParam(calcEquipInitialStatus(equip, rarity), skill);
}

HunterStatusViewMini::Param HunterStatusViewMiniHelper::createFinalParam(const EquipDto& equip, const RarityDto& rarity,
                                                                         const SkillDto* skill)
{
    return miniParam(calcEquipFinalStatus(equip, rarity), skill);
}

} // namespace QVN::Helper
