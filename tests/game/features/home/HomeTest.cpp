/*
 * Tests the home scene and the screens reached from it: stage and hunter, ticker, login bonuses,
 * web pages and rankings. The fixture is itself the game, so tests call its play, show and frames
 * directly and look nodes up by type. Signing in and loading the seen tutorials come first, and
 * tests of the whole scene then enter it and close the pop-ups. View models and small helpers are
 * checked by their values, without the home scene.
 */
#include "game/features/home/LoginBonusViewModels.h"
#include "game/features/home/LoginBonusViews.h"
#include "game/features/home/MypageAvatar.h"
#include "game/features/home/MypageBGView.h"
#include "game/features/home/MypageScene.h"
#include "game/features/home/SmallScreens.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/contexts/QuestMapPosition.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/UserModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/hunters/PvPBaseHunterView.h"
#include "game/ui/ranking/RankingLayer.h"
#include "game/ui/ranking/RankingListView.h"
#include "game/ui/ranking/RankingRewardListView.h"
#include "game/ui/web/CustomWebview.h"
#include "game/ui/web/WebPageLayers.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Accounts.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

struct Home : testing::Test, support::Game {
    Home()
    {
        playAs();
        // As the router does before every first entry: the home then knows that its tips have been seen.
        TutorialAchievementManager::getInstance()->getAchieved([](const auto&) {});
        // The callback above does nothing, so these frames are what gives the answer time to
        // arrive.
        frames(10);
    }

    // Enters the home and closes the news, the dialog and both login bonuses, since a pop-up left
    // open would take the touches meant for the stage. The hunter's node marks the home as ready.
    void enter()
    {
        show(MypageScene::createScene());
        play("tap InformationLayer/BtnOk\ntap-text 閉じる\ntap LoginBonusView/button_ok\n"
             "tap LimitedTimeLoginBonusView/button_ok\nwait-node MypageAvatar");
    }

    // Takes the first match. With no match at(0) throws, and with a node of another type the cast
    // to a reference throws, so a test cannot go on with a null.
    template <class T>
    static T& find(const std::string& path)
    {
        return dynamic_cast<T&>(*drive::findByPath(path).at(0));
    }
};

TEST_F(Home, TheHunterAnswersTouchesInTurnButNotWhileItMoves)
{
    enter();
    const auto& hunter = find<MypageAvatar>("MypageAvatar");
    const std::string idle = hunter.getMotionName();
    // Four reactions take turns, and the fifth entry checks that the first comes round again.
    for (const char* reaction : {"stretch", "walk_2", "joy", "sad", "stretch"}) {
        // The second tap falls while the first reaction is still playing. If it counted, the
        // motion would already be one further than expected.
        play("tap-at 320 560\ntap-at 320 560");
        EXPECT_EQ(hunter.getMotionName(), reaction);
        // The next pair of taps has to wait for the idle motion, or both of them would be ignored.
        ASSERT_TRUE(runUntil([&] { return hunter.getMotionName() == idle; }));
    }
}

TEST_F(Home, TheTickerRunsAndTheStagePansWhenLeftAlone)
{
    enter();
    const auto& ticker = find<engine::Text>("ChatText");
    // A copy, since the label's own text changes while the test waits.
    const std::string first = ticker.getString();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(runUntil([&] { return ticker.getString() != first; }));

    const auto& stage = find<View::MypageBGView>("MypageBGView");
    EXPECT_NEAR(stage.getScrollPosition(), 0.5, 0.05);
    // The stage moves only after it has been left alone for a while, so the limit for waiting is
    // raised before the next wait.
    play("patience 90");
    // The stage starts in the middle at 0.5, so it has to get below 0.2 or above 0.8.
    EXPECT_TRUE(runUntil([&] { return std::abs(stage.getScrollPosition() - 0.5f) > 0.3f; }));
}

