#include "platform/engine/widgets/Widget.h"

#include "platform/engine/scene/Sprite.h"

namespace engine {

Widget::Widget()
{
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled())
        return;
    if (!enabled) {
        events().remove(std::exchange(_listener, nullptr));
        cancelPress();
        return;
    }
    _listener = TouchListener::create();
    _listener->setSwallowsTouches(_swallows);
    _listener->onBegan = [this](Touch& touch) { return isReachableAt(touch.getLocation()) && onTouchBegan(touch); };
    _listener->onMoved = [this](Touch& touch) { onTouchMoved(touch); };
    _listener->onEnded = [this](Touch& touch) { onTouchEnded(touch); };
    _listener->onCancelled = [this](Touch& touch) { onTouchCancelled(touch); };
    events().add(_listener, this);
}

void Widget::setSwallowTouches(bool swallows)
{
    _swallows = swallows;
    if (_listener)
        _listener->setSwallowsTouches(swallows);
}

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled)
        cancelPress();
    onLookChanged();
}

void Widget::setAdaptsToContent(bool adapts)
{
    _adapts = adapts;
    adaptToContent();
}

void Widget::setContentSize(Size size)
{
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptToContent()
{
    if (const auto extent = _adapts ? contentExtent() : std::nullopt)
        Node::setContentSize(*extent);
    onSizeChanged();
}

bool Widget::isReachableAt(Vec2 location) const
{
    if (!_enabled || !isVisibleInTree() || getTouchRect().isEmpty() || !hitTest(location, getTouchRect()))
        return false;
    for (const Node* above = getParent(); above; above = above->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(above);
        if (widget && !(widget->_enabled && widget->showsChildrenAt(location)))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch& touch)
{
    _pressCancelled = false;
    setHighlighted(true);
    announce(TouchPhase::Began, touch);
    report(TouchPhase::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch)
{
    setHighlighted(!_pressCancelled && hitTest(touch.getLocation(), getTouchRect()));
    announce(TouchPhase::Moved, touch);
    report(TouchPhase::Moved);
}

void Widget::onTouchEnded(Touch& touch)
{
    const bool clicked = _highlighted;
    announce(TouchPhase::Ended, touch);
    setHighlighted(false);
    report(clicked ? TouchPhase::Ended : TouchPhase::Cancelled);
    if (!clicked)
        return;
    onClicked();
    if (const auto listener = _onClick)
        listener(this);
}

void Widget::onTouchCancelled(Touch& touch)
{
    cancelPress();
    announce(TouchPhase::Cancelled, touch);
    report(TouchPhase::Cancelled);
}

void Widget::cancelPress()
{
    _pressCancelled = true;
    setHighlighted(false);
}

void Widget::onExit()
{
    cancelPress();
    Node::onExit();
}

void Widget::setHighlighted(bool highlighted)
{
    if (std::exchange(_highlighted, highlighted) != highlighted)
        onLookChanged();
}

void Widget::announce(TouchPhase phase, Touch& touch)
{
    // Gathered first: an observer may take the tree apart.
    std::vector<Ref<Widget>> observers;
    for (Node* node = this; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node))
            observers.emplace_back(widget);
    }
    for (Widget* observer : observers)
        observer->observeTouch(phase, *this, touch);
}

void Widget::report(TouchPhase phase)
{
    if (const auto listener = _onTouch)
        listener(this, phase);
}

Sprite* Widget::addPicturePart(int localZOrder)
{
    Sprite* sprite = Sprite::create();
    sprite->setAnchorPoint({0, 0});
    addInternalChild(sprite, localZOrder);
    return sprite;
}

void Widget::showPicture(Sprite* sprite, const std::string& name, PictureKind kind)
{
    if (kind == PictureKind::Frame && !name.empty())
        sprite->setFrame(name);
    else
        sprite->setImage(name);
}

void Widget::stretchPicture(Sprite* sprite, Size size)
{
    // Stretched, the white texture of an empty sprite would show as a box.
    sprite->setContentSize(sprite->getTextureRect().isEmpty() ? Size() : size);
}

} // namespace engine
