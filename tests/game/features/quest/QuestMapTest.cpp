/*
 * Exercises the quest map and the screens opened from it: quest details, deck selection, event
 * lists, room lists and dialogs. Some tests ask a view model directly, after writing progress into
 * the device's copy of the hunter; others show a scene or a single view and play a script of taps,
 * waits and expectations, one step per line. The two meet in shared state: the hunter model and
 * the quest battle context carry progress, party type and room into whichever scene is shown next,
 * so tests fill them before the step that reads them. Faults, delays and outages are set on the
 * test server just before the request they are meant for.
 */
#include "game/base/EventSystem.h"
#include "game/base/TimeHelper.h"
#include "game/features/quest/QuestMapScene.h"
#include "game/features/quest/deck/InductionDialogView.h"
#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "game/features/quest/detail/QuestDetailView2.h"
#include "game/features/quest/detail/QuestInfoViewModel.h"
#include "game/features/quest/events/EventQuestListViewModel.h"
#include "game/features/quest/events/MaterialQuestViewModel.h"
#include "game/features/quest/map/QuestMapAreaViewModel.h"
#include "game/features/quest/map/QuestMapMarkers.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/storage/BaseDifferenceModel.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/EventsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/records/Deployment.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Model::AreaQuestDifficulty;
using Model::QuestBattleContext;
using ViewModel::QuestMapAreaViewModel;

// The fixture signs in as the veteran, whose progress at the start is area 2 with none of its
// stages cleared. Tests that need other progress overwrite it through achieve(), which touches the
// device's copy and not the server.
class QuestMap : public testing::Test, public support::Game {
protected:
    QuestMap()
    {
        playAs("veteran");
        // Learns that the veteran has read the tips.
        bool synchronised = false;
        // The answer comes through a callback, so the constructor runs the game until the flag is
        // set; the test body then starts with the achievements known.
        TutorialAchievementManager::getInstance()->getAchieved([&](const auto&) { synchronised = true; });
        EXPECT_TRUE(runUntil([&] { return synchronised; }));
    }

    /// The device's copy, which stays as it is left until the server changes the hunter.
    static Model::Dto::HunterDto& hunter()
    {
        // The model hands out a const reference. Casting the const away writes into the model's
        // own object, so code that reads GetHunter() afterwards sees the change without a request.
        return const_cast<Model::Dto::HunterDto&>(Model::HunterModel::getInstance()->GetHunter());
    }

    // Progress is a pair: the area reached and the number of its stages cleared. With five stages
    // to an area, the last open quest is (area - 1) * 5 + seq + 1, so {2, 4} opens quest 10 and
    // {2, 0} opens quest 6.
    static void achieve(unsigned area, unsigned seq)
    {
        hunter().achieved_area_id = area;
        hunter().achieved_area_quest_seq = seq;
    }

    // Builds a new view model on each call, so nothing is carried over from an earlier one except
    // what the game itself has stored. Progress and the battle context must be set before the
    // call, because the init steps work out the place of the hunter.
    static std::shared_ptr<QuestMapAreaViewModel> openMap()
    {
        auto map = std::make_shared<QuestMapAreaViewModel>();
        map->initCurrentAreaId();
        map->initHunterCurrentAreaId();
        map->initHunterCurrentAreaNodeId();
        map->initDifficulty();
        return map;
    }

    // Ends with the tap on stage 1, so scripts that follow can go straight to the buttons of the
    // detail.
    void openDetail()
    {
        show(QuestMapScene::createScene());
        play("tap stage1/Button_Icon");
    }
};

