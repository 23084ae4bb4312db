#include "game/ui/status/HunterStatusPageView.h"

#include <cmath>

namespace QVN::View {

namespace {

constexpr float PageWidth = 640, TurnDistance = 50;
constexpr double EasingPerFrame = 0.7;
constexpr size_t MaxPages = 256;

} // namespace

void HunterStatusPageView::bind()
{
    while (_pages.size() < MaxPages) {
        engine::Node* page = optionalChild("item" + std::to_string(_pages.size() + 1));
        if (!page)
            break;
        _pages.push_back(page);
    }
}

void HunterStatusPageView::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void HunterStatusPageView::update(float)
{
    lazyInit();
    if (!_dragging)
        _offset = float(_offset * EasingPerFrame);
    const float x = -PageWidth * float(_page) - (_offset + _dragDelta);
    setPositionX(x);

    // Whole turns only, so that rounding never makes the pages drift.
    const float ring = PageWidth * float(_pages.size());
    for (engine::Node* page : _pages)
        page->setPositionX(page->getPositionX() - ring * std::round((page->getPositionX() + x) / ring));
}

void HunterStatusPageView::slide(int pages)
{
    _page += pages;
    _offset -= float(pages) * PageWidth;
}

void HunterStatusPageView::startFuzzySlide(const engine::Vec2& point)
{
    if (!std::exchange(_dragging, true))
        _dragStartX = point.x;
}

void HunterStatusPageView::updateFuzzySlide(const engine::Vec2& point)
{
    if (_dragging)
        _dragDelta = _dragStartX - point.x;
}

void HunterStatusPageView::endFuzzySlide(const engine::Vec2&)
{
    _dragging = false;
    const float dragged = std::exchange(_dragDelta, 0.f);
    _offset += dragged;
    if (std::abs(dragged) > TurnDistance)
        slide(dragged > 0 ? 1 : -1);
}

} // namespace QVN::View
