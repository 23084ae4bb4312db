/*
 * Checks the state that screens share through the quest and sort contexts: what it starts with,
 * what init clears, and where a quest's title and open rooms come from. Device supplies the tables
 * and a save folder. Titles are read through the one shared quest context, so a test that sets it
 * up has to clear it again. A new process is imitated within the same test program.
 */
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/contexts/SortFilterContext.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/game/Device.h"
#include "tests/support/game/NewProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::Model;

class Contexts : public testing::Test, public support::Device {};

TEST_F(Contexts, AFreshQuestContextStartsWhereNoScreenHasBeen)
{
    const auto fresh = QuestBattleContext::New();
    EXPECT_NE(fresh, QuestBattleContext::Get());
    EXPECT_EQ(fresh->getTransitionFrom(), TransitionFrom::None);
    EXPECT_EQ(fresh->getQuestPartyType(), QuestPartyType::PartyPlay);
    EXPECT_EQ(fresh->getDetailParam().difficulty, 1);
    EXPECT_TRUE(fresh->getDetailParam().multiEnabled);
    EXPECT_EQ(SortFilterParam().sortType, 13u);
    EXPECT_TRUE(SortFilterParam().filter.rarities.empty());

    fresh->setQuestBattleParam({.questId = 5, .questType = QuestBattleParam::AreaQuest, .roomId = "r"});
    fresh->setPlayType(QuestBattleContext::MultiPlay);
    // init clears the quest's parameters, here back to id 0 and no room, but keeps the play type.
    fresh->init();
    EXPECT_EQ(fresh->getQuestBattleParam().questId, 0);
    EXPECT_EQ(fresh->getQuestBattleParam().roomId, "");
    EXPECT_EQ(fresh->getPlayType(), QuestBattleContext::MultiPlay);
}

TEST_F(Contexts, TheEquipmentListsSettingLastsForTheProcessAndANewOneStartsNewestFirst)
{
    // The reference is used again after the new process has started, so that start must reset this
    // object and not replace it.
    SortFilterContext& context = *SortFilterContext::getInstance();
    EXPECT_EQ(context.getEquipSortFilterParam().sortType, SortFilterParam::NewestFirst);
    context.setEquipSortFilterParam({.sortType = 18, .filter = {.rarities = {5}}});
    EXPECT_EQ(SortFilterContext::getInstance()->getEquipSortFilterParam().sortType, 18u);
    EXPECT_EQ(SortFilterContext::getInstance()->getEquipSortFilterParam().filter.rarities.count(5), 1u);

    // Started again on the same save folder.
    support::startAsANewProcess(engine::files().writablePath());
    EXPECT_EQ(context.getEquipSortFilterParam().sortType, SortFilterParam::NewestFirst);
    EXPECT_TRUE(context.getEquipSortFilterParam().filter.rarities.empty());
}

TEST_F(Contexts, AQuestIsTitledByItsMasterUnlessInAPartyRoom)
{
    apply(TableId::AreaQuests, 1, R"([{"id":5,"name":"森の奥"}])");
    apply(TableId::EventQuests, 1, R"([{"id":5,"name":"祭り"}])");
    QuestBattleContext& shared = *QuestBattleContext::Get();
    const auto titleOf = [&](int type, int id) {
        shared.setQuestInfo(type, id);
        return shared.getQuestTitle();
    };
    EXPECT_EQ(titleOf(QuestBattleParam::EventQuest, 5), "祭り");
    EXPECT_EQ(titleOf(QuestBattleParam::EventQuest, 6), "");
    EXPECT_EQ(titleOf(0, 5), "");
    // Runs last so that the shared context is left on area quest 5, which the check on the other
    // context relies on.
    EXPECT_EQ(titleOf(QuestBattleParam::AreaQuest, 5), "森の奥");

    QuestBattleContext other;
    other.setQuestInfo(QuestBattleParam::EventQuest, 5);
    EXPECT_EQ(other.getQuestTitle(), "森の奥") << "any context names the quest of the shared one";
    other.setPartyRoom(true);
    EXPECT_EQ(other.getQuestTitle(), "");
    // The shared context outlives the test, so its quest is cleared for whoever uses it next.
    shared.init();
}

TEST_F(Contexts, AQuestHasAnOpenRoomOnlyIfAMapHunterIsInOneForIt)
{
    QuestBattleContext context;
    EXPECT_FALSE(context.isVezuRequest(1, 5));
    Dto::QuestMapInfoDto map;
    map.hunters.push_back({.current_room_id = "", .quest_type = 1, .quest_id = 5});
    map.hunters.push_back({.current_room_id = "r", .quest_type = 2, .quest_id = 5});
    context.setMapInfoDto(map);
    // The hunter on quest 5 of type 1 is in no room, and the one in room r is there for type 2, so
    // type 1 has no open room.
    EXPECT_FALSE(context.isVezuRequest(1, 5));
    EXPECT_TRUE(context.isVezuRequest(2, 5));
    EXPECT_FALSE(context.isVezuRequest(2, 6));
}

} // namespace