TEST_F(Home, TheStageIsTheAreaOnTheQuestMapOrElseTheLatestQuests)
{
    bool answered = false;
    // The callback gets null for stage 0 and has to run inside create, since no frame passes
    // before the check. A real stage would leave the flag false.
    View::MypageBGView::create(0u, [&](View::MypageBGView* stage) { answered = !stage; });
    EXPECT_TRUE(answered) << "stage 0 answers at once, and with nothing";

    // A reference into the shared quest map position: setting it to -1 leaves no area chosen, and
    // the old value is put back at the end of the test.
    int& area = Model::QuestMapPosition::current().areaId;
    const int before = std::exchange(area, -1);
    // A copy, so the area set here does not reach the hunter model.
    Model::Dto::HunterDto hunter = Model::HunterModel::getInstance()->GetHunter();
    hunter.latest_quest.area_id = 3;
    answered = false;
    auto* manager = showNode(View::MypageBGViewManager::create(hunter, [&](View::MypageBGView* stage) {
        answered = true;
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->replaceAvatar(engine::Node::create(), 1));
        // The second argument has a limit: 1 is taken, 11 is refused with false.
        EXPECT_FALSE(stage->replaceAvatar(engine::Node::create(), 11));
    }));
    // Checked before the wait, so the area is already set when create returns and not only once
    // the stage has loaded.
    EXPECT_EQ(area, 3) << "the quest map opens where the home stands";
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_EQ(manager->getChildren().size(), 1u) << "the stage has taken the black placeholder's place";
    area = before;
}

TEST_F(Home, AnEntryWithoutAServerCanBeRetried)
{
    play("server down");
    show(MypageScene::createScene());
    // QuestButton stands for a finished entry: it is absent while the error dialog is up and
    // appears once BtnOk has tried again with the server back.
    play("wait-node SimpleDialogLayer\nexpect-no-node QuestButton\nserver up\ntap BtnOk\nwait-node QuestButton");
}

/// Today's gift of a content bonus, whose row ids are the bonus id times 1000 plus the day. The quantity differs from
/// the master row's, to tell which of the two is shown.
Model::Dto::LoginBonusRoundDto roundOn(uint32_t bonus, uint32_t round, uint32_t day)
{
    Model::Dto::LoginBonusRoundDto today{.id = bonus, .round = round};
    // For example, roundOn(1, 2, 3) is the third day in the second round of bonus 1, with the row
    // id 1003.
    today.incentives = {.id = bonus * 1000 + day,
                        .login_bonus_id = bonus,
                        .count = day,
                        .inventory_type = 4,
                        .incentive_id = 12,
                        .incentive_quantity = 77};
    return today;
}

TEST_F(Home, TheWeeklyBonusMarksTodayAndTheDaysBeforeIt)
{
    ViewModel::LoginBonusViewModel weekly;
    // The second round gives the text 2周目, and day 3 marks days 1 to 3 as received and 4 to 7 as
    // open.
    weekly.setTodayData(roundOn(1, 2, 3));
    weekly.setDayVisible(false);
    const auto param = weekly.createViewParam();
    EXPECT_EQ(param.roundText, "2周目");
    EXPECT_EQ(param.dayCount, 3u);
    EXPECT_TRUE(param.showRound && param.showDay);
    EXPECT_FALSE(param.showPeriod);
    ASSERT_EQ(param.items.size(), 7u);
    for (int day = 1; const auto& item : param.items) {
        EXPECT_EQ(item.day, day);
        EXPECT_EQ(item.got, day <= 3) << day;
        EXPECT_FALSE(item.dayVisible);
        EXPECT_EQ(item.quantity == 77, day == 3) << "only today's gift comes from the round";
        ++day;
    }

    ViewModel::LimitedTimeLoginBonusViewModel limited;
    // This campaign runs five days. Its day labels stay visible because nobody has switched them
    // off, as was done for the weekly bonus.
    limited.setTodayData(Model::LoginBonusType::Campaign, roundOn(4, 1, 1));
    const auto campaign = limited.createViewParam();
    ASSERT_EQ(campaign.items.size(), 5u);
    EXPECT_TRUE(campaign.items[0].got && campaign.items[0].dayVisible);
    EXPECT_FALSE(campaign.items[1].got);

    // No bonus 99 is known. The view model held valid data a moment ago, so this also shows that
    // nothing of it remains.
    weekly.setTodayData(roundOn(99, 1, 1));
    const auto unknown = weekly.createViewParam();
    EXPECT_TRUE(unknown.items.empty() && unknown.roundText.empty() && unknown.periodText.empty());
    EXPECT_FALSE(unknown.showRound || unknown.showDay || unknown.showPeriod);
}

