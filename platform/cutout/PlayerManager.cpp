#include "platform/cutout/PlayerManager.h"

#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/io/LoadFile.h"

namespace ss {

SS5Manager* SS5Manager::getInstance()
{
    // The files that the earlier game loaded go with it; the next game makes its own room for poses.
    static auto& instance = engine::ProcessReset::add(*new SS5Manager);
    return &instance;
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
