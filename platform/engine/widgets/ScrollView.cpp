/*
 * Scrolls children by moving an inner container that is at least as large as the view. Callers'
 * children go into the container, and layout is put off until a position or a drawing needs it. A
 * touch moves the container through drag; each update then either advances a glide, measures the
 * finger's speed or lets the content coast. Positions run from lowestPosition, which shows the top
 * and right, to zero, which shows the bottom and left. Subclasses hook in through layOutContent,
 * onReleased and onScrollFinished.
 */
#include "platform/engine/widgets/ScrollView.h"

#include "platform/engine/core/ColorMath.h"
#include "platform/engine/core/Easing.h"
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// A finger may wander this far, in points, and still tap.
constexpr float DragSlop = 10;
/// How much of a drag moves the content once it is past its end.
constexpr float OverdragShare = 0.4f;
/// The weight of the latest frame in the finger's speed.
constexpr float SpeedSmoothing = 0.6f;
// Rates of exponential decay, per second.
constexpr float Friction = 3, OverdragFriction = 30, SpringBack = 12;
// Speed in points per second and distance in points, below which coasting content is put to rest.
constexpr float RestingSpeed = 12, RestingDistance = 0.5f;

constexpr float BarThickness = 6, BarMargin = 3, BarMinLength = 32;
// The bar is solid for the first 0.5 of its 0.8 seconds and fades over the last 0.3.
constexpr float BarShownSeconds = 0.8f, BarFadeSeconds = 0.3f;

} // namespace

/// Tells its view of moves and new children, also when callers go to it directly.
class ScrollView::Container : public Node {
public:
    explicit Container(ScrollView& view) : _view(&view)
    {
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
    }

    void setPosition3D(Vec3 position) override
    {
        // A resting view sets the same position in every update. Without this check, each would
        // wake the bar and the scroll listener.
        if (position == getPosition3D())
            return;
        Node::setPosition3D(position);
        // Before the view's constructor attaches the container there is no parent, and the view is
        // not told of anything.
        if (getParent())
            _view->onContainerMoved();
    }
    void addChild(Node* child, int localZOrder) override
    {
        Node::addChild(child, localZOrder);
        if (getParent())
            _view->requestLayout();
    }
    void visit(Renderer& renderer, const Mat4& parentTransform) override
    {
        if (!isVisible())
            return;
        const Mat4 transform = parentTransform * getNodeToParentTransform();
        // The range comes from the view, and the size is checked again at each step because a
        // visit may remove children.
        const auto [first, end] = _view->childrenNearView();
        for (size_t index = first; index < end && index < getChildren().size(); ++index)
            getChildren()[index]->visit(renderer, transform);
    }

private:
    ScrollView* _view;
};

