/*
 * Tests the play record texts, the other menu and its settings dialog. The first three tests call
 * static functions on plain values and need no running game; the rest sign in a player against a
 * test server. The settings tests drive the dialog by scripted taps and then look at the places
 * where a choice can end up: the server's request count, its account state and the values stored
 * on the device. The request counts run on through a whole test, so an expected number includes
 * the sends made earlier in it.
 */
#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/features/menu/other/MenuScene.h"
#include "game/features/menu/other/MenuViewModel.h"
#include "game/features/menu/other/OptionDialogView.h"
#include "game/features/menu/records/PlayInfoViewModel.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/Deployment.h"
#include "game/records/HunterDto.h"
#include "game/records/UserDto.h"
#include "platform/engine/widgets/Bars.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/ApiClient.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Helper::QVNUserDefault;
using testing::ElementsAreArray;

TEST(PlayRecords, TextsFollowTheRecordsInTheViewsOrder)
{
    Model::Dto::UserDto user;
    user.total_login_days = 12;
    user.max_continuous_login_days = 5;
    Model::Dto::HunterDto hunter;
    hunter.created_at = 1'000'000;
    auto& records = hunter.play_records;
    records.quest_clear_count = 30;
    records.quest_failure_count = 2;
    records.max_damage = 4321;
    records.max_combo = 17;
    // Of 3 hits, one was guarded and one just guarded. The expected rates are 66% for both kinds
    // together, 2 of 3, and 33% for one kind, 1 of 3, cut down and not rounded.
    records.incoming_damage_count = 3;
    records.guard_count = 1;
    records.just_guard_count = 1;
    records.skill_use_count = 9;
    records.burst_count = 4;
    // Six different counts, so that two weapons swapped in the view's order would show in the
    // expected texts.
    records.weapon_use_count = {.sword = 1, .long_sword = 2, .gun = 3, .bow = 4, .magic = 5, .orb = 6};

    // 90061 seconds: the text names a day, an hour and a minute, and the remaining second is
    // dropped.
    const uint32_t aDayAnHourAMinuteAndASecond = 86400 + 3600 + 60 + 1;
    const auto texts =
        ViewModel::PlayInfoViewModel::makeParam(user, hunter, hunter.created_at + aDayAnHourAMinuteAndASecond).texts;
    EXPECT_EQ(texts[1], "（作成から 1日 1時間 1分 経過）");
    const std::vector<std::string> rest(texts.begin() + 2, texts.end());
    // One-handed sword, gun, staff, two-handed sword, bow, orb.
    EXPECT_THAT(rest, ElementsAreArray({"12日", "5日", "30回", "2回", "4321", "17コンボ", "66%", "33%", "9回", "4回",
                                        "1", "3", "5", "2", "4", "6"}));
}

TEST(PlayRecords, RatesStayWithinNoneAndAll)
{
    struct Case {
        uint64_t part, whole;
        unsigned percent;
    };
    // A whole of 0 gives 0 even with a part of 5, a part above the whole stops at 100 (7 of 3),
    // and fractions are cut off, so 2 of 3 is 66.
    for (const Case& test : {Case{0, 0, 0}, Case{5, 0, 0}, Case{7, 3, 100}, Case{1, 3, 33}, Case{2, 3, 66}}) {
        SCOPED_TRACE(testing::Message() << test.part << " of " << test.whole);
        EXPECT_EQ(ViewModel::PlayInfoViewModel::percent(test.part, test.whole), test.percent);
    }
}

