#pragma once

#include "game/ui/binding/LayoutView.h"

#include <array>

namespace QVN::View {

class RadarChartView;

/// The four basic values as a radar chart of 320 x 248, whose numbers count to each new value.
class HunterParamGraphView : public LayoutView<HunterParamGraphView> {
public:
    static constexpr const char* Layout = "Equip/HunterParamGraphView.csb";
    struct Param {
        int hp = 0, atk = 0, def = 0, luck = 0;
    };
    using Thresholds = std::array<int, 5>;

    /// From 0.125 to 1.125; the fourth threshold lies on the rim.
    static float chartValue(int value, const Thresholds& thresholds);
    void updateView(const Param& param);

private:
    struct Reading {
        int number = 0;
        float chart = 0;
    };

    void bind() override;
    void _animate(unsigned axis, Reading target);
    void _show(unsigned axis, Reading reading);

    RadarChartView* _chart = nullptr;
    std::array<Reading, 4> _shown;
};

} // namespace QVN::View
