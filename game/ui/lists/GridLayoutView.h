// A scrolling grid of any nodes. The items fill tuples in order: rows that stack downwards in a vertical grid, columns
// that fill upwards and stand side by side in a horizontal one.
#pragma once

#include "platform/engine/widgets/ListView.h"

namespace zadurodi {

// `_items` keeps the flat order, while `_list` holds one entry per tuple. The two are tied by
// `index / _count`: with 5 items to a tuple, item 12 belongs to tuple 2. Nearly every inline
// method here forwards to `_list`.
class GridLayoutView : public engine::Widget {
public:
    struct Parameters {
        int32_t count = 5; ///< Items in a tuple.
        float horizontalSpacing = 0, verticalSpacing = 0;
        float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    };
    // Neither type adds a field. They differ only so that the overloads of `create`, which take no
    // direction, can tell the two kinds of grid apart.
    struct HorizontalParameters : Parameters {};
    struct VerticalParameters : Parameters {};

    /// Item indices; `end` is exclusive.
    struct Interval {
        // The default interval is empty and contains no index. With `first` 5 and `end` 10 it
        // contains 5 to 9.
        uint32_t first = 0, end = 0;
        bool contains(uint32_t index) const { return index >= first && index < end; }
        bool operator==(const Interval&) const = default;
    };

    static GridLayoutView* create(const HorizontalParameters& parameters);
    static GridLayoutView* create(const VerticalParameters& parameters);
    bool initWithParameters(engine::ScrollDirection direction, const Parameters& parameters);

    void setContentSize(engine::Size size) override;
    void removeChild(engine::Node* child, bool cleanUp = true) override;
    void removeAllChildren(bool cleanUp = true) override;

    // Items

    void pushBackItem(engine::Node* item);
    void insertItem(engine::Node* item, size_t index);
    void removeItem(size_t index, bool cleanUp = true);
    /// Places the items again, as is needed after one has changed its size.
    void refreshView();

    engine::Node* getItem(size_t index) const;
    // This is the live vector, not a copy, so inserting or removing items during a loop over it
    // can invalidate the loop's iterators.
    const std::vector<engine::Ref<engine::Node>>& getItems() const { return _items; }
    size_t getItemCount() const { return _items.size(); }
    engine::Node* getItemByTag(int tag) const;
    int getIndex(const engine::Node* item) const;
    // Across the scroll direction the answer is the tuple size, even when fewer items are there;
    // along it, the number of tuples. A vertical grid of 12 items, 5 to a tuple, has 5 columns and
    // 3 rows.
    size_t getColumnCount() const { return isVertical() ? _count : tupleCount(); }
    size_t getRowCount() const { return isVertical() ? tupleCount() : _count; }
    /// The item that the latest touch began on; -1 when there is none.
    int getCurSelectedIndex() const;

    /// Whole tuples.
    Interval getVisibleItemInterval() const;
    /// `position` runs from (0, 0) to (1, 1) over the view.
    uint32_t getIndexClosestItemToPositionInCurrentView(engine::Vec2 position) const;

    // Spacing

    engine::ScrollDirection getDirection() const { return _list->getDirection(); }
    float getHorizontalSpacing() const { return _spacing.x; }
    float getVerticalSpacing() const { return _spacing.y; }
    void setSpacing(float horizontal, float vertical);
    // The single setters here and for the margin pass the current values of the other parts, so
    // every change goes through the one full setter.
    void setHorizontalSpacing(float spacing) { setSpacing(spacing, _spacing.y); }
    void setVerticalSpacing(float spacing) { setSpacing(_spacing.x, spacing); }
    const engine::Insets& getMargin() const { return _margin; }
    void setMargin(float left, float top, float right, float bottom);
    void setMarginLeft(float left) { setMargin(left, _margin.top, _margin.right, _margin.bottom); }
    void setMarginTop(float top) { setMargin(_margin.left, top, _margin.right, _margin.bottom); }
    void setMarginRight(float right) { setMargin(_margin.left, _margin.top, right, _margin.bottom); }
    void setMarginBottom(float bottom) { setMargin(_margin.left, _margin.top, _margin.right, bottom); }

