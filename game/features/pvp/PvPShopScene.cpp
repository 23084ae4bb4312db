/*
 * Shows the medal shop, asks before an exchange and sends the purchase. A refresh empties the
 * list, reads the medal count and, only if that succeeds, reads the offers and fills the rows. A
 * pressed row passes its offer through the list's signal to the screen, which opens a dialog with
 * it; the dialog's confirmation leads to the purchase. An exchange ends in the same refresh,
 * whether the server confirmed it or it was given up on. Callbacks that reach back into a view or
 * the screen go through weakly or whileHere, since replies and presses come later than the call
 * that set them up.
 */
#include "game/features/pvp/PvPShopScene.h"

#include "game/base/TimeHelper.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/PvPDtos.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

PvPShopThumbnail::PvPShopThumbnail(engine::Node* container) : _container(container)
{
    // The size has to be copied before the child is removed, as removal may release it. Without a
    // container or such a child nothing is resized.
    if (engine::Node* area = _container ? _container->getChildByName("_viewsize") : nullptr) {
        _container->setContentSize(area->getContentSize());
        area->removeFromParent();
    }
}

void PvPShopThumbnail::show(const Model::Dto::InventoryItemDto& item) const
{
    if (!_container)
        return;
    // Rows are reused, so the last offer's picture goes first; if no thumbnail can be made for the
    // new item, the container stays empty instead of showing the old one.
    _container->removeAllChildren();
    const auto gender = static_cast<unsigned>(Model::HunterModel::getInstance()->GetHunter().gender);
    if (engine::Node* thumbnail = Helper::InventoryItemHelper::createThumbnail(item.type, item.id, gender)) {
        thumbnail->setContentSize(_container->getContentSize());
        _container->addChild(thumbnail);
    }
}

engine::Size PvPShopListItemView::calcContentSize(const Model::Dto::BattleShopItemDto&)
{
    // The layout is built once, on the first call, only to be measured; later calls return the
    // kept size.
    static const engine::Size size = [] {
        const engine::Node* layout = HoldsLayout<PvPShopListItemView>::createLayout();
        return layout ? layout->getContentSize() : engine::Size();
    }();
    return size;
}

bool PvPShopListItemView::init()
{
    if (!ButtonView::init())
        return false;
    engine::Node* layout = HoldsLayout<PvPShopListItemView>::createLayout();
    if (!layout)
        return false;
    setNormalView(layout);
    setContentSize(layout->getContentSize());
    _initView(childOf(layout, "container"));
    return true;
}

void PvPShopListItemView::_initView(engine::Node* container)
{
    _name = childOf<engine::Text>(container, "name");
    _cost = childOf<engine::Text>(container, "medal");
    _daysBlock = childOf(container, "left_time");
    _daysText = childOf<engine::Text>(_daysBlock, "text");
    _limitBlock = childOf(container, "left_item");
    _limitText = childOf<engine::Text>(_limitBlock, "text");
    _thumbnail = PvPShopThumbnail(childOf(container, "thumbnail_container"));
    // Blanked so that no text from the layout file shows before the first setData.
    for (engine::Text* text : {_name, _cost, _daysText, _limitText})
        Maybe::setString(text, "");
    // Neither count is set yet and both read as 0, so a row starts disabled until it gets an
    // offer.
    _updateButtonState();
}

void PvPShopListItemView::setData(const Model::Dto::BattleShopItemDto& offer)
{
    setData(offer, Helper::TimeHelper::GetUnixTimestamp());
}

void PvPShopListItemView::setData(const Model::Dto::BattleShopItemDto& offer, unsigned now)
{
    // Named after its offer, so that a script finds the row whatever the order of the list.
    setName("offer-" + std::to_string(offer.battleshop_id));
    Maybe::setString(_name, offer.name);
    Maybe::setString(_cost, std::to_string(offer.cost));
    // Each of these two setters refreshes the button, but on a reused row the other count may
    // still be the previous offer's; the button is settled only after both have run.
    setBuyLimit(offer.buy_limit);
    setLeftDay(offer.time_limit, now);
    _thumbnail.show(offer.inventory);
}

namespace {
/// -1 hides the block; any other count shows.
void showCount(engine::Node* block, engine::Text* text, int count)
{
    // 0 is a real count and stays in sight: -1 gives a hidden, blank block, 0 shows "0" and 3
    // shows "3".
    Maybe::setVisible(block, count != -1);
    Maybe::setString(text, count == -1 ? "" : std::to_string(count));
}
} // namespace

void PvPShopListItemView::setBuyLimit(int left)
{
    // The optional is empty before the first call and equals no number, so even a first 0 or -1 is
    // drawn; after that an unchanged count skips the redraw.
    if (_buysLeft == left)
        return;
    _buysLeft = left;
    showCount(_limitBlock, _limitText, left);
    _updateButtonState();
}

