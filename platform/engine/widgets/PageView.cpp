/*
 * Lays pages side by side, each as large as the view, and turns between them by scrolling the
 * container. Every turn goes through turnTo, which records the current page before it moves, so
 * the index already names the target during the glide. A release picks a page and glides to it.
 */
#include "platform/engine/widgets/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float TurnSeconds = 0.3f;
constexpr float DefaultThresholdShare = 0.25f;

} // namespace

PageView::PageView()
{
    setDirection(ScrollDirection::Horizontal);
    setScrollBarEnabled(false);
}

int PageView::getCurrentPageIndex() const
{
    // The lower bound is applied last, so a view without pages gives 0 and not -1.
    return std::max(0, std::min(_current, getPageCount() - 1));
}

void PageView::removeAllChildren(bool cleanUp)
{
    ScrollView::removeAllChildren(cleanUp);
    _current = 0;
    jumpToLeft();
}

void PageView::scrollToPage(int index)
{
    turnTo(index, TurnSeconds);
}

void PageView::jumpToPage(int index)
{
    // Zero seconds starts no glide, so the page listener does not run after a jump.
    turnTo(index, 0);
}

void PageView::turnTo(int index, float seconds)
{
    if (index < 0 || index >= getPageCount())
        return;
    layOutIfRequested();
    _current = index;
    scrollTo(positionOfPage(index), seconds, true);
}

Vec2 PageView::positionOfPage(int index) const
{
    // The container moves left to show later pages: page 2 at a width of 320 needs x -640.
    return {-index * getContentSize().width, 0};
}

void PageView::layOutContent()
{
    const Size size = getContentSize();
    float left = 0;
    for (Node* page : getPages()) {
        page->setContentSize(size);
        page->setPosition(Vec2(left, 0) + page->getAnchorPointInPoints());
        left += size.width;
    }
    setInnerContainerSize({left, size.height});
}

void PageView::onReleased(Vec2 travel, bool dragged)
{
    int page = getCurrentPageIndex();
    // A drag to the left has negative travel and leads to the next page. However long it is, it
    // turns one page at most.
    if (dragged && std::abs(travel.x) > _threshold.value_or(getContentSize().width * DefaultThresholdShare))
        page = std::max(0, std::min(page + (travel.x < 0 ? 1 : -1), getPageCount() - 1));
    // A tap on a page at rest is no turn.
    if (dragged || getInnerContainerPosition() != positionOfPage(page))
        scrollToPage(page);
}

void PageView::onScrollFinished()
{
    if (const auto listener = _onPage)
        listener(this);
}

} // namespace engine
