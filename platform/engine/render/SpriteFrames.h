// Named rectangles of sprite sheets. A sheet is a property list (core/PropertyList.h) with the keys
//   texture   the picture's file name, relative to the list's folder
//   frames    a dict from frame name to the string "x y width height", in pixels from the top left
#pragma once

#include "platform/engine/render/Texture.h"

#include <unordered_map>

namespace engine {

struct SpriteFrame {
    Ref<Texture> texture;
    Rect rect;
};

class SpriteFrames {
public:
    /// Adding a sheet twice is harmless.
    bool addSheet(const std::string& file);
    /// Null, and a miss, for an unknown name. The pointer lasts until `removeUnused`.
    const SpriteFrame* get(const std::string& name) const;
    bool contains(const std::string& name) const { return _frames.contains(name); }
    /// Drops the sheets that no sprite shows.
    void removeUnused();

private:
    std::unordered_map<std::string, SpriteFrame> _frames;
    std::unordered_map<std::string, Texture*> _sheets;
};

SpriteFrames& spriteFrames();

} // namespace engine
