/*
 * Checks how the hunter, guild, user and monster records apply the JSON loading rules to their own
 * members. The tests load short texts into records, sometimes twice into the same one to show what
 * a later load keeps, and then read members, accessors or the written form. Conversions are
 * covered as well: the full hunter to its summary, an equipment set to an update request, and a
 * weapon type to a battle style. No state is shared between tests.
 */
#include "game/records/GuildDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/Json.h"
#include "game/records/UserDto.h"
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
    // The second load runs over the first. `{}` empties slot 111, while `null` leaves the piece in
    // 112 and the absent 101 keeps id 1. `name` stays because its key is absent, but `pvp_score`
    // is optional and is emptied for the same reason.
    LoadJson(hunter, R"({"level":2,"hunter_equips":{"111":{},"112":null}})");

    const EquipsListDto& set = hunter.hunter_equips;
    EXPECT_EQ(hunter.name, "リン");
    EXPECT_FALSE(hunter.pvp_score);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Weapon)->id, 1u);
    EXPECT_FALSE(set.hunterEquipDtoByEquipType(EquipType::Head)->exists());
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Body)->id, 3u);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Sub, 0)->id, 4u);
    // Slot 121 is a list, and the single object given for it became its one entry, so index 1 is
    // past the end and yields nullptr. The number 102, which has no slot, gives nullptr too.
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType::Sub, 1), nullptr);
    EXPECT_EQ(set.hunterEquipDtoByEquipType(EquipType{102}), nullptr);
}

TEST(Records, TheSummaryOfAHunterLeavesOutProgress)
{
    HunterDto hunter;
    // `exp` and `pvp_score` are given values other than zero, so the zeros expected in the summary
    // show that the conversion left them out. The equipment is carried over whole.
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
    // `deck_1` lands at the front and `deck_10` at the back, so the number in the key sets the
    // position, less one. The unusable `equips` in the last deck doesn't cost it its name.
    LoadJson(decks, R"({"deck_1":{"name":"a"},"deck_10":{"name":"j","equips":5}})");
    EXPECT_EQ(decks.decks.front().name, "a");
    EXPECT_EQ(decks.decks.back().name, "j");
}

TEST(Records, AGuildTellsAnEmptyPartFromAnAbsentOne)
{
    GuildDto guild;
    // Presence of the key decides: `[]` gives an empty list and `null` a record with its defaults,
    // both engaged, while the two absent parts stay unset.
    LoadJson(guild, R"({"members":[],"member_qualification":null})");
    ASSERT_TRUE(guild.members && guild.member_qualification);
    EXPECT_EQ(guild.member_qualification->acclaim_state, GuildAcclaimStates::Everybody);
    EXPECT_FALSE(guild.hunter || guild.weapon_types);

    // Ranks and funds are unsigned numbers that may come as text; the profile's choices and a weapon type may not.
    LoadJson(guild, R"({"exp":5,"members":[{"rank":"2","funds":{"gold":"3"}}],"member_qualification":{"play_style":"2"},
        "weapon_types":[{"type":70000,"count":3}],"effects":[null,{"type":2}]})");
    EXPECT_EQ(guild.exp.current, 0u);
    EXPECT_EQ(guild.members.value().at(0).rank, 2u);
    EXPECT_EQ(guild.members->at(0).funds.gold, 3u);
    EXPECT_EQ(guild.member_qualification.value().play_style, GuildPlayStyle::Free);
    ASSERT_TRUE(guild.weapon_types);
    // 70000 doesn't fit the type and is refused rather than cut to 4464. The entry itself stays,
    // with its count of 3.
    EXPECT_EQ(guild.weapon_types->at(0).type, WeaponType{0});
    EXPECT_EQ(guild.weapon_types->at(0).count, 3u);
    // The `null` element still takes up index 0, which is why the effect of type 2 is found at
    // index 1. The size must hold before that index is read.
    ASSERT_EQ(guild.effects.size(), 2u);
    EXPECT_EQ(guild.effects[1].type, 2u);
}

TEST(Records, AnEquipUpdateNamesOnlyTheFilledPlaces)
{
    EquipsListDto set;
    // Slot 112 with id 0 counts as unfilled and is left out of the request, as is the empty first
    // entry of 121. The lists 121 and 201 are written even when they have no entries, and 201
    // comes out as `[]` although it was given a piece with id 41.
    LoadJson(set, R"({"101":{"id":11},"111":{"id":21},"112":{"id":0},"121":[{},{"id":31}],"201":[{"id":41}]})");
    EXPECT_EQ(ToJson(HunterEquipUpdateRequestDto(set)),
              R"({"equips":{"101":{"id":11},"111":{"id":21},"121":[{"id":31}],"201":[]}})");

    // Loads over the same set: 101 and 111 aren't named here and must appear again in the request,
    // while `[]` for 121 removes the piece with id 31.
    LoadJson(set, R"({"103":{"id":12},"112":{"id":22},"113":{"id":23},"114":{"id":24},"121":[]})");
    EXPECT_EQ(
        ToJson(HunterEquipUpdateRequestDto(set)),
        R"({"equips":{"101":{"id":11},"103":{"id":12},"111":{"id":21},"112":{"id":22},"113":{"id":23},"114":{"id":24},)"
        R"("121":[],"201":[]}})");
}

