/*
 * Drives the friend list, search, invitation and co-op history screens against a test server, and
 * compares what they show with what the models and the server hold. TwoPlayers tests what passes
 * between two accounts: the veteran goes through the game's scenes or view model, while the other
 * hunter posts straight to the API, so each side can be checked from the other. FriendScreens
 * needs one player, and fills the server's tables directly where a test wants long lists. Requests
 * are answered asynchronously, so the tests run frames until a callback, node or text arrives
 * before they assert.
 */
#include "game/base/TimeHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/features/friends/FriendListScene.h"
#include "game/features/friends/FriendListViewModel.h"
#include "game/features/friends/FriendSearchScene.h"
#include "game/features/friends/FriendTopScene.h"
#include "game/features/friends/FriendViews.h"
#include "game/features/friends/InvitationScene.h"
#include "game/features/friends/VezuLogListScene.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/model/tables/user/UserModel.h"
#include "game/ui/icons/BadgeView.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/ApiClient.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Model::Dto::HunterFriendDto;
using Model::Dto::HunterLiteDto;
using support::Answer;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// Reduces an answer to its hunters' ids in the order the server gave them, so that lists can be
// matched by id alone.
std::vector<uint32_t> idsIn(const Answer& answer)
{
    std::vector<uint32_t> ids;
    for (const HunterLiteDto& hunter : answer.get<std::vector<HunterLiteDto>>("hunters"))
        ids.push_back(hunter.id);
    return ids;
}

// Takes the last match when several nodes fit the path, and gives null when none does, so absence
// can be asserted with a comparison to nullptr.
engine::Node* shown(const std::string& path)
{
    const auto found = drive::findByPath(path);
    return found.empty() ? nullptr : found.back();
}

std::string textOf(const std::string& path)
{
    // The cast of a null node is null too, so a missing node and a node that is no Text both read
    // "(none)". A label that is there but blank reads "", which lets a test tell the two apart.
    auto* text = dynamic_cast<engine::Text*>(shown(path));
    return text ? text->getString() : "(none)";
}

/// The veteran plays the friend screens; another player on the same server acts through the bare client.
struct TwoPlayers : testing::Test {
    // Declared before the game and the client because both are built from it; members are
    // constructed in this order and destroyed in reverse, so the server outlives its two users.
    support::TestServer server;
    support::Game game{server};
    support::ApiClient other = support::ApiClient::newHunter(server, "ライバル");
    uint32_t veteranId = 0;

    TwoPlayers()
    {
        game.playAs();
        // Read only after playAs, which makes the veteran the current player; the paths of
        // otherTowardsVeteran are built from this id.
        veteranId = Model::HunterModel::getInstance()->GetHunterId();
    }

    // Posts as the other hunter on the veteran. With "friends" and "request/create" the path is
    // /hunters/{h}/friends/, then the veteran's id, then /request/create; with "blocks" the same
    // shape registers or removes a block.
    Answer otherTowardsVeteran(const std::string& list, const std::string& action,
                               const server::api::JsonObject& body = {})
    {
        return other.post("/hunters/{h}/" + list + "/" + std::to_string(veteranId) + "/" + action, body);
    }

    // The list is the middle of the path: "all" for friends, "request/sent/all" and
    // "request/received/all" for requests still open. This reads the server's state and not the
    // game's models.
    std::vector<uint32_t> otherList(const std::string& list)
    {
        return idsIn(other.post("/hunters/{h}/friends/" + list + "/get"));
    }

    /// Of the game's clock. The server takes the same request made in the same second for one sent again, as no
    /// player could send it so soon.
    void aSecondLater() { game.frames(31); }

    void showTab(FriendListType tab)
    {
        // A test may open the same tab twice, as with Received before and after the badge check,
        // and the second load must not count as a repeat of the first.
        aSecondLater();
        game.show(FriendListScene::createScene(tab, FriendListScene::Back()));
        game.frames(2);
    }

