/*
 * Plays the numbers that pop up in a battle: one kind rises and fades, the other drops its digits
 * in over a burst. A start goes through beginAnimation, which refuses a busy label and restores
 * the opacity that the last fade took away. The last step of the label's own sequence calls
 * endAnimation, which reports to the completion and makes the label idle again for reuse.
 */
#include "game/ui/battle/NumberFontPool.h"

#include "game/base/Maybe.h"
#include "game/base/debug/Assertion.h"
#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace QVN {
namespace {

constexpr Vec2 CriticalPosition{0, 15};
constexpr float DigitInterval = 0.075f;

// The first limit above the value decides, so the limits must stay in ascending order and a limit
// itself belongs to the next step: 399 gives 0.40, 400 gives 0.52, and 10000 falls through to 1.
float sizeFactorOf(long long damage)
{
    constexpr std::pair<int, float> steps[] = {
        {400, 0.40f}, {500, 0.52f}, {1000, 0.64f}, {5000, 0.76f}, {10000, 0.88f}};
    for (const auto& [limit, factor] : steps) {
        if (damage < limit)
            return factor;
    }
    return 1;
}

} // namespace

void AnimatedNumberFont::setColor(Color color)
{
    setColorBlend(color, {BlendFactor::SourceAlpha, BlendFactor::One});
}

bool AnimatedNumberFont::beginAnimation()
{
    if (std::exchange(_playing, true))
        return false;
    setCascadeOpacityEnabled(true);
    setOpacity(255);
    return true;
}

void AnimatedNumberFont::endAnimation()
{
    // The label still counts as busy here, so a start from within the completion is refused.
    Maybe::call(_completion, this);
    _playing = false;
}

NumberFont* NumberFont::create(const std::string& content, float spacing, const std::string& prefix)
{
    return make<NumberFont>(prefix, content, spacing);
}

void NumberFont::playAnimation()
{
    if (!beginAnimation())
        return;
    const Vec2 rise{0, director().getWinSize().height * 0.1f};
    runAction(act::spawn({act::sequence({act::moveBy(0.6f, rise), act::call([this] { endAnimation(); })}),
                          act::sequence({act::delay(0.4f), act::fadeOut(0.1f)})}));
}

DamageNumberFont* DamageNumberFont::create(const std::string& content, float spacing, const std::string& prefix)
{
    return make<DamageNumberFont>(prefix, content, spacing);
}

bool DamageNumberFont::init()
{
    for (size_t i = 0; i < _frames.size(); ++i) {
        _frames[i] = BattleSprites::create("damage_num_frame_" + std::to_string(i) + ".png");
        _frames[i]->setVisible(false);
        addChild(_frames[i], -1);
    }
    _critical = BattleSprites::create("text_critical.png");
    _critical->setVisible(false);
    _critical->setAnchorPoint({0.5f, 0});
    _critical->setPosition(CriticalPosition);
    addChild(_critical, 1);
    return AnimatedNumberFont::init();
}

void DamageNumberFont::createSprites()
{
    AnimatedNumberFont::createSprites();
    const Vec2 centre = getContentSize().vec() / 2.f;
    // The base lays the digits out from the origin again each time, so this shift does not add up
    // over several texts. A row of 60 by 20 moves by (-30, -10).
    for (Sprite* digit : sprites())
        digit->setPosition(digit->getPosition() - centre);
    // Taken before the size is cleared, because keepWithin needs it. With an empty size the anchor
    // point no longer offsets the digits.
    _digitsWidth = getContentSize().width;
    setContentSize({});
}

void DamageNumberFont::keepWithin(float windowWidth)
{
    // Capping at the window's width keeps the clamp's lower bound from passing its upper one:
    // digits 100 wide in a window of 60 give a reach of 30 and land at 30. The scale comes from
    // playAnimation, so this belongs after it.
    const float reach = std::min(_digitsWidth * getScaleX(), windowWidth) / 2;
    setPositionX(std::clamp(getPositionX(), reach, windowWidth - reach));
}

void DamageNumberFont::playAnimation(int frameIndex, int critical, float scale)
{
    if (!beginAnimation())
        return;
    setScale(scale * 2 * sizeFactorOf(std::atoll(getContent().c_str())));

    for (Sprite* frame : _frames)
        frame->setVisible(false);
    const bool hasFrame = frameIndex >= 0 && frameIndex < int(_frames.size());
    // Without a burst the timing still runs, on one that stays hidden.
    Sprite* frame = _frames[hasFrame ? frameIndex : 0];
    frame->setVisible(hasFrame);
    frame->setOpacity(192);
    frame->setScale(0);
    runAction(act::sequence({act::targeted(frame, act::scaleTo(0.25f, 0.5f)), act::delay(0.35f),
                             act::targeted(frame, act::fadeTo(0.15f, 64)), act::fadeOut(0.05f), act::hide(),
                             act::call([this] { endAnimation(); })}));

    // Starting at 2 holds the first digit back for 0.15 s; a fourth one appears at 0.375 s and has
    // shrunk to its size at 0.45 s.
    int turn = 2;
    for (Sprite* digit : sprites()) {
        digit->setScale(3);
        digit->setVisible(false);
        digit->runAction(
            act::sequence({act::delay(turn++ * DigitInterval), act::show(), act::scaleTo(DigitInterval, 1)}));
    }
    if (critical & 1)
        _playCritical();
}

void DamageNumberFont::playAnimation()
{
    zadurodi::check(false);
    playAnimation(0, 0, 1);
}

void DamageNumberFont::_playCritical()
{
    _critical->setScale(0.7f);
    _critical->setOpacity(255);
    _critical->setVisible(true);
    std::vector<IntervalAction*> steps;
    // The shakes add up to 0, so the tag ends where it began and does not drift from hit to hit.
    for (const float shake : {-10.f, 20.f, -15.f, 10.f, -5.f})
        steps.push_back(act::moveBy(0.05f, {shake, 0}));
    steps.insert(steps.end(), {act::delay(0.2f), act::fadeOut(0.1f), act::hide()});
    _critical->runAction(act::sequence(steps));
}

} // namespace QVN
