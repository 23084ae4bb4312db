/*
 * Runs the chat windows against the test server and checks both what is on the screen and how many
 * requests were made. Scripts passed to play tap, type and wait as a player would, and can slow
 * the server down or make a request fail. Request counts are compared with a number taken earlier
 * in the same test, because opening a window may already fetch. Some tests skip the scene and call
 * a controller, a layer or the line list directly, and then have to drive its updates themselves.
 */
#include "game/features/chat/ChatControllers.h"
#include "game/features/chat/PrivateChatScene.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/model/GlobalContext.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/BadgeView.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

struct MenuScreen : BaseMenuScene {
    // The comma makes the result true once the footer is hidden, whatever showFooter returns; a
    // failed base init skips that step.
    bool init() override { return BaseMenuScene::init() && (showFooter(false), true); }
};

struct Chat : testing::Test, support::Game {
    explicit Chat(const std::string& account = "veteran") { playAs(account); }

    void openMenuChat()
    {
        showNode(engine::make<MenuScreen>());
        play("tap ChatButton\nwait-node CommentView");
    }

    static std::string phraseText(unsigned id)
    {
        // The wording depends on the voice the logged-in hunter has chosen, so tests look it up
        // here instead of spelling it out.
        Model::Dto::PhraseDto phrase;
        Model::VoicesModel::getInstance()->GetVoicePhrase(
            Model::HunterModel::getInstance()->GetHunter().appearance.voice, id, phrase);
        return phrase.text;
    }

    static int badge(const std::string& path)
    {
        // A missing node throws from at and a node of another type from the cast, so neither can
        // pass for a badge of 0.
        return dynamic_cast<View::BadgeView&>(*drive::findByPath(path).at(0)).getCount();
    }
};

TEST_F(Chat, MergesPendingLinesByTimeAndKeepsTheFirstCopyOfALine)
{
    ViewModel::ChatLines lines(7);
    lines.addMessageData({.hunterId = 1, .message = "a", .createdAt = 10, .id = 1});
    lines.addMessageData({.hunterId = 1, .message = "c", .createdAt = 20, .id = 2});
    // The id 2 is already listed, so the call is refused and the text "c" stays.
    EXPECT_FALSE(lines.addMessageData({.message = "again", .id = 2}));
    const unsigned pending = lines.addTemporalMessageData({{.hunterId = 7, .message = "b", .createdAt = 20}});
    // A key that belongs to no pending line is refused and must not add "stray" to the list.
    EXPECT_FALSE(lines.fixTemporalMessageData(pending + 1, {.message = "stray", .id = 9}));
    lines.updateViewParam();
    std::string shown;
    // The star marks lines shown as the player's own. The pending "b" has the same time as the
    // stored "c" and still comes before it, which gives "ab*c".
    for (const auto& item : lines.getViewParam().items)
        shown += item.comment + (item.type == View::CommentView::Own ? "*" : "");
    EXPECT_EQ(shown, "ab*c");
}

TEST_F(Chat, AReusedCellKeepsNoEarlierSender)
{
    const auto nameOf = [this](unsigned id) {
        std::string name;
        HunterLiteDtoCache::getInstance()->get(
            id, [&](const auto& hunter) { name = hunter.name; }, {}, 0);
        EXPECT_TRUE(runUntil([&] { return !name.empty(); }));
        return name;
    };
    // Looked up before the server is slowed, so that this sender is already known when the cell
    // asks for it.
    const std::string second = nameOf(1002);
    auto* cell = showNode(View::CommentView::create());
    std::optional<Model::Dto::HunterLiteDto> pressed;
    cell->onPressDetailCallback = [&](auto*, const Model::Dto::HunterLiteDto& hunter) { pressed = hunter; };

    // The first sender's summary is still on its way when the cell moves on to a sender already known.
    play("server slow 60000");
    cell->setViewParam({.comment = "一行目", .hunterId = 1001});
    cell->setViewParam({.comment = "二行目", .hunterId = 1002});
    play("server slow 0\nframes 30\nexpect-text " + second);
    EXPECT_TRUE(drive::findByText(nameOf(1001)).empty());
    play("tap Button_Detail");
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(pressed->id, 1002u);

    // Without this the earlier press would still be stored, and the check that an own line reports
    // no press would fail.
    pressed.reset();
    cell->setViewParam(
        {.type = View::CommentView::Own, .comment = "自分", .hunterId = uint32_t(Model::context().hunterId)});
    play("frames 5\ntap Button_Detail");
    EXPECT_FALSE(pressed.has_value());
}