TEST_F(QuestMap, EachClearOpensTheNextStageAndLiftsItsCloud)
{
    struct Case {
        unsigned area, seq;
        int lastOpenQuest;
        std::vector<int> clouds;
    };
    // One view model serves the whole table. Progress changes beneath it between cases, so its
    // answers must follow the hunter at the time of the call and not a value kept from
    // construction.
    QuestMapAreaViewModel map;
    // In area 1, two clears leave cloud 2 in place and the third lifts it: {1, 2} opens quest 3
    // under a cloud, {1, 3} opens quest 4 with none.
    for (const Case& c : {Case{1, 0, 1, {2}}, {1, 2, 3, {2}}, {1, 3, 4, {}}, {2, 0, 6, {2}}, {2, 4, 10, {}}}) {
        SCOPED_TRACE(c.lastOpenQuest);
        achieve(c.area, c.seq);
        EXPECT_TRUE(map.areaQuestEnabled(c.lastOpenQuest));
        EXPECT_FALSE(map.areaQuestEnabled(c.lastOpenQuest + 1));
        EXPECT_EQ(map.getCloudId(c.area), c.clouds);
        // The area after the one reached still has both clouds, and the map offers no way beyond
        // it.
        EXPECT_EQ(map.getCloudId(c.area + 1), (std::vector{1, 2}));
        EXPECT_FALSE(map.hasNextArea(c.area + 1));
    }
}

TEST_F(QuestMap, AHuntersRowThatArrivesAfterTheMapWasDrawnOpensItsStages)
{
    // The row of a won quest can come after the map is back on the screen, when its fetch is slow.
    show(QuestMapScene::createScene());
    // The ten frames prove that the map was drawn from the old progress, with stage 1 as the new
    // one. Without them the change below could arrive before the first drawing and the test would
    // show nothing.
    play("wait-node stage1/Sprite_New\nframes 10\nexpect-no-node stage2/Sprite_New");
    achieve(2, 1);
    // achieve() merely writes to memory and tells nobody. Queueing the data change event for the
    // hunters table stands for the arrival of the row, and it is what makes the open map redraw
    // its stages.
    Model::globalEvents().EnqueueEvent(System::EventData<Model::TableId>::New(
        Model::BaseDifferenceModel::DataChangeEventCategoryId, Model::TableId::Hunters));
    play("wait-node stage2/Sprite_New\ntap stage2/Button_Icon\nframes 10\nwait-text 2ー2");
}

TEST_F(QuestMap, AfterAClearTheHunterStandsWhereItsOutcomeLeads)
{
    // The first two numbers of the played quest are its area and its stage. A boss is stage 5, and
    // the progress tells whether that win opened the next area.
    struct Case {
        const char* what;
        unsigned area, seq;
        Model::Dto::LatestQuestDto played;
        int standsInArea, standsOnNode;
    };
    // With progress {2, 0}, beating boss 1ー5 has just opened area 2, so the hunter moves to its
    // first stage. With {2, 1} that area was already under way, so the hunter stays at the boss.
    // Progress {4, 0} after 3ー5 also leaves the hunter at the boss.
    for (const Case& c : {Case{"a stage", 1, 2, {1, 2, 1}, 1, 2},
                          {"a boss", 2, 0, {1, 5, 1}, 2, 1},
                          {"an old boss", 2, 1, {1, 5, 1}, 1, 5},
                          {"the last boss", 4, 0, {3, 5, 1}, 3, 5}}) {
        SCOPED_TRACE(c.what);
        achieve(c.area, c.seq);
        hunter().latest_quest = c.played;
        QuestBattleContext::Get()->setJustBehindQuestClear(true);
        EXPECT_TRUE(openMap()->isHunterThere(c.standsInArea, c.standsOnNode));
        // The latest quest now points at stage 1 of area 1. A second view model must still give
        // the earlier place, so that place has to come from what the first one saved.
        hunter().latest_quest = {1, 1, 1};
        EXPECT_TRUE(openMap()->isHunterThere(c.standsInArea, c.standsOnNode)) << "remembered for the next visit";
    }
}

TEST_F(QuestMap, HarderModesOpenOnlyInAClearedArea)
{
    // The map opens on area 2, which the veteran has not cleared, so asking for a harder mode
    // there leaves it at Normal.
    const auto map = openMap();
    map->updateDifficulty();
    EXPECT_EQ(map->getCurrentDifficulty(), AreaQuestDifficulty::Normal);
    map->prevArea();
    map->updateDifficulty();
    map->updateDifficulty();
    // Each harder mode adds 100 to the quest id. Two steps up in the cleared area 1 turn stage 2
    // into quest 202.
    EXPECT_EQ(map->getQuestIdByNodeId(2), 202u);
    map->nextArea();
    // Moving on to the uncleared area drops the mode back to normal: stage 2 of area 2 is 5 + 2 =
    // quest 7.
    EXPECT_EQ(map->getQuestIdByNodeId(2), 7u);
}

