/*
 * Sizes layers to the window and draws a colour layer as a single quad in its displayed colour.
 */
#include "platform/engine/scene/Layer.h"

#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace engine {

Layer::Layer()
{
    setContentSize(director().getWinSize());
}

ColorLayer* ColorLayer::create(Rgba color)
{
    return create(color, director().getWinSize());
}

ColorLayer* ColorLayer::create(Rgba color, Size size)
{
    auto* layer = make<ColorLayer>();
    layer->setColor(color.rgb());
    // Alpha is kept apart as the node's opacity, so that it takes part in what parents pass down.
    layer->setOpacity(color.a);
    layer->setContentSize(size);
    return layer;
}

void ColorLayer::setProgram(Program* program)
{
    _program = program;
}

void ColorLayer::draw(Renderer& renderer, const Mat4& transform)
{
    // A fully transparent layer sends nothing. The colour is premultiplied to suit the default
    // blend function.
    if (getDisplayedOpacity() > 0)
        renderer.drawQuad({nullptr, _blend, _program},
                          Quad::of({{0, 0}, getContentSize()}, {}, getDisplayedRgba().premultiplied()), transform,
                          getGlobalZOrder());
}

} // namespace engine