    /// Opens the dialog of the other's row and presses one of its buttons, which reloads the tab.
    void answer(const std::string& dialog, const std::string& button)
    {
        // The row is found by the other's name, so the tab must already be showing and list that
        // hunter.
        game.play("tap-text ライバル\nwait-node " + dialog);
        aSecondLater();
        // Waiting for the name to vanish as well as the dialog means the tab has dropped the row
        // before the caller asks the server. It suits only answers that take the hunter off the
        // open tab.
        game.play("tap " + dialog + "/" + button + "\nwait-no-node " + dialog + "\nwait-no-text ライバル");
    }

    static int pendingOfVeteran()
    {
        return Model::HunterFriendsModel::getInstance()->GetCountOfReceivedPending(
            Model::HunterModel::getInstance()->GetHunterId());
    }
};

TEST_F(TwoPlayers, ARequestByCodeIsBadgedThenApprovedAndCountedOnBothSides)
{
    // The account may start with requests and friends of its own, so the later checks are all
    // relative to these counts.
    const int pendingBefore = pendingOfVeteran();
    const unsigned friendsBefore = Model::HunterModel::getInstance()->GetHunter().friend_count;
    const std::string code = Model::HunterModel::getInstance()->GetHunter().code;
    ASSERT_EQ(other.post("/hunters/" + code + "/search").get<HunterLiteDto>("hunter").id, veteranId);
    ASSERT_TRUE(otherTowardsVeteran("friends", "request/create").ok());

    showTab(FriendListType::Received);
    game.play("wait-text ライバル");
    // The count comes from the game's model, which learns of the request only once the tab's load
    // is answered, hence the polling.
    ASSERT_TRUE(game.runUntil([&] { return pendingOfVeteran() == pendingBefore + 1; }));
    game.show(FriendTopScene::createScene());
    game.play("wait-node Lv_FriendMenu/BadgeView");
    // The cast to a reference throws if the node is of another type, and the dereference needs the
    // node to exist, which the wait just before ensures.
    EXPECT_EQ(dynamic_cast<View::BadgeView&>(*shown("Lv_FriendMenu/BadgeView")).getCount(), pendingBefore + 1);

    showTab(FriendListType::Received);
    answer("FriendApprovalLayer", "BtnOk");
    EXPECT_THAT(otherList("all"), Contains(veteranId));
    // The other is a new hunter, so the veteran is the first and only friend.
    EXPECT_EQ(other.hunter().friend_count, 1u);
    // The server's side is settled by now, but the veteran's own record may be refreshed later, so
    // this one is polled.
    ASSERT_TRUE(game.runUntil(
        [&] { return Model::HunterModel::getInstance()->GetHunter().friend_count == friendsBefore + 1; }));
    bool isNewest = false;
    EXPECT_TRUE(Model::HunterFriendsModel::getInstance()->IsFriended(other.id, isNewest));
    EXPECT_EQ(pendingOfVeteran(), pendingBefore);

    // The newest friend is the last row.
    showTab(FriendListType::Friends);
    game.play("wait-node FriendListItem\ndrag 320 300 320 900\nwait-text ライバル");
    // The label reads count/maximum: with 7 friends before and a maximum of 50 it would be "8/50".
    EXPECT_EQ(textOf("TxFriendCount"), std::to_string(friendsBefore + 1) + "/" +
                                           std::to_string(Model::HunterModel::getInstance()->GetHunter().max_friends));
}

