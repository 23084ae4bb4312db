/*
 * Shows another hunter in two stages: first from a summary, then from the server's answer. The
 * summary is either passed to `init` or fetched by id, and `initImpl` builds the layout from it
 * and sends the request for the hunter. The answer lands in the view model, which the other
 * methods read through `_shown`, and `setCommunicationBtns` then either turns the player away from
 * a blocked hunter or fills the widgets and buttons. The social buttons mostly ask first, then
 * send through `_sendSocial`, which runs the success step or reads the hunter again when given up.
 * `_nameViewModel` and the widget pointers are unset until `initImpl` has run with a summary.
 */
#include "game/features/menu/status/OtherStatusScene.h"

#include "game/base/host/Platform.h"
#include "game/features/chat/PrivateChatScene.h"
#include "game/features/home/MypageBGView.h"
#include "game/features/menu/status/StatusViewModels.h"
#include "game/features/title/avatar/AvatarPreview.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/status/HunterParamGraphView.h"
#include "game/ui/touch/TouchPad.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;

namespace {

// Handed to the summary cache with each lookup: 600 seconds, which is ten minutes.
constexpr unsigned CachedSummarySeconds = 600;
constexpr float MessageLineHeight = 26;
constexpr float AvatarXShare = 0.6f;
constexpr float AvatarY = 150;
constexpr const char* IdleMotion = "wait_mypage_weapon";

// Takes the place of the summary when the lookup by id is given up, so that the layout can still
// be built. Apart from the weapon type the fields keep their defaults.
HunterLiteDto emptySummary()
{
    HunterLiteDto hunter;
    hunter.weapon_type = Model::Dto::WeaponType(999);
    return hunter;
}

void show(View::ButtonView* button, bool visible)
{
    Maybe::setVisible(button, visible);
}

} // namespace

// The view model exists from construction on, so `_shown` can be called before any summary has
// arrived.
OtherStatusScene::OtherStatusScene() : _viewModel(std::make_shared<ViewModel::StatusViewModel>()) {}

OtherStatusScene::~OtherStatusScene() = default;

bool OtherStatusScene::init(const HunterLiteDto& hunter, bool showFooter, const Back& back, CameFrom cameFrom)
{
    if (!BaseMenuScene::init())
        return false;
    initImpl(hunter, showFooter, back, cameFrom);
    return true;
}

// Returns true while the screen may still be empty: the layout is built when the summary comes or
// is given up. Until then `_container` is null, and code that can run in between, such as
// `onEnter`, must cope with that.
bool OtherStatusScene::init(unsigned hunterId, bool showFooter, const Back& back, CameFrom cameFrom)
{
    if (!BaseMenuScene::init())
        return false;
    initImpl(hunterId, showFooter, back, cameFrom);
    return true;
}

// Finds the summary and passes it to the other `initImpl`. The remaining arguments are copied into
// the callbacks, as the answer may come after this call has returned.
void OtherStatusScene::initImpl(unsigned hunterId, bool showFooter, const Back& back, CameFrom cameFrom)
{
    const auto found = weakly(this, [this, showFooter, back, cameFrom](const HunterLiteDto& hunter) {
        initImpl(hunter, showFooter, back, cameFrom);
    });
    // Every failure reads the same, and given up the screen shows a hunter without a summary.
    sendRequest(
        [hunterId, found](const RequestEnd& end) {
            // The request is closed first, and the layout is built only if `end` still accepts the
            // answer.
            const auto shown = [end, found](const HunterLiteDto& hunter) {
                if (end(ErrorCodeDto()))
                    found(hunter);
            };
            // The player's own hunter has a short way. When that call returns true it has taken
            // the callback, and the cache must not be asked as well, or `shown` would run twice.
            HunterLiteDtoCache& cache = *HunterLiteDtoCache::getInstance();
            if (!cache.fastCallbackSelfHunterDto(hunterId, shown))
                cache.get(
                    hunterId, shown, [end] { end(false, ErrorCodeDto()); }, CachedSummarySeconds);
        },
        [this, showFooter, back, cameFrom] { initImpl(emptySummary(), showFooter, back, cameFrom); }, OneTouchKey,
        RequestLook{.message = "ハンターデータの取得に失敗しました。", .retriable = true});
}

