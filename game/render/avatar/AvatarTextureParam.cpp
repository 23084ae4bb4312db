/*
 * Turns a hunter's gender, looks and equipment into plain values that say which picture each body
 * part needs, and builds the name stem of an equipment's pictures. AvatarViewParam passes its data
 * to AvatarTextureParam::set, which resolves equipment ids against the master, and get then hands
 * out one part at a time as a variant. As the results are values with equality, a view can compare
 * an old and a new part to decide whether to reload it.
 */
#include "game/render/avatar/AvatarTextureParam.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/HunterLiteDto.h"
#include "game/rules/EquipLogic.h"

namespace QVN {

using namespace Model::Dto;

// The look is appended only when it is in range. Equipment 12 of gender 4 takes the wearer's, so a
// wearer of gender 2 gives "12_2"; gender 3 gives "12_3" whoever wears it; gender 0 gives a bare
// "12_". A caller that passes both genders needs neither model.
std::string Model::ResourceConstants::getEquipBasePath(unsigned equipId, std::optional<unsigned> equipGender,
                                                       std::optional<unsigned> avatarGender)
{
    if (!equipGender) {
        EquipDto equip;
        bool isNewest = false;
        if (!EquipsModel::getInstance()->GetEquipItemByItemId(equipId, equip, isNewest))
            return {};
        equipGender = equip.gender;
    }
    if (!avatarGender)
        avatarGender = unsigned(HunterModel::getInstance()->GetHunter().gender);

    const bool followsWearer = equipGender == EquipTextureParam::FollowsWearer;
    const unsigned look = followsWearer ? *avatarGender : *equipGender;
    // A wearer's look ends at Female, while an equipment's own gender may also be Shared, which
    // has a picture of its own.
    const unsigned lastLook = followsWearer ? unsigned(AvatarGender::Female) : EquipTextureParam::Shared;
    return std::to_string(equipId) + '_' + (look >= 1 && look <= lastLook ? std::to_string(look) : "");
}

void AvatarTextureParam::set(unsigned gender, const AppearanceDto& appearance, const EquipsListDto& equips,
                             const std::unordered_map<unsigned, EquipDto>& masterEquips)
{
    // An id that the master lacks turns into equipment 0, the empty slot, so no part carries an id
    // whose gender is unknown.
    const auto worn = [&](const HunterEquipDto& slot) -> EquipTextureParam {
        const unsigned id = Model::EquipLogic::getEquipId(slot).value_or(0);
        const auto master = masterEquips.find(id);
        if (master == masterEquips.end())
            return {0, EquipTextureParam::Shared, gender};
        return {id, master->second.gender, gender};
    };
    weapon = worn(equips.weapon);
    protectiveHead = worn(equips.head);
    protectiveBody = worn(equips.body);
    protectiveBack = worn(equips.back);
    protectiveFoot = worn(equips.feet);
    // The hair holds a copy of the headgear, so protectiveHead must be set before it. A change of
    // headgear thereby makes the hair compare as different too.
    hair = {appearance.hair.shape, appearance.hair.color, gender, protectiveHead};
    face = {appearance.face.shape, appearance.face.color};
    body = {appearance.body.color, gender};
    inner = {gender};
}

AvatarPartParam AvatarTextureParam::get(AvatarTextureType::Enum type) const
{
    switch (type) {
    case AvatarTextureType::Weapon: return weapon;
    case AvatarTextureType::ProtectiveHead: return protectiveHead;
    case AvatarTextureType::ProtectiveBody: return protectiveBody;
    case AvatarTextureType::ProtectiveBack: return protectiveBack;
    case AvatarTextureType::ProtectiveFoot: return protectiveFoot;
    case AvatarTextureType::Hair: return hair;
    case AvatarTextureType::Face: return face;
    case AvatarTextureType::Body: return body;
    // Inner leaves the switch so that the function returns a value on every path, even for a
    // number outside the enum.
    case AvatarTextureType::Inner: break;
    }
    return inner;
}

namespace View {

AvatarViewParam::AvatarViewParam(const HunterLiteDto& hunter) : weaponType(hunter.weapon_type)
{
    updateTextureParam(hunter.gender, hunter.appearance, hunter.hunter_equips);
}

AvatarViewParam::AvatarViewParam(const HunterDto& hunter) : weaponType(hunter.weapon_type)
{
    updateTextureParam(unsigned(hunter.gender), hunter.appearance, hunter.hunter_equips);
}

void AvatarViewParam::updateTextureParam(unsigned gender, const AppearanceDto& appearance, const EquipsListDto& equips,
                                         const std::unordered_map<unsigned, EquipDto>& masterEquips)
{
    textureParam.set(gender, appearance, equips, masterEquips);
}

void AvatarViewParam::updateTextureParam(unsigned gender, const AppearanceDto& appearance, const EquipsListDto& equips)
{
    bool isNewest = false;
    updateTextureParam(gender, appearance, equips, Model::EquipsModel::getInstance()->GetEquips(isNewest));
}

} // namespace View

View::AvatarViewParam AvatarTextureParamHelper::createDummyAvatarParam()
{
    constexpr auto gender = uint32_t(Model::AvatarGender::Female);
    // Serves both as the headgear and as the hair's copy of it, which must agree for the hair to
    // match what is worn.
    constexpr EquipTextureParam nothing{0, 0, gender};
    View::AvatarViewParam param;
    param.weaponType = WeaponType::Sword;
    param.textureParam = {.weapon = {1, EquipTextureParam::Shared, gender},
                          .protectiveHead = nothing,
                          .protectiveBody = {3, EquipTextureParam::FollowsWearer, gender},
                          .protectiveBack = nothing,
                          .protectiveFoot = {4, EquipTextureParam::FollowsWearer, gender},
                          .hair = {.shape = 2, .color = 1, .gender = gender, .head = nothing},
                          .face = {.shape = 2, .color = 1},
                          .body = {.skinColor = 1, .gender = gender},
                          .inner = {gender}};
    return param;
}

std::string getAvatarMotionFile(WeaponType weaponType)
{
    switch (weaponType) {
    case WeaponType::LongSword: return "avatar_motion/double_hand_sorwd.ssbp";
    case WeaponType::Gun: return "avatar_motion/gun.ssbp";
    case WeaponType::Bow: return "avatar_motion/bow.ssbp";
    case WeaponType::Magic: return "avatar_motion/magic.ssbp";
    case WeaponType::Orb: return "avatar_motion/orb.ssbp";
    // Sword and any type without a case of its own share this file.
    default: return "avatar_motion/swordsman_1.ssbp";
    }
}

} // namespace QVN
