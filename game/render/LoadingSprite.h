#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace QVN::View {

/// The spinner of avatars and thumbnails. It stays invisible until its picture has arrived.
class LoadingSprite : public engine::Node {
public:
    /// The spinner's picture, which other loading marks share.
    static constexpr const char* Picture = "common/avatar_making/thumbnail_loading.png";

    static LoadingSprite* create() { return engine::make<LoadingSprite>(); }
    bool init() override;

    void onEnter() override;
    void update(float seconds) override;

private:
    engine::Sprite* _sprite = nullptr;
};

} // namespace QVN::View
