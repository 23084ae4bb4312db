/*
 * Adds wrapping round and timed turning to the engine's page view. A scheduled tick gathers time
 * while automatic turning is on and no finger is down, and turns the page once the interval has
 * passed. Touches and page changes made here set that time back to 0.
 */
#include "game/ui/containers/CustomPageView.h"

namespace QVN::View {
namespace {

constexpr float TurningDrag = 100;

} // namespace

CustomPageView* CustomPageView::create(engine::Size size)
{
    auto* view = engine::make<CustomPageView>();
    return view && view->init(size) ? view : nullptr;
}

bool CustomPageView::init(engine::Size size)
{
    setContentSize(size);
    setScrollThreshold(TurningDrag);
    schedule("download_animation", 0, [this](float seconds) { _tick(seconds); });
    return true;
}

void CustomPageView::scrollToPage(int index)
{
    // The automatic turn also comes through here; without the reset it would turn again on the
    // next tick.
    _elapsed = 0;
    PageView::scrollToPage(index);
}

void CustomPageView::_turn(int step)
{
    const int count = getPageCount();
    // Adding the count keeps the sum from going negative: of 5 pages, a step back from 0 gives 4,
    // and a step on from 4 gives 0.
    scrollToPage(count > 0 ? (getCurrentPageIndex() + step + count) % count : 0);
}

void CustomPageView::setAutoScroll(bool enabled, float interval)
{
    _autoScroll = enabled;
    _interval = interval;
}

void CustomPageView::onExit()
{
    // A touch cut off by the exit may never report its end, which would hold up automatic turning
    // for good.
    _touching = false;
    PageView::onExit();
}

void CustomPageView::observeTouch(engine::TouchPhase phase, Widget& touched, engine::Touch& touch)
{
    _elapsed = 0;
    _touching = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    PageView::observeTouch(phase, touched, touch);
}

void CustomPageView::_tick(float seconds)
{
    // The first frame is as long as the screen took to load.
    if (std::exchange(_firstTick, false) || !_autoScroll || _touching)
        return;
    _elapsed += seconds;
    if (_elapsed > _interval)
        scrollToNext();
}

} // namespace QVN::View
