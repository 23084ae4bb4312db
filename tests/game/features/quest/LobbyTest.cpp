/*
 * Plays the quest room lobby on screen against a local server, from joining a room to leaving it
 * or starting the quest. host() signs in and creates a room, or a test joins one itself; open()
 * then waits for the connection, puts the lobby under a menu frame and records how it ends in a
 * list. A second room client plays the partner, and scripts of taps and waits stand for the user.
 * The last tests call the member view model, the room list model and the balloon shape directly.
 */
#include "game/features/quest/QuestMapScene.h"
#include "game/features/quest/room/QuestRoomHunterItemView.h"
#include "game/features/quest/room/QuestRoomListModels.h"
#include "game/features/quest/room/QuestRoomScene.h"
#include "game/features/quest/room/QuestRoomSelectScene.h"
#include "game/features/quest/room/QuestRoomViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::Model;
using Photon::SendCode;
using testing::ElementsAre;

/// A lobby under the menu frame, with this fixture for its owner.
class Lobby : public testing::Test, public support::Game {
protected:
    static constexpr int Quest = 1;
    static inline const std::string GuestsRoom = "123456789012345";

    Lobby()
    {
        // Going home is noted, and an empty scene takes the place of the home screen.
        Routes::home = [this] {
            ends.push_back("home");
            return engine::Scene::create();
        };
        QuestBattleContext::Get()->setQuestInfo(QuestBattleParam::AreaQuest, Quest);
    }

    void host(bool isMulti, const std::string& account = "veteran", const std::string& password = "")
    {
        // Signing in comes first, because the room is created under context().hunterId.
        playAs(account);
        // Marked as seen unless a test asks for them, since the tips would otherwise lie over the
        // lobby and take the taps meant for it.
        if (!wantsTips)
            TutorialAchievementManager::getInstance()->achieve(TutorialAchivementId::QuestRoomTips);
        // Both callbacks are empty: open() watches joined() instead, so a failed creation shows up
        // there as a wait that runs out.
        room.createRoomProvider()->createAndJoinRoom(
            {QuestBattleParam::AreaQuest, Quest, context().hunterId, password, isMulti}, {}, {});
        open(isMulti, password);
    }

    void open(bool isMulti, const std::string& password = "")
    {
        // The condition runs the room itself, as no lobby is open yet to do it. A failed ASSERT
        // leaves just this function, and the calling test goes on.
        ASSERT_TRUE(runUntil([&] {
            room.run(0);
            return room.joined();
        }));
        const std::string roomId = room.getCurrentlyJoinedRoomId();
        lobby = isMulti ? QuestRoomScene::create(roomId, password) : QuestRoomScene::create(roomId);
        auto* screen = engine::make<BaseMenuScene>();
        screen->setTitle("ルーム");
        screen->addTopLayer(lobby);
        // The lobby leaves these decisions to its owner. The fixture notes the ways out in ends
        // and passes dialogs and requests on to the menu frame.
        lobby->onQuestStarted = [] {};
        lobby->onDisconnected = [this] { ends.push_back("disconnected"); };
        lobby->onShowErrorDialog = [screen](auto& title, auto& message, auto& onClose) {
            screen->showMessageDialogOkOnly(title, message, onClose);
        };
        lobby->onSendRequest = weakly(screen, &BaseMenuScene::sendRequest);
        lobby->setOnBack([this] { ends.push_back("back"); });
        showNode(screen);
        screen->showHeader(false);
        screen->hideFooter(false);
        // The fixed frames at the end let the screen settle before a test taps on it.
        play("wait-node playerContainer\nwait-no-node ShortLoadingLayer\nframes 15");
    }

    // Made on first use, so tests without a partner have no second client. The session is opened
    // directly in the server's world, before the client that needs it.
    support::RoomGuest& partner()
    {
        if (!_partner) {
            const uint32_t id = server().account("partner").hunterId;
            server().edit([id](server::api::World& world) { server::api::openSession(world, id); });
            _partner.emplace(server(), int(id));
        }
        return *_partner;
    }

