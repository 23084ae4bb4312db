#include "game/ui/status/HunterParamGraphView.h"

#include "game/ui/widgets/RadarChartView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/BitmapText.h"

#include <algorithm>
#include <cmath>

namespace QVN::View {

namespace {

using Param = HunterParamGraphView::Param;

struct Axis {
    const char* text;
    int Param::*value;
    engine::Rgba color;
    HunterParamGraphView::Thresholds thresholds;
};

// Counter-clockwise from the right.
constexpr Axis Axes[] = {
    {"def", &Param::def, {0, 0, 255, 192}, {45, 50, 60, 70, 100}},
    {"atk", &Param::atk, {255, 0, 0, 192}, {500, 1000, 2000, 5000, 10000}},
    {"luck", &Param::luck, {224, 192, 0, 192}, {5, 10, 20, 50, 100}},
    {"hp", &Param::hp, {0, 160, 0, 192}, {2000, 5000, 20000, 50000, 100000}},
};
constexpr unsigned AxisCount = std::size(Axes);

/// The chart's value at 0 and at each threshold.
constexpr float Stops[] = {0.125f, 0.25f, 0.5f, 0.75f, 1, 1.125f};
constexpr float RadarSize = 150;
constexpr float SecondsPerRadius = 2, ShortestRun = 0.5f, LongestRun = 1;

} // namespace

float HunterParamGraphView::chartValue(int value, const Thresholds& thresholds)
{
    value = std::clamp(value, 0, thresholds.back());
    const size_t step = std::ranges::lower_bound(thresholds, value) - thresholds.begin();
    const int lower = step == 0 ? 0 : thresholds[step - 1];
    return std::lerp(Stops[step], Stops[step + 1], float(value - lower) / float(thresholds[step] - lower));
}

void HunterParamGraphView::bind()
{
    engine::Node* holder = child("graph_holder");
    if (!holder)
        return;
    _chart = RadarChartView::create(AxisCount);
    _chart->setRadarSize(RadarSize);
    for (unsigned axis = 0; axis < AxisCount; ++axis) {
        _chart->setItemPosition(axis, float(axis) / AxisCount);
        _chart->setItemColor(axis, Axes[axis].color);
    }
    holder->addChild(_chart);
}

void HunterParamGraphView::updateView(const Param& param)
{
    lazyInit();
    stopAllActions();
    for (unsigned axis = 0; axis < AxisCount; ++axis) {
        const int value = param.*Axes[axis].value;
        _animate(axis, {value, chartValue(value, Axes[axis].thresholds)});
    }
}

void HunterParamGraphView::_animate(unsigned axis, Reading target)
{
    const Reading start = _shown[axis];
    const float seconds = std::clamp(std::abs(target.chart - start.chart) * SecondsPerRadius, ShortestRun, LongestRun);
    runAction(engine::act::tween(seconds, 0, 1, [=, this](float progress) {
        _show(axis, {int(std::lerp(double(start.number), double(target.number), double(progress))),
                     std::lerp(start.chart, target.chart, progress)});
    }));
}

void HunterParamGraphView::_show(unsigned axis, Reading reading)
{
    _shown[axis] = reading;
    if (_chart)
        _chart->setItemValue(axis, reading.chart);
    Maybe::setString(child<engine::BitmapText>(Axes[axis].text), std::to_string(reading.number));
}

} // namespace QVN::View
