/*
 * Shows the other menu and opens what the tapped row stands for. The rows are chosen from context
 * flags in the constructor, drawn in init, and a tap's index is looked up in the same _rows.
 * Destinations either replace the scene, whose way back builds a new menu, or open on top of it as
 * a layer or dialog. The options take a longer path: the settings are read from the server, edited
 * in a dialog, and sent back when it closes with changes.
 */
#include "game/features/menu/other/MenuScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/menu/blocks/BlockListScene.h"
#include "game/features/menu/messages/MessageScene.h"
#include "game/features/menu/other/MenuListView.h"
#include "game/features/menu/other/MenuViewModel.h"
#include "game/features/menu/other/OptionDialogView.h"
#include "game/features/menu/records/PlayerInfoScene.h"
#include "game/features/title/story/OpeningScene.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/AccountRequests.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/debug/DebugScene.h"
#include "game/ui/download/BulkDownloadView.h"
#include "game/ui/menu/InfoBarHelper.h"
#include "game/ui/web/WebPageLayers.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::UserSettingDto;

namespace {

constexpr const char* ConnectionError = "通信エラー";

/// Every screen opened from here comes back to a new menu, whose rows follow the latest flags.
void backToMenu()
{
    engine::director().replaceScene(MenuScene::createScene());
}

} // namespace

// Depends on the three flags alone. In review mode, community, backup and serial code drop out,
// which leaves 14 of the 17 entries; with all flags false, 15 remain.
std::vector<MenuScene::Row> MenuScene::rowsFor(bool reviewMode, bool communityEnabled, bool serialCodeEnabled)
{
    struct Entry {
        Row row;
        bool shown;
    };
    // The order here is the order on screen. The community entry has an empty image path, so its
    // row appears without an icon.
    const Entry entries[] = {
        {{"お知らせ", "images/Menu/icon_notice.png", Menu::Information}, true},
        {{"コミュニティー", "", Menu::Community}, communityEnabled && !reviewMode},
        {{"ヘルプ", "images/Menu/icon_help.png", Menu::Help}, true},
        {{"TIPS", "images/Menu/icon_tutorial.png", Menu::Tips}, true},
        {{"プロフィール", "images/Menu/icon_status.png", Menu::Profile}, true},
        {{"メッセージ", "images/Menu/icon_message.png", Menu::Message}, true},
        {{"フレンド", "images/Menu/icon_friend.png", Menu::Friend}, true},
        {{"ブロックリスト", "images/Menu/icon_blocklist.png", Menu::BlockList}, true},
        {{"プレイ情報", "images/Menu/icon_playinfomation.png", Menu::PlayInfo}, true},
        {{"図鑑", "images/Menu/icon_picturebook.png", Menu::Library}, true},
        {{"オプション", "images/Menu/icon_option.png", Menu::Option}, true},
        {{"一括ダウンロード", "images/Menu/icon_download.png", Menu::BulkDownload}, true},
        {{"データバックアップ", "images/Menu/icon_datebackup.png", Menu::Backup}, !reviewMode},
        {{"シリアルコード", "images/Menu/icon_serialcode.png", Menu::Serial}, !reviewMode && serialCodeEnabled},
        {{"ストーリー", "images/Menu/icon_story.png", Menu::Story}, true},
        {{"利用規約", "images/Menu/icon_termsofservice.png", Menu::Terms}, true},
        {{"お問い合わせ", "images/Menu/icon_contactus.png", Menu::ServiceContact}, true},
    };
    std::vector<Row> rows;
    for (const Entry& entry : entries) {
        if (entry.shown)
            rows.push_back(entry.row);
    }
    return rows;
}

engine::Scene* MenuScene::createScene()
{
    return sceneHolding(engine::makeWithInit<MenuScene>());
}

MenuScene::MenuScene() : _viewModel(ViewModel::MenuViewModel::create())
{
    const Model::SystemContext& system = Model::context().system;
    // Worked out once and then left alone, because a tap is resolved by index in _rows: a change
    // after the list is filled would make a row open the wrong entry.
    _rows = rowsFor(system.isReviewMode, system.isSnsEnabled, system.isSerEnabled);
}

MenuScene::~MenuScene() = default;

bool MenuScene::init()
{
    if (!BaseMenuScene::init())
        return false;
    setSecondHeaderTitle();
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    addContentLayer(layout);
    engine::Node* container = childOf(layout, "ContentPanel/CenterPanel/NodeListView");
    _listView = View::MenuListView::create();
    // makeMemuList uses _listView without a check, so init has to stop here when there is none.
    if (!container || !_listView)
        return false;
    container->addChild(_listView);
    _listView->setSelectCallback(weakly(this, [this](int index) {
        if (index >= 0 && size_t(index) < _rows.size())
            moveNextScene(_rows[size_t(index)].menu);
    }));
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    makeMemuList();

    // The developer menu stays out of the player's reach.
    if (auto* debug = childOf<View::ButtonView>(layout, "Button_Debug")) {
        debug->pressAction = [](View::ButtonView*) {
            // Pushed rather than replaced: this menu stays beneath and the pop returns to it,
            // instead of to a new one.
            engine::director().pushScene(DebugScene::createScene([] { engine::director().popScene(); }));
        };
        debug->setVisible(false);
    }
    return true;
}

