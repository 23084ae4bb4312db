#include "game/ui/items/ReceivedItemViews.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::View {

using engine::Node;

namespace {

constexpr int ItemsPerRow = 5;
constexpr float ItemSpacing = 10, ItemScale = 0.7f;
constexpr engine::Size DropCellSize(81, 81);

engine::Timeline* makeAppear(Node* item)
{
    item->setVisible(true);
    item->stopAllActions();
    return playTimeline(item, Common::GetItemSequenceShowView::Layout);
}

class GetResultDropItemIconView : public Node {
public:
    using IconParam = GetResultDropItemGridView::IconParam;

    static GetResultDropItemIconView* create() { return engine::make<GetResultDropItemIconView>(); }
    using Node::getContentSize;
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
    view->setOpacity(0);
    view->createGetItemViews(gridSize);
    return view;
}

void GetItemSequenceShowView::createGetItemViews(engine::Size gridSize)
{
    using zadurodi::GridLayoutView;
    _grid = GridLayoutView::create(GridLayoutView::VerticalParameters{{ItemsPerRow, ItemSpacing, ItemSpacing}});
    _grid->setAnchorPoint({0, 0});
    _grid->setContentSize(gridSize);
    addChild(_grid);
}

void GetItemSequenceShowView::setGridContentSize(engine::Size size)
{
    setContentSize(size);
    _grid->setContentSize(size);
}

void GetItemSequenceShowView::updateView(const Param& param)
{
    const auto gender = Model::HunterModel::getInstance()->GetHunter().gender;
    _grid->removeAllChildren();
    for (const unsigned id : param.equipIds)
        _addItem(EquipThumbnailView::create(id, gender));
    for (const unsigned id : param.materialIds)
        _addItem(MaterialThumbnailView::create(id));
}

void GetItemSequenceShowView::_addItem(Node* thumbnail)
{
    Node* item = createLayout();
    Node* container = childOf(item, "container");
    if (!thumbnail || !container)
        return;
    thumbnail->setAnchorPoint({0.5f, 0.5f});
    thumbnail->setScale(ItemScale);
    container->addChild(thumbnail);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setVisible(false);
    _grid->pushBackItem(item);
}

void GetItemSequenceShowView::showGetItemAnimation()
{
    for (Node* item : _grid->getItems()) {
        item->runAction(engine::act::call([this, item] {
            makeAppear(item);
            _animationCompleted |= item == _grid->getItems().back();
        }));
    }
}

void GetItemSequenceShowView::skipShowAnimation()
{
    if (std::exchange(_animationCompleted, true))
        return;
    for (Node* item : _grid->getItems()) {
        if (!item->isRunning())
            continue;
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
    _grid->resetAllItem();
    _grid->updateView(true);
}

} // namespace QVN::View