TEST_F(Home, TheTotalBonusCountsTheDaysToTheNextGift)
{
    // The total bonus gives its gifts on days 3, 10, 30, 50 and 100.
    const struct {
        // The next gift has to lie strictly after today: on day 3 it is day 10 with 7 days left,
        // not day 3 itself. From day 12 there are 30 - 12 = 18 days. After day 100 both numbers
        // are 0.
        uint32_t today, nextDay;
        int daysLeft;
    } cases[] = {{1, 3, 2}, {3, 10, 7}, {12, 30, 18}, {99, 100, 1}, {100, 0, 0}};
    for (const auto& c : cases) {
        ViewModel::TotalLoginBonusViewModel total;
        total.setTodayData(roundOn(3, 1, c.today));
        const auto param = total.createViewParamTotal();
        EXPECT_EQ(param.dayCount, c.today);
        EXPECT_EQ(param.today.day, static_cast<int>(c.today));
        EXPECT_EQ(param.today.quantity, 77u);
        EXPECT_EQ(param.next.day, static_cast<int>(c.nextDay)) << c.today;
        // An item id of 0 stands for no further gift.
        EXPECT_EQ(param.next.itemId == 0, c.nextDay == 0) << c.today;
        EXPECT_EQ(param.daysLeft, c.daysLeft) << c.today;
    }

    // The last day has nothing to come, and the layout's own count of days stays.
    auto* view = showNode(View::TotalLoginBonusView::create());
    ViewModel::TotalLoginBonusViewModel last;
    last.setTodayData(roundOn(3, 1, 100));
    last.setTargetView(view);
    frames(2);
    // The quantity 77 comes from today's round and the name from the item table.
    EXPECT_EQ(find<engine::Text>("NodeItemToday/TxItemInfo").getString(), "クリスタルx77");
    play("expect-no-node NodeItemNext/TxItemInfo\nexpect-no-node NodeItemNext/days_count_for_bonus\nexpect-text -");

    // The gift of day 50 is a piece of equipment, which the item table does not name.
    ViewModel::TotalLoginBonusViewModel thirtieth;
    thirtieth.setTodayData(roundOn(3, 1, 30));
    thirtieth.setTargetView(showNode(View::TotalLoginBonusView::create()));
    frames(2);
    EXPECT_EQ(find<engine::Text>("NodeItemNext/TxItemInfo").getString(), "大いなる霊石x3");
}

TEST_F(Home, ALongTickerLineLosesItsBreaksAndEndsWithAnEllipsis)
{
    auto* label = showNode(engine::Text::create());
    label->setFontSize(20);
    // The width of 452 is the limit the shortened line is measured against below.
    label->setTextAreaSize({452, 30});
    const std::string longLine(200, 'w');
    const struct {
        std::string text, shown;
    } cases[] = {
        {"ab\ncd", "ab\ncd"},                 // ten bytes or fewer stay as they are
        {"　　hello world\n", "hello world"}, // blanks before, and breaks anywhere, go
        {"　 \t\n", "　 \t\n"},               // too short to clean
        {"\n\n\n\n\n\n\n\n\n\n\n", ""},
    };
    // Lengths count in bytes, and a full-width blank takes three in UTF-8. The third case has 3 +
    // 1 + 1 + 1 = 6 bytes and stays as it is, while eleven line breaks are one byte past the limit
    // and are cleaned away to nothing.
    for (const auto& c : cases) {
        showOnOneLine(*label, c.text);
        EXPECT_EQ(label->getString(), c.shown);
    }

    showOnOneLine(*label, longLine);
    const std::string cut = label->getString();
    ASSERT_TRUE(cut.ends_with("…"));
    EXPECT_LT(label->getNaturalSize().width, 452);
    // Rebuilds the line with one more letter. The ellipsis takes three bytes, so a result of 33
    // bytes holds 30 letters, and 33 - 3 + 1 = 31 of them have to be too wide. This proves the cut
    // is as long as possible.
    label->setString(longLine.substr(0, cut.size() - std::string("…").size() + 1) + "…");
    EXPECT_GE(label->getNaturalSize().width, 452) << "one letter more would not fit";
}