TEST_F(QuestMap, TheHunterWalksToANewStageAndAClosedOneIgnoresTaps)
{
    // One clear in area 2 opens stage 2 and leaves the later stages closed, which gives the test
    // one stage of each kind to tap.
    achieve(2, 1);
    show(QuestMapScene::createScene());
    // The first tap falls on a closed stage, and forty frames later no detail has opened. After
    // the tap on stage 2 the detail must still be missing at ten frames, because the hunter walks
    // there first.
    play("wait-node stage2/Sprite_New\ntap-at 430 850\nframes 40\nexpect-no-node QuestDetailView2\n"
         "tap stage2/Button_Icon\nframes 10\nexpect-no-node QuestDetailView2\nwait-text 2ー2");
    // The stage walked to is saved outside the scene, where a later map can find it.
    EXPECT_EQ(QuestMapAreaViewModel::getSavedNodeId(), 2);
}

TEST_F(QuestMap, AStageScrolledBeneathTheAreaNameCannotBePressedThroughIt)
{
    // Four clears open the whole of area 2. A tap on stage 3 that does nothing is then due to the
    // bar above it and not to a closed stage; the tap on stage 4 shows that the map still takes
    // input.
    achieve(2, 4);
    show(QuestMapScene::createScene());
    // At the top of the second area's map, its third stage lies beneath the bar with the area's name.
    play("wait-node stage3/Button_Icon\ndrag 320 850 320 250\nframes 30\ntap-at 430 206\nframes 40\n"
         "expect-no-node QuestDetailView2\ntap stage4/Button_Icon\nwait-node QuestDetailView2");
}

TEST_F(QuestMap, TheHunterSkipsToTheStageBeforeItsGoalAndFacesTheWayItWalks)
{
    // The stages from bottom to top; the first child is none.
    engine::Node* stages = engine::Node::create();
    // Because the first child is no stage, a child's index equals its stage number: stage 1 is at
    // (100, 100) and stage 4 at (400, 700).
    for (const engine::Vec2 place : {engine::Vec2(320, 0), {100, 100}, {500, 300}, {200, 500}, {400, 700}}) {
        engine::Node* stage = engine::Node::create();
        stage->setPosition(place);
        stages->addChild(stage);
    }
    auto* avatar = engine::make<QuestMapAvatarView>();
    ASSERT_TRUE(avatar);
    // Added after the stages, the avatar becomes the last child and does not shift their indexes.
    stages->addChild(avatar);
    showNode(stages);
    avatar->setPosition(stages->getChildren()[1]->getPosition());

    struct Case {
        const char* what;
        size_t goal;
        engine::Vec2 setOutFrom;
        float facing;
    };
    // The cases run on from one another, each starting where the last one ended: 1 to 3, 3 to 4,
    // then 4 to 1. Going from 4 to 1 the avatar jumps to stage 2 at (500, 300) and walks left from
    // there. A scale of 1 faces left and -1 faces right.
    for (const Case& c : {Case{"up over a stage", 3, {500, 300}, 1},
                          {"up to the next", 4, {200, 500}, -1},
                          {"down over two", 1, {500, 300}, 1}}) {
        SCOPED_TRACE(c.what);
        engine::Node* goal = stages->getChildren()[c.goal];
        avatar->runAction(avatar->moveTo(stages, goal));
        // No frame has run yet, so the jump to the stage before the goal must happen at once and
        // not as part of the walk.
        EXPECT_EQ(avatar->getPosition(), c.setOutFrom);
        // Twelve frames fall short of the 0.8 s walk, and the fourteen more further down go past
        // its end.
        frames(12);
        EXPECT_NE(avatar->getPosition(), goal->getPosition()) << "the last leg takes 0.8 s";
        EXPECT_EQ(avatar->getScaleX(), c.facing);
        frames(14);
        EXPECT_EQ(avatar->getPosition(), goal->getPosition());
    }
}