TEST_F(Chat, AHiddenLineIsNeverListed)
{
    auto* window = showNode(View::PrivateChatLayer::create());
    frames(2);
    // The hidden line sits between the two visible ones, so a list that stopped at it would lose
    // the last one and fail.
    window->setViewParam({{{.comment = "見える", .hunterId = 1001, .messageType = 1},
                           {.comment = "隠された", .hunterId = 1001, .messageType = 3},
                           {.comment = "声", .hunterId = 1001, .messageType = 2}}});
    play("frames 5\nexpect-text 見える\nexpect-text 声\nexpect-no-text 隠された");
}

TEST_F(Chat, ALongLineWrapsShowsAtOnceOnASlowServerAndIsNotDoubled)
{
    openMenuChat();
    const std::string line = "今日は竜の谷へ狩りに行きませんか？回復役がいると、とても助かります。";
    // The text has to appear while the server is still slow, which means it is the pending copy.
    // The emoji is typed too but is missing from the text expected further down, so it must be
    // dropped on the way.
    play("tap EditBox\ntype " + line + "😀\nenter\nserver slow 60000\ntap send\nexpect-text " + line);
    const size_t fetches = server().requestCount("/messages/world/get");
    play("server slow 0\nframes 30");
    // A further fetch must have happened, or the single line found below would prove nothing about
    // the pending copy being replaced by the stored one.
    EXPECT_GT(server().requestCount("/messages/world/get"), fetches);
    const auto found = drive::findByText(line);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->describeText(), line);
    // A height above 50 stands for a text wrapped onto more than one row.
    EXPECT_GT(drive::windowRectOf(*found[0]).size.height, 50);

    // When the request to create the message fails, the pending line has to disappear again.
    play("tap EditBox\ntype 届かない\nserver fail /messages/world/create\ntap send\nwait-no-text 届かない");
}

TEST_F(Chat, APhraseOfThePalettesSecondPageIsSent)
{
    openMenuChat();
    // The drag to the left turns the page. The tap then takes the second node named item1, which
    // sends phrase 7, and the palette closes so that its open button returns.
    play("tap open_window_button\nframes 15\ndrag 500 120 200 120\nframes 15\nexpect-node +left_button");
    play("tap item1[1]\nwait-text " + phraseText(7) + "\nwait-node open_window_button");
}

TEST_F(Chat, AGuildMessageLightsItsBadgesUntilItIsRead)
{
    openMenuChat();
    frames(5);
    EXPECT_EQ(badge("guild_badge") + badge("ChatButton/badge"), 2);
    play("tap guild_button\nframes 10\ntap world_button\nframes 5");
    EXPECT_EQ(badge("guild_badge"), 0);
    play("tap back_button\nexpect-no-node NormalChatLayer");
    EXPECT_EQ(badge("ChatButton/badge"), 0);
}

struct GuildlessChat : Chat {
    GuildlessChat() : Chat("partner") {}
};

TEST_F(GuildlessChat, NeitherOpensNorPollsTheGuildChannel)
{
    ASSERT_EQ(Model::HunterModel::getInstance()->GetHunter().guild_id, 0u);
    const size_t guildFetches = server().requestCount("/messages/guild/get");
    openMenuChat();
    EXPECT_FALSE(dynamic_cast<View::ButtonView&>(*drive::findByPath("guild_button").at(0)).isEnabled());
    EXPECT_EQ(server().requestCount("/messages/guild/get"), guildFetches);

    // The poll gives up after its third failure.
    const auto chat = GlobalChatViewController::create();
    showNode(chat->getChatLayer());
    const size_t before = server().requestCount("/messages/world/get");
    // Each failure is queued for one request. The loop below runs 150 * 1/30 = 5 seconds, enough
    // for about ten polls at 0.5, so a count of exactly three shows that polling stopped.
    play("server fail /messages/world/get\nserver fail /messages/world/get\nserver fail /messages/world/get");
    chat->startAutoUpdate(0.5f);
    for (int frame = 0; frame < 150; ++frame) {
        chat->update(1 / 30.f);
        frames(1);
    }
    EXPECT_EQ(server().requestCount("/messages/world/get"), before + 3);
    EXPECT_EQ(server().requestCount("/messages/guild/get"), guildFetches);
}

