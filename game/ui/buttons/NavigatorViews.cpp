/*
 * Keeps a row of points in step with a page count and a current page, with one point lit. Binding
 * reads the two looks and the spacing from the layout's sprites, and setSize then adds or removes
 * points at the end of the row and centres it. The base class decides when a point is made or
 * changes state; the subclasses decide whether it is a sprite or a button.
 */
#include "game/ui/buttons/NavigatorViews.h"

#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN::View {

using engine::Node;
using engine::Sprite;

void BaseNavigatorView::bind()
{
    auto* on = child<Sprite>("nav_on");
    auto* off = child<Sprite>("nav_off");
    if (on && off) {
        _on = {on->getTexture(), on->getTextureRect()};
        _off = {off->getTexture(), off->getTextureRect()};
        _spacing = std::abs(on->getPositionX() - off->getPositionX());
        on->removeFromParent();
        off->removeFromParent();
    }
    // Comes last, because new points take their look and spacing from the fields set above.
    setSize(1);
}

void BaseNavigatorView::updateView(const Param& param)
{
    // The size goes first: setNavigatorPos does nothing while the row is empty.
    setSize(param.size);
    setNavigatorPos(param.navigatorPos);
}

void BaseNavigatorView::setSize(unsigned size)
{
    lazyInit();
    for (; _points.size() > size; _points.pop_back())
        _points.back()->removeFromParent();
    for (unsigned index = _points.size(); index < size; ++index)
        addChild(_points.emplace_back(createNavigatorPoint(index, index == _navigatorPos)));
    // Centres the row on 0. With a spacing of 20, three points lie at -20, 0 and 20, and four at
    // -30, -10, 10 and 30.
    for (unsigned index = 0; index < size; ++index)
        _points[index]->setPosition(_spacing * (index - (size - 1) / 2.f), 0);
    // Pulls the position back to the last point after shrinking. For size 0 the subtraction wraps,
    // but setNavigatorPos returns at once on an empty row and the old position stays.
    if (_navigatorPos >= size)
        setNavigatorPos(size - 1);
}

void BaseNavigatorView::setNavigatorPos(unsigned position)
{
    lazyInit();
    if (_points.empty() || position == _navigatorPos)
        return;
    // The exchange yields the old position first, so a move from 2 to 4 puts out 2 and lights 4.
    // An old position beyond a shortened row is skipped.
    for (const unsigned index : {std::exchange(_navigatorPos, position), position}) {
        if (index < _points.size())
            setNavigatorPointState(_points[index], index, index == position);
    }
}

BaseNavigatorView::Look BaseNavigatorView::getTextureWithRect(bool on) const
{
    lazyInit();
    return on ? _on : _off;
}

Sprite* BaseNavigatorView::createSprite(bool on) const
{
    const auto [texture, rect] = getTextureWithRect(on);
    return Sprite::createWithTexture(texture, rect);
}

Node* NavigatorView::createNavigatorPoint(unsigned, bool on)
{
    return createSprite(on);
}

void NavigatorView::setNavigatorPointState(Node* point, unsigned, bool on)
{
    const auto [texture, rect] = getTextureWithRect(on);
    static_cast<Sprite*>(point)->setTexture(texture);
    static_cast<Sprite*>(point)->setTextureRect(rect);
}

Node* NavigatorButtonView::createNavigatorPoint(unsigned index, bool on)
{
    constexpr float FingerHeight = 72;
    auto* button = ButtonView::createFromWidgetReader();
    button->setNormalView(createSprite(on));
    // A dot alone is too small for a finger, so each takes the gap round it.
    Node* area = Node::create();
    // As wide as the spacing, so neighbouring areas meet without overlapping.
    area->setContentSize({spacing(), FingerHeight});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(button->getContentSize().vec() / 2.f);
    button->addChild(area);
    button->setTouchRectNode(area);
    button->setSwallowsTouch(true);
    // The index can be fixed here because points come and go only at the end of the row.
    button->pressAction = weakly(this, &NavigatorButtonView::_onPress, index);
    return button;
}

void NavigatorButtonView::setNavigatorPointState(Node* point, unsigned, bool on)
{
    static_cast<ButtonView*>(point)->setNormalView(createSprite(on));
}

} // namespace QVN::View