// The order of the steps counts. `_nameViewModel` must exist before `initLayout` gives it a
// target, and `initDatas` must fill the view model before the request is sent from it. The request
// goes last, so its answer finds the widgets in place. Without a layout nothing more is built and
// no request is sent.
void OtherStatusScene::initImpl(const HunterLiteDto& hunter, bool showFooter, const Back& back, CameFrom cameFrom)
{
    _back = back;
    // The action reads `_back` when pressed, from the screen it is given, so it captures nothing.
    // The cast holds because this title belongs to an `OtherStatusScene`.
    setTitle("ステータス", [](BaseMenuScene* screen) { Maybe::call(static_cast<OtherStatusScene*>(screen)->_back); });
    _showFooter = showFooter;
    _cameFrom = cameFrom;
    _nameViewModel = ViewModel::StatusNameViewModel::create();

    engine::Node* layout = createLayout();
    if (!layout)
        return;
    addContentLayer(layout);
    _centerPanel = childOf(layout, "ContentPanel/CenterPanel");
    initDatas(hunter);
    initLayout(hunter);
    // Needed here as well as in `onEnter`: after a lookup by id the scene may already be running
    // when the layout is built.
    playInAnimationIfNeeds();
    executSendGetHunter();
}

// Puts the summary where `_shown` reads it, and loads the voice that `playVoice` uses. `isNewest`
// is required by the call but not read.
void OtherStatusScene::initDatas(const HunterLiteDto& hunter)
{
    _viewModel->setHunterDto(hunter);
    bool isNewest = false;
    Model::VoicesModel::getInstance()->GetVoiceDto(isNewest, hunter.appearance.voice, _voice);
}

// Looks up the widgets, any of which may be missing from the layout, and wires them. The friend
// and block buttons stay hidden until the server has answered.
void OtherStatusScene::initLayout(const HunterLiteDto& hunter)
{
    _container = childOf(_centerPanel, "container");
    _uiContainer = childOf(_container, "uiContainer");
    _hunterLayout = childOf(_uiContainer, "hunterLayout");
    _equipLayout = childOf<View::HunterStatusViewEquip>(_uiContainer, "equipLayout");
    _graph = childOf<View::HunterParamGraphView>(_uiContainer, "graph");
    _messageText = childOf<engine::Text>(_uiContainer, "messageLayout/messageText");
    const auto button = [this](std::string_view name) { return childOf<View::ButtonView>(_uiContainer, name); };
    _buttonMessage = button("button_message");
    _buttonBlock = button("button_block");
    _buttonBlockRelease = button("button_block_release");
    _buttonFriendApplication = button("button_friend_application");
    _buttonFriendApplicationRelease = button("button_friend_application_release");
    _buttonFriendRelease = button("button_friend_release");
    _buttonGuild = button("button_guild");

    _nameViewModel->setTargetView(_hunterLayout);
    _nameViewModel->guildDetailCallback = weakly(this, &OtherStatusScene::gotoGuildScene);

    if (engine::Node* avatarContainer = childOf(_container, "avatarContainer")) {
        // The pad covers the whole avatar container, starting at its own origin, and a tap plays
        // phrase 0.
        auto* pad = View::TouchPad::create();
        pad->rect = {{0, 0}, avatarContainer->getContentSize()};
        pad->onTap = weakly(this, &OtherStatusScene::playVoice, 0);
        avatarContainer->addChild(pad);
    }
    if (_messageText)
        _messageText->getLabel()->setLineHeight(MessageLineHeight);

    // Adapts an action without arguments to the button's signature and passes over a button the
    // layout does not have.
    const auto press = [](View::ButtonView* target, std::function<void()> action) {
        if (target)
            target->pressAction = [action = std::move(action)](View::ButtonView*) { action(); };
    };
    // The message action is bound to the summary the screen was built from, whereas the other
    // actions read the view model when they run.
    press(_buttonMessage, weakly(this, &OtherStatusScene::onPressButtonMessage, hunter));
    press(_buttonBlock, weakly(this, &OtherStatusScene::onPressButtonBlock));
    press(_buttonBlockRelease, weakly(this, &OtherStatusScene::onPressButtonBlockRelease));
    press(_buttonFriendApplication, weakly(this, &OtherStatusScene::onPressButtonFriendRequest));
    press(_buttonFriendApplicationRelease, weakly(this, &OtherStatusScene::onPressButtonFriendRequestRelease));
    press(_buttonFriendRelease, weakly(this, &OtherStatusScene::onPressButtonFriendRelease));
    press(_buttonGuild, weakly(this, &OtherStatusScene::onPressButtonGuild));
    press(button("button_save_id"), weakly(this, &OtherStatusScene::onPressButtonSaveId));

    // The relation to this hunter is not settled yet. `setCommunicationBtns` shows the buttons
    // that fit once the answer is in.
    for (View::ButtonView* hidden : {_buttonBlock, _buttonBlockRelease, _buttonFriendApplication,
                                     _buttonFriendApplicationRelease, _buttonFriendRelease})
        show(hidden, false);
    initBackGround(hunter);
}