TEST(OtherMenu, TheModeFlagsTakeAwayTheirRowsAndKeepTheOrder)
{
    using Menu = MenuScene::Menu;
    const auto menus = [](bool review, bool community, bool serial) {
        std::vector<Menu> out;
        for (const auto& row : MenuScene::rowsFor(review, community, serial))
            out.push_back(row.menu);
        return out;
    };
    // The review flag removes rows when set, the other two when clear, so this combination yields
    // the complete list that the later cases are cut from.
    const std::vector<Menu> all = menus(false, true, true);
    EXPECT_THAT(all, ElementsAreArray({Menu::Information, Menu::Community, Menu::Help, Menu::Tips, Menu::Profile,
                                       Menu::Message, Menu::Friend, Menu::BlockList, Menu::PlayInfo, Menu::Library,
                                       Menu::Option, Menu::BulkDownload, Menu::Backup, Menu::Serial, Menu::Story,
                                       Menu::Terms, Menu::ServiceContact}));
    // Filtering keeps the order of `all`, so the comparisons below check the order of the
    // remaining rows too.
    const auto without = [&](std::initializer_list<Menu> gone) {
        std::vector<Menu> kept;
        std::ranges::copy_if(all, std::back_inserter(kept),
                             [&](Menu menu) { return std::ranges::find(gone, menu) == gone.end(); });
        return kept;
    };
    EXPECT_EQ(menus(true, true, true), without({Menu::Community, Menu::Backup, Menu::Serial}));
    EXPECT_EQ(menus(false, false, true), without({Menu::Community}));
    EXPECT_EQ(menus(false, true, false), without({Menu::Serial}));
    EXPECT_TRUE(MenuScene::rowsFor(false, true, true)[1].icon.empty());
}

TEST(OtherMenu, TheCommunityRowsAddressOpensThePortalAsThePlayer)
{
    support::Game game;
    game.playAs();
    auto viewModel = std::make_shared<ViewModel::MenuViewModel>();
    std::optional<std::string> address;
    viewModel->GetCommunityURL([&](const Model::Dto::ErrorCodeDto&, const std::string& url) { address = url; });
    ASSERT_TRUE(game.runUntil([&] { return address.has_value(); }));
    const Deployment& deployment = GetDeployment();
    const std::string origin = deployment.community_protocol + deployment.community_host;
    // This has to hold before the origin is cut off by its length to get the path for the request
    // below.
    ASSERT_EQ(address->rfind(origin + "/portal?tk=", 0), 0u);
    const support::Answer page = support::exchange(origin, deployment.ca_file, "GET", address->substr(origin.size()));
    EXPECT_EQ(page.status, 200);
    // The player's name on the page shows that the address alone identified them; no other sign-in
    // is passed along.
    EXPECT_THAT(page.body, testing::HasSubstr(Model::HunterModel::getInstance()->GetHunter().name + "さん"));
}

struct Settings : testing::Test, support::Game {
    Settings()
    {
        playAs();
        show(MenuScene::createScene());
        frames(5);
    }

    // The drag brings the option row into reach before it is tapped. The dialog opens only after
    // the settings have been fetched, hence the wait.
    void open() { play("drag 320 300 320 600\nframes 30\ntap-text オプション\nwait-node OptionDialogView\nframes 2"); }

    // Asks the server's store and not the client, so a switch that only changed on the screen
    // isn't taken for a saved one.
    bool personalChatOnServer()
    {
        bool active = false;
        const uint32_t id = uint32_t(Model::HunterModel::getInstance()->GetHunterId());
        server().edit([&](server::api::World& world) {
            active = world.store.get(server::api::table::AccountStates, id, id).setting.personal_chat_active;
        });
        return active;
    }
};

