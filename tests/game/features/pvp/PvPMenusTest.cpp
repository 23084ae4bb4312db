/*
 * Plays the duel's menus by scripts of taps and waits in a running game, then checks both what the
 * screens show and what the local server has stored. Most tests set the server's state first, open
 * a frame, keep it in the fixture's `scene` and reach the current screen through `running`. The
 * table of reads opens one screen at a time, so that the fault and the request count belong to
 * that screen alone. The rematch tests also need a partner in a real room, and replace the battle
 * conductor so that a started duel is counted and not played.
 */
#include "game/features/pvp/PvPLogScene.h"
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPMatchingScene.h"
#include "game/features/pvp/PvPRankingScene.h"
#include "game/features/pvp/PvPResultScene.h"
#include "game/features/pvp/PvPScene.h"
#include "game/features/pvp/PvPShopScene.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPTopScene.h"
#include "game/model/api/PvPRequests.h"
#include "game/model/contexts/PvPStateManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/Routes.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Accounts.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "server/api/social/PvP.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

#include <atomic>

namespace QVN::PvP {
namespace {

using Model::Dto::BattleShopItemDto;
using Model::Dto::PvPResultDto;

/// The duel's menus in their frame, played with real touches against the real server.
class PvPMenus : public testing::Test, public support::Game {
protected:
    PvPMenus() { playAs("veteran"); }

    // Read from the client's own model, and used as the key into the server's tables, so both
    // sides speak of the same hunter.
    uint32_t me() { return Model::HunterModel::getInstance()->GetHunterId(); }

    // Sets `scene`, which `running` depends on. The 30 frames after the button appears let the
    // screen come in before a test taps it.
    void openTop()
    {
        scene = PvPScene::createWithTopScene();
        ASSERT_TRUE(scene);
        show(scene);
        play("wait-node button_matching\nframes 30");
    }

    template <class T>
    T* running() const
    {
        // Null when another kind of screen is running, so the same call checks which screen is up
        // and gives access to it. `scene` must be set first.
        return dynamic_cast<T*>(scene->getPvPDirector()->getRunningSubScene());
    }

    static bool visible(const std::string& path) { return !drive::findByPath(path).empty(); }

    // Looks the own record up in the world it is given, so it is called inside `server().edit`,
    // where that world is at hand.
    server::api::Player& player(server::api::World& world) { return world.player(me()); }

