/*
 * Drives the guild rows, the guild panel and the guild search, entry and invitation scenes in a
 * test game, and compares what they show with what the test server holds. The view tests feed
 * hand-built guild records straight to a view and read its labels back by node path. The scene
 * tests set up the server and sign in, then open a scene and play a script of taps and waits.
 * Where the outcome matters beyond the screen, they also read the server's data or the client's
 * own hunter record.
 */
#include "game/features/guild/GuildEntryScenes.h"
#include "game/features/guild/GuildListViews.h"
#include "game/features/guild/GuildSearchScenes.h"
#include "game/features/guild/GuildTopScenes.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/records/GuildRequestDtos.h"
#include "game/records/ItemId.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "server/api/social/Guild.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/Society.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Model::Dto::GuildDto;
using Model::Dto::GuildMemberDto;
using Model::Dto::WeaponType;

// A label that is not found reads as "<missing>" and not as an empty string, so an expectation of
// "" fails on a wrong path instead of passing by accident.
std::string textOf(engine::Node* root, std::string_view path)
{
    auto* text = childOf<engine::Text>(root, path);
    return text ? text->getString() : "<missing>";
}

// The master appears twice, as the guild's hunter and as its first member, under one id. The tests
// tell the two sources apart by changing one of them.
GuildDto guildLedBy(const std::string& master, uint32_t masterId)
{
    GuildDto guild{.id = 7, .name = "団", .hunter_id = masterId};
    guild.hunter.emplace();
    guild.hunter->id = masterId;
    guild.hunter->name = master;
    guild.hunter->level = 30;
    guild.hunter->weapon_type = WeaponType::Bow;
    // The member takes the guild's hunter as it stands here, so the name, level and weapon have to
    // be filled in before this line.
    guild.members.emplace().push_back({.hunter_id = masterId, .rank = 1, .hunter = guild.hunter});
    guild.weapon_types.emplace().push_back({WeaponType::Bow, 1});
    return guild;
}

struct GuildViews : testing::Test {
    support::Game game;
    GuildViews() { game.playAs(); }
};

TEST_F(GuildViews, AReusedRowForgetsTheMasterAndTheWeaponsOfTheGuildBefore)
{
    auto* row = game.showNode(View::GuildListItem::createLayer(guildLedBy("マスター", 5)));
    ASSERT_NE(row, nullptr);
    // This pointer is read again after updateLayer, so the test also relies on the row refilling
    // its nodes instead of building new ones.
    engine::Node* root = childOf(row->getChildren().front(), "container");
    EXPECT_EQ(textOf(root, "TxName"), "マスター");
    EXPECT_EQ(textOf(root, "SpFrameLv/TxLevel"), "30");
    EXPECT_EQ(textOf(root, "TxBowCount"), "1");
    EXPECT_EQ(textOf(root, "TxSwordCount"), "0");
    EXPECT_EQ(childOf(root, "avatarContainer")->getChildren().size(), 1u);

    // This guild has no hunter, members or weapon list, so whatever the row still shows of them
    // would be left over from the guild before.
    GuildDto plain{.id = 8, .name = "無名"};
    row->updateLayer(plain);
    EXPECT_EQ(textOf(root, "TxTitle"), "無名");
    EXPECT_EQ(textOf(root, "TxName"), "");
    EXPECT_EQ(childOf(root, "avatarContainer")->getChildren().size(), 0u);
    EXPECT_FALSE(childOf(root, "TxBowCount")->isVisible()) << "no weapons are known";

    // A list that is present but empty differs from an absent one: the counts come back and read
    // 0.
    plain.weapon_types.emplace();
    row->updateLayer(plain);
    EXPECT_TRUE(childOf(root, "TxBowCount")->isVisible());
    EXPECT_EQ(textOf(root, "TxBowCount"), "0");
}

TEST_F(GuildViews, ThePanelLeavesOutWhatTheGuildDoesNotSay)
{
    auto* screen = game.showNode(engine::makeWithInit<BaseMenuScene>());
    GuildTopPanel top;
    ASSERT_TRUE(top.attach(screen, Model::GuildViewType::Inviting));
    engine::Node* panel = top.panel();
    EXPECT_TRUE(childOf(panel, "BtnReject")->isVisible());
    EXPECT_FALSE(childOf(panel, "BtnAdmin")->isVisible());

    GuildDto guild = guildLedBy("マスター", 5);
    guild.members->front().hunter_id = 6; // The master is no member.
    // Both ids of the member are now 6 while the guild's hunter is still 5. The guild still
    // carries the master's name, yet the label and the avatar stay empty, because no member
    // matches.
    guild.members->front().hunter->id = 6;
    // Without a weapon list the panel's count reads 0, where the list row hides its label.
    guild.weapon_types.reset();
    guild.funds.total_gold = 1234;
    // The style 9 has no text and the time Night has one, which shows that the two labels are
    // filled independently: one stays blank, the other reads 夜.
    guild.member_qualification = Model::Dto::GuildMemberQualificationDto{.play_style = Model::GuildPlayStyle(9),
                                                                         .active_time = Model::GuildTime::Night};
    top.createGuildInfo(screen, guild);
    top.createMasterAvatar(guild);
    engine::Node* data = childOf(panel, "SpFrameData");
    EXPECT_EQ(textOf(panel, "SpFrameMaster/TxMasterName"), "");
    EXPECT_EQ(childOf(panel, "NodeMasterAvatar")->getChildren().size(), 0u);
    EXPECT_EQ(textOf(data, "TxBowCount"), "0");
    EXPECT_EQ(textOf(data, "TxMemberCount"), "1");
    EXPECT_EQ(textOf(data, "TxGuildStyle"), "") << "a style outside the table";
    EXPECT_EQ(textOf(data, "TxGuildTimeArea"), "夜");
    EXPECT_EQ(textOf(data, "TxGuildMoney"), "1234");

    // The same panel is filled a second time, so the old texts have to be cleared. An absent
    // member list gives a blank count, not 0.
    guild.member_qualification.reset();
    guild.members.reset();
    top.createGuildInfo(screen, guild);
    EXPECT_EQ(textOf(data, "TxGuildTimeArea"), "");
    EXPECT_EQ(textOf(data, "TxMemberCount"), "");
}

} // namespace
} // namespace QVN

