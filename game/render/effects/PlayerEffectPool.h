#pragma once

#include "game/render/characters/CustomPlayer.h"

namespace QVN {

/// A fixed number of cut-out players with one file of effects, so that none is created during a battle. Only `update`
/// advances them.
class SSPlayerEffectPool {
public:
    SSPlayerEffectPool(engine::Vec2 anchorPoint, int count);
    SSPlayerEffectPool(engine::Node* parent, int zOrder, engine::Vec2 anchorPoint, int count);
    SSPlayerEffectPool(const SSPlayerEffectPool&) = delete;
    virtual ~SSPlayerEffectPool();

    void initData(const std::string& dataFile);
    void removeAllData();
    /// What comes before the slash in an animation's name.
    const std::string& getAnimeKey() const { return _animeKey; }

    /// Null, and the effect is dropped, when every player is busy. The last argument is not read.
    PlainPlayer* playEffectOnce(const std::string& animationName, engine::Vec2 position, float scale, float = 0);
    void update(float seconds);

    void setVisible(bool visible);
    /// Added to the position of the effects that start from now on.
    void setPosition(engine::Vec2 position) { _position = position; }
    void resetParent(engine::Node* parent);

private:
    PlainPlayer* findFreePlayer();

    std::vector<Helper::ScopedRef<PlainPlayer>> _players;
    size_t _cursor = 0;
    bool _visible = true;
    engine::Vec2 _position{0};
    std::string _animeKey;
};

} // namespace QVN
