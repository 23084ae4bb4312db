/*
 * Checks how a won quest is shown, at three depths. The ExpRun tests check the arithmetic of the
 * experience count alone; the ResultPages tests show single pages with a made-up result and drive
 * them by frames and touches; the QuestResult tests, but for the failed fetch, fight a battle on
 * auto and follow the scene to where it leads. The first two share the result built by
 * twoLevelUps(), whose totals are 250 experience and 1150 gold.
 */
#include "game/base/QVNUserDefault.h"
#include "game/features/quest/result/QuestResultExperienceView.h"
#include "game/features/quest/result/QuestResultFriendViews.h"
#include "game/features/quest/result/QuestResultScene.h"
#include "game/features/quest/result/QuestResultStatsView.h"
#include "game/features/quest/result/QuestResultView.h"
#include "game/features/quest/result/QuestResultViewModel.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Player.h"
#include "server/api/World.h"
#include "tests/support/game/Quest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using Model::Dto::QuestResultDto;
using testing::ElementsAre;
using View::ExpRun;
using View::QuestResultView;
using State = QuestResultView::State;

// A point for touches that are meant for the page as a whole and not for a button.
constexpr engine::Vec2 Anywhere{320, 600};
/// Seeded hunters who are not the veteran's friends.
constexpr unsigned Stranger = 110002, ComputerStranger = 1009;

// The path may match several nodes; one is enough.
bool shows(const std::string& path)
{
    return !drive::findByPath(path).empty();
}

// Reads the first match. With no match at(0) throws, so a missing node fails the test instead of
// giving an empty text.
std::string textAt(const std::string& path)
{
    return drive::findByPath(path).at(0)->describeText();
}

/// From 60 of 100 at level 4, through a level of 120, to 90 of 200 at level 6.
QuestResultDto twoLevelUps()
{
    // The bonuses bring the gain to 150 + 75 + 25 = 250: 40 finish level 4, 120 fill level 5 and
    // 90 go into level 6, which leaves 110 of its 200. Gold comes to 1000 + 100 + 50 = 1150.
    QuestResultDto result{.exp = 150, .gold = 1000};
    result.before_hunter.level = 4;
    result.before_hunter.exp = {.current = 360, .prev = 300, .next = 100};
    result.exp_bonuses = {{.bonus = 75}, {.bonus = 25}};
    result.gold_bonuses = {{.bonus = 100}, {.bonus = 50}};
    result.level_up = {{.level = 5, .next_exp = 120}, {.level = 6, .next_exp = 200}};
    // The second number is the outcome, where zero means missed; here three missions are
    // fulfilled. In the materials below it is the amount, 3 + 5 = 8 items.
    result.missions = {{1, 2}, {2, 1}, {3, 1}};
    result.materials = {{1, 3}, {2, 5}};
    return result;
}

TEST(ExpRun, CrossesLevelsAndStopsOnceAtEachBonus)
{
    using Figures = ExpRun::Figures;
    ExpRun run(twoLevelUps());
    EXPECT_FLOAT_EQ(run.startPercent(), 60);
    EXPECT_FLOAT_EQ(run.endPercentOf(1), 100);
    EXPECT_FLOAT_EQ(run.endPercentOf(2), 45);
    EXPECT_EQ(run.before(), (Figures{0, 40}));
    // The first argument counts the levels gained and the second is a percentage of that level.
    // Half of 120 is 60, so 40 + 60 = 100 are gained and 60 are left.
    EXPECT_EQ(run.at(1, 50), (Figures{100, 60}));
    EXPECT_EQ(run.at(2, 45), run.after());

    // Here the second argument is the experience gained so far. The first bonus waits at 150, the
    // plain gain, and has to be passed and not just reached: 150 gives nothing, 151 gives the
    // stop. By then level 5 has 110 of its 120, so 10 are left.
    EXPECT_THAT(run.takePassedBonuses(1, 150), ElementsAre());
    EXPECT_THAT(run.takePassedBonuses(1, 151), ElementsAre(Figures{150, 10}));
    // The second stop is at 150 + 75 = 225, which is 65 into level 6 and leaves 135. Once taken it
    // is not given again, as the next call shows.
    EXPECT_THAT(run.takePassedBonuses(2, 250), ElementsAre(Figures{225, 135}));
    EXPECT_THAT(run.takePassedBonuses(2, 251), ElementsAre());
}

