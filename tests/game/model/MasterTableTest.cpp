/*
 * Feeds rows as JSON into the master and user tables and checks what the models and helpers make
 * of them. apply() takes a table, a revision, the changed rows and, where given, the ids to
 * delete; the shared model instances then answer from the result. Many rows hold numbers as text,
 * an object in place of a list, or too few keys, and the expected values fix how each is read.
 * Lookups often fill a record or container passed by the caller, so the cases also fix whether old
 * contents are kept, replaced or added to.
 */
#include "game/model/GlobalContext.h"
#include "game/model/equipment/EquipItemDataHelper.h"
#include "game/model/helpers/EventQuestLogic.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/helpers/MissionDtoHelper.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/ErrorCodesModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/model/tables/master/MonsterRelativesModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StatusEffectsModel.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/records/HunterDto.h"
#include "tests/support/game/Device.h"

#include <rapidjson/document.h>

namespace {

using namespace QVN::Model;
using namespace testing;
using Dto::InventoryType;
namespace TimeHelper = QVN::Helper::TimeHelper;

class MasterTables : public Test, public support::Device {
protected:
    static std::vector<unsigned> idsOf(const auto& rows)
    {
        std::vector<unsigned> ids;
        for (const auto& row : rows)
            ids.push_back(row.id);
        return ids;
    }

    // Imitates a reply that has just arrived: the server's time and the device's own time at
    // receipt are set together, so no time has passed since.
    static void setServerTime(unsigned now)
    {
        context().serverTime = now;
        context().localTimeAtReceipt = TimeHelper::GetUnixTimestamp();
    }

    // Passed to the lookups, which set it: it starts false, while the lines logged for missing ids
    // print isNewest:(1).
    bool isNewest = false;
};

TEST_F(MasterTables, ProgressAlongTheMapIsReadFromQuestIds)
{
    apply(TableId::Areas, 1, R"([{"id":1},{"id":2}])");
    apply(TableId::AreaQuests, 1, R"([{"id":11,"area_id":1,"seq":1,"mode":1},{"id":12,"area_id":1,"seq":2,"mode":1},
        {"id":13,"area_id":2,"seq":1,"mode":1},{"id":5,"area_id":1,"seq":1,"mode":2}])");
    const AreaQuestsModel& quests = *AreaQuestsModel::getInstance();
    // Both 11 and 5 are quest 1 of area 1, but 5 has mode 2 and is passed over. Step 0 gives 10,
    // which has no row, so a returned id may name no quest. An area without quests gives 0.
    EXPECT_EQ(quests.getAreaQuestId(1, 1), 11);
    EXPECT_EQ(quests.getAreaQuestId(1, 0), 10);
    EXPECT_EQ(quests.getAreaQuestId(3, 1), 0);
    EXPECT_TRUE(quests.isLastQuestInArea(1, 2));
    EXPECT_FALSE(quests.isLastQuestInArea(1, 1));

    Dto::HunterDto hunter;
    // Each case holds the area and step achieved, the furthest area open and the ids reported as
    // cleared. Step 2 is the last of area 1 and opens area 2; the third case finishes area 2, but
    // there is no area 3. Quest 5, of mode 2, counts as cleared only in that third case, and 14,
    // which has no row, in none.
    for (const auto& [area, seq, open, cleared] :
         {std::tuple(1, 1, 1, "11 "), {1, 2, 2, "11 12 "}, {2, 1, 2, "5 11 12 13 "}}) {
        hunter.achieved_area_id = area;
        hunter.achieved_area_quest_seq = seq;
        EXPECT_EQ(quests.getEnableAreaId(hunter), open);
        std::string seen;
        for (const int id : {5, 11, 12, 13, 14})
            seen += quests.areaQuestAreadyClear(id, hunter) ? std::to_string(id) + ' ' : "";
        EXPECT_EQ(seen, cleared);
    }
    // The result stays within the areas that exist: 0 is raised to 1 and 5 lowered to 2.
    for (const auto& [achieved, shown] : {std::pair(0u, 1u), {5, 2}}) {
        hunter.achieved_area_id = achieved;
        EXPECT_EQ(AreasModel::getInstance()->GetAchievedAreaId(hunter), shown);
    }
}

TEST_F(MasterTables, TheMaterialIndexOnlyGrowsAndWaitsForAFetchAfterALoad)
{
    AreaQuestMonstersModel& monsters = *AreaQuestMonstersModel::getInstance();
    const std::string drop = R"(,"monster_drops":{"type":3,"reward_id":300}})";
    apply(TableId::AreaQuestMonsters, 1,
          R"([{"id":1,"area_quest_id":12)" + drop + R"(,{"id":2,"area_quest_id":12)" + drop +
              R"(,{"id":3,"area_quest_id":4)" + drop +
              R"(,{"id":4,"area_quest_id":9,"monster_drops":[{"type":2,"reward_id":300}]}])");
    apply(TableId::AreaQuestMonsters, 2, "[]", "[3]");
    // Revision 2 deleted row 3, yet its quest 4 is still found, because the index is not trimmed.
    // Quest 12 has two such monsters and is listed once; quest 9, whose drop is of type 2, is not
    // listed.
    EXPECT_THAT(monsters.FindAreaQuestsByMaterial(300), ElementsAre(4, 12));
    reloadTables();
    EXPECT_THAT(monsters.FindAreaQuestsByMaterial(300), IsEmpty());
    // Fetch fills the index from the rows now held. Row 3 is gone from them, so quest 4 drops out.
    monsters.Fetch();
    EXPECT_THAT(monsters.FindAreaQuestsByMaterial(300), ElementsAre(12));
}

