// The landscape behind a battle: three backdrops and a ground, standing in the 3D space.
#pragma once

#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "platform/engine/scene/Layer.h"

#include <array>

namespace engine {
class Sprite;
}

namespace QVN {

class MeshSprite;

class BackLayer : public engine::Layer {
public:
    static constexpr const char* DefaultSet = "a_1_1";

    static BackLayer* create() { return engine::make<BackLayer>(); }

    /// Shows the pictures of "bgs/<name>/". The layer is empty until the first call.
    void setBGString(const std::string& name);
    void shake(BackShake preset);
    /// `type` is a `ShakeType`. This runs alongside a preset.
    void shake(int type, float strength, float duration);

private:
    void _build();
    std::string _pathOf(int picture) const;

    std::string _bgName = DefaultSet;
    MeshSprite* _ground = nullptr;
    std::array<engine::Sprite*, 3> _backdrops{};
};

} // namespace QVN
