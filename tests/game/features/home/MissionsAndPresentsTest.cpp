/*
 * Tests the mission lists and the present box, first as plain functions over hand-made rows and a
 * fixed time, then as screens in a signed-in game. The builders return what a view would show, so
 * filters, order, paging and texts can be checked without a scene. The screen tests put presents
 * into the server's world and wait until the client has read them, and only then open the box.
 * Afterwards they compare the client's stock with what the script did.
 */
#include "game/base/TimeHelper.h"
#include "game/features/home/missions/MissionListViewModel.h"
#include "game/features/home/missions/MissionViews.h"
#include "game/features/home/presents/PresentBoxScenes.h"
#include "game/features/home/presents/PresentBoxViewModels.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using namespace Model::Dto;
using testing::ElementsAre;
using Item = View::MissionListItemView::Param;
using ViewModel::MissionListKind;

// A fixed time in seconds, so that terms, dates and time left come out the same on every run.
constexpr unsigned Now = 1'800'000'000;
constexpr unsigned Day = 86400;

/// The ids of a list, with their display states.
std::vector<std::pair<unsigned, int>> shown(const std::vector<Item>& items)
{
    std::vector<std::pair<unsigned, int>> result;
    for (const Item& item : items)
        result.emplace_back(item.missionId, item.displayState);
    return result;
}

// Collects the rows of the four tables a mission list is built from: the missions, the daily
// missions and the player's progress in both. A test fills in what it needs and then calls list.
struct Missions {
    Model::MissionsModel::Rows missions;
    Model::DailyMissionsModel::Rows daily;
    Model::HunterMissionsModel::Rows rows;
    Model::HunterDailyMissionsModel::Rows dailyRows;

    // A term bound of 0 leaves that side open, and after names the mission that has to be achieved
    // first, with 0 for none. The goal of 10 turns an achievement of 5 into 50 percent.
    void mission(uint32_t id, uint32_t termFrom = 0, uint32_t termTo = 0, uint32_t after = 0)
    {
        missions[id] = {.id = id,
                        .state = 1,
                        .name = "m" + std::to_string(id),
                        .term_from = termFrom,
                        .term_to = termTo,
                        .availability_1 = after,
                        .reward = {InventoryType::Item, 13, 100},
                        .goal = 10};
    }
    // The progress row uses the mission's id as its own, so the expected hunterMissionId is the
    // mission's number.
    void progress(uint32_t id, uint32_t state, uint32_t achievement = 0)
    {
        HunterMissionDto row;
        row.id = id;
        row.state = state;
        row.achievement = achievement;
        row.mission_id = id;
        rows[id] = row;
    }
    void dailyMission(uint32_t id, uint32_t order, uint32_t date, std::optional<uint32_t> state = {})
    {
        daily[id] = {.id = id, .state = 1, .name = "d", .mission_date = date, .order = order, .goal = 4};
        if (state) {
            HunterDailyMissionDto row;
            // Daily progress gets an id apart from its mission's, so mixing up the two would show:
            // mission 4 has the row 104.
            row.id = 100 + id;
            row.state = *state;
            row.daily_mission_id = id;
            dailyRows[row.id] = row;
        }
    }
    // The server's time can be moved on its own while the last argument stays at Now, which lets a
    // test step into the server's next day.
    std::vector<Item> list(MissionListKind kind, unsigned serverTime = Now) const
    {
        return ViewModel::buildMissionList(kind, {missions, daily, rows, dailyRows, 1, serverTime, Now});
    }
};

TEST(MissionLists, ReceivedMissionsLeaveTheNormalTabForTheAchievedOne)
{
    using enum View::MissionListItemView::DisplayState;
    Missions m;
    for (uint32_t id : {1, 2, 3, 4, 5})
        m.mission(id);
    m.progress(1, MissionProgressDto::Received);
    m.progress(2, MissionProgressDto::Achieved);
    m.progress(3, MissionProgressDto::InProgress, 5);
    m.progress(4, 3); // Any other state counts as under way.
    // A mission whose master row has state 0 appears in neither list, even though the player has
    // achieved it.
    m.missions[5].state = 0;
    m.progress(5, MissionProgressDto::Achieved);

    EXPECT_THAT(shown(m.list(MissionListKind::Normal)),
                ElementsAre(std::pair(2u, Achieved), std::pair(3u, InProgress), std::pair(4u, InProgress)));
    EXPECT_THAT(shown(m.list(MissionListKind::Achieved)), ElementsAre(std::pair(1u, Received)));
    // The second entry is mission 3, with 5 of 10 done.
    const Item under = m.list(MissionListKind::Normal).at(1);
    EXPECT_EQ(under.achievementText, "達成度: 5/10");
    EXPECT_EQ(under.progressPercent, 50);
    EXPECT_EQ(under.hunterMissionId, 3u);
}

