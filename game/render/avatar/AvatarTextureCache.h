#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/Singleton.h"
#include "game/model/caches/CachedData.h"
#include "game/render/avatar/AvatarTextureParam.h"

#include <functional>
#include <tuple>
#include <vector>

namespace engine {
class Texture;
}

namespace QVN {

/// The textures of avatar parts, downloaded and decoded on demand, with one load for all who ask for the same one.
class AvatarTextureCache : public Helper::Singleton<AvatarTextureCache> {
public:
    /// The picture's path, the mask's (or empty), and whether it is an edge picture.
    using Key = std::tuple<std::string, std::string, bool>;
    using Callback = std::function<void(engine::Texture*)>;

    /// Caches empty themselves on a new GL context before the loaders ask again.
    static constexpr int PurgePriority = -100;

    static Key getAvatarTexturePath(const AvatarPartParam& param, AvatarTextureScaleType scaleType, bool isEdge);
    static float getAvatarTextureScale(AvatarTextureScaleType scaleType);

    AvatarTextureCache();

    /// Answers at once when it can, and with null when the picture cannot be had. The callback may be empty.
    void getTexture(const Key& key, Callback callback);
    engine::Texture* getCachedTexture(const Key& key);
    void onCompleteLoadTexture(const Key& key, engine::Texture* texture);

    /// Keeps the `count` textures that were used last.
    void strip(unsigned count);
    void strip() { _textures.strip(); }
    void purge(unsigned count = 0) { strip(count); }
    void setCacheSize(unsigned size);
    size_t size() const { return _textures.size(); }

    // For tests alone: what a process that plays several games in a row does between them.

    /// The pictures decoded from the earlier game's folder.
    void forgetTheGame() { purge(); }

private:
    static constexpr int DefaultCacheSize = 72;

    void load(const Key& key);

    /// The callers of one load.
    struct Load {
        std::vector<Callback> callbacks;
        unsigned clearings = 0; ///< The download queue's, when the load asked it for the files.
        bool filesFound = false;
    };

    CachedData<Key, Helper::ScopedRef<engine::Texture>> _textures{DefaultCacheSize};
    std::map<Key, Load> _waiting;
};

} // namespace QVN