    void partnerSends(SendCode code, const std::vector<support::RoomGuest::Object>& values)
    {
        partner().send(code, values);
        // The game's frames do not run the partner's client, so it has to be stepped by hand for
        // the message to go out.
        partner().step();
    }

    // Waits for the expected number of ends and then compares the whole list, so an extra or
    // misplaced end fails as well. None of these ways out may leave the quest marked as started.
    void expectEnds(const std::vector<std::string>& expected)
    {
        EXPECT_TRUE(runUntil([&] { return ends.size() >= expected.size(); }));
        EXPECT_EQ(ends, expected);
        EXPECT_FALSE(QuestBattleContext::Get()->getQuestStart());
    }

    // The header has several texts, and it is enough that one of them reads exactly like the
    // amount.
    static bool headerShows(const std::string& amount)
    {
        return std::ranges::any_of(drive::findByPath("HeaderView/Text"),
                                   [&](engine::Node* label) { return label->describeText() == amount; });
    }

    PhotonManager& room = *PhotonManager::getInstance();
    QuestRoomScene* lobby = nullptr;
    std::vector<std::string> ends;
    // Has to be set before host(), which reads it.
    bool wantsTips = false;

private:
    // Destroyed before the Game base, and so before the server that it is connected to.
    std::optional<support::RoomGuest> _partner;
};

TEST_F(Lobby, HelpersStandInOrderAndASecondStartIsIgnored)
{
    host(false);
    // The room seats only helpers that the server offered; these two are sent in the reverse of the offer's order.
    std::vector<Dto::HunterLiteDto> helpers;
    API::QuestHelperAllGetRequest(Quest, QuestBattleParam::AreaQuest).send([&](const auto&, const auto& offer) {
        // Counts down without letting the unsigned index pass below zero: it is tested first and
        // lowered afterwards, so 2 gives the indexes 1 and 0.
        for (size_t index = std::min<size_t>(offer.helpers.size(), 2); index-- > 0;)
            helpers.push_back(offer.helpers[index].hunter);
    });
    ASSERT_TRUE(runUntil([&] { return helpers.size() == 2; }));
    lobby->sendPhotonHuntersInfo(helpers);
    play("wait-text " + helpers[0].name + "\nwait-text " + helpers[1].name +
         "\ntap item1\nwait-node player0/BringInItemView");
    // The seats follow the order in which the helpers were sent, not the order of the offer.
    EXPECT_EQ(drive::findByPath("player1/TxName").at(0)->describeText(), helpers[0].name);
    EXPECT_EQ(drive::findByPath("hatena").size(), 1u);

    // Copied before the tap, so that the same start can be told again by hand once the quest is
    // starting; one /start request in total shows that the second was ignored.
    const auto start = room.questStartCallback;
    play("tap questStartButton");
    ASSERT_TRUE(runUntil([] { return QuestBattleContext::Get()->getQuestStart(); }));
    start({});
    play("wait-scene QuestBattleScene");
    EXPECT_EQ(server().requestCount("/start"), 1u);
    EXPECT_TRUE(QuestBattleContext::Get()->getItemBring());
}

TEST_F(Lobby, ItemsArePaidFromTheBudgetAndPaidBack)
{
    const uint32_t id = server().account("partner").hunterId;
    server().edit([id](server::api::World& world) {
        constexpr int Gifts = 25;
        world.player(id).payItem(ItemId::Crystal, Gifts);
    });
    host(false, "partner"); // 1000 zeny and one crystal
    // Item 2 is paid on selection, which leaves too little for item 1. Tapping it again gives the
    // money back and restores the full 1000.
    play("tap item2\nwait-node item2/youSelectedMark");
    EXPECT_FALSE(headerShows("1000"));
    play("tap item1\nwait-text ゼニーが不足しています\ntap SimpleDialogLayer/ButtonView\nwait-no-text ゼニー不足");
    play("tap item2\nwait-no-node item2/youSelectedMark");
    EXPECT_TRUE(headerShows("1000"));

    play("tap item4\nwait-text クリスタルが不足しています\ntap SimpleDialogLayer/ButtonView\nwait-no-text "
         "クリスタル不足");
    // Item 3 asks before it is taken: cancelling leaves it unselected, and confirming selects it.
    play("tap item3\ntap BtnCancel\nframes 10\nexpect-no-node youSelectedMark");
    play("tap item3\ntap BtnOk\nwait-node item3/youSelectedMark");
}

