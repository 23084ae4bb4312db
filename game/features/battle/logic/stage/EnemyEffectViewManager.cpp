/*
 * Keeps the shared effect pools at their anchors and moves their time on. A setter stores its
 * point first and then moves the pool registered for it, if there is one; a pool registered later
 * stays where it is until its anchor is set again. The Bishamon players are neither moved nor
 * advanced here.
 */
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"

#include "game/render/effects/PlayerEffectPool.h"

namespace QVN {
namespace {

void movePool(const EnemyEffectViewManager::Pool& pool, engine::Vec2 position)
{
    // A slot is null until its pool is registered, and again after `reset()`.
    if (pool)
        pool->setPosition(position);
}

} // namespace

void EnemyEffectViewManager::update(float dt)
{
    const auto advance = [dt](const Pool& pool) {
        if (pool)
            pool->update(dt);
    };
    for (const auto& [index, pool] : _battle.avatarFrontPools)
        advance(pool);
    advance(_battle.frontPool);
    advance(_battle.enemyFrontPool);
    advance(_battle.enemyBackPool);
}

engine::Vec2 EnemyEffectViewManager::getAvatarPosition2D(int index) const
{
    // `find` leaves no entry behind for a hunter whose anchor was never set, as `operator[]`
    // would.
    const auto found = _battle.avatarPositions.find(index);
    return found == _battle.avatarPositions.end() ? engine::Vec2(0) : found->second;
}

void EnemyEffectViewManager::setAvatarPosition(int index, engine::Vec2 position)
{
    _battle.avatarPositions[index] = position;
    if (const auto found = _battle.avatarFrontPools.find(index); found != _battle.avatarFrontPools.end())
        movePool(found->second, position);
}

void EnemyEffectViewManager::setFrontPosition(engine::Vec2 position)
{
    _frontPosition = position;
    movePool(_battle.frontPool, position);
}

void EnemyEffectViewManager::setEnemyFrontPosition(engine::Vec2 position)
{
    _enemyFrontPosition = position;
    movePool(_battle.enemyFrontPool, position);
}

void EnemyEffectViewManager::setEnemyBackPosition(engine::Vec2 position)
{
    _enemyBackPosition = position;
    movePool(_battle.enemyBackPool, position);
}

} // namespace QVN
