/*
 * Builds and drives the drawn figure of one hunter, with its gauge, balloon, numbers, words and
 * effects. The weapon delegate names a motion and playAnimation starts it; frame actions and state
 * changes then come back through the callbacks set in initWeapon. The virtual hooks at the end of
 * that path send them to the duel's machine for the own hunter, or to two stored callbacks for the
 * opponent. Many parts hang on layers outside the figure, so setAvatarPosition moves their anchors
 * or toScreen projects their place. Call init first and go on only if it returned true, because
 * the other methods use the parts it makes without testing them.
 */
#include "game/features/pvp/PvPAvatar.h"

#include "game/base/Maybe.h"
#include "game/base/NodeHelper.h"
#include "game/base/Singleton.h"
#include "game/base/nodes/ScreenAnchors.h"
#include "game/base/nodes/UiHelpers.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/AvatarsLogic.h"
#include "game/features/battle/view/hunters/TargetIcon.h"
#include "game/features/battle/weapons/WeaponDelegates.h"
#include "game/features/battle/weapons/WeaponFrameAdjuster.h"
#include "game/features/battle/weapons/WeaponTypeUtil.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/features/pvp/PvPAvatarGauge.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPTelops.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/model/DeploymentSettings.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/render/effects/EffectManager.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/battle/NumberFontPool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace QVN::PvP {
namespace {

namespace Avatar = DConstants::Avatar;

constexpr int NumberCount = 30;
constexpr int DamageNumberZ = 0, HealingNumberZ = 1;
// These orders count only between siblings, and the parents differ: the shadow hangs on the camera
// gazer, the ghost, break words and charge effects on the avatar, the guard words and buff icons
// on the number layer, and SelfZ places the avatar among its own siblings.
constexpr int ShadowZ = 0, GhostZ = 1, SelfZ = 2, AvatarEffectZ = 3, GuardTextZ = 4, BreakTextZ = 5, BuffIconZ = 6;
constexpr float SSScale = 0.4f;
constexpr float GuardRestScale = 0.8f, GuardPeakScale = 1.5f;
/// Where the guard and stun words spring up, in the hunter's own space.
constexpr engine::Vec2 GuardTextPoint{0, 90};
// Sideways distance from which the name plate starts; playAvatarGaugeAnimation later brings it to
// 0.
constexpr float GaugeSlide = 400;
/// The frame actions of one avatar, so that they can be taken off its player with it.
constexpr int FrameActionTag = 109;
constexpr int LastChargeEffectLevel = 4;
constexpr const char* UpdateKey = "update";

constexpr const char* HealEffect = "effect/heeleffect";
constexpr const char* StunEffect = "effect/stan_aveter";
constexpr const char* MagicGuardEffect = "effect/guard_magic";
constexpr const char* MagicGuardEndEffect = "effect/guard_magic_end";
constexpr const char* GhostFile = "common/battle/obake.ssbp";

/// The scatter of the damage numbers, one engine for every avatar, which each game starts afresh.
std::mt19937& numberJitter()
{
    static auto& engine = Helper::ProcessReset::add(*new std::mt19937);
    return engine;
}

std::string chargeEffectOf(int level)
{
    // Levels count from 0 and files from 1: level 0 gives skillcharge01, level 3 gives
    // skillcharge04, and 4 or more gives skillcharge05. A negative level is raised to 0 first.
    const int number = level <= LastChargeEffectLevel - 1 ? std::max(level, 0) + 1 : 5;
    return engine::format("effect/skillcharge%02d", number);
}

// The sprite starts hidden, so the caller has to show it. Its name is the picture's file name.
Sprite* addText(Node* parent, const std::string& name, float y, float scale, int zOrder)
{
    Sprite* text = BattleSprites::create(name);
    text->setName(name);
    text->setPositionY(y);
    text->setScale(scale);
    text->setVisible(false);
    parent->addChild(text, zOrder);
    return text;
}

void playSound(SEList sound)
{
    SoundController::getInstance()->PlaySE(sound);
}

} // namespace

