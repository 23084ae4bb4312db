/*
 * Runs the friend screen, whose three tabs share one view model. Opening a tab repaints the
 * buttons, removes the lists of the other tabs and loads its rows from the start; the list appears
 * when the answer comes, provided the tab is still the chosen one. What differs between tabs lies
 * in a table indexed by FriendListType. Pressing a row opens the player's status or a dialog, and
 * an answer given there is sent to the server and followed by a reload of the tab.
 */
#include "game/features/friends/FriendListScene.h"

#include "game/features/friends/FriendListViewModel.h"
#include "game/features/friends/FriendTopScene.h"
#include "game/features/friends/FriendViews.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;
using ViewModel::FriendListViewModel;

// The member pointers let _load and _showList serve each tab without a switch. `load` returns
// false when it sent nothing.
struct FriendListScene::Tab {
    Model::InfoBarPageId infoBar;
    const char* emptyText;
    bool (FriendListViewModel::*load)(FriendListViewModel::Done, bool, engine::Node*);
    const FriendListViewModel::Rows& (FriendListViewModel::*rows)() const;
};

// The entries must stand in the order of FriendListType, whose value is the index. There is no
// range check here, so changeTab tests the type first.
const FriendListScene::Tab& FriendListScene::_tab(FriendListType type)
{
    using enum Model::InfoBarPageId;
    static const Tab Tabs[] = {
        {FriendList, "フレンド一覧はありません。", &FriendListViewModel::requestFriendAllGet,
         &FriendListViewModel::GetFriends},
        {FriendRequestsSent, "申請中のフレンドはいません。", &FriendListViewModel::requestFriendReqSentAllGetRequest,
         &FriendListViewModel::GetSentLists},
        {FriendRequestsReceived, "承認待ちのフレンドはいません。",
         &FriendListViewModel::requestFriendReqReceiveAllGetRequest, &FriendListViewModel::GetReqReceives},
    };
    return Tabs[int(type)];
}

namespace {

// Scene creation and setFriendListType take the type unchecked, so a value such as 3 can arrive
// and is stopped here.
bool isTab(FriendListType type)
{
    return int(type) >= 0 && int(type) <= 2;
}

engine::Scene* friendTop()
{
    return FriendTopScene::createScene();
}

// With no scene to go to, the present one stays.
void runScene(engine::Scene* scene)
{
    if (scene)
        engine::director().replaceScene(scene);
}

} // namespace

FriendListScene::FriendListScene() : _viewModel(std::make_shared<FriendListViewModel>()) {}
FriendListScene::~FriendListScene() = default;

engine::Scene* FriendListScene::createScene(FriendListType type, Back back)
{
    return SubSceneHelper::createScene(type, std::move(back));
}

// Fails if the base or the layout fails. An empty `back` leads to the friend top screen.
bool FriendListScene::init(FriendListType type, Back back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    if (!back)
        back = [](FriendListScene*) { runScene(friendTop()); };
    setTitle("フレンド一覧", callbackWrapper(back), true);
    engine::Node* content = HoldsLayout<FriendListScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    _listHost = childOf(_centerPanel, "NodeListView");
    _friendCount = childOf(_centerPanel, "SpFriendCount");
    // Stands until the friends tab writes the real figures.
    Maybe::setString(childOf<engine::Text>(_friendCount, "TxFriendCount"), "0/0");
    _bindTabs();
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // Only notes the tab; onEnter opens it. The view model drops answers for a screen that is not
    // running, so loading belongs there.
    setFriendListType(type);
    return true;
}

void FriendListScene::_bindTabs()
{
    // The sent tab has two unlit buttons, one shown while the friends tab is open and one while
    // the received tab is; both open the same tab.
    const std::pair<const char*, FriendListType> tabs[] = {{"button_friend_list_off", FriendListType::Friends},
                                                           {"button_friend_request_off_left", FriendListType::Sent},
                                                           {"button_friend_request_off_right", FriendListType::Sent},
                                                           {"button_friend_approval_off", FriendListType::Received}};
    for (const auto& [name, type] : tabs)
        if (auto* button = childOf<View::ButtonView>(_centerPanel, name)) {
            button->setSwallowsTouch(true);
            button->pressAction = weakly(this, [this, type] { changeTab(type); });
        }
    // The lit tab swallows the touch and does nothing.
    for (const char* name : {"button_friend_list_on", "button_friend_request_on", "button_friend_approval_on"})
        if (auto* button = childOf<View::ButtonView>(_centerPanel, name)) {
            button->setSwallowsTouch(true);
            button->pressAction = nullptr;
        }
}

// Runs on each entry, so coming back to the scene reloads the current tab.
void FriendListScene::onEnter()
{
    MenuScreen::onEnter();
    changeTab(_type);
}

void FriendListScene::changeTab(FriendListType type)
{
    // Set before loading, because a late answer is compared with it to tell whether its tab is
    // still open.
    _type = type;
    if (!isTab(type))
        return;
    const int tab = int(type);
    // With the sent tab open (1), button_friend_request_on, button_friend_list_off and
    // button_friend_approval_off are shown and the other four are hidden.
    const std::pair<const char*, bool> shown[] = {
        {"button_friend_list_on", tab == 0},           {"button_friend_list_off", tab != 0},
        {"button_friend_request_on", tab == 1},        {"button_friend_request_off_left", tab == 2},
        {"button_friend_request_off_right", tab == 0}, {"button_friend_approval_on", tab == 2},
        {"button_friend_approval_off", tab != 2}};
    for (const auto& [name, visible] : shown)
        Maybe::setVisible(childOf(_centerPanel, name), visible);
    // The chosen tab's own list is left in place, so a reload refreshes it instead of building it
    // anew.
    for (const FriendListType other : {FriendListType::Friends, FriendListType::Sent, FriendListType::Received})
        if (other != type)
            _hideList(other);
    Maybe::setVisible(_friendCount, type == FriendListType::Friends);
    // The figures come from the player's record, not from the number of rows loaded.
    if (type == FriendListType::Friends)
        Maybe::setString(childOf<engine::Text>(_friendCount, "TxFriendCount"),
                         std::to_string(FriendListViewModel::GetCurrentFriendCount()) + "/" +
                             std::to_string(FriendListViewModel::GetMaxFriendCount()));
    _load(type);
}