TEST_F(MasterTables, TheRarityIndexesFollowChangesAndLoads)
{
    RaritiesModel& grades = *RaritiesModel::getInstance();
    apply(TableId::Rarities, 1, R"([{"id":1,"rarity":3,"type":1,"max_level":10},{"id":2,"rarity":3,"type":2}])");
    apply(TableId::Rarities, 2, "[]", "[2]");
    EXPECT_THAT(grades.GetIdByRarityIdType(isNewest), ElementsAre(Pair(RarityKey{3, 1}, 1)));
    // After a deletion the two lookups differ: the map of ids has lost rarity 3 of type 2, while
    // this one still finds it until the tables are loaded anew.
    EXPECT_NE(grades.GetRarityByIdType(3, 2), nullptr);
    reloadTables();
    EXPECT_EQ(grades.GetRarityByIdType(3, 2), nullptr);

    const Dto::EquipDto equip{.rarity = 3, .rarity_type = 1};
    // The row for rarity 3 of type 1 allows level 10, so level 9 passes and level 10 does not.
    // Gear without a matching row is refused even at level 1.
    EXPECT_TRUE(EquipLogic::ableToRepair({.level = 9}, equip));
    EXPECT_FALSE(EquipLogic::ableToRepair({.level = 10}, equip));
    EXPECT_FALSE(EquipLogic::ableToRepair({.level = 1}, {}));
}

TEST_F(MasterTables, AvatarPartsAndVoicesAreFilteredForTheHunter)
{
    apply(TableId::AvatarParts, 1, R"([{"id":1,"part":3,"shape":1,"color":1},{"id":2,"gender":1,"part":3},
        {"id":3,"gender":2,"part":3,"shape":1,"color":2,"unlock_phase":2},{"id":4,"part":2,"shape":1,"color":2}])");
    AvatarPartsModel::Parts all, some;
    AvatarPartsModel::getInstance()->GetAllAvatarParts(isNewest, AvatarGender::Female, all);
    // Row 1 names no gender and is included; row 2 is for gender 1 and is left out.
    EXPECT_THAT(idsOf(all), UnorderedElementsAre(1, 3, 4));
    // Rows 1 and 3 are both hair of shape 1, but 3 has unlock_phase 2 and is not offered at
    // creation. The next call ignores the phase and finds 3 by its color; row 4 has that color too
    // but is another part.
    AvatarPartsModel::GetAvatarPartsListFilterShape(AvatarGender::Female, UnlockPhase::Creation, AvatarPartType::Hair,
                                                    1, all, some);
    EXPECT_THAT(idsOf(some), ElementsAre(1));
    AvatarPartsModel::GetAvatarPartsListFilterColorIgnoreUnlockPhase(AvatarGender::Female, AvatarPartType::Hair, 2, all,
                                                                     some);
    EXPECT_THAT(idsOf(some), ElementsAre(3));
    // An empty list of parts must clear what the previous call left in some.
    AvatarPartsModel::GetAvatarPartsList(AvatarGender::Female, UnlockPhase::Extra, AvatarPartType::Hair, {}, some);
    EXPECT_THAT(some, IsEmpty());
    for (const auto& [phase, listed] :
         {std::pair(UnlockPhase::Creation, std::vector<unsigned>{1, 4}), {UnlockPhase::Change, {1, 3, 4}}}) {
        AvatarPartsModel::getInstance()->GetAllAvatarParts(isNewest, AvatarGender::Female, phase, all);
        EXPECT_THAT(idsOf(all), UnorderedElementsAreArray(listed));
    }

    // Voice 3 gives its gender as text, and voice 1 gives 257, of which the low eight bits count:
    // 257 - 256 = 1. Voice 4 has no state and so is not enabled.
    apply(TableId::Voices, 1, R"([{"id":3,"type":1,"gender":"1","state":1,"phrases":{"id":7,"text":"やあ"}},
        {"id":1,"type":2,"gender":257,"state":1},{"id":2,"type":3,"gender":1,"state":1},{"id":4,"type":1,"gender":1}])");
    VoicesModel& voices = *VoicesModel::getInstance();
    std::vector<Dto::VoiceDto> listed;
    // Asking for paid voices returns types 1 and 2, asking for free ones type 1 alone, and type 3
    // appears in neither. The result is in id order, though row 3 was supplied first.
    voices.GetVoiceListFilter(isNewest, AvatarGender::Male, VoiceState::Enabled, VoiceCostType::Paid, listed);
    EXPECT_THAT(idsOf(listed), ElementsAre(1, 3));
    voices.GetVoiceListFilter(isNewest, AvatarGender::Male, VoiceState::Enabled, VoiceCostType::Free, listed);
    EXPECT_THAT(idsOf(listed), ElementsAre(3));
    Dto::PhraseDto phrase;
    EXPECT_TRUE(voices.GetVoicePhrase(3, 7, phrase));
    EXPECT_FALSE(voices.GetVoicePhrase(3, 8, phrase));
    EXPECT_EQ(phrase.text, "やあ");
    Dto::VoiceDto voice{.name = "kept"};
    voices.GetVoiceDto(isNewest, 4, voice);
    EXPECT_EQ(voice.name, "kept") << "a disabled voice is not handed out";
    // Unlike GetVoiceDto, this lookup ignores the state and returns the disabled voice.
    EXPECT_TRUE(voices.GetVoceDtoAtId(4, isNewest, voice));
    EXPECT_EQ(voice.id, 4u);
}

