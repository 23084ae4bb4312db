/*
 * Plays scripted touches on the guild screens and checks what they show against what the test
 * server holds. The fixture starts a server and a game for the test, logs a hunter in and notes
 * the hunter's and the guild's ids. A test then shapes the world on the server, opens a screen,
 * plays a script that waits for texts and nodes, and reads the guild back from the server.
 * Requests that fail are covered by a table near the end, whose rows supply the steps that one
 * parameterised test runs twice, first giving up and then retrying.
 */
#include "game/base/QVNUserDefault.h"
#include "game/features/guild/GuildCrystalScene.h"
#include "game/features/guild/GuildCrystalViews.h"
#include "game/features/guild/GuildManagementScene.h"
#include "game/features/guild/GuildMemberDialogs.h"
#include "game/features/guild/GuildMemberListView.h"
#include "game/features/guild/GuildMemberScenes.h"
#include "game/features/guild/GuildSearchScenes.h"
#include "game/features/guild/GuildSettingEditLayer.h"
#include "game/features/guild/GuildTopScenes.h"
#include "game/features/guild/JoinRequestListScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/ItemId.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/TextInput.h"
#include "server/api/World.h"
#include "server/api/social/Guild.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/ApiClient.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Helper::QVNUserDefault;
using Model::Dto::GuildDto;
using server::api::Guild;
using server::api::World;
namespace GuildRank = Model::GuildRank;

// Looks at the first match only. A path that finds nothing, or a node that is no text, gives
// "(none)", so a test that expects "" proves that the label exists and is blank.
std::string textAt(const std::string& path)
{
    const auto found = drive::findByPath(path);
    auto* text = found.empty() ? nullptr : dynamic_cast<engine::Text*>(found.front());
    return text ? text->getString() : "(none)";
}

bool shows(const std::string& text)
{
    return !drive::findByText(text).empty();
}

/// The veteran in the guild that it was seeded into, with a server that other hunters reach too.
struct GuildScreens : testing::Test {
    // Declared before the game, which is built from it. Members are destroyed in reverse order, so
    // the game goes while its server still stands.
    support::TestServer server;
    support::Game game{server};
    uint32_t me = 0, guildId = 0;

    // Both ids are read from the client's model, so the login has to come first.
    GuildScreens()
    {
        game.playAs();
        me = uint32_t(Model::context().hunterId);
        guildId = Model::HunterModel::getInstance()->GetHunter().guild_id;
    }

    // Loads the guild, edits it and saves it within one edit of the world. The Guild passed in is
    // a local of that edit, so a callback must not keep the reference.
    void change(const std::function<void(Guild&)>& edit)
    {
        server->edit([&](World& world) {
            Guild guild(world, guildId);
            edit(guild);
            guild.save();
        });
    }
    // Reads a new snapshot from the server at each call, not what the client remembers. A value to
    // compare with later must therefore be taken before the step that changes it.
    GuildDto guild()
    {
        GuildDto shown;
        server->edit([&](World& world) { shown = Guild(world, guildId).shown(); });
        return shown;
    }
    /// Nobody plays the seeded master, who would take every applicant at once. The others leave, and so do their
    /// applications, so that every row is in view.
    void becomeMaster()
    {
        change([&](Guild& guild) {
            // Walks a copy of the list, because releasing a member changes the list itself.
            for (const auto& member : std::vector(*guild.record.members))
                if (member.hunter_id != me)
                    guild.release(member.hunter_id);
            // The member's rank and the guild's own hunter_id are set together, so that both name
            // the same master.
            guild.member(me).rank = GuildRank::Master;
            guild.record.hunter_id = me;
        });
        server->edit([&](World& world) {
            for (const auto& application : world.store.all(server::api::table::Applications, guildId))
                world.store.erase(server::api::table::Applications, guildId, application.id);
        });
    }
    // Admits the hunter directly, with no application and no approval. The returned client can
    // send requests as that hunter; tests that only need another row ignore it.
    support::ApiClient newMember(const std::string& name, GuildRank::Enum rank = GuildRank::Member)
    {
        support::ApiClient client = support::ApiClient::newHunter(server, name);
        change([&](Guild& guild) { guild.admit(client.id, rank); });
        return client;
    }
    // Returns only once the expected text is on the screen, so that the next script does not touch
    // a screen that is still loading. Choose a text that belongs to the loaded content.
    void open(engine::Scene* scene, const std::string& expected)
    {
        game.show(scene);
        game.play("wait-text " + expected);
    }
    // The rank is handed to the scene by the test and need not be the one the server holds. The
    // text waited for is the one entry that the menu has for every rank tested here.
    void openManagement(unsigned rank)
    {
        open(GuildManagementScene::createScene("暁の狩猟団", rank, [] {}), "投資");
    }
};

TEST_F(GuildScreens, TheMenuFollowsTheRank)
{
    // Every entry is looked up for every rank, so an entry too many fails just as one too few
    // does. For a sub-master, four of these seven must be found and three must not.
    const std::vector<std::string> all{"ギルド情報編集", "投資",       "入団管理",  "サブマスター任命",
                                       "メンバー除名",   "ギルド脱退", "ギルド解散"};
    // Leaving and dissolving exclude each other: the master may only dissolve the guild, the
    // others may only leave it. Rank 0 gets the same two entries as a plain member.
    const std::pair<unsigned, std::set<std::string>> cases[] = {
        {GuildRank::Master, {"ギルド情報編集", "投資", "入団管理", "サブマスター任命", "メンバー除名", "ギルド解散"}},
        {GuildRank::SubMaster, {"投資", "入団管理", "メンバー除名", "ギルド脱退"}},
        {GuildRank::Member, {"投資", "ギルド脱退"}},
        {0, {"投資", "ギルド脱退"}},
    };
    for (const auto& [rank, entries] : cases) {
        openManagement(rank);
        for (const std::string& entry : all)
            EXPECT_EQ(shows(entry), entries.contains(entry)) << entry << " for rank " << rank;
    }
}

