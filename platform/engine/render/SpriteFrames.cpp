/*
 * Turns property lists into named rectangles on textures and keeps them in two maps, one of frames
 * by name and one of sheet textures by file. Both ways of adding a sheet end in `_add`, which
 * fills the maps only after the whole list has parsed. Lookups read the maps alone, and
 * `removeUnused` judges by reference counts which sheets may go.
 */
#include "platform/engine/render/SpriteFrames.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/io/PropertyList.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

std::string pictureOf(const std::string& sheet, const PropertyList& list)
{
    // For "ui/menu.plist" this keeps "ui/". Without a slash `rfind` gives npos, and npos + 1 wraps
    // to 0, so the prefix is empty.
    return sheet.substr(0, sheet.rfind('/') + 1) + list.string("texture");
}

} // namespace

bool SpriteFrames::addSheet(const std::string& file)
{
    if (_sheets.contains(file))
        return true;
    const auto list = PropertyList::load(file);
    return list && _add(file, *list, textures().load(pictureOf(file, *list)));
}

void SpriteFrames::addSheetAsync(const std::string& file, std::function<void(Texture*)> done)
{
    if (const auto found = _sheets.find(file); found != _sheets.end())
        return done(found->second);
    auto list = PropertyList::load(file);
    if (!list)
        return done(nullptr);
    // Worked out before the list is moved into the callback below.
    const std::string picture = pictureOf(file, *list);
    textures().loadAsync(picture, [this, file, list = std::make_shared<PropertyList>(std::move(*list)),
                                   done = std::move(done)](Texture* texture) {
        // Another load may have added it meanwhile.
        done(_sheets.contains(file) || _add(file, *list, texture) ? _sheets[file] : nullptr);
    });
}

bool SpriteFrames::_add(const std::string& file, const PropertyList& list, Texture* texture)
{
    const PropertyList* entries = list.find("frames");
    if (!texture || !entries) {
        logError(file + ": a sprite sheet needs a texture and frames");
        return false;
    }
    // Gathered aside, so that a bad rectangle halfway leaves the members untouched.
    decltype(_frames) frames;
    for (const PropertyList& entry : entries->entries) {
        Rect rect;
        if (!(std::istringstream(entry.text) >> rect.origin.x >> rect.origin.y >> rect.size.width >>
              rect.size.height)) {
            logError(file + ": frame " + entry.key + " has no rectangle");
            return false;
        }
        frames[entry.key] = {texture, rect};
    }
    // `merge` skips names that are already present, so the sheet added first keeps its frame and
    // pointers from `get` stay valid.
    _frames.merge(frames);
    _sheets[file] = texture;
    return true;
}

Texture* SpriteFrames::findSheet(const std::string& file) const
{
    const auto found = _sheets.find(file);
    return found == _sheets.end() ? nullptr : found->second;
}

const SpriteFrame* SpriteFrames::get(const std::string& name) const
{
    if (const auto found = _frames.find(name); found != _frames.end())
        return &found->second;
    reportMiss("frame", name);
    return nullptr;
}

void SpriteFrames::removeUnused()
{
    // With 10 frames and a cached texture, 12 references are all accounted for and the sheet goes,
    // while a 13th keeps it. A sheet that owns no frame goes regardless of its count.
    std::erase_if(_sheets, [this](const auto& sheet) {
        const auto ofSheet = [&](const auto& frame) { return frame.second.texture == sheet.second; };
        const auto frames = std::ranges::count_if(_frames, ofSheet);
        const int cached = textures().getPath(sheet.second).empty() ? 0 : 1;
        // Beyond its frames, the cache and this list, something shows it.
        if (frames > 0 && sheet.second->getReferenceCount() > frames + cached + 1)
            return false;
        std::erase_if(_frames, ofSheet);
        return true;
    });
}

SpriteFrames& spriteFrames()
{
    // Frames go by name alone, so an earlier game's sheet would answer for the next game's.
    static SpriteFrames& instance = ProcessReset::add(*new SpriteFrames);
    return instance;
}

} // namespace engine
