/*
 * Runs the lobby by passing events between the shared real-time client, the view and the view
 * model. Each frame's update pumps the client, whose callbacks land in the handlers here. A start
 * tapped by the player is only sent to the room; the room's own report of it begins the server
 * request, then the fetch of the hunters, then the battle. The other ways out abandon the start
 * and leave the room. All of them meet in _dispose, which unhooks the client and clears
 * _roomProvider, the sign that the room is still this lobby's to leave.
 */
#include "game/features/quest/room/QuestRoomScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/QuestBattleScene.h"
#include "game/features/quest/room/QuestRoomChatViewModel.h"
#include "game/features/quest/room/QuestRoomSelectScene.h"
#include "game/features/quest/room/QuestRoomView.h"
#include "game/features/quest/room/QuestRoomViewModel.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "game/ui/Routes.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "game/ui/loading/LoadingLayers.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using namespace Model;

namespace {

/// The start's own, apart from the keys that the owner's taps take.
constexpr uint32_t QuestStartKey = 0x51000000;

PhotonManager& room()
{
    return *PhotonManager::getInstance();
}

/// The room's name for who profits from an item.
int kindOf(int itemId)
{
    // Potion gives 1, the ids from ExpBoost to DropBoost give 2 and others 0. The range test needs
    // the boosts to keep adjacent ids, with no unrelated item between them.
    enum { Unknown, Personal, WholeParty };
    if (itemId == ItemId::Potion)
        return Personal;
    return itemId >= int(ItemId::ExpBoost) && itemId <= int(ItemId::DropBoost) ? WholeParty : Unknown;
}

} // namespace

QuestRoomScene::QuestRoomScene()
    : _viewModel(std::make_shared<ViewModel::QuestRoomViewModel>()),
      _chatViewModel(ViewModel::QuestRoomChatViewModel::create())
{
}

QuestRoomScene::~QuestRoomScene() = default;

QuestRoomScene* QuestRoomScene::create(const std::string&)
{
    return _create(false, {});
}

QuestRoomScene* QuestRoomScene::create(const std::string&, const std::string& password)
{
    return _create(true, password);
}

// The mode and the password must be set before _init runs, because it picks the layout by the one
// and _initListenerMulti shows the other. Gives null when the view can't be built.
QuestRoomScene* QuestRoomScene::_create(bool isMulti, const std::string& password)
{
    QuestRoomScene* lobby = engine::make<QuestRoomScene>();
    if (!lobby)
        return nullptr;
    lobby->_viewModel->setIsMulti(isMulti);
    lobby->_viewModel->setPassword(password);
    return lobby->_init() ? lobby : nullptr;
}

bool QuestRoomScene::_init()
{
    _view = QuestRoomView::create(_viewModel->isMulti());
    if (!_view)
        return false;
    addChild(_view);
    _shortLoading = View::Common::ShortLoadingView::create();
    addChild(_shortLoading, 1);

    _initPhoton();
    _initListener();
    if (_viewModel->isMulti())
        _initListenerMulti();
    else
        _showTips();
    scheduleUpdate();
    return true;
}

void QuestRoomScene::_initPhoton()
{
    room().startHandleEvent();
    room().questStartCallback = weakly(this, &QuestRoomScene::_onQuestStart);
    room().hunterUpdatedCallback = weakly(this, &QuestRoomScene::_onMembers);
    room().chatMessageCallback = weakly(this, &QuestRoomScene::_onChatMessage);
    room().hostDisconnectedCallback = weakly(this, &QuestRoomScene::_onHostLeft);
    room().setOnStateDisconnected(weakly(this, [this] {
        _abandonStart();
        Maybe::call(onDisconnected);
    }));
    // Non-null from here until _dispose. onExit and _backToScene test it to tell whether there is
    // still a room to leave.
    _roomProvider = room().createRoomProvider();
    // Stays up until the first member list reaches _onMembers.
    startShortLoading();
    room().sendFetchHunterData();
    room().sendFetchBringInItem();
}

