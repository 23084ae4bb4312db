// A downloaded archive, extracted into a folder.
#include "game/model/assets/AssetDownloadManager.h"
#include "platform/engine/io/FileSystem.h"
#include "tools/fuzz/Fuzz.h"

#include <filesystem>

// Unpacks the input into a folder inside an otherwise empty one, where an entry such as "../x"
// would show up beside the target. An archive that cannot be unpacked is no failure.
void fuzz::feed(std::string_view input)
{
    namespace fs = std::filesystem;
    const std::string archive = fs::absolute("input.zip");
    const fs::path fence = fs::absolute("fence");
    const fs::path target = fence / "target";
    require(engine::FileSystem::write(archive, input) && engine::FileSystem::createFolder(target), "the disk works");

    QVN::Model::Assets::AssetDownloadManager::UnZip(archive, target);

    for (const auto& entry : fs::directory_iterator(fence))
        require(entry.path() == target, "nothing is written outside the folder");
    // The next input must find the fence empty.
    fs::remove_all(fence);
}