// Called only while the layout is built, so the stage follows the summary and is not rebuilt when
// the server's answer arrives.
void OtherStatusScene::initBackGround(const HunterLiteDto& hunter)
{
    addBGLayer(View::MypageBGViewManager::create(hunter, [](View::MypageBGView* stage) {
        // Null when the stage could not be had.
        if (!stage)
            return;
        stage->setEnableScroll(false);
        stage->setScrollPosition(0.5f);
    }));
}

void OtherStatusScene::onEnter()
{
    BaseMenuScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::OtherStatus);
    playInAnimationIfNeeds();
    showHeader(true);
    if (_showFooter)
        showFooter(true);
    else
        hideFooter(true);
}

// Clearing the flag lets the opening animation play again at the next `onEnter`.
void OtherStatusScene::onExit()
{
    _inAnimationPlayed = false;
    BaseMenuScene::onExit();
}

// Needs both a running scene and a built layout, and is called at both moments; the later one
// starts the animation. With a summary at hand, `initImpl` finds the scene not yet running and
// `onEnter` plays it. With a slow lookup by id, `onEnter` finds no container and `initImpl` plays
// it.
void OtherStatusScene::playInAnimationIfNeeds()
{
    // The exchange must stay last in the condition. Placed earlier, it would mark the animation as
    // played on a call that returns without playing it.
    if (!isRunning() || !_container || std::exchange(_inAnimationPlayed, true))
        return;
    if (engine::Timeline* timeline = engine::Timeline::create(Layout)) {
        _container->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

const HunterLiteDto& OtherStatusScene::_shown() const
{
    return _viewModel->getHunterDto();
}

// Reads the hunter from the server: when the screen is built, after blocking or unblocking, and
// after a social request was given up. The widgets are updated only if `end` accepts the answer.
void OtherStatusScene::executSendGetHunter()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->sendGetHunterRequest(weakly(this,
                                                [this, end](bool ok, const HunterLiteDto&, const ErrorCodeDto& error) {
                                                    // Set for a failed answer too, and never cleared
                                                    // again. `onPressButtonMessage` ignores taps until
                                                    // then.
                                                    _answered = true;
                                                    if (end(ok, error))
                                                        setCommunicationBtns();
                                                }),
                                         end);
    });
}

// For a blocked hunter only the dialog appears and the widgets are not filled. Otherwise
// `updateView` must follow `setBlockBtn`, because its `updateViewMode` may hide the block button
// that `setBlockBtn` has just shown.
void OtherStatusScene::setCommunicationBtns()
{
    if (_isBlocking())
        return showBlockingDialog();
    setFriendBtn();
    setBlockBtn();
    setGuildBtn();
    updateView();
}

// Confirming the dialog runs the screen's back action, so the player does not remain on a blocked
// hunter.
void OtherStatusScene::showBlockingDialog()
{
    showMessageDialogOkOnly("ブロック中", "現在、" + _name() + "さんをブロック中の為、ステータスを参照出来ません。",
                            [this] { Maybe::call(_back); });
}

void OtherStatusScene::setFriendBtn()
{
    // The answer that found the hunter may have told of newer friendships than the table holds.
    Model::HunterFriendsModel::getInstance()->GetHunterFriends(weakly(this, [this] {
        auto& friends = *Model::HunterFriendsModel::getInstance();
        const unsigned id = _shown().id;
        bool isNewest = false;
        // Remembered for `executSendFriendRequest`. A hunter who has sent the player a request,
        // but is neither friend nor requested, gets the application button, and pressing it leads
        // to an acceptance.
        _friendRequestReceived = friends.IsFriendRequestReceived(id, isNewest);
        // Friendship is tested first, so a hunter listed both as friend and as requested gets the
        // release button.
        if (friends.IsFriended(id, isNewest))
            changeFriendBtn(FriendType::Friends);
        else if (friends.IsFriendRequested(id, isNewest))
            changeFriendBtn(FriendType::Requested);
        else
            changeFriendBtn(FriendType::None);
    }));
}

