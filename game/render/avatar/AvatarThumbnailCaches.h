// Pictures of hunters by id, drawn on the device one at a time, the newest request first.
//
// The textures come from render targets, so a sprite must flip them vertically.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/Singleton.h"
#include "game/render/avatar/CacheSystem.h"
#include "platform/engine/render/Texture.h"

#include <memory>

namespace QVN::Model::Dto {
struct HunterDto;
struct HunterLiteDto;
} // namespace QVN::Model::Dto

namespace QVN {

class AvatarThumbnailCacheBase
    : public CacheSystem<AvatarThumbnailCacheBase, unsigned, Helper::ScopedRef<engine::Texture>> {
public:
    using CacheSystem::get;
    /// These two save the summary from being fetched.
    void get(const Model::Dto::HunterLiteDto& hunter, Callback callback);
    void get(const Model::Dto::HunterDto& hunter, Callback callback);

    void load(unsigned hunterId);
    /// Answers every queued request with nothing. A drawing in progress goes on.
    void requestStopAllProcess();

    // For tests alone: what a process that plays several games in a row does between them.

    /// The pictures of the earlier game's hunters, its queue and its callers, and its drawing still under way, whose
    /// steps would otherwise go on in the next game, dressing the earlier game's hunter from the next game's folders.
    void forgetTheGame();

protected:
    struct Style {
        const char* name;
        int pixels;
        const char* motion;
        engine::Vec2 position;
        float scale;
        float edgeSize;
        bool isBust; ///< Leaves out what does not show in one, and keeps few part textures.
    };

    explicit AvatarThumbnailCacheBase(const Style& style);

private:
    struct Drawing;
    enum class Step { Finish = 1, Timeout, Pose };

    void startLoading();
    void continueLoading();
    void draw(unsigned hunterId, const Model::Dto::HunterLiteDto& summary);
    void schedule(const Drawing& drawing, Step step, float delay, std::function<void()> work) const;
    void pose(const std::shared_ptr<Drawing>& drawing);
    void finish(Drawing& drawing, engine::Texture* texture);

    const Style _style;
    std::weak_ptr<Drawing> _drawing; ///< The one under way, which its schedules keep.
    std::vector<unsigned> _queue;
    bool _running = false;
};

/// Busts of 100 x 100 pixels.
class AvatarThumbnailTextureCache : public Helper::Singleton<AvatarThumbnailTextureCache>,
                                    public AvatarThumbnailCacheBase {
public:
    AvatarThumbnailTextureCache();
};

/// Whole figures of 400 x 400 pixels.
class AvatarLargeThumbnailTextureCache : public Helper::Singleton<AvatarLargeThumbnailTextureCache>,
                                         public AvatarThumbnailCacheBase {
public:
    AvatarLargeThumbnailTextureCache();
};

} // namespace QVN
