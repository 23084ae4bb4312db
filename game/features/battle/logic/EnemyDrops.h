#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

namespace QVN {

/// What one wave's monster leaves: items that bounce out at its feet, and then fly to the HUD's counter as a spark.
class EnemyDrops {
public:
    /// Puts the wave's items, hidden, on the stage.
    explicit EnemyDrops(int wave);
    ~EnemyDrops();

    /// Scatters them round a point of the window.
    void place(engine::Vec2 feet);
    /// `done` runs when the spark has arrived, or at once without items.
    void play(const std::function<void()>& done);

private:
    std::vector<engine::Ref<engine::Sprite>> _items;
    engine::Ref<engine::ParticleSystem> _spark;
    int _recordCount = 0; ///< What the counter gains: a record counts once, whatever its quantity.
};

} // namespace QVN