void QuestRoomScene::_initListener()
{
    _view->onBack = weakly(this, &QuestRoomScene::_backToScene);
    // Starts nothing by itself: the lobby waits for the room to report the start through
    // questStartCallback, so the host and the guests take the same path.
    _view->onStart = weakly(this, [this] {
        startShortLoading();
        room().sendQuestStart();
    });
    _view->setOnDoping(weakly(this, &QuestRoomScene::_onDoping));
    _viewModel->onPlayerInfo = weakly(_view, &QuestRoomView::showPlayerInfo);
    room().bringInItemCallback = weakly(this, &QuestRoomScene::_onBringInItems);
}

void QuestRoomScene::_initListenerMulti()
{
    _view->initMulti(_viewModel->getPassword());
    _chatViewModel->setTargetView(_view->getChatLayer());
    _view->setOnChatSend(weakly(this, [this](const std::string& text) {
        _chatViewModel->requestSendChat(PhotonMessageDtoHelper::createNormalMessage(text), {});
    }));
    _view->setOnVoiceSend(weakly(this, &QuestRoomScene::_sendVoice));
    // This handler holds a plain this, unlike the weak ones around it, so it depends on
    // _chatRefused, the member that keeps the connection.
    _chatRefused = room().chatRefusedSignal.connect([this](const Dto::ErrorCodeDto& refusal) {
        _chatViewModel->takeBackSentMessage();
        _showError(refusal.message_title, refusal.message_body, [] {});
    });
}

// Shows the solo tips until they have been closed once. The step is marked as achieved on closing,
// not on showing, so a lobby left with the tips still open shows them again next time.
void QuestRoomScene::_showTips()
{
    TutorialAchievementManager* steps = TutorialAchievementManager::getInstance();
    if (steps->isAchieved_untrusted(TutorialAchivementId::QuestRoomTips))
        return;
    // Made before the tips, because their closing callback needs a node to remove.
    Node* holder = Node::create();
    Node* tips = Routes::tips(View::TutorialModalViewGroup::QuestSolo, weakly(holder, [=] {
                                  holder->removeFromParent();
                                  steps->achieve(TutorialAchivementId::QuestRoomTips);
                              }));
    if (!tips)
        return;
    holder->addChild(tips);
    addChild(holder);
}

void QuestRoomScene::onEnter()
{
    Layer::onEnter();
    Helper::Platform::sendAnalyticsScreenName("N3QVN14QuestRoomSceneE");
}

void QuestRoomScene::onExit()
{
    // Skipped after _dispose, so neither the change to the battle nor a finished leave goes
    // through the room a second time. What remains is a lobby taken down from outside while still
    // joined.
    if (_roomProvider) {
        // The owner keeps a room open whose quest has started, and may have made up its mind already.
        if (_startHandled)
            _roomProvider->leaveRoom();
        _abandonStart();
        _dispose();
    }
    Layer::onExit();
}

void QuestRoomScene::update(float seconds)
{
    // An event handled inside run may take this scene off the screen, as _onLeft does, and the
    // reference keeps it alive until the call returns.
    const engine::Ref<Node> alive(this);
    room().run(seconds);
}

void QuestRoomScene::startShortLoading()
{
    _shortLoading->startShortLoading();
}

void QuestRoomScene::stopShortLoading()
{
    _shortLoading->stopShortLoading();
}

// Slot 0 is the player's own, so helpers fill the slots from 1: the first helper goes to slot 1,
// the second to slot 2.
void QuestRoomScene::sendPhotonHuntersInfo(const std::vector<Dto::HunterLiteDto>& helpers)
{
    _viewModel->sendPhotonSupportNpcHunterId(helpers);
    for (size_t i = 0; i < helpers.size(); ++i)
        _view->showPlayerInfo(int(i) + 1, helpers[i]);
}

// What the room reports

