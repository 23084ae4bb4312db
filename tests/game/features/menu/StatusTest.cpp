/*
 * Tests a hunter's status, the relations between hunters and the profile editor. In the relation
 * tests two players share a server: the veteran acts through the running game, the other through
 * plain API calls, and the other's rows and answers show what the server made of it. The name
 * plate test joins a view model to nodes built by hand. The profile tests check the editor's
 * bounds, what confirming or going back leaves on the server, and how the figure moves between the
 * status and equipment screens.
 */
#include "game/base/Maybe.h"
#include "game/features/menu/status/MyStatusScene.h"
#include "game/features/menu/status/OtherStatusScene.h"
#include "game/features/menu/status/ProfileViewModels.h"
#include "game/features/menu/status/StatusViewModels.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/TextInput.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/ApiClient.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Model::Dto::HunterFriendDto;

/// The veteran plays; another player on the same server answers through the bare client.
struct TwoHunters : testing::Test {
    // Declared first because `game` and `other` are built from it; members are destroyed in
    // reverse, so it also outlives both.
    support::TestServer server;
    support::Game game{server};
    support::ApiClient other = support::ApiClient::newHunter(server, "ライバル");
    uint32_t veteranId = 0;

    TwoHunters()
    {
        game.playAs();
        veteranId = static_cast<uint32_t>(Model::context().hunterId);
    }

    /// The veteran's view of the other player, freshly built as every opener does.
    void openStatus(const std::string& expectedButton)
    {
        // The awaited button is itself a check: no relation, a pending request and a friendship
        // each show their own node.
        game.show(OtherStatusScene::createScene(
            other.id, true, [] {}, Routes::StatusCameFrom::List));
        game.play("wait-text ライバル\nwait-node " + expectedButton);
    }

    /// What the other player's rows say of the veteran.
    std::optional<HunterFriendDto> relationSeenByOther()
    {
        // The veteran can stand on either side of the row, depending on who asked; `hunter_id` is
        // the one who did.
        for (const HunterFriendDto& row : other.rows(server::api::table::HunterFriends)) {
            if (row.hunter_id == veteranId || row.opponent_id == veteranId)
                return row;
        }
        return std::nullopt;
    }

    support::Answer otherRequestsVeteran()
    {
        return other.post("/hunters/{h}/friends/" + std::to_string(veteranId) + "/request/create");
    }
};

TEST_F(TwoHunters, ARequestIsAcceptedByTheOtherAndUnfriendingEndsItForBoth)
{
    openStatus("button_friend_application");
    game.play("tap button_friend_application\ntap SimpleDialogLayer/BtnOk\nwait-text "
              "ライバルさんへフレンド申請を送りました。\n"
              "tap SimpleDialogLayer/BtnOk\nwait-node button_friend_application_release");
    auto relation = relationSeenByOther();
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->state, HunterFriendDto::Pending);
    EXPECT_EQ(relation->hunter_id, veteranId);

    // The acceptance goes from the other player straight to the server, so the status is opened
    // again to show the new relation.
    ASSERT_TRUE(other
                    .post("/hunters/{h}/friends/" + std::to_string(veteranId) + "/request/update",
                          server::api::JsonObject().add("state", 1))
                    .ok());
    openStatus("button_friend_release");
    game.play("tap button_friend_release\nwait-node button_friend_application\nexpect-no-node SimpleDialogLayer");
    EXPECT_FALSE(relationSeenByOther());
}

TEST_F(TwoHunters, TheirRequestIsAcceptedOnceAndAfterUnfriendingTheButtonAsksAgain)
{
    // With their request already waiting, the same application button accepts it: the text reports
    // friendship at once instead of a sent request.
    ASSERT_TRUE(otherRequestsVeteran().ok());
    openStatus("button_friend_application");
    game.play(
        "tap button_friend_application\ntap SimpleDialogLayer/BtnOk\nwait-text ライバルさんとフレンドになりました！\n"
        "tap SimpleDialogLayer/BtnOk\nwait-node button_friend_release");
    ASSERT_TRUE(relationSeenByOther());
    EXPECT_EQ(relationSeenByOther()->state, HunterFriendDto::Friends);

    // The request that was accepted is gone: the button now sends a new one instead of a second acceptance.
    game.play(
        "tap button_friend_release\nwait-node button_friend_application\ntap button_friend_application\n"
        "tap SimpleDialogLayer/BtnOk\nwait-text ライバルさんへフレンド申請を送りました。\ntap SimpleDialogLayer/BtnOk");
    ASSERT_TRUE(relationSeenByOther());
    EXPECT_EQ(relationSeenByOther()->state, HunterFriendDto::Pending);
    // The direction has turned: the first request came from the other player, this one from the
    // veteran.
    EXPECT_EQ(relationSeenByOther()->hunter_id, veteranId);
}