// The number is cast unchecked, so a value outside the enumerators simply matches none of the
// comparisons made with it.
MotionType motionTypeOf(int state)
{
    return static_cast<MotionType>(Utility::getMotionType(state));
}

PvPAvatarBase::PvPAvatarBase(const PvPAvatarData& data, bool isEnemy) : _avatarData(data), _isEnemy(isEnemy) {}

// Frame actions, scheduled calls and the texture callback all hold a bare pointer to this avatar,
// so they are cut off before the members go. The player is tested because init can return before
// the base view has been set up.
PvPAvatarBase::~PvPAvatarBase()
{
    if (_ssPlayer)
        _ssPlayer->removeFrameActions(FrameActionTag);
    engine::scheduler().unscheduleAll(this);
    _textureLoaders.setStateChangedCallback({});
    _avatarEffectPlayer.reset();
    _effectPlayer.reset();
    _damageNumbers.reset();
    _healingNumbers.reset();
    _frameAdjuster.reset();
    _weaponDelegate.reset();
}

// The order matters. initPosition moves the anchors made by initFrontParts and mirrors the ghost
// made by initSprite. initWeapon comes last because it starts the first motion, whose callbacks
// may already reach the player and the effects.
bool PvPAvatarBase::init(Node* frontLayer, Node* numberLayer, Node* effectLayer)
{
    const std::string motionFile = WeaponTypeUtil::getSSfileName(_avatarData.weaponType);
    // The tests run from left to right, so the base view is initialised only when there is a
    // motion file and all three layers exist.
    if (motionFile.empty() || !frontLayer || !numberLayer || !effectLayer || !QuestBaseEntityView::init(motionFile))
        return false;
    _numberLayer = numberLayer;
    _ssPlayer->setPosition(Avatar::AVATER_VIEW_POSITION);
    setContentSize(Avatar::AVATER_VIRTUAL_SIZE);
    setLocalZOrder(SelfZ);
    setSSScale(SSScale);
    _ssPlayer->setFrameSkipEnabled(true);

    _damageNumbers = std::make_unique<NumberFontPool<DamageNumberFont>>(
        numberLayer, DamageNumberZ, BattleSprites::path("damage_given"), NumberCount);
    _healingNumbers = std::make_unique<NumberFontPool<NumberFont>>(numberLayer, HealingNumberZ,
                                                                   BattleSprites::path("damage_green"), NumberCount);
    initSprite();
    initFrontParts(frontLayer);
    initEffect(effectLayer);
    initPosition();
    initTextureLoader();
    return initWeapon();
}

void PvPAvatarBase::initSprite()
{
    BattleSprites::loadSheet();
    // The marks are flat words over the hunter; they stand in the window, where they can be kept inside it.
    _guardNormalText = addText(_numberLayer, "text_guard_normal.png", 0, GuardRestScale, GuardTextZ);
    _guardJustText = addText(_numberLayer, "text_guard_just.png", 0, GuardRestScale, GuardTextZ);
    _guardStunText = addText(_numberLayer, "text_guard_stun.png", 0, GuardRestScale, GuardTextZ);
    _weaponBreakText = addText(this, "text_weaponbreak.png", 80, 0.343f, BreakTextZ);
    _armourBreakText = addText(this, "text_armourbreak.png", 80, 0.343f, BreakTextZ);

    // The ghost is made now but stays hidden until playDeadAnimation swaps it in for the figure.
    _ghost = PlainPlayer::create(GhostFile);
    _ghost->setName("Ghost");
    _ghost->setPositionY(80);
    _ghost->setScale(0.5f);
    _ghost->setVisible(false);
    addChild(_ghost, GhostZ);

    _shadow = BattleSprites::create("avatar_shadow.png");
    _shadow->setScale(2, 3);
    _cameraGazer->addChild(_shadow, ShadowZ);
}

// The anchor carries the hunter's place and the part keeps its own position for offsets, such as
// the plate's slide or the balloon's shift. The part is hidden here, so one that should be seen
// from the start must be shown again by the caller.
Helper::AnchorNode* PvPAvatarBase::addInAnchor(Node* frontLayer, Node* part)
{
    auto* anchor = Helper::AnchorNode::create();
    anchor->addChild(part);
    part->setVisible(false);
    frontLayer->addChild(anchor);
    return anchor;
}

