// The effects, numbers and texts of QuestAvatarView.
#include "game/base/nodes/UiHelpers.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/view/QuestAvatarView.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/battle/NumberFontPool.h"
#include "platform/engine/actions/Actions.h"

using namespace engine;

namespace QVN {
namespace {

// In the hunter's own node the break texts lie over the charge effects; in the number layer the
// digits lie over the buff pop-ups, and those over the guard texts at 0.
constexpr int EffectZ = 6, NumberZ = 7, BreakTextZ = 8;
constexpr int NumberCount = 30, CutOutEffectCount = 10;
constexpr int LastChargeLevel = 5;

constexpr const char* HealEffect = "effect/heeleffect";
constexpr const char* BreakEffect = "effect/break";
constexpr const char* StunEffect = "effect/stan_aveter";
constexpr const char* BarrierEffect = "effect/eff_pc_barrier";

/// The scales of a text that springs up and goes.
struct Pop {
    // `rest` is the scale at the start, `peak` the one it springs to, and `last` the one it
    // shrinks to just before it hides.
    float rest, peak, last;
};
constexpr Pop GuardPop{0.8f, 1.5f, 1.3f}, BreakPop{0.343f, 0.5f, 0.446f};

Sprite* addPopText(Node* parent, int zOrder, const std::string& name, const Pop& pop)
{
    Sprite* text = BattleSprites::create(name + ".png");
    text->setName(name);
    // Matters for the break texts alone: _playGuard() places the guard texts anew each time.
    text->setPositionY(80);
    text->setScale(pop.rest);
    text->setVisible(false);
    parent->addChild(text, zOrder);
    return text;
}

void playPop(Sprite* text, const Pop& pop)
{
    // A text lasts 0.08 + 0.32 + 0.04 = 0.44 s. If it is played again within that time, the hide
    // of the earlier run would cut the new one short.
    text->stopAllActions();
    text->setVisible(true);
    text->setScale(pop.rest);
    text->runAction(
        act::sequence({act::scaleTo(0.08f, pop.peak), act::delay(0.32f), act::scaleTo(0.04f, pop.last), act::hide()}));
}

std::string chargeEffectOf(int level)
{
    // The clamp keeps the name among those that _initEffects() loads: level 0 gives
    // "effect/skillcharge01" and level 7 gives "effect/skillcharge05".
    return "effect/skillcharge0" + std::to_string(std::clamp(level, 1, LastChargeLevel));
}

void playSound(SEList sound)
{
    SoundController::getInstance()->PlaySE(sound);
}

} // namespace

// Creates the pools, texts and players that the other methods here use without a null check, so it
// must run before them.
void QuestAvatarView::_initEffects()
{
    BattleBaseGameView& stage = battleStage();
    Node* numbers = stage.getDamageNumLayer();
    using Pool = NumberFontPool<NumberFont>;
    _damageNumbers = std::make_unique<Pool>(numbers, NumberZ, BattleSprites::path("damage_red"), NumberCount);
    _healNumbers = std::make_unique<Pool>(numbers, NumberZ, BattleSprites::path("damage_green"), NumberCount);
    _normalGuardText = addPopText(numbers, 0, "text_guard_normal", GuardPop);
    _justGuardText = addPopText(numbers, 0, "text_guard_just", GuardPop);
    _weaponBreakText = addPopText(this, BreakTextZ, "text_weaponbreak", BreakPop);
    _armourBreakText = addPopText(this, BreakTextZ, "text_armourbreak", BreakPop);
    _buffDebuffPopUps = BuffDebuffIconEffectView::create();
    numbers->addChild(_buffDebuffPopUps, EffectZ);

    // The position number gives each hunter a list of its own, whose parent is the hunter's node.
    // The front effects below go by the common name "EffectLayer" instead.
    const std::string ownList = "SkillChargeEffectList" + std::to_string(_positionNo);
    BishamonEffectManager::createEffectList(ownList);
    BishamonEffectManager::setParentLayer(ownList, this, EffectZ);
    _skillEffects = std::make_shared<BishamonEffectPlayer>(ownList, stage.getEffectLayer());
    for (int level = 1; level <= LastChargeLevel; ++level)
        _skillEffects->loadEffect({{chargeEffectOf(level), 1}});

    Node* front = stage.getFrontEffectLayer();
    _frontCutOutEffects = std::make_shared<SSPlayerEffectPool>(front, EffectZ, Vec2(0.5f), CutOutEffectCount);
    _frontEffects = std::make_shared<BishamonEffectPlayer>("EffectLayer", front);
    for (const char* effect : {"effect/hit_dark", "effect/hit_fire", "effect/hit_dragon", HealEffect, BreakEffect})
        _frontEffects->loadEffect({{effect, 1}});
    // The manager gets the same two players, not copies. Code that replaces either of them must
    // register it again here.
    EnemyEffectViewManager::getInstance()->setAvatarFrontSSPlayer(_positionNo, _frontCutOutEffects);
    EnemyEffectViewManager::getInstance()->setAvatarFrontBishamon(_positionNo, _frontEffects);
}

void QuestAvatarView::_updateEffects(float dt)
{
    _buffDebuffPopUps->update(dt);
    // The barrier lasts while the hunter moves, so it is moved along on each update. Other effects
    // get their position once, when they start.
    if (_barrier)
        _barrier->setPosition(_toWindow(Chest));
}

void QuestAvatarView::resetEffectPlayerPosition()
{
    // Hands over the chest's present place; a later move of the hunter needs another call.
    EnemyEffectViewManager::getInstance()->setAvatarPosition(_positionNo, _toWindow(Chest));
}

void QuestAvatarView::resetSSPlayerResource(const std::string& dataFile)
{
    // The old data goes first, so that the pool holds only what `dataFile` brings. The pool itself
    // stays, and with it the manager's reference.
    _frontCutOutEffects->removeAllData();
    _frontCutOutEffects->initData(dataFile);
}

void QuestAvatarView::setEffectVisible(bool visible)
{
    // Covers the two effect players and the buff pop-ups; the numbers, the guard and break texts
    // and the cut-out pool keep their visibility.
    _frontEffects->setVisible(visible);
    _skillEffects->setVisible(visible);
    _buffDebuffPopUps->setVisible(visible);
}

// Numbers and texts

void QuestAvatarView::showDamageNum(int value)
{
    _damageNumbers->popNum(value, _toWindow(Chest));
}

void QuestAvatarView::showHealingNum(int value)
{
    _healNumbers->popNum(value, _toWindow(Chest));
}

void QuestAvatarView::addAnimationBuffDebuffID(const std::vector<int>& keys)
{
    // Placed only here, so pop-ups that are already showing jump along when new keys arrive.
    _buffDebuffPopUps->setPosition(_toWindow(Feet) + Vec2(-50, 50));
    _buffDebuffPopUps->addAnimationBuffDebuffID(keys);
}

void QuestAvatarView::_flashColor(Color color, float seconds)
{
    // Captures by value, because the action runs long after this call has returned. The tint rises
    // and falls in `seconds` each, so a guard's 0.2 makes a flash of 0.4 s that ends in white.
    const auto tint = [=, this](float t) { _ssPlayer->setColor(zadurodi::ColorHelper::lerp(Color::White, color, t)); };
    runAction(act::sequence({act::tween(seconds, 0, 1, tint), act::tween(seconds, 1, 0, tint)}));
}

void QuestAvatarView::_playGuard(Sprite* text)
{
    _flashColor({160, 255, 255}, 0.2f);
    // The guard texts belong to the number layer and must be brought to the hunter. The break
    // texts are the hunter's children and follow it by themselves.
    text->setPosition(_toWindow(Chest));
    playPop(text, GuardPop);
}

void QuestAvatarView::playNormalGuard()
{
    _playGuard(_normalGuardText);
    playSound(SEList::Guard);
}

void QuestAvatarView::playJustGuard()
{
    _playGuard(_justGuardText);
    playSound(SEList::JustGuard);
}

void QuestAvatarView::_playBreak(Sprite* text)
{
    showEffect(BreakEffect);
    playPop(text, BreakPop);
}

// In front of everything

void QuestAvatarView::showEffect(const std::string& name, const Callback& onEnd)
{
    showEffect(name, Chest, onEnd);
}

void QuestAvatarView::showEffect(const std::string& name, Vec2 offset, const Callback& onEnd)
{
    // The offset is turned into a window position at the start, from where the hunter stands at
    // that moment.
    _frontEffects->playEffectOnce(name, _toWindow(offset), onEnd);
}

void QuestAvatarView::stopBishamonEffect(const std::string& name)
{
    _frontEffects->stop(name);
}

void QuestAvatarView::showHealEffect()
{
    showEffect(HealEffect, Vec2(0, 100));
    playSound(SEList::Heal);
}

void QuestAvatarView::playContinueAnimation()
{
    showEffect(HealEffect);
}

void QuestAvatarView::playBurstJoin()
{
    playSound(SEList::Burst);
}

void QuestAvatarView::playBurstAttack(const Callback& onEnd)
{
    showEffect("effect/burst_Invocation", onEnd);
    playSound(SEList::Burst);
}

void QuestAvatarView::setStun(bool on)
{
    if (on)
        showEffect(StunEffect, Vec2(0, 280));
    else
        stopBishamonEffect(StunEffect);
}

void QuestAvatarView::showBarrierEffect(bool on)
{
    if (!on) {
        // Cleared along with the stop, so that _updateEffects() no longer moves an effect that has
        // ended.
        _barrier = nullptr;
        // The effect is stopped by name, so the name must be the one it was started with.
        stopBishamonEffect(BarrierEffect);
    } else if (!_barrier) {
        // Runs only while no barrier is held, so switching it on repeatedly doesn't stack effects.
        // If the player returns null, the next call tries again.
        _barrier = _frontEffects->playEffectOnce(BarrierEffect, _toWindow(Chest));
    }
}

// Drawn with the hunter

void QuestAvatarView::showAvatarEffect(const std::string& name, Vec2 offset, float scale, float rate,
                                       const Callback& onEnd)
{
    // The player may return no effect; then there is nothing to scale or speed up.
    if (BishamonEffectNode* effect = _skillEffects->playEffectOnce(name, _toWindow(offset), onEnd)) {
        effect->setScale(scale);
        effect->setPlaybackRate(rate);
    }
}

void QuestAvatarView::stopAvatarEffect(const std::string& name)
{
    _skillEffects->stop(name);
}

void QuestAvatarView::showSkillChargeEffect(int level)
{
    // Remembered so that showNextSkillChargeEffect() knows which level to end and
    // stopSkillChargeEffect() whether there is one.
    _skillChargeEffectName = chargeEffectOf(level);
    _skillEffects->playEffectOnce(_skillChargeEffectName, _toWindow(Feet));
}

void QuestAvatarView::showNextSkillChargeEffect(int level)
{
    // The levels overlap for a moment, so that the aura never blinks out.
    const std::string previous = std::exchange(_skillChargeEffectName, chargeEffectOf(level));
    // From level 2 to 3, "effect/skillcharge03" starts at once and 02 stops 0.1 s later. From 5 to
    // 6 the clamp gives the same name twice, and no stop is scheduled, since it would end the new
    // effect as well.
    if (!previous.empty() && previous != _skillChargeEffectName)
        runAction(act::sequence({act::delay(0.1f), act::call([=, this] { stopAvatarEffect(previous); })}));
    _skillEffects->playEffectOnce(_skillChargeEffectName, _toWindow(Feet) + Vec2(0, -10));
}

void QuestAvatarView::stopSkillChargeEffect()
{
    // Emptying the name makes a second call do nothing. The stop names no level, so that one still
    // in its overlap ends too.
    if (!std::exchange(_skillChargeEffectName, "").empty())
        _skillEffects->stop();
}

} // namespace QVN