TEST(ExpRun, HighestLevelHasNoSpanAndNothingLeft)
{
    // The highest level is marked by a next value of zero. One result reaches it through the last
    // level-up, the other starts there and gains no level.
    QuestResultDto reaching = twoLevelUps();
    reaching.level_up.back().next_exp = 0;
    QuestResultDto already = twoLevelUps();
    already.level_up.clear();
    already.before_hunter.exp.next = 0;

    for (const QuestResultDto& result : {reaching, already}) {
        const ExpRun run(result);
        // With no span to divide by, the bar ends at 0 percent. The gain is still counted in full,
        // with nothing left to earn.
        EXPECT_EQ(run.endPercent(), 0);
        EXPECT_EQ(run.after(), (ExpRun::Figures{250, 0}));
        EXPECT_GE(run.at(run.levelUps(), 0).gained, 0);
    }
}

// Shows single result pages without a battle. The scene is not involved, so each test supplies the
// data and callbacks that the page needs.
class ResultPages : public testing::Test, public support::Game {
public:
    ResultPages() { playAs(); }

    QuestResultView* start(const QuestResultDto& result)
    {
        // The data and the callback are in place before the animation starts, and the view is put
        // on the screen last.
        auto* view = engine::make<QuestResultView>();
        view->updateData(result);
        view->finishCallback = [this] { ++finished; };
        view->startResultAnimation();
        return showNode(view);
    }

    static void expectTheTotals()
    {
        // These follow from twoLevelUps(): gold and experience with their bonuses, 200 - 90 = 110
        // left at level 6, three stars with the badge for three fulfilled missions, and one
        // thumbnail for each of the 3 + 5 items.
        EXPECT_EQ(textAt("zenyText"), "1150");
        EXPECT_EQ(textAt("expText"), "250");
        EXPECT_EQ(textAt("expLeftText"), "110");
        EXPECT_EQ(textAt("levelText"), "6");
        EXPECT_EQ(drive::findByPath("starSprite").size(), 3u);
        EXPECT_TRUE(shows("completeSprite"));
        EXPECT_EQ(drive::findByPath("DropItemThumbnailView").size(), 8u);
    }

    static Model::Dto::HunterLiteDto hunter(unsigned id) { return {.id = id, .name = "アイ"}; }

    // The hunter's own entry comes first and the partners follow, so an empty list means a quest
    // fought alone.
    static void setPartners(const std::vector<unsigned>& ids)
    {
        std::vector party{hunter(Model::HunterModel::getInstance()->GetHunterId())};
        for (const unsigned id : ids)
            party.push_back(hunter(id));
        Model::QuestBattleContext::Get()->setHunters(party);
    }

    // Counts the calls of the finish callback over the views shown by start(), so a test that
    // shows several must reset it.
    int finished = 0;
};

TEST_F(ResultPages, UntouchedRunPassesEveryLevelAndEndsOnTheTotals)
{
    const QuestResultView* view = start(twoLevelUps());
    EXPECT_EQ(drive::findByPath("starSprite").size(), 1u);
    EXPECT_FALSE(shows("grid"));

    std::set<std::string> levels, zeny;
    // Looks at the texts each time the condition is tried, and the sets keep each different value
    // once. The levels must match exactly, while the gold may also show values in between its
    // stops.
    ASSERT_TRUE(runUntil([&] {
        levels.insert(textAt("levelText"));
        zeny.insert(textAt("zenyText"));
        return view->getCurrentState() == State::Done;
    }));
    frames(2);
    EXPECT_THAT(levels, ElementsAre("4", "5", "6"));
    EXPECT_THAT(zeny, testing::IsSupersetOf({"1000", "1100", "1150"}));
    expectTheTotals();
    // Reaching the end is not leaving it: the callback waits for a touch, and none was made.
    EXPECT_EQ(finished, 0);
}