void MenuScene::setSecondHeaderTitle()
{
    setTitle(Title, {}, true, SideBlockType::Icon);
    // Set before the list view exists, so the callback looks at _listView when the header is
    // pressed.
    setSecondHeaderPressCallback(weakly(this, [this] {
        if (_listView)
            _listView->scrollToTop();
    }));
}

void MenuScene::makeMemuList()
{
    std::vector<View::MenuListView::ViewData> data;
    // One entry for each row in the same order, so that list index and _rows index agree. A count
    // of 0 gives no badge and leaves the arrow.
    for (const Row& row : _rows)
        data.emplace_back(row.title, row.icon, 0);
    _listView->setViewData(data);
}

void MenuScene::moveNextScene(Menu menu)
{
    SoundController::ButtonSE();
    const auto replaceWith = [](engine::Scene* scene) {
        // A destination that is not there yet leaves the menu as it is.
        if (scene)
            engine::director().replaceScene(scene);
    };
    // There is no default label, so a compiler that checks enum switches can point out a Menu
    // value without a case.
    switch (menu) {
    case Menu::Information: return showInformaintLayer();
    case Menu::Profile: return replaceWith(Routes::myStatus());
    // The message list takes its way back as a callback, as the play records and the story do
    // below.
    case Menu::Message: return replaceWith(Routes::messages(backToMenu));
    case Menu::Friend: return replaceWith(Routes::friendTop());
    case Menu::BlockList: return replaceWith(BlockListScene::createScene());
    case Menu::PlayInfo: return showPlayInfo();
    case Menu::Library: return replaceWith(Routes::libraryTop());
    case Menu::Option: return showOptions();
    case Menu::BulkDownload: return showBulkDownload();
    case Menu::Backup: return showBackupView();
    case Menu::Help: return showHelpLayer();
    case Menu::Story: return showStory();
    case Menu::Terms: return showTermsLayer();
    case Menu::ServiceContact: return showServiceContact();
    case Menu::Serial: return showSerialLayer();
    case Menu::Tips: return showTips();
    case Menu::Community: return openCommunity();
    }
}

// The shared way to open the web pages and the backup view. A layer that could not be created
// leaves the menu as it is.
void MenuScene::_showWebLayer(FullScreenWebLayer* layer)
{
    if (!layer)
        return;
    // The layer holds this callback itself, so it is captured as a plain pointer, while the scene
    // is bound weakly. Removal goes through removeTopLayer as the counterpart of addTopLayer.
    layer->setCloseCallback(weakly(this, [this, layer] { removeTopLayer(layer); }));
    addTopLayer(layer);
}

void MenuScene::showInformaintLayer()
{
    _showWebLayer(InformationLayer::create());
}

void MenuScene::showHelpLayer()
{
    _showWebLayer(HelpLayer::create());
}

void MenuScene::showTermsLayer()
{
    _showWebLayer(TermsLayer::create());
}

void MenuScene::showServiceContact()
{
    _showWebLayer(ServiceContactLayer::create());
}

void MenuScene::showSerialLayer()
{
    _showWebLayer(SerialInputLayer::create());
}

void MenuScene::showBackupView()
{
    _showWebLayer(BackupRestoreView::create(BackupRestoreView::Backup));
}

void MenuScene::showBulkDownload()
{
    // Added without a close callback, so taking the view away is not handled here.
    if (auto* view = View::BulkDownloadView::create())
        addChild(view);
}

void MenuScene::showPlayInfo()
{
    // The lambda drops the scene that the callback is given, because backToMenu takes no argument.
    engine::director().replaceScene(PlayerInfoScene::createScene(true, [](PlayerInfoScene*) { backToMenu(); }));
}

void MenuScene::showStory()
{
    engine::director().replaceScene(OpeningScene::createScene(true, [] {
        // backToMenu does not start any music itself, so the menu's track is started here before
        // the new menu is made.
        SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
        backToMenu();
    }));
}

void MenuScene::showTips()
{
    auto* tips = View::TutorialModalLayer::create();
    if (!tips)
        return;
    tips->setModalViewGroup(View::TutorialModalViewGroup::Menu, false, false);
    // The tutorial is a plain child of the scene, not a top layer, so it is taken out with
    // removeFromParent.
    tips->setEndCallback(weakly(this, [tips] { tips->removeFromParent(); }));
    addChild(tips);
}

