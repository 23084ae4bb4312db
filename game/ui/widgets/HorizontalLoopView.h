// A picture that scrolls for ever. It takes over its first child, a sprite named like {"vu": 20, "vv": 0} (pixels a
// second, rightwards and downwards), and draws it as four pieces swapped round a moving seam, so any texture will do.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Sprite.h"

#include <array>

namespace QVN::View::Common {

class HorizontalLoopView : public LayoutView<HorizontalLoopView> {
public:
    static constexpr const char* Layout = "Common/HorizontalLoopView.csb";

    void onEnter() override;
    void update(float seconds) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;

    void setQuad(const engine::Quad& source);
    /// Shifts the picture left and down by these shares of its size.
    void updateUV(float phaseU, float phaseV);

protected:
    void bind() override;

private:
    engine::Ref<engine::Sprite> _sprite;
    engine::Quad _source;
    std::array<engine::Vertex, 16> _vertices;
    engine::Vec2 _phase{0}, _speed{0};
};

} // namespace QVN::View::Common