TEST_F(ResultPages, TheLevelUpHidesNoneOfTheFiguresItCelebrates)
{
    start(twoLevelUps());
    // The word must not overlap any of the six figures; the rays are held to two of them.
    for (const char* figure : {"expCaption", "expText", "levelText", "NextLevelCaption", "expLeftText", "progressBar"})
        play(std::string("expect-apart levelup/Word ") + figure);
    play("expect-apart levelup/Rays expCaption\nexpect-apart levelup/Rays expText");
}

TEST_F(ResultPages, SkippingAtAnyMomentGivesTheSameTotals)
{
    // Thirteen moments from 0 to 444 frames, in steps of 37, so that skipping begins in different
    // parts of the animation.
    for (int wait = 0; wait < 480; wait += 37) {
        SCOPED_TRACE(wait);
        finished = 0;
        const QuestResultView* view = start(twoLevelUps());
        frames(wait);
        // How many touches are needed depends on where the animation stands, so it goes on until
        // the view is done.
        while (view->getCurrentState() != State::Done)
            player().tapAt(Anywhere);
        frames(70);
        expectTheTotals();

        // Earlier pages have gone, and hear nothing.
        player().tapAt(Anywhere);
        // The earlier views of this loop count into the same number. One that still listened to
        // touches would make it 2.
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(ResultPages, EquipmentPageStartsByItselfAndEndsOnTheTouchAfter)
{
    using Page = View::QuestResultExperienceView;
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early);
        int ended = 0;
        Page* page = showNode(Page::create());
        page->endCallback = [&] { ++ended; };
        page->updateView(QuestResultDto{});
        if (early) {
            // A touch before the start settles the page without ending it.
            player().tapAt(Anywhere);
        } else {
            // Untouched, the page is still waiting after 55 frames and has started and finished by
            // itself after 63.
            frames(55);
            EXPECT_EQ(page->getState(), Page::State::Waiting);
            frames(8);
        }
        EXPECT_EQ(page->getState(), Page::State::Finished);
        // Both ways lead to the same state without ending the page; the touch that follows ends
        // it.
        EXPECT_EQ(ended, 0);
        player().tapAt(Anywhere);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(ResultPages, MissedMissionEarnsNoBadge)
{
    QuestResultDto result = twoLevelUps();
    result.missions.back().result = 0;
    start(result);
    // Two touches skip to the end. The third star is missing because the last mission was, and the
    // badge is missing because it needs all three.
    play("tap-at 320 600\ntap-at 320 600\nexpect-no-node completeSprite\nexpect-no-node node_star_3/starSprite");
}

TEST_F(ResultPages, StatisticsCarryTheirUnits)
{
    // The time stays in seconds even above a minute. Rates are percentages already and get two
    // decimals.
    showNode(View::QuestResultStatsView::create())
        ->updateView({.battleTime = 83, .potionCount = 2, .guardSuccessRate = 100, .justGuardSuccessRate = 12.5});
    EXPECT_EQ(textAt("Text_BattleTime"), "83秒");
    EXPECT_EQ(textAt("Text_PotionCount"), "2回");
    EXPECT_EQ(textAt("Text_GuardSuccess"), "100.00％");
    EXPECT_EQ(textAt("Text_JustGuardSuccess"), "12.50％");
}

TEST_F(ResultPages, OffersCoverComputerHelpersButOnlyPlayersCallForThem)
{
    const auto model = std::make_shared<ViewModel::QuestResultViewModel>();
    setPartners({});
    EXPECT_TRUE(model->hasGoneAlone());

    // The hunter 99999 counts as a computer helper. It satisfies the check for friends or computer
    // helpers, yet its offer is still open until its id has been marked as sent.
    setPartners({99999});
    model->initHelperOffer();
    EXPECT_FALSE(model->hasGoneAlone());
    EXPECT_TRUE(model->isAllFriendOrNpc());
    EXPECT_FALSE(model->isAllOfferSent());
    model->setHelperOfferId(99999);
    EXPECT_TRUE(model->isAllOfferSent());

    // The hunter 7000000 is a player and no friend, so one such partner is enough to turn the
    // answer.
    setPartners({99999, 7000000});
    EXPECT_FALSE(model->isAllFriendOrNpc());
}

TEST_F(ResultPages, MissingThumbnailsFailOnceAndNeverBecomeReady)
{
    const auto model = std::make_shared<ViewModel::QuestResultViewModel>();
    // Two items without a picture stand between two that have one, so a mixture of successes and
    // failures is covered.
    model->getQuestResultDto()->materials = {{1, 1}, {987654, 1}, {987655, 1}, {2, 1}};
    int ready = 0, failed = 0;
    // The missing files are announced beforehand, since they are expected here.
    play("allow-miss file *98765*");
    model->fetchItemTexture([&] { ++ready; }, [&] { ++failed; });
    ASSERT_TRUE(runUntil([&] { return failed > 0; }));
    // Ten more frames would bring out a second failure call, or a late ready call from the
    // pictures that did load.
    frames(10);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ready, 0);
}

TEST_F(ResultPages, ListRowOffersAStranger)
{
    auto* row = showNode(View::QuestResultFriendListItemView::create());
    unsigned selected = 0;
    row->selectCallback = [&](const auto& partner, auto*) { selected = partner.id; };
    // This hunter is not a friend, so the row shows the reward and no friend icon, and its button
    // passes the hunter on to the callback.
    row->updateView(hunter(7000000));
    play("expect-text 100zeny\nexpect-no-node icon_friend\ntap selectButton");
    EXPECT_EQ(selected, 7000000u);
}

// Fights battles to reach the result scene the way the game does. The constructor points the route
// for quest results at the scene; a test may replace that route before it calls win().
class QuestResult : public testing::Test, public support::Quest {
public:
    QuestResult() { Routes::questResult = QuestResultScene::createScene; }

    void win(int areaQuestId, int helperCount)
    {
        // Auto battle is saved before the battle is entered, so the fight needs no touches. The
        // longer patience covers the battle alone and is set back afterwards.
        Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::AutoBattle, true);
        enterBattle(areaQuestId, helperCount);
        play("patience 280\nwait-scene QuestResultScene\npatience 30");
    }

    // Runs the action on the server's own record of the signed-in hunter, within an edit of its
    // world, both for changing that record and for looking at it.
    void onServer(const std::function<void(server::api::World&, server::api::Player&)>& action)
    {
        const auto id = Model::HunterModel::getInstance()->GetHunterId();
        server().edit([&](server::api::World& world) { action(world, world.player(id)); });
    }

    static bool isEnabled(const std::string& button)
    {
        // Casting to a reference throws when the node is not a ButtonView, so a wrong path fails
        // the test and does not pass for a disabled button.
        return dynamic_cast<View::ButtonView&>(*drive::findByPath(button).at(0)).isEnabled();
    }
};

