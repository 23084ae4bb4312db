// The program of a pass that sums layers, written for its kind: each layer's colour and texture coordinates come from
// uniforms, as affine functions of the window's place, and its sum is clamped after each layer as the framebuffer
// clamps each draw. Only the pass's layers and how they mix shape the program; how pictures are stored does not.
#pragma once

#include "platform/engine/render/PassKind.h"
#include "platform/engine/render/Program.h"

namespace engine::layers {

struct PassProgram {
    Ref<Program> program;
    int colour = -1, u = -1, v = -1;
};

/// One for each kind of layers, made when it is first asked for; null when the driver refuses it.
const PassProgram* programFor(const PassKind& kind);

/// What the driver hands from the vertices to the fragments, at least what every driver does.
int mostVaryings();

} // namespace engine::layers