void PvPShopListItemView::setLeftDay(unsigned timeLimit, unsigned now)
{
    // Days are compared, not time stamps: a new offer with another end but the same days left
    // needs no redraw.
    const int days = Helper::TimeHelper::getLeftDay(timeLimit, now);
    if (_daysLeft == days)
        return;
    _daysLeft = days;
    showCount(_daysBlock, _daysText, days);
    _updateButtonState();
}

void PvPShopListItemView::_updateButtonState()
{
    // -1 is not 0, so an unlimited count keeps the button on. With 3 buys and -1 days the row can
    // be pressed; with 3 buys and 0 days it cannot.
    setEnable(_buysLeft.value_or(0) != 0 && _daysLeft.value_or(0) != 0);
}

void PvPShopListView::bind()
{
    UIListView::bind();
    // The size does not depend on the offer, so an empty one serves to ask for it.
    reuseItems<PvPShopListItemView>(PvPShopListItemView::calcContentSize({}), _offers,
                                    [this](PvPShopListItemView* item, unsigned index) {
                                        // Copied because setData replaces _offers: a reference
                                        // kept for the press could dangle, while the copy stays
                                        // the offer this row shows. The handler is set anew at
                                        // each fill, so a reused row reports its present offer.
                                        const Model::Dto::BattleShopItemDto offer = _offers[index];
                                        item->setData(offer);
                                        item->pressAction = weakly(this, [this, offer] { onSelect(offer); });
                                    });
    createReusableItem = [](UIListView*) -> engine::Node* {
        PvPShopListItemView* item = PvPShopListItemView::create();
        if (item) {
            // Together these let a drag that starts on a row scroll the list instead of pressing
            // the row.
            item->cancelOnDrag = true;
            item->setSwallowsTouch(false);
        }
        return item;
    };
}

void PvPShopListView::setData(std::vector<Model::Dto::BattleShopItemDto> offers)
{
    lazyInit();
    _offers = std::move(offers);
    updateView(true);
    // A caller that wants to keep its place must save the scroll position before this call and set
    // it again afterwards, as PvPShopScene::updateView does.
    jumpToTop();
}

} // namespace QVN::View

namespace QVN::PvP {

using Model::Dto::BattleShopItemDto;
using Model::Dto::ErrorCodeDto;

bool PvPShopConfirmDialog::init(const BattleShopItemDto& offer, int medals)
{
    if (!Node::init())
        return false;
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    addChild(layout);
    // Kept as a copy, since the caller's reference need not last until ok is pressed.
    _offer = offer;
    engine::Node* container = childOf(layout, "container");
    Maybe::setString(childOf<engine::Text>(container, "name"), offer.name);
    Maybe::setString(childOf<engine::Text>(container, "cost"), std::to_string(offer.cost) + "枚");
    Maybe::setString(childOf<engine::Text>(container, "coin"), std::to_string(medals));
    View::PvPShopThumbnail(childOf(container, "thumbnail_container")).show(offer.inventory);
    // onOk and onCancel are read at the press, not here, so the screen can set them after the
    // dialog is created.
    if (auto* ok = childOf<View::ButtonView>(container, "ok"))
        ok->pressAction = weakly(this, [this](View::ButtonView*) { Maybe::call(onOk, this, _offer); });
    if (auto* cancel = childOf<View::ButtonView>(container, "cancel"))
        cancel->pressAction = weakly(this, [this](View::ButtonView*) { Maybe::call(onCancel, this); });
    setContentSize(layout->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    // Lets a fade or tint of the dialog reach its children too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool PvPShopScene::init(Director* director, IPvPSceneManager* manager, Back back)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* container = setLayout(createLayout(), Layout, "バトルメダルショップ");
    if (!container)
        return false;
    setSideBlockType(View::Common::SecondHeaderSideBlockType::Icon);
    setBackFunction(std::move(back));
    _initUI(container);
    // The entrance is held back until the first refresh ends. The result is ignored there, so a
    // failed read lets the screen in as well.
    beginDelayIn();
    updateView(weakly(this, [this](bool) {
        scheduleOnce("PvPShopScene::init", 0, weakly(this, [this] {
                         endDelayIn();
                         if (_list)
                             _list->jumpToTop();
                     }));
    }));
    return true;
}

void PvPShopScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::PvPMedalShop);
}

void PvPShopScene::_initUI(engine::Node* container)
{
    _medalText = childOf<engine::Text>(container, "medal/text");
    Maybe::setString(_medalText, "");
    _list = childOf<View::PvPShopListView>(container, "list");
    if (_list)
        _connections.emplace_back(_list->onSelect.connect(weakly(this, &PvPShopScene::showConfirmDialog)));
}