TEST_F(Settings, OnlyAChangedChatSwitchIsSentAndOnlyOnClosing)
{
    const bool before = personalChatOnServer();
    // The stored setting decides the names: `away` is the button that changes it, `back` the one
    // that restores it.
    const std::string away = before ? "PersonalChatOffButton" : "PersonalChatOnButton";
    const std::string back = before ? "PersonalChatOnButton" : "PersonalChatOffButton";

    open();
    play("tap CloseButton\nwait-no-node OptionDialogView");
    open();
    // Away and back leaves the chat setting as it was, so closing sends nothing, while the auto
    // battle choice made in the same visit is stored on the device.
    play("tap " + away + "\ntap " + back + "\ntap AutoOnButton\ntap CloseButton\nwait-no-node OptionDialogView");
    EXPECT_EQ(server().requestCount("/user/settings/update"), 0u);
    EXPECT_TRUE(QVNUserDefault::LoadData(QVNUserDefault::AutoBattle, false));

    open();
    play("tap " + away + "\nframes 5");
    EXPECT_EQ(server().requestCount("/user/settings/update"), 0u);
    play("tap CloseButton\nwait-no-node OptionDialogView");
    EXPECT_EQ(server().requestCount("/user/settings/update"), 1u);
    EXPECT_NE(personalChatOnServer(), before);
}

TEST_F(Settings, AFailedSendKeepsTheDialogWithTheChoiceAndItsRetrySendsItAgain)
{
    const bool before = personalChatOnServer();
    open();
    // Given up: the dialog stays with the choice, and closing it again sends it.
    play(std::string("tap ") + (before ? "PersonalChatOffButton" : "PersonalChatOnButton") +
         "\nserver fail /user/settings/update 500\ntap CloseButton\nwait-text 通信に失敗しました。\nframes 20\n"
         "shot settings-send-failed.png\ntap SimpleDialogLayer/BtnOk\nwait-no-node ShortLoadingLayer\n"
         "expect-node OptionDialogView");
    EXPECT_EQ(personalChatOnServer(), before);
    // A cut connection offers the retry, which sends the same choice and closes the settings.
    play("server fail /user/settings/update 0\ntap CloseButton\nwait-node SimpleDialogLayer/BtnCancel\n"
         "tap SimpleDialogLayer/BtnOk\nwait-no-node OptionDialogView");
    EXPECT_NE(personalChatOnServer(), before);
    // The failed ones count as well: the send answered with 500, the cut one and the retry.
    EXPECT_EQ(server().requestCount("/user/settings/update"), 3u);
}

TEST_F(Settings, AVolumeIsHeardAndStoredAsItMovesAndOpensWhereItWasLeft)
{
    // A stored 0 must open as 0 and not be mistaken for a missing value.
    QVNUserDefault::SaveData(QVNUserDefault::SeVolume, 0);
    open();
    // Looks the slider up anew each time, since the dialog is closed and opened again within the
    // test.
    const auto slider = [](const char* name) { return dynamic_cast<engine::Slider*>(drive::findByPath(name).at(0)); };
    EXPECT_EQ(slider("SliderSE")->getPercent(), 0);
    EXPECT_EQ(slider("SliderVoice")->getPercent(), 80);

    const engine::Rect track = drive::windowRectOf(*slider("SliderVoice"));
    play("tap-at " + std::to_string(int(track.minX() + track.size.width * 0.25f)) + " " +
         std::to_string(int(track.center().y)));
    const int percent = slider("SliderVoice")->getPercent();
    EXPECT_LT(percent, 50);
    EXPECT_EQ(QVNUserDefault::LoadData(QVNUserDefault::VoiceVolume, -1), percent);
    EXPECT_FLOAT_EQ(SoundController::getInstance()->GetVoiceVolume(SoundController::OtherVoice2), percent / 100.0f);

    play("tap CloseButton\nwait-no-node OptionDialogView");
    open();
    EXPECT_EQ(slider("SliderVoice")->getPercent(), percent);
}

TEST_F(Settings, AFailedFetchOpensNoDialog)
{
    // open() can't be used here, as it waits for the dialog that must not appear.
    play("server fail /user/settings/get 500");
    play("drag 320 300 320 600\nframes 30\ntap-text オプション\nwait-text 通信に失敗しました。");
    play("tap SimpleDialogLayer/BtnOk\nexpect-no-node OptionDialogView\nexpect-scene MenuScene");
}

} // namespace
} // namespace QVN