TEST_F(TwoHunters, ABlockedHunterCannotAskUntilUnblockedAndTheStatusSaysWhy)
{
    bool left = false;
    // Built here and not by openStatus(), whose back function does nothing, because this test has
    // to see it called.
    game.show(OtherStatusScene::createScene(
        other.id, true, [&] { left = true; }, Routes::StatusCameFrom::List));
    game.play("wait-node button_block\ntap button_block\ntap SimpleDialogLayer/BtnOk\n"
              "wait-text 現在、ライバルさんをブロック中の為、ステータスを参照出来ません。");
    EXPECT_FALSE(otherRequestsVeteran().ok()) << "refused while blocked";
    game.play("until no-text ステータスを参照出来ません。 do tap SimpleDialogLayer/BtnOk");
    EXPECT_TRUE(left) << "closing the blocking dialog leaves through the back function";

    // The block list removes it; the status screen itself offers no way to.
    auto viewModel = std::make_shared<ViewModel::StatusViewModel>();
    Model::Dto::HunterLiteDto shown;
    shown.id = other.id;
    viewModel->setHunterDto(shown);
    // Unset means no answer yet, which a plain bool couldn't tell from a refusal.
    std::optional<bool> removed;
    viewModel->sendBlockRemoveRequest([&](bool ok, const auto&) { removed = ok; });
    ASSERT_TRUE(game.runUntil([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
    // The same call that was refused above now passes, so the block was what stood in its way.
    EXPECT_TRUE(otherRequestsVeteran().ok());
}

TEST(NamePlate, FillsTheChildrenThatItHasAndOffersTheGuildOnlyWhenThereIsOne)
{
    support::Game game;
    game.playAs();
    // The plate gets just two named children; the view model has to fill these and get along
    // without others.
    auto* plate = engine::Node::create();
    auto* name = engine::Text::create("", "", 24);
    name->setName("nameText");
    plate->addChild(name);
    auto* guildButton = View::ButtonView::create();
    guildButton->setName("guildDetailButton");
    plate->addChild(guildButton);

    Model::Dto::HunterLiteDto hunter;
    hunter.name = "ライバル";
    auto withoutGuild = ViewModel::StatusNameViewModel::create(hunter, std::nullopt);
    withoutGuild->setTargetView(plate);
    EXPECT_EQ(name->getString(), "ライバル");
    EXPECT_FALSE(guildButton->isEnabled());

    Model::Dto::GuildDto guild;
    guild.id = 7;
    auto withGuild = ViewModel::StatusNameViewModel::create(hunter, guild);
    std::optional<uint32_t> opened;
    withGuild->guildDetailCallback = [&](const Model::Dto::GuildDto& shown) { opened = shown.id; };
    // The same plate is filled a second time, so the button must come back from the disabled state
    // that the first left it in.
    withGuild->setTargetView(plate);
    ASSERT_TRUE(guildButton->isEnabled());
    Maybe::call(guildButton->pressAction, guildButton);
    EXPECT_EQ(opened, 7u);
}

struct Profile : testing::Test, support::Game {
    Profile() { playAs(); }

    // The name as the server holds it, so an edit that reached only the screen or the client's
    // model isn't taken for saved.
    std::string storedName()
    {
        std::string name;
        server().look([&](server::api::World& world) { name = world.player(Model::context().hunterId).hunter.name; });
        return name;
    }
};

TEST_F(Profile, ANewNameCommentAndTitleAreSavedTogetherAndShowOnTheStatus)
{
    show(MyStatusScene::createScene());
    // The closing bracket is the character that the check rejects.
    play("wait-node hunterLayout/nameText\ntap BtnProfileChange\nwait-scene ProfileScene\nwait-node BtnConfirm\n"
         "tap NodeNameInput/EditBox\nerase 10\ntype 新人]\ntap BtnConfirm\n"
         "wait-text 変更しようとしている名前に機種依存文字が含まれています。機種依存文字は使用できません。\n"
         "tap SimpleDialogLayer/BtnOk");
    EXPECT_EQ(storedName(), "ベテラン") << "a forbidden character sends nothing";

    // The name is now acceptable, so the comment's own check is reached. Erasing one character
    // takes off just the bracket and leaves よろしく, which is what gets saved.
    play("tap NodeNameInput/EditBox\nerase 10\ntype 新人\ntap NodeCommentInput/EditBox\nerase 30\ntype よろしく]\n"
         "tap BtnConfirm\nwait-text コメントに機種依存文字が含まれています。機種依存文字は使用できません。\n"
         "tap SimpleDialogLayer/BtnOk\ntap NodeCommentInput/EditBox\nerase 1\n"
         "tap change_desingation\nwait-scene DesignationSelectScene\nwait-node DesignationSelectItemView");
    // Takes whatever title is found first in the list, so the test depends on no particular one.
    const std::string title =
        dynamic_cast<engine::Text&>(*drive::findByPath("DesignationSelectItemView/text_title").at(0)).getString();
    ASSERT_FALSE(title.empty());
    play("tap DesignationSelectItemView\nwait-no-node DesignationSelectLayer\nexpect-text " + title +
         "\ntap BtnConfirm\nwait-scene MyStatusScene\nwait-text よろしく\nexpect-text 新人");
    EXPECT_EQ(storedName(), "新人");
    const auto& hunter = Model::HunterModel::getInstance()->GetHunter();
    EXPECT_EQ(hunter.introduction, "よろしく");
    EXPECT_EQ(Model::CommendsModel::getInstance()->GetCommendName(hunter.commend_id), title);
}

TEST_F(Profile, BackDiscardsTheEditsAndAClosedPickerKeepsTheTitle)
{
    // A copy, not a reference: the comparison at the end needs the values from before the edits.
    const auto before = Model::HunterModel::getInstance()->GetHunter();
    show(MyStatusScene::createScene());
    // Eleven characters are typed and ten stay, the last being dropped. `icon_name` is there while
    // the field is empty and gone once it has text.
    play("wait-node hunterLayout/nameText\ntap BtnProfileChange\nwait-node BtnConfirm\n"
         "tap change_desingation\nwait-node button_close\ntap button_close\nwait-no-node DesignationSelectLayer\n"
         "tap NodeNameInput/EditBox\nerase 10\nexpect-node icon_name\ntype あいうえおかきくけこさ\n"
         "expect-no-node icon_name\nexpect-text あいうえおかきくけこ\nexpect-no-text あいうえおかきくけこさ\n"
         "tap SecondHeaderView/Back\nwait-scene MyStatusScene");
    EXPECT_EQ(storedName(), before.name);
    EXPECT_EQ(Model::HunterModel::getInstance()->GetHunter().commend_id, before.commend_id);
}

TEST_F(Profile, TheHintAndTheFieldsTellTheBoundsThatTheServerHoldsTheProfileTo)
{
    using Model::Dto::HunterNameLength, Model::Dto::IntroductionLength;
    show(MyStatusScene::createScene());
    play("wait-node hunterLayout/nameText\ntap BtnProfileChange\nwait-node BtnConfirm\nexpect-text ハンター名は" +
         std::to_string(HunterNameLength) + "文字、コメントは" + std::to_string(IntroductionLength) + "文字まで");
    const auto lengthOf = [](const std::string& path) {
        return dynamic_cast<engine::TextInput&>(*drive::findByPath(path).at(0)).getMaxLength();
    };
    EXPECT_EQ(lengthOf("NodeNameInput/EditBox"), int(HunterNameLength));
    EXPECT_EQ(lengthOf("NodeCommentInput/EditBox"), int(IntroductionLength));
}

TEST_F(Profile, ATitleWithoutARowShowsNoNameButKeepsTheComment)
{
    ViewModel::ProfileViewModel profile;
    profile.setComment("よろしく");
    // No title row belongs to 0: the name falls back to empty, and the comment set before is
    // untouched.
    profile.setDesination(0);
    const auto param = profile.getViewParam();
    EXPECT_EQ(param.titleName, "");
    EXPECT_EQ(param.comment, "よろしく");
}

TEST_F(Profile, TheFigureGoesToTheEquipmentScreenAndItsBackBuildsAFreshStatus)
{
    show(MyStatusScene::createScene());
    // The figure must be present before the change of scene, or the null check below would hold
    // merely for want of one.
    play("wait-node hunterLayout/nameText\nwait-node NodeAvatar/AvatarViewImpl");
    auto& status = dynamic_cast<MyStatusScene&>(*drive::findByPath("MyStatusScene").at(0));
    status.gotoEquipChangeScene();
    EXPECT_EQ(status.takeAvatarView(), nullptr) << "the equipment screen has the figure";
    // The figure awaited at the end belongs to a newly built status, as the old one gave its own
    // away. `status` isn't used past this point, since the scenes change.
    play("wait-scene EquipScene\ntap SecondHeaderView/Back\nwait-scene MyStatusScene\nwait-node "
         "NodeAvatar/AvatarViewImpl");
}

} // namespace
} // namespace QVN
