// A clipping panel whose children lie in a larger container that a finger drags.
//
// The container's position is that of its lower-left corner, so it is at most 0, and the top of the content shows at
// view height - container height. A change of either size keeps the distance from the top left.
#pragma once

#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/ScrollDirection.h"

namespace engine {

enum class ScrollEvent {
    ContainerMoved = 9 ///< After every move, jumps included.
};

class ScrollView : public Panel {
public:
    static ScrollView* create() { return make<ScrollView>(); }
    ScrollView();

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return _direction; }
    /// Off, a finger no longer scrolls but still selects.
    void setScrollEnabled(bool enabled) { _scrolls = enabled; }
    bool isScrollEnabled() const { return _scrolls; }
    void setBounceEnabled(bool bounces) { _bounces = bounces; }
    void setScrollListener(std::function<void(ScrollView*, ScrollEvent)> listener) { _onScroll = std::move(listener); }

    void setScrollBarEnabled(bool enabled) { _barEnabled = enabled; }
    bool isScrollBarEnabled() const { return _barEnabled; }
    void setScrollBarAutoHideEnabled(bool hides) { _barHides = hides; }
    void setScrollBarColor(Color color) { _barColor = Rgba(color, _barColor.a); }
    void setScrollBarOpacity(uint8_t opacity) { _barColor.a = opacity; }

    Node* getInnerContainer();
    /// The container is never smaller than the view.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() { return getInnerContainer()->getContentSize(); }
    /// Jumps there, or as near as the content allows.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() { return getInnerContainer()->getPosition(); }

    void jumpToTop() { scrollToTop(0, false); }
    void jumpToBottom() { scrollToBottom(0, false); }
    void jumpToLeft() { scrollToLeft(0, false); }
    void jumpToRight() { scrollToRight(0, false); }
    /// An attenuated scroll slows down towards its end.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollTo(Vec2 position, float seconds, bool attenuated);

    /// Lays the content out before it is next drawn or measured.
    void requestLayout() { _layoutRequested = true; }
    void forceLayout();

    // Children go to the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanUp = true) override;
    void removeAllChildren(bool cleanUp = true) override;
    const std::vector<Node*>& getChildren() const override;

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

protected:
    void observeTouch(TouchPhase phase, Widget& touched, Touch& touch) override;
    void onSizeChanged() override;
    /// Places the children and sizes the container.
    virtual void layOutContent() {}
    /// The first child that needs drawing, and the one after the last.
    virtual std::pair<size_t, size_t> childrenNearView() const { return {0, getChildren().size()}; }
    /// The finger has let go, `travel` from where it began.
    virtual void onReleased(Vec2 travel, bool dragged);
    /// A timed scroll has reached its end.
    virtual void onScrollFinished() {}

    void layOutIfRequested();
    /// The lowest position of the container; the highest is (0, 0).
    Vec2 lowestPosition() const;

private:
    class Container;
    struct Drag {
        Ref<Touch> touch;
        Vec2 start{0}, last{0};
        bool moving = false;
    };
    struct Glide {
        Vec2 from, to;
        float seconds, elapsed;
        bool attenuated;
    };

    Vec2 axes() const;
    Vec2 clamped(Vec2 position) const;
    void resizeContainer();
    void drag(Widget& touched, Vec2 point);
    bool isClaimedWithin(const Touch& touch) const;
    void abandonDrag();
    void glide(float seconds);
    void coast(float seconds);
    void onContainerMoved();
    void drawScrollBar(Renderer& renderer, const Mat4& transform) const;

    Node* _container;
    Size _innerSize;
    Vec2 _laidOutLowest{0};
    size_t _laidOutCount = 0;
    ScrollDirection _direction = ScrollDirection::Vertical;
    bool _scrolls = true, _bounces = false, _barEnabled = true, _barHides = true, _layoutRequested = false;
    Rgba _barColor{255, 255, 255, 110};
    float _barSecondsLeft = 0;
    Drag _drag;
    std::optional<Glide> _glide;
    Vec2 _velocity{0}, _draggedThisFrame{0};
    std::function<void(ScrollView*, ScrollEvent)> _onScroll;
};

} // namespace engine