TEST_F(MasterTables, OnlyThisEnvironmentsCrystalPacksAreOnSaleSmallestFirst)
{
    apply(TableId::Crystals, 1, R"([{"id":1,"env":"production","state":1,"total_crystal":120},
        {"id":2,"env":"production","state":1,"total_crystal":60},{"id":3,"env":"production"},{"id":4,"env":"x","state":1}])");
    std::vector<unsigned> ids;
    // The table is up to date, so the callback runs before GetCrystals returns. Pack 3 has no
    // state and pack 4 another env; of the rest, 60 crystals come before 120.
    CrystalsModel::getInstance()->GetCrystals([&](const CrystalsModel::Packs& packs) { ids = idsOf(packs); });
    EXPECT_THAT(ids, ElementsAre(2, 1));
}

TEST_F(MasterTables, WhoAsksAStaleCrystalTableIsAnsweredInTurnWithThePacksHeldOnceItsFetchFails)
{
    // This device has no server, so the fetch that the stale table starts fails: the shop is then shown what is held
    // rather than nothing, each caller in the order it asked, and none before the fetch has ended.
    apply(TableId::Crystals, 1, R"([{"id":1,"env":"production","state":1,"total_crystal":120}])");
    // Announces revision 2 while the table holds revision 1, which is what makes it stale.
    rapidjson::Document reply;
    reply.Parse(R"({"masters":[{"table":"crystals","revision":2}]})");
    VersionDataManager::getInstance()->SetResponseDocument(reply);

    std::vector<std::pair<int, std::vector<unsigned>>> calls;
    // The callback copies caller, because it runs after the loop has ended and the variable is
    // gone.
    for (int caller : {1, 2})
        CrystalsModel::getInstance()->GetCrystals(
            [&, caller](const CrystalsModel::Packs& packs) { calls.emplace_back(caller, idsOf(packs)); });
    EXPECT_THAT(calls, IsEmpty());
    frames(3);
    EXPECT_THAT(calls, ElementsAre(Pair(1, ElementsAre(1)), Pair(2, ElementsAre(1))));
}

TEST_F(MasterTables, InfoBarTextsComeByPriorityAndFallBackToTheFirstPage)
{
    apply(TableId::ExplanatoryTexts, 1, R"([{"id":1,"page_id":1,"state":1,"priority":2,"description":"a"},
        {"id":2,"page_id":1,"state":"1","priority":1,"description":"b"},{"id":3,"page_id":1,"state":1},
        {"id":4,"page_id":5,"state":1,"description":"c","term_to":9},{"id":5,"page_id":5,"state":2,"description":"d"}])");
    std::vector<Dto::ExplanatoryTextDto> texts;
    ExplanatoryTextsModel::getInstance()->GetExplanatoryTextDtos(5, texts, isNewest);
    // On page 5, row 4 ended at time 9 and row 5 has state 2, so page 1 is shown instead, priority
    // 1 before priority 2. Row 3 has no description and is left out.
    EXPECT_THAT(idsOf(texts), ElementsAre(2, 1));

    // Terms are read by the device's clock at each call.
    const std::string inAnHour = std::to_string(TimeHelper::GetUnixTimestamp() + 3600);
    apply(TableId::ExplanatoryTexts, 2,
          R"([{"id":6,"page_id":5,"state":1,"priority":0,"description":"e","term_from":)" + inAnHour +
              R"(},{"id":7,"page_id":5,"state":1,"description":"f","term_from":1,"term_to":)" + inAnHour + "}]");
    ExplanatoryTextsModel::getInstance()->GetExplanatoryTextDtos(5, texts, isNewest);
    // Row 6 starts in an hour, while row 7 is running and gives page 5 a text of its own, so page
    // 1 is not used.
    EXPECT_THAT(idsOf(texts), ElementsAre(7));
}

