#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// An endless ring of the pages "item1", "item2", ..., which lie a screen's width apart. It sets its own x.
class HunterStatusPageView : public LayoutView<HunterStatusPageView> {
public:
    static constexpr const char* Layout = "Equip/HunterStatusPageView.csb";

    void onEnter() override;
    void update(float seconds) override;

    void slide(int pages);
    /// The pages follow a finger, and turn if it has gone far enough when it lifts.
    void startFuzzySlide(const engine::Vec2& point);
    void updateFuzzySlide(const engine::Vec2& point);
    void endFuzzySlide(const engine::Vec2&);

private:
    void bind() override;

    std::vector<engine::Node*> _pages;
    int _page = 0;     ///< Counts on past either end.
    float _offset = 0; ///< What is left to ease out.
    bool _dragging = false;
    float _dragStartX = 0, _dragDelta = 0;
};

} // namespace QVN::View