TEST_F(GuildScreens, TheEditorShowsWhatItWillSendAndRefusesOnlyAnEmptyName)
{
    auto* editor = game.showNode(GuildSettingEditLayer::create());
    game.frames(2);
    // No data has been set yet, so these labels come from the editor's own defaults.
    for (const char* label : {"承認なし", "誰でも歓迎", "指定なし", "自由"})
        EXPECT_TRUE(shows(label)) << label;

    // Filled only when the editor closes with ok, so an empty value means that nothing would be
    // sent.
    std::optional<GuildSettingEditLayer::GuildEditDto> sent;
    editor->setCloseCallback([&](bool ok, const auto& edited) {
        if (ok)
            sent = edited;
    });
    // Starts from the guild on the server and changes three values: a name of one space, the
    // unspecified play style, and an acclaim state that the editor has no choice for.
    GuildDto record = guild();
    record.name = " ";
    record.member_qualification->play_style = Model::GuildPlayStyle::Unspecified;
    record.member_qualification->acclaim_state = Model::GuildAcclaimStates{9};
    editor->setData(record);
    game.frames(2);
    EXPECT_EQ(textAt("TxStyle"), "指定なし");
    // The active time is the only choice touched. Btn3 is expected back as 2, one less than its
    // number, while the other values must come through from the record. The script waits for
    // Image_1 to go before it presses BtnOk.
    game.play("tap BtnTimeChange\ntap Btn3\nwait-no-node Image_1\ntap BtnOk");
    // Stops the test here if nothing came back, since the lines below read through the optional.
    ASSERT_TRUE(sent) << "a name of spaces is a name";
    EXPECT_EQ(sent->name, " ");
    EXPECT_EQ(sent->activeTime, 2u);
    EXPECT_EQ(sent->playStyle, 5u) << "an untouched choice goes back as it came";
    EXPECT_EQ(sent->acclaimState, 1u) << "a value outside its table falls back to the default";
    EXPECT_EQ(sent->joinState, uint32_t(record.member_qualification->join_state));

    // Forgets the first answer, so that the check after the second press speaks of that press
    // alone.
    sent.reset();
    record.name.clear();
    record.member_qualification.reset();
    editor->setData(record);
    // With an empty name BtnOk brings up a message and the callback gets no ok, which leaves the
    // optional empty.
    game.play("tap BtnOk\nwait-text ギルド名を入力してください\ntap SimpleDialogLayer/BtnOk");
    EXPECT_FALSE(sent);
    EXPECT_EQ(editor->current().joinState, 2u) << "a guild without its qualification keeps the defaults";
}

TEST_F(GuildScreens, TheEditorAndTheSearchTakeNoMoreLettersThanTheSettingsRecordDoes)
{
    using Model::Dto::GuildNameLength, Model::Dto::GuildTextLength;
    // Throws when the path finds nothing or the node is no text input, so the test ends there and
    // does not go on with a null pointer.
    const auto field = [](const std::string& path) -> engine::TextInput& {
        return dynamic_cast<engine::TextInput&>(*drive::findByPath(path).at(0));
    };
    game.showNode(GuildSettingEditLayer::create());
    game.frames(2);
    EXPECT_EQ(field("TextFieldComment").getMaxLength(), int(GuildTextLength));
    // The limit counts letters, not bytes: 団 takes three bytes in UTF-8, so the longest name has
    // three times as many bytes as GuildNameLength says.
    std::string longest;
    for (size_t letter = 0; letter < GuildNameLength; ++letter)
        longest += "団";
    // Empties the field, then types one letter more than the limit. The field must keep the first
    // GuildNameLength letters and drop the last one.
    game.play("tap TextField[0]\nerase 30\ntype " + longest + "団");
    EXPECT_EQ(field("GuildSettingEditLayer/TextField").getString(), longest);

    game.show(GuildSearchScene::createScene([](GuildSearchScene*) {}));
    game.play("wait-node frame_search_2/TextField");
    EXPECT_EQ(field("frame_search_2/TextField").getMaxLength(), int(GuildNameLength));
}

TEST_F(GuildScreens, TheMasterRenamesTheGuildAndTheTitleFollows)
{
    becomeMaster();
    openManagement(GuildRank::Master);
    // The first round types a new name and leaves by BtnClose, which must throw the name away
    // without a request. The second round opens the editor anew, types the name again and confirms
    // it.
    game.play("tap-text ギルド情報編集\nwait-node GuildSettingEditLayer\ntap TextField[0]\nerase 20\ntype 新しい団\n"
              "tap BtnClose\nwait-no-node GuildSettingEditLayer");
    EXPECT_EQ(server->requestCount("/guilds/" + std::to_string(guildId) + "/update"), 0u);
    game.play("tap-text ギルド情報編集\nwait-node GuildSettingEditLayer\ntap TextField[0]\nerase 20\ntype 新しい団\n"
              "tap BtnOk\nwait-text 新しい団\nwait-no-node GuildSettingEditLayer");
    EXPECT_EQ(guild().name, "新しい団");
    EXPECT_EQ(guild().member_qualification->join_state, Model::GuildApproval::Required) << "sent unchanged";
}

