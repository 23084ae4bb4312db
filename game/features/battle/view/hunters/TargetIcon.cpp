/*
 * Animates a target marker made of four blended sprites. playAnimation() runs an opening once,
 * whose last step starts a pulse that repeats until stopAnimation(). The icon itself runs both
 * stages under tags of their own, and _isPlaying guards against a second start.
 */
#include "game/features/battle/view/hunters/TargetIcon.h"

#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/actions/Actions.h"

using namespace engine;

namespace QVN {
namespace {

constexpr float OpeningSeconds = 0.3f, PulseSeconds = 0.6f;
constexpr int OpeningTag = 0, PulseTag = 1;

IntervalAction* morph(Node* sprite, float seconds, Vec2 scale, uint8_t opacity)
{
    // The icon runs the action and the sprite is merely its target, so a single sequence can time
    // several sprites and be stopped as one.
    return act::targeted(sprite, act::spawn({act::scaleTo(seconds, scale.x, scale.y), act::fadeTo(seconds, opacity)}));
}

void pose(Node* sprite, Vec2 scale, uint8_t opacity)
{
    sprite->setScale(scale.x, scale.y);
    sprite->setOpacity(opacity);
}

} // namespace

bool TargetIcon::init()
{
    _glow = _addSprite("target_icon_glow.png", {BlendFactor::OneMinusDestinationColor, BlendFactor::One});
    _flash = _addSprite("target_icon_light.png", BlendFunc::Additive);
    _light = _addSprite("target_icon_light.png", BlendFunc::Additive);
    _ring = _addSprite("target_icon_normal.png", BlendFunc::Additive);
    _showSprites(false);
    return true;
}

Sprite* TargetIcon::_addSprite(const std::string& name, BlendFunc blend)
{
    Sprite* sprite = BattleSprites::create(name);
    sprite->setBlendFunc(blend);
    addChild(sprite);
    return sprite;
}

void TargetIcon::_showSprites(bool visible)
{
    for (Node* sprite : getChildren())
        sprite->setVisible(visible);
}

void TargetIcon::playAnimation()
{
    // A call during the animation changes nothing; it doesn't start over.
    if (std::exchange(_isPlaying, true))
        return;
    _showSprites(true);
    pose(_glow, {1, 0}, 144);
    pose(_flash, Vec2(3), 0);
    pose(_light, Vec2(2), 0);
    pose(_ring, Vec2(0), 0);

    const auto ignite = [this] {
        _light->setOpacity(32);
        _flash->setOpacity(255);
    };
    // The glow opens for 0.3 s, then the flash lights up, grows and fades for 0.6 s, so the pulse
    // begins after 0.9 s.
    runAction(act::tagged(
        OpeningTag,
        act::sequence({morph(_glow, OpeningSeconds, {1, 1.25f}, 144), act::call(ignite),
                       morph(_flash, OpeningSeconds, Vec2(10), 192), morph(_flash, OpeningSeconds, Vec2(20), 0),
                       act::targeted(_flash, act::hide()), act::call([this] { _pulse(); })})));
}

void TargetIcon::_pulse()
{
    // Lambdas, because the sequence needs both moves twice and each place in it needs an action of
    // its own.
    const auto narrow = [this] {
        return act::spawn({morph(_glow, PulseSeconds, {1, 1.15f}, 228), morph(_light, PulseSeconds, Vec2(2), 32)});
    };
    const auto widen = [this] {
        return act::spawn({morph(_glow, PulseSeconds, {1, 1.25f}, 144), morph(_light, PulseSeconds, Vec2(5), 192)});
    };
    auto* gatherRing = act::call([this] { pose(_ring, Vec2(0), 255); });
    auto* spreadRing = morph(_ring, PulseSeconds, Vec2(5), 0);
    // A round takes four steps of 0.6 s, 2.4 s in all, and the ring spreads only with the first
    // widening.
    runAction(act::tagged(PulseTag, act::forever(act::sequence({gatherRing, narrow(), act::spawn({widen(), spreadRing}),
                                                                narrow(), widen()}))));
}

void TargetIcon::stopAnimation()
{
    // Either stage may be running. Ending the opening also drops its last step, which would
    // otherwise start the pulse on hidden sprites.
    stopActionsByTag(OpeningTag);
    stopActionsByTag(PulseTag);
    _showSprites(false);
    _isPlaying = false;
}

} // namespace QVN
