/*
 * Keeps the quest map's frame, backdrop and history in step with the content on show, and decides
 * where going back leads. A content starts with _beginContent, which records its type, updates the
 * menu frame and covers the map; it sets its own back handler after that, because the update
 * clears it. Going back either rebuilds an earlier content from the history or returns to the
 * quest the player chose, as recorded in QuestBattleContext. _hide ends the controller: it
 * restores the map's frame, closes the connection and removes the node.
 */
#include "game/features/quest/QuestMapViewController.h"

#include "game/features/quest/QuestMapScene.h"
#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "game/features/quest/detail/QuestInfoViewModel.h"
#include "game/features/quest/room/QuestRoomSelectScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/Routes.h"
#include "game/ui/loading/LoadingLayers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {

using namespace QuestMapViewType;
using Model::QuestBattleContext;
using Model::QuestPartyType;
using Model::TransitionFrom;

namespace {

// The values follow the field order of QuestMapViewParam: title, footer, header, back button, side
// block. The helper list, for example, has no footer but a header with a back button, while decks
// and lobbies show the quest's title without a back button. The bare map falls through to the last
// line, with a footer and no header.
QuestMapViewParam frameOf(QuestMapViewController::ViewType type)
{
    using Side = View::Common::SecondHeaderSideBlockType;
    switch (type) {
    case AreaMap: break;
    case EventQuestList:
    case EventLevelSelect: return {"イベントクエスト", true, true, true, Side::Icon};
    case SoloHelperSelect: return {"助っ人", false, true, true, Side::None};
    case RoomSelect:
    case FriendRoomSelect: return {"パーティーに参加", true, true, true, Side::Update};
    case SoloDeckSelect:
    case SoloRoom:
    case MultiDeckSelect:
    case MultiRoom: return {QuestBattleContext::Get()->getQuestTitle(), false, true, false, Side::None};
    }
    return {"", true, false, false, Side::Icon};
}

} // namespace

QuestMapViewController* QuestMapViewController::create(engine::Node* contentNode)
{
    auto* controller = engine::make<QuestMapViewController>();
    // The content node is assigned after construction, so init must not rely on it.
    if (controller)
        controller->_contentNode = contentNode;
    return controller;
}

bool QuestMapViewController::init()
{
    scheduleUpdate();
    _helperViewModel = std::make_shared<ViewModel::QuestHelperHunterViewModel>();
    _questInfoViewModel = std::make_shared<ViewModel::QuestInfoViewModel>();
    return true;
}

// Drives the realtime manager on every update, whether or not a room is open; scheduleUpdate in
// init is what makes this run.
void QuestMapViewController::update(float seconds)
{
    PhotonManager::getInstance()->run(seconds);
}

void QuestMapViewController::setBgLayer(engine::Node* layer)
{
    _bgLayer = layer;
    Maybe::setVisible(_bgLayer, false);
}

void QuestMapViewController::onBack()
{
    // Empty between a change of content and the moment the new content sets its handler; a press
    // then does nothing.
    Maybe::call(_backHandler);
}

void QuestMapViewController::showQuestContent(ViewType type)
{
    // The type starts as AreaMap, so asking a new controller for the bare map does nothing, and
    // asking again for the current content does not build it twice.
    if (type != _currentViewType)
        _showContent(type);
}

void QuestMapViewController::_beginContent(ViewType type, uint8_t backdropOpacity)
{
    _setViewType(type);
    _viewUpdated(type);
    // Touches are blocked even at opacity 0, so the covered map cannot be pressed through a clear
    // backdrop.
    _backdropEnabled(true, backdropOpacity);
    Maybe::setVisible(_bgLayer, true);
}

void QuestMapViewController::_setViewType(ViewType type)
{
    _currentViewType = type;
    // The scene reads this copy when it is entered again, so the two must change together.
    QuestBattleContext::Get()->setQuestMapViewType(type);
}

void QuestMapViewController::_viewUpdated(ViewType type)
{
    Maybe::call(_onUpdateView, frameOf(type), weakly(this, &QuestMapViewController::_onPressSideButton, type));
    // The history grows each time, also when an earlier content is shown again; _showBackContent
    // allows for that.
    _viewHistory.push_back(type);
    _backHandler = nullptr;
}

void QuestMapViewController::_onPressSideButton(ViewType type)
{
    // The room list is held weakly, so a press after it has gone is ignored.
    if ((type == RoomSelect || type == FriendRoomSelect) && _roomSelectScene)
        _roomSelectScene->requestRoomUpdate();
}

