#pragma once

#include "game/base/ScopedRef.h"
#include "platform/engine/render/Texture.h"

namespace QVN {

/// A character's texture with the companion that its outline is drawn from. The companion has the same size, and its
/// red channel is each texel's distance from the shape: 0 inside, 254 at `_edgeRange` texels, 255 beyond.
class EdgeTexture : public engine::Object {
public:
    static constexpr float DefaultRange = 10;
    /// Added to a picture's whole file name, it names the companion's file.
    static constexpr const char* FileSuffix = ".edge.png";

    static EdgeTexture* create(engine::Texture* texture, engine::Texture* edgeTexture, float range = DefaultRange)
    {
        return engine::make<EdgeTexture>(texture, edgeTexture, range);
    }
    EdgeTexture(engine::Texture* texture, engine::Texture* edgeTexture, float range = DefaultRange)
        : _texture(texture), _edgeTexture(edgeTexture), _edgeRange(range)
    {
    }

    Helper::ScopedRef<engine::Texture> _texture;
    Helper::ScopedRef<engine::Texture> _edgeTexture; ///< Empty for no outline.
    float _edgeRange;
};

} // namespace QVN
