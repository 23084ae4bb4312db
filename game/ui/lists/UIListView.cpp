/*
 * Binds the list and the grid of a layout to an inner grid that does the actual work. Binding
 * reads the settings from placeholder nodes, puts the inner grid in their place, connects the
 * hooks and only then asks for a first full update. Owners set hooks on the outer view, and the
 * inner grid reaches them through wrappers that look each hook up at the moment of the call.
 * Access from outside goes through `items()`, which binds on first use.
 */
#include "game/ui/lists/UIListView.h"

#include "game/ui/binding/PlaceholderParams.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr engine::Rect DefaultViewRect{0, 0, 100, 100};
constexpr unsigned DefaultTuple = 6;

/// A hook of the inner grid that calls a copy of `hook`, with `owner` in place of the grid.
template <class Owner, class Result, class... Arguments>
auto forwarding(Owner* owner, const std::function<Result(Owner*, Arguments...)>& hook)
{
    // The hook is captured by reference, so one assigned after binding takes effect too. It must
    // outlive the wrapper, as a member of the outer view does.
    return [owner, &hook](CustomGridLayoutView*, Arguments... arguments) {
        // The copy keeps the callable alive even if the call replaces its own hook. An unset hook
        // gives `Result()`, such as 0 or null.
        return hook ? std::function(hook)(owner, arguments...) : Result();
    };
}

} // namespace

bool BaseItemsView::init()
{
    cascadeColorAndOpacity();
    return LazilyBound::init();
}

CustomGridLayoutView& BaseItemsView::items() const
{
    // `_items` is null before binding. As `bind` itself comes through here, the inner grid has to
    // be built before the hooks are forwarded.
    lazyInit();
    return *_items;
}

void BaseItemsView::setViewRect(const engine::Rect& rect)
{
    items().setPosition(rect.origin);
    items().setViewSize(rect.size);
}

void BaseItemsView::buildGrid(const PlaceholderParams& params, unsigned tuple, engine::Vec2 spacing)
{
    engine::Rect view = DefaultViewRect;
    if (engine::Node* placeholder = optionalChild("_viewsize")) {
        view = placeholder->getBoundingBox();
        // The box has been copied by now, as removal may destroy the placeholder.
        placeholder->removeFromParent();
    }
    const auto margin = [&](const char* key) {
        // A side's own key wins over the common one, even when it is 0. With "margin" 8 and
        // "margin_l" 2, the left margin is 2 and the others are 8.
        return params.number(key).value_or(params.number("margin").value_or(0));
    };
    using enum CustomGridLayoutView::Direction;

    _items = engine::make<CustomGridLayoutView>();
    _items->init(view.size, tuple, params.text("dir") == "h" ? Horizontal : Vertical, margin("margin_l"),
                 margin("margin_t"), margin("margin_r"), margin("margin_b"));
    _items->setPosition(view.origin);
    _items->setSpacing(spacing.x, spacing.y);
    _items->setCameraMask(getCameraMask());
    addChild(_items);
}

template <class Self>
void ItemsView<Self>::forwardHooks()
{
    auto* self = static_cast<Self*>(this);
    CustomGridLayoutView& inner = this->items();
    inner.getItemNum = forwarding(self, this->getItemNum);
    inner.getItemSize = forwarding(self, this->getItemSize);
    inner.createItem = forwarding(self, this->createItem);
    inner.createReusableItem = forwarding(self, this->createReusableItem);
    inner.updateReusableItem = forwarding(self, this->updateReusableItem);
    inner.onItemSelected = forwarding(self, this->onItemSelected);
    inner.onItemUnselected = forwarding(self, this->onItemUnselected);
}

void UIListView::bind()
{
    const PlaceholderParams params(optionalChild("_param"));
    buildGrid(params, 1, engine::Vec2(params.integer("space").value_or(0)));
    _noData = optionalChild("nodata");
    if (_noData) {
        _noData->setAnchorPoint({0.5f, 0.5f});
        _noData->setPosition(getViewRect().size.center());
        if (const auto* text = Maybe::getChildByName<engine::Text>(_noData, "Text"))
            _noDataLabel = text->getString();
    }

    forwardHooks();
    // Has to follow `forwardHooks`, which would overwrite it. Each time the grid asks for the
    // count, "nodata" is shown or hidden to match, and an unset hook counts as empty.
    items().getItemNum = [this](CustomGridLayoutView*) {
        const unsigned count = getItemNum ? getItemNum(this) : 0;
        setNoDataVisible(count == 0);
        return count;
    };
    updateView(true);
}

unsigned UIListView::getIndexClosestItemToPositionInCurrentView(float position) const
{
    const bool vertical = items().getDirection() == CustomGridLayoutView::Direction::Vertical;
    return items().getIndexClosestItemToPositionInCurrentView(vertical ? engine::Vec2(0, position)
                                                                       : engine::Vec2(position, 0));
}

void UIListView::changeNoDataLabel(const std::string& text)
{
    // Binding comes first because it reads the layout's own text into `_noDataLabel` and would
    // otherwise overwrite the new one.
    lazyInit();
    _noDataLabel = text;
    _showNoDataLabel();
}

void UIListView::setFetchFailed(bool failed)
{
    lazyInit();
    _fetchFailed = failed;
    _showNoDataLabel();
}

void UIListView::_showNoDataLabel()
{
    // The failure text does not replace `_noDataLabel`, so clearing the flag brings the label
    // back.
    Maybe::setString(Maybe::getChildByName<engine::Text>(_noData, "Text"),
                     _fetchFailed ? "読み込めませんでした。" : _noDataLabel);
}

void UIListView::setNoDataVisible(bool visible)
{
    lazyInit();
    Maybe::setVisible(_noData, visible);
}

void UIGridLayoutView::bind()
{
    const PlaceholderParams params(optionalChild("_param"));
    buildGrid(params, params.count("tuple").value_or(DefaultTuple),
              {params.number("space_h").value_or(0), params.number("space_v").value_or(0)});
    forwardHooks();
    updateView(true);
}

} // namespace QVN::View
