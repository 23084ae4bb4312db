/*
 * Builds a monster from a body, shadow and rage mark under one camera-facing node, and turns calls
 * from the battle logic into motions, effects, numbers and icons. Body parts live in the gazer's
 * local space, while effects and numbers use screen positions, so points on the body pass through
 * `_toScreen`. A successful init must come first, and the monster's own effects need
 * `loadBishamonEffectMap` to have fetched their player. Each update advances the body before
 * anything that follows its bones. The pools of EnemyEffectViewManager are shared with the
 * hunters, so hiding them here hides the hunters' effects too.
 */
#include "game/features/battle/view/QuestEnemyView.h"

#include "game/base/Maybe.h"
#include "game/base/Random.h"
#include "game/base/nodes/ScreenAnchors.h"
#include "game/features/battle/hud/HudGauges.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/view/GameView.h"
#include "game/render/characters/EdgedSkeleton.h"
#include "game/render/characters/QuestAnimationViews.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "game/render/outline/CustomShaders.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

using namespace engine;
using Utils::randFloatInRange;

namespace QVN {
namespace {

// The flash and death actions run on this node, the pulse on the rage mark. Tags let one be
// stopped or looked up without touching the others, such as the flying move.
enum Tag : int { WhiteFlashTag = 1, DeathTag = 2, RagePulseTag = 1000 };

constexpr int NumberZOrder = 7, NumberCount = 30;
constexpr int CriticalKind = 1;
constexpr float RagePulse = 1.2f;
constexpr uint8_t WhiteFlashStrength = 220, WhiteFlashFading = 110;
constexpr const char* BarrierEffect = "effect/eff_en_barrier";
constexpr const char* RageEffect = "effect/monster_rage_repeat";
constexpr const char* StunEffect = "effect/stan_monster";
constexpr const char* CoolDownEffect = "effect/monster_cooldown";

/// From the body's centre towards the hunter at a battle position. Zero for any other.
Vec2 cornerOf(int position)
{
    constexpr Vec2 corners[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    // The cast turns a negative position into a huge one, so a single comparison rejects both
    // ends: 1 gives {-1, -1}, while -1 and 4 give zero.
    return size_t(position) < std::size(corners) ? corners[position] : Vec2(0);
}

SkeletonNode3D* skeletonOf(QuestBaseAnimationView* body)
{
    // Gives null for a body whose entity is not a skeleton, so callers must check. The body itself
    // must exist.
    return dynamic_cast<SkeletonNode3D*>(body->getEntityNode());
}

Vec2 positionOf(const skeletal::Bone& bone)
{
    return {bone.worldX, bone.worldY};
}

void showSharedEffects(bool visible)
{
    // Includes the pools in front of the hunters, not just the monster's. Entries may be empty,
    // hence the Maybe helpers.
    const auto& shared = *EnemyEffectViewManager::getInstance();
    for (const auto& pool :
         {shared.getFrontSSEffectPlayer(), shared.getEnemyFrontSSEffectPlayer(), shared.getEnemyBackSSEffectPlayer()})
        Maybe::setVisible(pool, visible);
    for (const auto& player : {shared.getFrontBishamonEffectPlayer(), shared.getEnemyFrontBishamonEffectPlayer(),
                               shared.getEnemyBackBishamonEffectPlayer()})
        Maybe::setVisible(player, visible);
    for (const auto& [position, pool] : shared.getAvatarFrontSSEffectPlayers())
        Maybe::setVisible(pool, visible);
    for (const auto& [position, player] : shared.getAvatarFrontBishamonEffectPlayers())
        Maybe::setVisible(player, visible);
}

UILayer::EnemyGauge& enemyGauge()
{
    // Looked up on every call instead of being stored, so it needs a current game view with its UI
    // layer and gauge in place.
    return *GameView::current()->getUILayer()->getEnemyGauge();
}

} // namespace

QuestEnemyView* QuestEnemyView::create(const std::string& resource, const std::string&, float, AnimationType type)
{
    return makeWithInit<QuestEnemyView>(resource, type);
}

QuestEnemyView::QuestEnemyView() = default;
QuestEnemyView::~QuestEnemyView() = default;

bool QuestEnemyView::init(const std::string& resource, AnimationType type)
{
    if (type == Spine)
        _body = QuestSpineView::create(resource);
    // The only attempt for StopMotion, and a second one for Spine when the skeletal view could not
    // be made.
    if (!_body)
        _body = QuestStopMotionView::create(resource);
    // The bone belongs to the skeleton, so the pointer is valid only while the body lives. It
    // stays null for bodies without that bone, and `update` then skips the following.
    if (SkeletonNode3D* skeleton = skeletonOf(_body))
        _rageBone = skeleton->getSkeleton().findBone("rage_bone");
    _gazer = Helper::CameraGazer::create();
    _gazer->addChild(_body);
    addChild(_gazer);

    _rageMark = BattleSprites::create("enemy_rage.png");
    _rageMark->setVisible(false);
    _gazer->addChild(_rageMark);
    _shadow = BattleSprites::create("enemy_shadow.png");
    _shadow->setScale(1.5f, 1.2f);
    // The negative order draws the shadow behind the body.
    _gazer->addChild(_shadow, -1);

    // The numbers go on a layer of the stage, not under this node, which is why they need screen
    // positions.
    Node* numberLayer = battleStage().getDamageNumLayer();
    const std::string font = BattleSprites::path("damage_given");
    _damageNumbers.emplace(numberLayer, NumberZOrder, font, NumberCount);
    _healNumbers.emplace(numberLayer, NumberZOrder, font, NumberCount);
    _healNumbers->setColor(Color::Green);

    _buffDebuffIcons = BuffDebuffIconEffectView::create();
    // `update` and the icon methods use this pointer unchecked, so init fails here instead.
    if (!_buffDebuffIcons)
        return false;
    _buffDebuffIcons->setPosition(-40, 80);
    _buffDebuffIcons->setScale(2);
    // A child of this node and not of the gazer, so the gazer's transform does not move the icons.
    addChild(_buffDebuffIcons);
    return true;
}

void QuestEnemyView::update(float dt)
{
    // The body goes first so that the bone positions read below belong to this frame and not to
    // the last one.
    _body->update(dt);
    _buffDebuffIcons->update(dt);
    if (!_rageBone)
        return;
    if (_rageMark->isVisible())
        _rageMark->setPosition(positionOf(*_rageBone));
    // The rage mark is a child of the gazer and takes the bone's local position as it is. The stun
    // effect lies in screen space and needs the conversion each frame, as the monster or camera
    // may have moved.
    if (_stunEffect)
        _stunEffect->setPosition(_toScreen(positionOf(*_rageBone)));
}

void QuestEnemyView::deactivate()
{
    if (_effectPlayer)
        _effectPlayer->stop();
}

void QuestEnemyView::loadBishamonEffectMap(const std::unordered_map<std::string, int>& effects)
{
    // Until this has run, `_playEffect` has no player and shows nothing. The manager may also
    // return none, so the later uses check for it.
    _effectPlayer = EnemyEffectViewManager::getInstance()->getEnemyEffectLayerBishamonPlayer();
    if (_effectPlayer)
        _effectPlayer->loadEffect(effects);
    setEffectVisible(true);
}

void QuestEnemyView::resetEffectPlayerPosition()
{
    auto* shared = EnemyEffectViewManager::getInstance();
    // The front effects sit at half the width and 60% of the height: a 1000 x 500 window gives
    // (500, 300). The two enemy layers get the monster's foot point as it is now, so this has to
    // be called again after the view changes.
    shared->setFrontPosition(director().getWinSize().vec() * Vec2(0.5f, 0.6f));
    shared->setEnemyFrontPosition(getBottomPosition());
    shared->setEnemyBackPosition(getBottomPosition());
}

// The body

void QuestEnemyView::playMotion(const std::string& name, float speed)
{
    // With a factor of 0.5, a motion asked for at speed 1.5 runs at 0.75. The factor is read only
    // here, so changing it does not affect a motion already playing.
    _body->setSpeed(speed * _speedFactor);
    _body->play(name, 1, 0);
}

void QuestEnemyView::stopMotion()
{
    _body->stop();
}

void QuestEnemyView::setPlayEndCallback(const Callback& callback)
{
    _body->setPlayEndCallback(callback);
}

void QuestEnemyView::addCallback(const std::string& eventName, const NameCallback& callback)
{
    _body->addCallback(eventName, callback);
}

void QuestEnemyView::addEventCallback(const NameCallback& callback)
{
    _body->addEventCallback(callback);
}

void QuestEnemyView::setOffset(Vec2 offset)
{
    _body->setOffset(offset);
}

Vec2 QuestEnemyView::getSpineBonePosition(const std::string& bone) const
{
    SkeletonNode3D* skeleton = skeletonOf(_body);
    // A body without a skeleton and an unknown bone end the same way: the miss is reported and the
    // origin is returned.
    if (const skeletal::Bone* found = skeleton ? skeleton->getSkeleton().findBone(bone) : nullptr)
        return positionOf(*found);
    reportMiss("bone", bone);
    return {0, 0};
}

void QuestEnemyView::playFlying()
{
    // After 4 s it rises 600 units in 3 s, which is 200 units a second.
    runAction(act::sequence({act::delay(4), act::moveBy(3, {0, 600})}));
}

void QuestEnemyView::playWhiteFlash()
{
    // A hit during a running flash starts it afresh; otherwise the older sequence would restore
    // the body in the middle of the new flash.
    _endWhiteFlash();
    SkeletonNode3D* skeleton = skeletonOf(_body);
    // Checked after the old flash has been ended, so a dying monster gets its normal look back but
    // no new flash.
    if (!skeleton || getActionByTag(DeathTag))
        return;
    // Under the tint program the opacity is the strength of the white.
    const auto whiten = [skeleton](uint8_t strength) {
        // Captured by value, because the action runs after this function has returned. The
        // strengths are 220 for 0.05 s and then 110 for 0.05 s, so the body is restored after 0.1
        // s.
        return act::call([skeleton, strength] {
            skeleton->setCustomShaderKey(CustomShaders::LAYER_FILTER);
            skeleton->setOpacity(strength);
        });
    };
    const auto restore = [skeleton] {
        skeleton->resetShaderKey();
        skeleton->setOpacity(255);
    };
    runAction(
        act::tagged(WhiteFlashTag, act::sequence({whiten(WhiteFlashStrength), act::delay(0.05f),
                                                  whiten(WhiteFlashFading), act::delay(0.05f), act::call(restore)})));
}

void QuestEnemyView::_endWhiteFlash()
{
    // Stopping the sequence also drops its restoring step, so the lines below do that work.
    stopActionsByTag(WhiteFlashTag);
    SkeletonNode3D* skeleton = skeletonOf(_body);
    // The shader key tells whether a flash is showing. Without this test, the call would reset a
    // shader or opacity set for another reason.
    if (!skeleton || skeleton->getCustomShaderKey() != CustomShaders::LAYER_FILTER)
        return;
    skeleton->resetShaderKey();
    skeleton->setOpacity(255);
}

void QuestEnemyView::playDeadAnimation(const Callback& onEnd)
{
    SkeletonNode3D* skeleton = skeletonOf(_body);
    if (!skeleton)
        return;
    // The player may have been hidden by `setEffectVisible(false)`, and the death effect would
    // then not be seen.
    Maybe::setVisible(_effectPlayer, true);
    showEffectCenter("effect/enemy_die", 50, 1, 1);
    const auto vanish = [this, skeleton] {
        skeleton->resetShaderKey();
        skeleton->setVisible(false);
        showShadow(false);
        _body->setEdgeSize(0);
    };
    // The body vanishes after about 1.33 s, under cover of the effect, and the callback follows 1
    // s later, about 2.33 s from the start. The tag also keeps white flashes away during that
    // time.
    runAction(act::tagged(DeathTag, act::sequence({act::delay(4.f / 3), act::call(vanish), act::delay(1),
                                                   act::call([onEnd] { Maybe::call(onEnd); })})));
}

// Effects

Vec2 QuestEnemyView::_toScreen(Vec2 local) const
{
    return _gazer->convertPosLocalToScreen(local);
}

Vec2 QuestEnemyView::_pointOnBody(Vec2 offset) const
{
    // With the default rectangle the centre is (0, 100), so an offset of (0.5, 0.5) gives (100,
    // 200), its top right corner.
    return _toScreen(_effectRect.center() + _effectRect.size.vec() * offset);
}

BishamonEffectNode* QuestEnemyView::_playEffect(const std::string& name, Vec2 position, const Callback& onEnd,
                                                float rate, float scale)
{
    // Returns null when there is no player or it supplies no node. `onEnd` is not attached then,
    // so it will not be called.
    BishamonEffectNode* effect = _effectPlayer ? _effectPlayer->playEffectOnce(name, position) : nullptr;
    if (!effect)
        return nullptr;
    // The node is a reused one, so everything is set anew.
    effect->setAnimationCompleteListener(onEnd);
    effect->setPlaybackRate(rate);
    effect->setScale(scale);
    effect->setVisible(true);
    return effect;
}

void QuestEnemyView::showEffect(const std::string& name, const Callback& onEnd, float rate, float scale)
{
    // Half the size to either side of the centre covers the whole rectangle.
    const Vec2 offset{randFloatInRange(-0.5f, 0.5f), randFloatInRange(-0.5f, 0.5f)};
    _playEffect(name, _pointOnBody(offset), onEnd, rate, scale);
}

void QuestEnemyView::showHitEffect(const std::string& name, int area, const Callback& onEnd, float rate, float scale)
{
    // The random part is not negative and the corner supplies the signs. For area 0 with the
    // default rectangle, (0.2, 0.4) becomes (0.2, -0.4), which is the local point (40, 20). An
    // unknown area gives the centre.
    const Vec2 offset{randFloatInRange(0, 0.5f), randFloatInRange(0, 0.5f)};
    _playEffect(name, _pointOnBody(offset * cornerOf(area)), onEnd, rate, scale);
}

void QuestEnemyView::showHitEffect(const std::string& name, Vec2 position, const Callback& onEnd, float rate,
                                   float scale)
{
    _playEffect(name, position, onEnd, rate, scale);
}

void QuestEnemyView::showEffectCenter(const std::string& name, float dy, float rate, float scale)
{
    // `dy` is added after the conversion, so it is a screen distance and does not grow or shrink
    // with the monster.
    _playEffect(name, _pointOnBody({0, 0}) + Vec2(0, dy), {}, rate, scale);
}

void QuestEnemyView::showEffectCenterBottom(const std::string& name, float rate, float scale)
{
    // The height is the gazer's origin, where the monster stands, and not the lower edge of the
    // rectangle.
    _playEffect(name, _toScreen({_effectRect.center().x, 0}), {}, rate, scale);
}

void QuestEnemyView::stopBishamonEffect(const std::string& name)
{
    if (_effectPlayer)
        _effectPlayer->stop(name);
}

void QuestEnemyView::showHealEffect()
{
    showEffectCenter("effect/heeleffect", 0, 1, 2);
}

void QuestEnemyView::showBarrierEffect(bool on)
{
    if (on)
        showEffectCenter(BarrierEffect, 50, 1, 1);
    else
        stopBishamonEffect(BarrierEffect);
}

void QuestEnemyView::setRage(bool on)
{
    // Stopping the old pulse first keeps repeated calls from stacking two of them, which would
    // multiply their scales.
    _rageMark->stopActionsByTag(RagePulseTag);
    _rageMark->setVisible(on);
    if (!on) {
        stopBishamonEffect(RageEffect);
        return;
    }
    // The size also sets the pace: at an icon scale of 1.5 the mark takes 0.75 s to grow and 0.75
    // s to shrink.
    const float beat = _iconScale * 0.5f;
    // A pulse may have been stopped halfway, so the size is reset before the new one starts.
    // Growing by 1.2 and then by 1 / 1.2 returns to the same size, so the loop does not drift.
    _rageMark->setScale(_iconScale);
    _rageMark->runAction(act::tagged(
        RagePulseTag, act::forever(act::sequence({act::scaleBy(beat, RagePulse), act::scaleBy(beat, 1 / RagePulse)}))));
    showEffectCenter(RageEffect, -100, 1, 1);
}

void QuestEnemyView::setStun(bool on)
{
    if (on) {
        // Without a bone to follow, the stars stay where the rage mark would be.
        _stunEffect = _playEffect(StunEffect, _toScreen(_rageMark->getPosition()), {}, 1, 1);
    } else if (_stunEffect) {
        // Hidden at once, then released so that `update` no longer moves it. The node can be
        // reused, and `_playEffect` makes it visible again.
        _stunEffect->setVisible(false);
        _stunEffect = nullptr;
        stopBishamonEffect(StunEffect);
    }
}

void QuestEnemyView::setCoolDown(bool on)
{
    if (!on) {
        stopBishamonEffect(CoolDownEffect);
        return;
    }
    showEffectCenter("effect/statusweak", 50, 1, 1);
    showEffectCenter(CoolDownEffect, 50, 1, 1);
}

void QuestEnemyView::setRageOffset(Vec2 offset)
{
    // Lasting only for a body without the rage bone; otherwise `update` overwrites it while the
    // mark is visible. `setStun` also starts from this position.
    _rageMark->setPosition(offset);
}

void QuestEnemyView::setIconScale(float scale)
{
    // Kept as well as applied, because `setRage` takes both its size and its beat from it.
    _iconScale = scale;
    _rageMark->setScale(scale);
}

void QuestEnemyView::showShadow(bool visible)
{
    _shadow->setVisible(visible);
}

void QuestEnemyView::setShadowScale(float scale)
{
    // One factor for both axes, so it replaces the flattened 1.5 by 1.2 shape from init.
    _shadow->setScale(scale);
}

void QuestEnemyView::setEffectVisible(bool visible)
{
    // Covers effects, numbers and pop-up icons; the body, shadow and rage mark stay as they are.
    showSharedEffects(visible);
    Maybe::setVisible(_effectPlayer, visible);
    _damageNumbers->setVisible(visible);
    _healNumbers->setVisible(visible);
    _buffDebuffIcons->setVisible(visible);
}

void QuestEnemyView::setEnemyEffectUnVisible()
{
    // Narrower than `setEffectVisible(false)`: the monster's own effect player, numbers and icons
    // keep their visibility, but a flash is cut short.
    _endWhiteFlash();
    showSharedEffects(false);
}

// Numbers and icons

Vec2 QuestEnemyView::showDamageNumReturnPosition(int damage, int hunterIndex, int style, int kind)
{
    const float window = director().getWinSize().width;
    // The distance follows the monster's size, capped by the window's width and never below 120 by
    // 90. At a width of 1000, a 200 x 200 rectangle gives (120, 90) and a 400 x 400 one gives
    // (150, 112.5).
    const Vec2 reach{std::max(std::min(window * 0.15f, _effectRect.size.width * 0.6f), 120.f),
                     std::max(std::min(window * 0.1125f, _effectRect.size.height * 0.45f), 90.f)};
    // At most half of the smallest reach, so a number stays in its hunter's quarter: 120 - 60
    // still leaves 60 units from the centre. An unknown index has no corner and gets the jitter
    // alone.
    const Vec2 jitter{randFloatInRange(-60, 60), randFloatInRange(-45, 45)};
    const Vec2 position = _toScreen(_effectRect.center() + reach * cornerOf(hunterIndex) + jitter);
    const float scale = hunterIndex == OwnPosition ? 1.5f : 1;
    // The pool may have no number to give. The returned position is the one computed above either
    // way, without any shift made to keep the number inside the window.
    if (auto* number = _damageNumbers->popNum(damage, position, style, kind == CriticalKind, scale))
        number->keepWithin(window);
    return position;
}

void QuestEnemyView::changeBuffDebuffID(const std::vector<int>& ids)
{
    // The lasting icons belong to the gauge in the UI layer, while `addAnimationBuffDebuffID` uses
    // the icons on the monster itself. A reset therefore has to clear both.
    enemyGauge().setBuffDebuffID(ids);
}

void QuestEnemyView::addAnimationBuffDebuffID(const std::vector<int>& ids)
{
    _buffDebuffIcons->addAnimationBuffDebuffID(ids);
}

void QuestEnemyView::resetBuffDebuffView()
{
    _buffDebuffIcons->reset();
    enemyGauge().resetBuffDebuffView();
}

} // namespace QVN
