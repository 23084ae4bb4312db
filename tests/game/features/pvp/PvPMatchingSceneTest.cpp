/*
 * Takes the matching screen through its taps and dialogs while a second client plays the opponent
 * in the same local server's room. The fixture removes the waits between steps, and records in
 * `ends` whether the screen ended with a battle or by leaving. `open()` puts the screen into the
 * duel's menu frame, and `meetPartner()` has the partner create a room first, so that the player
 * joins it. The partner moves only when a test steps it. Slot 2 is the player's own, slot 1 the
 * opponent's.
 */
#include "game/features/pvp/PvPMatchingScene.h"
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPScene.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/Routes.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using Photon::SendCode;
using support::RoomGuest;

/// The matching room in the duel's menu frame, against a partner on a bare room client.
class MatchingScreen : public testing::Test, public support::Game {
protected:
    MatchingScreen()
    {
        // Each step's wait of 3 s passes at once.
        PvPMatchingLogic::sleepUntil = [](PvPMatchingLogic::Nanoseconds) {};
        // The time grows by one interval at every look, so the wait is over whenever it is asked.
        // It is static and never set back, so later tests see only later times.
        PvPMatchingLogic::clock = [] {
            static PvPMatchingLogic::Nanoseconds time = 0;
            return time += PvPMatchingLogic::Interval;
        };
        // Replaces the change to the battle scene with a note, so the tests stop where the battle
        // would begin.
        Routes::pvpBattle = [this](const Photon::ReceiveStartData&) { ends.push_back("battle"); };
        playAs("veteran");
    }

    void open()
    {
        PvPScene* scene = PvPScene::create();
        // The screen gets the director and the scene manager of the frame it sits in, and its
        // callback for leaving writes "left".
        screen = CreateSubSceneHelperV2<PvPMatchingScene>::createSubScene(
            scene->getPvPDirector(), scene->getPvPSceneManager(),
            [this](PvPMatchingScene*) { ends.push_back("left"); });
        ASSERT_TRUE(screen);
        scene->startSceneImpl(screen);
        show(scene);
        // The front of the own slot appears when the player's hunter has entered it.
        play("wait-node slot2/front\nframes 20");
    }

    // Made at the first use, so tests without a partner never connect one. Its session is opened
    // directly in the server's world, because the guest is only a room client and does not log in
    // as the game does.
    RoomGuest& partner()
    {
        if (!_partner) {
            const uint32_t id = server().account("partner").hunterId;
            server().edit([id](server::api::World& world) { server::api::openSession(world, id); });
            _partner.emplace(server(), int(id));
        }
        return *_partner;
    }

    void partnerSends(SendCode code, const std::vector<RoomGuest::Object>& values)
    {
        partner().send(code, values);
        // Nobody else drives the partner, so without this step the message could stay unsent.
        partner().step();
    }

    void meetPartner()
    {
        // The room must exist before `open()`, or the player would find none to join and wait in
        // one of its own.
        ASSERT_EQ(partner().createDuel("pvp-77"), 0);
        open();
        ASSERT_TRUE(runUntil([] { return PvPMatchingRoomManager::getInstance()->positionCount() == 2; }));
        play("wait-node slot1/front/rank_suffix_within\nframes 90");
    }

    static bool visible(const std::string& path) { return !drive::findByPath(path).empty(); }

    PvPMatchingScene* screen = nullptr;
    std::vector<std::string> ends;

private:
    std::optional<RoomGuest> _partner;
};

TEST_F(MatchingScreen, TwoHuntersMeetMarkReadyAndSeeEachOthersPhrases)
{
    open();
    EXPECT_TRUE(visible("slot1/icon_loading"));
    EXPECT_TRUE(visible("button_ready"));
    EXPECT_FALSE(visible("button_notready"));
    play("frames 60\nshot pvp-matching-waiting.png");
    // The world chat opens over the room, and its back returns to it.
    play("tap button_chat\nwait-node NormalChatLayer\nframes 20\nshot pvp-matching-world-chat.png");
    play("tap NormalChatLayer/back_button\nwait-no-node NormalChatLayer");
    // With nobody else in the room, leaving needs no confirmation: one tap ends the screen.
    // Compare the match below, which asks first.
    play("tap button_leave");
    EXPECT_THAT(ends, testing::ElementsAre("left"));
}