// Runs one pair of accounts through withdrawal, refusal, friendship, block and unblock. The order
// matters: each step starts from the lists the one before left behind, and a request can be made
// again only because the last was withdrawn or refused.
TEST_F(TwoPlayers, WithdrawingAndRefusingEmptyTheOthersListsAndABlockHidesEachFromTheOther)
{
    auto viewModel = std::make_shared<ViewModel::FriendListViewModel>();
    auto* owner = game.showNode(engine::Node::create());
    // Empty until the callback runs, so "no answer yet" is distinct from an answer of failure.
    std::optional<bool> sent;
    viewModel->requestFriendReqCreateRequest([&](bool ok, const auto&) { sent = ok; }, veteranId, other.id, owner);
    ASSERT_TRUE(game.runUntil([&] { return sent.has_value(); }));
    ASSERT_TRUE(*sent);
    // Proves that the request arrived; without it, the empty list after the withdrawal would prove
    // nothing.
    ASSERT_THAT(otherList("request/received/all"), Contains(veteranId));
    showTab(FriendListType::Sent);
    answer("FriendSendRequestLayer", "BtnSuccess");
    EXPECT_THAT(otherList("request/received/all"), IsEmpty());

    ASSERT_TRUE(otherTowardsVeteran("friends", "request/create").ok());
    showTab(FriendListType::Received);
    answer("FriendApprovalLayer", "BtnNg");
    // A refusal must clear the request from its sender and make no friendship, so both lists are
    // checked.
    EXPECT_THAT(otherList("request/sent/all"), IsEmpty());
    EXPECT_THAT(otherList("all"), IsEmpty());

    // Friends again, until the other blocks the veteran: the friendship ends and the code finds nobody.
    otherTowardsVeteran("friends", "request/create");
    showTab(FriendListType::Received);
    answer("FriendApprovalLayer", "BtnOk");
    ASSERT_THAT(otherList("all"), Contains(veteranId));
    ASSERT_TRUE(otherTowardsVeteran("blocks", "register").ok());
    showTab(FriendListType::Friends);
    // The drag goes to where the newest friend would stand, as an absent name at the top of a long
    // list would say little.
    game.play("wait-node FriendListItem\ndrag 320 300 320 900\nframes 30\nexpect-no-text ライバル");
    EXPECT_THAT(otherList("all"), Not(Contains(veteranId)));
    // Built once and played twice, so the search during the block and the one after it differ only
    // in the block.
    const std::string search = "tap TextField\ntype " + other.hunter().code + "\nenter\ntap BtnSearch\n";
    game.show(FriendSearchScene::createScene());
    game.play(search + "wait-node SearchNotFoundLayer");

    ASSERT_TRUE(otherTowardsVeteran("blocks", "remove").ok());
    // The next search repeats the code just sent, so it has to fall in a later second to be
    // answered afresh.
    aSecondLater();
    game.show(FriendSearchScene::createScene());
    game.play(search + "wait-text ライバル\nexpect-no-node SearchNotFoundLayer");
}

// Derives from the game itself, so test bodies call play, show and runUntil directly, and server()
// is the one this game runs on.
struct FriendScreens : testing::Test, support::Game {
    FriendScreens() { playAs(); }

    uint32_t ownId() const { return Model::HunterModel::getInstance()->GetHunterId(); }

    std::shared_ptr<ViewModel::VezuLogListViewModel> loadHistory()
    {
        auto viewModel = std::make_shared<ViewModel::VezuLogListViewModel>();
        std::optional<bool> loaded;
        viewModel->RequestAllVezuHistory([&](bool ok, const auto&) { loaded = ok; }, showNode(engine::Node::create()));
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
        // method returns one. For the same reason value_or turns a missing answer into a plain
        // failure.
        EXPECT_TRUE(runUntil([&] { return loaded.has_value(); }));
        EXPECT_TRUE(loaded.value_or(false));
        return viewModel;
    }
};