TEST_F(MasterTables, MissionsAreAvailableByTheServersClock)
{
    // Mission 3 ends at this midnight, and daily mission 1 begins then. An hour before, the first
    // is available; an hour after, the second; 25 hours after, the next day has begun and neither
    // is.
    const unsigned midnight = TimeHelper::GetTodayTimestamp(1'000'000'000);
    const std::string date = std::to_string(midnight);
    apply(TableId::Missions, 1, R"([{"id":1},{"id":2,"availability_2":1},{"id":3,"term_to":)" + date + "}]");
    apply(TableId::DailyMissions, 1, R"([{"id":1,"mission_date":)" + date + "}]");
    for (const auto& [hours, standing, daily] : {std::tuple(-1, true, false), {1, false, true}, {25, false, false}}) {
        setServerTime(midnight + hours * 3600);
        EXPECT_EQ(MissionsModel::getInstance()->MissionAvailable(3), standing) << hours;
        EXPECT_EQ(DailyMissionsModel::getInstance()->MissionAvailable(1), daily) << hours;
    }
    // The clock as the last answer left it, not as it has run on since.
    context().serverTime = midnight - 3600;
    context().localTimeAtReceipt = TimeHelper::GetUnixTimestamp() - 2 * 3600;
    EXPECT_TRUE(MissionsModel::getInstance()->MissionAvailable(3));
    EXPECT_FALSE(DailyMissionsModel::getInstance()->MissionAvailable(1));

    const HunterMissionsModel& progress = *HunterMissionsModel::getInstance();
    apply(TableId::HunterMissions, 1, R"([{"id":2,"mission_id":2,"state":1}])");
    EXPECT_TRUE(HunterMissionsModel::MissionReceivable(*progress.findRow(2)));
    apply(TableId::HunterMissions, 2, R"([{"id":1,"mission_id":1,"state":2}])");
    // Row 2 itself has not changed. Its mission has availability_2 set to 1, and the hunter's new
    // row for mission 1, with state 2, turns the answer.
    EXPECT_FALSE(HunterMissionsModel::MissionReceivable(*progress.findRow(2)));

    apply(
        TableId::QuestMissions, 1,
        R"([{"id":9,"quest_type":1,"quest_id":4},{"id":8,"quest_type":1,"quest_id":4},{"id":7,"quest_type":2,"quest_id":4}])");
    apply(TableId::HunterQuestMissionLogs, 1, R"([{"id":1,"quest_mission_id":9}])");
    // The missions of quest 4 of type 1 come in id order, each with a flag that tells whether the
    // hunter's log has it. Row 7 belongs to type 2.
    EXPECT_THAT(HunterQuestMissionLogsModel::getInstance()->getMissionId(4, 1),
                ElementsAre(std::tuple(8u, false), std::tuple(9u, true)));
}

TEST_F(MasterTables, AGuerrillaQuestIsOpenInsideItsWindowAndItsTerm)
{
    apply(TableId::EventQuests, 1,
          R"([{"id":1,"event_id":3,"guerrilla_times":{"start":43200,"end":46800}},{"id":2,"event_id":4}])");
    // The entry under 9 stands for what a caller already holds: matching quests are added to the
    // map, which is not emptied first.
    std::map<unsigned, Dto::EventQuestDto> quests{{9, {}}};
    EventQuestsModel::getInstance()->GetEventQuestsAtEventId(3, isNewest, quests);
    ASSERT_THAT(quests, ElementsAre(Key(1), Key(9)));

    const unsigned midnight = TimeHelper::GetTodayTimestamp(1'000'000'000);
    // The window is counted in seconds from midnight: 43200 is 12 x 3600, noon, and 46800 is 13 x
    // 3600. The start is inside, the end outside.
    for (const auto& [second, open] : {std::pair(43199, false), {43200, true}, {46799, true}, {46800, false}})
        EXPECT_EQ(EventQuestLogic::guerrillaQuestIsAvailable(quests[1], midnight + second), open) << second;
    // The term ended at midnight, which closes the quest even inside its daily window.
    quests[1].term_to = midnight;
    EXPECT_FALSE(EventQuestLogic::guerrillaQuestIsAvailable(quests[1], midnight + 43200));
}

TEST_F(MasterTables, AFailedCallIsLookedUpByStatusAndCodeAndAnUnknownPairIsACommunicationFailure)
{
    const ErrorCodesModel& codes = *ErrorCodesModel::getInstance();
    EXPECT_EQ(codes.GetErrorCodeDto(500, 7).processing, Dto::Processing::Unknown) << "before any sync";
    apply(TableId::ErrorCodes, 1, R"([{"id":1,"response_code":200,"error_code":7,"processing":1},
        {"id":2,"response_code":500,"error_code":7,"processing":3,"message_title":"混雑","state":"1"},
        {"id":3,"response_code":400,"error_code":8,"processing":"4","state":-1}])");

    const Dto::ErrorCodeDto ok = codes.GetErrorCodeDto(200, 7);
    EXPECT_EQ(ok.processing, Dto::Processing::None);
    EXPECT_EQ(ok.message_title, "");
    Dto::ErrorCodeDto busy = codes.GetErrorCodeDto(500, 7);
    EXPECT_EQ(busy.id, 2u);
    EXPECT_EQ(busy.state, 1);
    busy.message_title = "changed";
    EXPECT_EQ(codes.GetErrorCodeDto(500, 7).message_title, "混雑") << "a copy";

    // Text is not read as a processing, so "4" becomes None, whereas the state "1" was read as 1.
    // A state of -1 becomes 0.
    const Dto::ErrorCodeDto textProcessing = codes.GetErrorCodeDto(400, 8);
    EXPECT_EQ(textProcessing.processing, Dto::Processing::None);
    EXPECT_EQ(textProcessing.state, 0);
    // Each half of these pairs occurs in the table, but not together, so both count as unknown.
    // The record handed out is made up: id 0, the pair asked for and a general message.
    for (const auto& [status, code] : {std::pair(500u, 8u), {400u, 7u}}) {
        const Dto::ErrorCodeDto unknown = codes.GetErrorCodeDto(status, code);
        EXPECT_EQ(unknown.id, 0u);
        EXPECT_EQ(unknown.response_code, status);
        EXPECT_EQ(unknown.error_code, code);
        EXPECT_EQ(unknown.processing, Dto::Processing::Unknown);
        EXPECT_EQ(unknown.message_title, "通信エラー");
        EXPECT_EQ(unknown.message_body, "通信に失敗しました。");
    }
}

TEST_F(MasterTables, ALookupByIdCopiesTheWholeRowOrLeavesTheRecordAndLogsOneLine)
{
    // A state may come as text and is cut to eight bits, so 257 becomes 1, but true is not taken
    // as a number and becomes 0.
    apply(TableId::Commends, 1, R"([{"id":1,"state":"1","name":"狩人"},{"id":2,"state":257},{"id":3,"state":true}])");
    apply(TableId::QuestMissions, 1, R"([{"id":4,"name":5,"quest_id":"12"}])");
    // Row 5 has a single object where row 6 has a list, and it is read as a list of one. Its power
    // of 1.5 is not a whole number and becomes 0, while the text "15" is read as 15.
    apply(TableId::Skills, 1, R"([{"id":5,"multiple_hits":{"power":1.5}},
        {"id":6,"multiple_hits":[{"power":"15"},{"stun":2},{"hit_rate":3}]},{"id":7}])");
    apply(TableId::StatusEffects, 1, R"([{"id":8,"is_guard":true}])");
    apply(TableId::MonsterSkills, 1, R"([{"id":9,"frames":[1,2],"multiple_hits":{"power":"12.5"}}])");
    // Unlike a skill's power, the type of a burst attack is not read from text: "3" gives 0, the
    // number 3 gives 3. Here multiple_hits is a string, which the number 5 leaves empty.
    apply(TableId::BurstAttacks, 1, R"([{"id":1,"type":"3","multiple_hits":5},{"id":2,"type":3,"multiple_hits":"x"}])");
    apply(TableId::WeaponTypes, 1, R"([{"id":101,"motions":[1]},
        {"id":102,"motions":{"guard":{"detection":{"just":{"start":4,"end":9}}}}},
        {"id":201,"motions":{"attacks":[{"coefficient":"1.25","stamina":10},5]}}])");
    Helper::PersistLog& log = *Helper::PersistLog::getInstance();
    // The log may already hold rows, so the lines written by this test are those from this
    // position on.
    const size_t logged = log.unsentRows().size();

    CommendsModel& commends = *CommendsModel::getInstance();
    Dto::CommendDto commend;
    for (const auto& [id, state] : {std::pair(1u, 1), {2u, 1}, {3u, 0}}) {
        ASSERT_TRUE(commends.GetCommend(id, isNewest, commend));
        EXPECT_EQ(commend.state, state) << id;
    }
    EXPECT_EQ(commends.GetCommendName(1), "狩人");
    EXPECT_EQ(commends.GetCommendName(99), "");

    Dto::QuestMissionDto mission{.name = "kept"};
    EXPECT_FALSE(QuestMissionsModel::getInstance()->GetQuestMissionDtoAtId(99, isNewest, mission));
    EXPECT_EQ(mission.name, "kept");
    ASSERT_TRUE(QuestMissionsModel::getInstance()->GetQuestMissionDtoAtId(4, isNewest, mission));
    // A hit copies the whole row, so the name, which came as a number and reads as empty, replaces
    // the old one. The miss before it left the record alone.
    EXPECT_EQ(mission.name, "");
    EXPECT_EQ(mission.quest_id, 12u);

    SkillsModel& skills = *SkillsModel::getInstance();
    Dto::SkillDto skill;
    ASSERT_TRUE(skills.GetSkillDtoAtSkillId(5, skill, isNewest));
    ASSERT_EQ(skill.multiple_hits.size(), 1u);
    EXPECT_EQ(skill.multiple_hits[0].power, 0u);
    ASSERT_TRUE(skills.GetSkillDtoAtSkillId(6, skill, isNewest));
    ASSERT_EQ(skill.multiple_hits.size(), 3u);
    EXPECT_EQ(skill.multiple_hits[0].power, 15u);
    EXPECT_EQ(skill.multiple_hits[2].hit_rate, 3u);
    ASSERT_TRUE(skills.GetSkillDtoAtSkillId(7, skill, isNewest));
    EXPECT_TRUE(skill.multiple_hits.empty());
    EXPECT_FALSE(skills.GetSkillDtoAtSkillId(99, skill, isNewest));
    EXPECT_EQ(skill.id, 7u);
    EXPECT_EQ(StatusEffectsModel::getInstance()->GetStatusEffects(isNewest).at(8).is_guard, 0u);

    Dto::MonsterSkillDto action;
    ASSERT_TRUE(MonsterSkillsModel::getInstance()->GetMonsterSkillDto(9, isNewest, action));
    // The frames came as a list where an object is expected, so their parts stay 0.
    EXPECT_EQ(action.frames.pre + action.frames.sum + action.frames.wait + action.frames.post, 0u);
    ASSERT_EQ(action.multiple_hits.size(), 1u);
    EXPECT_FLOAT_EQ(action.multiple_hits[0].power, 12.5f);

    const auto& bursts = BurstAttacksModel::getInstance()->GetBurstAttacks(isNewest);
    EXPECT_EQ(bursts.at(1).type, 0u);
    EXPECT_EQ(bursts.at(1).multiple_hits, "");
    EXPECT_EQ(bursts.at(2).type, 3u);

    WeaponTypesModel& weapons = *WeaponTypesModel::getInstance();
    Dto::WeaponTypeDto weapon;
    ASSERT_TRUE(weapons.GetWeaponType(101, isNewest, weapon));
    EXPECT_TRUE(weapon.motions.attacks.empty());
    // Motions given as a list count as absent: the JSON equals that of a default record.
    EXPECT_EQ(ToJson(weapon.motions), ToJson(Dto::WeaponTypeMotionsDto()));
    ASSERT_TRUE(weapons.GetWeaponType(102, isNewest, weapon));
    const auto& guard = weapon.motions.guard.detection;
    EXPECT_EQ(std::tuple(guard.just.end, guard.just.start, guard.whole.end, guard.whole.start), std::tuple(9, 4, 0, 0));
    EXPECT_TRUE(weapon.motions.attacks.empty());
    ASSERT_TRUE(weapons.GetWeaponType(201, isNewest, weapon));
    ASSERT_EQ(weapon.motions.attacks.size(), 2u);
    EXPECT_FLOAT_EQ(weapon.motions.attacks[0].coefficient, 1.25f);
    EXPECT_EQ(weapon.motions.attacks[0].stamina, 10u);
    // The second attack was the number 5. It becomes a default attack instead of being dropped, so
    // the list keeps its length and positions.
    EXPECT_EQ(ToJson(weapon.motions.attacks[1]), ToJson(Dto::WeaponTypeMotionsAttackDto()));
    EXPECT_FALSE(weapons.GetWeaponType(999, isNewest, weapon));

    std::vector<std::string> lines;
    const auto rows = log.unsentRows();
    for (size_t row = logged; row < rows.size(); ++row)
        lines.push_back(rows[row].text);
    // The first line comes from GetCommendName(99), which looks the row up through GetCommend.
    // Hits log nothing, even where a value could not be read.
    EXPECT_THAT(lines, ElementsAre("CommendsModel::GetCommend(99), isNewest:(1)",
                                   "QuestMissionsModel::GetQuestMissionDtoAtId(99), isNewest:(1)",
                                   "SkillsModel::GetSkillDtoAtSkillId(99), isNewest:(1)",
                                   "WeaponTypesModel::GetWeaponType(999), isNewest:(1)"));
}