TEST_F(GuildScreens, AnInvestmentTooLargeForTheZenyHeldIsRefusedWithoutRetry)
{
    const uint32_t before = guild().funds.current_gold;
    openManagement(GuildRank::SubMaster);
    // The dialog starts at 500Zeny. This round switches to 1000Zeny and confirms twice, once in
    // the dialog and once in the question that names the amount.
    game.play(
        "tap-text 投資\nwait-node GuildInvestmentDialogLayer\nexpect-text 500Zeny\ntap BtnChange\ntap-text 1000Zeny\n"
        "tap Panel_1/BtnOk\nwait-text 1000Zenyをギルド資金として投資しますか？\ntap SimpleDialogLayer/BtnOk\n"
        "wait-no-node SimpleDialogLayer");
    EXPECT_EQ(guild().funds.current_gold, before + 1000);

    // Pays away exactly what the hunter holds, which leaves zero, so that even the 500Zeny offered
    // at first is too much.
    server->edit([&](World& world) {
        auto& zeny = world.player(me);
        zeny.payItem(Model::ItemId::Zeny, zeny.itemCount(Model::ItemId::Zeny));
    });
    game.play("tap-text 投資\nwait-node GuildInvestmentDialogLayer\nexpect-text 500Zeny\ntap Panel_1/BtnOk\n"
              "tap SimpleDialogLayer/BtnOk\nwait-text ゼニーが不足しています。\ntap SimpleDialogLayer/BtnOk\n"
              "wait-no-node SimpleDialogLayer");
    // One gift accepted and one refused. The second request shows that the refusal came from the
    // server, and the absence of a third that closing the message did not send it again.
    EXPECT_EQ(server->requestCount("/guilds/" + std::to_string(guildId) + "/members/donate"), 2u);
    EXPECT_EQ(guild().funds.current_gold, before + 1000);
}

TEST_F(GuildScreens, AFourthSubMasterIsRefusedOnTheScreenAndASubMasterMayBeReleased)
{
    // Empties the guild of everyone else, so that the three sub-masters added below are the only
    // ones and fill the limit exactly.
    becomeMaster();
    for (const char* name : {"ひとり", "ふたり", "さんにん"})
        newMember(name, GuildRank::SubMaster);
    newMember("よにん");
    game.show(SubMasterSelectScene::createScene([] {}));
    // よにん may lie outside the view, so the list is dragged and given frames to settle before the
    // tap. With three sub-masters set, the tap leads to the error and not to the question.
    game.play("wait-text ひとり\ndrag 320 300 320 900\nframes 30\ntap-text よにん\nwait-text "
              "サブマスターが３名設定されています。\ntap GuildErrorLayer/BtnOk\n"
              "wait-no-node GuildErrorLayer");
    // Releasing ひとり brings the sub-masters from three to two, which makes room for よにん and ends at
    // three again. Each question must have closed before the next row is tapped.
    game.play("tap-text ひとり\nwait-text サブマスターから解除します。\ntap GuildManagementConfrimLayer/BtnOk\n"
              "wait-no-node GuildManagementConfrimLayer\nframes 10\ndrag 320 300 320 900\nframes 30\ntap-text よにん\n"
              "wait-text サブマスターに任命します。\ntap GuildManagementConfrimLayer/BtnOk\n"
              "wait-no-node GuildManagementConfrimLayer\nframes 10");
    // Copies the members out, because the guild returned by the call is a temporary that is gone
    // after this line.
    const auto members = *guild().members;
    EXPECT_EQ(std::ranges::count(members, uint32_t{GuildRank::SubMaster}, &Model::Dto::GuildMemberDto::rank), 3);
    // The master's own row leads the list.
    game.play("drag 320 900 320 300\nframes 30\nexpect-text ギルドマスター\ntap-at 400 840\nframes 5\n"
              "expect-no-node GuildManagementConfrimLayer\nexpect-no-node GuildErrorLayer");
}

TEST_F(GuildScreens, AnExpelledMemberLeavesTheListAndTheOwnRowOpensNothing)
{
    becomeMaster();
    newMember("はぐれ");
    game.show(GuildMemberRemoveScene::createScene([] {}));
    // Taken after はぐれ joined and before the expulsion. It is 2 here, the master and はぐれ, and the
    // screen must show it in front of the guild's maximum.
    const size_t count = guild().members->size();
    // The player's own row is tapped first and must open nothing. Only then is はぐれ tapped and
    // expelled, and the row has to vanish without the screen being opened again.
    game.play("wait-text はぐれ\nexpect-text " + std::to_string(count) + "/" +
              std::to_string(guild().max_member_count) + "\ntap-text " +
              Model::HunterModel::getInstance()->GetHunter().name + "\nframes 5\n" +
              "expect-no-node GuildManagementConfrimLayer\ntap-text はぐれ\nwait-text ギルドから除名します。\n"
              "tap GuildManagementConfrimLayer/BtnOk\nwait-no-text はぐれ");
    EXPECT_EQ(guild().members->size(), count - 1);
}