TEST(MissionLists, AMissionWithoutProgressShowsOnlyInItsTermAndAfterItsPrerequisite)
{
    Missions m;
    m.mission(1);
    m.progress(1, MissionProgressDto::Achieved);
    m.mission(2);                          // no prerequisite: never listed without a row
    m.mission(3, 0, 0, 1);                 // after 1, which is achieved
    m.mission(4, Now + 10, 0, 1);          // not yet open
    m.mission(5, 0, Now, 1);               // closed at this very second
    m.mission(6, Now - Day, Now + Day, 9); // after a mission the player has no row of
    // The extra 3723 seconds are 1 hour, 2 minutes and 3 seconds, so the text reads 1日01時02分 and
    // the seconds are dropped.
    m.mission(7, Now - Day, Now + Day + 3723, 1);
    const auto normal = m.list(MissionListKind::Normal);
    EXPECT_THAT(shown(normal), ElementsAre(std::pair(1u, 1), std::pair(3u, 0), std::pair(7u, 0)));
    // A mission listed without a progress row has no row id to hand on.
    EXPECT_FALSE(normal.at(1).hunterMissionId);
    EXPECT_EQ(normal.at(1).achievementText, "達成度: 0/10");
    EXPECT_FALSE(normal.at(1).hasTerm);
    EXPECT_TRUE(normal.at(2).hasTerm);
    EXPECT_EQ(normal.at(2).termText, "1日01時02分");
}

TEST(MissionLists, DailyMissionsAreThoseOfTheServersDayReceivedFirst)
{
    const unsigned today = Helper::TimeHelper::GetTodayTimestamp(Now);
    Missions m;
    m.dailyMission(1, 3, today);
    m.dailyMission(2, 2, today, MissionProgressDto::InProgress);
    m.dailyMission(3, 4, today, MissionProgressDto::Achieved);
    m.dailyMission(4, 1, today, MissionProgressDto::Received);
    m.dailyMission(5, 1, today - Day, MissionProgressDto::Achieved);
    // One second past the start of the day is no longer the day's own stamp, so this mission is
    // left out: the date has to match exactly.
    m.dailyMission(6, 1, today + 1);
    m.dailyMission(7, 0, Helper::TimeHelper::GetTodayTimestamp(Now + Day));
    const auto daily = m.list(MissionListKind::Daily);
    // The state comes first, from received (2) down to under way (0), and the order field decides
    // within one state. Mission 3 has the highest order, 4, and still comes second, while of the
    // two under way mission 2 with order 2 precedes mission 1 with order 3.
    EXPECT_THAT(shown(daily), ElementsAre(std::pair(4u, 2), std::pair(3u, 1), std::pair(2u, 0), std::pair(1u, 0)));
    EXPECT_EQ(daily.at(0).hunterMissionId, 104u);
    EXPECT_FALSE(daily.at(3).hunterMissionId);
    EXPECT_FALSE(daily.at(0).hasTerm);
    // On the server's next day only that day's rows are shown.
    EXPECT_THAT(shown(m.list(MissionListKind::Daily, Now + Day)), ElementsAre(std::pair(7u, 0)));
}

TEST(MissionLists, TheTimeLeftIsASpanOfDaysHoursAndMinutes)
{
    // The 59 seconds are cut off and not rounded up to an eighth minute.
    EXPECT_EQ(ViewModel::missionTermText(0, Now + 2 * Day + 5 * 3600 + 7 * 60 + 59, Now), "2日05時07分");
    // A term that has passed gives zeros and not a negative span.
    EXPECT_EQ(ViewModel::missionTermText(0, Now - 1, Now), "0日00時00分");
    // With an end of 0 there is nothing to count down to, so the text is empty even though a start
    // is given.
    EXPECT_EQ(ViewModel::missionTermText(Now - Day, 0, Now), "");
}

struct Screens : testing::Test, support::Game {
    Screens() { playAs(); }

    // Puts the presents into the server's world, then waits for two answers in turn, the ping's
    // and the stock's. A test that opened the box or counted the rows earlier would still see the
    // old stock.
    void givePresents(const std::vector<InventoryItemDto>& things)
    {
        server().edit([&](server::api::World& world) {
            auto& me = world.player(Model::HunterModel::getInstance()->rows().id);
            for (const auto& thing : things)
                me.present(thing, "テストの贈り物です。");
        });
        // Any answer brings the new revisions.
        bool answered = false, read = false;
        Model::API::PingRequest().send([&](bool, const ErrorCodeDto&) { answered = true; });
        EXPECT_TRUE(runUntil([&] { return answered; }));
        Model::HunterStocksModel::getInstance()->GetHunterStocks([&](const auto&) { read = true; });
        EXPECT_TRUE(runUntil([&] { return read; }));
    }
};

