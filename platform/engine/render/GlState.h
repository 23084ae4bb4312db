// Skips GL calls that would change nothing. Whoever binds textures or programs or sets the blend function with raw GL
// calls `invalidate` afterwards.
#pragma once

#include "platform/engine/render/Material.h"

namespace engine::gl {

void bindTexture(unsigned name, int unit = 0);
void deleteTexture(unsigned name);
void useProgram(unsigned name);
void setBlendFunc(BlendFunc blend);
/// Enables attributes 0 to 2 and points them at an array in client memory.
void setVertices(const Vertex* vertices);
void invalidate();

} // namespace engine::gl