void QuestMapViewController::_initBackdrop()
{
    if (_backdrop)
        return;
    _backdrop = engine::ColorLayer::create(engine::Rgba(0, 0, 0, 0));
    // Puts the layer at the world origin wherever this node itself lies.
    _backdrop->setPosition(convertToNodeSpace({0, 0}));
    addChild(_backdrop);
    _backdropTouchListener = blockTouchesBehind(_backdrop);
}

void QuestMapViewController::_backdropEnabled(bool enabled, uint8_t opacity)
{
    constexpr float FadeSeconds = 0.1f;

    _initBackdrop();
    _backdropTouchListener->setEnabled(enabled);
    // A running fade is stopped before the opacity is compared. If a fade to 128 has reached 60
    // and 0 is asked for, it stops at 60 and a new fade leads to 0; left running, the two would
    // compete.
    _backdrop->stopAllActions();
    if (_backdrop->getOpacity() != opacity)
        _backdrop->runAction(engine::act::fadeTo(FadeSeconds, opacity));
}

void QuestMapViewController::_backdropEnabled(bool enabled)
{
    _backdropEnabled(enabled, enabled ? HalfDimmed : 0);
}

void QuestMapViewController::_showLoading()
{
    // One indicator at most, so repeated calls do not stack and a single _hideLoading clears it.
    // After _hide there is no content node to put one in.
    if (_loadingLayer || !_contentNode)
        return;
    _loadingLayer = View::Common::ShortLoadingLayer::createShortLoadingLayer();
    _contentNode->addChild(_loadingLayer);
}

void QuestMapViewController::_hideLoading()
{
    if (_loadingLayer)
        _loadingLayer->removeFromParent();
    _loadingLayer = nullptr;
}

void QuestMapViewController::_showMessage(const std::string& title, const std::string& message)
{
    Maybe::call(onShowMessageDialogOkOnly, title, message, Callback());
}

void QuestMapViewController::_showConnectionError()
{
    _showMessage("接続エラー", "サーバーへの接続に失敗しました。");
}

void QuestMapViewController::_remove(const WeakView& view)
{
    if (view)
        view->removeFromParent();
}

void QuestMapViewController::_hide()
{
    _setViewType(AreaMap);
    // Gives the map its frame back, with the footer and without the header.
    _viewUpdated(AreaMap);
    _remove(_backdrop.get());
    _backdrop = nullptr;
    _backdropTouchListener = nullptr;
    _contentNode = nullptr;
    Maybe::setVisible(_bgLayer, false);
    _dispose();
    // Must stay last: the parent may hold the final reference, so no member may be touched after
    // this.
    removeFromParent();
}

void QuestMapViewController::_showContent(ViewType type)
{
    switch (type) {
    // Nothing is built for the bare map; _showBackContent turns to _hide for it instead.
    case AreaMap: return;
    case EventQuestList: return _showEventQuestListView();
    case EventLevelSelect: return _showEventQuestLevelSelectView(false);
    case SoloHelperSelect: return _showSoloHelperSelectView();
    case SoloDeckSelect: return _showSoloDeckSelectView();
    // A lobby is rebuilt from the room the manager is in at this moment, so the connection must
    // still be open.
    case SoloRoom: return _showSoloQuestView(PhotonManager::getInstance()->getCurrentlyJoinedRoomId());
    case RoomSelect: return _showRoomSelectView();
    case FriendRoomSelect: return _showFriendRoomSelectView();
    case MultiDeckSelect: return _showMultiDeckSelectView();
    case MultiRoom: return _showMultiQuestView(PhotonManager::getInstance()->getCurrentlyJoinedRoomId());
    }
}

void QuestMapViewController::_showBackContent()
{
    // The last entry is the current content, so with fewer than two there is nothing earlier and
    // the map returns.
    if (_viewHistory.size() < 2)
        return _hide();
    const ViewType previous = _viewHistory[_viewHistory.size() - 2];
    // Both the current and the previous entry go, because showing a content adds it again. With
    // helpers, deck and room in the history, the deck is picked, just the helpers remain, and the
    // deck is then appended once more.
    _viewHistory.resize(_viewHistory.size() - 2);
    if (previous == AreaMap)
        _hide();
    else
        _showContent(previous);
}