TEST_F(QuestResult, LoneHunterSeesStatisticsAndEquipmentAndReturnsToTheMap)
{
    win(OneWave, 0);
    play("tap detailButton\nwait-node Text_BattleTime");
    // Touches on the statistics must not move the result on beneath them: after going back, the
    // result view has to be there still.
    for (int touch = 0; touch < 4; ++touch)
        player().tapAt(Anywhere);
    play("tap Button_Back\nexpect-node QuestResultView");
    // The number of touches up to the equipment page is left open. The 75 frames then let that
    // page start and finish by itself, so the last touch ends it.
    play("until node QuestResultExperienceView do tap-at 320 600\nframes 75\ntap-at 320 600");
    EXPECT_EQ(destination, "map");
}

TEST_F(QuestResult, PartnersAreAskedOneByOneOrAllAtOnce)
{
    // The party is changed between the end of the battle and the making of the scene. Entry 0 is
    // the hunter, so entries 2 and 3 are the second and third helpers: one becomes a player who is
    // no friend, the other a computer helper.
    Routes::questResult = [](const std::string& roomId) {
        auto party = Model::QuestBattleContext::Get()->getHunters();
        party.at(2).id = Stranger;
        party.at(3).id = ComputerStranger;
        Model::QuestBattleContext::Get()->setHunters(party);
        return QuestResultScene::createScene(roomId);
    };
    // Asks the server's table of friends, so a request counts once it has been stored and not when
    // the button changes.
    const auto hasAsked = [this](unsigned id) {
        bool asked = false;
        onServer([&](auto& world, auto& player) {
            asked = world.store.has(server::api::table::HunterFriends, player.id(), id);
        });
        return asked;
    };
    win(OneWave, 3);
    // The first helper is a friend and the third a computer helper, so neither has a button of its
    // own.
    play("until node button_close do tap-at 320 600\nwait-text 200Zeny\nexpect-no-node button_helper1\nexpect-no-node "
         "button_helper3");

    play("tap button_helper2\nwait-text さんにフレンド申請を送りますか？\ntap BtnOk");
    // The button is disabled when the request has gone through, which makes it the sign to look on
    // the server.
    ASSERT_TRUE(runUntil([] { return !isEnabled("button_helper2"); }));
    EXPECT_TRUE(hasAsked(Stranger));
    EXPECT_FALSE(hasAsked(ComputerStranger));

    play("tap button_Application\nwait-text パーティーメンバー全員に\ntap BtnOk");
    ASSERT_TRUE(runUntil([] { return !isEnabled("button_Application"); }));
    // A computer helper cannot be asked alone, but the request to the whole party includes it.
    EXPECT_TRUE(hasAsked(ComputerStranger));

    // Where the quest was entered from decides where closing leads; with None it is home.
    Model::QuestBattleContext::Get()->setTransitionFrom(Model::TransitionFrom::None);
    play("tap button_close");
    EXPECT_EQ(destination, "home");
}