TEST_F(GuildScreens, ApplicationsAreRejectedByTheSecondButtonAndApprovedByTheFirst)
{
    becomeMaster();
    support::ApiClient rejected = support::ApiClient::newHunter(server, "ことわり");
    support::ApiClient approved = support::ApiClient::newHunter(server, "うけいれ");
    // Each applicant applies through their own client, so the applications reach the server as
    // requests from other hunters.
    for (support::ApiClient* client : {&rejected, &approved})
        ASSERT_TRUE(client->post("/guilds/" + std::to_string(guildId) + "/members/applies/create").ok());
    game.show(JoinRequestListScene::createScene([] {}));
    // Goes through all three ways out of the question. BtnClose only shuts it and the application
    // stays, as the second tap on the same row shows; BtnCancel rejects; BtnOk approves. After
    // both decisions the list says that it is empty.
    game.play("wait-text ことわり\ntap-text ことわり\nwait-text 入団申請を承認しますか？\n"
              "tap GuildJoinRequestConfrimLayer/BtnClose\nwait-no-node GuildJoinRequestConfrimLayer\n"
              "tap-text ことわり\ntap GuildJoinRequestConfrimLayer/BtnCancel\nwait-no-text ことわり\n"
              "tap-text うけいれ\ntap GuildJoinRequestConfrimLayer/BtnOk\nwait-no-text うけいれ\nwait-text "
              "入団依頼はありません。");
    // Both outcomes are read from the applicants' own records: the rejected hunter still has no
    // guild, the approved one has this guild's id.
    EXPECT_EQ(rejected.hunter().guild_id, 0u);
    EXPECT_EQ(approved.hunter().guild_id, guildId);
}

TEST_F(GuildScreens, AnApplicantsFigureOpensTheirStatusWhateverItsRow)
{
    becomeMaster();
    for (const char* name : {"いちばん", "にばん"}) {
        support::ApiClient client = support::ApiClient::newHunter(server, name);
        ASSERT_TRUE(client.post("/guilds/" + std::to_string(guildId) + "/members/applies/create").ok());
    }
    game.show(JoinRequestListScene::createScene([] {}));
    // Index 1 is the second row, counted from zero. Two applicants are needed, because with one a
    // figure tied to the first row would pass as well. The touch must also not reach the row
    // beneath and open its question.
    game.play("wait-text にばん\ntap GuildMemberListItem[1]/avatarContainer\nwait-scene OtherStatusScene\n"
              "wait-text にばん\nexpect-no-node GuildJoinRequestConfrimLayer");
}

TEST_F(GuildScreens, TheSortDialogSavesOnlyWhatChangedAndResetsToTheSavedChoice)
{
    // Sets a known starting point, ascending by key 0, so that whatever was saved earlier does not
    // decide the outcome.
    QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortAscending, true);
    QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortKey, 0);
    std::vector<bool> closed;
    // Builds a new dialog each time, so that it has to start from the saved choice. Hides the
    // fixture's method of the same name within this test.
    const auto open = [&] {
        auto* dialog = game.showNode(MemberSortLayer::create());
        dialog->setCloseCallback([&](bool changed) { closed.push_back(changed); });
        game.frames(2);
    };
    open();
    // Three rounds: BtnOk with nothing touched reports no change; two changes undone by BtnReset
    // report none either; a new direction alone reports one. Hence false, false, true.
    game.play("tap BtnOk");
    open();
    game.play("tap BtnLevel\ntap BtnSortDown\ntap BtnReset\ntap BtnOk");
    open();
    game.play("tap BtnSortDown\ntap BtnOk");
    EXPECT_THAT(closed, testing::ElementsAre(false, false, true));
    // The fallbacks, true here and -1 below, differ from the values expected, so a setting that
    // was not saved cannot pass for the right one.
    EXPECT_FALSE(QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortAscending, true));
    EXPECT_EQ(QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortKey, -1), 0);
}

TEST_F(GuildScreens, MembersCarryTheirBandsAndInvestments)
{
    // Leaves only the player and the master, so that both rows and their bands are in view without
    // scrolling.
    change([&](Guild& guild) {
        for (const auto& member : std::vector(*guild.record.members))
            if (member.hunter_id != me && member.rank != GuildRank::Master)
                guild.release(member.hunter_id);
        guild.member(me).funds.gold = 4321;
    });
    game.show(GuildMemberListScene::createScene(guildId, [] {}));
    game.play("wait-text ギルドマスター\nwait-text サブマスター\nexpect-text 4321");
    // The master's band must stand on one row only, not on the player's as well.
    EXPECT_EQ(drive::findByText("ギルドマスター").size(), 1u);
}

TEST(GuildCrystalTimes, ShowMinutesAndSeconds)
{
    // Minutes are not carried into hours: 3725 seconds are 62 minutes and 5 seconds, shown as
    // 62:05. Below one minute the minutes read 00, while from 60 seconds on they have no leading
    // zero, as in 1:00.
    const std::pair<unsigned, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "1:00"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(View::remainingTimeText(seconds), text);
}

