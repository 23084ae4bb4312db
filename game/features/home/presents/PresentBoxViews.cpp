/*
 * Draws the present box, its two dialogs and the history from ready-made params, and reports
 * presses, holds and row taps through callbacks set by the owner. Items go down from a screen's
 * updateView to its list, which keeps a copy and fills its reused rows from that copy. Taps in the
 * box come back up as a row index, which the list turns into a stock id and the layer passes on
 * together with itself. The screens call lazyInit before they look up children, so they can be
 * filled or asked for a button before anything else has set them up.
 */
#include "game/features/home/presents/PresentBoxViews.h"

#include "game/features/home/missions/MissionViews.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

constexpr engine::Size RowSize{571, 143};
constexpr RewardCountLook RowCount{{18, 20, 22, 23, 25}};

// Adapts callbacks without arguments to the button's actions, which pass the button. The cast
// gives null both for a missing node and for a node that is no ButtonView; in either case nothing
// is wired and both callbacks are dropped.
void bindButton(engine::Node* button, std::function<void()> press, std::function<void()> hold)
{
    if (auto* view = dynamic_cast<ButtonView*>(button)) {
        // The functions are moved into the lambdas, which outlive this call. Capturing the
        // parameters by reference would leave the button with dangling references.
        view->pressAction = [press = std::move(press)](ButtonView*) { press(); };
        view->holdAction = [hold = std::move(hold)](ButtonView*) { hold(); };
    }
}

} // namespace

// A row is reused for one present after another, so each field is written on every call. A field
// skipped for some presents would go on showing the value of the row's previous present.
void PresentBoxItemView::updateView(const Param& param)
{
    Maybe::setString(child<engine::Text>("text_received_date"), param.dateText);
    Maybe::setString(child<FixedText>("text_description"), param.description);
    Maybe::setString(child<FixedText>("text_title"), param.title);
    if (engine::Node* icon = child("node_icon")) {
        // Removes the thumbnail of the row's previous present. Without this, thumbnails would pile
        // up; with it, a thumbnail that cannot be created leaves the place empty instead of
        // showing the wrong item.
        icon->removeAllChildren();
        if (auto* thumbnail = Helper::InventoryItemHelper::createThumbnail(param.type, param.itemId, param.gender))
            icon->addChild(thumbnail);
    }
    // The row's own label, under the thumbnail as in the mission rows: on the thumbnail it would cover the stars.
    showRewardCount(child("text_count"), param.type, param.itemId, int(param.quantity), RowCount);
}

void PresentListBase::bind()
{
    UIListView::bind();
    // The callback reads _items when a row is filled, so items set later need no new binding. The
    // range check drops an index left over from a longer list: after going from 20 items to 3,
    // index 7 fills nothing.
    reuseItems<PresentBoxItemView>(RowSize, _items, [this](PresentBoxItemView* row, unsigned index) {
        if (index < _items.size())
            row->updateView(_items[index].item);
    });
    // Turns the position into an id, because a position means nothing once the page changes. With
    // stock ids 90, 71 and 64, a tap on index 2 reports 64.
    setOnTap([this](unsigned index) {
        if (index < _items.size())
            Maybe::call(onTap, _items[index].stockId);
    });
}

void PresentListBase::updateView(const Param& items)
{
    lazyInit();
    // Must come before the refresh below, since the rows and the tap handler read their data from
    // _items.
    _items = items;
    // Qualified because the updateView of this class hides the one of the base.
    UIListView::updateView(true);
    jumpToTop();
}

void PresentBoxLayer::bind()
{
    if (auto* list = child<PresentBoxListView>("container/listview")) {
        list->lazyInit();
        // The label is set before the first, empty update, so the list has its text for no items
        // until the owner supplies a page.
        list->changeNoDataLabel("受け取れるアイテムはありません。");
        list->onTap = weakly(this, [this](unsigned stockId) { Maybe::call(onTapPresent, this, stockId); });
        list->updateView({});
    }
    _forward("container/button_page_left", &PresentBoxLayer::onPressPageLeft, &PresentBoxLayer::onHoldPageLeft);
    _forward("container/button_page_right", &PresentBoxLayer::onPressPageRight, &PresentBoxLayer::onHoldPageRight);
    _forward("container/button_receive_all", &PresentBoxLayer::onPressReceiveAll, &PresentBoxLayer::onHoldReceiveAll);
    // The one button here that asks for the slide-out, as its last argument says.
    _forward("container/button_history", &PresentBoxLayer::onPressHistory, &PresentBoxLayer::onHoldHistory, true);
}

