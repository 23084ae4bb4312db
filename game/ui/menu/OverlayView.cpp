/*
 * Finds the two bars in the layout, pins them to the window's edges and computes the area between
 * them. The getters run `lazyInit` first, so callers need not wait for binding.
 */
#include "game/ui/menu/OverlayView.h"

#include "platform/engine/scene/Director.h"

namespace QVN::View::Common {

void OverlayView::bind()
{
    _header = child<HeaderView>("Header");
    _footer = child<FooterView>("Footer");
    updateContentPosition();
}

HeaderView* OverlayView::getHeader() const
{
    lazyInit();
    return _header;
}

FooterView* OverlayView::getFooter() const
{
    lazyInit();
    return _footer;
}

void OverlayView::updateContentPosition()
{
    if (HeaderView* header = getHeader())
        header->setPositionY(engine::director().getWinSize().height);
    if (FooterView* footer = getFooter())
        footer->setPositionY(0);
}

// With a window 1136 high and a footer of 100, 1136 - 160 - 100 leaves 876.
float OverlayView::getInsideHeight()
{
    return engine::director().getWinSize().height - HeaderView::getHeaderHeight() - FooterView::getFooterHeight();
}

engine::Rect OverlayView::getInsideRect()
{
    return {0, FooterView::getFooterHeight(), engine::director().getWinSize().width, getInsideHeight()};
}

} // namespace QVN::View::Common
