// Several textures copied into one, so that what is drawn from any of them can share a draw call.
//
// Each copy is framed by a repeat of its own edge texels, so that filtering near its edges finds what it would find in
// the texture alone. Texture coordinates outside 0 to 1 are therefore not kept.
#pragma once

#include "platform/engine/render/Texture.h"

#include <span>
#include <vector>

namespace engine {

class TexturePack : public Object {
public:
    /// Null unless there are at least two, all are filtered linearly, have colours, premultiply alike and fit into one
    /// texture, which has their format when they share one and 8 bits a channel otherwise. It holds them, so that a
    /// texture's address keeps naming it.
    static TexturePack* create(std::span<Texture* const> textures);

    Texture* getTexture() const { return _texture; }
    size_t size() const { return _places.size(); }
    /// `size()` when the texture is not in the pack.
    size_t indexOf(const Texture* texture) const;
    Texture* textureAt(size_t index) const { return _places[index].first; }
    /// Where the texture at `index` lies, in the pack's texture coordinates.
    const Rect& placeAt(size_t index) const { return _places[index].second; }

private:
    Ref<Texture> _texture;
    std::vector<std::pair<Ref<Texture>, Rect>> _places;
};

} // namespace engine