void PvPAvatarBase::initFrontParts(Node* frontLayer)
{
    _gauge = PvPAvatarGauge::create(_avatarData.name);
    _gaugeAnchor = addInAnchor(frontLayer, _gauge);
    _gauge->setVisible(true);
    _gauge->setVisiblePlayerMark(!_isEnemy);
    // Centred under the hunter, so that a hunter near the window's edge keeps its plate inside it.
    _gauge->setAnchorPoint({0.5f, 0});
    // The opponent's plate waits at -400 and the own one at 400, each relative to its anchor.
    _gauge->setPositionX(_isEnemy ? -GaugeSlide : GaugeSlide);

    _chatBalloon = View::VoiceCommentView::create();
    _chatBalloonAnchor = addInAnchor(frontLayer, _chatBalloon);

    _targetIcon = TargetIcon::create();
    _targetIcon->setScale(0.5f);
    _targetIconAnchor = addInAnchor(frontLayer, _targetIcon);
}

void PvPAvatarBase::initEffect(Node* effectLayer)
{
    // Each side has a list name of its own, since the list is tied to one avatar as its parent;
    // with a shared name both hunters would be using the same list.
    const std::string ownList = std::string("SkillChargeEffectList") + (_isEnemy ? "Enemy" : "Player");
    BishamonEffectManager::createEffectList(ownList);
    BishamonEffectManager::setParentLayer(ownList, this, AvatarEffectZ);
    _avatarEffectPlayer = std::make_shared<BishamonEffectPlayer>(ownList, effectLayer);
    // Loads the five charge effects, skillcharge01 to skillcharge05, before any charge needs them.
    // A new level needs both this bound and chargeEffectOf changed.
    for (int level = 0; level <= LastChargeEffectLevel; ++level)
        _avatarEffectPlayer->loadEffect({{chargeEffectOf(level), 1}});
    for (const char* effect : {"effect/statusup", "effect/statusweak", HealEffect})
        _avatarEffectPlayer->loadEffect({{effect, 1}});

    _effectPlayer = std::make_shared<BishamonEffectPlayer>("EffectLayer", effectLayer);
    for (const char* effect : {"effect/hit_dark", "effect/hit_fire", "effect/hit_dragon", "effect/break"})
        _effectPlayer->loadEffect({{effect, 1}});

    // The pop-ups are flat pictures; they stand in the window at the hunter's screen point.
    _buffDebuffIcons = BuffDebuffIconEffectView::create();
    _numberLayer->addChild(_buffDebuffIcons, BuffIconZ);
}

void PvPAvatarBase::initPosition()
{
    setAvatarPosition(_isEnemy ? Avatar::ENEMY_POSITION : Avatar::PLAYER_POSITION);
    setFlippedX(_isEnemy);
    _ghost->setFlippedX(_isEnemy);
}

void PvPAvatarBase::initTextureLoader()
{
    // Set before the load below, so that a loader that changes state during that call is already
    // heard.
    _textureLoaders.setStateChangedCallback([this](EdgeTextureLoader* loader) { avatarTextureOnStateChanged(loader); });
    const Model::Dto::HunterLiteDto& hunter = _avatarData.hunter;
    View::AvatarViewParam param;
    param.updateWeaponParam(hunter.weapon_type);
    param.updateTextureParam(hunter.gender, hunter.appearance, hunter.hunter_equips);
    _textureLoaders.load(param.textureParam);
}

void PvPAvatarBase::avatarTextureOnStateChanged(EdgeTextureLoader* /*loader*/)
{
    // Which loader changed does not matter: the whole set is applied to the player again at each
    // change.
    _textureLoaders.dress(*_ssPlayer);
}

