#pragma once

#include "platform/effects/EffectFile.h"
#include "platform/effects/Runtime.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Program.h"

#include <span>

namespace effects {

/// Collects the triangles of all effects between `begin` and the last `flush`, with one draw call for each change of
/// picture.
class Painter {
public:
    Painter(engine::Program* program, const ml::bmfw::InitParam& param);

    void begin(const engine::Mat4& sceneMatrix);
    void add(unsigned texture, std::span<const engine::Vertex> vertices, std::span<const uint16_t> triangles);
    void flush();

private:
    engine::Ref<engine::Program> _program;
    int _sceneLocation;
    bool _testsDepth;
    unsigned _texture = 0;
    std::vector<engine::Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

} // namespace effects