TEST_F(Chat, ThePrivateScreenSendsAndRefreshesAtMostEveryThreeSeconds)
{
    std::optional<Model::Dto::HunterLiteDto> partner;
    HunterLiteDtoCache::getInstance()->get(
        1001, [&](const auto& hunter) { partner = hunter; }, {}, 0);
    ASSERT_TRUE(runUntil([&] { return partner.has_value(); }));
    bool back = false;
    show(PrivateChatScene::createScene(false, *partner, [&](auto*) { back = true; }));
    play("tap EditBox\ntype こんにちは\ntap send\nframes 10\nexpect-text こんにちは");
    // Taken after sending, so fetches caused by opening the screen or by the message do not count.
    // The two taps on the update button may then add only one.
    const size_t fetches = server().requestCount("/1001/get");
    play("tap button_update\nframes 100\ntap button_update\nframes 2\ntap Back");
    EXPECT_EQ(server().requestCount("/1001/get"), fetches + 1);
    EXPECT_TRUE(back);
}

TEST_F(Chat, AnUnknownPhraseGoesOnlyToThePrivateChatAndThenWithoutText)
{
    constexpr unsigned Unknown = 99;
    const auto world = GlobalChatViewController::create();
    showNode(world->getChatLayer());
    frames(2);
    // Calling the callback directly passes an id without going through the palette.
    world->getChatLayer()->onSendVoiceCallback(world->getChatLayer(), Unknown);
    frames(10);
    EXPECT_EQ(server().requestCount("/messages/world/create"), 0u);

    const auto privately = PrivateChatViewController::create();
    showNode(privately->getChatLayer());
    privately->setOpponentId(1001);
    frames(2);
    privately->getChatLayer()->onSendVoiceCallback(privately->getChatLayer(), Unknown);
    frames(10);
    EXPECT_EQ(server().requestCount("/1001/create"), 1u);
}

TEST_F(Chat, TheBattleWindowTurnsAPhraseIntoARoomMessageAndABubble)
{
    auto* window = showNode(View::QuestBattleChatLayer::create());
    // The window only reports the phrase; whoever set the callback creates the bubble. The script
    // then waits for the bubble to remove itself.
    window->onSendMessageCallback = [](auto* sender, const Model::Dto::PhotonMessageDto& message) {
        auto* bubble = View::VoiceCommentView::create();
        bubble->setPosition(320, 600);
        sender->addChild(bubble);
        bubble->popAndRemoveFromParent(message.voice->voiceId, message.voice->phraseId,
                                       View::VoiceCommentViewType::LeftToRight);
    };
    window->setEnableVoicePhraseLayer(true, true);
    play("tap item2[0]\nframes 8\nexpect-text " + phraseText(2) + "\nwait-no-node VoiceCommentView");
    EXPECT_FALSE(window->getEnableVoicePhraseLayer());
}

TEST_F(Chat, TheBattleWindowsPaletteIsDrawnOnlyWhileItIsInTheWindow)
{
    auto* window = showNode(View::QuestBattleChatLayer::create());
    engine::Node* form = window->getChildByName("form");
    engine::Node* palette = form->getChildByName("phrase");
    // The form moves one step for each call, and 60 are enough for the full 640 in either
    // direction.
    const auto slide = [&](int steps) {
        for (int step = 0; step < steps; ++step)
            window->updateFormPosition();
    };
    EXPECT_FALSE(palette->isVisible()) << "closed, beside the window";
    window->setEnableVoicePhraseLayer(true, true);
    EXPECT_TRUE(palette->isVisible()) << "sliding in";
    slide(60);
    EXPECT_EQ(form->getPositionX(), -640);
    EXPECT_TRUE(palette->isVisible()) << "open";
    window->setEnableVoicePhraseLayer(false, true);
    // One step is not enough to reach 0, so the palette is still partly in the window and must
    // stay drawn.
    slide(1);
    EXPECT_TRUE(palette->isVisible()) << "sliding out";
    slide(60);
    EXPECT_EQ(form->getPositionX(), 0);
    EXPECT_FALSE(palette->isVisible()) << "closed again";
    window->setEnableVoicePhraseLayer(true, false);
    EXPECT_TRUE(palette->isVisible()) << "opened at once";
}

} // namespace
} // namespace QVN