bool PvPAvatarBase::initWeapon()
{
    _weaponDelegate = AvatarsLogic::createWeaponDelegate(_avatarData.weaponType);
    if (!_weaponDelegate)
        return false;
    _frameAdjuster = std::make_unique<WeaponFrameAdjuster>(_avatarData.weaponType);
    // Only the own hunter is given the just guard's frame and active time; the opponent's delegate
    // keeps the values it was created with.
    if (!_isEnemy) {
        _weaponDelegate->setJustGuardFrame(_frameAdjuster->getJustGuardFrame());
        _weaponDelegate->setJustGuardActiveTime(_frameAdjuster->getJustGuardTime());
    }
    _weaponDelegate->isBattleActive = true;

    const auto onFrame = [this](int state, int /*frame*/, const std::string& kind) {
        // A step's sound has been played already; it is no effect.
        if (kind != WeaponDelegate::SoundKind)
            frameActionCallback(state, motionTypeOf(state), kind);
    };
    // Each action carries the tag by which the destructor takes it off the player again.
    for (const auto& action :
         _weaponDelegate->createAnimationFrameCallback(_frameAdjuster->getCallbackFrameMap(), onFrame))
        _ssPlayer->addFrameAction(action.frame, action.action, action.motionName, FrameActionTag);
    // Set before the first animation is asked for, so that a state change made by that call is
    // reported too.
    _weaponDelegate->setAnimationChangedCallback(
        [this](int state) { animationChangeCallback(state, motionTypeOf(state)); });
    playAnimation(_weaponDelegate->initAnimation());
    return true;
}

// The icons are children of the number layer and do not move with the hunter, so their place is
// projected anew at every update. The ghost is advanced only while it is visible.
void PvPAvatarBase::update(float dt)
{
    QuestBaseEntityView::update(dt);
    if (_ghost->isVisible())
        _ghost->update(dt);
    _buffDebuffIcons->setPosition(toScreen(Avatar::BUFF_ICON_EFFECT_POSITION));
    _buffDebuffIcons->update(dt);
}

Vec2 PvPAvatarBase::toScreen(Vec2 local) const
{
    return _cameraGazer->convertPosLocalToScreen(local);
}

float PvPAvatarBase::getRemainingTime() const
{
    return _ssPlayer->getRemainingTime();
}

bool PvPAvatarBase::isGhostShown() const
{
    return _ghost->isVisible();
}

// Callers pass the name that a delegate call has just returned, so the state read here is the one
// that call left behind. Asking the delegate for another motion in between would pair this name
// with the wrong state and speed.
void PvPAvatarBase::playAnimation(const std::string& name)
{
    if (name.empty())
        return;
    const int state = _weaponDelegate->getCurrentState();
    const float speed = _frameAdjuster->getAdjustedSpeed(name, state);
    const MotionType family = motionTypeOf(state);
    // Only attack and skill speeds are remembered, because frameActionEffect plays the swing at
    // that rate. A wait or guard motion leaves the last value in place.
    if (family == MotionType::Attack || family == MotionType::Skill)
        _motionSpeed = speed;
    setSpeed(speed);
    play(name, 1);
}

// The anchors are not children of the avatar, so a plain setPosition3D would leave the plate, icon
// and balloon behind. They must exist by now, which means after initFrontParts.
void PvPAvatarBase::setAvatarPosition(const Vec3& position)
{
    setPosition3D(position);
    _targetIconAnchor->setPosition3D(position);
    _gaugeAnchor->setPosition3D(position + Avatar::GAUGE_ANCHOR_POSITION);
    Vec3 balloon = Avatar::CHAT_BALLOON_ANCHOR_POSITION;
    // The constant offset is meant for a mirrored figure. Unmirrored, its x of 30 becomes -30, so
    // a hunter at x 110 has its balloon anchor at 80.
    if (!isFlippedX())
        balloon.x = -balloon.x;
    _chatBalloonAnchor->setPosition3D(position + balloon);
}

// Effects

void PvPAvatarBase::showEffect(const std::string& name, Vec2 position, const Callback& done)
{
    _effectPlayer->playEffectOnce(name, toScreen(position), done);
}

void PvPAvatarBase::stopEffect(const std::string& name)
{
    _effectPlayer->stop(name);
}