TEST_F(QuestMap, AMarkerTakesTurnsWithItsHunters)
{
    Model::Dto::HunterLiteDto idle, playing;
    idle.name = "アオ";
    playing.name = "ミドリ";
    // A room id is what marks a hunter as playing, and the marker then shows the sword. The other
    // hunter has none, so the sword must be absent during that turn.
    playing.current_room_id = "room";
    auto* marker = showNode(View::QuestMapMultiView::create());
    marker->setPosition(320, 500);
    marker->updateView({{idle, playing}});
    // Waiting for the first name a second time proves that the turns go round and do not stop at
    // the last hunter.
    play("wait-text アオ\nexpect-no-node Sword_Action\nwait-text ミドリ\nexpect-node Sword_Action\nwait-text アオ");
}

TEST_F(QuestMap, EventsFollowTheClock)
{
    using Events = ViewModel::EventQuestListViewModel;
    constexpr unsigned Hour = 3600, Day = 24 * Hour;
    // Turns a moment into the start of its day, from which the times below are counted. Noon UTC
    // is still the 10th in Japan, so the date does not hang on which of the two zones is used.
    const unsigned sunday10th = Helper::TimeHelper::GetTodayTimestamp(1'799'582'400); // January 2027, noon UTC
    // The time is passed in, so the result does not depend on when the test runs. Events that are
    // not visible are left out of the map, which lets one comparison check both the selection and
    // the texts.
    const auto listed = [](unsigned now) {
        std::map<unsigned, std::string> events;
        for (const auto& [id, event] : Model::EventsModel::getInstance()->rows()) {
            if (Events::isVisible(event, now))
                events[id] = Events::getRemainingTimeText(event, now);
        }
        return events;
    };
    using Listed = std::map<unsigned, std::string>;
    // At 10:00 on Sunday, events 2 and 4 have 14 hours left and so end at midnight. By Monday noon
    // they have gone, event 3 ends at the next midnight and event 5 at 14:00.
    EXPECT_EQ(listed(sunday10th + 10 * Hour), (Listed{{1, "開催中"}, {2, "あと14時間"}, {4, "あと14時間"}}));
    EXPECT_EQ(listed(sunday10th + Day + 12 * Hour), (Listed{{1, "開催中"}, {3, "あと12時間"}, {5, "あと2時間"}}));
    // This is the very second at which event 5 ends; two hours earlier it still had two hours
    // left.
    EXPECT_FALSE(listed(sunday10th + Day + 14 * Hour).contains(5)) << "a window excludes its end";
}

TEST_F(QuestMap, TheEventListReadsThroughTheScreensOneRetryAndAReadGivenUpLetsTheListReadAgain)
{
    show(QuestMapScene::createScene());
    // Cut off: the screen's retry dialog, whose retry reads again and fills the list.
    server().addFault({.path = "/time"});
    // The fault must be used up by the first read, since the retry behind BtnOk has to succeed and
    // fill the list. The list stays in place beneath the dialog meanwhile.
    play("tap eventQuestButton\nwait-text 通信に失敗しました。\nexpect-node EventQuestListView\n"
         "tap SimpleDialogLayer/BtnOk\nwait-text ハンター修練場\nwait-no-node ShortLoadingLayer\n"
         "expect-no-node SimpleDialogLayer");

    // A failure without a retry of its own is given up on its OK: the list stays empty, and opened again reads again.
    play("tap SecondHeaderView/Back\nwait-no-node EventQuestListView");
    server().addFault({.path = "/time", .status = 500});
    // The missing cancel button tells this dialog from the retry dialog above. Its OK closes it
    // without another read, so the list must still be empty, and it takes closing and reopening to
    // fill it.
    play("tap eventQuestButton\nwait-node SimpleDialogLayer\nexpect-no-node SimpleDialogLayer/BtnCancel\n"
         "tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\n"
         "expect-no-text ハンター修練場\ntap SecondHeaderView/Back\nwait-no-node EventQuestListView\n"
         "tap eventQuestButton\nwait-text ハンター修練場");
}

TEST_F(QuestMap, AnEventReadWhoseListOrMapHasGoneEndsQuietly)
{
    // Pairs two ways of leaving, back to the map or on to another scene, with the two ways in
    // which the pending read can end.
    const struct {
        const char* leave;
        bool fails;
        const char* left;
    } ways[] = {
        // The map's indicator goes with the list, before the read's end.
        {"tap SecondHeaderView/Back", true, "wait-no-node EventQuestListView\nexpect-no-node ShortLoadingLayer"},
        {"tap SecondHeaderView/Back", false, "wait-no-node EventQuestListView\nexpect-no-node ShortLoadingLayer"},
        {"tap Footer/MypageButton", true, "wait-scene MypageScene"},
        {"tap Footer/MypageButton", false, "wait-scene MypageScene"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(std::string(way.leave) + (way.fails ? ", then it fails" : ", then it answers"));
        show(QuestMapScene::createScene());
        if (way.fails)
            server().addFault({.path = "/time"});
        // The slow server keeps the read pending, and the indicator proves that it has begun
        // before the list is left. The sixty frames give the abandoned read time to end, so that a
        // dialog or indicator raised by its late callback would be seen.
        play(std::string("server slow 2000\ntap eventQuestButton\nwait-node ShortLoadingLayer\nframes 10\n") +
             way.leave + "\n" + way.left + "\nserver slow 0\nframes 60\n" +
             "expect-no-node SimpleDialogLayer\nexpect-no-node ShortLoadingLayer");
    }
    // Nothing of those reads holds up the next.
    show(QuestMapScene::createScene());
    play("tap eventQuestButton\nwait-text ハンター修練場");
}

TEST_F(QuestMap, DetailsComeFromTheQuestAndTheHuntersProgress)
{
    ViewModel::QuestInfoViewModel info;
    // Quest 5 is the boss of area 1, hence the category 1ー5.
    info.setQuestId(Model::QuestBattleParam::AreaQuest, 5);
    const Model::QuestDetailParam boss = info.getQuestDetailParams();
    EXPECT_EQ(boss.category, "1ー5");
    EXPECT_EQ(boss.monsterIds, (std::vector<unsigned>{3, 6, 12}));
    EXPECT_EQ(boss.clearState, Model::QuestDetailParam::Cleared);
    achieve(1, 3);
    // Three clears open quest 4 at most, so quest 5 cannot be played with others yet; the fourth
    // clear opens it. The quest is not set again in between, so the parameters must be worked out
    // anew at each call.
    EXPECT_FALSE(info.getQuestDetailParams().multiEnabled);
    achieve(1, 4);
    EXPECT_TRUE(info.getQuestDetailParams().multiEnabled);

    QuestBattleContext::Get()->setEventInfo({1});
    // With level 101 cleared, the list holds that level and the next one, 102. Level 103 stays off
    // the list, yet its details can still be asked for.
    hunter().clear_event_quest_ids = {101};
    ASSERT_EQ(info.getEventQuestLevelData().size(), 2u);
    EXPECT_EQ(info.getEventQuestIdFromListIndex(1), 102u);
    info.setQuestId(Model::QuestBattleParam::EventQuest, 103);
    EXPECT_EQ(info.getQuestDetailParams().category, "ハンター修練場") << "a guest may join a level that is not listed";
}

TEST_F(QuestMap, EachWayToPlayOpensOnceAndTheCoopButtonMakesRoomForItself)
{
    auto* panel = showNode(View::QuestDetailView2::create());
    int solo = 0;
    panel->onPressSolo = [&](View::QuestDetailView2*) { ++solo; };
    Model::QuestDetailParam param;
    param.difficulty = 0;
    param.vezuAvailable = true;
    param.clearState = Model::QuestDetailParam::Completed;
    panel->updateView(param);
    // The second tap on button_solo comes five frames after the first and must not count, or the
    // quest would be opened twice.
    play("wait-node button_vezu\nexpect-node icon_completed\nexpect-no-node icon_cleared\n"
         "expect-no-node icon_difficulty_1\ntap button_solo\nframes 5\ntap button_solo");
    EXPECT_EQ(solo, 1);
    // With the coop button shown, the solo button must sit exactly on the placeholder node laid
    // out for that case. Both are children of the same container, so their positions can be
    // compared directly.
    EXPECT_EQ(childOf(panel, "container/button_solo")->getPosition(),
              childOf(panel, "container/solo_with_vezu_pos")->getPosition());
}

TEST_F(QuestMap, AMaterialsQuestsAreLockedUntilCleared)
{
    const auto& waves = Model::AreaQuestMonstersModel::getInstance()->rows();
    // Takes the reward from a wave of quest 1 instead of naming an id, so the material surely
    // drops in the quest that the list is expected to show.
    const auto& firstWave =
        std::ranges::find(waves, 1u, [](const auto& row) { return row.second.area_quest_id; })->second;
    ViewModel::MaterialQuestViewModel quests(firstWave.monster_drops.at(0).reward_id);
    auto* list = showNode(View::MaterialQuestListView::create());
    int taps = 0;
    list->onSelectItem = [&](unsigned) { ++taps; };
    // One clear opens quest 2 on the map, but this list asks for a clear and not for an open
    // stage. Of the two taps below, one counts.
    achieve(1, 1);
    quests.setTargetView(list);
    play("tap-text 1ー1\ntap-text 1ー2");
    EXPECT_EQ(taps, 1);
    quests.IncrementDifficulty();
    quests.updateTargetView();
    // The harder mode adds 100 to the id, so quest 1 becomes 101.
    EXPECT_EQ(quests.getQuestData(0).questId, 101u);
}

TEST_F(QuestMap, AHelperTakesTheLowestFreeSlot)
{
    const auto helpers = std::make_shared<ViewModel::QuestHelperHunterViewModel>();
    // The callbacks are left empty, so the end of the fetch has to be read from the flag.
    helpers->fetchHelpers(1, Model::QuestBattleParam::AreaQuest, {}, {}, {});
    ASSERT_TRUE(runUntil([&] { return helpers->isAreadyFetched(); }));
    ViewModel::QuestSoloHelperSelectViewModel choice(helpers);
    const auto& candidates = choice.getHelpers();
    // The fetch has already filled the three slots with the first candidates, so a fourth is
    // refused. Choosing candidate 0 again takes it out of slot 0, and candidate 3 then moves in
    // there while candidate 1 keeps slot 1.
    EXPECT_FALSE(choice.setSelectedHelper(candidates.at(3)));
    EXPECT_TRUE(choice.setSelectedHelper(candidates[0]));
    EXPECT_TRUE(choice.setSelectedHelper(candidates[3]));
    const auto party = helpers->getSelectedHelpersHunterLiteDtoVector();
    ASSERT_EQ(party.size(), 3u);
    EXPECT_EQ(party[0].id, candidates[3].hunter.id);
    EXPECT_EQ(party[1].id, candidates[1].hunter.id);
}

TEST_F(QuestMap, AFailedFetchKeepsTheChoiceAndTheRecommendedAreTheStrongest)
{
    const auto helpers = std::make_shared<ViewModel::QuestHelperHunterViewModel>();
    std::vector<std::string> calls;
    // Makes a callback that writes its own name into the list, so one comparison later checks both
    // which callbacks ran and in what order.
    const auto note = [&](const char* call) { return [&calls, call] { calls.push_back(call); }; };
    helpers->fetchHelpers(1, Model::QuestBattleParam::AreaQuest, note("success"), note("failure"), note("finish"));
    ASSERT_TRUE(runUntil([&] { return calls.size() == 2; }));
    // A temporary view model is enough, since the choice is kept in the shared helpers. Choosing
    // the first helper again removes it, which leaves two and empties slot 0.
    ViewModel::QuestSoloHelperSelectViewModel(helpers).setSelectedHelper(helpers->getHelpers().at(0));

    play("server down");
    helpers->fetchHelpers(1, Model::QuestBattleParam::AreaQuest, note("success"), note("failure"), note("finish"));
    // Two more calls make four: the failure and its finish. The two helpers and the empty slot 0
    // must come through the failed fetch as they were.
    ASSERT_TRUE(runUntil([&] { return calls.size() == 4; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "finish", "failure", "finish"}));
    EXPECT_EQ(helpers->getSelectedHelpers().size(), 2u);
    EXPECT_FALSE(helpers->getSelectedHelpers().contains(0));

    helpers->changeSelectedHelpersToBest();
    const auto best = helpers->getSelectedHelpersHunterLiteDtoVector();
    ASSERT_EQ(best.size(), 3u);
    // Nobody left out may be stronger than the last of the three chosen. Equal power is allowed,
    // so ties do not matter.
    for (const auto& candidate : helpers->getHelpers()) {
        if (std::ranges::count(best, candidate.hunter.id, &Model::Dto::HunterLiteDto::id) == 0) {
            EXPECT_LE(candidate.hunter.total_power, best.back().total_power) << candidate.hunter.name;
        }
    }
}

TEST_F(QuestMap, AClosedDetailLeavesNoControllerBehind)
{
    openDetail();
    // Closes the detail in three ways: once open, right after the tap that opens it, and when
    // reached through an event. The last must lead back to the choice of levels and not to the
    // bare map.
    play("tap button_back\nwait-no-node QuestDetailView2\nexpect-no-node QuestMapViewController\n"
         "tap stage1/Button_Icon\ntap button_back\nexpect-no-node QuestMapViewController\n"
         "tap eventQuestButton\ntap-text ハンター修練場\ntap MaterialQuestListItemView\ntap button_back\n"
         "expect-node EventQuestLevelSelectView");
}

TEST_F(QuestMap, AFullInventoryBlocksTheQuestAndBrokenEquipmentAsksFirst)
{
    openDetail();
    play("tap button_solo\nwait-node okButton");
    // A reference into the device's copy, so the edits below take effect while the deck selection
    // is open. The button must therefore check at the press and not when the view opens.
    auto& inventories = hunter().inventories;
    inventories.material.used = inventories.material.max;
    play("tap okButton\nwait-text 素材の所持数が限界です\ntap button_cancell");
    // The materials are still full here, so this also fixes the order of the checks: the message
    // about equipment comes before the one about materials.
    inventories.equip.used = inventories.equip.max;
    play("tap okButton\nwait-text 装備の所持数が限界です\ntap button_cancell");
    // Both inventories must have room again, or their messages would come up before the question
    // about the broken weapon.
    inventories.equip.used = 0;
    inventories.material.used = 0;
    hunter().hunter_equips.weapon.durability = 0;
    play("tap okButton\nwait-text 装備破損\ntap SimpleDialogLayer/BtnCancel\nframes 30\nexpect-no-node QuestRoomScene");
}

TEST_F(QuestMap, FailuresEndInAMessageAndAWayBack)
{
    openDetail();
    // The two failures end in different places. Without helpers the detail stays open, so
    // button_multi can be tapped next; without a room id the detail closes to the map, and the tap
    // on stage 1 shows that it can be opened again.
    play("server fail /quests/helpers/all/get\ntap button_solo\nwait-text 接続エラー\ntap SimpleDialogLayer/BtnOk\n"
         "expect-no-node QuestSoloDeckSelectView\ntap button_multi\nwait-node okButton\nserver fail /quests/idgen\ntap "
         "okButton\n"
         "wait-text 接続エラー\ntap SimpleDialogLayer/BtnOk\nwait-no-node QuestMapViewController\nexpect-no-node "
         "ShortLoadingLayer\n"
         "tap stage1/Button_Icon\nwait-node QuestDetailView2");
}

TEST_F(QuestMap, AnAbsentRoomServiceLeavesNoIndicatorBehind)
{
    // Changes the port in a copy and sets it before the scene is shown. Other requests still reach
    // the server, so the deck selection opens and the failure comes with okButton.
    Deployment deployment = GetDeployment();
    deployment.room_port = 9; // Nothing answers there.
    SetDeployment(deployment);
    openDetail();
    play("tap button_solo\ntap okButton\nwait-text 接続エラー\ntap SimpleDialogLayer/BtnOk\n"
         "expect-no-node ShortLoadingLayer\nwait-no-node QuestSoloDeckSelectView");
}

TEST_F(QuestMap, ARoomServiceThatNeverAnswersIsGivenUpOnce)
{
    // Hosting goes back to the quest's detail.
    openDetail();
    // The server goes down once the deck selection is ready, because opening it needs the helpers.
    // The 330 frames outlast the wait for an answer, and the thirty after the OK would show a
    // second dialog from the same attempt.
    play("tap button_solo\nwait-node okButton\nserver down\ntap okButton\nwait-node ShortLoadingLayer\nframes 330\n"
         "wait-text 接続エラー\ntap SimpleDialogLayer/BtnOk\nframes 30\nexpect-no-node SimpleDialogLayer\n"
         "expect-no-node ShortLoadingLayer\nexpect-node QuestDetailView2");

    // Joining goes back to the map.
    const auto context = QuestBattleContext::Get();
    // The server is still down from the first half. The deck selection for joining takes its party
    // type and room from the context, so both are set before the scene is created.
    context->setQuestPartyType(Model::QuestPartyType::Join);
    context->setRoomId("silent");
    show(QuestMapScene::createScene(QuestMapViewType::MultiDeckSelect));
    play("tap okButton\nwait-node ShortLoadingLayer\nframes 330\nwait-text 参加できませんでした\n"
         "tap SimpleDialogLayer/BtnOk\nframes 30\nexpect-no-node SimpleDialogLayer\nexpect-no-node ShortLoadingLayer\n"
         "expect-no-node QuestMapViewController");
}

TEST_F(QuestMap, BackFromARoomListLeadsToWhereItWasOpened)
{
    show(QuestMapScene::createScene());
    play("wait-node stage1/Sprite_New\nframes 10");
    Model::Dto::HunterLiteDto host;
    host.current_room_id = "room";
    host.quest_type = Model::QuestBattleParam::AreaQuest;
    // Quest 6 is stage 1 of area 2, the stage tapped below, so the host counts as a party for that
    // stage.
    host.quest_id = 6;
    QuestBattleContext::Get()->setMapInfoDto({{host}});
    play("tap stage1/Button_Icon\ntap button_vezu\nwait-text パーティーに参加\ntap SecondHeaderView/Back\n"
         "wait-text 2ー1\nexpect-no-node QuestRoomSelectScene");

    // Opened directly, the room list has no detail behind it, so its back button leaves the map
    // for another scene.
    show(QuestMapScene::createScene(QuestMapViewType::RoomSelect));
    play("frames 30\ntap SecondHeaderView/Back\nwait-scene MypageScene");
}

TEST_F(QuestMap, ARoomThatHasGoneCannotBeJoined)
{
    const auto context = QuestBattleContext::Get();
    // The context names a quest and a room id for which no room was created, so the deck selection
    // opens and the failure comes when okButton tries to join.
    context->setQuestInfo(Model::QuestBattleParam::AreaQuest, 1);
    context->setQuestPartyType(Model::QuestPartyType::Join);
    context->setRoomId("gone");
    show(QuestMapScene::createScene(QuestMapViewType::MultiDeckSelect));
    play("tap okButton\nwait-text 参加できませんでした\ntap SimpleDialogLayer/BtnOk\nwait-no-node "
         "QuestMapViewController\n"
         "expect-no-node ShortLoadingLayer");
}

TEST_F(QuestMap, AJoinedRoomNamesItsOwnQuestInTheResult)
{
    const uint32_t partnerId = server().account("partner").hunterId;
    // The partner gets a session on the server first, so that the guest below can act as that
    // hunter without a second game.
    server().edit([partnerId](server::api::World& world) { server::api::openSession(world, partnerId); });
    support::RoomGuest partner(server(), int(partnerId));
    ASSERT_EQ(partner.create("123456789012345", 1), 0);
    // Left by the detail panel of another quest.
    QuestBattleContext::Get()->setSubTitle("2ー1");

    show(QuestMapScene::createScene(QuestMapViewType::RoomSelect));
    play("wait-text あいぼう\ntap button_party\nwait-node okButton");
    // The title must be replaced by the time the deck selection shows; otherwise the result would
    // name the quest whose detail was looked at last.
    EXPECT_EQ(QuestBattleContext::Get()->getSubTitle(), "1ー1");
}

TEST_F(QuestMap, TheInductionDialogLeadsOnlyToAFullInventory)
{
    auto* dialog = showNode(View::InductionDialogView::create());
    // The first flag stands for full materials and the second for full equipment, as the two
    // buttons below show.
    dialog->updateView(true, false);
    EXPECT_FALSE(childOf<View::ButtonView>(dialog, "equip_list")->isEnabled());
    EXPECT_TRUE(childOf<View::ButtonView>(dialog, "material_list")->isEnabled());
    play("expect-text 素材の所持数が限界です\ntap button_cancell\nexpect-no-node descritption");
}

} // namespace
} // namespace QVN
