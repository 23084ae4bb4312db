/*
 * Builds tabs from pairs of layout nodes and shows one of them as selected. In each pair the "on"
 * node goes into a holder and the "off" node becomes the look of a button. Selecting a tab, by
 * touch or by call, swaps which of the two is visible and then reports the index.
 */
#include "game/ui/buttons/StringTabView.h"

#include "game/ui/buttons/ButtonView.h"

namespace QVN::View {
namespace {

constexpr int MaxTabs = 10;

} // namespace

void StringTabView::bind()
{
    engine::Node* container = engine::Node::create();
    addChild(container);
    for (int index = 0; index < MaxTabs; ++index) {
        const std::string name = "item" + std::to_string(index);
        engine::Node* on = optionalChild(name + "_on");
        engine::Node* off = optionalChild(name + "_off");
        // The first gap ends the row: with items 0, 1 and 3 there are two tabs. A pair with both
        // nodes hidden ends it too.
        if (!on || !off || !(on->isVisible() || off->isVisible()))
            break;
        _addTab(container, on, off);
    }
    updatePosition();
}

// The references are taken by value to keep both nodes alive between leaving the old parent and
// joining the new one.
void StringTabView::_addTab(engine::Node* container, engine::Ref<engine::Node> on, engine::Ref<engine::Node> off)
{
    on->removeFromParent();
    engine::Node* holder = engine::Node::create();
    holder->addChild(on);
    container->addChild(holder);

    off->removeFromParent();
    auto* button = ButtonView::createFromWidgetReader();
    button->setNormalView(off);
    button->setSwallowsTouch(true);
    // Read before the push below, so the size is this tab's own index.
    button->pressAction = weakly(this, &StringTabView::selectTab, unsigned(_tabs.size()));
    container->addChild(button);
    _tabs.push_back({holder, on, button});
}

void StringTabView::selectTab(unsigned index)
{
    // Selecting the current tab again reports nothing.
    if (std::exchange(_selectedIndex, index) == index)
        return;
    updatePosition();
    Maybe::call(onTabSelected, index);
}

void StringTabView::updatePosition()
{
    lazyInit();
    // Starting from the first tab leaves out any space before it: tabs at 100 to 180 and 190 to
    // 270 give a width of 170.
    engine::Rect row = _tabs.empty() ? engine::Rect() : _tabs.front().on->getBoundingBox();
    for (unsigned index = 0; index < _tabs.size(); ++index) {
        _tabs[index].holder->setVisible(index == _selectedIndex);
        _tabs[index].button->setVisible(index != _selectedIndex);
        row = row.united(_tabs[index].on->getBoundingBox());
    }
    setContentSize({row.size.width, 0});
}

} // namespace QVN::View