void PvPAvatarBase::showAvatarEffect(const std::string& name, Vec2 position, float scale, float playbackRate,
                                     const Callback& done)
{
    // No node may come back, and then there is nothing to scale or to set a rate on.
    if (BishamonEffectNode* effect = _avatarEffectPlayer->playEffectOnce(name, toScreen(position), done)) {
        effect->setScale(scale);
        effect->setPlaybackRate(playbackRate);
    }
}

void PvPAvatarBase::stopAvatarEffect(const std::string& name)
{
    _avatarEffectPlayer->stop(name);
}

void PvPAvatarBase::showSkillEffect(int level)
{
    const std::string effect = chargeEffectOf(level);
    // The levels overlap for a moment, so that the aura never blinks out. The highest levels share one aura, which
    // keeps running.
    if (!_chargeEffectName.empty() && level <= LastChargeEffectLevel && _chargeEffectName != effect) {
        // The old name is copied into the call, because _chargeEffectName is overwritten below
        // before the call runs. Going from level 1 to 2, skillcharge03 starts now and
        // skillcharge02 stops 0.1 seconds later.
        engine::scheduler().scheduleOnce(this, "skillEffectStop", 0.1f,
                                         [this, previous = _chargeEffectName] { stopAvatarEffect(previous); });
    }
    // Kept as given, without a limit, and not cleared by stopSkillEffect, so the opponent's skill
    // report can still read it after the aura has ended.
    _skillChargeLevel = level;
    showAvatarEffect(effect, Avatar::CHARGE_EFFECT_POSITION, 1, 1);
    _chargeEffectName = effect;
}

void PvPAvatarBase::stopSkillEffect()
{
    // A stop still pending could otherwise end an aura of the same name started by the next
    // charge. All five are stopped because two can be running during a change of level.
    engine::scheduler().unschedule(this, "skillEffectStop");
    for (int level = 0; level <= LastChargeEffectLevel; ++level)
        stopAvatarEffect(chargeEffectOf(level));
    _chargeEffectName.clear();
}

void PvPAvatarBase::showHealEffect()
{
    showAvatarEffect(HealEffect, Avatar::HEAL_EFFECT_POSITION, 1, 1);
    playSound(SEList::Heal);
}

// The effect's file is chosen by side: a mirrored figure adds _left to the name, the other _right.
// The weapon's own scale multiplies the base, so 0.5 gives 0.8.
void PvPAvatarBase::frameActionEffect(int state, const std::string& name)
{
    const bool mirrored = isFlippedX();
    const auto place = WeaponTypeUtil::getMotionEffectPosition(_avatarData.weaponType, state, mirrored);
    constexpr float SwingScale = 1.6f;
    showAvatarEffect(name + (mirrored ? "_left" : "_right"), place.offset, SwingScale * place.scale, _motionSpeed);
}

void PvPAvatarBase::changeBuffDebuffID(const std::vector<int>& ids)
{
    _gauge->setBuffDebuffID(ids);
}

void PvPAvatarBase::addAnimationBuffDebuffID(const std::vector<int>& ids)
{
    _buffDebuffIcons->addAnimationBuffDebuffID(ids);
}

void PvPAvatarBase::showSkillMessage(const std::string& text)
{
    // Popped first, so that placeChatBalloon measures the background as the new text leaves it.
    _chatBalloon->popAndHide(text, balloonType());
    placeChatBalloon();
}

void PvPAvatarBase::showChatMessage(const Model::Dto::PhotonMessageDto& message)
{
    if (message.type != Model::Dto::PhotonMessageDto::Voice || !message.voice)
        return;
    _chatBalloon->popAndHide(message.voice->voiceId, message.voice->phraseId, balloonType());
    placeChatBalloon();
}

/// The balloon opens towards the middle of the window, from whichever side the hunter stands on.
View::VoiceCommentViewType PvPAvatarBase::balloonType() const
{
    const bool onTheLeft = toScreen({0, 0}).x < director().getWinSize().width / 2;
    return onTheLeft ? View::VoiceCommentViewType::RightToLeft : View::VoiceCommentViewType::LeftToRight;
}