TEST_F(Home, EachWebLayerLoadsItsPageAndCloses)
{
    // InformationLayer needs a lambda because its create takes a news id; the other creators fit
    // the function type directly.
    const std::function<FullScreenWebLayer*()> layers[] = {[] { return InformationLayer::create(2); },
                                                           HelpLayer::create, TermsLayer::create,
                                                           ServiceContactLayer::create, SerialInputLayer::create};
    for (const auto& create : layers) {
        bool closed = false;
        showNode(create())->setCloseCallback([&] { closed = true; });
        play("wait-node WebView/Label[1]\ntap BtnOk");
        EXPECT_TRUE(closed);
    }
    showNode(PreRegistrationIncentiveLayer::create());
    // No close callback is set for this layer, so its closing is seen from its node disappearing.
    play("wait-node WebView/Label[1]\ntap BtnOk\nwait-no-node PreRegistrationIncentiveLayer");
    show(SerialInputScene::createScene());
    play("wait-node WebView/Label[1]");
}

TEST_F(Home, AWebLayerNamesTheNewsAndTheAccountInItsAddress)
{
    // Changes the code on the server, then brings it to the client in two steps: the ping's answer
    // tells that the user's data is out of date, and GetUser then reads it again. Without the
    // waits in between, the address would still carry the old code.
    const auto takeOverCode = [this](const std::string& code) {
        server().edit([&](server::api::World& world) {
            server::api::changeAccount(world, server::api::table::Users, Model::UserModel::getInstance()->rows().id,
                                       [&](Model::Dto::UserDto& user) { user.migration_code = code; });
        });
        bool answered = false, read = false;
        Model::API::PingRequest().send([&](bool, const Model::Dto::ErrorCodeDto&) { answered = true; });
        EXPECT_TRUE(runUntil([&] { return answered; }));
        Model::UserModel::getInstance()->GetUser([&](const Model::Dto::UserDto&) { read = true; });
        EXPECT_TRUE(runUntil([&] { return read; }));
    };
    const auto addressOf = [](FullScreenWebLayer* layer) {
        // The layer is not shown in a scene, so this reference keeps it alive while its page is
        // used.
        const engine::Ref<FullScreenWebLayer> held(layer);
        std::string address;
        auto* page = dynamic_cast<View::Common::CustomWebview*>(
            childOf(layer->getChildren().at(0), "Panel/NodeWebview")->getChildren().at(0));
        page->setOnStartLoading([&](const std::string& url) { address = url; });
        // Entering by hand starts the loading, which reports the address to the callback set just
        // before. The order matters, since a callback set later would hear nothing.
        page->onEnter();
        page->onExit();
        return address;
    };
    // No id and id 0 both lead to the index, while 12 leads to the page of that news entry.
    for (const std::optional<unsigned> id : {std::optional<unsigned>{}, std::optional{0u}})
        EXPECT_THAT(addressOf(InformationLayer::create(id)), testing::EndsWith("/webview/news/index"));
    EXPECT_THAT(addressOf(InformationLayer::create(12)), testing::EndsWith("/webview/news/detail/12"));

    const std::string account = "?ut=" + Helper::AccountHelper::getInstance()->getUrlEncodedLoginToken() + "&mc=";
    takeOverCode("a b&c/d");
    // The blank, the & and the slash have to be escaped; a bare & would end the mc parameter after
    // the b.
    EXPECT_THAT(addressOf(ServiceContactLayer::create()), testing::EndsWith(account + "a%20b%26c%2fd"));
    takeOverCode("");
    EXPECT_THAT(addressOf(SerialInputLayer::create()), testing::EndsWith(account));
}

TEST_F(Home, TheRankingPanelAsksForAListOnlyWhenTheTabChanges)
{
    using enum View::RankingListType;
    auto* panel = showNode(View::RankingLayer::create());
    std::vector<View::RankingListType> asked;
    panel->onListTypeChanged.connect([&](View::RankingListType type) { asked.push_back(type); });
    // The first call counts as a change even though nothing was chosen before; the second names
    // the same tab and asks for nothing.
    panel->setListType(Global);
    panel->setListType(Global);
    play("tap-text フレンド\nexpect-node list_global\nexpect-no-node list_friend");
    panel->setListType(Friends);
    // The tap on フレンド and the call after it together add one request, because they mean the same
    // tab.
    EXPECT_EQ(asked, (std::vector{Global, Friends}));
    EXPECT_EQ(panel->getListType(), Friends);
}

