/*
 * Turns a hunter's equipment into the data that a battle avatar starts from. `describe` looks up
 * the weapon and takes type, attribution and skill from it; the helpers then read these fields to
 * name effects, pick sounds and find the burst attack. The sounds are computed as offsets into
 * blocks of `SEList`, so they depend on the order of that enumeration.
 */
#include "game/features/battle/logic/hunters/HunterRoster.h"

#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/records/HunterLiteDto.h"

namespace QVN::HunterRoster {
namespace {

using Model::Dto::BattleStyle;

// The number of burst sounds per attribution, and so the stride in `burstSound`.
constexpr int BattleStyleCount = 3;

BattleStyle styleOf(WeaponType type)
{
    return toBattleStyle(static_cast<Model::Dto::WeaponType>(WeaponTypeUtil::toMasterId(type)));
}

std::string wordOf(BattleStyle style)
{
    switch (style) {
    case BattleStyle::Fighter: return "fighter";
    case BattleStyle::Gunner: return "gunner";
    case BattleStyle::Magician: return "magician";
    default: return "";
    }
}

/// The sound sheet puts water before wind and earth.
std::optional<int> soundIndexOf(Attribution attribution)
{
    constexpr int indexes[] = {0, 2, 3, 1, 4, 5, 6, 7};
    // The cast makes a negative value huge, so the one comparison refuses values on both sides of
    // the table. Value 3 maps to index 1.
    const auto index = static_cast<size_t>(attribution);
    return index < std::size(indexes) ? std::optional(indexes[index]) : std::nullopt;
}

// Reads the attribution and weapon type out of `data`, which must be filled in before.
EffectData effectOf(const AvatarGameData& data, const std::string& name, SEList sound)
{
    return {
        .kind = "effect", .name = name, .attribution = data.attribution, .weaponType = data.weaponType, .se = sound};
}

void describeSkill(AvatarGameData& data)
{
    Model::Dto::SkillDto skill;
    bool isNewest = false;
    Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(data.skillId, skill, isNewest);
    // Raises an element of 0, as a skill without one has, to 1 before the conversion.
    const Attribution attribution = AttributionUtil::fromElementId(std::max(skill.element_id, 1u));
    for (const auto& hit : skill.multiple_hits) {
        const std::string name = HunterSkillUtils::getEffectName(hit.category, data.weaponType, attribution);
        // Both lists grow together: entry n of each belongs to hit n of the skill.
        data.skillHitCategories.push_back(hit.category);
        data.skillEffects.push_back(effectOf(data, name, skillSound(attribution)));
    }
}

unsigned findBurstAttackId(const AvatarGameData& data)
{
    bool isNewest = false;
    for (const auto& [id, attack] : Model::BurstAttacksModel::getInstance()->GetBurstAttacks(isNewest)) {
        // The first attack that fits both style and attribution wins; 0 means that none does.
        if (attack.type == static_cast<uint32_t>(styleOf(data.weaponType)) &&
            AttributionUtil::fromElementId(attack.element_id) == data.attribution)
            return id;
    }
    return 0;
}

std::map<int, int> wornPieces(const Model::Dto::EquipsListDto& equips)
{
    std::vector pieces{equips.weapon, equips.accessory, equips.head, equips.body, equips.back, equips.feet};
    pieces.insert(pieces.end(), equips.subs.begin(), equips.subs.end());
    std::map<int, int> worn;
    for (const auto& piece : pieces) {
        // Empty slots are skipped before their id is read. The key is the piece's own id, so two
        // pieces of the same `equip_id` both stay, while a repeated id keeps the last one.
        if (piece.exists())
            worn[*piece.id] = piece.equip_id;
    }
    return worn;
}

} // namespace

AvatarGameData describe(const Model::Dto::HunterLiteDto& hunter)
{
    Model::Dto::EquipDto weapon;
    bool isNewest = false;
    Model::EquipsModel::getInstance()->GetEquipItemByItemId(hunter.hunter_equips.weapon.equip_id, weapon, isNewest);

    AvatarGameData data;
    data.hunterName = hunter.name;
    // Type, attribution and skill id come first, because the effects, the burst attack and the
    // skill below are all derived from them.
    data.weaponType = WeaponTypeUtil::fromMasterId(static_cast<int>(weapon.weapon_type));
    data.attribution = AttributionUtil::fromElementId(weapon.element_id);
    data.skillId = weapon.skill_id;
    data.weaponSkills = wornPieces(hunter.hunter_equips);

    const std::string element = AttributionUtil::getString(data.attribution);
    data.hitEffect = effectOf(data, "hit_" + element, SEList::None);
    data.burstEffect = effectOf(data, "burst_" + element + "_" + wordOf(styleOf(data.weaponType)),
                                burstSound(data.attribution, data.weaponType));
    data.burstAttackId = findBurstAttackId(data);
    describeSkill(data);
    return data;
}

SEList skillSound(Attribution attribution)
{
    const auto index = soundIndexOf(attribution);
    return index ? SEList(int(SEList::FirstSkill) + *index) : SEList::None;
}

SEList burstSound(Attribution attribution, WeaponType type)
{
    const auto index = soundIndexOf(attribution);
    const BattleStyle style = styleOf(type);
    // A style of None has no place among the three sounds of an attribution and would point
    // outside its group.
    if (!index || style == BattleStyle::None)
        return SEList::None;
    // Grouped by attribution, then by style: index 2 with a Fighter gives 2 * 3 + 0, the sixth
    // after `FirstBurstAttack`.
    return SEList(int(SEList::FirstBurstAttack) + *index * BattleStyleCount + int(style) - int(BattleStyle::Fighter));
}

} // namespace QVN::HunterRoster