// The load asks for a reset, which the view model refuses only while the same list is already
// loading. In that case the rows held so far are shown, and the earlier load reports through its
// own callback.
void FriendListScene::_load(FriendListType type)
{
    sendRequest([this, type](const RequestEnd& end) {
        const auto done = weakly(this, [this, type, end](bool ok, const ErrorCodeDto& error) {
            // `end` comes first in the condition so that the request is closed even when the
            // player has moved to another tab.
            if (end(ok, error) && _type == type)
                _showList(type);
        });
        // A list that is held already sends nothing.
        if (!(*_viewModel.*_tab(type).load)(done, true, this) && end(true, {}))
            _showList(type);
    });
}

void FriendListScene::_showList(FriendListType type)
{
    // A reference to the array's pointer, so that the list created below is kept for the next
    // call.
    View::FriendListView*& list = _lists[int(type)];
    if (!list) {
        list = View::FriendListView::create();
        if (!list || !_listHost)
            return;
        _listHost->addChild(list);
        // The type is bound to the list, so a press is read against the rows of that list whatever
        // `_type` says by then.
        list->setSelectCallback(weakly(this, [this, type](int index) { _onSelect(type, index); }));
        list->setNoDataLabelText(_tab(type).emptyText);
    }
    // Reached for new and kept lists alike; this is what brings reloaded rows onto the screen.
    list->setViewData((*_viewModel.*_tab(type).rows)());
    list->setVisible(true);
    SetInfoBar(_tab(type).infoBar);
}

void FriendListScene::_hideList(FriendListType type)
{
    View::FriendListView*& list = _lists[int(type)];
    if (list)
        list->removeFromParent();
    // Removal may destroy the list, so the pointer must not outlive it. Null also makes the next
    // _showList build a new one.
    list = nullptr;
}

void FriendListScene::_onSelect(FriendListType type, int index)
{
    const auto at = unsigned(index);
    switch (type) {
    case FriendListType::Friends: return moveOtherStatusScene(_viewModel->GetFriendHunterDtoAtIndex(at));
    case FriendListType::Received: return showApprovalDialog(_viewModel->GetReqReceiveHunterDtoAtIndex(at));
    case FriendListType::Sent: return showSendRequestDialog(_viewModel->GetSentListHunterDtoAtIndex(at));
    }
}

// The way back builds a new friend list on the friends tab and captures nothing of this scene,
// which has been replaced by then. It passes an empty Back, so that list in turn leads back to the
// friend top screen and not to the place this one was given.
void FriendListScene::moveOtherStatusScene(const HunterLiteDto& hunter)
{
    runScene(Routes::otherStatus(hunter, Routes::StatusCameFrom::List,
                                 [] { runScene(createScene(FriendListType::Friends, Back())); }));
}

std::function<void()> FriendListScene::_addDialog(engine::Node* dialog)
{
    addTopLayer(dialog);
    // Watches the dialog without keeping it alive. The raw pointer is used only after the lock has
    // shown that the dialog still exists, so closing late does not touch a destroyed one.
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    return weakly(this, [this, shown, dialog] {
        if (shown.lock())
            removeTopLayer(dialog);
    });
}

// Both answers are sent before the dialog closes, and both reload the received tab. If the dialog
// cannot be created, nothing happens.
void FriendListScene::showApprovalDialog(const HunterLiteDto& hunter)
{
    auto* dialog = View::FriendApprovalLayer::create(hunter);
    if (!dialog)
        return;
    const auto close = _addDialog(dialog);
    dialog->setCloseCallback(
        close,
        [this, close](unsigned id) {
            friendRequestUpdateRequest(id, Model::FriendUpdateType::Accept, FriendListType::Received);
            close();
        },
        [this, close](unsigned id) {
            friendRequestUpdateRequest(id, Model::FriendUpdateType::Decline, FriendListType::Received);
            close();
        });
}

// The single action here sends Decline for a request the player made, then reloads the sent tab.
void FriendListScene::showSendRequestDialog(const HunterLiteDto& hunter)
{
    auto* dialog = View::FriendSendRequestLayer::create(hunter);
    if (!dialog)
        return;
    const auto close = _addDialog(dialog);
    dialog->setCloseCallback(close, [this, close](unsigned id) {
        friendRequestUpdateRequest(id, Model::FriendUpdateType::Decline, FriendListType::Sent);
        close();
    });
}

// The rows are not edited locally: after success the tab is loaded again and the server's list
// decides who is still in it. This also opens `listType` if the player has changed tabs meanwhile.
void FriendListScene::friendRequestUpdateRequest(unsigned hunterId, Model::FriendUpdateType answer,
                                                 FriendListType listType)
{
    sendRequest(
        [this, hunterId, answer, listType](const RequestEnd& end) {
            _viewModel->requestFriendReqUpdateRequest(weakly(this,
                                                             [this, listType, end](bool ok, const ErrorCodeDto& error) {
                                                                 if (end(ok, error))
                                                                     changeTab(listType);
                                                             }),
                                                      answer, hunterId, this);
        },
        // Given up on, the answer may still have been made: the list shows the requests as the server has them.
        weakly(this, [this, listType] { changeTab(listType); }));
}

} // namespace QVN
