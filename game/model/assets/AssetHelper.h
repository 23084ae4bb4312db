// How screens get at assets: each call sees to it that the file is on the device, then delivers what is needed of it.
// Each ends, on the main thread, in either its first callback or `onError`, and then `onFinally`. Any may be empty.
#pragma once

#include "game/model/ErrorObject.h"

namespace engine {
class Texture;
}

namespace QVN::Model::Assets {

struct AssetHelper {
    using PathCallback = std::function<void(const std::string& localPath)>;
    using ErrorCallback = std::function<void(ErrorCategoryCodeId)>;
    using FinallyCallback = std::function<void()>;

    /// A file that the asset table does not list may still ship with the game. Resumes a suspended queue.
    static void checkFile(const std::string& path, PathCallback onReady, ErrorCallback onError = {},
                          FinallyCallback onFinally = {});
    /// Unpacks the archive into `folder` and removes the downloaded copy, unless an earlier call has done so.
    static void expandZip(const std::string& zipPath, const std::string& folder, PathCallback onDone,
                          ErrorCallback onError = {}, FinallyCallback onFinally = {});
    /// The texture already decoded for a file that needs no download, or null.
    static engine::Texture* cachedTexture(const std::string& path);
    static void loadTexture(const std::string& path, std::function<void(engine::Texture*)> onLoaded,
                            ErrorCallback onError = {}, FinallyCallback onFinally = {});
    /// Adds a sprite sheet's frames; `onLoaded` has its texture.
    static void loadSheet(const std::string& path, std::function<void(engine::Texture*)> onLoaded,
                          ErrorCallback onError = {}, FinallyCallback onFinally = {});
};

} // namespace QVN::Model::Assets
