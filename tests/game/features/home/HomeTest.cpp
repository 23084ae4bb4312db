#include "game/features/home/LoginBonusViews.h"
#include "game/features/home/MypageAvatar.h"
#include "game/features/home/MypageBGView.h"
#include "game/features/home/MypageScene.h"
#include "game/features/home/SmallScreens.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/hunters/PvPBaseHunterView.h"
#include "game/ui/ranking/RankingListView.h"
#include "game/ui/ranking/RankingRewardListView.h"
#include "game/ui/web/WebPageLayers.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

struct Home : testing::Test, support::Game {
    Home()
    {
        playAs();
        // As the router does before every first entry: the home then knows that its tips have been seen.
        TutorialAchievementManager::getInstance()->getAchieved([](const auto&) {});
        frames(10);
    }

    void enter()
    {
        show(MypageScene::createScene());
        play("tap InformationLayer/BtnOk\ntap-text 閉じる\ntap LoginBonusView/button_ok\n"
             "tap LimitedTimeLoginBonusView/button_ok\nwait-node MypageAvatar");
    }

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
    for (const char* reaction : {"stretch", "walk_2", "joy", "sad", "stretch"}) {
        play("tap-at 320 560\ntap-at 320 560");
        EXPECT_EQ(hunter.getMotionName(), reaction);
        ASSERT_TRUE(runUntil([&] { return hunter.getMotionName() == idle; }));
    }
}

TEST_F(Home, TheTickerRunsAndTheStagePansWhenLeftAlone)
{
    enter();
    const auto& ticker = find<engine::Text>("ChatText");
    const std::string first = ticker.getString();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(runUntil([&] { return ticker.getString() != first; }));

    const auto& stage = find<View::MypageBGView>("MypageBGView");
    EXPECT_NEAR(stage.getScrollPosition(), 0.5, 0.05);
    play("patience 90");
    EXPECT_TRUE(runUntil([&] { return std::abs(stage.getScrollPosition() - 0.5f) > 0.3f; }));
}

TEST_F(Home, AnEntryWithoutAServerCanBeRetried)
{
    play("server down");
    show(MypageScene::createScene());
    play("wait-node SimpleDialogLayer\nexpect-no-node QuestButton\nserver up\ntap BtnOk\nwait-node QuestButton");
}

TEST_F(Home, EachWebLayerLoadsItsPageAndCloses)
{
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
    play("wait-node WebView/Label[1]\ntap BtnOk\nwait-no-node PreRegistrationIncentiveLayer");
    show(SerialInputScene::createScene());
    play("wait-node WebView/Label[1]");
}

TEST_F(Home, TheDuelRankingShowsScoresAndTellsWhichRowWasPressed)
{
    std::vector<HunterRankingItemData> rows(5);
    for (unsigned place = 1; auto& row : rows) {
        row.hunter = Model::HunterDtoHelper::convertToLite(Model::HunterModel::getInstance()->GetHunter());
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
        for (int draw = 0; draw < 200; ++draw) {
            int blurred = View::blurRank(rank);
            ASSERT_GE(blurred, std::max(rank, 10));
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
    list->setData({{"1位", {zeny, zeny, zeny}}, {"2位", {zeny}}});
    frames(2);

    const auto rewards = drive::findByPath("RankingRewardItem");
    ASSERT_EQ(rewards.size(), 4u);
    const float secondTier = drive::windowRectOf(*drive::findByText("2位").at(0)).maxY();
    EXPECT_EQ(std::ranges::count_if(rewards, [&](auto* row) { return drive::windowRectOf(*row).minY() > secondTier; }),
              3);
}

} // namespace
} // namespace QVN