/// Its anchor stays where the hunter's place puts it; the balloon itself moves inside the window.
void PvPAvatarBase::placeChatBalloon()
{
    constexpr float Margin = 8;
    const bool opensRight = balloonType() == View::VoiceCommentViewType::RightToLeft;
    const Node* background =
        Helper::NodeHelper::getChildByName<Node>(_chatBalloon, opensRight ? "container/+bg_r2l" : "container/+bg_l2r");
    if (!background)
        return;
    // Drops the shift left by the previous message, so that the new one is worked out from the
    // anchor alone.
    _chatBalloon->setPosition(0, 0);
    const Rect box = background->getBoundingBox();
    const Vec2 left = _chatBalloonAnchor->convertPosLocalToScreen({box.minX(), box.minY()});
    const Vec2 right = _chatBalloonAnchor->convertPosLocalToScreen({box.maxX(), box.minY()});
    const float width = director().getWinSize().width;
    // The left edge is tested first and wins when the balloon is too wide for both. In a window
    // 640 wide, a left edge at -20 gives a shift of 28, and a right edge at 650 gives -18.
    const float dx = left.x < Margin ? Margin - left.x : right.x > width - Margin ? width - Margin - right.x : 0;
    _chatBalloon->setPositionX(dx);
}

// Colour and marks

void PvPAvatarBase::changeColorAction(Color from, Color to, float duration)
{
    // Duration is the length of each half: the colour runs to the target and then back, so 0.05
    // makes a flash of 0.1 seconds that ends on the starting colour. Only the figure is tinted,
    // not the parts around it.
    const auto tint = [this, from, to](float t) { _ssPlayer->setColor(zadurodi::ColorHelper::lerp(from, to, t)); };
    runAction(act::sequence({act::tween(duration, 0, 1, tint), act::tween(duration, 1, 0, tint)}));
}

void PvPAvatarBase::changeColorAtDamage()
{
    changeColorAction(Avatar::BASE_COLOR, Avatar::DAMAGE_CHANGE_COLOR, 0.05f);
}

void PvPAvatarBase::changeColorAtHealing()
{
    changeColorAction(Avatar::BASE_COLOR, Avatar::HEAL_COLOR, 0.05f);
}

void PvPAvatarBase::showGuardAction(Sprite* sprite, float d)
{
    const float window = director().getWinSize().width;
    // Half the word's width at its largest, held to half the window. Without that limit a very
    // wide word would give std::clamp a lower bound above its upper one, which is undefined; with
    // it the word is simply centred.
    const float reach = std::min(sprite->getContentSize().width * GuardPeakScale, window) / 2;
    const Vec2 point = toScreen(GuardTextPoint);
    sprite->setPosition(std::clamp(point.x, reach, window - reach), point.y);
    // A word that is still showing is restarted, as the hide step of the old run would otherwise
    // cut the new one short.
    sprite->stopAllActions();
    // The steps add up to 11/5 of d. With 0.2 the word grows for 0.08 seconds, holds for 0.32,
    // shrinks for 0.04 and hides; the scale is then reset at once for the next time.
    sprite->runAction(act::sequence({
        act::show(),
        act::scaleTo(2 * d / 5, GuardPeakScale),
        act::delay(8 * d / 5),
        act::scaleTo(d / 5, 1.3f),
        act::hide(),
        act::scaleTo(0, GuardRestScale),
    }));
}

void PvPAvatarBase::playNormalGuard()
{
    changeColorAction(Avatar::BASE_COLOR, Avatar::PLAY_GUARD_COLOR, 0.2f);
    showGuardAction(_guardNormalText, 0.2f);
    playSound(SEList::Guard);
}

void PvPAvatarBase::playJustGuard()
{
    changeColorAction(Avatar::BASE_COLOR, Avatar::PLAY_GUARD_COLOR, 0.2f);
    showGuardAction(_guardJustText, 0.2f);
    playSound(SEList::JustGuard);
}

void PvPAvatarBase::stunEffect(bool on)
{
    if (on) {
        showEffect(StunEffect, Avatar::STUN_EFFECT_POSITION);
        showGuardAction(_guardStunText, 0.2f);
    } else {
        // Only the effect has to be stopped, since the word hides itself at the end of its own
        // run.
        stopEffect(StunEffect);
    }
}