namespace QVN {
namespace {

TEST(GuildSearch, ASecondHunterFindsAGuildByItsSettingsAndApplies)
{
    // Declared before the game that runs on it, because locals are destroyed in reverse order and
    // the server has to outlive the game.
    support::TestServer server;
    support::ApiClient founder = support::ApiClient::newHunter(server, "創設者");
    founder.edit(
        [](server::api::World&, server::api::Player& player) { player.gainItem(Model::ItemId::Zeny, 100000); });
    const uint32_t guildId = founder.post("/guilds/create").get<GuildDto>("guild").id;
    // The style is the one the script picks with Btn5, and with join_state 1 the join button sends
    // an application instead of joining at once.
    const auto settings = Model::Dto::GuildsUpdateRequestDto{
        .name = "銀の翼", .play_style = uint32_t(Model::GuildPlayStyle::Chatting), .join_state = 1};
    ASSERT_TRUE(
        founder.post("/guilds/" + std::to_string(guildId) + "/update", server::api::JsonObject().merge(settings)).ok());

    support::Game game{server};
    game.playAs("partner");
    game.show(GuildSearchScene::createScene([](GuildSearchScene*) {}));
    // The typed 銀の is only the beginning of the guild's name, so a partial match has to be enough.
    // That GuildListItem[1] is absent proves a single hit. The first BtnOk confirms the
    // application, the second closes the receipt.
    game.play(
        "tap TextField\ntype 銀の\nenter\ntap BtnPlayStyleChange\ntap Image_1/Btn5\nwait-text チャットでわいわい\n"
        "tap BtnSearch\nwait-node GuildListItem\nexpect-text 銀の翼\nexpect-no-node GuildListItem[1]\n"
        "tap GuildListItem[0]\nwait-scene OtherGuildTopScene\nwait-text 創設者\ntap BtnJoin\n"
        "wait-text ギルド「銀の翼」に加入申請をします。\ntap SimpleDialogLayer/BtnOk\n"
        "wait-text 入団申請を送信しました。\ntap SimpleDialogLayer/BtnOk\n"
        // The guild holds it: nothing offers to apply again.
        "wait-no-node BtnJoin\nexpect-scene OtherGuildTopScene\nexpect-text 創設者");

    // The founder's client asks the server directly, so this check does not depend on what the
    // partner's screen says.
    const auto applications = founder.post("/guilds/" + std::to_string(guildId) + "/members/applies/all/get")
                                  .get<std::vector<Model::Dto::GuildMemberApplyDto>>("applies");
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(applications[0].hunter_id, server->account("partner").hunterId);

    // Another style does not find it.
    game.play("tap SecondHeaderView/Back\nwait-scene GuildSearchScene\ntap BtnPlayStyleChange\ntap Image_1/Btn1\n"
              "tap BtnSearch\nwait-node NoDataFrame\nexpect-no-node GuildListItem");
}

} // namespace
} // namespace QVN

namespace QVN {
namespace {

TEST(GuildEntry, TheTipsShowOnTheFirstVisitOnly)
{
    support::TestServer server;
    // Taking the id out before signing in makes the coming visit the first one, whether or not the
    // seeded hunter had seen the tips.
    support::ApiClient::seeded(server, "founder").edit([](server::api::World&, server::api::Player& player) {
        std::erase(player.hunter.achieved_tutorial_ids, uint32_t(TutorialAchivementId::GuildSearchTips));
    });
    support::Game game{server};
    game.playAs("founder");
    game.show(GuildSearchTopScene::createScene());
    game.play(
        "wait-node TutorialModalLayer/Button_OK\ntap TutorialModalLayer/Button_OK\nwait-no-node TutorialModalLayer");
    EXPECT_TRUE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(TutorialAchivementId::GuildSearchTips));

    game.show(GuildSearchTopScene::createScene());
    // The ten frames after the button appears leave time for a late modal, which an immediate
    // check would miss.
    game.play("wait-node BtnCreate\nframes 10\nexpect-no-node TutorialModalLayer");
}

} // namespace
} // namespace QVN

