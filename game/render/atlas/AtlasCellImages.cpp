// Which picture goes into each cell of the three avatar atlases.
#include "game/base/StringHelper.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/render/atlas/AtlasHelper.h"
#include "game/render/avatar/AvatarTextureParam.h"

namespace QVN::Helper {
namespace {

using StringHelper::ReplaceAll;
using Table = std::vector<std::pair<const char*, const char*>>;

// The keys must match the names in the cell map exactly, as they are looked up as strings. The
// ufoot and ubody entries have no "skintype", so they vary with gender alone, while "20_shead"
// varies with skin colour alone.
const Table SkinCells{
    {"12_sfoot01", "gender_01_skintype_sfoot01"},
    {"10_sfoot02", "gender_01_skintype_sfoot02"},
    {"14_sfoot03", "gender_01_skintype_sfoot03"},
    {"11_sfoot04", "gender_01_skintype_sfoot04"},
    {"15_sfoot05", "gender_01_skintype_sfoot05"},
    {"18_ufoot01", "gender_default_foot_ufoot01"},
    // The pictures of these two are numbered the other way round.
    {"13_ufoot02", "gender_default_foot_ufoot03"},
    {"16_ufoot03", "gender_default_foot_ufoot02"},
    {"17_sbody01", "gender_01_skintype_sbody01"},
    {"8_sbody02", "gender_01_skintype_sbody02"},
    {"23_sbody03", "gender_01_skintype_sbody03"},
    {"9_sbody04", "gender_01_skintype_sbody04"},
    {"24_sbody05", "gender_01_skintype_sbody05"},
    {"19_ubody01", "gender_default_body_ubody01"},
    {"20_shead", "00_00_skintype_shead"},
};

// For gender "01", shape 5 and colour 2, "4_hair2_1" becomes
// "avatarparts/avatar_01_04_05_02_01.png". The last number belongs to the pattern and tells the
// two hair2 cells apart.
const Table HairCells{
    {"22_hair1", "gender_03_partstype_color"},
    {"4_hair2_1", "gender_04_partstype_color_01"},
    {"4_hair2_2", "gender_04_partstype_color_02"},
};

// No entry has "gender", so both genders share these pictures. The open eye varies with shape and
// colour, the mouth and the nose with shape; the other seven have no placeholder and look the same
// on every face.
const Table FaceCells{
    {"eye", "00_02_partstype_color"},       {"eye_close", "00_02_eye_close"},     {"eye_damage", "00_02_eye_damage"},
    {"eye_laugh", "00_02_eye_laugh"},       {"mouth", "00_02_partstype_mouth"},   {"mouth_close", "00_02_mouth_close"},
    {"mouth_damage", "00_02_mouth_damage"}, {"mouth_laugh", "00_02_mouth_laugh"}, {"mouth_smile", "00_02_mouth_smile"},
    {"nose", "00_02_partstype_nose"},
};

const Table HeadCells{{"34_head", "head"}};
const Table BackCells{
    {"1_back_1", "back"},   {"5_back_2", "back02"}, {"2_back_3", "back03"},
    {"3_back_4", "back04"}, {"6_back_5", "back05"},
};
const Table BodyCells{
    {"33_body01", "body01"}, {"25_body02", "body02"}, {"35_body03", "body03"},
    {"26_body04", "body04"}, {"36_body05", "body05"}, {"32_body06", "body06"},
};
const Table FootCells{
    {"31_foot01", "foot01"}, {"27_foot02", "foot02"}, {"29_foot03", "foot03"},
    {"28_foot04", "foot04"}, {"30_foot05", "foot05"},
};
const Table WeaponCells{{"7_weapon1", "weapon1"}, {"37_weapon2", "weapon2"}};

std::string twoDigits(int number)
{
    return StringHelper::zeroPaddingtring(number, 2);
}

// The prefix is worked out once, as the cells of one item share its code and gender. The ending is
// added after the placeholders are replaced: code "abc" and gender 1 give "33_body01" the path
// "equips/abc_1_body01.png".
void addEquipment(SsPlayerAtlasHelper::CellImages& images, const Table& cells, uint32_t gender, uint32_t equipId)
{
    const std::string prefix =
        SsPlayerAtlasHelper::replaceEquipProtectorImageName(int(gender), int(equipId), "equips/thumbnailid_gender_");
    for (const auto& [cell, ending] : cells)
        images[cell] = prefix + ending + ".png";
}

} // namespace

SsPlayerAtlasHelper::CellImages SsPlayerAtlasHelper::getPartsCellMapData(const AvatarTextureParam& param)
{
    CellImages images;
    // Shape and colour come from the given part, but the skin colour comes from the body whichever
    // table is being filled. No placeholder occurs inside another and digits replace them, so the
    // order of the replacements does not matter.
    const auto add = [&](const Table& cells, const Model::Dto::AppearancePartDto& part) {
        for (const auto& [cell, pattern] : cells) {
            std::string name = pattern;
            ReplaceAll(name, "gender", param.gender == uint32_t(Model::AvatarGender::Male) ? "01" : "02");
            ReplaceAll(name, "skintype", twoDigits(param.appearance.body.color));
            ReplaceAll(name, "partstype", twoDigits(part.shape));
            ReplaceAll(name, "color", twoDigits(part.color));
            images[cell] = "avatarparts/avatar_" + name + ".png";
        }
    };
    add(SkinCells, param.appearance.body);
    add(HairCells, param.appearance.hair);
    add(FaceCells, param.appearance.face);
    return images;
}

SsPlayerAtlasHelper::CellImages SsPlayerAtlasHelper::getEquipProtectorCellMapData(const ProtectorTextureParam& param)
{
    CellImages images;
    // The four tables have no cell name in common, so they can share one map without overwriting
    // each other.
    addEquipment(images, HeadCells, param.gender, param.head);
    addEquipment(images, BodyCells, param.gender, param.body);
    addEquipment(images, BackCells, param.gender, param.back);
    addEquipment(images, FootCells, param.gender, param.foot);
    return images;
}

SsPlayerAtlasHelper::CellImages SsPlayerAtlasHelper::getEquipWeaponCellMapData(const WeaponTextureParam& param)
{
    CellImages images;
    addEquipment(images, WeaponCells, param.gender, param.weapon);
    return images;
}

std::string SsPlayerAtlasHelper::replaceEquipProtectorImageName(int avatarGender, int equipId,
                                                                const std::string& pattern)
{
    Model::Dto::EquipDto equip;
    bool isNewest = false;
    Model::EquipsModel::getInstance()->GetEquipItemByItemId(equipId, equip, isNewest);

    // An item with a gender of its own keeps it, whoever wears it. For a wearer of gender 2, an
    // item made for gender 1 gives "equips/abc_1_", one that follows the wearer "equips/abc_2_"
    // and a shared one "equips/abc_0_". Unlike in body part names, the number is not padded.
    int look = int(equip.gender);
    if (equip.gender == EquipTextureParam::FollowsWearer)
        look = avatarGender;
    else if (equip.gender == EquipTextureParam::Shared)
        look = 0;
    std::string path = pattern;
    ReplaceAll(path, "thumbnailid", equip.code);
    ReplaceAll(path, "gender", std::to_string(look));
    return path;
}

} // namespace QVN::Helper
