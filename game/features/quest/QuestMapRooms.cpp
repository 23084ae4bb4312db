// From the deck into a room: the checks before a quest, creating or joining its room, and the lobby. Every failure
// ends in a message and a way back.
#include "game/features/quest/QuestMapViewController.h"

#include "game/features/quest/deck/InductionDialogView.h"

#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "game/features/quest/room/QuestRoomScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "game/rules/EquipLogic.h"

namespace QVN {

using Model::QuestBattleContext;

namespace {

const Model::Dto::HunterDto& ownHunter()
{
    return Model::HunterModel::getInstance()->GetHunter();
}

bool hasSpace(const Model::Dto::InventoryCapacityDto& inventory)
{
    // One free slot is enough, and an inventory filled past its limit counts as full: 99 of 100
    // has space, while 100 of 100 and 105 of 100 have none.
    return inventory.used < inventory.max;
}

PhotonManager& rooms()
{
    return *PhotonManager::getInstance();
}

} // namespace

// One full inventory, equipment or material, is enough to refuse the quest. On false the dialog
// has already been asked for, so the caller only has to return.
bool QuestMapViewController::_checkInventories()
{
    if (hasSpace(ownHunter().inventories.equip) && hasSpace(ownHunter().inventories.material))
        return true;
    showInventryFullDialog();
    return false;
}

void QuestMapViewController::showInventryFullDialog()
{
    // The notice leads to the list of the full inventory, where a sale makes room, and the list comes back here.
    const auto& inventories = ownHunter().inventories;
    if (auto* dialog = View::InductionDialogView::create()) {
        // The flags tell which inventory still has space, not which one is full.
        dialog->updateView(hasSpace(inventories.equip), hasSpace(inventories.material));
        _contentNode->addChild(dialog);
    }
}

// Runs `proceed` at once when nothing is broken; otherwise it is handed to the dialog as the
// confirming answer. Cancelling gets an empty callback, so no room is created.
void QuestMapViewController::_confirmBrokenEquips(const Callback& proceed)
{
    const std::vector<unsigned> broken = Model::EquipLogic::brokenEquips(ownHunter().hunter_equips);
    if (broken.empty())
        return proceed();
    std::string message = "破損している装備があります。\n";
    for (const unsigned id : broken) {
        Model::Dto::EquipDto equip;
        bool isNewest = false;
        Model::EquipsModel::getInstance()->GetEquipItemByItemId(id, equip, isNewest);
        message += "・" + Model::EquipLogic::getEquipName(equip, ownHunter()) + "\n";
    }
    Maybe::call(onShowMessageDialog, "装備破損", message + "クエストに参加してもよろしいですか？", Callback(), proceed);
}

// The steps run in order: inventories, the question about broken equipment, then the room. The
// deck stays on screen until the room is joined, so a refusal or a cancelled question leaves the
// player where they were.
void QuestMapViewController::_hostQuest(const WeakView& deck, bool isMulti, const std::string& password)
{
    if (!_checkInventories())
        return;
    // `this` can be captured bare because _photonCreateAndJoinRoom calls this from inside a
    // callback that is weakly bound to the controller.
    const OnJoined onJoined = [=, this](const std::string& roomId) {
        _remove(deck);
        if (isMulti)
            _showMultiQuestView(roomId);
        else
            _showSoloQuestView(roomId);
    };
    // A successful join removes the deck, so a timeout that finds the deck gone has nothing left
    // to undo and must not send the player back from the lobby.
    const Callback onTimeout = weakly(this, [this, deck] {
        if (!deck)
            return;
        _forgetDisconnection();
        _showConnectionError();
        _hideLoading();
        onBack();
    });
    _confirmBrokenEquips(weakly(this, [=, this] {
        if (isMulti)
            _photonCreateAndJoinRoom(true, password, onJoined, {}, onTimeout);
        else
            _photonCreateAndJoinRoom(onJoined, {}, onTimeout);
    }));
}

void QuestMapViewController::_joinQuest(const WeakView& deck, const std::string& roomId, const std::string& password)
{
    if (!_checkInventories())
        return;
    // Runs on the room's acceptance and not on the bare join, so the deck is still there for
    // another try after a wrong pass word.
    const OnJoined onJoined = [this, deck](const std::string& joinedId) {
        _remove(deck);
        _showMultiQuestView(joinedId);
    };
    _photonJoinRoom(roomId, onJoined, password);
}

// Does nothing while a provider is held, so a second attempt after a wrong pass word reuses the
// first one. After _dispose the next call starts event handling again and gets a new provider.
void QuestMapViewController::_initPhoton()
{
    if (_roomProvider)
        return;
    rooms().startHandleEvent();
    _roomProvider = rooms().createRoomProvider();
}

// Undoes _initPhoton and drops the two callbacks set for a join. It can run twice in a row: going
// back from a lobby to the bare map calls it, and _hide then calls it again.
void QuestMapViewController::_dispose()
{
    _roomProvider = nullptr;
    rooms().disconnect();
    rooms().clear();
    rooms().stopHandleEvent();
    rooms().timeoutCallback = nullptr;
    rooms().systemEventCallback = nullptr;
}

void QuestMapViewController::_photonCreateAndJoinRoom(OnJoined onJoined, const Callback& onFailed,
                                                      const Callback& onTimeout)
{
    _photonCreateAndJoinRoom(false, "", std::move(onJoined), onFailed, onTimeout);
}

void QuestMapViewController::_photonCreateAndJoinRoom(bool isMulti, std::string password, OnJoined onJoined,
                                                      const Callback& onFailed, const Callback& onTimeout)
{
    _initPhoton();
    _showLoading();
    const Model::QuestBattleParam& quest = QuestBattleContext::Get()->getQuestBattleParam();
    const auto onSuccess = weakly(this, [this, onJoined = std::move(onJoined)] {
        _hideLoading();
        Maybe::call(onJoined, rooms().getCurrentlyJoinedRoomId());
    });
    // The error is shown first, then the controller leaves the room and returns to the map through
    // _hideWithError. Nothing here goes back to the deck.
    const auto onFailure = weakly(this, [this, onFailed] {
        _showConnectionError();
        Maybe::call(onFailed);
        _hideLoading();
        _hideWithError(false);
    });
    // Set before the request goes out, so that the attempt is covered from its start and a
    // callback from an earlier attempt is replaced.
    rooms().timeoutCallback = onTimeout;
    _roomProvider->createAndJoinRoom(
        {quest.questType, quest.questId, Model::context().hunterId, std::move(password), isMulti}, onSuccess,
        onFailure);
}

void QuestMapViewController::_photonJoinRoom(const std::string& roomId, OnJoined onJoined, const std::string& password)
{
    _initPhoton();
    _showLoading();
    const Callback onFailure = weakly(this, [this] {
        _showMessage("エラー", "参加できませんでした");
        _hideLoading();
        _hideWithError(false);
    });
    rooms().timeoutCallback = weakly(this, [this, onFailure] {
        // This has to come before onFailure, because _hideWithError may install its own
        // disconnection handler. Clearing afterwards would wipe that handler, and the return to
        // the map would never run.
        _forgetDisconnection();
        onFailure();
    });
    // Being in the room is not enough: the room service has yet to check the pass word.
    rooms().systemEventCallback = weakly(this, [this, roomId, onJoined = std::move(onJoined)](uint8_t event) {
        // The room is left, but the provider and the deck are kept, so the player can enter
        // another pass word. The loading indicator stays up until the leaving is answered.
        if (event == Photon::SystemEvent::WrongPassword) {
            _photonLeaveRoom({}, true);
            _showMessage("合言葉", "合言葉が違います");
        } else if (event == Photon::SystemEvent::JoinAccepted) {
            Maybe::call(onJoined, roomId);
        }
    });
    // The success callback merely hides the indicator; the lobby opens from the system event
    // above.
    _roomProvider->joinRoom(roomId, weakly(this, &QuestMapViewController::_hideLoading), onFailure, password);
}

/// Giving up on a connection ends it, and that end is no second failure to report.
void QuestMapViewController::_forgetDisconnection()
{
    rooms().setOnStateDisconnected({});
}

// `done` runs at once when there is no provider, since no room can be open then; otherwise it
// waits for the answer to the leave request and is dropped if the controller is gone by then.
void QuestMapViewController::_photonLeaveRoom(Callback done, bool showLoading)
{
    if (!_roomProvider)
        return Maybe::call(done);
    if (showLoading)
        _showLoading();
    // The answer to a join can overtake the report of it, which would now hide the indicator too early.
    rooms().setOnStateJoined({});
    _roomProvider->leaveRoom(weakly(this, [this, done = std::move(done)] {
        _hideLoading();
        Maybe::call(done);
    }));
}

// Leaves the room and takes the player back to the bare map, either immediately or once the
// connection reports its end.
void QuestMapViewController::_hideWithError(bool showLoading)
{
    const Callback backToMap = weakly(this, [this] {
        _hideLoading();
        removeAllChildren();
        // _hide clears the content node, so the pointer can be null here. It must be emptied
        // before _hide, which lets go of it.
        if (_contentNode)
            _contentNode->removeAllChildren();
        _hide();
    });
    // A connection that has ended already will not be reported a second time.
    const bool isOffline = !rooms().connected() && !rooms().processing();
    // The connection state was read before this call, because leaving may change it.
    _photonLeaveRoom({}, showLoading);
    // With connected() false and processing() true the connection is still busy, so the handler
    // waits for its end. When both are false no report will come, and the way back has to run now.
    if (isOffline)
        backToMap();
    else
        rooms().setOnStateDisconnected(backToMap);
}

void QuestMapViewController::_showSoloQuestView(const std::string& roomId)
{
    // Must precede _addLobby: _beginContent clears the back handler, which _addLobby then sets for
    // the lobby.
    _beginContent(QuestMapViewType::SoloRoom);
    QuestRoomScene* lobby = QuestRoomScene::create(roomId);
    if (lobby)
        lobby->sendPhotonHuntersInfo(_helperViewModel->getSelectedHelpersHunterLiteDtoVector());
    _addLobby(lobby, &QuestMapViewController::_onBackSoloQuestView);
}

void QuestMapViewController::_showMultiQuestView(const std::string& roomId)
{
    _beginContent(QuestMapViewType::MultiRoom);
    // Stored before the lobby is created, so the context already names the room while the lobby is
    // being built.
    QuestBattleContext::Get()->setRoomId(roomId);
    _addLobby(QuestRoomScene::create(roomId, ""), &QuestMapViewController::_onBackMultiQuestView);
}

void QuestMapViewController::_addLobby(QuestRoomScene* lobby, void (QuestMapViewController::*onBack)(const WeakView&))
{
    // The lobby keeps this callback, so it holds the lobby weakly; a strong reference would make
    // the lobby keep itself alive.
    const Callback back = weakly(this, onBack, WeakView(lobby));
    // Without a lobby the player goes straight back: the room is closed, there is no view to
    // remove, and the previous content returns.
    if (!lobby)
        return back();
    lobby->setOnBack(back);
    lobby->onShowErrorDialog = onShowMessageDialogOkOnly;
    lobby->onSendRequest = onSendRequest;
    lobby->onQuestStarted = [] {}; // The lobby starts a quest only for an owner that listens.
    lobby->onDisconnected = weakly(this, [this, back] {
        _showConnectionError();
        _hideLoading();
        back();
    });
    // The frame's back button asks the lobby to hide instead of calling `back`, which leaves the
    // way out to the lobby.
    _backHandler = weakly(lobby, &QuestRoomScene::hide);
    _contentNode->addChild(lobby);
}

void QuestMapViewController::_onBackSoloQuestView(const WeakView& lobby)
{
    // The room is closed before the previous content is shown, so that a new attempt from there
    // starts with a new provider.
    _dispose();
    _remove(lobby);
    _showBackContent();
}

void QuestMapViewController::_onBackMultiQuestView(const WeakView& lobby)
{
    _onBackSoloQuestView(lobby); // Either way the room is left and the content before the lobby returns.
}

// Once the quest has started the connection has to outlive this controller, so the room is left
// and the connection closed only if it has not.
void QuestMapViewController::onExit()
{
    Node::onExit();
    if (!QuestBattleContext::Get()->getQuestStart()) {
        // Leaving comes first, since _dispose clears the provider and _photonLeaveRoom would then
        // return without sending anything.
        _photonLeaveRoom({}, false);
        _dispose();
    }
    // The provider is a plain pointer that is not deleted here; it is just forgotten, even when
    // the quest goes on.
    _roomProvider = nullptr;
}

} // namespace QVN