TEST_F(Lobby, AnItemAnotherMemberTookFirstCostsNothing)
{
    host(true);
    ASSERT_EQ(partner().join(room.getCurrentlyJoinedRoomId(), ""), 0);
    play("wait-text あいぼう");
    // Money and price are read from the records, so the test holds for other master data as long
    // as the hunter can afford the item.
    const int owned = int(HunterItemsModel::getInstance()->GetHunterItem(ItemId::Zeny)->quantity);
    const int price = int(ItemsModel::getInstance()->GetItem(ItemId::ExpBoost)->price);
    ASSERT_TRUE(headerShows(std::to_string(owned)));

    // The price comes off with the tap.
    play("tap dopingContainer/item2\nwait-node item2/youSelectedMark");
    EXPECT_TRUE(headerShows(std::to_string(owned - price)));
    // The room's word after both asked at once and the partner was first.
    const auto heard = room.bringInItemCallback;
    // The room gives the item to the partner, so the own selection is lost and its price returned.
    heard({.itemsByHunterId = {{int(server().account("partner").hunterId), {ItemId::ExpBoost}}}});
    play("wait-node item2/playerSelectedMark");
    EXPECT_TRUE(headerShows(std::to_string(owned)));

    // An empty answer means that nobody holds an item, so it can be chosen and paid for again.
    heard({});
    play("tap dopingContainer/item2\nwait-node item2/youSelectedMark\nframes 10");
    EXPECT_TRUE(headerShows(std::to_string(owned - price)));
}

TEST_F(Lobby, TheFirstSoloLobbyShowsItsTips)
{
    wantsTips = true;
    host(false);
    // Taps through the pages until the closing button appears, whatever their number.
    play("until node Button_OK do tap-at 604 568\ntap Button_OK\nwait-no-node TutorialModalLayer");
    EXPECT_TRUE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(TutorialAchivementId::QuestRoomTips));
}

TEST_F(Lobby, ARefusedStartMayBeGivenUpAndThatClosesTheRoom)
{
    host(false);
    // The refusal opens a dialog, and its cancel button gives up the start.
    server().addFault({.path = "/start", .status = 400});
    play("tap questStartButton\ntap SimpleDialogLayer/BtnCancel");
    expectEnds({"back"});
    // Leaving takes network traffic to complete, so the room is run until the connection is gone.
    EXPECT_TRUE(runUntil([&] {
        room.run(0);
        return !room.connected();
    }));
}

TEST_F(Lobby, LeavingEndsOnceEvenWithoutAConnection)
{
    host(false);
    room.disconnect();
    expectEnds({"disconnected"});
    play("tap questBackButton");
    // Hiding a lobby that has already been left must not report a second "back".
    lobby->hide();
    expectEnds({"disconnected", "back"});
}

TEST_F(Lobby, WithoutAnOwnerLeavingLeadsToTheRoomList)
{
    host(false);
    // Without a back handler the lobby has to find its own way, and it opens the room list.
    lobby->setOnBack({});
    play("tap questBackButton\nwait-text 募集中のルームはありません");
    EXPECT_FALSE(room.connected());
}

