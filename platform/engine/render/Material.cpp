#include "platform/engine/render/Material.h"

namespace engine {

Quad Quad::of(const Rect& area, const Rect& uvs, Rgba color)
{
    return {{{area.minX(), area.maxY(), 0}, color, {uvs.minX(), uvs.minY()}},
            {{area.minX(), area.minY(), 0}, color, {uvs.minX(), uvs.maxY()}},
            {{area.maxX(), area.maxY(), 0}, color, {uvs.maxX(), uvs.minY()}},
            {{area.maxX(), area.minY(), 0}, color, {uvs.maxX(), uvs.maxY()}}};
}

} // namespace engine
