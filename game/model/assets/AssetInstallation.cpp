#include "game/model/assets/AssetInstallation.h"

#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::Model::Assets {

bool awaitsUnpacking(const std::string& path)
{
    return AssetDownloadManager::IsZipExtension(path) && engine::files().exists(context().system.dataFolder + path);
}

bool needsInstalling(const AssetEventObject& event)
{
    using enum AssetEventObject::EventCode;
    return event.code == Downloaded || (event.code == AlreadyDownloaded && awaitsUnpacking(event.path));
}

void installAsset(const AssetEventObject& downloaded, std::function<void(bool ok)> finished)
{
    auto* index = Repository::DownloadedFileAssetRepository::getInstance();
    // Every file goes past the extractor, which leaves a plain one as it is; until then it does not count as present.
    index->AddAssetData(downloaded.path, 0);
    AssetDownloadManager::AsyncUnZip(downloaded.filePath, context().system.dataFolder, [=](bool ok) {
        const bool archive = AssetDownloadManager::IsZipExtension(downloaded.path);
        if (ok || !archive)
            index->AddAssetData(downloaded.path, downloaded.version);
        if (ok)
            engine::FileSystem::remove(downloaded.filePath);
        // Another caller that waited for the same archive may have unpacked and removed it first.
        finished(ok || !archive || index->GetAssetTime(downloaded.path) == downloaded.version);
    });
}

} // namespace QVN::Model::Assets