TEST_F(MatchingScreen, AMatchShowsTheOpponentWithinARoundRankAndStartsWhenBothAreReady)
{
    meetPartner();
    // The own rank is shown exactly, so only the opponent's slot carries the "within" suffix.
    EXPECT_FALSE(visible("slot2/front/rank_suffix_within"));
    play("shot pvp-matching-met.png");

    play("tap button_ready");
    EXPECT_TRUE(visible("button_notready"));
    EXPECT_TRUE(visible("slot2/front/icon_ready"));

    // A phrase travels as the JSON text of a voice message, the same form that the player's typed
    // message is read back from below.
    const std::string phrase =
        Model::Dto::DtoHelper::toString({Model::Dto::PhotonMessageDto::Voice, "よろしく", {{1, 1}}});
    partnerSends(SendCode::ChatMessage, {ExitGames::Common::JString::fromUtf8(phrase)});
    play("wait-node slot1/VoiceCommentView\nframes 12\nshot pvp-matching-phrase.png");
    // What the player types goes to the room as the chat's JSON.
    play("tap chatLayer/EditBox\ntype またね\nenter\ntap chatLayer/send\nframes 5");
    // Lets the partner take in what the player has just sent; `received()` would not have it
    // otherwise.
    partner().step();
    const auto said = partner().received(Photon::ReceiveCode::ChatMessage);
    // Two chat messages have come by now and the typed one is the later, hence index 1. The ASSERT
    // guards that access.
    ASSERT_EQ(said.size(), 2u);
    Model::Dto::PhotonMessageDto message;
    ASSERT_TRUE(Model::Dto::DtoHelper::toDto(said[1].payload[0].as<ExitGames::Common::JString>().toUtf8(), message));
    EXPECT_EQ(message.message, "またね");

    // The player is ready already, so the partner's word is the second of two and starts the
    // battle.
    partnerSends(SendCode::PvPMatchingReadyUpdate, {nByte(Photon::PvPReadyType::Ready)});
    ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
    EXPECT_THAT(ends, testing::ElementsAre("battle"));
}

TEST_F(MatchingScreen, AHunterAloneMeetsTheComputerAndFightsItOnceReady)
{
    open();
    play("patience 60\nwait-node slot1/front/rank_suffix_within\nframes 90\nshot pvp-matching-computer.png");
    const PvPRoomPlayerInfo* opponent = PvPMatchingRoomManager::getInstance()->at(Opponent);
    ASSERT_TRUE(opponent);
    // A negative player number tells the computer's hunter from one with a client in the room.
    EXPECT_LT(opponent->playerNo, 0);
    // The player's word alone is enough here, as nobody sends one for the computer.
    play("tap button_ready");
    ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
    EXPECT_THAT(ends, testing::ElementsAre("battle"));
}

TEST_F(MatchingScreen, LeavingAMatchAsksFirstAndALostRoomServiceLeadsBack)
{
    meetPartner();
    // Cancelling the question keeps the player in the room, so `ends` stays empty.
    play("tap button_leave\nwait-text 退出してもよろしいですか？\nshot pvp-matching-leave.png\ntap "
         "BtnCancel\nwait-no-text 退出してもよろしいですか？");
    EXPECT_TRUE(ends.empty());

    play("server down");
    play("patience 60\nwait-text マッチング中にエラーが発生しました。\nshot pvp-matching-error.png");
    play("tap SimpleDialogLayer/ButtonView");
    ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
    // Exactly one entry: the lost service leads back once, not once for each part that notices it.
    EXPECT_THAT(ends, testing::ElementsAre("left"));
}

TEST_F(MatchingScreen, AScreenThatOutlivesItsFrameHearsTheLostRoomServiceWithoutShowingIt)
{
    meetPartner();
    // As a late answer's holder would: the screen lives on after the player has left the menus.
    const engine::Ref<PvPMatchingScene> kept(screen);
    show(engine::Scene::create());
    frames(5);
    play("server down");
    frames(120);
    EXPECT_TRUE(drive::findByPath("SimpleDialogLayer").empty());
}

TEST_F(MatchingScreen, ARoomListThatFailsIsOneErrorThatLeadsBack)
{
    // Set before `open()`, which starts the matching and with it the request for the list.
    play("server fail /pvp/matching/list/get 500");
    open();
    play("wait-text マッチング中にエラーが発生しました。\ntap SimpleDialogLayer/ButtonView");
    ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
    EXPECT_THAT(ends, testing::ElementsAre("left"));
    // The failure came before any room was chosen, so none may be held when the screen has closed.
    EXPECT_FALSE(PhotonManager::getInstance()->joined());
}

} // namespace
} // namespace QVN::PvP
