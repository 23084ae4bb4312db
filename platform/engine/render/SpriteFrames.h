// Named rectangles of sprite sheets. A sheet is a property list (io/PropertyList.h) with the keys
//   texture   the picture's file name, relative to the list's folder
//   frames    a dict from frame name to the string "x y width height", in pixels from the top left
#pragma once

#include "platform/engine/render/Texture.h"

#include <functional>
#include <unordered_map>

namespace engine {

struct PropertyList;

struct SpriteFrame {
    Ref<Texture> texture;
    Rect rect;
};

class SpriteFrames {
public:
    /// Adding a sheet twice is harmless.
    bool addSheet(const std::string& file);
    /// Reads the list now and decodes its picture on a worker. `done` runs on the main thread with the sheet's
    /// texture, or null when the sheet could not be added; at once when the sheet is in.
    void addSheetAsync(const std::string& file, std::function<void(Texture*)> done);
    /// The texture of a sheet that has been added, or null.
    Texture* findSheet(const std::string& file) const;
    /// Null, and a miss, for an unknown name. The pointer lasts until `removeUnused`.
    const SpriteFrame* get(const std::string& name) const;
    bool contains(const std::string& name) const { return _frames.contains(name); }
    /// Drops the sheets that no sprite shows.
    void removeUnused();

private:
    bool _add(const std::string& file, const PropertyList& list, Texture* texture);

    std::unordered_map<std::string, SpriteFrame> _frames;
    /// Held, since a sheet whose frames were all named by an earlier one has nothing else to keep its texture.
    std::unordered_map<std::string, Ref<Texture>> _sheets;
};

SpriteFrames& spriteFrames();

} // namespace engine