TEST_F(MasterTables, AFlashOrShakeIsThereExactlyWhenItsKeyIs)
{
    apply(TableId::MonsterEffects, 1,
          R"([{"id":1,"effects":[{"flash":null,"play":[1,{"layer":3}]},{"shake":{"type":2}}]}])");
    Dto::MonsterEffectDto row;
    ASSERT_TRUE(MonsterEffectsModel::getInstance()->GetMonsterEffectAtIndex(1, isNewest, row));
    EXPECT_FALSE(MonsterEffectsModel::getInstance()->GetMonsterEffectAtIndex(2, isNewest, row));
    EXPECT_EQ(row.motion_id, -1);
    ASSERT_EQ(row.effects.size(), 2u);
    // A key with null still makes the flash present, filled with defaults. Calling value() on an
    // absent one would throw and fail the test.
    EXPECT_EQ(row.effects[0].flash.value().alpha, -1);
    EXPECT_THAT(row.effects[0].play, ElementsAre(Field(&Dto::MonsterEffectEffectPlayDto::layer, -1),
                                                 Field(&Dto::MonsterEffectEffectPlayDto::layer, 3)));
    EXPECT_EQ(row.effects[1].shake.value().type, 2);
    EXPECT_FALSE(row.effects[0].shake || row.effects[1].flash);
}

