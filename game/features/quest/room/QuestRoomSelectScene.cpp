/*
 * Shows the open rooms and passes the chosen one to onRoomSelected. A list model for all rooms or
 * for friends' rooms does the fetching; its signals redraw the rows and switch the loading
 * indicator. The scene asks for a first list in init, and requestRoomUpdate repeats that on
 * demand. Both signal connections are members, because their handlers use the scene's child views
 * directly.
 */
#include "game/features/quest/room/QuestRoomSelectScene.h"

#include "game/base/host/Platform.h"
#include "game/features/quest/QuestMapViewController.h"
#include "game/features/quest/room/PartySelectViews.h"
#include "game/features/quest/room/QuestRoomListModels.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/dialogs/InputNumberView.h"
#include "game/ui/loading/LoadingLayers.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using namespace Model;

namespace {

// Turns the model's rooms into display rows.
View::PartySelectLayer::Param rowsOf(const BaseQuestRoomListModel::Rooms& rooms)
{
    View::PartySelectLayer::Param param;
    bool isNewest = false;
    for (const Dto::QuestRoomDto& room : rooms) {
        // Rooms in another state get no row, though they count towards the model's limit, so fewer
        // rows than fetched rooms may appear.
        if (room.state != Dto::QuestRoomDto::Open)
            continue;
        const Dto::HunterLiteDto& host = room.host_hunter;
        // Both member counts become int before they are subtracted, so the difference is signed: 4
        // places with 3 members give "1". The room itself goes along for onSelected to report.
        param.rows.push_back({
            .locked = room.locked != 0,
            .isFriend = HunterFriendsModel::getInstance()->IsFriended(host.id, isNewest),
            .isGuildMember = QuestMapViewController::isGuildMember(HunterModel::getInstance()->GetHunter(), host),
            .totalPower = std::to_string(host.total_power),
            .level = std::to_string(host.level),
            .openPlaces = std::to_string(int(room.max_member_count) - int(room.current_member_count)),
            .questName = QuestBattleParam{.questId = int(room.quest_id), .questType = int(room.quest_type)}.name(),
            .room = room,
        });
    }
    return param;
}

} // namespace

engine::Scene* QuestRoomSelectScene::createScene()
{
    return sceneHolding(engine::makeWithInit<QuestRoomSelectScene>(QuestRoomSelectSceneType::AllRooms, std::nullopt));
}

bool QuestRoomSelectScene::init(QuestRoomSelectSceneType type, std::optional<unsigned> questId)
{
    _layer = View::PartySelectLayer::create();
    if (!Node::init() || !_layer)
        return false;
    addChild(_layer);
    _layer->onSelected = weakly(this, [this](const Dto::QuestRoomDto& room) { Maybe::call(onRoomSelected, room); });
    _shortLoading = View::Common::ShortLoadingView::create();
    addChild(_shortLoading);

    // A quest id narrows either list to that quest's rooms; with nullopt the model keeps those of
    // all quests.
    if (type == QuestRoomSelectSceneType::FriendRooms)
        _model = std::make_shared<QuestFriendRoomListModel>(questId);
    else
        _model = std::make_shared<QuestRoomListModel>(questId);
    _roomsConnection = _model->roomsUpdated.connect(
        [this](const BaseQuestRoomListModel::Rooms& rooms) { _layer->updateView(rowsOf(rooms)); });
    _stateConnection = _model->connectionStateChanged.connect(
        [this](bool connecting) { connecting ? startShortLoading() : stopShortLoading(); });

    PhotonManager::getInstance()->clear();
    // Comes last, because the model raises connectionStateChanged while the request is being made,
    // and the handler needs the connection and the indicator to exist by then.
    requestRoomUpdate();
    return true;
}

void QuestRoomSelectScene::onEnter()
{
    Node::onEnter();
    // The indicator covers the window, wherever the owner has put this list.
    _shortLoading->setPosition(convertToNodeSpace({0, 0}));
    Helper::Platform::sendAnalyticsScreenName("N3QVN20QuestRoomSelectSceneE");
    scheduleUpdate();
}

void QuestRoomSelectScene::requestRoomUpdate()
{
    _model->requestUpdateQuestRoom();
}

// Does nothing if the pad can't be made. The pad isn't returned, so a user has to look for it
// among the children of parent.
void QuestRoomSelectScene::initInputNumberView(Node* parent)
{
    constexpr int PasswordDigits = 4;

    View::InputNumberView* pad = View::InputNumberView::create();
    if (!pad)
        return;
    pad->maxDigits = PasswordDigits;
    pad->setVisible(false);
    // The position is read in the parent's own space, so it is the window's centre if the parent
    // sits at the window's origin.
    pad->setPosition(engine::director().getWinSize().vec() / 2.f);
    parent->addChild(pad);
}

void QuestRoomSelectScene::startShortLoading()
{
    _shortLoading->startShortLoading();
}

void QuestRoomSelectScene::stopShortLoading()
{
    _shortLoading->stopShortLoading();
}

} // namespace QVN
