/*
 * Arranges items in rows or columns by grouping them into tuples of `_count`, each tuple being one
 * widget of an inner scrolling list. `_items` keeps the overall order, and item i is child i %
 * `_count` of tuple i / `_count`. Inserting or removing shifts that mapping, so it regroups
 * everything, while appending lays out two tuples at most. Laying out a tuple places its items and
 * gives it a size that includes its margins; the list then stacks the tuples. The queries go the
 * other way, from tuple rectangles back to item indexes.
 */
#include "game/ui/lists/GridLayoutView.h"

#include "game/base/debug/Assertion.h"
#include "platform/engine/widgets/OrderedItems.h"

#include <algorithm>

namespace zadurodi {

using engine::countBefore;
using engine::countBeforeNear;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

/// A fade or tint of the grid reaches every item.
void passColourOn(Node* node)
{
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
}

GridLayoutView* makeGrid(engine::ScrollDirection direction, const GridLayoutView::Parameters& parameters)
{
    auto* grid = engine::make<GridLayoutView>();
    return grid && grid->initWithParameters(direction, parameters) ? grid : nullptr;
}

} // namespace

/// The list knows which tuple was touched; this adds which of its items.
class GridLayoutView::TupleList : public engine::ListView {
public:
    std::optional<size_t> touchedPlace() const
    {
        const Node* tuple = getItem(getSelectedIndex());
        if (!tuple || !_touchStart)
            return {};
        // Tuples are anchored at their bottom-left corner, so subtracting the position gives a
        // point in the tuple's own space, where the items' boxes are.
        const Vec2 point = *_touchStart - tuple->getPosition();
        const auto& items = tuple->getChildren();
        const auto item = std::ranges::find_if(items, [&](Node* it) { return it->getBoundingBox().contains(point); });
        // Children stand in item order, so the offset is the place within the tuple. A touch in a
        // gap or margin yields nothing.
        return item == items.end() ? std::nullopt : std::optional<size_t>(item - items.begin());
    }

protected:
    void observeTouch(engine::TouchPhase phase, Widget& touched, engine::Touch& touch) override
    {
        // Stored before the base class handles the touch, as a selection listener may ask for the
        // touched item. The point is in the container's space, so later scrolling does not shift
        // it to another item.
        if (phase == engine::TouchPhase::Began)
            _touchStart = getInnerContainer()->projectToNodeSpace(touch.getLocation());
        ListView::observeTouch(phase, touched, touch);
    }

private:
    std::optional<Vec2> _touchStart;
};

GridLayoutView* GridLayoutView::create(const HorizontalParameters& parameters)
{
    return makeGrid(engine::ScrollDirection::Horizontal, parameters);
}

GridLayoutView* GridLayoutView::create(const VerticalParameters& parameters)
{
    return makeGrid(engine::ScrollDirection::Vertical, parameters);
}

bool GridLayoutView::initWithParameters(engine::ScrollDirection direction, const Parameters& parameters)
{
    // The count is a divisor throughout, so it must never be 0.
    _count = check(parameters.count >= 1) ? parameters.count : 1;
    _margin = {parameters.marginLeft, parameters.marginTop, parameters.marginRight, parameters.marginBottom};
    passColourOn(this);
    _list = engine::make<TupleList>();
    passColourOn(_list);
    _list->setDirection(direction);
    _list->setContentSize(getContentSize());
    addChild(_list);
    // Comes after the list exists, because it lays out at once.
    setSpacing(parameters.horizontalSpacing, parameters.verticalSpacing);
    return true;
}

void GridLayoutView::setContentSize(engine::Size size)
{
    Widget::setContentSize(size);
    // The size may be set before the list has been made; `initWithParameters` then copies it.
    if (_list)
        _list->setContentSize(size);
}

void GridLayoutView::removeChild(Node* child, bool cleanUp)
{
    // Items are children of their tuples and not of the grid, so they are looked up in `_items`
    // first.
    if (const int index = getIndex(child); index >= 0)
        removeItem(index, true);
    else
        Widget::removeChild(child, cleanUp);
}

void GridLayoutView::removeAllChildren(bool cleanUp)
{
    // Items leave their tuples first, so that the caller's `cleanUp` decides whether their actions
    // go on.
    for (Node* item : std::exchange(_items, {}))
        item->removeFromParent(cleanUp);
    _list->removeAllItems();
    // Walks a copy, since removal changes the child list. The inner list itself must stay, as
    // everything else works through it.
    for (Node* child : std::vector(getChildren())) {
        if (child != _list)
            Widget::removeChild(child, cleanUp);
    }
}