TEST_F(MasterTables, MonstersAreFoundByRowOrSkeletonAndOnlyAMissingMonsterIsLogged)
{
    apply(TableId::Monsters, 1, R"([{"id":3,"name":"竜"}])");
    apply(TableId::MonsterBones, 1,
          R"([{"id":1,"monster_bone_id":5,"motion_id":1},{"id":2,"monster_bone_id":5},{"id":3,"monster_bone_id":6}])");
    apply(TableId::MonsterRelatives, 1, R"([{"id":4,"monster_id":3,"weapon_type":201,"damage_coef":"1.5"}])");
    Helper::PersistLog& log = *Helper::PersistLog::getInstance();
    const size_t logged = log.unsentRows().size();

    Dto::MonsterDto monster{.name = "kept"};
    EXPECT_FALSE(MonstersModel::getInstance()->GetMonsterDtoAtId(9, isNewest, monster));
    EXPECT_EQ(monster.name, "kept");
    ASSERT_TRUE(MonstersModel::getInstance()->GetMonsterDtoAtId(3, isNewest, monster));
    EXPECT_EQ(monster.name, "竜");

    Dto::MonsterRelativeDto relative;
    EXPECT_FALSE(MonsterRelativesModel::getInstance()->GetMonsterRelativeDtoAtId(9, isNewest, relative));
    ASSERT_TRUE(MonsterRelativesModel::getInstance()->GetMonsterRelativeDtoAtId(4, isNewest, relative));
    EXPECT_EQ(relative.weapon_type, Dto::WeaponType::Gun);
    EXPECT_FLOAT_EQ(relative.damage_coef, 1.5f);

    const auto rows = log.unsentRows();
    // Two lookups missed, monster 9 and relative 9, but only the monster's added a row.
    ASSERT_EQ(rows.size(), logged + 1);
    EXPECT_EQ(rows.back().level, unsigned{Helper::PersistLog::LevelError});
    EXPECT_EQ(rows.back().tag, "MasterModel");
    EXPECT_EQ(rows.back().text, "MonstersModel::GetMonsterDtoAtId(9), isNewest:(1)");

    // A skeleton's motions are added to what the caller holds.
    MonsterBonesModel& bones = *MonsterBonesModel::getInstance();
    std::map<unsigned, Dto::MonsterBoneDto> motions{{1, {.name = "old"}}, {7, {}}};
    // Skeleton 5 has rows 1 and 2: row 1 replaces the entry named old, row 2 is added and 7 stays.
    EXPECT_TRUE(bones.GetMonsterBoneDtoAtBoneID(5, isNewest, motions));
    EXPECT_THAT(motions, ElementsAre(Key(1), Key(2), Key(7)));
    EXPECT_EQ(motions[1].motion_id, 1u);
    // Skeleton 8 has no rows and the result is still true, so it does not tell a caller whether
    // motions were found.
    EXPECT_TRUE(bones.GetMonsterBoneDtoAtBoneID(8, isNewest, motions));
    EXPECT_EQ(motions.size(), 3u);
    Dto::MonsterBoneDto bone;
    ASSERT_TRUE(bones.GetMonsterBoneDtoAtIndex(3, isNewest, bone));
    EXPECT_EQ(bone.monster_bone_id, 6u);
}