TEST_F(FriendScreens, AListLongerThanAPageComesInPagesAndAHunterWhoIsGoneIsAPlainPlate)
{
    // The ids run from 900001 to 901000. Only friendship rows are stored for them, with no hunter
    // behind them.
    constexpr uint32_t Gone = 1000, FirstGoneId = 900001;
    server().edit([&](server::api::World& world) {
        for (uint32_t id = FirstGoneId; id < FirstGoneId + Gone; ++id)
            world.store.put(server::api::table::HunterFriends, ownId(), id,
                            {id, ownId(), id, HunterFriendDto::Friends, world.now, world.now});
    });
    auto viewModel = std::make_shared<ViewModel::FriendListViewModel>();
    auto* owner = showNode(engine::Node::create());
    // Loads one page and waits for it: reset starts the list over, and without it the next page is
    // added. The request returns whether it was started, so a second call while the first is under
    // way must give false.
    const auto load = [&](bool reset) {
        std::optional<bool> loaded;
        EXPECT_TRUE(viewModel->requestFriendAllGet([&](bool ok, const auto&) { loaded = ok; }, reset, owner));
        EXPECT_FALSE(viewModel->requestFriendAllGet({}, reset, owner)) << "one load of a list at a time";
        EXPECT_TRUE(runUntil([&] { return loaded.has_value(); }));
        EXPECT_TRUE(loaded.value_or(false));
    };
    load(true);
    ASSERT_EQ(viewModel->GetFriends().size(), ViewModel::FriendListViewModel::PageSize);
    load(false);
    const size_t all = viewModel->GetFriends().size();
    // More than 1000, because the account's own friends are counted along with the added ones.
    EXPECT_GT(all, size_t{Gone});
    EXPECT_FALSE(viewModel->requestFriendAllGet({}, false, owner)) << "no page is left";
    // The index equals the size, one past the last friend, and must yield an empty record with id
    // 0.
    EXPECT_EQ(viewModel->GetFriendHunterDtoAtIndex(unsigned(all)).id, 0u);

    const HunterLiteDto& gone = viewModel->GetFriends().back();
    ASSERT_EQ(gone.id, FirstGoneId + Gone - 1);
    auto* list = showNode(View::FriendListView::create());
    // Row 0 is the gone hunter and row 1 a friend who still exists. Waiting for the avatar of row
    // 1 shows that the list has been filled, so what row 0 lacks is lacking for good and not
    // merely late.
    list->setViewData({gone, viewModel->GetFriends().front()});
    play("wait-node FriendListItem[1]/avatarContainer/AvatarThumbnailView\nframes 5");
    EXPECT_EQ(shown("FriendListItem[0]/SpFrameLv"), nullptr) << "no level or weapon for one who is gone";
    EXPECT_EQ(shown("FriendListItem[0]/TxTotalPowerLabel"), nullptr);
    EXPECT_EQ(shown("FriendListItem[0]/AvatarThumbnailView"), nullptr);
    // An empty string and not "(none)": the label stays in the row, only without a number.
    EXPECT_EQ(textOf("FriendListItem[0]/TxTotalPower"), "");
    EXPECT_NE(shown("FriendListItem[1]/SpFrameLv"), nullptr);
}

TEST_F(FriendScreens, AHistoryRowMarksFriendsAndGuildmatesAndLeavesAMissingQuestBlank)
{
    const uint32_t guildId = Model::HunterModel::getInstance()->GetHunter().guild_id;
    ASSERT_NE(guildId, 0u) << "the veteran is in a guild";
    uint32_t friendId = 0;
    bool isNewest = false;
    // Any friend will do; the last one met is kept.
    for (const auto& [id, row] : Model::HunterFriendsModel::getInstance()->GetHunterFriends(isNewest))
        if (row.state == HunterFriendDto::Friends)
            friendId = id;
    ASSERT_NE(friendId, 0u);

    struct Case {
        const char* what;
        uint32_t id, guild;
        std::optional<std::string> quest;
        std::optional<uint32_t> at;
        bool friendMark, guildMark;
    };
    const uint32_t at = 1'800'000'000;
    // The guild of the second case is the veteran's plus one, so it cannot match. The third has
    // guild 0, which must not earn a mark either.
    const Case cases[] = {
        {"a friend in the guild", friendId, guildId, "野火の主", at, true, true},
        {"a stranger of another guild", 100999, guildId + 1, "野火の主", at, false, false},
        {"a stranger without a guild, nor quest", 100999, 0, std::nullopt, std::nullopt, false, false},
    };
    // A real partner's record, so that the figure has all it needs.
    const auto viewModel = loadHistory();
    ASSERT_FALSE(viewModel->GetAllList().empty());
    for (const Case& each : cases) {
        // A copy, so changing the fields for one case leaves the loaded history as it was for the
        // next.
        HunterLiteDto hunter = viewModel->GetAllList().front();
        hunter.id = each.id;
        hunter.guild_id = each.guild;
        hunter.quest_name = each.quest;
        hunter.quested_at = each.at;
        auto* row = showNode(View::VezuLogListItem::createLayer(hunter));
        ASSERT_TRUE(row);
        frames();
        EXPECT_EQ(shown("icon_friend") != nullptr, each.friendMark) << each.what;
        EXPECT_EQ(shown("icon_guild") != nullptr, each.guildMark) << each.what;
        EXPECT_EQ(textOf("TxQuestName"), each.quest.value_or("")) << each.what;
        // The expected text comes from the same formatter as the game's, so the check does not
        // depend on the time zone of the machine.
        EXPECT_EQ(textOf("TxQuestDate"),
                  each.at ? Helper::TimeHelper::Strftime(*each.at, Helper::TimeHelper::DateTime) : "")
            << each.what;
    }
}

