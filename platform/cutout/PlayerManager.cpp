#include "platform/cutout/PlayerManager.h"

#include "platform/engine/io/LoadFile.h"

namespace ss {

SS5Manager* SS5Manager::getInstance()
{
    static auto* instance = new SS5Manager;
    return instance;
}

std::shared_ptr<const cutout::MotionFile> SS5Manager::load(const std::string& path)
{
    const std::optional<std::string> bytes = engine::readExpected(path);
    if (!bytes)
        return nullptr;
    if (const auto known = _files.find(*bytes); known != _files.end())
        return known->second;
    auto file = engine::decodeLogged<cutout::MotionFile>(*bytes, path);
    if (!file)
        return nullptr;
    return _files[*bytes] = std::make_shared<const cutout::MotionFile>(std::move(*file));
}

void SS5Manager::update()
{
    std::erase_if(_files, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace ss