TEST_F(GuildScreens, AnEffectCountsDownAndMasksItsKindAndAShortageHasItsOwnWords)
{
    // Puts the guild's funds well above the 5000Zeny that the first question names.
    change([&](Guild& guild) { guild.record.funds.current_gold = 100000; });
    open(GuildCrystalScene::createScene(), "修練の灯");
    game.play(
        "tap GuildCrystalItem[0]/BtnInvest\nframes 20\nwait-text 5000Zeny\ntap GuildCrystalUseConfrimLayer/BtnOk\n"
        "wait-no-node GuildCrystalUseConfrimLayer\nwait-node GuildCrystalItem[0]/SpActivate\nframes 5");
    // Accepts 1400 to 1499 minutes, so the seconds that pass while the script runs do not matter.
    EXPECT_THAT(textAt("GuildCrystalItem[0]/TxLimit"), testing::MatchesRegex("14[0-9][0-9]:[0-5][0-9]"));
    EXPECT_EQ(guild().effects.size(), 1u);
    // The stronger light of the same kind is masked, and pressing it asks nothing.
    game.play("expect-node GuildCrystalItem[3]/SpMask\nexpect-no-node GuildCrystalItem[3]/SpActivate");
    // The masked button is tapped by its place on the window, at the centre of its rectangle cut
    // to whole pixels, as a finger would press it. The node must exist before its rectangle can be
    // read.
    const auto sibling = drive::findByPath("GuildCrystalItem[3]/BtnInvest");
    ASSERT_FALSE(sibling.empty());
    const engine::Rect place = drive::windowRectOf(*sibling.front());
    game.play("tap-at " + std::to_string(int(place.center().x)) + " " + std::to_string(int(place.center().y)) +
              "\nframes 5\nexpect-no-node GuildCrystalUseConfrimLayer");

    // Pays away every crystal held, so the next light, which asks for 10, cannot be paid for.
    server->edit([&](World& world) {
        auto& player = world.player(me);
        player.payItem(Model::ItemId::Crystal, player.itemCount(Model::ItemId::Crystal));
    });
    // Wants the shortage named in its own message and no retry offered, since sending the same
    // request again would not help.
    game.play("drag 320 300 320 900\nframes 30\ntap GuildCrystalItem[4]/BtnInvest\nwait-text 10個\ntap "
              "GuildCrystalUseConfrimLayer/BtnOk\n"
              "wait-text クリスタルが不足しています。\nexpect-no-text リトライ");
}

TEST_F(GuildScreens, ARowWithoutItsHunterIsBlankAndAnItemSoldForNoMoneyHasNoBadge)
{
    Model::Dto::GuildMemberDto member = guild().members->front();
    // The name is read through this hunter below, so the test stops if the server sent none.
    ASSERT_TRUE(member.hunter);
    auto* row = game.showNode(View::GuildMemberListItem::createLayer(member, true));
    ASSERT_TRUE(row);
    game.frames(2);
    EXPECT_EQ(textAt("TxName"), member.hunter->name);
    // Updates the same row, which has already shown a hunter. This proves that the old name, level
    // and figure are cleared and not merely left unset.
    member.hunter.reset();
    row->updateAvatarInfo(member);
    game.frames(2);
    EXPECT_EQ(textAt("TxName"), "");
    EXPECT_EQ(textAt("TxLevel"), "");
    EXPECT_TRUE(drive::findByPath("avatarContainer/AvatarThumbnailView").empty()) << "the last hunter's figure stays";

    // A buy type of 0 gives no badge at all but a null pointer, so whoever builds a row has to
    // cope with null. The item below does: its title is there and its cost container is not.
    EXPECT_EQ(View::GuildCrystalCostLayer::createLayer(Model::ItemBuyType{0}, "1"), nullptr);
    Model::Dto::ItemDto unsold{.id = 1, .type = 21, .buy_type = 0, .name = "ただの灯", .price = 1};
    game.showNode(View::GuildCrystalItem::createLayer(unsold, {}, {}, 0, {}));
    game.frames(2);
    EXPECT_TRUE(drive::findByPath("NodeCost/container").empty());
    EXPECT_EQ(textAt("TextTitle"), "ただの灯");
}

TEST_F(GuildScreens, AGiftOrAnEffectWhoseAnswerWasLostIsPaidOnceByItsRetry)
{
    const uint32_t funds = guild().funds.current_gold;
    const std::string guildPath = "/guilds/" + std::to_string(guildId);
    // The answer is lost after the payment was made; the retry comes in another second, as a player's would.
    const auto loseTheAnswerThenRetry = [&](const std::string& path, const std::string& send) {
        // With served set the server carries the request out and only the answer is lost, so the
        // client cannot tell a payment made from one that failed.
        server->addFault({.path = guildPath + path, .served = true});
        game.play(send + "\nwait-text 通信エラー");
        game.play("frames 45\ntap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nframes 10");
    };
    openManagement(GuildRank::SubMaster);
    loseTheAnswerThenRetry("/members/donate", "tap-text 投資\nwait-node GuildInvestmentDialogLayer\n"
                                              "tap Panel_1/BtnOk\ntap SimpleDialogLayer/BtnOk");
    // Two requests but 500 only once; paying for each would have added 1000.
    EXPECT_EQ(guild().funds.current_gold, funds + 500);
    EXPECT_EQ(server->requestCount(guildPath + "/members/donate"), 2u);
    // The same from the guild's own top.
    open(MyGuildTopScene::createScene(guildId), "メンバー一覧");
    loseTheAnswerThenRetry("/members/donate", "tap BtnPlus\nwait-node GuildInvestmentDialogLayer\n"
                                              "tap Panel_1/BtnOk\ntap SimpleDialogLayer/BtnOk");
    EXPECT_EQ(guild().funds.current_gold, funds + 1000);
    // The count runs on from the first gift: two requests from each of the two screens.
    EXPECT_EQ(server->requestCount(guildPath + "/members/donate"), 4u);

    // Reads the player's crystals from the server, so a charge that the client does not know of
    // would show as well.
    const auto crystals = [&] {
        uint32_t held = 0;
        server->look([&](World& world) { held = world.player(me).itemCount(Model::ItemId::Crystal); });
        return held;
    };
    const uint32_t before = crystals();
    open(GuildCrystalScene::createScene(), "幸運の灯");
    loseTheAnswerThenRetry("/members/crystal/offer",
                           "tap GuildCrystalItem[2]/BtnInvest\ntap GuildCrystalUseConfrimLayer/BtnOk");
    game.play("wait-node GuildCrystalItem[2]/SpActivate\nexpect-no-node SimpleDialogLayer");
    EXPECT_EQ(guild().effects.size(), 1u);
    // The light costs 5 crystals. Charged for both requests, the player would be down by 10.
    EXPECT_EQ(crystals(), before - 5);
}