TEST(RankingPlaces, OnlyTheFirstThreeHaveTheirOwnFrameAndPlaceZeroHasNone)
{
    support::Game game;
    const auto friends = engine::make<View::FriendRankingListItem>();
    const auto duel = engine::make<View::PvPRankingListItem>();
    // Place 0 means unranked: no frame file and a null icon, which a caller has to be ready for.
    EXPECT_EQ(friends->getBGFileName(0), "");
    EXPECT_EQ(friends->createRankIcon(0), nullptr);
    // From the fourth place on the frames are shared, so 4 and 40 both give frame 4.
    for (const auto& [place, frame] : {std::pair{1u, "1"}, {3u, "3"}, {4u, "4"}, {40u, "4"}}) {
        EXPECT_EQ(friends->getBGFileName(place), "res/images/Friend/frame_ranking_" + std::string(frame) + ".png");
        EXPECT_EQ(duel->getBGFileName(place),
                  "res/images/Common/Ranking/frame_pvp_ranking_" + std::string(frame) + ".png");
    }
}

TEST_F(Home, TheDuelRankingShowsScoresAndTellsWhichRowWasPressed)
{
    std::vector<HunterRankingItemData> rows(5);
    for (unsigned place = 1; auto& row : rows) {
        row.hunter = Model::HunterDtoHelper::convertToLite(Model::HunterModel::getInstance()->GetHunter());
        // The score is taken before the place is raised in the next line: the fourth row gets 7000
        // - 4 = 6996, the text tapped below, and has to report rank 4.
        row.hunter.pvp_score = 7000 - place;
        row.rank = place++;
    }
    auto* list = showNode(View::PvPRankingListView::create());
    list->updateView(rows);
    unsigned pressed = 0;
    list->onItemPressed.connect([&](const HunterRankingItemData& row) { pressed = row.rank; });
    play("tap-text 6996");
    EXPECT_EQ(pressed, 4u);
}

TEST(BlurredRank, IsRoundAndNeverFlatters)
{
    for (const int rank : {1, 10, 11, 31, 499, 501, 123456}) {
        // The result is drawn at random, so each rank is tried 200 times.
        for (int draw = 0; draw < 200; ++draw) {
            int blurred = View::blurRank(rank);
            // The number shown may be no better than the true rank and no less than 10.
            ASSERT_GE(blurred, std::max(rank, 10));
            // Strips the trailing zeros, which leaves the leading figure of a round number: 500
            // gives 5 and passes, 40 gives 4 and fails. The loop ends because the value is at
            // least 10 and so not 0.
            while (blurred % 10 == 0)
                blurred /= 10;
            ASSERT_TRUE(blurred <= 3 || blurred == 5) << rank;
        }
    }
}

TEST_F(Home, ARewardTierGrowsWithItsRewards)
{
    Model::Dto::RankingRewardItemDto zeny;
    zeny.inventory.type = Model::Dto::InventoryType::Item;
    zeny.inventory.id = 1;
    zeny.title = "アイテム";
    zeny.detail = "ゼニー x500";
    auto* list = showNode(engine::make<View::RankingRewardListView>());
    list->setViewRect({20, 60, 600, 1000});
    // The first tier holds three rewards and the second one, so a tier of fixed height would not
    // do for both.
    list->setData({{"1位", {zeny, zeny, zeny}}, {"2位", {zeny}}});
    frames(2);

    const auto rewards = drive::findByPath("RankingRewardItem");
    ASSERT_EQ(rewards.size(), 4u);
    // Window coordinates grow upwards, so the first tier's three rewards have to lie wholly above
    // the label 2位 and the second tier's below that line.
    const float secondTier = drive::windowRectOf(*drive::findByText("2位").at(0)).maxY();
    EXPECT_EQ(std::ranges::count_if(rewards, [&](auto* row) { return drive::windowRectOf(*row).minY() > secondTier; }),
              3);
}

} // namespace
} // namespace QVN