// Shows one of the three buttons and hides the other two. `Requested`, for example, shows
// `_buttonFriendApplicationRelease` alone.
void OtherStatusScene::changeFriendBtn(FriendType type)
{
    show(_buttonFriendRelease, type == FriendType::Friends);
    show(_buttonFriendApplicationRelease, type == FriendType::Requested);
    show(_buttonFriendApplication, type == FriendType::None);
}

void OtherStatusScene::setBlockBtn()
{
    show(_buttonBlock, !_isBlocking());
    show(_buttonBlockRelease, _isBlocking());
}

// An invitation needs a guild to invite to and a hunter without one. With own guild 5 and the
// other's 0 the button is enabled; with 5 and 8, or with 0 and 0, it is disabled. It is not hidden
// in either case.
void OtherStatusScene::setGuildBtn()
{
    const uint32_t ownGuild = Model::HunterModel::getInstance()->GetHunter().guild_id;
    if (_buttonGuild)
        _buttonGuild->setEnable(ownGuild != 0 && _shown().guild_id == 0);
}

// Fills the widgets from the view model, including the equipment and rarity maps it holds, so it
// should run after an accepted answer.
void OtherStatusScene::updateView()
{
    const HunterLiteDto& hunter = _shown();
    Maybe::setString(_messageText, hunter.introduction);
    const auto status = Model::HunterFormulaHelper::calcHunterStatus(
        hunter.max_hp, hunter.hunter_equips, _viewModel->getEquipDtoMap(), _viewModel->getRarityDtoMap());
    // Without a status (a master row is missing) the graph keeps what it shows.
    if (_graph && status)
        _graph->updateView({status->hp, status->atk, status->guard, status->luck});
    updateAvatar();
    updateEquips();
    updateViewMode();
    // Must be paired with one `endShortLoading`, which `updateNameFrame` calls when the frame is
    // shown, when the request is given up, or when it is not sent.
    beginShortLoading();
    updateNameFrame();
}

void OtherStatusScene::updateAvatar()
{
    engine::Node* holder = childOf(_container, "avatarContainer");
    if (!holder)
        return;
    const HunterLiteDto& hunter = _shown();
    View::AvatarViewParam param;
    param.updateWeaponParam(hunter.weapon_type);
    param.updateTextureParam(hunter.gender, hunter.appearance, hunter.hunter_equips);
    auto* avatar = View::AvatarView::create(param);
    if (!avatar)
        return;
    avatar->setScale(1.0f);
    // The horizontal place scales with the holder while the height is fixed: a holder 500 wide
    // puts the figure at x = 500 * 0.6 = 300, y = 150.
    avatar->setPosition(holder->getContentSize().width * AvatarXShare, AvatarY);
    avatar->play(IdleMotion, 0, 0);
    holder->addChild(avatar);
}

void OtherStatusScene::updateEquips()
{
    if (!_equipLayout)
        return;
    const HunterLiteDto& hunter = _shown();
    // The maps come from the view model rather than from the tables, unlike the shorter call that
    // `MyStatusScene` makes for the own hunter.
    _equipLayout->updateView(Helper::HunterStatusViewEquipHelper::createParam(
                                 static_cast<View::HunterType>(hunter.gender), hunter.max_hp, hunter.hunter_equips,
                                 _viewModel->getEquipDtoMap(), _viewModel->getSkillDtoMap(),
                                 _viewModel->getRarityDtoMap(), _viewModel->getStyleMatchDtoMap()),
                             hunter.weapon_type);
}

// For these three origins the message and block buttons are disabled and hidden; for other origins
// nothing changes. It has to run after `setBlockBtn`, which sets the block button's visibility
// without regard to the origin.
void OtherStatusScene::updateViewMode()
{
    if (_cameFrom != CameFrom::HelperChoice && _cameFrom != CameFrom::DeckHelpers && _cameFrom != CameFrom::HomeRanking)
        return;
    for (View::ButtonView* button : {_buttonMessage, _buttonBlock}) {
        if (button) {
            button->setEnable(false);
            button->setVisible(false);
        }
    }
}

void OtherStatusScene::updateNameFrame()
{
    // A key of its own, as the screen's taps may hold the one-touch key meanwhile.
    constexpr uint32_t NameFrameKey = 1;
    const auto shown = weakly(this, [this] { endShortLoading(); });
    // `hunter` is a copy of what is shown now, so a later answer in the view model does not change
    // this request.
    const bool sent = sendRequest(
        [names = _nameViewModel, hunter = _shown(), shown](const RequestEnd& end) {
            names->updateHunter(hunter, [end, shown](bool ok, const std::optional<ErrorCodeDto>& error) {
                if (end(ok, error.value_or(ErrorCodeDto())))
                    shown();
            });
        },
        [this] { endShortLoading(); }, NameFrameKey);
    // A request that was not sent will not report back, so the indicator begun in `updateView` is
    // ended here.
    if (!sent)
        endShortLoading();
}