void QuestRoomScene::_onQuestStart()
{
    // A repeated report is ignored. While leaving, the flag isn't even set, since the left side
    // decides first. Nothing resets it, so a start that was abandoned isn't taken up again by this
    // lobby.
    if (_leaving || std::exchange(_startHandled, true))
        return;
    QuestBattleContext::Get()->setQuestStart(true);
    SoundController::getInstance()->PlaySE(SEList::BattleStart);
    startShortLoading();
    // The loading screen's first frame decoded its tip itself, some 9 ms.
    _loadingTip = View::TutorialModalLayer::randomTipOf(View::TutorialModalViewGroup::QuestLoading);
    // The same tip goes to the loading scene in _enterBattle, and the member's reference keeps the
    // decoded picture in memory until then. A tip without a picture needs no loading.
    if (const std::string picture = View::TutorialModalLayer::pictureOf(_loadingTip); !picture.empty())
        engine::textures().loadAsync(picture,
                                     weakly(this, [this](engine::Texture* texture) { _loadingTipPicture = texture; }));
    if (onQuestStarted)
        _sendQuestStart();
}

// Hands the owner a step that makes one try, which the owner may run again after a failure. A try
// that succeeds leads through afterStart to fetchHunters and then _enterBattle; giving up leads to
// _backToScene.
void QuestRoomScene::_sendQuestStart()
{
    // This is for a failure after the server has accepted the start, when the hunters' records
    // can't be fetched. Closing the dialog leaves the room.
    const auto onFailed = weakly(this, [this] {
        _abandonStart();
        _showError("エラー", "ハンター情報を取得できませんでした。", weakly(this, &QuestRoomScene::_backToScene));
    });
    const auto afterStart = weakly(
        this, [this, onFailed] { _viewModel->fetchHunters(weakly(this, &QuestRoomScene::_enterBattle), onFailed); });
    // The server answers a repeated start as it did the first and charges once, so a retry is always safe, whatever
    // the failure. Whoever gives up leaves the room before the battle, and the server then returns what the items cost.
    // Each try ends, also once the lobby has gone (the room closed meanwhile), which shows nothing.
    const Helper::ScopedWeakRef<QuestRoomScene> here(this);
    // The model and onStarted are held by value and the lobby weakly, so a try can still be sent
    // and ended when the lobby no longer exists.
    const auto step = [here, model = _viewModel, onStarted = onQuestStarted, afterStart](const RequestEnd& end) {
        if (here)
            here->startShortLoading();
        const auto failed = [here, end](const Dto::ErrorCodeDto& error) {
            if (!here)
                return (void)end(Dto::ErrorCodeDto());
            // Taken down before the owner hears of the failure; the next try puts it up again.
            here->stopShortLoading();
            end(false, error);
        };
        model->sendAPIQuestStart(
            onStarted,
            [end, afterStart] {
                // The owner's answer decides whether the start goes on to the hunters.
                if (end(Dto::ErrorCodeDto()))
                    afterStart();
            },
            failed);
    };
    if (!onSendRequest)
        return _backToScene();
    onSendRequest(step, weakly(this, &QuestRoomScene::_backToScene), QuestStartKey,
                  RequestLook{.everyFailureRetriable = true});
}

void QuestRoomScene::_enterBattle()
{
    // The start may have been abandoned while its answers were on their way.
    if (!QuestBattleContext::Get()->getQuestStart())
        return;
    // Must come before the scene is replaced. Otherwise onExit would find _roomProvider set and
    // _startHandled true, and would leave the room that the battle is about to use.
    _dispose();
    engine::director().replaceScene(QuestBattleScene::createSelfLoadingScene(_loadingTip));
}

void QuestRoomScene::_onMembers(const Photon::ReceiveHunterUpdatedData& members)
{
    // Once a start or a leave is under way the indicator belongs to it, and a late member list
    // must not remove it.
    if (!_startHandled && !_leaving)
        stopShortLoading();
    // The view goes first because it renews the position numbers by which slots are found, and in
    // a shared lobby it resets every slot. Filling the view model before that would let the reset
    // follow the player details it reports through onPlayerInfo.
    if (_viewModel->isMulti())
        _view->updateMultiPlayers(members.localPlayerId, members.hunters);
    else
        _view->updatePlayers(members.localPlayerId, members.hunters);
    _viewModel->setBattleHunterEntityMap(members.localPlayerId, members.hunters);
}