    // Set by `openTop` or by the test that builds its own frame. It does not follow a change of
    // the running scene, so a test that shows another frame must set it again.
    PvPScene* scene = nullptr;
};

TEST_F(PvPMenus, TheTopShowsTheOwnStandingAndWhileNoDuelIsHeldOnlyTheShopOpens)
{
    int32_t score = 0;
    // An unset score counts as 0, and the text awaited on the screen is built from this same
    // number.
    server().edit([&](server::api::World& world) { score = player(world).hunter.pvp_score.value_or(0); });
    openTop();
    play("wait-text-in rate/text " + std::to_string(score) + "\nshot pvp-top.png");
    EXPECT_TRUE(running<PvPTopScene>());

    // The server closes the event; the next answer that says so closes the buttons.
    server().edit([](server::api::World& world) { server::api::setPvPOpen(world, false); });
    // Which history comes back does not matter, so the callback ignores its arguments. The test
    // needs one finished answer, since closing the event on the server alone does not change the
    // client's state.
    bool answered = false;
    Model::API::PvPHistoryAllGetRequest({0}).send([&](bool, auto&, const auto&) { answered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    ASSERT_FALSE(PvPStateManager::getInstance()->pvpIsEnable());

    // Each round closes the notice and waits until its text has gone. Otherwise the next button's
    // wait would be met by the notice of the button before it.
    for (const char* button : {"button_ranking", "button_guild_ranking", "button_log", "button_matching"}) {
        play(std::string("tap ") + button + "\nwait-text 闘技場イベントは開催されていません。");
        play("tap SimpleDialogLayer/BtnOk\nwait-no-text 闘技場イベントは開催されていません。");
        EXPECT_TRUE(running<PvPTopScene>()) << button;
    }
    play("tap button_shop\nwait-node PvPShopListItemView");
    EXPECT_TRUE(running<PvPShopScene>());
}

TEST_F(PvPMenus, AnExchangeSpendsTheMedalsLowersTheLimitAndSendsThePresent)
{
    size_t presents = 0;
    server().edit([&](server::api::World& world) {
        // Chosen for both halves of the test: one exchange at 50 leaves 249 - 50 = 199, which is
        // one short of the 200 that the second offer costs.
        player(world).state.medals = 249;
        // Counted beforehand, because the account may already hold presents. The check below is
        // for one more than this, not for a fixed number.
        presents = world.store.all(server::api::table::HunterStocks, me()).size();
    });
    openTop();
    play("tap button_shop\nwait-text-in medal/text 249\nframes 30\nshot pvp-shop.png");

    // 20000 zeny: 50 medals, 10 times at most.
    play("wait-text-in PvPShopListItemView[1]/left_item/text 10\ntap PvPShopListItemView[1]\nwait-text 交換しますか？");
    play("frames 20\nshot pvp-shop-question.png\ntap PvPShopConfirmDialog/ok");
    play("wait-text 交換完了\nshot pvp-shop-exchanged.png\ntap SimpleDialogLayer/BtnOk");
    // The limit falls from 10 to 9 along with the medals, without the shop being opened again.
    play("wait-text-in medal/text 199\nwait-text-in PvPShopListItemView[1]/left_item/text 9");
    server().edit([&](server::api::World& world) {
        EXPECT_EQ(player(world).state.medals, 199);
        EXPECT_EQ(world.store.all(server::api::table::HunterStocks, me()).size(), presents + 1);
    });

    // 50 crystals cost 200: one short asks nothing of the server.
    play("tap PvPShopListItemView[3]\nwait-text 交換しますか？\ntap PvPShopConfirmDialog/ok");
    play("wait-text バトルメダルが不足しています。\ntap SimpleDialogLayer/BtnOk");
    // Still 199, so the refused exchange took nothing.
    server().edit([&](server::api::World& world) { EXPECT_EQ(player(world).state.medals, 199); });
}

TEST_F(PvPMenus, AnExchangeWhoseAnswerWasLostIsPaidOnceWhenRetriedAndAFailedListMayBeRetried)
{
    size_t presents = 0;
    server().edit([&](server::api::World& world) {
        // The first offer costs 10, so one payment leaves 90. A retry that paid again would leave
        // 80 and add a second present.
        player(world).state.medals = 100;
        presents = world.store.all(server::api::table::HunterStocks, me()).size();
    });
    // Set before the top opens, so that the shop's first reading of its list meets the failure.
    // The OK on the dialog then reads it again and fills the shop.
    play("server fail /battleshops/item/list");
    openTop();
    play("tap button_shop\nwait-node SimpleDialogLayer\nframes 10\nshot pvp-shop-list-failed.png");
    play("tap SimpleDialogLayer/BtnOk\nwait-node PvPShopListItemView\nwait-text-in medal/text 100");

    // The exchange is made, and its answer never arrives.
    server().addFault({.path = "/battleshops/item/purchase", .status = 0, .served = true});
    play("tap PvPShopListItemView[0]\nwait-text 交換しますか？\ntap PvPShopConfirmDialog/ok");
    play("wait-node SimpleDialogLayer/BtnOk\ntap SimpleDialogLayer/BtnOk\nwait-text 交換完了");
    play("tap SimpleDialogLayer/BtnOk\nwait-text-in medal/text 90\nframes 10");
    // Both the failed attempt and the retry must have ended their loading, or the indicator would
    // still cover the shop.
    EXPECT_FALSE(visible("ShortLoadingLayer"));
    server().edit([&](server::api::World& world) {
        EXPECT_EQ(player(world).state.medals, 90);
        EXPECT_EQ(world.store.all(server::api::table::HunterStocks, me()).size(), presents + 1);
    });
}

TEST_F(PvPMenus, AnOffersRowShowsWhatIsLeftAndOpensOnlyWhileItCanBeBought)
{
    // Handed to `setData` as the current time, so the days left do not depend on the real clock.
    constexpr unsigned Now = 1'000'000;
    // The two flags tell whether the limit and the days are visible, and the two strings what
    // their labels hold. The strings are compared even for a hidden part, which must then be
    // empty.
    struct Case {
        int buyLimit;
        unsigned timeLimit;
        bool limitShown, daysShown;
        const char *limit, *days;
        bool enabled;
    };
    // Days are rounded up: 90,000 seconds are a little over one day of 86,400 and show 2, while
    // exactly 86,400 show 1. An end that has passed shows 0 and not a negative count.
    const Case cases[] = {
        {-1, 0, false, false, "", "", true},            // unlimited and without end
        {0, 0, true, false, "0", "", false},            // sold out
        {3, Now - 1, true, true, "3", "0", false},      // over
        {3, Now + 90'000, true, true, "3", "2", true},  // a part of a day counts whole
        {-1, Now + 86'400, false, true, "", "1", true}, // one day exactly
    };
    View::PvPShopListItemView* item = showNode(View::PvPShopListItemView::create());
    ASSERT_TRUE(item);
    for (const Case& c : cases) {
        BattleShopItemDto offer{1,          {Model::Dto::InventoryType::Item, 13, 3000}, "3000ゼニー", 10, c.buyLimit,
                                c.timeLimit};
        // The same item takes every case in turn, so each call must also undo the one before: the
        // fourth offer has to enable the row that the second and third disabled.
        item->setData(offer, Now);
        // A label that is not found reads as "?", which no case expects, so the comparison fails
        // instead of the test crashing on a null pointer.
        const auto text = [item](const char* path) {
            auto* label = childOf<engine::Text>(item->getNormalView(), path);
            return label ? label->getString() : std::string("?");
        };
        const auto shown = [item](const char* path) { return childOf(item->getNormalView(), path)->isVisible(); };
        EXPECT_EQ(shown("container/left_item"), c.limitShown) << c.buyLimit;
        EXPECT_EQ(shown("container/left_time"), c.daysShown) << c.timeLimit;
        EXPECT_EQ(text("container/left_item/text"), c.limit);
        EXPECT_EQ(text("container/left_time/text"), c.days);
        EXPECT_EQ(item->isEnabled(), c.enabled) << c.buyLimit << " " << c.timeLimit;
    }
}

TEST_F(PvPMenus, TheRankingSwitchesItsListsOpensOtherHuntersAndPushesItsRewards)
{
    openTop();
    play("tap button_ranking\nwait-node list/PvPRankingListItem\nframes 30\nshot pvp-ranking.png");
    auto* ranking = running<PvPRankingScene>();
    ASSERT_TRUE(ranking);
    // The two lists share the screen and are told apart by position: the shown one stands at x
    // 320, the other is parked far outside at 10000.
    const auto x = [ranking](const char* name) {
        return childOf(ranking->getChildren().front(), std::string("container/") + name)->getPositionX();
    };
    EXPECT_EQ(x("list"), 320);
    EXPECT_EQ(x("list_self"), 10000);

    play("tap SecondHeaderView/button_self");
    // Checked right after the tap, with no wait, to prove that the lists slide and do not jump.
    EXPECT_TRUE(ranking->isSwitching());
    ASSERT_TRUE(runUntil([&] { return !ranking->isSwitching(); }));
    EXPECT_EQ(x("list"), 10000);
    EXPECT_EQ(x("list_self"), 320);
    play("frames 10\nshot pvp-ranking-own.png");

    // Halfway back, the slide turns round from where it is.
    play("tap SecondHeaderView/button_top50\nframes 3\ntap SecondHeaderView/button_self");
    // The second tap came 3 frames into the slide. Once all movement has ended, the type and the
    // position must both name the own list.
    ASSERT_TRUE(runUntil([&] { return !ranking->isSwitching(); }));
    EXPECT_EQ(ranking->getShownType(), PvPRankingScene::SelfList);
    EXPECT_EQ(x("list_self"), 320);

    // The own row opens nothing; another hunter's opens the status, whose back comes back here.
    play("tap list_self/PvPRankingListItem/youMark\nframes 20");
    // Nothing can be awaited for a tap without effect, so 20 frames pass first to give a wrongly
    // opened status the time to appear.
    EXPECT_FALSE(visible("OtherStatusScene"));
    play("tap SecondHeaderView/button_top50");
    ASSERT_TRUE(runUntil([&] { return !ranking->isSwitching(); }));
    play("tap list/PvPRankingListItem[0]\nwait-scene OtherStatusScene\nframes 20\ntap SecondHeaderView/Back");
    play("wait-node list/PvPRankingListItem\nframes 20");
    // Compares the pointer, not just the type: coming back must find the same ranking screen and
    // not a new one.
    EXPECT_EQ(running<PvPRankingScene>(), ranking);

    play("tap button_reward\nwait-node RankingRewardListItemView\nframes 30\nshot pvp-ranking-rewards.png");
    EXPECT_TRUE(running<PvPRankingRewardScene>());
    play("tap SecondHeaderView/Back\nwait-no-node RankingRewardListItemView\nframes 20");
    // The rewards are pushed over the ranking, so their back button uncovers the same object
    // again.
    EXPECT_EQ(running<PvPRankingScene>(), ranking);
}

TEST_F(PvPMenus, TheBattleLogShowsEachOutcomeAndOpensTheOpponent)
{
    openTop();
    play("tap button_log\nwait-node PvPLogListItemView\nframes 40\nshot pvp-log.png");
    auto* log = running<PvPLogScene>();
    ASSERT_TRUE(log);
    for (const auto& row : drive::findByPath("PvPLogListItemView")) {
        // Each visible icon adds 1. A row with no outcome would give 0 and one with two outcomes
        // 2, so both mistakes fail against 1.
        int icons = 0;
        for (const char* icon : {"icon_win", "icon_lose", "icon_draw"})
            icons += childOf(row, std::string("container/") + icon)->isVisible();
        EXPECT_EQ(icons, 1);
    }
    play("tap PvPLogListItemView[0]\nwait-scene OtherStatusScene\nframes 20\ntap SecondHeaderView/Back");
    play("wait-node PvPLogListItemView\nframes 10");
    // The log that was left for the opponent's status is still the same object after the way back.
    EXPECT_EQ(running<PvPLogScene>(), log);
}

TEST_F(PvPMenus, AMedalCountThatCannotBeReadAgainStaysAsItWasLastRead)
{
    // The first visit to the shop reads this number, which becomes the last known count that the
    // failed reading later must not wipe out.
    server().edit([&](server::api::World& world) { player(world).state.medals = 64; });
    openTop();
    play("tap button_shop\nwait-text-in medal/text 64\ntap SecondHeaderView/Back\nwait-node button_shop");
    // Five minutes on, the shop reads the count again, and the server is gone.
    play("frames 9100\nserver down\ntap button_shop\nwait-node SimpleDialogLayer/BtnCancel\ntap "
         "SimpleDialogLayer/BtnCancel");
    // The offers report that they could not be read, yet the medals keep 64. Had the count never
    // been read, it would show ---- as in the Medals row of `MenuReads`.
    play("wait-text 読み込めませんでした。\nwait-no-node ShortLoadingLayer\nexpect-text-in medal/text 64");
}

/// A read of the menus: the request it sends, its screen opened alone in the frame, what its answer brings, its own
/// message for a failure whose result makes no dialog, and what shows once that is given up.
struct MenuRead {
    const char* name;
    // The part of the address that the fault is set on. Two rows may share it, as Standing and
    // Medals do.
    const char* path;
    // Filled with an instance of `alone`, so that screens of different types fit into one table.
    PvPBaseSubScene* (*open)(PvPScene*);
    // A line of script that succeeds once the read's data is on the screen.
    const char* filled;
    const char* message;
    // Tells how the dialog with the read's own message is closed: with Cancel where it offers a
    // retry, otherwise with OK.
    bool retriable;
    // Also script, and it may hold several lines: the medals expect both a notice and dashes in
    // place of the count.
    const char* givenUp;
};

template <class T>
PvPBaseSubScene* alone(PvPScene* scene)
{
    // `Back` is passed as a default value, since a screen opened this way has no screen before it
    // to return to.
    return CreateSubSceneHelperV2<T>::createSubScene(scene->getPvPDirector(), scene->getPvPSceneManager(),
                                                     typename T::Back());
}

// The scripts in the table below spell these numbers out as 1234 and 77, so they must be changed
// together.
constexpr int Score = 1234, Medals = 77;

// The shop has two rows because it makes two reads, medals and offers. The path decides which of
// them fails while the other is answered.
const MenuRead MenuReads[] = {
    {"Standing", "/pvp/hunters/", alone<PvPTopScene>, "wait-text-in rate/text 1234", "戦績の取得に失敗しました。", true,
     "wait-text-in rate/text ----"},
    {"Medals", "/pvp/hunters/", alone<PvPShopScene>, "wait-text-in medal/text 77",
     "所持バトルメダルデータの取得に失敗しました。", true,
     "wait-text 読み込めませんでした。\nwait-text-in medal/text ----"},
    {"Offers", "/battleshops/item/list", alone<PvPShopScene>, "wait-node PvPShopListItemView",
     "報酬データの取得に失敗しました。", true, "wait-text 読み込めませんでした。"},
    {"Ranking", "/rankings/", alone<PvPRankingScene>, "wait-node list/PvPRankingListItem",
     "ランキングデータの取得中にエラーが発生しました。", false, "wait-text 読み込めませんでした。"},
    {"Rewards", "/reward/list/get", alone<PvPRankingRewardScene>, "wait-node RankingRewardListItemView",
     "不明なエラーが発生しました。", false, "wait-text 読み込めませんでした。"},
    {"Log", "/pvp/histories/", alone<PvPLogScene>, "wait-node PvPLogListItemView", "不明なエラーが発生しました。",
     false, "wait-text 読み込めませんでした。"},
};

class PvPMenuReads : public PvPMenus, public testing::WithParamInterface<MenuRead> {
protected:
    // Runs before any screen is opened, so that its first successful read already brings the
    // numbers that the table waits for.
    PvPMenuReads()
    {
        server().edit([&](server::api::World& world) {
            player(world).hunter.pvp_score = Score;
            player(world).state.medals = Medals;
        });
    }

    /// The first of the read's requests gets `fault`; every one is counted.
    void strike(server::LocalServer::Fault fault)
    {
        // Path, count and condition are overwritten here, so callers fill in just the kind of
        // failure, such as the status.
        fault.path = GetParam().path;
        // The fault must stay in place after it has struck, because its condition is also what
        // counts the later requests.
        fault.times = -1;
        // The first request raises `sent` to 1 and fails. The second raises it to 2, no longer
        // matches, and is answered normally.
        fault.when = [this](const std::string&, const std::string&) { return ++sent == 1; };
        server().addFault(std::move(fault));
    }

    void open()
    {
        // Skips the top screen on purpose: it reads from the same path as the shop's medals, and
        // would take the fault and add to the count before the shop had opened.
        scene = PvPScene::create();
        PvPBaseSubScene* screen = GetParam().open(scene);
        ASSERT_TRUE(screen);
        scene->startSceneImpl(screen);
        show(scene);
    }

    static size_t dialogs() { return drive::findByPath("SimpleDialogLayer").size(); }

    // Raised from within the fault's condition and read by the test, hence atomic.
    std::atomic<int> sent = 0;
};

TEST_P(PvPMenuReads, AFailureIsShownOnceAndItsRetryReadsOnceMore)
{
    strike({});
    open();
    // The extra 30 frames give a second dialog for the same failure the time to appear before the
    // dialogs are counted.
    play("wait-node SimpleDialogLayer\nframes 30");
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_EQ(sent, 1);
    play(std::string("tap SimpleDialogLayer/BtnOk\n") + GetParam().filled + "\nwait-no-node ShortLoadingLayer");
    // The failed request and one retry. More would mean that the screen repeats the read by
    // itself.
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(dialogs(), 0u);
}

TEST_P(PvPMenuReads, AnAnswerThatLacksWhatTheScreenNeedsShowsItsOwnMessageAndGivenUpTheScreenSaysSo)
{
    // The request itself succeeds, so no dialog for a failed connection appears and the screen
    // must notice for itself that its data is not there.
    strike({.status = 200});
    open();
    const std::string shot = std::string("shot pvp-read-") + GetParam().name;
    play(std::string("wait-text ") + GetParam().message + "\nframes 10\n" + shot + "-failed.png");
    EXPECT_EQ(dialogs(), 1u);
    play(GetParam().retriable ? "tap SimpleDialogLayer/BtnCancel" : "tap SimpleDialogLayer/BtnOk");
    play(std::string(GetParam().givenUp) +
         "\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 30\n" + shot + "-given-up.png");
    // Giving up must not ask the server again.
    EXPECT_EQ(sent, 1);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, PvPMenuReads, testing::ValuesIn(MenuReads),
                         [](const auto& each) { return each.param.name; });

TEST_F(PvPMenus, AReadLeavesTheScreenToThePlayerAndOnceItsScreenHasGoneItsFailureShowsNothing)
{
    openTop();
    // Used up by the read that is abandoned, which is why the log opens normally at the end of the
    // test.
    server().addFault({.path = "/pvp/histories/"});
    // The slow answer keeps the read under way while the player leaves. The 90 frames after the
    // delay is lifted leave room for the late failure to show itself.
    play("server slow 3000\ntap button_log\nwait-node ShortLoadingLayer\nframes 20\ntap SecondHeaderView/Back");
    play("wait-node button_matching\nserver slow 0\nframes 90");
    EXPECT_FALSE(visible("SimpleDialogLayer"));
    EXPECT_TRUE(running<PvPTopScene>());
    play("tap button_log\nwait-node PvPLogListItemView");
}

class PvPResult : public PvPMenus {
protected:
    // The own hunter wins, climbing from rank 12 to 9 and gaining 10 medals. The opponent gains 2
    // and has no rank before and 0 after, which covers both forms of being unranked.
    PvPResultDto decided()
    {
        PvPResultDto result{PvPResultDto::Decided, me()};
        result.player_1 = {me(), 12, 9, 10};
        result.player_2 = {server::api::FirstComputerOpponentId, std::nullopt, 0, 2};
        return result;
    }

    // Returns null when the screen cannot be made from the result, and then shows nothing, so
    // callers assert on it before they play on.
    PvPResultScene* openResult(const PvPResultDto& result)
    {
        scene = PvPScene::create();
        auto* screen = CreateSubSceneHelperV2<PvPResultScene>::createSubScene(scene->getPvPDirector(),
                                                                              scene->getPvPSceneManager(), result);
        if (!screen)
            return nullptr;
        scene->startSceneImpl(screen);
        show(scene);
        play("wait-node button_rematch\nframes 30");
        return screen;
    }
};

TEST_F(PvPResult, TheWinnerAndTheLoserShowTheirMedalsAndRanksAndARematchNeedsTheOpponent)
{
    ASSERT_TRUE(openResult(decided()));
    play("wait-text-in winner/container/gained_coin 10\nwait-text-in winner/container/rank_before 12");
    play("wait-text-in winner/container/rank_after 9\nwait-text-in loser/container/gained_coin 2");
    // No rank and rank 0 alike.
    play("wait-text-in loser/container/rank_before ----\nwait-text-in loser/container/rank_after ----");
    play("shot pvp-result.png");

    // Nobody else is in the room.
    play("tap button_rematch\nwait-text 相手が既に退出しています。\ntap SimpleDialogLayer/BtnOk");
    play("frames 5");
    // Looked up after the notice has been closed: the button stays on the screen but can no longer
    // be used.
    auto* rematch =
        childOf<View::ButtonView>(running<PvPResultScene>()->getChildren().front(), "container/button_rematch");
    ASSERT_TRUE(rematch);
    EXPECT_FALSE(rematch->isEnabled());

    play("tap button_leave\nwait-node button_matching");
    EXPECT_TRUE(running<PvPTopScene>());
}

TEST_F(PvPResult, ADrawPutsTheOwnHunterFirstAndAnUnknownOutcomeMakesNoScreen)
{
    PvPResultDto draw = decided();
    draw.defeat_type = PvPResultDto::Draw;
    // Puts the own hunter second in the result. The 10 medals are still expected in the first
    // place, so the screen must order the two by id and not take them as they come.
    std::swap(draw.player_1, draw.player_2);
    ASSERT_TRUE(openResult(draw));
    play("wait-text-in draw1/container/gained_coin 10\nwait-text-in draw2/container/gained_coin 2");
    play("shot pvp-result-draw.png");

    PvPResultDto odd = decided();
    // Neither a decision nor a draw. The helper has to return null, and the frame that shows the
    // draw lends it the director and manager it needs.
    odd.defeat_type = 3;
    EXPECT_FALSE(CreateSubSceneHelperV2<PvPResultScene>::createSubScene(scene->getPvPDirector(),
                                                                        scene->getPvPSceneManager(), odd));
}

TEST_F(PvPResult, WithoutTheRoomTheLoadingScreenLeadsToTheTop)
{
    // The player has not joined any room here, so the loading screen has no duel to ask about and
    // must lead out with a notice.
    scene = PvPScene::createWithResultScene();
    ASSERT_TRUE(scene);
    show(scene);
    play("wait-text サーバーから切断されました。トップ画面に戻ります。\ntap SimpleDialogLayer/BtnOk");
    play("wait-node button_matching");
    EXPECT_TRUE(running<PvPTopScene>());
}

/// After a duel in a real room with a partner on a bare room client.
class PvPRematch : public PvPResult {
protected:
    PvPRematch()
    {
        // With no sleeping, and a clock that moves on one interval at each call, the matching
        // logic takes its steps at once instead of in real time.
        PvPMatchingLogic::sleepUntil = [](PvPMatchingLogic::Nanoseconds) {};
        PvPMatchingLogic::clock = [] {
            // Static, so the time keeps growing from one test to the next and never jumps back.
            static PvPMatchingLogic::Nanoseconds time = 0;
            return time += PvPMatchingLogic::Interval;
        };
        // The member `conductor` is already built when the constructor's body runs, so its address
        // may be handed out. It is taken back in the destructor.
        PvPBattleConductor::instance() = [this] { return &conductor; };
        // The account and its session must exist before the partner's client starts under that id.
        partnerId = server().account("partner").hunterId;
        server().edit([this](server::api::World& world) { server::api::openSession(world, partnerId); });
        partner.emplace(server(), int(partnerId));
    }

    /// Meets the partner in the matching room, and the room reports the duel as won by the player.
    void fightAndWin()
    {
        // A failed assertion leaves just the function it stands in, so the wrapper is needed to
        // stop here too.
        ASSERT_NO_FATAL_FAILURE(winInTheRoom());
        show(PvPScene::createWithResultScene());
        play("wait-node button_rematch\nframes 30");
        // `scene` still points to the matching frame that `winInTheRoom` opened. Without this,
        // `running` would ask the wrong frame.
        scene = dynamic_cast<PvPScene*>(engine::director().getRunningScene());
    }

    void winInTheRoom()
    {
        // The partner opens the room first, so that the player's matching finds a duel to join.
        ASSERT_EQ(partner->createDuel(Room), 0);
        scene = PvPScene::create();
        auto* matching = CreateSubSceneHelperV2<PvPMatchingScene>::createSubScene(
            scene->getPvPDirector(), scene->getPvPSceneManager(), PvPMatchingScene::LeaveFunction());
        scene->startSceneImpl(matching);
        show(scene);
        // Both must have their place in the room before the battle is recorded, as the result is
        // asked for from within it.
        ASSERT_TRUE(runUntil([] { return PvPMatchingRoomManager::getInstance()->positionCount() == 2; }));
        server().edit([this](server::api::World& world) {
            // The own id stands here twice, as one of the two fighters and as the winner.
            server::api::recordPvPBattle(world, {Room, partnerId, me(), me(), world.now});
        });
    }

    void partnerReady()
    {
        // Readiness for a rematch travels as the same message as in the matching room. The step
        // that follows lets the partner's client carry it out.
        partner->send(Photon::SendCode::PvPMatchingReadyUpdate, {nByte(Photon::PvPReadyType::Ready)});
        partner->step();
    }

    ~PvPRematch() override
    {
        // The machine is reset while the conductor still exists, and the hook is cleared before
        // the members are destroyed, so nothing is left pointing to this fixture.
        StateMachine::resetRoot();
        PvPBattleConductor::instance() = nullptr;
    }

    /// Counts the battles that the machine starts.
    struct Conductor : PvPBattleConductor {
        explicit Conductor(int& started) : started(started) {}
        // The sole call that counts: it raises `rematches` through the reference, and no battle
        // scene opens.
        void runScene() override { ++started; }
        void startBattleScene() override {}
        // No battle is ever played, so there is neither an outcome nor a hunter to hand out.
        BattleResult getResult() const override { return BattleResult::None; }
        std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const override { return nullptr; }
        std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const override { return nullptr; }
        PvPBattleSender* getSender() const override { return nullptr; }
        int& started;
    };

    // Names both the real room and the recorded battle. They must agree for the result screen to
    // find the duel it was fought in.
    static constexpr const char* Room = "pvp-91";
    uint32_t partnerId = 0;
    // Optional because it needs `partnerId`, which is known only once the constructor has made the
    // account.
    std::optional<support::RoomGuest> partner;
    int rematches = 0;
    Conductor conductor{rematches};
};

TEST_F(PvPRematch, TheResultOfTheRoomsDuelShowsItsMedalsAndARematchStartsOnlyWhenBothAsk)
{
    fightAndWin();
    play("wait-text-in winner/container/gained_coin 10\nwait-text-in loser/container/gained_coin 2");
    play("shot pvp-result-of-the-room.png");

    play("tap button_rematch\nwait-node winner/container/icon_rematch\nframes 30");
    // The own request has been shown for 30 frames by now, so a machine that started on one
    // request would already have counted.
    EXPECT_EQ(rematches, 0) << "the partner has not asked yet";
    partnerReady();
    play("wait-node loser/container/icon_rematch");
    ASSERT_TRUE(runUntil([&] { return rematches > 0; }));
    EXPECT_EQ(rematches, 1);
}

TEST_F(PvPRematch, AnOpponentWhoLeavesWithdrawsTheOwnRequest)
{
    fightAndWin();
    play("tap button_rematch\nwait-node winner/container/icon_rematch");
    partner->client.opLeaveRoom();
    partner->step();
    play("wait-text 相手が退出しました。\nshot pvp-result-opponent-left.png\ntap SimpleDialogLayer/BtnOk\nframes 5");
    // The request is withdrawn along with its icon, and the button is disabled, since nobody is
    // left to answer it.
    EXPECT_FALSE(visible("winner/container/icon_rematch"));
    auto* rematch =
        childOf<View::ButtonView>(running<PvPResultScene>()->getChildren().front(), "container/button_rematch");
    ASSERT_TRUE(rematch);
    EXPECT_FALSE(rematch->isEnabled());
    EXPECT_EQ(rematches, 0);
}

TEST_F(PvPRematch, AResultThatCannotBeReadOffersItsRetryWhichWorksOnceTheServerIsBack)
{
    ASSERT_NO_FATAL_FAILURE(winInTheRoom());
    // Two failures: the first reading and the first retry. The second retry gets through.
    server().addFault({.path = "/game/", .times = 2});
    show(PvPScene::createWithResultScene());
    play("wait-node SimpleDialogLayer/BtnOk\nframes 20\nshot pvp-result-unread.png\ntap SimpleDialogLayer/BtnOk");
    // Back, and slow.
    play("wait-node SimpleDialogLayer/BtnOk");
    // Set while the second dialog is open, so that just the last reading is slow and its loading
    // indicator has to come and go.
    server().setDelay(std::chrono::milliseconds(1500));
    play("tap SimpleDialogLayer/BtnOk\nwait-text-in winner/container/gained_coin 10\nwait-no-node ShortLoadingLayer");
}

TEST_F(PvPRematch, AResultGivenUpOnTheServersDialogLeadsToTheTopAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(winInTheRoom());
    // A failed request brings the general dialog for connection errors. Cancelling that one leads
    // straight to the top, without a further notice.
    server().addFault({.path = "/game/"});
    show(PvPScene::createWithResultScene());
    play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel");
    play("wait-node button_matching\nwait-no-node ShortLoadingLayer\nframes 20\nshot pvp-result-given-up.png");
    scene = dynamic_cast<PvPScene*>(engine::director().getRunningScene());
    ASSERT_TRUE(scene);
    EXPECT_TRUE(running<PvPTopScene>());
}

TEST_F(PvPRematch, AnAnswerWithoutTheResultShowsTheScreensOwnMessageAndANoticeBeforeTheTop)
{
    ASSERT_NO_FATAL_FAILURE(winInTheRoom());
    // An answer that succeeds but carries no result: unlike a failed request, it brings the
    // screen's own message and, after Cancel, one more notice.
    server().addFault({.path = "/game/", .status = 200});
    show(PvPScene::createWithResultScene());
    play("wait-text 戦闘結果の取得に失敗しました。\nframes 10\nshot pvp-result-unread-own.png\ntap "
         "SimpleDialogLayer/BtnCancel");
    // The top must not appear behind the notice, but wait until it has been confirmed.
    play("wait-text トップ画面に戻ります。\nexpect-no-node button_matching\ntap SimpleDialogLayer/BtnOk");
    play("wait-node button_matching\nwait-no-node ShortLoadingLayer");
}

/// A screen of the frame that waits for its data before it comes in.
class WaitingScreen : public PvPBaseSubScene, public HoldsLayout<WaitingScreen> {
public:
    // Borrowed from the battle log, as the tests need just some layout whose container fades in.
    static constexpr const char* Layout = "PvP/BattleLogScene.csb";
    using PvPBaseSubScene::init;
    // The unused number sets this apart from the inherited `init` and is what the helper passes
    // on. Returning false makes the creation fail.
    bool init(Director* director, IPvPSceneManager* manager, int)
    {
        if (!PvPBaseSubScene::init(director, manager) || !setLayout(createLayout(), Layout, "待機"))
            return false;
        // Called once the layout is in place, and holds the screen back until a test calls
        // `endDelayIn`.
        beginDelayIn();
        return true;
    }
    engine::Node* container() const { return childOf(getChildren().front(), "container"); }
    using PvPBaseSubScene::hasPushedScene;
    using PvPBaseSubScene::popScene;
    using PvPBaseSubScene::pushScene;
};

class PvPFrame : public PvPMenus {
protected:
    WaitingScreen* openWaiting()
    {
        scene = PvPScene::create();
        auto* screen = CreateSubSceneHelperV2<WaitingScreen>::createSubScene(scene->getPvPDirector(),
                                                                             scene->getPvPSceneManager(), 0);
        scene->startSceneImpl(screen);
        show(scene);
        // Long enough for a screen that did not wait to have come in, so the opacity of 0 checked
        // afterwards means that it was held.
        frames(30);
        return screen;
    }
};

TEST_F(PvPFrame, AScreenWaitsOnTheFirstFrameOfItsInUntilItsDataHasCome)
{
    WaitingScreen* screen = openWaiting();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->container()->getOpacity(), 0) << "paused where its in begins";
    screen->endDelayIn();
    frames(30);
    EXPECT_EQ(screen->container()->getOpacity(), 255);
}

TEST_F(PvPFrame, TheIndicatorFollowsBothCountsAndLeavesWithItsScreen)
{
    WaitingScreen* screen = openWaiting();
    screen->endDelayIn();
    // The two counts go to 1 and 0, then 1 and 1, then 0 and 1, where the indicator must stay, and
    // at last 0 and 0, where it must leave.
    screen->beginShortLoading();
    screen->beginShortLoadingWithoutUILock();
    screen->endShortLoading();
    frames(2);
    EXPECT_TRUE(visible("ShortLoadingLayer")) << "one loading is still under way";
    screen->endShortLoadingWithoutUILock();
    screen->endShortLoadingWithoutUILock(); // one too many changes nothing
    frames(2);
    EXPECT_FALSE(visible("ShortLoadingLayer"));

    // A screen replaced while it loads takes its indicator with it.
    screen->beginShortLoading();
    // Deliberately without an end for the loading just begun: nobody will call it once the screen
    // has been replaced.
    screen->createAndReplacePvPSubScene<PvPTopScene>(PvPTopScene::Back());
    play("wait-node button_matching\nframes 30");
    EXPECT_FALSE(visible("ShortLoadingLayer"));
}

TEST_F(PvPFrame, AScenePushedOverTheFrameIsPoppedOnce)
{
    WaitingScreen* screen = openWaiting();
    screen->endDelayIn();
    frames(20);
    EXPECT_TRUE(screen->pushScene(engine::Scene::create()));
    EXPECT_FALSE(screen->pushScene(engine::Scene::create())) << "one at a time";
    frames(2);
    screen->popScene();
    // The second call has nothing left to pop. If it popped all the same, it would take the frame
    // itself away, and `scene` would no longer be running.
    screen->popScene();
    frames(2);
    EXPECT_EQ(engine::director().getRunningScene(), scene);
    EXPECT_FALSE(screen->hasPushedScene());
}

} // namespace
} // namespace QVN::PvP