TEST_F(Lobby, AGuestComesTalksLocksAnItemAndGoes)
{
    host(true, "veteran", "1234");
    // A host may break up the party; leaving it is what a guest is offered.
    play("expect-text 1234\nexpect-node partyBreakButton\nexpect-no-node partyLeaveButton");
    ASSERT_EQ(partner().join(room.getCurrentlyJoinedRoomId(), "1234"), 0);
    play("wait-text あいぼう\nexpect-no-node player1/loadingContainer");

    const auto say = [this](const std::string& json) {
        partnerSends(SendCode::ChatMessage, {ExitGames::Common::JString::fromUtf8(json)});
    };
    // Text that cannot be read as a message must not stop the ones after it from being handled.
    say("not a message");
    say(Dto::DtoHelper::toString(PhotonMessageDtoHelper::createReadyMessage(true)));
    // A ready message sets the mark and is not shown as speech.
    play("wait-node player1/readyMark\nwait-no-node Image_Balloon");
    say(Dto::DtoHelper::toString(
        PhotonMessageDtoHelper::createNormalMessage("よろしくお願いします。回復薬を持っていきますね！")));
    // Grown to its size, the two lines of words leave the speaker's name, level and power in sight.
    play("wait-node Image_Balloon\nframes 15");
    for (const char* shown : {"player1/TxName", "player1/Text_Level", "player1/total"})
        play(std::string("expect-apart Image_Balloon ") + shown);
    play("tap chatLayer/open_window_button\nframes 15\ntap VoicePhraseButtonView[0]/ButtonView");
    play("wait-node chatMessageContainer/VoiceCommentView");

    for (const int item : {ItemId::Potion, ItemId::ExpBoost})
        partnerSends(SendCode::BringInItem, {nByte(item), item, nByte(1)});
    // Both items appear beside the partner, but only item 2 becomes marked as taken in the list.
    // The own bring-in flag stays off, as it does not count what others bring.
    play("wait-node item2/playerSelectedMark\nexpect-no-node item1/playerSelectedMark");
    EXPECT_EQ(drive::findByPath("player1/BringInItemView").size(), 2u);
    EXPECT_FALSE(QuestBattleContext::Get()->getItemBring());

    play("tap openChatButton\ntap NormalChatLayer/back_button\nwait-no-node NormalChatLayer");
    partner().client.disconnect();
    partner().step();
    // With the partner gone, the seat waits for a new player and the locked item is free again.
    play("wait-node player1/text_waitjoin_19\nwait-no-node playerSelectedMark\ntap partyBreakButton");
    expectEnds({"back"});
}

TEST_F(Lobby, AGuestFindsTheRoomAndIsToldWhenItsHostLeaves)
{
    playAs();
    // The roles are swapped here: the partner hosts, and the player finds the room in the list.
    ASSERT_EQ(partner().create(GuestsRoom, Quest), 0);
    auto* list = showNode(engine::makeWithInit<QuestRoomSelectScene>(QuestRoomSelectSceneType::AllRooms, Quest));
    list->onRoomSelected = [this](const Dto::QuestRoomDto& chosen) {
        room.createRoomProvider()->joinRoom(chosen.id, {}, {}, "");
    };
    play("wait-text あいぼう\nexpect-node icon_angou_off\ntap button_party");
    open(true);
    play("expect-node partyLeaveButton\nexpect-no-node questStartButton");

    partner().client.disconnect();
    partner().step();
    // A guest whose host has left goes home after the message instead of reporting "back" to the
    // owner.
    play("wait-text ホストプレイヤーが退出しました。\ntap SimpleDialogLayer/ButtonView");
    expectEnds({"home"});
}

TEST_F(Lobby, AJoinedRoomNamesItsOwnQuestAfterAnother)
{
    playAs();
    ASSERT_EQ(partner().create(GuestsRoom, Quest), 0);
    // Another quest's subtitle is put in first, to show that joining replaces it with that of the
    // room's quest.
    QuestBattleContext::Get()->setSubTitle("2ー1");
    show(QuestMapScene::createScene(QuestMapViewType::RoomSelect));
    play("wait-text あいぼう\ntap button_party\nwait-node okButton");
    EXPECT_EQ(QuestBattleContext::Get()->getSubTitle(), "1ー1");
}