namespace QVN {
namespace {

TEST(GuildSearch, AGuildWithoutApprovalIsJoinedAtOnceAndItsTopBecomesTheOwn)
{
    support::Game game;
    game.playAs("hoarder");
    game.show(GuildSearchScene::createScene([](GuildSearchScene*) {}));
    game.play("tap TextField\ntype ひだまり\nenter\ntap BtnSearch\nwait-node GuildListItem\ntap GuildListItem[0]\n"
              "wait-scene OtherGuildTopScene\nwait-text 承認なし\ntap BtnJoin\n"
              "wait-text ギルド「ひだまり工房」に加入します。\ntap SimpleDialogLayer/BtnOk\n"
              "wait-text ギルドへの加入処理が完了しました。\ntap SimpleDialogLayer/BtnOk\n"
              "wait-scene MyGuildTopScene\nwait-text ひだまり工房\nwait-node BtnAdmin\nexpect-no-node BtnJoin");
    // A guild id of 0 means no guild, so the client's own record has to have changed along with
    // the scene.
    EXPECT_NE(Model::HunterModel::getInstance()->GetHunter().guild_id, 0u);
}

} // namespace
} // namespace QVN

namespace QVN {
namespace {

/// The veteran, out of its guild and invited to a stranger's, on that guild's top opened from the invitations.
struct AnInvitation : testing::Test {
    support::Game game;
    uint32_t me = 0;
    uint32_t guildId = 0;
    std::string guildName;

    // The world is changed after signing in but before the list opens, so the list's request
    // already finds the invitation.
    AnInvitation()
    {
        game.playAs();
        me = game.server().account("veteran").hunterId;
        game.server().edit([this](server::api::World& world) {
            // The veteran has to be out of its own guild before a stranger's guild can invite it
            // as a free hunter.
            support::leaveGuild(world, me);
            server::api::Guild guild(world, support::strangersGuild(world, Model::GuildApproval::Required));
            guild.invite(guild.record.hunter_id, me);
            // The id and name are copied out because the guild object ends with this callback,
            // while the tests compare with them later.
            guildId = guild.record.id;
            guildName = guild.record.name;
        });
        support::pushed([](SubDirector* director) {
            return JoinSolicitationListScene::createSubScene(director, [](JoinSolicitationListScene*) {});
        });
        game.play("wait-node GuildListItem\ntap GuildListItem[0]\nwait-scene OtherGuildTopScene\nwait-node BtnReject\n"
                  "frames 20");
    }

    // Reads the server's record and not the client's model, so a test can check the two against
    // each other. The result is 0 when the veteran is in no guild.
    uint32_t guildOnTheServer()
    {
        uint32_t guild = 0;
        game.server().look([&](server::api::World& world) { guild = world.player(me).hunter.guild_id; });
        return guild;
    }
};

TEST_F(AnInvitation, AcceptedLeadsToTheGuildsOwnTopWhereNothingOffersToAnswerAgain)
{
    game.play("tap BtnJoin\nwait-text 承認しますか？\nframes 20\ntap SimpleDialogLayer/BtnOk\n"
              "wait-text 入団依頼に返信しました。\nframes 20\ntap SimpleDialogLayer/BtnOk\n"
              "wait-scene MyGuildTopScene\nwait-node BtnAdmin\nwait-text-in SecondHeaderView " +
              guildName + "\nexpect-no-node BtnJoin\nexpect-no-node BtnReject");
    EXPECT_EQ(guildOnTheServer(), guildId);
    EXPECT_EQ(Model::HunterModel::getInstance()->GetHunter().guild_id, guildId);
}

/// The refusal asked and accepted, and where the player is led then: the invitations, read again, with none left.
const std::string Refuse = "tap BtnReject\nwait-text 拒否しますか？\nframes 20\ntap SimpleDialogLayer/BtnOk\n";
// Refuse ends with a line break and this text does not, so whatever follows this one in a script
// has to bring its own.
const std::string BackOnTheEmptyList =
    "wait-scene JoinSolicitationListScene\nwait-text 入団依頼はありません。\nexpect-no-node GuildListItem";

TEST_F(AnInvitation, RefusedLeadsBackToTheInvitationsReadAgain)
{
    game.play(Refuse + "wait-text 入団依頼に返信しました。\nframes 20\ntap SimpleDialogLayer/BtnOk\n" +
              BackOnTheEmptyList);
    EXPECT_EQ(guildOnTheServer(), 0u);
}

TEST_F(AnInvitation, ARefusalWhoseAnswerWasLostAndGivenUpOnLeadsThereToo)
{
    // The loss is ordered before the refusal is sent. The client sees a connection error and gives
    // up, yet the list read afterwards is empty, so the refusal did reach the server and only its
    // answer was lost.
    game.play("server lose /guilds/members/invitations/\n" + Refuse +
              "wait-text 通信エラー\nframes 20\ntap SimpleDialogLayer/BtnCancel\n" + BackOnTheEmptyList +
              "\nexpect-no-text エラー");
}

} // namespace
} // namespace QVN
