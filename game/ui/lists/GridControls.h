/*
 * Gives a view that wraps a grid the grid's scrolling, spacing, margin and position calls, so that
 * its owner need not reach for the grid itself. Each call asks the virtual `grid()` for the target
 * and passes its arguments on unchanged; nothing is stored here. The deriving view must therefore
 * have made its grid before any of these is used.
 */
#pragma once

#include "game/ui/lists/GridLayoutView.h"

namespace QVN::View {

/// The scrolling and spacing operations of a view that is built round a grid. None of them refreshes the items.
class GridControls {
public:
    bool getEnableScroll() const { return grid().getEnableScroll(); }
    void setEnableScroll(bool enabled) { grid().setEnableScroll(enabled); }
    bool isSwallowTouches() const { return grid().isSwallowTouches(); }
    void setSwallowTouches(bool swallows) { grid().setSwallowTouches(swallows); }

    float getHorizontalSpacing() const { return grid().getHorizontalSpacing(); }
    float getVerticalSpacing() const { return grid().getVerticalSpacing(); }
    // Sets both in one go, so the tuples are laid out once. Positions change, but an owner whose
    // visible items change with them still has to refresh its nodes.
    void setSpacing(float horizontal, float vertical) { grid().setSpacing(horizontal, vertical); }
    void setHorizontalSpacing(float spacing) { grid().setHorizontalSpacing(spacing); }
    void setVerticalSpacing(float spacing) { grid().setVerticalSpacing(spacing); }

    float getMarginLeft() const { return grid().getMargin().left; }
    float getMarginTop() const { return grid().getMargin().top; }
    float getMarginRight() const { return grid().getMargin().right; }
    float getMarginBottom() const { return grid().getMargin().bottom; }
    // Like the spacing, all four sides cost one new layout together.
    void setMargin(float left, float top, float right, float bottom) { grid().setMargin(left, top, right, bottom); }
    void setMarginLeft(float margin) { grid().setMarginLeft(margin); }
    void setMarginTop(float margin) { grid().setMarginTop(margin); }
    void setMarginRight(float margin) { grid().setMarginRight(margin); }
    void setMarginBottom(float margin) { grid().setMarginBottom(margin); }

    void jumpToTop() { grid().jumpToTop(); }
    void jumpToBottom() { grid().jumpToBottom(); }
    void jumpToLeft() { grid().jumpToLeft(); }
    void jumpToRight() { grid().jumpToRight(); }
    void jumpToItem(unsigned index) { grid().jumpToItem(index); }
    void scrollToTop(float seconds, bool attenuated) { grid().scrollToTop(seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { grid().scrollToBottom(seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { grid().scrollToLeft(seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { grid().scrollToRight(seconds, attenuated); }
    void scrollToItem(unsigned index, float seconds) { grid().scrollToItem(index, seconds); }

    engine::Vec2 getScrollPosition() const { return grid().getScrollPosition(); }
    void setScrollPosition(engine::Vec2 position) { grid().setScrollPosition(position); }
    void saveScrollPosition() { grid().saveScrollPosition(); }
    void loadScrollPosition() { grid().loadScrollPosition(); }
    engine::Node* getInnerContainer() const { return grid().getInnerContainer(); }
    /// `position` runs from (0, 0) to (1, 1) over the view.
    unsigned getIndexClosestItemToPositionInCurrentView(engine::Vec2 position) const
    {
        // An empty grid also answers 0, so check the item count before using the result as an
        // index.
        return grid().getIndexClosestItemToPositionInCurrentView(position);
    }

protected:
    // Protected and not virtual: a view cannot be deleted through a pointer to this class, which
    // is only mixed in.
    ~GridControls() = default;
    // Const but handing out a mutable grid, so that the const getters and the setters above can
    // share it.
    virtual zadurodi::GridLayoutView& grid() const = 0;
};

} // namespace QVN::View
