#pragma once

#include "platform/engine/scene/Sprite.h"

namespace QVN {

/// The pulsing mark over a hunter at whom an attack is aimed.
class TargetIcon : public engine::Node {
public:
    static TargetIcon* create() { return engine::make<TargetIcon>(); }
    bool init() override;

    /// Does not restart a mark that is playing.
    void playAnimation();
    void stopAnimation();

private:
    engine::Sprite* _addSprite(const std::string& name, engine::BlendFunc blend);
    void _showSprites(bool visible);
    void _pulse();

    engine::Sprite* _glow = nullptr;
    engine::Sprite* _flash = nullptr;
    engine::Sprite* _light = nullptr;
    engine::Sprite* _ring = nullptr;
    bool _isPlaying = false;
};

} // namespace QVN
