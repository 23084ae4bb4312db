#pragma once

#include "platform/engine/widgets/ScrollView.h"

namespace engine {

/// Shows one child, a page, at a time. Pages lie side by side and take the view's size.
class PageView : public ScrollView {
public:
    static PageView* create() { return make<PageView>(); }
    PageView();

    void addPage(Node* page) { addChild(page); }
    void removeAllPages() { removeAllChildren(); }
    void removeAllChildren(bool cleanUp = true) override;
    const std::vector<Node*>& getPages() const { return getChildren(); }
    int getPageCount() const { return int(getPages().size()); }
    /// The page shown, or the one being scrolled to.
    int getCurrentPageIndex() const;

    /// An unknown index does nothing.
    void scrollToPage(int index);
    void jumpToPage(int index);
    /// How far a drag must go to turn the page; a quarter of the width unless set.
    void setScrollThreshold(float points) { _threshold = points; }
    /// Runs whenever a scroll comes to rest on a page, even on the one it started from.
    void setPageListener(std::function<void(PageView*)> listener) { _onPage = std::move(listener); }

protected:
    void layOutContent() override;
    void onReleased(Vec2 travel, bool dragged) override;
    void onScrollFinished() override;

private:
    void turnTo(int index, float seconds);
    Vec2 positionOfPage(int index) const;

    int _current = 0;
    std::optional<float> _threshold;
    std::function<void(PageView*)> _onPage;
};

} // namespace engine
