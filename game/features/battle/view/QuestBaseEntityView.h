#pragma once

#include "game/base/nodes/ScreenAnchors.h"
#include "game/render/characters/CustomPlayer.h"

namespace QVN {

/// An outlined cut-out figure that stands in the 3D field and faces the camera. Only its owner's `update` advances it.
class QuestBaseEntityView : public engine::Node {
public:
    using Node::init;
    bool init(const std::string& motionFile);
    void update(float dt) override { _ssPlayer->update(dt); }

    /// 0 loops is endless.
    void play(const std::string& motion, int loops, int startFrame = 0);
    void stop() { _ssPlayer->stop(); }
    void animePause() { _ssPlayer->animePause(); }
    void animeResume() { _ssPlayer->animeResume(); }
    void setPlayEndCallback(const ss::Player::PlayEndCallback& callback) { _ssPlayer->setPlayEndCallback(callback); }
    int getPlayingFrameNo() const { return _ssPlayer->getFrameNo(); }
    int getPlayingFrameMax() const { return _ssPlayer->getMaxFrame(); }
    void setSpeed(float speed) { _ssPlayer->setSpeed(speed); }
    float getSpeed() const { return _ssPlayer->getSpeed(); }

    void setSSScale(float scale) { _cameraGazer->setScale(_flippedX ? -scale : scale, scale); }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }

    CharacterPlayer3D* getSSPlayer() const { return _ssPlayer; }

protected:
    CharacterPlayer3D* _ssPlayer = nullptr;
    Helper::CameraGazer* _cameraGazer = nullptr; ///< The player's parent; it carries the scale and the mirroring.

private:
    bool _flippedX = false;
};

} // namespace QVN
