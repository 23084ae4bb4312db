#include "game/features/friends/FriendTopScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/friends/FriendListScene.h"
#include "game/features/friends/FriendSearchScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/BadgeView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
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

FriendTopMenuRow* FriendTopMenuRow::createLayer(int badgeCount)
{
    engine::Node* layout = createLayout();
    auto* row = engine::make<FriendTopMenuRow>();
    if (!layout || !row)
        return nullptr;
    row->_layout = layout;
    row->setContentSize(layout->getContentSize());
    row->addChild(layout);
    if (auto* badge = childOf<View::BadgeView>(layout, "row/badge")) {
        badge->setCount(badgeCount);
        badge->setVisible(badgeCount > 0);
    }
    return row;
}

void FriendTopMenuRow::setRow(const std::string& text, const std::string& icon)
{
    Maybe::setString(childOf<engine::Text>(_layout, "row/Text"), text);
    if (auto* picture = childOf<engine::Sprite>(_layout, "row/Icon"))
        picture->setImage(icon);
}

void FriendTopMenuRow::slideIn(float delay)
{
    if (!_layout)
        return;
    const engine::Vec2 home = _layout->getPosition();
    _layout->setPosition(home + engine::Vec2(640, 0));
    _layout->runAction(engine::act::sequence(
        {engine::act::delay(delay), engine::act::ease(engine::act::moveTo(0.2f, home), engine::easing::quadOut)}));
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
        FriendTopMenuRow* row = FriendTopMenuRow::createLayer(index == 0 ? pending : 0);
        if (!row)
            continue;
        row->setTouchEnabled(true);
        row->setAnchorPoint({0.5f, 0.5f});
        row->setRow(MenuEntries[index].text, MenuEntries[index].icon);
        list->pushBackItem(row);
        row->slideIn(delay);
        delay += 0.03f;
    }
}

void FriendTopScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    showFooter(true);
    SetInfoBar(Model::InfoBarPageId::FriendMenu);
}

void FriendTopScene::moveNextScene(int index)
{
    if (index == 1)
        runScene(FriendListScene::createScene(FriendListType::Friends, FriendListScene::Back()));
    else if (index == 2)
        runScene(FriendSearchScene::createScene());
}

} // namespace QVN
