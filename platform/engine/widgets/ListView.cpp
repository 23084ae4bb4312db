/*
 * Stacks items along one axis inside ScrollView's container and reports which item a touch
 * selects. layOutContent places the items in order, and childrenNearView relies on that order to
 * find the few worth drawing by search. Touches pass through ScrollView first, then start or end a
 * selection here.
 */
#include "platform/engine/widgets/ListView.h"

#include "platform/engine/widgets/OrderedItems.h"

#include <algorithm>

namespace engine {

Node* ListView::getItem(size_t index) const
{
    return index < getItems().size() ? getItems()[index] : nullptr;
}

void ListView::setItemSpacing(float spacing)
{
    _spacing = spacing;
    requestLayout();
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    requestLayout();
}

void ListView::scrollToItem(size_t index, float seconds)
{
    // Without this, a newly added item would still have its old position.
    layOutIfRequested();
    if (const Node* item = getItem(index)) {
        // Position minus anchor offset is the lower-left corner, whatever the anchor. With a view
        // 400 high and an item middle at 900, the container goes to 200 - 900 = -700, which
        // scrollTo then clamps.
        const Vec2 middle = item->getPosition() - item->getAnchorPointInPoints() + item->getContentSize().center();
        scrollTo(getContentSize().center() - middle, seconds, true);
    }
}

int ListView::getSelectedIndex() const
{
    // The stored index is not adjusted when items are removed, so one past the end counts as none.
    return _selected < int(getItems().size()) ? _selected : -1;
}

int ListView::indexOfItemHolding(const Node* node) const
{
    for (; node && node != this; node = node->getParent()) {
        if (const auto item = std::ranges::find(getItems(), node); item != getItems().end())
            return int(item - getItems().begin());
    }
    return -1;
}

void ListView::observeTouch(TouchPhase phase, Widget& touched, Touch& touch)
{
    ScrollView::observeTouch(phase, touched, touch);

    // Several widgets of one item may claim the touch; the first of them speaks for it.
    if (phase == TouchPhase::Began && _selectingTouch != &touch) {
        // A touch on the list's own background belongs to no item and leaves the earlier selection
        // as it was.
        const int index = indexOfItemHolding(&touched);
        if (index < 0)
            return;
        _selected = index;
        _selectingTouch = &touch;
        report(ListEvent::SelectionStarted);
    } else if (phase == TouchPhase::Ended && _selectingTouch == &touch) {
        _selectingTouch = nullptr;
        if (touched.isHighlighted() && indexOfItemHolding(&touched) == _selected)
            report(ListEvent::SelectionEnded);
    }
}

void ListView::report(ListEvent event)
{
    // Calls a copy, so the listener may replace itself while it runs.
    if (const auto listener = _onSelection)
        listener(this, event);
}

std::pair<size_t, size_t> ListView::childrenNearView() const
{
    const auto& items = getItems();
    if (items.empty() || !isClippingEnabled())
        return {0, items.size()};
    // An item may draw outside its own size, so one view's length on either side counts as near.
    const Vec2 reach = getContentSize().vec();
    // In the container's coordinates. With the container at y -700 and a view 400 high, the view
    // shows 700 to 1100 and near runs from 300 to 1500.
    const Rect near(-items.front()->getParent()->getPosition() - reach, Size(reach * 3.f));
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    const auto isAbove = [&](const Rect& box) {
        return vertical ? box.minY() > near.maxY() : box.maxX() < near.minX();
    };
    const auto isReached = [&](const Rect& box) {
        return vertical ? box.maxY() > near.minY() : box.minX() < near.maxX();
    };
    // The first count skips items wholly before the area, the second also includes those that
    // reach into it, giving a half-open range.
    _nearHint = {countBeforeNear(_nearHint.first, items, isAbove), countBeforeNear(_nearHint.second, items, isReached)};
    return _nearHint;
}

void ListView::layOutContent()
{
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    const int along = vertical ? 1 : 0;
    const int across = 1 - along;

    Vec2 extent(0);
    for (const Node* item : getItems())
        extent[along] += item->getContentSize().vec()[along] + (item == getItems().front() ? 0 : _spacing);
    const Vec2 room = glm::max(extent, getContentSize().vec());

    float offset = 0;
    for (Node* item : getItems()) {
        const Vec2 size = item->getContentSize().vec();
        Vec2 corner;
        // The first item belongs at the top, so a vertical list counts down from the room's
        // height: room 400 and item height 100 give y 300.
        corner[along] = vertical ? room.y - offset - size.y : offset;
        // Gravity is 0, 1 or 2, so an item 100 wide in a room of 300 sits at 0, 100 or 200.
        corner[across] = (room[across] - size[across]) * int(_gravity) / 2;
        item->setPosition(corner + item->getAnchorPointInPoints());
        offset += size[along] + _spacing;
    }
    setInnerContainerSize(Size(extent));
}

} // namespace engine
