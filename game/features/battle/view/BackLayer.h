// The landscape behind a battle: three backdrops and a ground, standing in the 3D space.
#pragma once

#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "platform/engine/scene/Layer.h"

namespace QVN {

/// The view for which a ground's picture is painted, and from which a battle's cameras start.
namespace RestingCamera {
inline const engine::Vec3 Eye{0, 393.4f, 786.9f};
inline constexpr float FieldOfView = 66.1f;
} // namespace RestingCamera

class BackLayer : public engine::Layer {
public:
    static constexpr const char* DefaultSet = "a_1_1";

    static BackLayer* create() { return engine::make<BackLayer>(); }
    /// The files that `setBGString(name)` shows.
    static std::vector<std::string> picturesOf(const std::string& name);

    /// Shows the pictures of "bgs/<name>/". The layer is empty until the first call.
    void setBGString(const std::string& name);
    void shake(BackShake preset);
    /// `type` is a `ShakeType`. This runs alongside a preset.
    void shake(int type, float strength, float duration);

protected:
    /// Puts up "bgs/<name>/" afresh, dropping the pictures of the set shown until now.
    void showSet(const std::string& name);
    const std::string& currentSet() const { return _bgName; }

private:
    void _layGround();
    void _standBackdrops();

    std::string _bgName = DefaultSet;
    bool _isBuilt = false;
};

} // namespace QVN