TEST_F(MasterTables, ThingsAreNamedAndCountedByTheirInventoryType)
{
    using namespace QVN::Helper::InventoryItemHelper;
    apply(TableId::Items, 1, R"([{"id":13,"type":10,"name":"ゼニー"},{"id":12,"type":10}])");
    apply(TableId::Materials, 1, R"([{"id":7,"name":"鱗"}])");
    apply(TableId::Equips, 1, R"([{"id":5,"gender":4,"name_1":"兜","name_2":"冠"}])");
    apply(TableId::Hunters, 1, R"([{"id":1,"gender":2}])");
    apply(TableId::HunterEquips, 1, R"([{"id":1,"equip_id":5,"state":1},{"id":2,"equip_id":5,"state":0}])");
    apply(TableId::HunterItems, 1, R"([{"id":1,"item_id":13,"quantity":40}])");

    EXPECT_EQ(countHaving(InventoryType::Equip, 5), 2);
    // Owning exactly the price is enough. The hunter's 13 is an item, so the same id asked for as
    // a material cannot pay.
    EXPECT_TRUE(isPayable(InventoryType::Item, 13, 40));
    EXPECT_FALSE(isPayable(InventoryType::Material, 13, 1));
    EXPECT_TRUE(isZeny(InventoryType::Item, 13));
    // Items 12 and 13 share type 10, so the type alone does not make an item zeny.
    EXPECT_FALSE(isZeny(InventoryType::Item, 12));
    EXPECT_EQ(getNameWithAmount(InventoryType::Material, 7, 12), "鱗×12");
    EXPECT_EQ(getName(InventoryType::Item, 99), "");
    // The reward names no type and is looked up among the equipment. The hunter's gender is 2, and
    // name_2 is used.
    EXPECT_EQ(MissionDtoHelper::getReward(Dto::MissionDto{.reward = {.id = 5}}).name, "冠");
    EXPECT_EQ(MissionDtoHelper::convertFromAchievementToString(4, 10), "達成度: 4/10");
    EXPECT_FLOAT_EQ(MissionDtoHelper::calculateAchievementPercent(1, 3), 33.333332f);
    EXPECT_EQ(MissionDtoHelper::calculateAchievementPercent(3, 0), 100);
    // 42,949,673 x 100 = 4,294,967,300, which wraps to 4 in 32 bits and would give about 0
    // percent. The true share is far above 100 and is capped there.
    EXPECT_EQ(MissionDtoHelper::calculateAchievementPercent(42'949'673, 500'000), 100)
        << "a hundred times this overflows 32 bits";

    std::vector<Dto::ItemDto> items(1);
    // Ids are answered in the order asked: 13 twice, 9 not at all as it has no row. The element
    // already in the list is dropped.
    ItemsModel::getInstance()->GetItems({13, 9, 13}, items, isNewest);
    EXPECT_THAT(idsOf(items), ElementsAre(13, 13));
}

TEST_F(MasterTables, TheNextSlotExtensionIsTheFirstInUseThatIsNotOwned)
{
    using namespace QVN::ExtendAutoUpgradeHelper;
    apply(TableId::Items, 1, R"([{"id":2000,"max_quantity":2},{"id":2001,"state":1,"max_quantity":1},
        {"id":2002,"max_quantity":1},{"id":2003,"state":1,"max_quantity":1},{"id":2005,"state":1,"max_quantity":1}])");
    // The count runs from 2000 to the gap at 2004 and ignores the state: 2 + 1 + 1 + 1 = 5. Item
    // 2005 is not reached.
    EXPECT_EQ(maxSlotCount(), 5);
    apply(TableId::HunterItems, 1, R"([{"id":1,"item_id":2001,"quantity":1}])");
    // Items 2000 and 2002 have no state and 2001 is owned, which leaves 2003.
    EXPECT_THAT(nextExtendItem(), Pointee(Field(&Dto::ItemDto::id, 2003)));
    apply(TableId::HunterItems, 2, R"([{"id":2,"item_id":2003,"quantity":1}])");
    EXPECT_EQ(nextExtendItem(), nullptr) << "the search ends at the missing 2004";
}

TEST_F(MasterTables, ListCellsAndDecksAreCompletedFromTheTables)
{
    apply(TableId::EquipEvolutionLines, 1, R"([{"id":1,"equip_id":6}])");
    QVN::Helper::HunterEquipItemDataHelper cell;
    // The limit breakthrough adds +1 to the name, and total is the hp of 30, the one value given.
    // evolution_id 6 matches the evolution line applied above, and id 2 is in the sub list {2} but
    // not in the main list {1}.
    cell.set({.id = 5, .name_1 = "兜", .evolution_id = 6, .grow_table_param = 1, .hp = 30, .element_id = 8},
             {.id = 2, .state = 2, .equip_type = Dto::EquipType::Head, .level = 1, .limit_breakthrough_count = 1},
             {.max_level = 10}, 1, {1}, {2});
    EXPECT_EQ(cell.itemData.name, "兜+1");
    EXPECT_EQ(cell.itemData.total, 30);
    EXPECT_EQ(cell.itemData.element, Dto::ElementType::Dragon);
    EXPECT_EQ(cell.itemData.weaponType, std::nullopt);
    EXPECT_TRUE(cell.isEvolvable && cell.isLocked && cell.isSubEquipped && !cell.isMainEquipped);
    EXPECT_EQ(cell.currentMaxLevel, 15);

    apply(TableId::HunterEquips, 1, R"([{"id":2,"level":8}])");
    Dto::HunterDeckDto decks;
    // Piece 2 has a hunter row and takes its level 8 in place of 1. Piece 3 has none and keeps the
    // 4 it came with.
    decks.decks[9].equips.subs = {{.id = 2, .level = 1}, {.id = 3, .level = 4}};
    Helper::DeckDtoHelper::getHunterDeckDtoDetailData(decks,
                                                      [&](const Dto::HunterDeckDto& completed) { decks = completed; });
    EXPECT_THAT(decks.decks[9].equips.subs,
                ElementsAre(Field(&Dto::HunterEquipDto::level, 8), Field(&Dto::HunterEquipDto::level, 4)));
}

} // namespace