TEST_F(GuildScreens, AFailedFetchOrLeaveOffersItsRetryAndAFailedLeaveKeepsTheMembership)
{
    const std::string guildPath = "/guilds/" + std::to_string(guildId);
    // Fails the read that the scene sends as it opens, so the list can only appear through the
    // retry.
    server->addFault({.path = guildPath + "/get"});
    game.show(GuildMemberRemoveScene::createScene([] {}));
    game.play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnOk\nwait-text ギルドマスター\n"
              "expect-no-node ShortLoadingLayer");

    openManagement(GuildRank::SubMaster);
    // Fails twice, so the first attempt and its retry both end in the dialog, and only then is it
    // cancelled.
    server->addFault({.path = guildPath + "/leave", .times = 2});
    game.play(
        "tap-text ギルド脱退\ntap PanelBack/SpriteBase/BtnOk\n"
        "wait-text 通信エラー\ntap SimpleDialogLayer/BtnOk\nwait-text 通信エラー\n"
        "tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 5");
    // Checks the client's own model, which must not drop the guild before the server has agreed.
    EXPECT_EQ(Model::HunterModel::getInstance()->GetHunter().guild_id, guildId);
    EXPECT_EQ(server->requestCount(guildPath + "/leave"), 2u) << "the retry sends it again";
    game.play("expect-scene GuildManagementScene\nexpect-no-node PanelBack/SpriteBase/BtnCancel");
}

/// A request of the guild's screens that fails, and what its retry and its give-up lead to.
struct Retried {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    std::string name;
    /// Alone in the guild, so that every row is in view.
    bool master = false;
    /// Shows the screen and waits until it may be touched; empty for one whose opening sends the request.
    std::function<void(GuildScreens&)> open;
    /// The request's path below the guild's.
    std::string path;
    /// Or that path, where it holds an id that `open` made.
    std::function<std::string(GuildScreens&)> pathOf;
    /// Sends it.
    std::function<void(GuildScreens&)> send;
    /// Changes the server while the failure's dialog is up, so that the screen must show the retry's answer.
    std::function<void(GuildScreens&)> meanwhile;
    /// Once retried: the screen shows what the second answer says, and the server has what it made.
    std::function<void(GuildScreens&)> answered;
    /// Once given up: nothing half done, and the screen takes its touches.
    std::function<void(GuildScreens&)> givenUp;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in its messages;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const Retried& request, std::ostream* out)
{
    *out << request.name;
}

// Derives from the screens' fixture, so that the steps in the table, which take that fixture, can
// be handed this test itself.
struct GuildRetries : GuildScreens, testing::WithParamInterface<Retried> {
    // Asks the server's record of the player and not the client's model, so it tells whether a
    // request to leave really took effect.
    bool isMember()
    {
        bool member = false;
        server->look([&](World& world) { member = world.player(me).hunter.guild_id == guildId; });
        return member;
    }
};

// Keeps the script by value, because the returned function runs long after the table was built.
const auto tap = [](std::string lines) { return [lines](GuildScreens& test) { test.game.play(lines); }; };
// The scene is made when the step runs, not when the table is built, since it needs a running
// game. Without an expected text it returns at once, which suits a scene whose first request is
// meant to fail.
const auto showing = [](auto make, std::string expected = "") {
    return [make, expected](GuildScreens& test) {
        test.game.show(make(test));
        if (!expected.empty())
            test.game.play("wait-text " + expected);
    };
};

/// Opens the list screen that `make` gives, with one more member than the master.
const auto withAnother = [](std::string name, auto make) {
    return [name, make](GuildScreens& test) {
        // The test opens the screen twice, once to give up and once to retry. The member is added
        // only while the master is alone, so the second round works with the one from the first.
        if (test.guild().members->size() == 1)
            test.newMember(name);
        showing(make, name)(test);
    };
};
/// The read of the guild that the list screen which `make` gives sends as it opens: a member who joined meanwhile is
/// in the retry's answer; given up, the list stays empty.
Retried listRead(std::string name, std::function<engine::Scene*(GuildScreens&)> make)
{
    // Leaves `open` empty, as showing the scene is already the sending. The member added under the
    // dialog cannot be in an earlier answer, so seeing that name proves that the list was filled
    // from the retry's.
    return {.name = std::move(name),
            .master = true,
            .path = "/get",
            .send = showing(std::move(make)),
            .meanwhile = [](GuildScreens& test) { test.newMember("あとから"); },
            .answered = tap("wait-text あとから"),
            .givenUp = tap("expect-no-node GuildMemberListItem")};
}
std::vector<Model::Dto::GuildMemberApplyDto> applications(GuildScreens& test)
{
    std::vector<Model::Dto::GuildMemberApplyDto> open;
    test.server->look([&](World& world) { open = world.store.all(server::api::table::Applications, test.guildId); });
    return open;
}
/// Has the hunter of that name apply to the guild, unless one has.
void applies(GuildScreens& test, const std::string& name)
{
    // Any application counts, whatever its name. A screen opened for the second round thus finds
    // the one from the first and gets no second row.
    if (!applications(test).empty())
        return;
    support::ApiClient applicant = support::ApiClient::newHunter(test.server, name);
    // A failed assertion here leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(applicant.post("/guilds/" + std::to_string(test.guildId) + "/members/applies/create").ok());
}
long subMasters(GuildScreens& test)
{
    return std::ranges::count(*test.guild().members, uint32_t{GuildRank::SubMaster}, &Model::Dto::GuildMemberDto::rank);
}

