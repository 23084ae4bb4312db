// A row of points, one for each page, centred on the view's origin. The layout's sprites "nav_on" and "nav_off" give
// the two looks, and the distance between them the spacing.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/render/Texture.h"

namespace engine {
class Sprite;
}

namespace QVN::View {

// Owns the points and knows which one is lit. What a point is, and how it shows its state, is left
// to the two pure virtual methods.
class BaseNavigatorView : public LazilyBound<engine::Node> {
public:
    struct Param {
        unsigned navigatorPos = 0;
        unsigned size = 0;
    };
    using Look = std::pair<engine::Ref<engine::Texture>, engine::Rect>;

    void updateView(const Param& param);
    void setSize(unsigned size);
    // A position past the last point leaves none lit.
    void setNavigatorPos(unsigned position);
    Look getTextureWithRect(bool on) const;

protected:
    void bind() override;
    // Makes one point, already in the state `on`. The base class adds it to the row and places it.
    virtual engine::Node* createNavigatorPoint(unsigned index, bool on) = 0;
    // Gets only points that the same object's createNavigatorPoint made, so an override may cast
    // to that type.
    virtual void setNavigatorPointState(engine::Node* point, unsigned index, bool on) = 0;
    engine::Sprite* createSprite(bool on) const;
    float spacing() const { return _spacing; }

private:
    // Each holds its texture, so the looks outlast the two layout sprites that bind removes.
    Look _on, _off;
    float _spacing = 0;
    unsigned _navigatorPos = 0;
    std::vector<engine::Ref<engine::Node>> _points;
};

// For display only: its points are bare sprites, and a change of state swaps the texture in place.
class NavigatorView : public LayoutView<NavigatorView, BaseNavigatorView> {
public:
    static constexpr const char* Layout = "Common/NavigatorView.csb";

protected:
    engine::Node* createNavigatorPoint(unsigned index, bool on) override;
    void setNavigatorPointState(engine::Node* point, unsigned index, bool on) override;
};

// Its points are buttons. A press only reports the index; the lit point moves when setNavigatorPos
// is called.
class NavigatorButtonView : public LayoutView<NavigatorButtonView, BaseNavigatorView> {
public:
    static constexpr const char* Layout = "Common/NavigatorButtonView.csb";

    std::function<void(NavigatorButtonView*, unsigned index)> onPressPoint;

protected:
    engine::Node* createNavigatorPoint(unsigned index, bool on) override;
    void setNavigatorPointState(engine::Node* point, unsigned index, bool on) override;

private:
    void _onPress(unsigned index) { Maybe::call(onPressPoint, this, index); }
};

} // namespace QVN::View
