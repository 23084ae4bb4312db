/*
 * Shows a long run of items in a scrolling grid by giving each an empty cell and putting nodes
 * only into the visible ones. Scroll events and requests just raise flags, which `update` turns
 * into one refresh at most. A refresh goes in a fixed order, count, cell sizes, layout, then
 * nodes, as each step relies on the one before. With reuse on, nodes that leave the view wait in a
 * pool to be filled for other items; with reuse off, a node stays until it is reset or its item is
 * gone.
 */
#include "game/ui/lists/CustomGridLayoutView.h"

#include "game/base/Maybe.h"

#include <algorithm>
#include <climits>

namespace QVN::View {

using engine::Node;
using zadurodi::GridLayoutView;

namespace {

/// After the list has moved, so that no frame shows an empty cell.
constexpr int UpdatePriority = 10;

} // namespace

bool CustomGridLayoutView::init(engine::Size viewSize, unsigned tuple, Direction direction, float left, float top,
                                float right, float bottom)
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // A tuple of 0 becomes 1, and the upper bound keeps the cast to a signed number from
    // overflowing.
    const auto count = int32_t(std::clamp<unsigned>(tuple, 1, INT32_MAX));
    const GridLayoutView::Parameters parameters{count, 0, 0, left, top, right, bottom};
    _grid = direction == Direction::Horizontal
                ? GridLayoutView::create(GridLayoutView::HorizontalParameters{parameters})
                : GridLayoutView::create(GridLayoutView::VerticalParameters{parameters});
    _grid->setContentSize(viewSize);
    _grid->setAnchorPoint({0, 0});
    _grid->setBounceEnabled(true);
    // Many scroll events in a frame cost one refresh, since they only set the flag.
    _grid->addEventListener([this](engine::ScrollView*, engine::ScrollEvent) { _partialRefreshRequested = true; });
    _grid->addEventListener([this](engine::ListView*, engine::ListEvent event) { _onListEvent(event); });
    addChild(_grid);
    setScrollBarEnabled(_scrollBarEnabled);
    return true;
}

void CustomGridLayoutView::onEnter()
{
    Node::onEnter();
    scheduleUpdate(UpdatePriority);
}

void CustomGridLayoutView::update(float)
{
    // Both flags are cleared before the work, so a request that a hook makes during the refresh is
    // kept for the next frame. A full refresh covers the scrolled case too.
    const bool scrolled = std::exchange(_partialRefreshRequested, false);
    if (std::exchange(_fullRefreshRequested, false))
        updateView(true);
    else if (scrolled)
        _updateAfterScroll();
}

void CustomGridLayoutView::updateView(bool full)
{
    const bool recounted = _updateItemNum();
    // The sizes stand first in the condition because they must be read even when the count has
    // changed: fresh cells have no size yet, and `||` would skip the call.
    if (_updateItemSize({0, uint32_t(_items.size())}) || recounted)
        _grid->refreshView();
    // Asked for only now, as a new layout can move other items into view.
    _updateItem(_grid->getVisibleItemInterval(), full);
}

void CustomGridLayoutView::_updateAfterScroll()
{
    // Only the cells in view are measured, unless they show that the data has changed.
    Interval visible = _grid->getVisibleItemInterval();
    // Here the count comes first: if it has changed, `visible` may run past the new end and must
    // not be measured.
    if (_updateItemNum() || _updateItemSize(visible)) {
        _updateItemSize({0, uint32_t(_items.size())});
        _grid->refreshView();
        visible = _grid->getVisibleItemInterval();
    }
    _updateItem(visible, false);
}

bool CustomGridLayoutView::_updateItemNum()
{
    const unsigned count = getItemNum ? getItemNum(this) : 0;
    if (count == _grid->getItemCount())
        return false;

    // An empty interval keeps nothing, so every shown node goes to the pool before the cells are
    // rebuilt.
    if (_reuseEnabled)
        _recycleAllBut({});
    for (unsigned index = 0; index < _items.size(); ++index) {
        // Nodes of items that remain are detached without clean-up, so their actions survive the
        // move to a new cell. Going from 10 items to 7 cleans up only 7, 8 and 9.
        if (_items[index])
            _items[index]->removeFromParent(index >= count);
    }
    _items.resize(count);
    _grid->removeAllChildren();
    for (Node* item : _items) {
        Node* cell = Node::create();
        cell->setCascadeColorEnabled(true);
        cell->setCascadeOpacityEnabled(true);
        cell->addChild(item);
        _grid->pushBackItem(cell);
    }
    setScrollBarEnabled(_scrollBarEnabled);
    return true;
}