TEST_F(QuestResult, OpeningAnAreaAsksForAReviewBeforeTheCountBegins)
{
    // Four clears in area 1 leave its boss as the next quest, so this win opens area 2. The
    // server's record is changed before the battle, because the result is worked out from it.
    onServer([](auto&, server::api::Player& player) {
        player.hunter.achieved_area_id = 1;
        player.hunter.achieved_area_quest_seq = 4;
    });
    win(ThreeWavesAndABoss, 3);
    play("tap BtnCopy\nwait-text ハンターIDをコピーしました！\ntap BtnOk\nframes 150");
    // After 150 frames the count would be well under way; it is still 0 because the dialog holds
    // it back.
    EXPECT_EQ(textAt("expText"), "0");

    // Declining also needs the server. The answer fails while it is down, and BtnOk sends it again
    // once the server is back.
    play("server down\ntap ReviewRequestLayer/cancel\nwait-node BtnOk\nserver up\ntap BtnOk");
    play("wait-no-node ReviewRequestLayer\nwait-node grid");
    // Turning the request down counts as an answer and is stored on the server.
    onServer([](auto&, server::api::Player& player) { EXPECT_TRUE(player.state.reviewAnswered); });
}

TEST_F(QuestResult, FailedFetchLeadsHome)
{
    // No quest was played in a room with this id, so there is no result to fetch.
    show(QuestResultScene::createScene("404"));
    play("wait-text クエストの結果の取得に失敗しました。\ntap BtnOk");
    // The destination may be set some frames after the tap, so it is waited for and not read at
    // once.
    ASSERT_TRUE(runUntil([&] { return destination == "home"; }));
}

} // namespace
