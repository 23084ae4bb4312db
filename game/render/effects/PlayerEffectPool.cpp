/*
 * Keeps a fixed number of players and lends them out for one-shot animations. playEffectOnce takes
 * an idle player, places it and starts it; when the play ends, a callback puts the player back,
 * hidden, at the pool's position. The pool's update advances its players, so effects stand still
 * unless it is called.
 */
#include "game/render/effects/PlayerEffectPool.h"

namespace QVN {

SSPlayerEffectPool::SSPlayerEffectPool(engine::Vec2 anchorPoint, int count)
{
    for (int made = 0; made < count; ++made) {
        PlainPlayer* player = PlainPlayer::create();
        player->setAnchorPoint(anchorPoint);
        player->setVisible(false);
        _players.emplace_back(player);
    }
}

SSPlayerEffectPool::SSPlayerEffectPool(engine::Node* parent, int zOrder, engine::Vec2 anchorPoint, int count)
    : SSPlayerEffectPool(anchorPoint, count)
{
    for (const auto& player : _players)
        parent->addChild(player.get(), zOrder);
}

// The end callbacks capture this pool, so they must be cleared before it goes.
SSPlayerEffectPool::~SSPlayerEffectPool()
{
    // The players may live on in their parent.
    for (const auto& player : _players)
        player->setPlayEndCallback({});
}

void SSPlayerEffectPool::initData(const std::string& dataFile)
{
    for (const auto& player : _players)
        player->initData(dataFile);
    _animeKey = PlainPlayer::extractDataKey(dataFile);
}

void SSPlayerEffectPool::removeAllData()
{
    for (const auto& player : _players)
        player->removeAllData();
}

PlainPlayer* SSPlayerEffectPool::findFreePlayer()
{
    // The cursor stays on the player found, and the next search starts there. With three players,
    // the cursor at 2 and only player 0 idle, it wraps from 2 to 0. An empty pool skips the loop
    // and with it the modulo by zero.
    for (size_t tried = 0; tried < _players.size(); ++tried) {
        if (!_players[_cursor]->isPlaying())
            return _players[_cursor].get();
        _cursor = (_cursor + 1) % _players.size();
    }
    return nullptr;
}

PlainPlayer* SSPlayerEffectPool::playEffectOnce(const std::string& animationName, engine::Vec2 position, float scale,
                                                float)
{
    PlainPlayer* player = findFreePlayer();
    if (!player)
        return nullptr;
    player->setPlayEndCallback([this](ss::Player* ended) {
        ended->setPosition(_position);
        ended->setScale(1);
        ended->setVisible(false);
    });
    // Relative to the pool: with the pool at (100, 200), a position of (10, -5) gives (110, 195).
    player->setPosition(_position + position);
    player->setScale(scale);
    // Showing a player that did not start would leave the last frame of its previous effect standing.
    const bool started = player->playIfAble(animationName, 1, 0);
    player->setVisible(_visible && started);
    // Returned even when the animation did not start; the player is then hidden.
    return player;
}

void SSPlayerEffectPool::update(float seconds)
{
    for (const auto& player : _players)
        player->update(seconds);
}

void SSPlayerEffectPool::setVisible(bool visible)
{
    // Kept for later plays, which start hidden while it is false.
    _visible = visible;
    // An idle player still holds the last frame of its effect.
    for (const auto& player : _players)
        player->setVisible(visible && player->isPlaying());
}

void SSPlayerEffectPool::resetParent(engine::Node* parent)
{
    for (const auto& player : _players) {
        player->removeFromParent();
        parent->addChild(player.get(), 0);
    }
}

} // namespace QVN
