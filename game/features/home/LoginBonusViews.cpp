/*
 * Draws the login bonus popups and their gift tiles from finished parameters. showDayCount writes
 * the heading that the popups share, GridLoginBonusView adds the tiles, which read their data from
 * _items, and LoginBonusView adds the round and its clip. The total popup has two fixed gift views
 * instead of a grid. Grid cells are reused for other days, so an update of a tile must also hide
 * what the new gift does not have.
 */
#include "game/features/home/LoginBonusViews.h"

#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/ItemId.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

using engine::BitmapText;
using engine::Text;

// Negative days are shown as 0, so -2 gives "0日目".
std::string dayText(int day)
{
    return std::to_string(std::max(day, 0)) + "日目";
}

void showText(auto* label, bool shown, const std::string& text)
{
    Maybe::setVisible(label, shown);
    // A hidden label keeps its old text, so it must be shown through here again and not merely
    // made visible.
    if (shown)
        Maybe::setString(label, text);
}

unsigned ownGender()
{
    return static_cast<unsigned>(Model::HunterModel::getInstance()->GetHunter().gender);
}

/// Replaces what a reused cell showed before. Null for a kind of gift that has no thumbnail.
engine::Node* showThumbnail(engine::Node* holder, const LoginBonusGift& gift, bool withQuantity = true)
{
    if (!holder)
        return nullptr;
    holder->removeAllChildren();
    engine::Node* thumbnail = Helper::InventoryItemHelper::createThumbnail(
        gift.inventoryType, gift.itemId, ownGender(), withQuantity ? std::optional(gift.quantity) : std::nullopt);
    holder->addChild(thumbnail);
    return thumbnail;
}

/// What a thumbnail writes in its corner: a sum of zeny as it is, anything else counted, equipment not at all.
std::string amountText(const LoginBonusGift& gift)
{
    using enum Model::Dto::InventoryType;
    // 5000 zeny give "5000", three of another item "×3". An empty result makes the tile hide its
    // amount label.
    if (gift.quantity == 0 || gift.inventoryType == Equip)
        return "";
    const std::string number = std::to_string(gift.quantity);
    return gift.inventoryType == Item && gift.itemId == Model::ItemId::Zeny ? number : "×" + number;
}

} // namespace

void LoginBonusGridItemView::updateView(const Param& param)
{
    constexpr engine::Color Received{160, 160, 160};
    showText(child<BitmapText>("days"), param.dayVisible, dayText(param.day));
    // The amount goes below the tile, where a long sum of zeny covers neither the tile nor its picture.
    engine::Node* thumbnail = showThumbnail(child("NodeTumbnail"), param, false);
    Maybe::setColor(thumbnail, param.got ? Received : engine::Color::White);
    Maybe::setVisible(child("get"), param.got);
    // A gift without a thumbnail shows no amount either, as a number alone would not say of what.
    const std::string amount = thumbnail ? amountText(param) : "";
    showText(child<Text>("amount"), !amount.empty(), amount);
}

void TotalBonusItemView::updateView(const Param& param)
{
    auto* day = child<BitmapText>("days_count_for_bonus");
    auto* info = child<Text>("TxItemInfo");
    // Reached when no later gift exists: the view model then leaves next at its defaults, with id
    // 0.
    if (param.itemId == 0) {
        Maybe::setVisible(day, false);
        Maybe::setVisible(info, false);
        return;
    }
    Maybe::setString(day, dayText(param.day));
    // Named by the gift's kind: an equipment's id names no item, or another one.
    Maybe::setString(info, Helper::InventoryItemHelper::getName(param.inventoryType, param.itemId, ownGender()) + "x" +
                               std::to_string(param.quantity));
    showThumbnail(child("NodeTumbnail"), param);
}

void BaseLoginBonusView::bind()
{
    // The hold handler can be attached only if the layout has the button, hence the test of what
    // onPress returns.
    if (auto* ok = onPress("button_ok", this, &BaseLoginBonusView::_onPressButtonOk))
        ok->holdAction = weakly(this, &BaseLoginBonusView::_onHoldButtonOk);
}

void BaseLoginBonusView::showDayCount(const Heading& heading)
{
    // Binds the view before its first child is looked up. The updateView methods call showDayCount
    // first, and the grid popups depend on that to have _grid set.
    lazyInit();
    showText(child<BitmapText>("day_count"), heading.showDay, dayText(heading.dayCount));
}

void GridLoginBonusView::bind()
{
    // This override replaces the base's bind, so without this call the OK button would stay dead.
    BaseLoginBonusView::bind();
    // Cells look their data up in _items by index whenever they are drawn, so the vector has to
    // live as long as the grid and match its count.
    if ((_grid = child<UIGridLayoutView>("grid")))
        _grid->reuseItems<LoginBonusGridItemView>(
            {85, 112}, _items, [this](auto* cell, unsigned index) { cell->updateView(_items[index]); });
}

void GridLoginBonusView::updateView(const Param& param)
{
    showDayCount(param);
    showText(child<Text>("period"), param.showPeriod, param.periodText);
    // Copied before the grid is updated below, since the cells read _items while they are
    // refilled.
    _items = param.items;
    if (!_grid)
        return;
    _grid->setVisible(true);
    _grid->updateView(true);
}

void LoginBonusView::updateView(const Param& param)
{
    GridLoginBonusView::updateView(param);
    showText(child<Text>("round_count"), param.showRound, param.roundText);
    // Ends a clip still running from an earlier update, so that two do not move the same nodes.
    stopAllActions();
    // The round decides first: with both round and day shown, "with_round_display" plays, and the
    // day matters only without a round.
    playClip(this, Layout,
             param.showRound ? "with_round_display"
             : param.showDay ? "without_round_display"
                             : "without_round_days_display");
    // Comes after the base has refilled the grid, so that the popup opens at the first day.
    if (_grid)
        _grid->jumpToTop();
}

void TotalLoginBonusView::updateView(const ParamTotal& param)
{
    showDayCount(param);
    // Zero means that no later gift follows, and the label is then left alone.
    if (param.daysLeft > 0)
        Maybe::setString(child<BitmapText>("days_left"), std::to_string(param.daysLeft) + "日");
    if (auto* today = child<TotalBonusItemView>("NodeItemToday"))
        today->updateView(param.today);
    if (auto* next = child<TotalBonusItemView>("NodeItemNext"))
        next->updateView(param.next);
}

} // namespace QVN::View