// Takes pointers to the callback members, not the callbacks themselves. The member is read at the
// moment of the press, so the owner may set or replace a handler after bind has run; a copy taken
// here would stay as it was at that time.
void PresentBoxLayer::_forward(const char* name, Action PresentBoxLayer::*onPress, Action PresentBoxLayer::*onHold,
                               bool slideOut)
{
    const auto action = [this, slideOut](Action PresentBoxLayer::*member) {
        return weakly(this, [this, slideOut, member] {
            // Applies to press and hold alike, since both are built by this lambda. The clip is
            // started before the handler is called.
            if (slideOut)
                playSlideOut();
            Maybe::call(this->*member, this);
        });
    };
    bindButton(child(name), action(onPress), action(onHold));
}

void PresentBoxLayer::updateView(const Param& param)
{
    lazyInit();
    if (auto* list = child<PresentBoxListView>("container/listview"))
        list->updateView(param.items);
    const bool empty = param.items.empty();
    engine::Node* frame = child("container/inventory_number_frame");
    // The two position nodes serve as markers for the count frame. Choosing one on every update
    // also moves the frame back when presents return after an empty box.
    engine::Node* place =
        child(empty ? "container/inventory_number_empty_position" : "container/inventory_number_position");
    if (frame && place)
        frame->setPosition(place->getPosition());
    // The history button is left out on purpose of this list: it stays usable when there is
    // nothing to receive.
    for (const char* name : {"frame", "button_page_left", "button_page_right", "text_page", "button_receive_all"})
        Maybe::setVisible(child(std::string("container/") + name), !empty);
    Maybe::setString(child<engine::Text>("container/inventory_number_frame/text_inventory_number"), param.countText);
    Maybe::setString(child<engine::Text>("container/text_page"), param.pageText);
}

// Can be called before the first updateView because of lazyInit. The result may be null if the
// layout has no such button.
ButtonView* PresentBoxLayer::getSecondRightButton()
{
    lazyInit();
    return child<ButtonView>("container/button_history");
}

void PresentBoxLayer::onEnter()
{
    LayoutView::onEnter();
    playClip(this, Layout, "slide_in");
}

void PresentBoxLayer::playSlideOut()
{
    playClip(this, Layout, "slide_out");
}

// The buttons only report to the callbacks. Nothing here closes the dialog or receives a present.
void PresentBoxReceiveAllDialog::bind()
{
    bindButton(child("button_ok"), weakly(this, [this] { Maybe::call(onPressOk, this); }),
               weakly(this, [this] { Maybe::call(onHoldOk, this); }));
    bindButton(child("button_cancel"), weakly(this, [this] { Maybe::call(onPressCancel, this); }),
               weakly(this, [this] { Maybe::call(onHoldCancel, this); }));
}

void PresentBoxReceiveResultDialog::bind()
{
    bindButton(child("button_ok"), weakly(this, [this] { Maybe::call(onPressOk, this); }),
               weakly(this, [this] { Maybe::call(onHoldOk, this); }));
}

void PresentBoxReceiveResultDialog::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("text_message"), param.message);
    if (engine::Node* icon = child("icon_node")) {
        // Cleared even when there is no item id, so a present that was not found shows its message
        // without the thumbnail of an earlier result.
        icon->removeAllChildren();
        if (param.itemId)
            if (auto* thumbnail = Helper::InventoryItemHelper::createThumbnail(param.type, *param.itemId, param.gender))
                icon->addChild(thumbnail);
    }
}

void PresentBoxReceivedHistoryView::bind()
{
    if (auto* list = child<PresentBoxReceivedHistoryListView>("container/listview")) {
        list->lazyInit();
        list->changeNoDataLabel("受け取り履歴はありません。");
        list->updateView({});
    }
    bindButton(child("container/button_receive"),
               weakly(this,
                      [this] {
                          // Only the press starts the slide-out; a hold goes straight to its own
                          // callback.
                          playSlideOut();
                          Maybe::call(onPressReceive, this);
                      }),
               weakly(this, [this] { Maybe::call(onHoldReceive, this); }));
}

void PresentBoxReceivedHistoryView::updateView(const Param& items)
{
    lazyInit();
    if (auto* list = child<PresentBoxReceivedHistoryListView>("container/listview"))
        list->updateView(items);
}

void PresentBoxReceivedHistoryView::onEnter()
{
    LayoutView::onEnter();
    playClip(this, Layout, "slide_in");
}

void PresentBoxReceivedHistoryView::playSlideOut()
{
    playClip(this, Layout, "slide_out");
}

} // namespace QVN::View
