/*
 * Turns the figure data of a line into a looping skeleton animation. apply sets what changes at
 * once when a line arrives, and update then slides the skeleton towards its place frame by frame,
 * so both have to be given the same data.
 */
#include "game/features/tutorial/talk/TalkCharacter.h"

namespace QVN::View {
namespace {

constexpr float SlideRate = 0.1f;
/// Between these two a character keeps the way it faces.
constexpr float LeftSide = 240, RightSide = 400;

} // namespace

TalkCharacter::TalkCharacter(engine::Node* parent, const std::string& file, float y, float scale)
    : _skeleton(parent ? SkeletonNode2D::createWithFile(file + ".json", file + ".atlas") : nullptr)
{
    if (!_skeleton)
        return;
    _skeleton->setAnimation(0, "normal", true);
    _skeleton->setVisible(false);
    _skeleton->setPositionY(y);
    _skeleton->setScale(scale);
    parent->addChild(_skeleton);
}

void TalkCharacter::apply(const TutorialTalkingCharaData& data)
{
    if (!_skeleton)
        return;
    const auto* playing = _skeleton->getCurrent();
    // Setting the animation that already plays would start its loop again with each line.
    if (!data.animation.empty() && (!playing || playing->animation->name != data.animation))
        _skeleton->setAnimation(0, data.animation, true);
    if (!data.glide)
        _skeleton->setPositionX(data.positionX);
    _skeleton->setVisible(data.visible);
    _skeleton->setColor(data.color);
}

void TalkCharacter::update(const TutorialTalkingCharaData& data, float seconds)
{
    if (!_skeleton)
        return;
    // A tenth of the remaining way per call, whatever `seconds` is: from 1280 to 520 with a
    // minStep of 0 the first step is -76 and the next -68.4. A step of zero is left alone, since
    // minStep would push a resting figure away.
    float step = (data.positionX - _skeleton->getPositionX()) * SlideRate;
    if (step != 0)
        step = std::copysign(std::min(std::abs(step) + data.minStep, data.maxStep), step);
    _skeleton->setPositionX(_skeleton->getPositionX() + step);

    // The target decides, not the place reached so far: bound for 120 the figure is flipped, for
    // 520 it is not, and for 320 it keeps its direction.
    if (!data.autoFlip)
        _skeleton->setFlippedX(data.flipped);
    else if (data.positionX < LeftSide || data.positionX > RightSide)
        _skeleton->setFlippedX(data.positionX < LeftSide);
    _skeleton->update(seconds);
}

} // namespace QVN::View