void PvPShopScene::updateView(Done done)
{
    // Must be read before the list is emptied, because setData jumps to the top.
    std::optional<engine::Vec2> scrolled;
    if (_list) {
        scrolled = _list->getScrollPosition();
        _list->setData({});
    }
    // Both outcomes end here: the list learns first whether the fetch failed, then the caller is
    // told.
    const auto finish = [this, done](bool ok) {
        if (_list)
            _list->setFetchFailed(!ok);
        Maybe::call(done, ok);
    };
    _updateHunterData(weakly(this, [this, finish, scrolled](bool ok) {
        if (!ok)
            return finish(false);
        _updateShopList(weakly(this, [this, finish, scrolled](bool ok) {
            // Filling the list has just jumped to the top, so the old place is restored only now,
            // and only when there are new rows.
            if (ok && _list && scrolled)
                _list->setScrollPosition(*scrolled);
            finish(ok);
        }));
    }));
}

void PvPShopScene::_updateHunterData(Done done)
{
    // Sets number and text together: the text is what the player sees, _medals what the dialog
    // shows and purchaseItem checks.
    const auto show = [this](const Model::Dto::PvPHunterDto& standing) {
        _medals = standing.battle_coin;
        Maybe::setString(_medalText, std::to_string(_medals));
    };
    // Given up on, the count last read stays in sight, however old; an exchange since has dropped it, and then none
    // is known.
    const auto givenUp = [this, show, done] {
        if (const Model::Dto::PvPHunterDto* known = lastOwnStanding())
            show(*known);
        else
            Maybe::setString(_medalText, NoValue);
        // Reports failure even when an older count could be shown, so updateView stops before it
        // asks for the offers.
        Maybe::call(done, false);
    };
    readOwnStanding(
        [show, done](const Model::Dto::PvPHunterDto& standing) {
            show(standing);
            Maybe::call(done, true);
        },
        givenUp, StandingMaxAge, "所持バトルメダルデータの取得に失敗しました。");
}

void PvPShopScene::_updateShopList(Done done)
{
    const auto shown = weakly(this, [this, done](std::vector<BattleShopItemDto>& offers) {
        if (_list)
            _list->setData(std::move(offers));
        Maybe::call(done, true);
    });
    read(
        [shown](const RequestEnd& end) {
            // The request is built inside the function, so each run sends a new one. The list is
            // filled only if `end` accepts the reply.
            Model::API::BattleShopItemListGetRequest().send(
                [end, shown](bool ok, std::vector<BattleShopItemDto>& offers, const ErrorCodeDto& error) {
                    if (end(ok, error))
                        shown(offers);
                },
                end);
        },
        [done] { Maybe::call(done, false); }, "報酬データの取得に失敗しました。", true);
}

void PvPShopScene::showConfirmDialog(const BattleShopItemDto& offer)
{
    PvPShopConfirmDialog* dialog = PvPShopConfirmDialog::create(offer, _medals);
    if (!dialog)
        return;
    // The dialog is shown before its handlers are set because both need the close function this
    // returns.
    const CloseFunction close = showDialog(dialog);
    dialog->onOk = weakly(this, [this, close](PvPShopConfirmDialog*, const BattleShopItemDto& chosen) {
        // `chosen` refers to the dialog's own copy of the offer, so it is used before the dialog
        // is closed.
        purchaseItem(chosen);
        close({});
    });
    dialog->onCancel = [close](PvPShopConfirmDialog*) { close({}); };
}

void PvPShopScene::purchaseItem(const BattleShopItemDto& offer)
{
    // Refused here without a request. An exact amount is enough: 30 medals buy an offer of 30, 29
    // do not.
    if (offer.cost > _medals)
        return showNotificationDialog("メダル不足", "バトルメダルが不足しています。", {});
    // Made once, outside the sending function, and shared with it: should that run again, it sends
    // this same request and not a second purchase.
    const auto request = std::make_shared<Model::API::BattleShopItemPurchaseRequest>(
        Model::Dto::BattleShopItemPurchaseRequestDto{offer.battleshop_id});
    const Callback refresh = whileHere([this] { updateView({}); });
    // Put together now, while `offer` is still valid; the reply comes later and needs only the
    // finished text.
    const std::string message = "バトルメダル " + std::to_string(offer.cost) + "枚 を消費して " + offer.name +
                                " を入手しました！\n\n（獲得アイテムはプレゼントボックスに送られます）";
    const Callback bought =
        whileHere([this, message, refresh] { showNotificationDialog("交換完了", message, refresh); });
    // Given up on, the exchange may still have been made: the medals and the list show what the server holds.
    sendRequest(
        [request, bought](const RequestEnd& end) {
            request->send(
                [end, bought](bool ok, const ErrorCodeDto& error) {
                    if (end(ok, error))
                        bought();
                },
                end);
        },
        refresh);
}

} // namespace QVN::PvP