// `send` receives two callbacks: one for the final answer and one, `end` itself, for an error
// alone. `onSuccess` runs only when `end` accepts a good answer.
void OtherStatusScene::_sendSocial(
    std::function<void(std::function<void(bool, const ErrorCodeDto&)>, std::function<void(const ErrorCodeDto&)>)> send,
    std::function<void()> onSuccess)
{
    sendRequest(
        [this, send, onSuccess](const RequestEnd& end) {
            // This weak binding also guards `onSuccess`. The callers' success steps capture a
            // plain `this`, so they must be run only from inside it.
            send(weakly(this,
                        [end, onSuccess](bool ok, const ErrorCodeDto& error) {
                            if (end(ok, error))
                                onSuccess();
                        }),
                 end);
        },
        // Given up on, it may still have been made: the hunter is read again, and the buttons offer what the relation
        // on the server allows.
        weakly(this, &OtherStatusScene::executSendGetHunter));
}

// The block is checked before the question is put, so no request is prepared for a blocked hunter.
void OtherStatusScene::onPressButtonFriendRequest()
{
    if (_isBlocking())
        return showMessageDialogOkOnly("ブロック中の相手です",
                                       _name() + "さんは現在ブロック中の為、フレンド申請することが出来ません。");
    showMessageDialog("フレンド申請", _name() + "さんにフレンド申請をします。\nよろしいですか？", {},
                      weakly(this, &OtherStatusScene::executSendFriendRequest));
}

// The same button serves two cases. If this hunter has already asked the player, the request is
// accepted and both are friends at once. Otherwise a new request is created and the button changes
// to the one that withdraws it.
void OtherStatusScene::executSendFriendRequest()
{
    if (_friendRequestReceived) {
        _sendSocial(
            [this](auto done, auto onEvent) {
                _viewModel->sendFriendUpdateRequest(Model::FriendUpdateType::Accept, done, onEvent);
            },
            [this] {
                // Accepted: unfriending later must not send a second acceptance.
                _friendRequestReceived = false;
                showMessageDialogOkOnly("フレンド登録完了", _name() + "さんとフレンドになりました！");
                changeFriendBtn(FriendType::Friends);
            });
        return;
    }
    _sendSocial([this](auto done, auto onEvent) { _viewModel->sendFriendReqCreateRequest(done, onEvent); },
                [this] {
                    showMessageDialogOkOnly("フレンド申請完了", _name() + "さんへフレンド申請を送りました。");
                    changeFriendBtn(FriendType::Requested);
                });
}

void OtherStatusScene::onPressButtonFriendRequestRelease()
{
    showMessageDialog("フレンド申請解除", _name() + "さんへのフレンド申請を取り消します。\nよろしいですか？", {},
                      weakly(this, &OtherStatusScene::executSendFriendRequestRemove));
}

// Withdrawing uses the same update call as accepting, with `Decline` as its type. Afterwards the
// application button is offered again.
void OtherStatusScene::executSendFriendRequestRemove()
{
    _sendSocial(
        [this](auto done, auto onEvent) {
            _viewModel->sendFriendUpdateRequest(Model::FriendUpdateType::Decline, done, onEvent);
        },
        [this] {
            showMessageDialogOkOnly("フレンド解除", _name() + "さんをフレンドから解除しました。");
            changeFriendBtn(FriendType::None);
        });
}

// Sends directly, without a question first. As accepting has cleared `_friendRequestReceived`, a
// later press on the application button creates a new request.
void OtherStatusScene::onPressButtonFriendRelease()
{
    _sendSocial([this](auto done, auto onEvent) { _viewModel->sendFriendRemoveRequest(done, onEvent); },
                [this] { changeFriendBtn(FriendType::None); });
}

void OtherStatusScene::onPressButtonBlock()
{
    const std::string& name = _name();
    showMessageDialog("ブロック登録",
                      name +
                          "さんをブロックします。\n\nブロックした場合\n フレンドの場合、解除されます\n "
                          "メッセージの送受信が出来なくなります\n " +
                          name + "さんのチャットでの発言が表示されなくなります\n\nよろしいですか？",
                      {}, weakly(this, &OtherStatusScene::executSendBlockRegister));
}