void GridLayoutView::pushBackItem(Node* item)
{
    if (!check(item && !item->getParent()))
        return;
    _items.emplace_back(item);
    place(_items.size() - 1);
    // The end margin moves from a full tuple to the new last one.
    if (tupleCount() > 1)
        doLayoutTuple(tupleCount() - 2);
    doLayoutTuple(tupleCount() - 1);
    _list->requestLayout();
}

void GridLayoutView::insertItem(Node* item, size_t index)
{
    if (!check(item && !item->getParent()))
        return;
    // An index past the end appends.
    _items.emplace(check(index <= _items.size()) ? _items.begin() + index : _items.end(), item);
    regroup();
}

void GridLayoutView::removeItem(size_t index, bool cleanUp)
{
    if (!check(index < _items.size()))
        return;
    _items[index]->removeFromParent(cleanUp);
    _items.erase(_items.begin() + index);
    regroup();
}

void GridLayoutView::place(size_t index)
{
    // Indexes must come in ascending order without gaps: with 5 to a tuple and two tuples present,
    // index 10 gives 10 / 5 = 2 and opens the third.
    if (index / _count == tupleCount()) {
        auto* tuple = Widget::create();
        tuple->setAnchorPoint({0, 0});
        passColourOn(tuple);
        tuple->setSwallowTouches(isSwallowTouches());
        tuple->setTouchEnabled(true);
        _list->pushBackItem(tuple);
    }
    _list->getItem(index / _count)->addChild(_items[index], 0);
}

void GridLayoutView::regroup()
{
    // Detached without clean-up, so that running actions survive the regrouping.
    for (Node* item : _items)
        item->removeFromParent(false);
    _list->removeAllItems();
    for (size_t index = 0; index < _items.size(); ++index)
        place(index);
    refreshView();
}

void GridLayoutView::refreshView()
{
    // The list spaces the tuples apart; the other spacing, between items of one tuple, is added in
    // `doLayoutTuple`.
    _list->setItemSpacing(isVertical() ? _spacing.y : _spacing.x);
    for (size_t index = 0; index < tupleCount(); ++index)
        doLayoutTuple(index);
    if (!_items.empty())
        _list->forceLayout();
}

void GridLayoutView::doLayoutTuple(size_t tupleIndex)
{
    const bool first = tupleIndex == 0;
    const bool last = tupleIndex + 1 == tupleCount();
    // Axis 0 is x and 1 is y: a vertical grid fills rows along x, a horizontal one fills columns
    // along y from the bottom up.
    const int along = isVertical() ? 0 : 1;
    const int across = 1 - along;
    // The margins at the two ends of the list belong to its first and last tuple.
    Vec2 corner =
        isVertical() ? Vec2(_margin.left, last ? _margin.bottom : 0) : Vec2(first ? _margin.left : 0, _margin.bottom);
    const float farMargin = isVertical() ? (first ? _margin.top : 0) : (last ? _margin.right : 0);

    // Say a vertical grid has one tuple, margins of 10 left, 80 bottom and 20 top, a spacing of 5
    // and two items of 100 by 50. The corner starts at (10, 80), the items begin at x 10 and 115,
    // and the tuple becomes 220 wide and 80 + 50 + 20 = 150 high.
    Node* tuple = _list->getItem(tupleIndex);
    float thickness = 0;
    for (Node* item : tuple->getChildren()) {
        const Vec2 size = item->getContentSize().vec();
        // Adding the anchor offset puts the item's bottom-left corner on `corner`, whatever its
        // anchor.
        item->setPosition(corner + item->getAnchorPointInPoints());
        corner[along] += size[along] + _spacing[along];
        thickness = std::max(thickness, size[across]);
    }
    corner[across] += thickness + farMargin;
    tuple->setContentSize(engine::Size(corner));
}

Node* GridLayoutView::getItem(size_t index) const
{
    return check(index < _items.size()) ? _items[index].get() : nullptr;
}

Node* GridLayoutView::getItemByTag(int tag) const
{
    const auto found = std::ranges::find_if(_items, [tag](const Node* item) { return item->getTag() == tag; });
    return found == _items.end() ? nullptr : found->get();
}

int GridLayoutView::getIndex(const Node* item) const
{
    const auto found = std::ranges::find_if(_items, [item](const Node* own) { return own == item; });
    return found == _items.end() ? -1 : int(found - _items.begin());
}

int GridLayoutView::getCurSelectedIndex() const
{
    const auto place = static_cast<TupleList*>(_list)->touchedPlace();
    // Place 3 in tuple 2 with 5 to a tuple is item 13.
    return place ? int(_list->getSelectedIndex() * _count + *place) : -1;
}

