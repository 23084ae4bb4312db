#pragma once

#include "platform/engine/widgets/PageView.h"

namespace QVN::View {

/// Pages that wrap round, and that can turn by themselves while nobody touches them.
class CustomPageView : public engine::PageView {
public:
    static CustomPageView* create(engine::Size size);
    using PageView::init;
    virtual bool init(engine::Size size);

    void scrollToPage(int index);
    void scrollToNext() { _turn(1); }
    void scrollToPrev() { _turn(-1); }
    void setAutoScroll(bool enabled, float interval);

    void onExit() override;

protected:
    void observeTouch(engine::TouchPhase phase, Widget& touched, engine::Touch& touch) override;

private:
    void _turn(int step);
    void _tick(float seconds);

    float _elapsed = 0, _interval = 0;
    bool _autoScroll = false, _firstTick = true, _touching = false;
};

} // namespace QVN::View
