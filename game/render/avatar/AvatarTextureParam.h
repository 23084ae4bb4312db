// Which picture each of a hunter's nine cell maps shows.
#pragma once

#include "game/records/EquipTypes.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace QVN::Model::Dto {
struct AppearanceDto;
struct EquipDto;
struct EquipsListDto;
struct HunterDto;
struct HunterLiteDto;
} // namespace QVN::Model::Dto

namespace QVN::Model::ResourceConstants {

/// What an equipment's pictures are named after, such as "12_2". The master and the own hunter supply the genders that
/// are not given; an equipment that the master must supply and does not know gives nothing.
std::string getEquipBasePath(unsigned equipId, std::optional<unsigned> equipGender = {},
                             std::optional<unsigned> avatarGender = {});

} // namespace QVN::Model::ResourceConstants

namespace QVN {

namespace AvatarTextureType {
enum Enum { Weapon, ProtectiveHead, ProtectiveBody, ProtectiveBack, ProtectiveFoot, Hair, Face, Body, Inner };
constexpr int Count = Inner + 1;
} // namespace AvatarTextureType

namespace AvatarTextureConstants {
inline const std::map<AvatarTextureType::Enum, std::string> CellMapNames{
    {AvatarTextureType::Weapon, "weapon"},
    {AvatarTextureType::ProtectiveHead, "avater_protective_head"},
    {AvatarTextureType::ProtectiveBody, "avater_protective_body"},
    {AvatarTextureType::ProtectiveBack, "avater_protective_back"},
    {AvatarTextureType::ProtectiveFoot, "avater_protective_foot"},
    {AvatarTextureType::Hair, "avater_primefield_hair"},
    {AvatarTextureType::Face, "avater_primefield_face"},
    {AvatarTextureType::Body, "avater_primefield_body"},
    {AvatarTextureType::Inner, "avater_primefield_inner"},
};
} // namespace AvatarTextureConstants

enum class AvatarTextureScaleType { Default, Normal, Half, Quarter };

struct EquipTextureParam {
    /// The master's "gender": 1 and 2 name that gender's picture.
    enum Gender : uint32_t { Shared = 3, FollowsWearer = 4 };

    uint32_t equipId = 0; ///< 0 is an empty slot.
    uint32_t equipGender = 0;
    uint32_t avatarGender = 0;
    bool operator==(const EquipTextureParam&) const = default;
};

struct AvatarHairTextureParam {
    uint32_t shape = 0, color = 0, gender = 0;
    EquipTextureParam head; ///< Its mask trims the hair.
    bool operator==(const AvatarHairTextureParam&) const = default;
};

struct AvatarFaceTextureParam {
    uint32_t shape = 0, color = 0;
    bool operator==(const AvatarFaceTextureParam&) const = default;
};

struct AvatarBodyTextureParam {
    uint32_t skinColor = 0, gender = 0;
    bool operator==(const AvatarBodyTextureParam&) const = default;
};

struct AvatarInnerTextureParam {
    uint32_t gender = 0;
    bool operator==(const AvatarInnerTextureParam&) const = default;
};

using AvatarPartParam = std::variant<EquipTextureParam, AvatarHairTextureParam, AvatarFaceTextureParam,
                                     AvatarBodyTextureParam, AvatarInnerTextureParam>;

struct AvatarTextureParam {
    void set(unsigned gender, const Model::Dto::AppearanceDto& appearance, const Model::Dto::EquipsListDto& equips,
             const std::unordered_map<unsigned, Model::Dto::EquipDto>& masterEquips);
    AvatarPartParam get(AvatarTextureType::Enum type) const;
    bool operator==(const AvatarTextureParam&) const = default;

    EquipTextureParam weapon, protectiveHead, protectiveBody, protectiveBack, protectiveFoot;
    AvatarHairTextureParam hair;
    AvatarFaceTextureParam face;
    AvatarBodyTextureParam body;
    AvatarInnerTextureParam inner;
};

namespace View {

struct AvatarViewParam {
    AvatarViewParam() = default;
    AvatarViewParam(const Model::Dto::HunterLiteDto& hunter);
    AvatarViewParam(const Model::Dto::HunterDto& hunter);

    void updateWeaponParam(Model::Dto::WeaponType type) { weaponType = type; }
    void updateTextureParam(unsigned gender, const Model::Dto::AppearanceDto& appearance,
                            const Model::Dto::EquipsListDto& equips,
                            const std::unordered_map<unsigned, Model::Dto::EquipDto>& masterEquips);
    /// With the whole equipment master.
    void updateTextureParam(unsigned gender, const Model::Dto::AppearanceDto& appearance,
                            const Model::Dto::EquipsListDto& equips);
    bool operator==(const AvatarViewParam&) const = default;

    Model::Dto::WeaponType weaponType = Model::Dto::WeaponType::Sword;
    AvatarTextureParam textureParam;
};

} // namespace View

namespace AvatarTextureParamHelper {
/// Stands in for a hunter whose details are hidden.
View::AvatarViewParam createDummyAvatarParam();
} // namespace AvatarTextureParamHelper

/// The hunter's motions for a weapon, such as "avatar_motion/bow.ssbp".
std::string getAvatarMotionFile(Model::Dto::WeaponType weaponType);

} // namespace QVN
