/*
 * Draws a radar chart as a fan of triangles round a centre vertex. The setters only store values
 * and mark positions or colours as dirty. Drawing rebuilds what is marked, so many changes between
 * two frames cost one rebuild.
 */
#include "game/ui/widgets/RadarChartView.h"

#include "platform/engine/render/Renderer.h"

#include <numbers>

namespace QVN::View {

RadarChartView* RadarChartView::create(unsigned count)
{
    auto* chart = engine::make<RadarChartView>();
    return chart && chart->init(count) ? chart : nullptr;
}

bool RadarChartView::init(unsigned count)
{
    _items.assign(count, {});
    _vertices.assign(count + 1, {});
    _indices.clear();
    // Vertex 0 is the centre, so item n owns vertex n + 1. The remainder closes the fan: with 5
    // items the last triangle is 5, 0, 1.
    for (unsigned item = 0; item < count; ++item)
        _indices.insert(_indices.end(), {uint16_t(item + 1), 0, uint16_t((item + 1) % count + 1)});
    // The arrays were just reset, so both must be filled again before the next draw.
    _vertsDirty = _colorsDirty = true;
    return true;
}

void RadarChartView::setItemPosition(unsigned index, float position)
{
    if (index < _items.size())
        _change(_items[index].position, position, _vertsDirty);
}

void RadarChartView::setItemValue(unsigned index, float value)
{
    if (index < _items.size())
        _change(_items[index].value, value, _vertsDirty);
}

void RadarChartView::setItemColor(unsigned index, engine::Rgba color)
{
    if (index < _items.size())
        _change(_items[index].color, color, _colorsDirty);
}

void RadarChartView::updateTrianglesVerts()
{
    if (!std::exchange(_vertsDirty, false))
        return;
    for (size_t index = 0; index < _items.size(); ++index) {
        // A position of 0.25 is a quarter turn, straight up. With a size of 200 and a value of 0.5
        // the corner lies 50 from the centre.
        const auto angle = float(_items[index].position * 2 * std::numbers::pi);
        const float radius = _radarSize / 2 * _items[index].value;
        _vertices[index + 1].position = {radius * std::cos(angle), radius * std::sin(angle), 0};
    }
}

void RadarChartView::updateTrianglesColors()
{
    // Before init there is no centre vertex to colour. The emptiness test comes first so that the
    // flag stays set until there is one.
    if (_vertices.empty() || !std::exchange(_colorsDirty, false))
        return;
    _vertices.front().color = _centerColor;
    for (size_t index = 0; index < _items.size(); ++index)
        _vertices[index + 1].color = _items[index].color.premultiplied();
}

void RadarChartView::draw(engine::Renderer& renderer, const engine::Mat4& transform)
{
    updateTrianglesVerts();
    updateTrianglesColors();
    renderer.drawTriangles({}, _vertices, _indices, transform, getGlobalZOrder());
}

} // namespace QVN::View