void QuestRoomScene::_onChatMessage(const Photon::ReceiveChatMessageData& received)
{
    const int slot = room().getPositionNo(received.playerId);
    Dto::PhotonMessageDto message;
    // A sender without a place in the room, or a text that doesn't parse, is dropped before it
    // reaches the chat or the balloons.
    if (slot < 0 || !Dto::DtoHelper::toDto(received.text, message))
        return;
    const Dto::HunterLiteDto sender = _viewModel->getHunterLiteDtoByPlayerId(received.playerId);
    _chatViewModel->addReceivedChatMessage(message, sender);
    _view->updateChatMessage(slot, message, sender);
    if (message.type != Dto::PhotonMessageDto::Voice || !message.voice)
        return;
    // The slot picks the sound player, so members can speak at once, and slots past the last one
    // share OtherVoice4. A sender whose voice is 3 is played from Voice_Sheet_3.
    const auto player = std::min(SoundController::VoicePlayerNo(slot), SoundController::OtherVoice4);
    SoundController::getInstance()->PlayVoice(player, "Voice_Sheet_" + std::to_string(sender.appearance.voice),
                                              int(message.voice->phraseId));
}

void QuestRoomScene::_onBringInItems(const Photon::ReceiveBringInItemData& items)
{
    // The message holds the whole list, not a change to it, so the view is emptied and then filled
    // from it. An item no longer listed is thereby dropped.
    _view->resetDopingItem();
    for (const auto& [hunterId, itemIds] : items.itemsByHunterId)
        for (const int itemId : itemIds)
            _view->dopingItemSelected(itemId, hunterId);
    _settleBudgets(items);
}

// Recounts what the player has committed, instead of adding up taps. With a listed zeny item of
// 300, a listed crystal item of 5 and an open confirmation for 10, it settles on 300 zeny and 15
// crystals. Without an own entry, just the held crystals count.
void QuestRoomScene::_settleBudgets(const Photon::ReceiveBringInItemData& items)
{
    // What the room lists is what the quest will cost. A choice that it refused, because another member took the
    // item first, costs nothing, and paying it back here keeps the budget from shrinking with every such race.
    int zeny = 0, crystals = _heldCrystals;
    if (const auto own = items.itemsByHunterId.find(int(context().hunterId)); own != items.itemsByHunterId.end()) {
        for (const int itemId : own->second) {
            const QuestDopingItemData* item = _view->dopingItem(itemId);
            if (item && item->currency == QuestDopingItemData::Zeny)
                zeny += item->price;
            else if (item && item->currency == QuestDopingItemData::Crystal)
                crystals += item->price;
        }
    }
    _viewModel->settleBudgets(zeny, crystals);
}

void QuestRoomScene::_onHostLeft()
{
    _abandonStart();
    // Leads home and not to _backToScene. The replaced scene's onExit then does the cleaning up.
    _showError("エラー", "ホストプレイヤーが退出しました。", [] { engine::director().replaceScene(Routes::home()); });
}

void QuestRoomScene::_sendVoice(unsigned phraseId)
{
    // The record is loaded first, and the inner getter then reads it for the message. No message
    // is sent when none can be made.
    HunterModel::getInstance()->GetHunter(weakly(this, [this, phraseId] {
        if (const auto message =
                PhotonMessageDtoHelper::createVoiceMessage(phraseId, HunterModel::getInstance()->GetHunter()))
            _chatViewModel->requestSendChat(*message, {});
    }));
}

// Items