TEST_P(GuildRetries, AFailedRequestIsSentAgainAsItWasByItsRetryAndItsGiveUpLeavesNothingHalfDone)
{
    const Retried& request = GetParam();
    if (request.master)
        becomeMaster();
    // Opens the screen, makes the next request fail, sends it and waits for the dialog. It returns
    // the record of what was sent, which goes on filling after the return, so a retry shows up in
    // it as a second entry.
    const auto fail = [&] {
        if (request.open)
            request.open(*this);
        // Worked out after `open`, because a path with an id in it depends on the application
        // which that step made.
        const std::string path =
            "/guilds/" + std::to_string(guildId) + (request.pathOf ? request.pathOf(*this) : request.path);
        // Set only after `open`, so requests sent while the screen opens are neither failed nor
        // counted.
        const auto sent = support::failOnceAndRecord(*server, path);
        request.send(*this);
        game.play("wait-text 通信エラー\nexpect-node SimpleDialogLayer/BtnCancel\nframes 10");
        return sent;
    };

    const auto abandoned = fail();
    game.play("tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\n"
              "frames 10");
    // Has to come before `givenUp`, since some rows send the same request again there to show that
    // the screen still works.
    EXPECT_EQ(abandoned->size(), 1u) << "given up, nothing is sent again";
    EXPECT_TRUE(isMember());
    request.givenUp(*this);
    // Clears what the first round set up, so that the second round starts with a failure of its
    // own.
    server->clearFaults();

    const auto sent = fail();
    // The dialog is still up here. The change must reach the server before BtnOk sends the retry,
    // or the answer would not contain it.
    if (request.meanwhile)
        request.meanwhile(*this);
    game.play("tap SimpleDialogLayer/BtnOk");
    request.answered(*this);
    game.play("wait-no-node ShortLoadingLayer");
    // Stops the test unless there are two entries, because the comparison below reads both.
    ASSERT_EQ(sent->size(), 2u) << "the retry sends it once more";
    EXPECT_EQ(sent->at(1), sent->at(0)) << "the very same request";
}