/// The pages need the masters, which name the presents.
using PresentPages = Screens;

// The id is also the quantity. State 1 is a present still in the box; state 0 is one taken out,
// which then also gets a time of receipt.
HunterStockDto present(uint32_t id, uint32_t createdAt, uint32_t expiredAt = Now + Day, uint16_t state = 1)
{
    return {.id = id,
            .state = state,
            .contents = {InventoryType::Item, 13, id},
            .description = "p",
            .expired_at = expiredAt,
            .received_at = state == 0 ? Now : 0,
            .created_at = createdAt};
}

TEST_F(PresentPages, FortyFivePresentsMakeThreePagesNewestFirst)
{
    Model::HunterStocksModel::Rows rows;
    // Later ids are created later, so newest first means from 45 down to 1.
    for (uint32_t id = 1; id <= 45; ++id)
        rows[id] = present(id, Now - 1000 + id);
    // Rows 46 to 49 each fail for a different reason, so the count stays at 45. With twenty to a
    // page that makes three pages, the last with five.
    rows[46] = present(46, Now, Now);        // expires this second
    rows[47] = present(47, Now, 0);          // never shown
    rows[48] = present(48, Now, Now + 1, 0); // taken out already
    rows[49] = present(49, Now);
    rows[49].contents.type = InventoryType::Pet; // a kind without a name

    const auto first = ViewModel::buildPresentBoxPage(rows, 1, Now, 1);
    EXPECT_EQ(first.param.countText, "45/200");
    EXPECT_EQ(first.param.pageText, "1/3");
    ASSERT_EQ(first.stockIds.size(), 20u);
    EXPECT_EQ(first.stockIds.front(), 45u);
    const auto last = ViewModel::buildPresentBoxPage(rows, 1, Now, 3);
    EXPECT_THAT(last.stockIds, ElementsAre(5u, 4u, 3u, 2u, 1u));
    // A page out of range is moved to the nearest one: 9 becomes 3 and 0 becomes 1.
    EXPECT_EQ(ViewModel::buildPresentBoxPage(rows, 1, Now, 9).page, 3u);
    EXPECT_EQ(ViewModel::buildPresentBoxPage(rows, 1, Now, 0).page, 1u);
    // The last entry of the last page is present 1, created at Now - 1000 + 1, which is Now - 999.
    EXPECT_EQ(last.param.items.back().item.dateText, Helper::TimeHelper::Strftime(Now - 999, "%Y/%m/%d"));

    const auto empty = ViewModel::buildPresentBoxPage({}, 1, Now, 1);
    // An empty box has page 0 of 0, not page 1.
    EXPECT_EQ(empty.page, 0u);
    EXPECT_EQ(empty.param.countText, "0/200");
    EXPECT_EQ(empty.param.pageText, "0/0");
    EXPECT_TRUE(empty.stockIds.empty());
}

TEST_F(PresentPages, TheHistoryListsOnlyWhatWasTakenAndStopsPastTwoHundred)
{
    std::vector<HunterStockDto> history{present(1, Now, 0, 0), present(2, Now), present(3, Now, 0, 0)};
    // The third row is marked as taken but has no time of receipt, and the second is still in the
    // box, so only the first is history.
    history[2].received_at = 0;
    const auto items = ViewModel::buildPresentHistory(history, 1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].stockId, 1u);
    EXPECT_EQ(items[0].item.title, "ゼニー");
    EXPECT_EQ(items[0].item.dateText, Helper::TimeHelper::Strftime(Now, "受け取り日 %Y年%m月%d日"));

    std::vector<HunterStockDto> many;
    for (uint32_t id = 1; id <= 250; ++id)
        many.push_back(present(id, Now, 0, 0));
    // The list ends once it has gone past 200, so 250 rows leave 201 entries.
    EXPECT_EQ(ViewModel::buildPresentHistory(many, 1).size(), 201u);
}

