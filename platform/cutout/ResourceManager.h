// The motion files that a player can play, and the pictures that their cell maps show.
//
// Managers share nothing that can change: two of them may load one file and dress it differently.
#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cutout {
struct MotionFile;
struct Motion;
} // namespace cutout

namespace engine {
class Texture;
struct SpriteFrame;
} // namespace engine

namespace ss {

/// One motion file as one manager has dressed it.
struct ResourceSet {
    struct Picture {
        engine::Ref<engine::Texture> own;
        engine::Texture* shown = nullptr;
        float scale = 1;
        /// Where the map's picture begins in `shown`, in its texels: a frame of a sheet lies anywhere in it.
        engine::Vec2 origin{0};
    };

    /// By "key/motion". Null when there is none.
    const cutout::Motion* findMotion(const std::string& animation) const;

    std::string key;
    std::shared_ptr<const cutout::MotionFile> file;
    std::vector<Picture> pictures; ///< By cell map.
    unsigned revision = 0;         ///< Counts the changes of pictures.
};

class ResourceManager : public engine::Object {
public:
    static ResourceManager* create() { return engine::make<ResourceManager>(); }

    /// Returns the data key, which is the file's stem, or nothing when the file cannot be used. A key that is loaded
    /// already stays as it is. Pictures are looked for beside the file unless a folder is given.
    std::string addData(const std::string& dataFile, const std::string& imageBaseDirectory = {});
    void removeAllData() { _sets.clear(); }
    std::shared_ptr<const ResourceSet> findData(const std::string& dataKey) const;

    /// Shows `texture` in a cell map, or nothing for null. The caller keeps it alive. `textureScale` is its size
    /// relative to the cell map's layout, and `origin` the texel where the map's picture begins in it. Returns whether
    /// there is such a map.
    bool changeTexture(const std::string& dataKey, const std::string& cellMapName, engine::Texture* texture,
                       float textureScale = 1, engine::Vec2 origin = {});
    /// The same for a picture of any size, which is scaled to fill the map's first cell.
    bool changeTextureToFill(const std::string& dataKey, const std::string& cellMapName, engine::Texture* texture);
    /// The same for a frame of a sheet, so that the maps that show frames of one sheet share its texture, and their
    /// parts a draw call.
    bool changeTextureToFill(const std::string& dataKey, const std::string& cellMapName,
                             const engine::SpriteFrame& frame);

private:
    std::map<std::string, std::shared_ptr<ResourceSet>> _sets;
};

} // namespace ss

namespace ssv3 = ss;
