// A grid fed by hooks. Every item has an empty cell, which keeps the layout right; only the visible ones get a node.
// A scrolling frame costs the same however many items there are.
#pragma once

#include "game/ui/lists/GridControls.h"

namespace QVN::View {

/// What a list asks of its owner. An empty hook means no items, no size, no node.
template <class List>
struct ItemHooks {
    std::function<unsigned(List*)> getItemNum;
    std::function<engine::Size(List*, unsigned index)> getItemSize;
    /// With reuse off: runs once, when the item first comes into view.
    std::function<engine::Node*(List*, unsigned index)> createItem;
    /// With reuse on: a node without data, and the filling of a new or recycled one.
    std::function<engine::Node*(List*)> createReusableItem;
    std::function<void(List*, engine::Node* item, unsigned index)> updateReusableItem;
    /// A touch began on the item.
    std::function<void(List*, unsigned index, engine::Node* item)> onItemSelected;
    /// The tap: the touch ended on the item without having scrolled.
    std::function<void(List*, unsigned index, engine::Node* item)> onItemUnselected;
};

class CustomGridLayoutView : public engine::Node, public GridControls, public ItemHooks<CustomGridLayoutView> {
public:
    enum class Direction { Horizontal, Vertical };

    using Node::init;
    virtual bool init(engine::Size viewSize, unsigned tuple, Direction direction, float left, float top, float right,
                      float bottom);
    void onEnter() override;
    void update(float seconds) override;

    /// Reads the count and the sizes again. With reuse on, `full` also fills the items that stayed in view again.
    void updateView(bool full);
    /// A full refresh in the next frame.
    void requestUpdate() { _fullRefreshRequested = true; }
    /// Drops the item's node, so that the next refresh makes a new one.
    void resetItem(unsigned index);
    void resetAllItem();

    void setEnableReuse(bool enabled);
    bool getEnableReuse() const { return _reuseEnabled; }
    void setScrollBarEnabled(bool enabled);
    engine::Size getViewSize() const { return _grid->getContentSize(); }
    void setViewSize(engine::Size size) { _grid->setContentSize(size); }
    Direction getDirection() const;

    zadurodi::GridLayoutView& grid() const override { return *_grid; }

private:
    using Interval = zadurodi::GridLayoutView::Interval;

    void _updateAfterScroll();
    bool _updateItemNum();
    bool _updateItemSize(Interval cells);
    void _updateItem(Interval visible, bool full);
    engine::Ref<engine::Node> _obtainNode(unsigned index);
    void _recycleAllBut(Interval kept);
    void _onListEvent(engine::ListEvent event);

    zadurodi::GridLayoutView* _grid = nullptr;
    std::vector<engine::Ref<engine::Node>> _items, _reusePool;
    Interval _shown; ///< With reuse on, no item outside it has a node.
    bool _reuseEnabled = false, _scrollBarEnabled = true;
    bool _fullRefreshRequested = false, _partialRefreshRequested = false;
};

} // namespace QVN::View