ScrollView::ScrollView() : _container(make<Container>(*this))
{
    // ScrollView's addChild would hand the container to itself, so it has to go in as an internal
    // child.
    addInternalChild(_container, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    _container->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanUp)
{
    _container->removeChild(child, cleanUp);
}

void ScrollView::removeAllChildren(bool cleanUp)
{
    _container->removeAllChildren(cleanUp);
}

const std::vector<Node*>& ScrollView::getChildren() const
{
    return _container->getChildren();
}

void ScrollView::setDirection(ScrollDirection direction)
{
    _direction = direction;
    requestLayout();
}

Node* ScrollView::getInnerContainer()
{
    layOutIfRequested();
    return _container;
}

void ScrollView::layOutIfRequested()
{
    // A child that removes itself tells nobody, but shows in the count.
    if (_layoutRequested || _laidOutCount != getChildren().size())
        forceLayout();
}

void ScrollView::forceLayout()
{
    // Cleared before the layout runs, so a request made during it is kept for the next pass.
    _layoutRequested = false;
    _laidOutCount = getChildren().size();
    layOutContent();
}

void ScrollView::setInnerContainerSize(Size size)
{
    // The wanted size is stored apart from the container's, which may be larger, so that it still
    // counts when the view shrinks.
    _innerSize = size;
    resizeContainer();
}

void ScrollView::onSizeChanged()
{
    Panel::onSizeChanged();
    resizeContainer();
    requestLayout();
}

void ScrollView::resizeContainer()
{
    _container->setContentSize(Size(glm::max(_innerSize.vec(), getContentSize().vec())));
    const Vec2 lowest = lowestPosition();
    const Vec2 before = std::exchange(_laidOutLowest, lowest);
    // Keeps the distance from the top. In a view 400 high, content growing from 1000 to 1200 moves
    // the lowest y from -600 to -800. A container at -600, showing the top, moves to -800 and
    // still shows it.
    if (lowest != before)
        _container->setPosition(clamped(_container->getPosition() + Vec2(0, lowest.y - before.y)));
}

Vec2 ScrollView::lowestPosition() const
{
    // Never above zero, which the clamp below needs for a valid range. Content that fits the view
    // gives zero and cannot move.
    return glm::min(Vec2(0), getContentSize().vec() - _container->getContentSize().vec());
}

Vec2 ScrollView::clamped(Vec2 position) const
{
    return glm::clamp(position, lowestPosition(), Vec2(0));
}

Vec2 ScrollView::axes() const
{
    using enum ScrollDirection;
    // One for an axis that scrolls and zero for one that does not, to be multiplied into
    // movements.
    return Vec2(_direction == Horizontal || _direction == Both, _direction == Vertical || _direction == Both);
}

void ScrollView::setInnerContainerPosition(Vec2 position)
{
    scrollTo(position, 0, false);
}

void ScrollView::scrollToTop(float seconds, bool attenuated)
{
    const float x = getInnerContainerPosition().x;
    scrollTo({x, lowestPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated)
{
    scrollTo({getInnerContainerPosition().x, 0}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated)
{
    scrollTo({0, getInnerContainerPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated)
{
    const float y = getInnerContainerPosition().y;
    scrollTo({lowestPosition().x, y}, seconds, attenuated);
}

void ScrollView::scrollTo(Vec2 position, float seconds, bool attenuated)
{
    // The limits used for clamping depend on the layout, so it comes first.
    layOutIfRequested();
    _velocity = Vec2(0);
    _glide.reset();
    // The target is stored unclamped, since the limits may change on the way and glide clamps it
    // at every step.
    if (seconds > 0)
        _glide = Glide{_container->getPosition(), position, seconds, 0, attenuated};
    else
        _container->setPosition(clamped(position));
}

void ScrollView::observeTouch(TouchPhase phase, Widget& touched, Touch& touch)
{
    // A touch that several widgets claim is heard once for each, so every step here is harmless when repeated.
    const auto point = projectToNodeSpace(touch.getLocation());
    // A new finger takes over from an earlier one and stops any movement. The touch already being
    // followed does not restart its drag.
    if (phase == TouchPhase::Began && point && _scrolls && isTouchEnabled() && _drag.touch != &touch) {
        _drag = {&touch, *point, *point, false};
        _velocity = _draggedThisFrame = Vec2(0);
        _glide.reset();
    }
    if (_drag.touch != &touch || phase == TouchPhase::Began)
        return;
    if (phase == TouchPhase::Moved) {
        if (point)
            drag(touched, *point);
        return;
    }
    // The drag is cleared before the hook runs, so a repeated end finds nothing to do.
    const Drag ended = std::exchange(_drag, {});
    // A cancelled touch counts as not dragged, even if it moved the content.
    const bool dragged = ended.moving && phase == TouchPhase::Ended;
    onReleased(ended.last - ended.start, dragged);
}

void ScrollView::drag(Widget& touched, Vec2 point)
{
    // Only movement along the scrolling axes counts, and once the slop is passed the drag stays
    // on, even if the finger returns.
    _drag.moving = _drag.moving || glm::length((point - _drag.start) * axes()) > DragSlop;
    if (!_drag.moving)
        return;
    if (&touched != this)
        touched.cancelPress();

    // The last point stays at the start until the drag begins, so the first step includes the
    // slop. Hearing the same move twice gives a second step of zero.
    const Vec2 step = (point - std::exchange(_drag.last, point)) * axes();
    _draggedThisFrame += step;
    const Vec2 from = getInnerContainerPosition();
    const Vec2 inside = clamped(from + step);
    const Vec2 stepInside = inside - clamped(from);
    // The part of the step inside the limits counts in full and the rest at 0.4. From y -5, a step
    // of 15 moves 5 to the edge and 10 * 0.4 beyond it, to 4. Without bouncing it stops at 0.
    _container->setPosition(_bounces ? from + stepInside + (step - stepInside) * OverdragShare : inside);
}

void ScrollView::onReleased(Vec2 /*travel*/, bool dragged)
{
    // After a real drag the speed is kept, and coast carries it on.
    if (!dragged)
        _velocity = Vec2(0);
}

void ScrollView::onEnter()
{
    Panel::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit()
{
    abandonDrag();
    Panel::onExit();
}

bool ScrollView::isClaimedWithin(const Touch& touch) const
{
    // A claimer counts if it is this view or lies anywhere below it.
    return std::ranges::any_of(events().getClaimers(touch.getId()), [this](const Node* node) {
        while (node && node != this)
            node = node->getParent();
        return node == this;
    });
}

void ScrollView::abandonDrag()
{
    // The hook runs only if there was a drag, which lets a subclass settle the content.
    if (std::exchange(_drag, {}).touch)
        onReleased({0, 0}, false);
}

void ScrollView::update(float seconds)
{
    // The finger's speed is a division by this time.
    if (seconds <= 0)
        return;
    _barSecondsLeft = std::max(0.f, _barSecondsLeft - seconds);
    // The row that was touched may have gone away, and then no end will come.
    if (_drag.touch && !isClaimedWithin(*_drag.touch))
        abandonDrag();
    // A glide goes before a finger, and a finger before coasting. The speed blends 0.4 of the old
    // with 0.6 of the new: 100 before and 10 points in 0.02 seconds, which is 500, give 340.
    if (_glide)
        glide(seconds);
    else if (_drag.touch)
        _velocity = glm::mix(_velocity, std::exchange(_draggedThisFrame, Vec2(0)) / seconds, SpeedSmoothing);
    else
        coast(seconds);
}

void ScrollView::glide(float seconds)
{
    _glide->elapsed += seconds;
    const Glide now = *_glide;
    const float progress = std::min(1.f, now.elapsed / now.seconds);
    // Reset before the container moves, so that a new scroll started by the scroll listener is not
    // wiped out. The copy keeps this step's values.
    if (progress == 1)
        _glide.reset();
    _container->setPosition(
        glm::mix(now.from, clamped(now.to), now.attenuated ? easing::cubicOut(progress) : progress));
    if (progress == 1)
        onScrollFinished();
}

void ScrollView::coast(float seconds)
{
    Vec2 position = _container->getPosition() + _velocity * seconds;
    const Vec2 inside = clamped(position);
    for (int axis : {0, 1}) {
        const float excess = position[axis] - inside[axis];
        // Exponential decay gives the same result for one long frame as for two half as long.
        // Inside the limits about 5 percent of the speed is left after a second.
        _velocity[axis] *= std::exp(-(excess == 0 ? Friction : OverdragFriction) * seconds);
        if (std::abs(_velocity[axis]) < RestingSpeed)
            _velocity[axis] = 0;
        const bool springs = _bounces && std::abs(excess) > RestingDistance;
        // An excess of 20 shrinks to about 6 in a tenth of a second. Without bouncing, or within
        // half a point, it goes straight to the edge.
        position[axis] = inside[axis] + (springs ? excess * std::exp(-SpringBack * seconds) : 0);
    }
    _container->setPosition(position);
}

void ScrollView::onContainerMoved()
{
    _barSecondsLeft = BarShownSeconds;
    if (const auto listener = _onScroll)
        listener(this, ScrollEvent::ContainerMoved);
}

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (!isVisible())
        return;
    layOutIfRequested();
    Panel::visit(renderer, parentTransform);
    // Drawn after the panel, so the bar lies over the content and outside its scissor.
    if (_barEnabled && renderer.accepts(getCameraMask()))
        drawScrollBar(renderer, parentTransform * getNodeToParentTransform());
}

void ScrollView::drawScrollBar(Renderer& renderer, const Mat4& transform) const
{
    Rgba color = _barColor * getDisplayedRgba();
    if (_barHides)
        color.a *= std::min(1.f, _barSecondsLeft / BarFadeSeconds);
    const Vec2 view = getContentSize().vec();
    // The length that can be scrolled on each axis. A locked axis gets zero and so no bar, which
    // also keeps the division below from zero.
    const Vec2 range = -lowestPosition() * axes();
    for (int axis : {0, 1}) {
        if (range[axis] <= 0 || color.a == 0)
            continue;
        Vec2 origin(view.x - BarThickness - BarMargin, BarMargin);
        Vec2 size(BarThickness);
        // The bar's share of the view is the view's share of the content: a view of 400 with a
        // range of 600 gives 160.
        size[axis] = std::max(BarMinLength, view[axis] * view[axis] / (view[axis] + range[axis]));
        // In that example the top, at y -600, puts the bar's origin at 240, and the bottom puts it
        // at 0. Clamping keeps the bar inside the view during an overdrag.
        origin[axis] = (view[axis] - size[axis]) * -clamped(_container->getPosition())[axis] / range[axis];
        renderer.drawQuad({}, Quad::of({origin, Size(size)}, {}, color.premultiplied()), transform, getGlobalZOrder());
    }
}

} // namespace engine