// The hunter is read again because the block changes what may be shown: if the answer reports
// `is_blocking` as 1, `setCommunicationBtns` leads to the blocking dialog and from there back. The
// friend buttons fall to `None`, since blocking ends a friendship, as the question tells the
// player.
void OtherStatusScene::executSendBlockRegister()
{
    _sendSocial([this](auto done, auto onEvent) { _viewModel->sendBlockRegisterRequest(done, onEvent); },
                [this] {
                    executSendGetHunter();
                    showMessageDialogOkOnly("ブロック登録", _name() + "さんをブロックしました。");
                    changeFriendBtn(FriendType::None);
                });
}

void OtherStatusScene::onPressButtonBlockRelease()
{
    showMessageDialog("ブロック解除", _name() + "さんのブロックを解除します。\nよろしいですか？", {},
                      weakly(this, &OtherStatusScene::executSendBlockRemove));
}

// Reading the hunter again lets `setCommunicationBtns` fill the screen and set the block buttons
// from the new state. The friend buttons start over at `None` until that answer is in.
void OtherStatusScene::executSendBlockRemove()
{
    _sendSocial([this](auto done, auto onEvent) { _viewModel->sendBlockRemoveRequest(done, onEvent); },
                [this] {
                    executSendGetHunter();
                    showMessageDialogOkOnly("ブロック解除", _name() + "さんのブロックを解除しました。");
                    changeFriendBtn(FriendType::None);
                });
}

void OtherStatusScene::onPressButtonGuild()
{
    showMessageDialog("ギルド勧誘", _name() + "さんへギルド勧誘を送信します。\nよろしいですか？", {},
                      weakly(this, &OtherStatusScene::executSendGuildInvitation));
}

// Success only brings up a dialog: no button changes and the hunter is not read again.
void OtherStatusScene::executSendGuildInvitation()
{
    _sendSocial([this](auto done, auto onEvent) { _viewModel->sendGuildInvite(done, onEvent); },
                [this] { showMessageDialogOkOnly("ギルド勧誘完了", _name() + "さんへギルド勧誘を送信しました。"); });
}

void OtherStatusScene::onPressButtonSaveId()
{
    // What is copied is the hunter's `code`, not the numeric `id` used for the friend lookups.
    Helper::Platform::sendClipBoard(_shown().code);
    showMessageDialogOkOnly("フレンドIDコピー", "ハンターIDをコピーしました");
}

// Does nothing until the server has answered, as the summary alone may not tell the present block
// state. The chat opens with the summary bound in `initLayout`, while the block check reads the
// view model.
void OtherStatusScene::onPressButtonMessage(const HunterLiteDto& hunter)
{
    if (!_answered)
        return;
    if (_isBlocking())
        return showMessageDialogOkOnly("ブロック中の相手です",
                                       _name() + "さんは現在ブロック中の為、メッセージを送信することが出来ません。");
    SubDirector* director = getManagingSubDirector();
    if (!director)
        return;
    // Closing the chat pops it and then resets the new arrivals once more, in addition to the
    // reset sent on opening.
    const auto back = weakly(this, [this, director](PrivateChatScene*) {
        director->popSubScene();
        _viewModel->sendResetNewArrivalsRequest();
    });
    director->pushSubScene(PrivateChatScene::createSubScene(director, true, hunter, back));
    _viewModel->sendResetNewArrivalsRequest();
}

void OtherStatusScene::playVoice(int phrase)
{
    // A negative phrase must be stopped before the cast, which would turn -1 into the largest
    // `size_t`.
    if (phrase >= 0)
        playPhrase(_voice, static_cast<size_t>(phrase));
}

// The own hunter is fetched first, because the target depends on it: with own guild 12, tapping
// guild 12 opens the own guild's screen and tapping guild 30 opens the other one. Only the id is
// captured, so the callback does not rely on the `guild` reference.
void OtherStatusScene::gotoGuildScene(const Model::Dto::GuildDto& guild)
{
    beginShortLoading();
    Model::HunterModel::getInstance()->GetHunter(
        weakly(this, [this, guildId = guild.id](const Model::Dto::HunterDto& own) {
            endShortLoading();
            Routes::leaveFor(own.guild_id == guildId ? Routes::myGuildTop(guildId) : Routes::otherGuildTop(guildId));
        }));
}

} // namespace QVN
