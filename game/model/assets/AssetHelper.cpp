/*
 * Builds each asset request as a chain of callbacks. `checkFile` asks the download manager for the
 * file and boils its events down to one success or one failure; unpacking or decoding then follows
 * as the success step. `ending` ties the final callback to both outcomes, and since just one of
 * them is reached, it runs once. A step in the middle of a chain must therefore hand on an already
 * tied failure and no final callback of its own.
 */
#include "game/model/assets/AssetHelper.h"

#include "game/base/Maybe.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"

namespace QVN::Model::Assets {
namespace {

/// `callback`, and then `onFinally`.
template <class Argument>
std::function<void(Argument)> ending(std::function<void(Argument)> callback, AssetHelper::FinallyCallback onFinally)
{
    // The result is delivered before the final callback, so a screen can still use what that one
    // tears down.
    return [callback = std::move(callback), onFinally = std::move(onFinally)](Argument argument) {
        Maybe::call(callback, argument);
        Maybe::call(onFinally);
    };
}

} // namespace

void AssetHelper::checkFile(const std::string& path, PathCallback onReady, ErrorCallback onError,
                            FinallyCallback onFinally)
{
    const auto onEvent = [succeed = ending(onReady, onFinally),
                          fail = ending(onError, onFinally)](const AssetEventObject& event) {
        using enum AssetEventObject::EventCode;
        // The first two codes are not an end, so nothing is called and the wait goes on; each of
        // the others calls exactly one of `succeed` and `fail`.
        switch (event.code) {
        case Started:
        case Progress: return;
        case Downloaded:
        case AlreadyDownloaded: return succeed(event.filePath);
        case Failed:
        case HashMismatch:
            // A failure suspends the queue, and those who wait for other files would never hear of theirs.
            AssetDownloadManager::getInstance()->DownloadResume();
            return fail(event.code == Failed ? ErrorCategoryCodeId::DownloadFailed : ErrorCategoryCodeId::HashMismatch);
        case NotListed:
            // `resolve` gives an empty string when the game's own files do not have the path
            // either, and only then is the asset missing.
            const std::string packaged = engine::files().resolve(event.path);
            return packaged.empty() ? fail(ErrorCategoryCodeId::AssetNotFound) : succeed(packaged);
        }
    };
    // Not forced, so a version that is already here is not fetched again; resuming keeps an
    // earlier failure from holding this request back.
    AssetDownloadManager::getInstance()->AddDownloadQueue(path, onEvent, false, true);
}

engine::Texture* AssetHelper::cachedTexture(const std::string& path)
{
    // Only looks: a file that still needs a download gives null here and starts nothing.
    const std::string file = AssetDownloadManager::getInstance()->ReadyFile(path);
    return file.empty() ? nullptr : engine::textures().find(file);
}

void AssetHelper::expandZip(const std::string& zipPath, const std::string& folder, PathCallback onDone,
                            ErrorCallback onError, FinallyCallback onFinally)
{
    const PathCallback succeed = ending(onDone, onFinally);
    const ErrorCallback fail = ending(onError, onFinally);
    const auto unpack = [=](const std::string& archive) {
        // The table may count the archive as downloaded although an earlier call has unpacked and
        // removed it. Its contents are then in place, so this is a success without a second
        // extraction.
        if (!engine::files().exists(archive))
            return succeed(archive);
        AssetDownloadManager::AsyncUnZip(archive, folder, [=](bool ok) {
            // If it is gone, another call for the same archive got there first.
            if (!ok && engine::files().exists(archive))
                return fail(ErrorCategoryCodeId::ExtractionFailed);
            // Only the copy in the data folder is removed. `checkFile` may instead have found an
            // archive that ships with the game, under another path, and that one stays.
            if (archive == context().system.dataFolder + zipPath)
                engine::FileSystem::remove(archive);
            succeed(archive);
        });
    };
    // `fail` already carries `onFinally`. Given to `checkFile` as well, it would run twice after a
    // failed download, and before the unpacking after a good one.
    checkFile(zipPath, unpack, fail);
}

namespace {

using TextureLoad = void (*)(const std::string& file, std::function<void(engine::Texture*)> done);

// The part that `loadTexture` and `loadSheet` share. `load` is a plain function pointer, so the
// lambdas passed for it may capture nothing; what they need comes in as arguments.
void loadWith(TextureLoad load, const std::string& path, std::function<void(engine::Texture*)> onLoaded,
              AssetHelper::ErrorCallback onError, AssetHelper::FinallyCallback onFinally)
{
    const AssetHelper::ErrorCallback fail = ending(onError, onFinally);
    // A null texture is how a loader reports failure. The file itself was delivered by then, hence
    // an error code apart from the download ones.
    const auto onTexture = [succeed = ending(onLoaded, onFinally), fail](engine::Texture* texture) {
        if (texture)
            succeed(texture);
        else
            fail(ErrorCategoryCodeId::ImageLoadFailed);
    };
    AssetHelper::checkFile(
        path, [load, onTexture](const std::string& file) { load(file, onTexture); }, fail);
}

} // namespace

void AssetHelper::loadTexture(const std::string& path, std::function<void(engine::Texture*)> onLoaded,
                              ErrorCallback onError, FinallyCallback onFinally)
{
    const TextureLoad load = [](const std::string& file, std::function<void(engine::Texture*)> done) {
        engine::textures().loadAsync(file, std::move(done));
    };
    loadWith(load, path, std::move(onLoaded), std::move(onError), std::move(onFinally));
}

void AssetHelper::loadSheet(const std::string& path, std::function<void(engine::Texture*)> onLoaded,
                            ErrorCallback onError, FinallyCallback onFinally)
{
    const TextureLoad load = [](const std::string& file, std::function<void(engine::Texture*)> done) {
        engine::spriteFrames().addSheetAsync(file, std::move(done));
    };
    loadWith(load, path, std::move(onLoaded), std::move(onError), std::move(onFinally));
}

} // namespace QVN::Model::Assets
