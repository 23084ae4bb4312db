// The list and the grid that layouts place. "_viewsize" gives the visible area, "_param" the direction, spacing and
// margins, and a list shows "nodata" while it is empty. The usual owner says, in its `bind`:
//
//     _list = child<UIListView>("list");
//     _list->reuseItems<RowView>({630, 142}, _rows, [this](RowView* row, unsigned i) { row->updateView(_rows[i]); });
//     _list->setOnTap([this](unsigned i) { Maybe::call(onSelect, _rows[i]); });
//
// and calls `_list->updateView(true)` whenever `_rows` has changed. An item's origin is its cell's lower-left corner.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/lists/CustomGridLayoutView.h"

namespace QVN::View {

class PlaceholderParams;

/// What the list and the grid share.
class BaseItemsView : public LazilyBound<engine::Node>, public GridControls {
public:
    bool init() override;

    void updateView(bool full) { items().updateView(full); }
    void requestUpdate() { items().requestUpdate(); }
    void resetItem(unsigned index) { items().resetItem(index); }
    void resetAllItem() { items().resetAllItem(); }
    void setEnableReuse(bool enabled) { items().setEnableReuse(enabled); }
    bool getEnableReuse() const { return items().getEnableReuse(); }
    void setScrollBarEnabled(bool enabled) { items().setScrollBarEnabled(enabled); }
    void setViewRect(const engine::Rect& rect);
    engine::Rect getViewRect() const { return {items().getPosition(), items().getViewSize()}; }

protected:
    CustomGridLayoutView& items() const;
    zadurodi::GridLayoutView& grid() const override { return items().grid(); }
    void buildGrid(const PlaceholderParams& params, unsigned tuple, engine::Vec2 spacing);

private:
    CustomGridLayoutView* _items = nullptr;
};

/// Adds the hooks, which take `Self`.
template <class Self>
class ItemsView : public LayoutView<Self, BaseItemsView>, public ItemHooks<Self> {
public:
    /// Switches reuse on, with one `Item::create()` of `size` for each element of `data`, which must outlive this view.
    template <class Item, class Container>
    void reuseItems(engine::Size size, const Container& data, std::function<void(Item*, unsigned index)> fill)
    {
        this->setEnableReuse(true);
        this->getItemNum = [&data](Self*) { return unsigned(data.size()); };
        this->getItemSize = [size](Self*, unsigned) { return size; };
        this->createReusableItem = [](Self*) { return Item::create(); };
        this->updateReusableItem = [fill = std::move(fill)](Self*, engine::Node* item, unsigned index) {
            fill(static_cast<Item*>(item), index);
        };
    }

    void setOnTap(std::function<void(unsigned index)> action)
    {
        this->onItemUnselected = [action = std::move(action)](Self* self, unsigned index, engine::Node*) {
            // The data may have shrunk since the last refresh.
            if (self->getItemNum && index < self->getItemNum(self))
                action(index);
        };
    }

protected:
    /// Lets the inner grid ask this view's hooks, whatever they are at the time.
    void forwardHooks();
};

class UIListView : public ItemsView<UIListView> {
public:
    static constexpr const char* Layout = "Common/ListView.csb";

    /// `position` runs from 0 to 1 along the view.
    unsigned getIndexClosestItemToPositionInCurrentView(float position) const;
    void changeNoDataLabel(const std::string& text);
    void setNoDataVisible(bool visible);
    /// While a fetch has failed, an empty list says so rather than that there is nothing to show.
    void setFetchFailed(bool failed);

protected:
    void bind() override;

private:
    void _showNoDataLabel();

    engine::Node* _noData = nullptr;
    std::string _noDataLabel;
    bool _fetchFailed = false;
};

class UIGridLayoutView : public ItemsView<UIGridLayoutView> {
public:
    static constexpr const char* Layout = "Common/GridLayoutView.csb";

protected:
    void bind() override;
};

} // namespace QVN::View