void MenuScene::openCommunity()
{
    sendRequest(
        [this](const RequestEnd& end) {
            _viewModel->GetCommunityURL([end](const ErrorCodeDto& result, const std::string& address) {
                // Success is judged by the address, not by the result code: an answer with an
                // empty address is reported to end as a failure and opens nothing.
                if (end(!address.empty(), result))
                    Helper::Platform::openURL(address);
            });
        },
        {}, OneTouchKey,
        RequestLook{.title = ConnectionError, .message = "コミュニティーサイトへのログインに失敗しました"});
}

void MenuScene::showOptions()
{
    // The dialog opens only once the settings have arrived, so it starts from what the server
    // holds.
    _readSettings(weakly(this, &MenuScene::_openOptionDialog));
}

// Used both to open the dialog and to learn the server's state after a send was given up. done
// runs only when end accepts a successful answer; a failure or an interruption goes to end alone.
void MenuScene::_readSettings(SettingsDone done)
{
    sendRequest(
        [this, done](const RequestEnd& end) {
            sendGetSettingRequest(
                [done, end](const UserSettingDto& settings) {
                    if (end(true, {}))
                        Maybe::call(done, settings);
                },
                [end](const ErrorCodeDto& result) { end(false, result); }, end);
        },
        {}, OneTouchKey, RequestLook{.title = ConnectionError, .message = "設定情報の獲得に失敗しました"});
}

void MenuScene::_openOptionDialog(const UserSettingDto& settings)
{
    OptionDialogView* dialog = OptionDialogView::create(settings);
    if (!dialog)
        return;
    // The dialog stores this callback, so a counted reference to itself in it would keep the
    // dialog alive. The weak one also serves the request, which can outlast the dialog.
    dialog->setCloseCallback(weakly(
        this, [this, weakDialog = Helper::ScopedWeakRef<OptionDialogView>(dialog)](const UserSettingDto& chosen) {
            OptionDialogView* open = weakDialog.get();
            if (!open)
                return;
            // Without changes the dialog closes at once and nothing is sent.
            if (!open->isUpdated())
                return _closeOptionDialog(open);
            // With changes it stays open until the server has accepted them.
            _sendSettings(chosen, weakDialog);
        }));
    addChild(dialog);
}

void MenuScene::_sendSettings(const UserSettingDto& chosen, Helper::ScopedWeakRef<OptionDialogView> dialog)
{
    // Given up, the dialog stays with the player's choices and learns what the server holds, so that closing it
    // sends them again only where the lost one was not carried out.
    const auto learnt = [dialog](const UserSettingDto& held) {
        if (OptionDialogView* open = dialog.get())
            open->setReceived(held);
    };
    sendRequest(
        [this, chosen, dialog](const RequestEnd& end) {
            sendUpdateSettingRequest(
                chosen,
                weakly(this,
                       [this, dialog, end](const UserSettingDto&) {
                           // When end turns the answer down, the dialog stays open with the
                           // player's choices.
                           if (!end(true, {}))
                               return;
                           // Looked up again, because the dialog may have gone while the request
                           // was under way.
                           if (OptionDialogView* sent = dialog.get())
                               _closeOptionDialog(sent);
                       }),
                [end](const ErrorCodeDto& result) { end(false, result); }, end);
        },
        weakly(this, [this, learnt] { _readSettings(learnt); }), OneTouchKey,
        RequestLook{.title = ConnectionError, .message = "設定情報の送信に失敗しました"});
}

void MenuScene::_closeOptionDialog(OptionDialogView* dialog)
{
    // Sets the info bar to this menu's page on both ways of closing, with nothing changed and
    // after a successful send.
    SetInfoBar(Model::InfoBarPageId::OtherMenu);
    dialog->removeFromParent();
}

// An answer leads to done or failed by its result code, while an interruption has a callback of
// its own. All are bound to the scene, and the lambda copies done and failed because the answer
// comes after this method has returned.
void MenuScene::sendGetSettingRequest(SettingsDone done, SettingsFailed failed, SettingsFailed interrupted)
{
    const auto answered = [done, failed](const ErrorCodeDto& result, UserSettingDto& settings) {
        if (result.succeeded())
            Maybe::call(done, settings);
        else
            Maybe::call(failed, result);
    };
    Model::API::UserSettingGetRequest().send(weakly(this, answered), weakly(this, interrupted));
}

// Splits the outcome as the read does, but done receives the record from the answer, not the
// settings passed in.
void MenuScene::sendUpdateSettingRequest(const UserSettingDto& settings, SettingsDone done, SettingsFailed failed,
                                         SettingsFailed interrupted)
{
    const auto answered = [done, failed](const ErrorCodeDto& result, UserSettingDto& sent) {
        if (result.succeeded())
            Maybe::call(done, sent);
        else
            Maybe::call(failed, result);
    };
    Model::API::UserSettingUpdateRequest(settings).send(weakly(this, answered), weakly(this, interrupted));
}

} // namespace QVN