TEST(Records, TheGenderOfTheFullHunterIsAByteAndTheSummarysAnUnsignedNumber)
{
    const struct {
        const char* given;
        AvatarGender full;
        uint32_t summary;
    } cases[] = {
        {"1", AvatarGender::Male, 1},  {R"("1")", AvatarGender::Male, 1}, {"-1", AvatarGender::Any, 2},
        {"1.5", AvatarGender::Any, 2}, {"257", AvatarGender::Male, 257},
    };
    for (const auto& [given, full, summary] : cases) {
        const std::string json = std::string(R"({"gender":)") + given + "}";
        HunterDto hunter;
        // Both records start from a gender other than their default, so keeping and resetting look
        // different. For -1 the full hunter falls to `Any`, while the summary keeps its 2. For 257
        // the byte wraps to 1, which is `Male`, and the wider summary holds 257.
        hunter.gender = AvatarGender::Female;
        HunterLiteDto lite;
        lite.gender = 2;
        LoadJson(hunter, json);
        LoadJson(lite, json);
        EXPECT_EQ(hunter.gender, full) << given;
        EXPECT_EQ(lite.gender, summary) << given;
    }
}

TEST(Records, AWeaponTypeIsASmallNumberAndNeverText)
{
    // The element type of the list is deduced from the first pair, which is why that one is
    // spelled out and the braced ones can follow it. The same rows run through three record types,
    // so the rule must hold alike in all of them.
    for (const auto& [given, loaded] : {std::pair("101", WeaponType::Sword),
                                        {"70000", WeaponType::None},
                                        {"-1", WeaponType::None},
                                        {R"("101")", WeaponType::None}}) {
        const std::string json = std::string(R"({"weapon_type":)") + given + "}";
        HunterDto hunter;
        HunterLiteDto lite;
        HunterEquipDto piece;
        LoadJson(hunter, json);
        LoadJson(lite, json);
        LoadJson(piece, json);
        EXPECT_EQ(hunter.weapon_type, loaded) << given;
        EXPECT_EQ(lite.weapon_type, loaded) << given;
        EXPECT_EQ(piece.weapon_type, loaded) << given;
    }
}

TEST(Records, NestedPartsOfAHunterLoadOnlyFromTheirOwnShape)
{
    HunterDto hunter;
    // Part 101 takes its color from text and cuts its shape to 16 bits, 70000 - 65536 = 4464.
    // Values of another shape leave defaults behind: 5 for the list 201, an array for the single
    // `effects` record, and 7 for the part 102.
    LoadJson(hunter, R"({"hunter_equips":{"121":{"id":4},"201":5},"effects":[{"item_id":3}],
                         "appearance":{"101":{"color":"3","shape":70000},"102":7,"104":"12"}})");
    EXPECT_EQ(hunter.hunter_equips.subs.size(), 1u);
    EXPECT_TRUE(hunter.hunter_equips.companions.empty());
    EXPECT_EQ(hunter.effects.item_id, 0u);
    EXPECT_EQ(hunter.appearance.body, (AppearancePartDto{3, 4464}));
    EXPECT_EQ(hunter.appearance.face, AppearancePartDto());
    EXPECT_EQ(hunter.appearance.voice, 12u);
    EXPECT_EQ(HunterDto().pvp_score, 0);

    UserDto user;
    LoadJson(user, R"({"id":1,"limitations":[1]})");
    // Neither billing value is in the text, so both ones are defaults of the record.
    EXPECT_EQ(user.billing_max, 1u);
    EXPECT_EQ(user.billing_current, 1u);
    EXPECT_EQ(user.limitations.world_message, 0u);
}

TEST(Records, ADefaultHunterSumsUpUnarmed)
{
    const HunterLiteDto lite = HunterDtoHelper::convertToLite(HunterDto());
    EXPECT_EQ(lite.weapon_type, WeaponType::None);
    EXPECT_EQ(lite.pvp_score, 0);
    // These slots return a piece even when nothing is worn, so emptiness is asked through
    // `exists()`. The Sub list has no entry to return and gives nullptr instead, which callers
    // have to check before use.
    for (const EquipType type :
         {EquipType::Weapon, EquipType::Accessory, EquipType::Head, EquipType::Body, EquipType::Back, EquipType::Feet})
        EXPECT_FALSE(lite.hunter_equips.hunterEquipDtoByEquipType(type)->exists());
    EXPECT_EQ(lite.hunter_equips.hunterEquipDtoByEquipType(EquipType::Sub, 0), nullptr);
}

TEST(Records, EachWeaponTypeHasItsBattleStyle)
{
    // The types are plain numbers here, so the table can also hold 0 and 999, which must map to
    // `None` rather than to a neighbouring style.
    const std::pair<uint16_t, BattleStyle> cases[] = {
        {101, BattleStyle::Fighter}, {102, BattleStyle::Fighter},  {201, BattleStyle::Gunner},
        {202, BattleStyle::Gunner},  {301, BattleStyle::Magician}, {302, BattleStyle::Magician},
        {999, BattleStyle::None},    {0, BattleStyle::None},
    };
    for (const auto& [type, style] : cases)
        EXPECT_EQ(toBattleStyle(WeaponType{type}), style) << type;
}

TEST(Records, MonsterRowsReadEachValueByItsOwnKind)
{
    // The integer takes `"3"` but not 2.5, which leaves 0; the float takes both numbers and text,
    // and `null` gives 0. The value 1.5 has an exact binary form, so comparing for equality is
    // sound.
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

    // `hits` keeps positions, so `"x"` and `null` each become 0 and the 4 stays first; a bare 12
    // becomes a list of one. `frames` itself must be an object: wrapped in an array, the same
    // `wait` of 3 isn't read and stays 0.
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
