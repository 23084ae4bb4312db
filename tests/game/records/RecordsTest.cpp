#include "game/records/GuildDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/Json.h"
#include "game/records/masters/MonsterDto.h"

#include <gtest/gtest.h>

using namespace QVN::Model;
using namespace QVN::Model::Dto;

namespace {

TEST(Records, AHunterLoadsInPlaceAndAnEmptyObjectClearsASlot)
{
    HunterDto hunter;
    LoadJson(
        hunter,
        R"({"name":"リン","pvp_score":5,"hunter_equips":{"101":{"id":1},"111":{"id":2},"112":{"id":3},"121":{"id":4}}})");
    LoadJson(hunter, R"({"level":2,"hunter_equips":{"111":{},"112":null}})");

    const EquipsListDto& set = hunter.hunter_equips;
    EXPECT_EQ(hunter.name, "リン");
    EXPECT_FALSE(hunter.pvp_score);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Weapon)->id, 1u);
    EXPECT_FALSE(set.hunterEquipDtoByEquipType(EquipType::Head)->exists());
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Body)->id, 3u);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Sub, 0)->id, 4u);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Sub, 1), nullptr);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType{102}), nullptr);
}

TEST(Records, TheSummaryOfAHunterLeavesOutProgress)
{
    HunterDto hunter;
    LoadJson(hunter, R"({"id":9,"gender":"2","exp":{"current":50},"pvp_score":1200,"hunter_equips":{"101":{"id":1}}})");
    const HunterLiteDto lite = HunterDtoHelper::convertToLite(hunter);
    EXPECT_EQ(lite.id, 9u);
    EXPECT_EQ(lite.gender, 2u);
    EXPECT_EQ(lite.hunter_equips, hunter.hunter_equips);
    EXPECT_EQ(lite.exp.current, 0);
    EXPECT_EQ(lite.pvp_score, 0);
}

TEST(Records, DecksAreNumberedFromOne)
{
    HunterDeckDto decks;
    LoadJson(decks, R"({"deck_1":{"name":"a"},"deck_10":{"name":"j","equips":5}})");
    EXPECT_EQ(decks.decks.front().name, "a");
    EXPECT_EQ(decks.decks.back().name, "j");
}

TEST(Records, AGuildTellsAnEmptyPartFromAnAbsentOne)
{
    GuildDto guild;
    LoadJson(guild, R"({"members":[],"member_qualification":null})");
    ASSERT_TRUE(guild.members && guild.member_qualification);
    EXPECT_EQ(guild.member_qualification->acclaim_state, GuildAcclaimStates::Everybody);
    EXPECT_FALSE(guild.hunter || guild.weapon_types);
}

TEST(Records, AnEquipUpdateNamesOnlyTheFilledPlaces)
{
    EquipsListDto set;
    LoadJson(set, R"({"101":{"id":11},"111":{"id":21},"112":{"id":0},"121":[{},{"id":31}],"201":[{"id":41}]})");
    EXPECT_EQ(ToJson(HunterEquipUpdateRequestDto(set)),
              R"({"equips":{"101":{"id":11},"111":{"id":21},"121":[{"id":31}],"201":[]}})");
}

TEST(Records, MonsterRowsReadEachValueByItsOwnKind)
{
    const struct {
        std::string row;
        int32_t positionZ;
        float positionX;
    } monsters[] = {
        {R"({"position_z":2.5,"position_x":"1.5"})", 0, 1.5f},
        {R"({"position_z":"3","position_x":2})", 3, 2},
        {R"({"position_z":-4,"position_x":null})", -4, 0},
    };
    for (const auto& [row, positionZ, positionX] : monsters) {
        MonsterDto monster;
        LoadJson(monster, row);
        EXPECT_EQ(monster.position_z, positionZ) << row;
        EXPECT_EQ(monster.position_x, positionX) << row;
    }

    // Only a number that fits 16 bits names a weapon type.
    for (const char* row : {R"({})", R"({"weapon_type":-1})", R"({"weapon_type":70000})", R"({"weapon_type":"201"})"}) {
        MonsterRelativeDto relative;
        LoadJson(relative, row);
        EXPECT_EQ(relative.weapon_type, WeaponType::None) << row;
    }

    const struct {
        std::string row;
        uint32_t wait;
        std::vector<uint32_t> hits;
    } bones[] = {
        {R"({"frames":{"wait":3,"hits":[4,"x",null]}})", 3, {4, 0, 0}},
        {R"({"frames":{"hits":12}})", 0, {12}},
        {R"({"frames":{"hits":[]}})", 0, {}},
        {R"({"frames":[{"wait":3}]})", 0, {}},
        {R"({"frames":"wait"})", 0, {}},
    };
    for (const auto& [row, wait, hits] : bones) {
        MonsterBoneDto bone;
        LoadJson(bone, row);
        EXPECT_EQ(bone.frames.wait, wait) << row;
        EXPECT_EQ(bone.frames.hits, hits) << row;
    }
}

} // namespace
