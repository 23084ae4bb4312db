/*
 * Loads motion files, pairs each cell map with a picture, and swaps those pictures on request. A
 * loaded set is stored under its key and handed out as shared, read-only data, so whoever holds it
 * sees later picture changes and can notice them by the revision. Both filling variants only work
 * out a scale and an origin; `changeTexture` makes the change.
 */
#include "platform/cutout/ResourceManager.h"

#include "platform/cutout/MotionFile.h"
#include "platform/cutout/PlayerManager.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"

#include <filesystem>

namespace ss {

const cutout::Motion* ResourceSet::findMotion(const std::string& animation) const
{
    for (const cutout::Motion& motion : file->motions) {
        const bool hasOwnPrefix = motion.name.find('/') != std::string::npos;
        // The ending is tested first, which spares names that cannot match the joined string. With
        // the key "hero", a motion "walk" answers to "hero/walk", while a motion "boss/walk" is
        // compared as a whole.
        if (animation.ends_with(motion.name) && animation == (hasOwnPrefix ? motion.name : key + '/' + motion.name))
            return &motion;
    }
    return nullptr;
}

std::string ResourceManager::addData(const std::string& dataFile, const std::string& imageBaseDirectory)
{
    const std::filesystem::path path(dataFile);
    // Folder and ending are dropped, so "a/hero.bin" and "b/hero.bin" share the key "hero", and
    // the one loaded first stays.
    const std::string key = path.stem();
    if (_sets.contains(key))
        return key;

    const auto set = std::make_shared<ResourceSet>();
    set->key = key;
    // The set is stored only after loading has worked, so a failure leaves the key free for
    // another try.
    set->file = SS5Manager::getInstance()->load(dataFile);
    if (!set->file)
        return {};

    const auto folder = imageBaseDirectory.empty() ? path.parent_path() : std::filesystem::path(imageBaseDirectory);
    for (const cutout::CellMap& map : set->file->cellMaps) {
        engine::Texture* texture = map.image.empty() ? nullptr : engine::textures().load(folder / map.image);
        // A map without an image still gets an entry, because `pictures` and `cellMaps` share
        // their index.
        set->pictures.push_back({texture, texture});
    }
    _sets.emplace(key, set);
    return key;
}

std::shared_ptr<const ResourceSet> ResourceManager::findData(const std::string& dataKey) const
{
    const auto found = _sets.find(dataKey);
    return found == _sets.end() ? nullptr : found->second;
}

bool ResourceManager::changeTexture(const std::string& dataKey, const std::string& cellMapName,
                                    engine::Texture* texture, float textureScale, engine::Vec2 origin)
{
    const auto found = _sets.find(dataKey);
    if (found == _sets.end() || textureScale <= 0)
        return false;

    ResourceSet& set = *found->second;
    bool matched = false;
    // There is no early exit: each map of this name is changed.
    for (size_t map = 0; map < set.pictures.size(); ++map) {
        if (set.file->cellMaps[map].name != cellMapName)
            continue;
        set.pictures[map].shown = texture;
        set.pictures[map].scale = textureScale;
        set.pictures[map].origin = texture ? origin : engine::Vec2(0);
        matched = true;
    }
    // Adds one at most, however many maps matched, and nothing on a miss.
    set.revision += matched;
    return matched;
}

bool ResourceManager::changeTextureToFill(const std::string& dataKey, const std::string& cellMapName,
                                          engine::Texture* texture)
{
    if (!texture)
        return changeTexture(dataKey, cellMapName, nullptr);
    return changeTextureToFill(dataKey, cellMapName, {texture, {{0, 0}, texture->getSize()}});
}

bool ResourceManager::changeTextureToFill(const std::string& dataKey, const std::string& cellMapName,
                                          const engine::SpriteFrame& frame)
{
    const auto found = _sets.find(dataKey);
    // `changeTexture` settles both cases: an unknown key returns false, and a null texture empties
    // the map.
    if (found == _sets.end() || !frame.texture)
        return changeTexture(dataKey, cellMapName, frame.texture);
    const cutout::MotionFile& file = *found->second->file;
    for (const cutout::Cell& cell : file.cells) {
        // The first cell of this map with a width above 0 sets the scale, and heights do not
        // count: a frame 200 wide over a cell 100 wide gives 2.
        if (file.cellMaps[cell.cellMap].name == cellMapName && cell.rect.size.width > 0)
            return changeTexture(dataKey, cellMapName, frame.texture, frame.rect.size.width / cell.rect.size.width,
                                 frame.rect.origin);
    }
    // Without a cell to measure, the scale stays 1, and an unknown map name still returns false.
    return changeTexture(dataKey, cellMapName, frame.texture, 1, frame.rect.origin);
}

} // namespace ss