TEST_F(Lobby, FetchesDecideOnceAndAFailedOneKeepsTheOldRecord)
{
    playAs();
    const auto model = std::make_shared<ViewModel::QuestRoomViewModel>();
    Photon::HunterMap members{{1, {.playerId = 1, .hunterId = context().hunterId}},
                              {2, {.playerId = 2, .hunterId = 1001, .roomPositionNo = 1}}};
    std::vector<std::string> heard;
    const auto fetch = [&] {
        model->fetchHunters([&] { heard.push_back("ok"); }, [&](const auto&) { heard.push_back("failed"); });
    };
    model->setBattleHunterEntityMap(1, members);
    frames(5);

    server().addFault({.path = "/hunters/1001", .status = 400, .times = -1});
    fetch();
    model->setBattleHunterEntityMap(1, members);
    frames(5);
    // The request for hunter 1001 has been refused by now, so this name comes from the earlier,
    // successful one.
    EXPECT_EQ(model->getHunterLiteDtoByPlayerId(2).name, "アルト");

    // A member without a hunter id cannot be fetched.
    members[1].hunterId = 0;
    model->setBattleHunterEntityMap(1, members);
    fetch();
    frames(5);
    // Two fetches leave two entries in all, even though the member map was set again after the
    // first began.
    EXPECT_THAT(heard, ElementsAre("ok", "failed"));
}

TEST_F(Lobby, TheRoomListPagesUntilItIsFullAndKeepsItsRoomsOnAFailure)
{
    playAs();
    Dto::QuestRoomDto wanted, other;
    wanted.quest_id = Quest;
    std::vector<Dto::QuestRoomDto> rooms(40, wanted);
    // Each page holds 100 rooms: 40 of the wanted quest and, appended by the resize, 60 that the
    // model has to drop.
    rooms.resize(100, other);
    const std::string page = server::api::JsonObject().add("quest_rooms", rooms).flag("has_next", true).text();

    const auto model = std::make_shared<QuestRoomListModel>(Quest);
    std::vector<int> heard;
    // Negative, so that these marks cannot be mistaken for a number of rooms.
    constexpr int Began = -1, Ended = -2, Failed = -3;
    model->roomsUpdated.connect([&](const auto& kept) { heard.push_back(int(kept.size())); });
    model->connectionStateChanged.connect([&](bool connecting) { heard.push_back(connecting ? Began : Ended); });
    model->failed.connect([&](const auto&) { heard.push_back(Failed); });

    server().addFault({.path = "/quests/all/get", .status = 200, .body = page, .times = 4});
    server().addFault({.path = "/quests/all/get", .status = 400});
    model->requestUpdateQuestRoom();
    // Asked while the first request is still under way, this one starts nothing: a single Began is
    // heard.
    model->requestUpdateQuestRoom();
    ASSERT_TRUE(runUntil([&] { return heard.back() == Ended; }));
    model->requestUpdateQuestRoom();
    EXPECT_TRUE(runUntil([&] { return heard.back() == Failed; }));
    // The first run takes three pages: 40, 80, then 120 cut to 100, which ends it although more
    // pages are announced. The next run empties the list, takes the fourth page for 40 and meets
    // the failure on the fifth; no further 0 follows, so those 40 rooms stay.
    EXPECT_THAT(heard, ElementsAre(Began, 40, 80, 100, Ended, 0, Began, 40, Ended, Failed));
}

TEST(Balloons, GrowWithTheirTextAndThenByLines)
{
    // Text wraps at a width of 320 in lines of 23, and the bubble adds 20 across and 25 down but
    // is at least 120 wide. A width of 640 fills two lines, 46 high in a bubble of 71; 641 needs a
    // third, giving 69 and 94.
    const std::tuple<float, engine::Size, engine::Size> cases[] = {
        {40, {40, 23}, {120, 48}},
        {320, {320, 23}, {340, 48}},
        {640, {320, 46}, {340, 71}},
        {641, {320, 69}, {340, 94}},
    };
    for (const auto& [width, textArea, bubble] : cases) {
        const BalloonShape shape = BalloonShape::around({width, 23}, 48);
        EXPECT_EQ(shape.textArea, textArea) << width;
        EXPECT_EQ(shape.bubble, bubble) << width;
    }
}

} // namespace
