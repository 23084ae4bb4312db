#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

namespace QVN::View {

/// A filled fan round the origin with one corner for each item. An unknown index is ignored.
class RadarChartView : public engine::Node {
public:
    static RadarChartView* create(unsigned count);
    using Node::init;
    virtual bool init(unsigned count);
    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;

    /// The diameter.
    void setRadarSize(float size) { _change(_radarSize, size, _vertsDirty); }
    /// A share of a full turn, counter-clockwise from +x.
    void setItemPosition(unsigned index, float position);
    /// 1 reaches the rim.
    void setItemValue(unsigned index, float value);
    void setItemColor(unsigned index, engine::Rgba color);
    void setCenterColor(engine::Rgba color) { _change(_centerColor, color, _colorsDirty); }

    void updateTrianglesVerts();
    void updateTrianglesColors();

private:
    struct Item {
        float position = 0, value = 0;
        engine::Rgba color{0, 0, 0, 0};
    };

    template <class T>
    static void _change(T& field, T value, bool& dirty)
    {
        dirty |= std::exchange(field, value) != value;
    }

    std::vector<Item> _items;
    std::vector<engine::Vertex> _vertices; ///< The centre, then the items.
    std::vector<uint16_t> _indices;
    engine::Rgba _centerColor{0, 0, 0, 0};
    float _radarSize = 0;
    bool _vertsDirty = true, _colorsDirty = true;
};

} // namespace QVN::View
