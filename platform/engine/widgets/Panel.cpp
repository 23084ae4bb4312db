/*
 * Draws a clipped or unclipped container with a colour, gradient or picture behind its children.
 * visit draws the colour first and the contents after it, inside one scissor when clipping is on.
 * Size changes stretch the picture and centre the registered children again.
 */
#include "platform/engine/widgets/Panel.h"

#include "platform/engine/core/ColorMath.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

Panel::Panel()
{
    setAnchorPoint({0, 0});
}

void Panel::setBackgroundGradient(Rgba top, Rgba bottom)
{
    _top = top;
    _bottom = bottom;
}

void Panel::setBackgroundImage(const std::string& name, PictureKind kind, const Insets& slices)
{
    if (!_image)
        _image = addPicturePart(-1);
    showPicture(_image, name, kind);
    _image->setSliceInsets(slices);
    stretchPicture(_image, getContentSize());
}

void Panel::keepCentered(Node* child)
{
    _centered.push_back(child);
    // The qualified call runs this class's step alone, without the extra work of a subclass's
    // override.
    Panel::onSizeChanged();
}

void Panel::onSizeChanged()
{
    if (_image)
        stretchPicture(_image, getContentSize());
    // Node's own list is meant here, as a subclass may return other children from getChildren.
    for (Node* child : Node::getChildren()) {
        // Shifting by the distance between the two centres works for any anchor. With the panel's
        // centre at 200 and the box's at 50, a position of 30 becomes 180.
        if (std::ranges::find(_centered, child) != _centered.end())
            child->setPosition(child->getPosition() + getContentSize().center() - child->getBoundingBox().center());
    }
}

bool Panel::showsChildrenAt(Vec2 location) const
{
    return !_clips || hitTest(location, {{0, 0}, getContentSize()});
}

void Panel::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (!isVisible())
        return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    // Read once, so that push and pop match even if a child changes the setting while it is
    // visited.
    const bool clips = _clips;
    if (clips)
        renderer.pushScissor({{0, 0}, getContentSize()}, transform);
    drawBackgroundColor(renderer, transform);
    visitContents(renderer, transform);
    if (clips)
        renderer.popScissor();
}

void Panel::drawBackgroundColor(Renderer& renderer, const Mat4& transform) const
{
    if ((_top.a == 0 && _bottom.a == 0) || !renderer.accepts(getCameraMask()))
        return;
    Quad quad = Quad::of({{0, 0}, getContentSize()}, {}, (_top * getDisplayedRgba()).premultiplied());
    // The quad starts with the top colour at all corners, and the lower two are replaced to make
    // the gradient.
    quad.bottomLeft.color = quad.bottomRight.color = (_bottom * getDisplayedRgba()).premultiplied();
    renderer.drawQuad({}, quad, transform, getGlobalZOrder());
}

} // namespace engine