void QuestRoomScene::_onDoping(int itemId, bool& chosen, const QuestDopingItemData& item)
{
    // A tap on a chosen item returns its price, and a tap on another takes it if the budget
    // allows. Zeny choices reach the room at once; crystal ones wait for the confirmation. Items
    // that are not for sale ignore the tap.
    if (item.currency == QuestDopingItemData::Zeny) {
        if (chosen)
            _viewModel->paybackMoney(item.price);
        else if (!_viewModel->spendMoney(item.price))
            return _showError("ゼニー不足", "ゼニーが不足しています", [] {});
        _choose(itemId, chosen, !chosen);
    } else if (item.currency == QuestDopingItemData::Crystal) {
        if (chosen) {
            _viewModel->paybackCrystal(item.price);
            _choose(itemId, chosen, false);
        } else if (_viewModel->spendCrystal(item.price)) {
            // The price has already been taken from the budget here, so a second crystal item
            // can't be promised the same crystals while the dialog is open.
            _confirmCrystalUse(chosen, item);
        } else {
            _showError("クリスタル不足", "クリスタルが不足しています", [] {});
        }
    }
}

void QuestRoomScene::_confirmCrystalUse(bool& chosen, const QuestDopingItemData& item)
{
    auto* dialog = View::ItemUseConfirmDialogLayer::create(
        "効果発動", "を消費して", "効果を発動させますか？\nクリスタルはクエスト開始時に消費されます。", ItemId::Crystal,
        std::to_string(item.price) + "個");
    // An item list from the room may arrive while the dialog is open, and _settleBudgets would
    // hand this price back if it weren't counted here.
    _heldCrystals += item.price;
    // The dialog is this lobby's child, and so outlives neither the lobby nor the flag.
    dialog->setCloseCallback(weakly(dialog, [this, dialog, &chosen, item](bool agreed) {
        // The hold ends with either answer: agreed, the price stays spent and the room's list is
        // to carry it; declined, it is paid back below.
        _heldCrystals -= item.price;
        if (agreed)
            _choose(item.itemId, chosen, true);
        else
            _viewModel->paybackCrystal(item.price);
        dialog->removeFromParent();
    }));
    addChild(dialog);
}

void QuestRoomScene::_choose(int itemId, bool& chosen, bool wanted)
{
    _viewModel->updateHeaderView();
    // Set without waiting for the room, whose next list then settles the budgets and the view
    // through _onBringInItems.
    chosen = wanted;
    room().sendBringInItem(kindOf(itemId), itemId, wanted);
}

// The ends that are not the battle

void QuestRoomScene::_showError(const std::string& title, const std::string& message, const Callback& onClose)
{
    Maybe::call(onShowErrorDialog, title, message, onClose);
}

void QuestRoomScene::_abandonStart()
{
    // Clearing this flag is what stops a late answer, since _enterBattle returns when it is down.
    QuestBattleContext::Get()->setQuestStart(false);
    stopShortLoading();
}

void QuestRoomScene::_backToScene()
{
    // Returns when the room is already given up, or on a second tap while the first leave is still
    // being answered.
    if (!_roomProvider || std::exchange(_leaving, true))
        return;
    _abandonStart();
    // A connection that has ended already reports no further disconnect.
    if (!room().connected())
        return _onLeft();
    startShortLoading();
    _roomProvider->leaveRoom(weakly(this, &QuestRoomScene::_onLeft));
}

void QuestRoomScene::_onLeft()
{
    // The owner's callback may remove this scene while the method is still running.
    const engine::Ref<Node> alive(this);
    stopShortLoading();
    // First, because the owner's next content may set callbacks of its own.
    _dispose();
    if (_onBack)
        Maybe::call(_onBack);
    else
        engine::director().replaceScene(QuestRoomSelectScene::createScene());
}

// Gives the client back for the next user. It is one shared object, so handlers left on it would
// stay there after this lobby, and without unscheduling, update would go on pumping it.
void QuestRoomScene::_dispose()
{
    unscheduleUpdate();
    _roomProvider = nullptr;
    room().stopHandleEvent();
    room().clearCallbacks();
    room().questStartCallback = nullptr;
    room().bringInItemCallback = nullptr;
}

} // namespace QVN