TEST_F(FriendScreens, TheHistoryListsTheFiftyNewestPartners)
{
    // Each partner is a minute older than the one before: 900001 played now, 900002 sixty seconds
    // ago, 900060 fifty-nine minutes ago. Sorted newest first, the ids therefore rise.
    constexpr uint32_t Partners = 60, FirstId = 900001;
    server().edit([&](server::api::World& world) {
        for (uint32_t id = FirstId; id < FirstId + Partners; ++id)
            world.store.put(server::api::table::CoopLogs, ownId(), id,
                            {id, world.now - (id - FirstId) * 60, "野火の主"});
    });
    const auto viewModel = loadHistory();
    ASSERT_EQ(viewModel->GetAllList().size(), ViewModel::VezuLogListViewModel::Limit);
    EXPECT_EQ(viewModel->GetAllList().front().id, FirstId);
    // Index 49 is the last of the fifty and must be hunter 900050, which also requires the
    // account's earlier records to sort after these. Index 50 is out of range and gives null.
    EXPECT_EQ(viewModel->GetHunterLiteDto(Partners - 11)->id, FirstId + Partners - 11);
    EXPECT_EQ(viewModel->GetHunterLiteDto(ViewModel::VezuLogListViewModel::Limit), nullptr);
}

TEST_F(FriendScreens, AHistoryThatCannotBeHadEndsItsIndicatorAndComesOnRetry)
{
    // The server goes down before the scene opens, so that its first load fails, and comes back
    // before the dialog's button is tapped, so that the retry succeeds.
    play("server down");
    show(VezuLogListScene::createScene());
    play("patience 60\nwait-text 通信に失敗しました\nexpect-no-node VezuLogListItem\nserver up\n"
         "tap SimpleDialogLayer/BtnOk\nwait-node VezuLogListItem\nexpect-no-node SimpleDialogLayer\n"
         "expect-no-node ShortLoadingLayer");
}

TEST_F(FriendScreens, TheInvitationAddressTakesTheDeploymentsSchemeAndCarriesTheAccount)
{
    bool isNewest = false;
    const std::string address = InvitationScene::pageAddress(4);
    // rfind from position 0 can match only at the very start, so a result of 0 means the address
    // begins with this text.
    EXPECT_EQ(address.rfind(GetAPIProtocol() + GetWebViewDomain() + "/webview/invitation/4?ut=", 0), 0u) << address;
    EXPECT_EQ(GetAPIProtocol(), "https://");
    const std::string migration = Model::UserModel::getInstance()->GetUser(isNewest).migration_code;
    // With an empty code the last check would be met by a bare "&mc=", so it is ruled out first.
    ASSERT_FALSE(migration.empty());
    EXPECT_TRUE(address.ends_with("&mc=" + Helper::CryptoHelper::URLEncode(migration))) << address;
}

TEST_F(FriendScreens, InReviewModeTheSearchAsksForNoBannerAndItsAreaStaysEmpty)
{
    play("server modes 1 1 1");
    std::optional<bool> pinged;
    // The server's modes were changed after the game had started; the ping's answer brings them
    // into the context, which is checked before the scene opens.
    Model::API::PingRequest().send([&](bool ok, const auto&) { pinged = ok; });
    ASSERT_TRUE(runUntil([&] { return pinged.has_value(); }));
    ASSERT_TRUE(Model::context().system.isReviewMode);

    // Any request for these banners would now fail and raise an error dialog, so the absence of a
    // dialog shows that none was sent.
    play("server fail /banners/3/get 500");
    show(FriendSearchScene::createScene());
    // The banner's area appears only with the result of the search, so it is expected absent
    // before the search and present but without a banner after it.
    play("frames 30\nexpect-no-node SimpleDialogLayer\nexpect-no-node NodeBanner\n"
         "tap TextField\ntype 111111111\nenter\ntap BtnSearch\nwait-node SearchNotFoundLayer\n"
         "expect-node NodeBanner\nexpect-no-node NodeBanner/Banner");
}

} // namespace
} // namespace QVN
