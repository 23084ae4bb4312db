// Where the hunters, the monster and its effect cues find the battle's shared effect players, and the points of the
// window at which those play. The scene resets it when the battle is left.
#pragma once

#include "game/base/Singleton.h"
#include "platform/engine/core/Geometry.h"

#include <map>

namespace QVN {

class BishamonEffectPlayer;
class SSPlayerEffectPool;

class EnemyEffectViewManager : public Helper::Singleton<EnemyEffectViewManager> {
public:
    using Pool = std::shared_ptr<SSPlayerEffectPool>;
    using Player = std::shared_ptr<BishamonEffectPlayer>;

    /// Advances the pools.
    void update(float dt);
    /// The anchors of the stage and the monster keep their values.
    void reset() { _battle = {}; }

    // By battle position
    const std::map<int, Pool>& getAvatarFrontSSEffectPlayers() const { return _battle.avatarFrontPools; }
    void setAvatarFrontSSPlayer(int index, Pool pool) { _battle.avatarFrontPools[index] = std::move(pool); }
    const std::map<int, Player>& getAvatarFrontBishamonEffectPlayers() const { return _battle.avatarFrontPlayers; }
    void setAvatarFrontBishamon(int index, Player player) { _battle.avatarFrontPlayers[index] = std::move(player); }
    const std::map<int, Player>& getAvatarEffectLayerBishamonPlayers() const { return _battle.avatarLayerPlayers; }
    void setAvatarEffectLayerBishamon(int index, Player player)
    {
        _battle.avatarLayerPlayers[index] = std::move(player);
    }

    const Pool& getFrontSSEffectPlayer() const { return _battle.frontPool; }
    void setFrontSSEffectPlayer(Pool pool) { _battle.frontPool = std::move(pool); }
    const Pool& getEnemyFrontSSEffectPlayer() const { return _battle.enemyFrontPool; }
    void setEnemyFrontSSEffectPlayer(Pool pool) { _battle.enemyFrontPool = std::move(pool); }
    const Pool& getEnemyBackSSEffectPlayer() const { return _battle.enemyBackPool; }
    void setEnemyBackSSEffectPlayer(Pool pool) { _battle.enemyBackPool = std::move(pool); }

    const Player& getFrontBishamonEffectPlayer() const { return _battle.frontPlayer; }
    void setFrontBishamonEffectPlayer(Player player) { _battle.frontPlayer = std::move(player); }
    const Player& getEnemyFrontBishamonEffectPlayer() const { return _battle.enemyFrontPlayer; }
    void setEnemyFrontBishamonEffectPlayer(Player player) { _battle.enemyFrontPlayer = std::move(player); }
    const Player& getEnemyBackBishamonEffectPlayer() const { return _battle.enemyBackPlayer; }
    void setEnemyBackBishamonEffectPlayer(Player player) { _battle.enemyBackPlayer = std::move(player); }
    const Player& getEnemyEffectLayerBishamonPlayer() const { return _battle.enemyLayerPlayer; }
    void setEnemyEffectLayerBishamonPlayer(Player player) { _battle.enemyLayerPlayer = std::move(player); }

    // Setting an anchor moves its pool there. A hunter without one is at the origin.
    engine::Vec2 getAvatarPosition2D(int index) const;
    void setAvatarPosition(int index, engine::Vec2 position);
    engine::Vec2 getFrontPosition2D() const { return _frontPosition; }
    void setFrontPosition(engine::Vec2 position);
    engine::Vec2 getEnemyFrontPosition2D() const { return _enemyFrontPosition; }
    void setEnemyFrontPosition(engine::Vec2 position);
    engine::Vec2 getEnemyBackPosition2D() const { return _enemyBackPosition; }
    void setEnemyBackPosition(engine::Vec2 position);

private:
    struct PerBattle {
        std::map<int, Pool> avatarFrontPools;
        std::map<int, Player> avatarFrontPlayers, avatarLayerPlayers;
        std::map<int, engine::Vec2> avatarPositions;
        Pool frontPool, enemyFrontPool, enemyBackPool;
        Player frontPlayer, enemyFrontPlayer, enemyBackPlayer, enemyLayerPlayer;
    };

    PerBattle _battle;
    engine::Vec2 _frontPosition{0}, _enemyFrontPosition{0}, _enemyBackPosition{0};
};

} // namespace QVN
