#include "game/features/friends/FriendTopScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/friends/FriendListScene.h"
#include "game/features/friends/FriendSearchScene.h"
#include "game/features/menu/other/MenuListView.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

namespace {

struct MenuEntry {
    const char* text;
    const char* icon;
};

// The icons look swapped, and are kept so: the list row has the search's picture and the search the list's.
constexpr MenuEntry MenuEntries[] = {{"フレンド一覧/承認", "images/Friend/icon_friendsearch.png"},
                                     {"フレンド検索", "images/Friend/icon_friend.png"}};

void runScene(engine::Scene* scene)
{
    if (scene)
        engine::director().replaceScene(scene);
}

/// The list places and scales the cell, and the row's slide-in moves the row inside it.
engine::Widget* cellHolding(engine::Widget* row)
{
    auto* cell = engine::Widget::create();
    cell->setContentSize(row->getContentSize());
    cell->setTouchEnabled(true);
    cell->setAnchorPoint({0.5f, 0.5f});
    row->setAnchorPoint({0, 0});
    cell->addChild(row);
    return cell;
}

void scaleSelected(engine::ListView* list, float seconds, float scale)
{
    if (engine::Node* item = list->getItem(size_t(std::max(list->getSelectedIndex(), 0))))
        if (list->getSelectedIndex() >= 0)
            item->runAction(engine::act::scaleTo(seconds, scale));
}

} // namespace

FriendTopIdView* FriendTopIdView::createLayer(const std::string& code)
{
    engine::Node* layout = createLayout();
    auto* view = engine::make<FriendTopIdView>();
    if (!layout || !view)
        return nullptr;
    view->setContentSize(layout->getContentSize());
    view->_code = childOf(layout, "Sp_Frame/Tx_FriendID");
    view->setText(code);
    if (auto* copy = childOf<View::ButtonView>(layout, "Sp_Frame/BtnCopy"))
        copy->pressAction = [code](View::ButtonView*) {
            SoundController::ButtonSE();
            Helper::Platform::sendClipBoard(code);
        };
    view->addChild(layout);
    return view;
}

void FriendTopIdView::setText(const std::string& text)
{
    Maybe::setString(dynamic_cast<engine::Text*>(_code), text);
}

bool FriendTopScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    showHeader(false);
    showFooter(false);
    setTitle(
        "フレンド", [](BaseMenuScene*) { runScene(Routes::otherMenu()); }, true);
    engine::Node* content = HoldsLayout<FriendTopScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _contentPanel = childOf(content, "ContentPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    makeMemuList();
    return true;
}

void FriendTopScene::makeMemuList()
{
    auto* list = childOf<engine::ListView>(_contentPanel, "CenterPanel/Lv_FriendMenu");
    if (!list)
        return;
    list->setBounceEnabled(false);
    list->setScrollBarEnabled(false);
    list->setGravity(engine::ListView::Gravity::Center);
    if (auto* id = FriendTopIdView::createLayer(Model::HunterModel::getInstance()->GetHunter().code)) {
        id->setAnchorPoint({0.5f, 0.5f});
        list->pushBackItem(id);
    }
    list->setScrollListener([](engine::ScrollView* view, engine::ScrollEvent) {
        scaleSelected(static_cast<engine::ListView*>(view), 0.05f, 1.0f);
    });
    list->setSelectionListener(weakly(this, [this](engine::ListView* view, engine::ListEvent event) {
        if (event == engine::ListEvent::SelectionStarted)
            return scaleSelected(view, 0.1f, 1.1f);
        scaleSelected(view, 0.05f, 1.0f);
        SoundController::ButtonSE();
        moveNextScene(view->getSelectedIndex());
    }));
    auto* hunters = Model::HunterModel::getInstance();
    const int pending = Model::HunterFriendsModel::getInstance()->GetCountOfReceivedPending(hunters->GetHunterId());
    float delay = 0;
    for (size_t index = 0; index < std::size(MenuEntries); ++index) {
        MenuListRow* row = MenuListRow::createLayer(index == 0 ? pending : 0);
        if (!row)
            continue;
        row->setText(MenuEntries[index].text);
        row->changeSpriteFile(MenuEntries[index].icon);
        list->pushBackItem(cellHolding(row));
        row->playSlideinAnimation(delay);
        delay += 0.03f;
    }
}

void FriendTopScene::moveNextScene(int index)
{
    if (index == 1)
        runScene(FriendListScene::createScene(FriendListType::Friends, FriendListScene::Back()));
    else if (index == 2)
        runScene(FriendSearchScene::createScene());
}

} // namespace QVN