TEST_F(Screens, AReusedMissionRowKeepsOneThumbnailAndShowsItsCountAgain)
{
    auto* row = showNode(View::MissionListItemView::create());
    frames();
    // Refills the same row each time. One child in the thumbnail's node shows that the old picture
    // was removed before the new one came.
    const auto fill = [&](InventoryType type, unsigned id, int quantity) {
        row->updateView({.title = "t", .rewardQuantity = quantity, .rewardId = id, .rewardType = type});
        frames();
        EXPECT_EQ(childOf(row, "thumbnail")->getChildren().size(), 1u);
    };
    fill(InventoryType::Item, 13, 2000);
    play("expect-text 2000");
    // A quantity of 1 hides the count, and the next call has to bring it back.
    fill(InventoryType::Item, 12, 1);
    play("expect-no-node reward_count");
    fill(InventoryType::Material, 1, 5);
    play("expect-text ×5");
}

// A count steps down in size as its digits grow, in the row and beside the detail's thumbnail alike.
TEST_F(Screens, ARewardCountTakesTheSizeOfItsDigits)
{
    auto* row = showNode(View::MissionListItemView::create());
    auto* detail = View::MissionAcceptedDialogView::create();
    row->getParent()->addChild(detail);
    frames();
    const struct {
        int quantity;
        float inRow, inDetail;
    } counts[] = {{100000, 14, 14}, {10000, 17, 15}, {1000, 19, 17}, {100, 23, 19}, {99, 25, 20}, {2, 25, 20}};
    // The counts run from large to small on the same two views, so the font has to grow again and
    // not just shrink. The steps lie where a digit is added: 100 gives 23 in the row, 99 gives 25.
    for (const auto& count : counts) {
        row->updateView(
            {.title = "t", .rewardQuantity = count.quantity, .rewardId = 1, .rewardType = InventoryType::Material});
        detail->updateView({.rewardQuantity = count.quantity, .rewardId = 1, .rewardType = InventoryType::Material});
        EXPECT_EQ(childOf<engine::Text>(row, "reward_count")->getFontSize(), count.inRow) << count.quantity;
        EXPECT_EQ(childOf<engine::Text>(detail, "reward_count_thumbnail")->getFontSize(), count.inDetail)
            << count.quantity;
    }
}

TEST_F(Screens, ReceiveAllTakesOnlyThePageShownAndAnEmptyPageSendsNothing)
{
    auto idle = std::make_shared<ViewModel::PresentBoxViewModel>();
    bool called = false;
    // This view model has no page yet, so there is nothing to send and it answers false. The flag
    // is checked at the end of the test, so a late callback would show as well.
    EXPECT_FALSE(idle->sendReceivePresentBoxAllRequest([&](auto&&...) { called = true; }));

    std::vector<InventoryItemDto> zeny(45, InventoryItemDto{InventoryType::Item, 13, 10});
    givePresents(zeny);
    const size_t presents = Model::HunterStocksModel::getInstance()->rows().size();
    // The bounds make sure that the 45 gifts and whatever the player already had fill three pages
    // of twenty, as the script expects.
    ASSERT_GT(presents, 40u);
    ASSERT_LE(presents, 60u);
    show(PresentBoxScene::createScene([](auto*) {}));
    // A further tap to the right on the last page changes nothing. Receiving all then empties page
    // 3 alone, and the box opens again at page 1 of 2.
    play("wait-text 1/3\ntap button_page_right\nwait-text 2/3\ntap button_page_right\nwait-text 3/3\n"
         "tap button_page_right\nframes 10\nexpect-text 3/3\n"
         "tap button_receive_all\ntap PresentBoxReceiveAllDialog/button_ok\nwait-text 受け取り成功\n"
         "tap SimpleDialogLayer/BtnOk\nwait-text 1/2");
    // Two full pages remain. With 47 presents, for example, the last page would have held 7, and
    // 47 - 7 = 40.
    EXPECT_EQ(Model::HunterStocksModel::getInstance()->rows().size(), 40u);
    EXPECT_FALSE(called);
}

TEST_F(Screens, AFullInventoryLeavesThePresentInTheBox)
{
    // No inventory has room for a thousand pieces of equipment.
    givePresents({{InventoryType::Equip, 1, 1000}});
    const size_t presents = Model::HunterStocksModel::getInstance()->rows().size();
    show(PresentBoxScene::createScene([](auto*) {}));
    // After the error is closed the present has to be listed again, and the stock below has to be
    // as large as before the attempt.
    play("wait-text " + std::to_string(presents) +
         "/200\ntap-text テストの贈り物です。\nwait-text 所持数上限エラー\n"
         "expect-text 所持数上限のため受け取りに失敗しました。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-text テストの贈り物です。");
    EXPECT_EQ(Model::HunterStocksModel::getInstance()->rows().size(), presents);
}

} // namespace
} // namespace QVN