void PvPAvatarBase::stunEffectAndMotion(bool on, bool withEffect)
{
    // The motion changes in either case; withEffect decides only about the stars and the word.
    playAnimation(_weaponDelegate->playStunAnimation(on));
    if (withEffect)
        stunEffect(on);
}

void PvPAvatarBase::setHp(int hp, int maxHp)
{
    _gauge->setHp(hp, maxHp);
}

// Motions

void PvPAvatarBase::playWinAnimation()
{
    playAnimation(_weaponDelegate->playWinAnimation());
}

void PvPAvatarBase::playSkillAttackAnimation()
{
    const auto& categories = _avatarData.skillHitCategories;
    // One attack entry among the categories is enough. An empty list counts as a skill without an
    // attack.
    const bool attacks = std::ranges::find(categories, SkillCategory::Attack) != categories.end();
    playAnimation(attacks ? _weaponDelegate->attackSkillPlayed() : _weaponDelegate->noAttackSkillPlayed());
}

void PvPAvatarBase::playDeadAnimation()
{
    stopOtherActionEffect();
    playAnimation(_weaponDelegate->playDeadAnimation());
    // The figure stays for two seconds so that the death motion can be seen. Making the ghost
    // visible is also what lets update advance it.
    engine::scheduler().scheduleOnce(this, "deadAnimation", 2, [this] {
        _ssPlayer->setVisible(false);
        _ghost->setVisible(true);
        _ghost->playWithMotionName("obake");
    });
}

// Only the magic weapon starts these guard effects, in animationChangeCallback, so the others have
// nothing to stop.
void PvPAvatarBase::stopOtherActionEffect()
{
    if (_avatarData.weaponType != WeaponType::Magic)
        return;
    stopAvatarEffect(MagicGuardEffect);
    stopAvatarEffect(MagicGuardEndEffect);
}

void PvPAvatarBase::playAvatarGaugeAnimation()
{
    _gauge->runAction(act::moveTo(0.1f, {0, 0}));
}

// Numbers

void PvPAvatarBase::showDamageNum(int value, int kind)
{
    std::uniform_real_distribution<float> unit(0, 1);
    // Two separate draws fix which number goes to x and which to y; as arguments of one call their
    // order would be unspecified.
    const float u1 = unit(numberJitter());
    const float u2 = unit(numberJitter());
    const Vec2 base = _isEnemy ? Avatar::ENEMY_SHOW_DAMAGE_POSITION : Avatar::PLAYER_SHOW_DAMAGE_POSITION;
    // Scatters the number by up to 60 sideways and 45 up or down. From a base of (-100, 200),
    // draws of 0.25 and 0.8 give (-130, 227).
    const Vec2 point = base + Vec2(u1 * 120 - 60, u2 * 90 - 45);
    if (DamageNumberFont* number = _damageNumbers->popNum(value, toScreen(point), _isEnemy ? 0 : 1, kind == 1, 1.5f))
        number->keepWithin(director().getWinSize().width);
}

void PvPAvatarBase::showHealingNum(int value)
{
    _healingNumbers->popNum(value, toScreen({0, 200}));
}

// Frames and motion changes

void PvPAvatarBase::frameActionCallback(int state, MotionType family, const std::string& effectName)
{
    // Frames of other families are dropped. For attacks and skills, a frame with an effect name is
    // a swing to draw, and one with an empty name is the moment the blow lands.
    if (family != MotionType::Attack && family != MotionType::Skill)
        return;
    if (!effectName.empty())
        frameActionEffect(state, effectName);
    else if (family == MotionType::Attack)
        onAttackSuccess(state);
    else
        onSkillSuccess(state);
}

void PvPAvatarBase::animationChangeCallback(int state, MotionType family)
{
    // Guard2 is the held guard, so the effect begun in Guard1 runs on through it. Any other state
    // stops both effects first, which lets Guard1 begin afresh, Guard3 replace the guard with its
    // ending, and a hit clear them.
    if (state != AvatarMotionState::Guard2)
        stopOtherActionEffect();
    if (_avatarData.weaponType != WeaponType::Magic || family != MotionType::Guard)
        return;
    if (state == AvatarMotionState::Guard1)
        showAvatarEffect(MagicGuardEffect, {0, 60}, 1.5f, 1);
    else if (state == AvatarMotionState::Guard3)
        showAvatarEffect(MagicGuardEndEffect, {0, 60}, 1.5f, 1);
}

