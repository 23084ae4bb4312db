#include "platform/engine/render/SpriteFrames.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/PropertyList.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
#include <sstream>

namespace engine {

bool SpriteFrames::addSheet(const std::string& file)
{
    if (_sheets.contains(file))
        return true;
    const auto list = PropertyList::load(file);
    if (!list)
        return false;
    Texture* texture = textures().load(file.substr(0, file.rfind('/') + 1) + list->string("texture"));
    const PropertyList* entries = list->find("frames");
    if (!texture || !entries) {
        logError(file + ": a sprite sheet needs a texture and frames");
        return false;
    }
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
    _frames.merge(frames);
    _sheets[file] = texture;
    return true;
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
    std::erase_if(_sheets, [this](const auto& sheet) {
        const auto ofSheet = [&](const auto& frame) { return frame.second.texture == sheet.second; };
        const auto frames = std::ranges::count_if(_frames, ofSheet);
        const int cached = textures().getPath(sheet.second).empty() ? 0 : 1;
        if (frames > 0 && sheet.second->getReferenceCount() > frames + cached)
            return false;
        std::erase_if(_frames, ofSheet);
        return true;
    });
}

SpriteFrames& spriteFrames()
{
    static SpriteFrames& instance = *new SpriteFrames;
    return instance;
}

} // namespace engine
