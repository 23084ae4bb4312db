#pragma once

#include "platform/engine/scene/Sprite.h"

namespace cutout {
struct PartPose;
}

namespace ss {

struct ResourceSet;

/// One part of a player. The player places it and sets its opacity and visibility; its colour and its children are the
/// game's. Its own space runs from the picture's lower left corner to the content size.
class CustomSprite : public engine::Sprite {
public:
    static CustomSprite* create() { return engine::make<CustomSprite>(); }
    bool init() override;

    /// Forgets the pose: no picture, no tint, at the player's origin.
    void initState();
    void setPose(const cutout::PartPose& pose, const ResourceSet& data);

    const engine::Mat4& getNodeToParentTransform() const override { return _placement; }
    engine::Quad getQuad() const override;

private:
    engine::Mat4 _placement{1};
    engine::Rgba _animatedColor;
};

} // namespace ss

namespace ssv3 = ss;
