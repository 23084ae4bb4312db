/*
 * Builds the outlined player under a camera-facing node, which carries scale and mirroring.
 */
#include "game/features/battle/view/QuestBaseEntityView.h"

namespace QVN {
namespace {
constexpr float OutlineWidth = 5;
}

bool QuestBaseEntityView::init(const std::string& motionFile)
{
    _ssPlayer = CharacterPlayer3D::create(motionFile);
    if (!_ssPlayer)
        return false;
    _ssPlayer->setEdgeSize(OutlineWidth);
    _cameraGazer = Helper::CameraGazer::create();
    _cameraGazer->addChild(_ssPlayer);
    addChild(_cameraGazer);
    return true;
}

void QuestBaseEntityView::play(const std::string& motion, int loops, int startFrame)
{
    // The player expects "animeKey/motion", so callers pass the bare motion name.
    _ssPlayer->play(_ssPlayer->getAnimeKey() + '/' + motion, loops, startFrame);
}

void QuestBaseEntityView::setFlippedX(bool flipped)
{
    // Only a real change negates the scale; repeating the same value would otherwise undo the
    // mirroring.
    if (std::exchange(_flippedX, flipped) != flipped)
        _cameraGazer->setScaleX(-_cameraGazer->getScaleX());
}

} // namespace QVN