// The own hunter

PvPPlayerAvatar* PvPPlayerAvatar::create(const PvPAvatarData& data, Node* frontLayer, Node* numberLayer,
                                         Node* effectLayer)
{
    auto* avatar = engine::make<PvPPlayerAvatar>(data);
    // A failed init gives null, so callers must test the result before adding it to a scene.
    return avatar->init(frontLayer, numberLayer, effectLayer) ? avatar : nullptr;
}

void PvPPlayerAvatar::initFrontParts(Node* frontLayer)
{
    PvPAvatarBase::initFrontParts(frontLayer);
    _skillGauge = PvPSkillGauge::create();
    _skillGauge->setPercent(0);
    _skillGauge->setCount(0);
    // The charge gauge stays hidden, as addInAnchor leaves it, and starts empty.
    _skillGaugeAnchor = addInAnchor(frontLayer, _skillGauge);
}

void PvPPlayerAvatar::setAvatarPosition(const Vec3& position)
{
    PvPAvatarBase::setAvatarPosition(position);
    // The anchor is null until initFrontParts has run, so an earlier call moves only the base's
    // parts.
    if (_skillGaugeAnchor)
        _skillGaugeAnchor->setPosition3D(position + DConstants::Avatar::SKILL_GAUGE_ANCHOR_POSITION);
}

void PvPPlayerAvatar::animationChangeCallback(int state, MotionType family)
{
    // The base goes first, so the guard effects already match the new state when the machine
    // reacts to the event.
    PvPAvatarBase::animationChangeCallback(state, family);
    using namespace AvatarMotionState;
    const auto dispatch = [this](PvPEventAct act) { dispatchEvent(act); };
    if (family == MotionType::Wait)
        dispatch(PvPEventAct::BackToWaiting);
    else if (family == MotionType::Attack)
        dispatch(PvPEventAct::AttackMotion);
    else if (state == Bad1 || family == MotionType::Damage)
        dispatch(PvPEventAct::Hit);
    else if (state == Guard1)
        dispatch(PvPEventAct::GuardMotion);
    else if (state == Guard3)
        dispatch(PvPEventAct::GuardMotionEnded);
    else if (state == SkillWait1)
        dispatch(PvPEventAct::ChargeMotion);
}

void PvPPlayerAvatar::onAttackSuccess(int /*state*/)
{
    // The hit holds the figure still for two frames.
    animePause();
    engine::scheduler().scheduleOnce(this, UpdateKey, 2 / GetFPS(), [this] { animeResume(); });
    // Sent at once, without waiting for the figure to resume.
    dispatchEvent(PvPEventAct::AttackLanded);
}

void PvPPlayerAvatar::onSkillSuccess(int /*state*/)
{
    dispatchEvent(PvPEventAct::SkillLanded);
}

void PvPPlayerAvatar::dispatchEvent(PvPEventAct act)
{
    // The own hunter's events all leave through here, so a subclass can redirect them by
    // overriding this one method.
    StateMachine::dispatchEventRoot(act);
}

// The opponent

PvPEnemyAvatar* PvPEnemyAvatar::create(const PvPAvatarData& data, Node* frontLayer, Node* numberLayer,
                                       Node* effectLayer)
{
    auto* avatar = engine::make<PvPEnemyAvatar>(data);
    return avatar->init(frontLayer, numberLayer, effectLayer) ? avatar : nullptr;
}

void PvPEnemyAvatar::onAttackSuccess(int state)
{
    Maybe::call(_attackSuccess, state);
}

void PvPEnemyAvatar::onSkillSuccess(int state)
{
    // The charge level is the one last passed to showSkillEffect, or 0 if no charge has been
    // shown.
    Maybe::call(_skillSuccess, state, getAvatarData().skillId, getSkillChargeLevel());
}

} // namespace QVN::PvP
