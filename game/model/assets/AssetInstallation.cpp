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
    if (!AssetDownloadManager::IsZipExtension(downloaded.path)) {
        index->AddAssetData(downloaded.path, downloaded.version);
        return finished(true);
    }
    index->AddAssetData(downloaded.path, 0);
    AssetDownloadManager::AsyncUnZip(downloaded.filePath, context().system.dataFolder, [=](bool ok) {
        if (ok) {
            index->AddAssetData(downloaded.path, downloaded.version);
            engine::FileSystem::remove(downloaded.filePath);
        }
        // Another caller that waited for the same archive may have unpacked and removed it first.
        finished(ok || index->GetAssetTime(downloaded.path) == downloaded.version);
    });
}

} // namespace QVN::Model::Assets