bool CustomGridLayoutView::_updateItemSize(Interval cells)
{
    bool changed = false;
    for (unsigned index = cells.first; index < cells.end; ++index) {
        const engine::Size size = getItemSize ? getItemSize(this, index) : engine::Size();
        Node* cell = _grid->getItem(index);
        changed |= cell->getContentSize() != size;
        cell->setContentSize(size);
    }
    return changed;
}

void CustomGridLayoutView::_updateItem(Interval visible, bool full)
{
    // A full refresh sends even the visible nodes through the pool, which is what gets them filled
    // again. After a scroll only those that left the view go.
    if (_reuseEnabled)
        _recycleAllBut(full ? Interval() : visible);
    // Set after the recycling, which walks the interval shown before.
    _shown = visible;
    for (unsigned index = visible.first; index < visible.end && index < _items.size(); ++index) {
        if (_items[index])
            continue;
        // The reference holds the node while it has no parent yet.
        const engine::Ref<Node> node = _obtainNode(index);
        // The hook may have refreshed this view itself.
        if (!node || index >= _items.size() || _items[index])
            continue;
        _items[index] = node;
        _grid->getItem(index)->addChild(node);
    }
}

engine::Ref<Node> CustomGridLayoutView::_obtainNode(unsigned index)
{
    if (!_reuseEnabled)
        return createItem ? createItem(this, index) : nullptr;

    engine::Ref<Node> node;
    if (!_reusePool.empty()) {
        node = std::move(_reusePool.back());
        _reusePool.pop_back();
    } else if (createReusableItem) {
        node = createReusableItem(this);
    }
    if (node)
        Maybe::call(updateReusableItem, this, node.get(), index);
    return node;
}

void CustomGridLayoutView::_recycleAllBut(Interval kept)
{
    // In ascending order onto a pool that is taken from the top: a full refresh gives item 0 the last node.
    for (size_t index = _shown.first; index < std::min<size_t>(_shown.end, _items.size()); ++index) {
        if (!_items[index] || kept.contains(index))
            continue;
        // The pool takes its reference first, so the node outlives its removal from the cell.
        _reusePool.push_back(_items[index]);
        resetItem(index);
    }
}

void CustomGridLayoutView::resetItem(unsigned index)
{
    if (index < _items.size() && _items[index])
        std::exchange(_items[index], nullptr)->removeFromParent();
}

void CustomGridLayoutView::resetAllItem()
{
    for (unsigned index = 0; index < _items.size(); ++index)
        resetItem(index);
}

void CustomGridLayoutView::setEnableReuse(bool enabled)
{
    if (std::exchange(_reuseEnabled, enabled) == enabled)
        return;
    // The two modes get their nodes from different hooks, so none is carried over. The cells stay
    // empty until the next refresh.
    resetAllItem();
    _reusePool.clear();
}

void CustomGridLayoutView::setScrollBarEnabled(bool enabled)
{
    _scrollBarEnabled = enabled;
    // The wish is stored apart from what the grid is told: an empty grid shows no bar, and the
    // wish is applied again when the count changes.
    _grid->setScrollBarEnabled(enabled && _grid->getItemCount() > 0);
}

CustomGridLayoutView::Direction CustomGridLayoutView::getDirection() const
{
    return _grid->getDirection() == engine::ScrollDirection::Horizontal ? Direction::Horizontal : Direction::Vertical;
}

void CustomGridLayoutView::_onListEvent(engine::ListEvent event)
{
    const int index = _grid->getCurSelectedIndex();
    // Negative when the touch met no item, for instance in the space between two.
    if (index < 0)
        return;
    // Both are held because the hook may remove the item or this view while it runs.
    const engine::Ref<Node> alive = this, item = _items[index];
    Maybe::call(event == engine::ListEvent::SelectionStarted ? onItemSelected : onItemUnselected, this, index,
                item.get());
}

} // namespace QVN::View
