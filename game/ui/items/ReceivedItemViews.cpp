/*
 * Builds thumbnails for received items in two ways. The draw result makes one hidden layout node
 * for each item, places them all once their number is known, and later plays a clip on each to
 * reveal it; skipping stops those clips on their last frame. The quest result keeps a copy of its
 * icons and lets a recycling grid fill its cells from that copy by index, so the copy must be
 * replaced before the grid refreshes.
 */
#include "game/ui/items/ReceivedItemViews.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::View {

using engine::Node;

namespace {

constexpr size_t ItemsPerRow = 5;
constexpr float ItemSpacing = 10, ItemScale = 0.7f;
/// The frame of one item (QuestResult/QuestResultDropItem.csb).
constexpr float ItemSide = 88;
/// A lone prize stands larger, as the draw's own result shows it.
constexpr float LoneScale = 1.5f;
constexpr engine::Size DropCellSize(81, 81);

engine::Timeline* makeAppear(Node* item)
{
    item->setVisible(true);
    // Drops a pending or running action, so that the clip does not run twice on one item.
    item->stopAllActions();
    return playTimeline(item, Common::GetItemSequenceShowView::Layout);
}

class GetResultDropItemIconView : public Node {
public:
    using IconParam = GetResultDropItemGridView::IconParam;

    static GetResultDropItemIconView* create() { return engine::make<GetResultDropItemIconView>(); }
    using Node::getContentSize;
    // An overload beside the inherited one, which the `using` above keeps from being hidden.
    static engine::Size getContentSize(const IconParam&) { return {87, 87}; }

    bool init() override
    {
        _thumbnail = Common::DropItemThumbnailView::create();
        if (!_thumbnail)
            return false;
        addChild(_thumbnail);
        return true;
    }

    void updateView(const IconParam& item)
    {
        _thumbnail->updateView({item.equipId, item.materialId});
        _thumbnail->setViewSize(getContentSize(item));
    }

private:
    Common::DropItemThumbnailView* _thumbnail = nullptr;
};

} // namespace

namespace Common {

GetItemSequenceShowView* GetItemSequenceShowView::create(int, engine::Size gridSize)
{
    auto* view = engine::make<GetItemSequenceShowView>();
    // The layer's own colour is invisible; it serves as an area to place the items in.
    view->setOpacity(0);
    view->setContentSize(gridSize);
    return view;
}

void GetItemSequenceShowView::setGridContentSize(engine::Size size)
{
    setContentSize(size);
    for (size_t index = 0; index < _items.size(); ++index) {
        _items[index]->setPosition(placeOf(index, _items.size(), size));
        _items[index]->setScale(_items.size() == 1 ? LoneScale : 1);
    }
}

engine::Vec2 GetItemSequenceShowView::placeOf(size_t index, size_t count, engine::Size area)
{
    constexpr float Pitch = ItemSide + ItemSpacing;
    // The index must be below the count, or the unsigned subtraction for the row length wraps.
    // With 7 items, index 5 opens row 1 of 2, which holds 2: its column is -0.5 and its row offset
    // 0.5 - 1, so at a pitch of 98 it stands 49 left of and 49 below the middle.
    const size_t rows = (count + ItemsPerRow - 1) / ItemsPerRow, row = index / ItemsPerRow;
    const size_t inRow = std::min(ItemsPerRow, count - row * ItemsPerRow);
    const float column = float(index % ItemsPerRow) - float(inRow - 1) / 2;
    return {area.width / 2 + Pitch * column, area.height / 2 + Pitch * (float(rows - 1) / 2 - float(row))};
}

void GetItemSequenceShowView::updateView(const Param& param)
{
    const auto gender = Model::HunterModel::getInstance()->GetHunter().gender;
    for (Node* item : std::exchange(_items, {}))
        item->removeFromParent();
    for (const unsigned id : param.equipIds)
        _addItem(EquipThumbnailView::create(id, gender));
    for (const unsigned id : param.materialIds)
        _addItem(MaterialThumbnailView::create(id));
    // Placing waits until all items are in, as each position and the lone scale depend on the
    // final count.
    setGridContentSize(getContentSize());
}

void GetItemSequenceShowView::_addItem(Node* thumbnail)
{
    Node* item = createLayout();
    Node* container = childOf(item, "container");
    // Without a thumbnail or a container nothing is listed, so the others close up with no gap.
    if (!thumbnail || !container)
        return;
    thumbnail->setAnchorPoint({0.5f, 0.5f});
    thumbnail->setScale(ItemScale);
    container->addChild(thumbnail);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setVisible(false);
    addChild(item);
    _items.emplace_back(item);
}

void GetItemSequenceShowView::showGetItemAnimation()
{
    for (Node* item : _items) {
        item->runAction(engine::act::call([this, item] {
            makeAppear(item);
            // The flag rises when the last item's call runs, which is the start of its clip and
            // not the end.
            _animationCompleted |= item == _items.back().get();
        }));
    }
}

void GetItemSequenceShowView::skipShowAnimation()
{
    // Does nothing after an earlier skip or once the last item has begun.
    if (std::exchange(_animationCompleted, true))
        return;
    for (Node* item : _items) {
        if (!item->isRunning())
            continue;
        // `makeAppear` also stops the call that `showGetItemAnimation` left pending, which would
        // otherwise start the clip over after the jump to its end.
        if (engine::Timeline* timeline = makeAppear(item))
            timeline->gotoFrameAndPause(timeline->getDuration());
    }
}

} // namespace Common

void GetResultDropItemGridView::bind()
{
    _grid = child<UIGridLayoutView>("grid");
    if (!_grid)
        return;
    _grid->setScrollBarEnabled(false);
    _grid->setSwallowTouches(false);
    _grid->reuseItems<GetResultDropItemIconView>(
        DropCellSize, _items, [this](auto* icon, unsigned index) { icon->updateView(_items[index]); });
}

void GetResultDropItemGridView::updateView(const Param& param)
{
    _items = param.items;
    lazyInit();
    if (!_grid)
        return;
    // Dropping the nodes makes the refresh fill every visible cell from the new items, even if
    // their number is the same.
    _grid->resetAllItem();
    _grid->updateView(true);
}

} // namespace QVN::View
