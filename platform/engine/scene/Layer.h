#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// A node that starts as large as the window.
class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
};

/// A layer filled with its displayed colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Rgba color);
    static ColorLayer* create(Rgba color, Size size);

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    void setProgram(Program* program);
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    BlendFunc _blend = BlendFunc::Premultiplied;
    Ref<Program> _program;
};

} // namespace engine