// Built before main runs, after the helpers above that it calls. Its rows may therefore hold only
// texts and functions; a game or a server exists only once a test hands itself to them.
const Retried Retries[] = {
    {.name = "TheSettingsRead",
     .master = true,
     .open = [](GuildScreens& test) { test.openManagement(GuildRank::Master); },
     .path = "/get",
     .send = tap("tap-text ギルド情報編集"),
     .meanwhile = [](GuildScreens& test) { test.change([](Guild& guild) { guild.record.name = "改名の団"; }); },
     .answered = tap("wait-node GuildSettingEditLayer\nwait-text-in GuildSettingEditLayer 改名の団"),
     .givenUp = tap("expect-no-node GuildSettingEditLayer\ntap-text ギルド情報編集\nwait-node GuildSettingEditLayer\n"
                    "tap BtnClose\nwait-no-node GuildSettingEditLayer")},
    {.name = "TheFundsRead",
     .open = [](GuildScreens& test) { test.openManagement(GuildRank::SubMaster); },
     .path = "/get",
     .send = tap("tap-text 投資"),
     .meanwhile = [](GuildScreens& test) { test.change([](Guild& guild) { guild.record.funds.current_gold = 4321; }); },
     .answered = tap("wait-node GuildInvestmentDialogLayer\nwait-text-in TxCurrentZeny 4321Zeny"),
     .givenUp = tap("expect-no-node GuildInvestmentDialogLayer\ntap-text 投資\nwait-node GuildInvestmentDialogLayer\n"
                    "tap Panel_1/BtnCancel\nwait-no-node GuildInvestmentDialogLayer")},
    {.name = "TheRenaming",
     .master = true,
     .open = [](GuildScreens& test) { test.openManagement(GuildRank::Master); },
     .path = "/update",
     .send = tap("tap-text ギルド情報編集\nwait-node GuildSettingEditLayer\ntap TextField[0]\nerase 20\ntype 新しい団\n"
                 "tap BtnOk\nwait-no-node GuildSettingEditLayer"),
     .answered =
         [](GuildScreens& test) {
             // The title must follow the retry's answer, and the server must hold the name as
             // well.
             test.game.play("wait-text-in SecondHeaderView 新しい団");
             EXPECT_EQ(test.guild().name, "新しい団");
         },
     .givenUp =
         [](GuildScreens& test) {
             // The failed attempt must not have stored the new name. The title is then compared
             // with what the server still holds.
             const std::string name = test.guild().name;
             EXPECT_NE(name, "新しい団");
             test.game.play("wait-text-in SecondHeaderView " + name);
         }},
    {.name = "TheLeave",
     .open = [](GuildScreens& test) { test.openManagement(GuildRank::SubMaster); },
     .path = "/leave",
     .send = tap("tap-text ギルド脱退\ntap PanelBack/SpriteBase/BtnOk"),
     .answered =
         [](GuildScreens& test) {
             test.game.play("wait-text ギルドの脱退処理が完了しました。");
             // The cast holds because only GuildRetries runs this table, and the method is
             // declared there and not in the base.
             EXPECT_FALSE(static_cast<GuildRetries&>(test).isMember());
         },
     .givenUp = tap("expect-scene GuildManagementScene\nexpect-no-node PanelBack/SpriteBase/BtnCancel")},
    {.name = "TheDissolution",
     .master = true,
     .open = [](GuildScreens& test) { test.openManagement(GuildRank::Master); },
     .path = "/dissolution",
     .send = tap("tap-text ギルド解散\ntap PanelBack/SpriteBase/BtnOk"),
     .answered =
         [](GuildScreens& test) {
             test.game.play("wait-text ギルドの解散処理が完了しました。");
             // The guild must be gone from the world itself, not only from the player.
             test.server->look([&](World& world) { EXPECT_FALSE(Guild::find(world, test.guildId)); });
         },
     .givenUp = tap("expect-scene GuildManagementScene\nexpect-no-node PanelBack/SpriteBase/BtnCancel")},
    listRead("TheMemberList",
             [](GuildScreens& test) { return GuildMemberListScene::createScene(test.guildId, [] {}); }),
    listRead("TheExpulsionList", [](GuildScreens&) { return GuildMemberRemoveScene::createScene([] {}); }),
    listRead("TheSubMasterList", [](GuildScreens&) { return SubMasterSelectScene::createScene([] {}); }),
    {.name = "TheExpulsion",
     .master = true,
     .open = withAnother("はぐれ", [](GuildScreens&) { return GuildMemberRemoveScene::createScene([] {}); }),
     .path = "/members/expel",
     .send = tap("tap-text はぐれ\nwait-text ギルドから除名します。\ntap GuildManagementConfrimLayer/BtnOk"),
     .answered =
         [](GuildScreens& test) {
             test.game.play("wait-no-text はぐれ");
             // Down from two to the master alone; after giving up it must still be two.
             EXPECT_EQ(test.guild().members->size(), 1u);
         },
     .givenUp =
         [](GuildScreens& test) {
             test.game.play("wait-text はぐれ\nexpect-no-node GuildManagementConfrimLayer");
             EXPECT_EQ(test.guild().members->size(), 2u);
         }},
    {.name = "TheAppointment",
     .master = true,
     .open = withAnother("よにん", [](GuildScreens&) { return SubMasterSelectScene::createScene([] {}); }),
     .path = "/members/appoint",
     .send = tap("tap-text よにん\nwait-text サブマスターに任命します。\ntap GuildManagementConfrimLayer/BtnOk"),
     .answered =
         [](GuildScreens& test) {
             test.game.play("wait-text-in GuildMemberListItem サブマスター");
             // Exactly one sub-master, since becoming master released everybody else beforehand.
             EXPECT_EQ(subMasters(test), 1);
         },
     .givenUp =
         [](GuildScreens& test) {
             test.game.play("wait-text よにん\nexpect-no-text-in GuildMemberListItem サブマスター");
             EXPECT_EQ(subMasters(test), 0);
         }},
    {.name = "TheApplicationsRead",
     .master = true,
     .path = "/members/applies/all/get",
     .send = showing([](GuildScreens&) { return JoinRequestListScene::createScene([] {}); }),
     .meanwhile = [](GuildScreens& test) { applies(test, "あとから"); },
     .answered = tap("wait-text あとから"),
     .givenUp = tap("expect-no-node GuildMemberListItem")},
    {.name = "TheApproval",
     .master = true,
     .open =
         [](GuildScreens& test) {
             // Applies before the scene is made, so that the list's first read already contains
             // the row to tap.
             applies(test, "もうしこみ");
             showing([](GuildScreens&) { return JoinRequestListScene::createScene([] {}); }, "もうしこみ")(test);
         },
     .pathOf =
         [](GuildScreens& test) {
             // The first application is the one that `open` made, as becoming master erased the
             // others.
             return "/members/applies/" + std::to_string(applications(test).at(0).id) + "/update";
         },
     .send = tap("tap-text もうしこみ\nwait-text 入団申請を承認しますか？\ntap GuildJoinRequestConfrimLayer/BtnOk"),
     .answered =
         [](GuildScreens& test) {
             test.game.play("wait-no-text もうしこみ\nwait-text 入団依頼はありません。");
             // The master and the approved applicant. Given up, the guild must still have the
             // master alone and the row must still be there to decide on.
             EXPECT_EQ(test.guild().members->size(), 2u);
         },
     .givenUp =
         [](GuildScreens& test) {
             test.game.play("wait-text もうしこみ\nexpect-no-node GuildJoinRequestConfrimLayer");
             EXPECT_EQ(test.guild().members->size(), 1u);
         }},
};
// The empty first argument leaves the suite without a prefix, and the last one names each test
// after its row instead of by number.
INSTANTIATE_TEST_SUITE_P(, GuildRetries, testing::ValuesIn(Retries), [](const auto& info) { return info.param.name; });

} // namespace
} // namespace QVN