/// Whether the quest's detail is now shown by this controller, so that the caller's view must go.
bool QuestMapViewController::_returnToChosenQuest()
{
    const auto context = QuestBattleContext::Get();
    switch (context->getTransitionFrom()) {
    case TransitionFrom::AreaQuest:
        showAreaQuest(context->getAreaInfo().areaId, context->getAreaInfo().areaQuestId);
        Maybe::call(onHideAllSecondHeader, true);
        break;
    case TransitionFrom::EventQuest: _showEventQuestLevelSelectView(true); break;
    case TransitionFrom::MaterialQuest:
        // The whole scene is replaced, so false tells the caller to leave its view alone.
        engine::director().replaceScene(
            Routes::materialQuests(context->getMaterialQuestInfo().materialId, _pressBackButtonCallback));
        return false;
    case TransitionFrom::None: return false;
    }
    Maybe::call(onShowFooter, true);
    return true;
}

// Clears the backdrop and sets the type for the quest behind a deck. The background layer stays
// for an event quest, whose levels lie over it. Neither the history nor the menu frame changes
// here.
void QuestMapViewController::_uncoverChosenQuest()
{
    const bool onMap = QuestBattleContext::Get()->getQuestBattleParam().questType == Model::QuestBattleParam::AreaQuest;
    _backdropEnabled(false);
    Maybe::setVisible(_bgLayer, !onMap);
    _setViewType(onMap ? AreaMap : EventLevelSelect);
}

void QuestMapViewController::_onBackSoloDeckSelectView(const WeakView& view)
{
    // Comes before the quest is shown again, so that whatever that sets up is not overwritten.
    _uncoverChosenQuest();
    if (_returnToChosenQuest())
        _remove(view);
}

void QuestMapViewController::_onBackMultiDeckSelectView(const WeakView& view, ViewType cameFrom)
{
    // A player who is joining goes back to the kind of room list they came from, with the ordinary
    // list as fallback; other party types return to the chosen quest as from a solo deck.
    const QuestPartyType party = QuestBattleContext::Get()->getQuestPartyType();
    if (party != QuestPartyType::Join && party != QuestPartyType::PartyPlay)
        return _onBackSoloDeckSelectView(view);
    _showRoomSelectViewHelper(cameFrom == FriendRoomSelect ? FriendRoomSelect : RoomSelect);
    _remove(view);
}

void QuestMapViewController::_onBackRoomSelectView(const WeakView& view)
{
    const auto context = QuestBattleContext::Get();
    // A join that did not start from the room list returns to the chosen quest; in the other cases
    // there is no quest to return to and home is next.
    if (context->getQuestPartyType() == QuestPartyType::Join && context->getQuestMultiCameFrom() != RoomSelect)
        _onBackSoloDeckSelectView(view);
    else
        engine::director().replaceScene(Routes::home());
}

void QuestMapViewController::_changeEquipment(engine::Node* avatar, ViewType deck)
{
    const TransitionFrom origin = QuestBattleContext::Get()->getTransitionFrom();
    // Without an origin a solo deck has no quest to come back to, so the request is ignored.
    if (deck == SoloDeckSelect && origin == TransitionFrom::None)
        return;
    const Callback materialBack = origin == TransitionFrom::MaterialQuest ? _pressBackButtonCallback : nullptr;
    // Captures values and not the controller, which will be gone with this scene by the time the
    // player returns.
    const auto back = [=] { engine::director().replaceScene(QuestMapScene::createDeckScene(deck, materialBack)); };

    // Keeps the avatar alive while it has no parent, between leaving this view and being taken
    // over by the equipment screen.
    const engine::Ref<engine::Node> held = avatar;
    engine::Node* container = avatar ? avatar->getParent() : nullptr;
    if (container)
        avatar->removeFromParent(false);
    if (engine::Scene* scene = Routes::hunterEquip(avatar, back))
        engine::director().replaceScene(scene);
    else if (container && !avatar->getParent())
        container->addChild(avatar);
}

bool QuestMapViewController::isGuildMember(const Model::Dto::HunterDto& own, const Model::Dto::HunterLiteDto& other)
{
    // A guild id of 0 stands for no guild, so two players with 0 do not match, while 7 and 7 do.
    return own.guild_id != 0 && own.guild_id == other.guild_id;
}

bool QuestMapViewController::isGuildMember(const Model::Dto::HunterLiteDto& other)
{
    return isGuildMember(Model::HunterModel::getInstance()->GetHunter(), other);
}

std::vector<std::tuple<unsigned, bool>> QuestMapViewController::getMissionId(unsigned questId, int questType)
{
    return Model::HunterQuestMissionLogsModel::getInstance()->getMissionId(questId, questType);
}

} // namespace QVN