GridLayoutView::Interval GridLayoutView::getVisibleItemInterval() const
{
    if (_items.empty())
        return {};
    // The visible window in the container's coordinates, the same space as the tuples' boxes.
    const Rect view(-getScrollPosition(), _list->getContentSize());
    const auto isPassed = [&](const Rect& tuple) {
        // A vertical list runs downwards, so the tuples already passed lie above the window, at
        // greater y.
        return isVertical() ? tuple.minY() >= view.maxY() : tuple.maxX() <= view.minX();
    };
    // The search starts from the last answer, which is close by when the list has moved little.
    const size_t first = _firstInView = countBeforeNear(_firstInView, _list->getItems(), isPassed);
    // Few tuples are in view, so walking to the last one beats a second search.
    const auto isReached = [&](const Rect& tuple) {
        return isVertical() ? tuple.maxY() >= view.minY() : tuple.minX() <= view.maxX();
    };
    size_t end = first;
    while (end < _list->getItems().size() && isReached(_list->getItems()[end]->getBoundingBox()))
        ++end;
    // With 12 items, 5 to a tuple, tuples 1 and 2 in view give 5 up to but not including 12. If
    // every tuple is passed, the clamp still leaves the last item, 11 to 12, so the first index
    // stays valid.
    return {uint32_t(std::min(first * _count, _items.size() - 1)), uint32_t(std::min(end * _count, _items.size()))};
}

uint32_t GridLayoutView::getIndexClosestItemToPositionInCurrentView(Vec2 position) const
{
    if (_items.empty())
        return 0;
    const auto closest = [](const std::vector<Node*>& nodes, auto isBefore) {
        // A point beyond every node counts them all, and the clamp turns that into the last one.
        return std::min(countBefore(nodes, isBefore), nodes.size() - 1);
    };
    // Half the gap belongs to each neighbour. With a spacing of 10 and items at 0 to 100 and 110
    // to 210, a point at 104 is the first's and one at 105 the second's.
    const Vec2 reach = _spacing / 2.f;
    Vec2 point = position * getContentSize().vec() - getScrollPosition();
    const size_t tupleIndex = closest(_list->getItems(), [&](const Rect& tuple) {
        return isVertical() ? point.y <= tuple.minY() - reach.y : point.x >= tuple.maxX() + reach.x;
    });
    const Node* tuple = _list->getItem(tupleIndex);
    point -= tuple->getPosition();
    return tupleIndex * _count + closest(tuple->getChildren(), [&](const Rect& item) {
               return isVertical() ? point.x >= item.maxX() + reach.x : point.y >= item.maxY() + reach.y;
           });
}

void GridLayoutView::setSpacing(float horizontal, float vertical)
{
    _spacing = {horizontal, vertical};
    refreshView();
}

void GridLayoutView::setMargin(float left, float top, float right, float bottom)
{
    _margin = {left, top, right, bottom};
    refreshView();
}

void GridLayoutView::setBackGroundColorType(BackGroundColorType type)
{
    _backgroundType = type;
    applyBackground();
}

void GridLayoutView::setBackGroundColor(engine::Color color)
{
    _solidColor = color;
    applyBackground();
}

void GridLayoutView::setBackGroundColor(engine::Color start, engine::Color end)
{
    _startColor = start;
    _endColor = end;
    applyBackground();
}

void GridLayoutView::setBackGroundColorOpacity(uint8_t opacity)
{
    _backgroundOpacity = opacity;
    applyBackground();
}

void GridLayoutView::applyBackground()
{
    // No background is drawn as a colour of zero opacity. The stored opacity is untouched and
    // returns with the next type.
    const uint8_t opacity = _backgroundType == BackGroundColorType::None ? 0 : _backgroundOpacity;
    if (_backgroundType == BackGroundColorType::Gradient)
        _list->setBackgroundGradient({_startColor, opacity}, {_endColor, opacity});
    else
        _list->setBackgroundColor({_solidColor, opacity});
}

void GridLayoutView::addEventListener(std::function<void(engine::ScrollView*, engine::ScrollEvent)> listener)
{
    _list->setScrollListener(std::move(listener));
}

void GridLayoutView::addEventListener(std::function<void(engine::ListView*, engine::ListEvent)> listener)
{
    _list->setSelectionListener(std::move(listener));
}

void GridLayoutView::setSwallowTouches(bool swallows)
{
    _list->setSwallowTouches(swallows);
    // The tuples take touches themselves, so each needs the setting too; those added later copy it
    // in `place`.
    for (Node* tuple : _list->getItems())
        static_cast<Widget*>(tuple)->setSwallowTouches(swallows);
}

} // namespace zadurodi