    // Looks

    enum class BackGroundColorType { None, Solid, Gradient };
    void setBackGroundColorType(BackGroundColorType type);
    void setBackGroundColor(engine::Color color);
    void setBackGroundColor(engine::Color start, engine::Color end);
    void setBackGroundColorOpacity(uint8_t opacity);
    void setClippingEnabled(bool clips) { _list->setClippingEnabled(clips); }
    void setScrollBarEnabled(bool enabled) { _list->setScrollBarEnabled(enabled); }
    bool isScrollBarEnabled() const { return _list->isScrollBarEnabled(); }
    void setScrollBarAutoHideEnabled(bool hides) { _list->setScrollBarAutoHideEnabled(hides); }

    // Touches and scrolling

    void addEventListener(std::function<void(engine::ScrollView*, engine::ScrollEvent)> listener);
    void addEventListener(std::function<void(engine::ListView*, engine::ListEvent)> listener);
    void setSwallowTouches(bool swallows);
    bool isSwallowTouches() const { return _list->isSwallowTouches(); }
    void setBounceEnabled(bool bounces) { _list->setBounceEnabled(bounces); }
    bool getEnableScroll() const { return _list->isScrollEnabled(); }
    void setEnableScroll(bool enabled) { _list->setScrollEnabled(enabled); }

    void jumpToTop() { _list->jumpToTop(); }
    void jumpToBottom() { _list->jumpToBottom(); }
    void jumpToLeft() { _list->jumpToLeft(); }
    void jumpToRight() { _list->jumpToRight(); }
    // The list knows only tuples, so the division picks the tuple that holds the item. With 5 to a
    // tuple, items 10 to 14 all lead to tuple 2.
    void jumpToItem(size_t index) { _list->jumpToItem(index / _count); }
    void scrollToTop(float seconds, bool attenuated) { _list->scrollToTop(seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { _list->scrollToBottom(seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { _list->scrollToLeft(seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { _list->scrollToRight(seconds, attenuated); }
    void scrollToItem(size_t index, float seconds) { _list->scrollToItem(index / _count, seconds); }

    engine::Node* getInnerContainer() const { return _list->getInnerContainer(); }
    engine::Vec2 getScrollPosition() const { return _list->getInnerContainerPosition(); }
    void setScrollPosition(engine::Vec2 position) { _list->setInnerContainerPosition(position); }
    // There is one slot, so a second save replaces the first. Loading before any save moves the
    // inner container to its initial value, the zero position.
    void saveScrollPosition() { _savedPosition = getScrollPosition(); }
    void loadScrollPosition() { setScrollPosition(_savedPosition); }

private:
    class TupleList;

    // Any direction other than `Vertical` is treated as horizontal.
    bool isVertical() const { return getDirection() == engine::ScrollDirection::Vertical; }
    size_t tupleCount() const { return _list->getItems().size(); }
    void place(size_t index);
    void regroup();
    void doLayoutTuple(size_t tupleIndex);
    void applyBackground();

    // Null until the view is initialised. The inline methods above use it without a check,
    // `getDirection` and the row and column counts included, so none of them may be called
    // earlier.
    engine::ListView* _list = nullptr;
    // Holds a strong reference to each item, which therefore lives at least as long as it stands
    // here.
    std::vector<engine::Ref<engine::Node>> _items;
    // A divisor in `jumpToItem` and `scrollToItem`, so it must stay above zero.
    size_t _count = 5;
    // Mutable, so that a const query can update it.
    mutable size_t _firstInView = 0; ///< Of the tuples, when last asked.
    engine::Vec2 _spacing{0}, _savedPosition{0};
    engine::Insets _margin;
    BackGroundColorType _backgroundType = BackGroundColorType::None;
    engine::Color _solidColor, _startColor, _endColor;
    uint8_t _backgroundOpacity = 255;
};

} // namespace zadurodi
