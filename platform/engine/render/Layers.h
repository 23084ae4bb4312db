// Large layers given together, painted in summed passes (see the top of Renderer.h): the draws of a stack's passes as
// LayerPlan.h plans them, each of a kind (PassKind.h) that the renderer records as it paints it, and the warm-up
// that builds kinds of pass ahead without a pixel. Only the renderer paints them.
#pragma once

#include "platform/engine/render/LayerPlan.h"
#include "platform/engine/render/PassKind.h"
#include "platform/engine/render/PassProgram.h"

#include <optional>
#include <vector>

namespace engine::layers {

/// One draw of a pass: the pieces that sample one set of its layers.
struct JoinedDraw {
    PassKind kind;
    const PassProgram* program = nullptr;
    /// What is under the draw keeps this share of itself: 0, 1 or the same share everywhere; or, when it keeps a
    /// share that differs from pixel to pixel, the share that the draw writes as one minus its alpha.
    float keep = 1;
    bool keepsPerPixel = false;
    std::vector<Part> parts;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

/// The draws of one pass, a program for each set of layers that its pieces sample; none when a program fails.
std::optional<std::vector<JoinedDraw>> drawsOf(const Stack& stack, const Pieces& pieces);

/// Paints the draws of one pass, recording their kinds.
void paintPass(const std::vector<JoinedDraw>& draws);

/// Draws what Renderer::warmUp asked for, at the start of a painted frame.
void warmUp();

} // namespace engine::layers
