/*
 * Stages a burst from the join window to the link attacks, driving layouts, effects and flashes.
 * The requests of the join window are queued as steps; `update` starts at most one a frame, and a
 * step holds back the next until it calls `complete`. Beside the queue, a counter tracks the
 * portraits still coming in, so that the closing can wait for them. A hunter's own attack and the
 * link attacks bypass the queue and play when called. `setEffectLayer` has to come before a burst,
 * since the flash and dim sprites are used without a check, and `awaitBurst` ends whatever is
 * under way.
 */
#include "game/features/battle/view/BurstLayer.h"

#include "game/base/NumberText.h"
#include "game/base/nodes/ShakeAction.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/view/GameView.h"
#include "game/features/battle/view/QuestEnemyView.h"
#include "game/features/battle/view/burst/BurstViews.h"
#include "game/render/characters/CustomPlayer.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewReader.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN::View {
namespace {

using namespace engine;

constexpr int BackEffectOrder = 6, FrontEffectOrder = 7, VezuNameOrder = 8, DamageNumberOrder = 8;
constexpr int DamageNumberCount = 30;
constexpr uint8_t DimOpacity = 160;
constexpr float JoinSeconds = 5;
/// The countdown runs this much ahead, so that a press at its end still reaches the room in time.
constexpr float CountdownLead = 0.5f;
// Marks the shake, so that leaving the link attacks can stop it without touching the monster's
// other actions.
constexpr int EnemyShakeTag = 0;

Vec2 windowCentre()
{
    return director().getWinSize().vec() * 0.5f;
}

// The array of portraits is indexed with positions from outside, so the setters and `joinBurst`
// drop those that fail this test.
bool isHunterPosition(int position)
{
    return position >= 0 && position < BurstShow::MaxHunters;
}

// A wave without enemy data counts as an ordinary one.
bool isBossWave()
{
    const auto* quest = QuestDataManager::getInstance();
    const EnemyDtoData* enemy = quest->findEnemiesDtoData(quest->getCurrentWave());
    return enemy && enemy->enemyKind == EnemyType::Boss;
}

void showBattleParts(bool visible)
{
    battleHud().node()->setVisible(visible);
    battleStage().getFrontPartsLayer()->setVisible(visible);
}

/// A player on a new list, with one effect of each element loaded.
std::unique_ptr<BishamonEffectPlayer> makeEffectPlayer(const std::string& list, Node* parent, int zOrder,
                                                       const std::string& prefix, const std::string& suffix = {})
{
    BishamonEffectManager::createEffectList(list);
    BishamonEffectManager::setParentLayer(list, parent, zOrder);
    std::unordered_map<std::string, int> effects;
    // Relies on `None` coming after the real elements in the enumeration. An element's file name
    // is its string between `prefix` and `suffix`.
    for (int element = 0; element < static_cast<int>(Attribution::None); ++element)
        effects[prefix + AttributionUtil::getString(Attribution{element}) + suffix] = 1;
    auto player = std::make_unique<BishamonEffectPlayer>(list);
    player->loadEffect(effects);
    return player;
}

} // namespace

// Defined here because the unique pointers to the effect players need the complete type, which the
// header only declares.
BurstLayer::BurstLayer() = default;
BurstLayer::~BurstLayer() = default;

bool BurstLayer::init()
{
    // The stage layers used below belong to the game view, so nothing is built without an active
    // one.
    if (!GameViewManager::getInstance()->isActive() || !LayoutView::init())
        return false;
    Node* back = battleStage().getBurstBackLayer();
    back->setContentSize(director().getWinSize());
    _burstCutinEffectPlayer = makeEffectPlayer("BurstBackLayer", back, BackEffectOrder, "effect/burst_cutin_");
    _vezuCutinEffectPlayer = makeEffectPlayer("VezuBurstBackNode", back, BackEffectOrder, "effect/coopburst_");
    _vezuComboEffectPlayer = makeEffectPlayer("VezuBurstFrontNode", this, FrontEffectOrder, "effect/burst_", "_combi");

    Node* front = battleStage().getBurstFrontLayer();
    front->setContentSize(director().getWinSize());
    // The pool needs the front layer, hence the optional that is filled only here. `showDamageNum`
    // reads it unchecked and so depends on a successful `init`.
    _damageNumberPool.emplace(front, DamageNumberOrder, BattleSprites::path("damage_given"), DamageNumberCount);
    scheduleUpdate();
    return true;
}

void BurstLayer::bind()
{
    for (int position = 0; position < MaxHunters; ++position) {
        // Positions count from 0 but the layout's names from 1: position 0 is "content/burst1".
        _cutinViews[position] = child<CutinView>("content/burst" + std::to_string(position + 1));
        _cutinViews[position]->setVisible(false);
    }
    _vezuChanceView = child<VezuChanceView>("content/coopchance");
    _burstAttackView = child<BurstAttackView>("content/burstattack");
    _avatarParent = child("content/avatar");
    // Built once and kept by the reference, without a parent, until the link attacks add it.
    _vezuBurstLayerNode.reset(createLayout(VezuLayout));
    _vezuBurstLayerNode->setVisible(false);
    _vezuNameView = childOf<VezuBurstFrameView>(_vezuBurstLayerNode.get(), "vezu_burst_name");
    _bindTimeGauge();
    playClip(this, Layout, "default");
}

void BurstLayer::_bindTimeGauge()
{
    _timeGauge = createLayout("QuestBattle/Burst/VezuChanceTimeGauge.csb");
    _timeGauge->setVisible(false);
    child("content/timegauge")->addChild(_timeGauge);
    _remainingBar = childOf<LoadingBar>(_timeGauge, "LoadingBar_RemainingTime");
    _remainingMinBar = childOf<LoadingBar>(_timeGauge, "LoadingBar_RemainingTime_Min");

    // The field only says where the label goes.
    auto* field = childOf<TextField>(_timeGauge, "TextField_RemainingTime");
    // Takes its first text and size from the field, which may be removed only after its anchor and
    // position have been copied too.
    _remainingText = Label::create(field->getPlaceholder(), "res/font1.otf", field->getFontSize());
    _remainingText->setName("RemainingTime");
    _remainingText->setAnchorPoint(field->getAnchorPoint());
    _remainingText->setPosition(field->getPosition());
    _timeGauge->addChild(_remainingText);
    field->removeFromParent();
}

void BurstLayer::setEffectLayer(Node* frontFlash, Node* backDim, Node* vezuFlash)
{
    _frontFlashSprite = frontFlash;
    _backDimSprite = backDim;
    _vezuFlashSprite = vezuFlash;
}

void BurstLayer::setType(int position, Attribution attribution)
{
    lazyInit();
    if (isHunterPosition(position))
        _cutinViews[position]->setType(attribution);
}

void BurstLayer::setAvatarNode(int position, Node* avatar)
{
    if (isHunterPosition(position))
        _avatarNodes[position].reset(avatar);
}

// The join window

void BurstLayer::update(float dt)
{
    lazyInit();
    if (!_stepRunning && !_stepQueue.empty()) {
        // The step leaves the queue before it runs, because it may call `complete` at once, and
        // the local copy keeps its captures alive meanwhile. For the same reason `_stepRunning` is
        // set before the call: set afterwards, it would stay true and block the queue.
        const Step step = std::move(_stepQueue.front());
        _stepQueue.pop_front();
        _stepRunning = true;
        step([this] { _stepRunning = false; });
    }
    // The countdown goes on while a step is playing. It may fall below zero, as only the displayed
    // value is clamped.
    setRemainingTime(_remainingTime - dt);
}

void BurstLayer::setRemainingTime(float seconds)
{
    lazyInit();
    _remainingTime = seconds;
    // The second bar keeps the lowest time seen. If 3 seconds are left and 4 are reported, the
    // main bar goes to (4 - 0.5) / 5 = 70 percent, while this one stays at 50.
    _shownRemainingTime = std::min(_shownRemainingTime, seconds);
    const auto shown = [](float time) { return std::clamp(time - CountdownLead, 0.f, JoinSeconds); };
    _remainingText->setString(Utils::decimalsToString(shown(_remainingTime), 1));
    _remainingBar->setPercent(shown(_remainingTime) / JoinSeconds * 100);
    _remainingMinBar->setPercent(shown(_shownRemainingTime) / JoinSeconds * 100);
}

void BurstLayer::startBurst()
{
    _stepQueue.push_back([this](const Callback& complete) {
        _dimField();
        _frontFlashSprite->setVisible(false);
        // Both times are set together; through `setRemainingTime` the lower one could not rise
        // again from the last burst.
        _remainingTime = _shownRemainingTime = JoinSeconds;
        playClip(this, Layout, "start_burst");
        _vezuChanceView->setVisible(true);
        _vezuChanceView->playIn(complete);
        _awaitViews();
    });
}

void BurstLayer::joinBurst(int position, bool first, const Callback& onShown, const Callback& onShownEnd)
{
    // For a position out of range neither callback is called, and nothing is counted or queued.
    if (!isHunterPosition(position))
        return;
    // Counted on queueing, not when the step starts, so that `callAfterAllCutinFinished` also
    // waits for portraits still in the queue.
    incrementCutinPlayingCount();
    _stepQueue.push_back([=, this](const Callback& complete) {
        Maybe::call(onShown);
        CutinView* cutin = _cutinViews[position];
        cutin->addAvatarNode(_avatarNodes[position].get());
        cutin->setVisible(true);
        cutin->setEnableType(false);
        // `onShownEnd` runs before the count drops, and so before a closing that waits for this
        // portrait. The first portrait holds the queue until it has come in; later ones release it
        // at once below, so several can slide in together.
        cutin->playIn([=, this] {
            cutin->playFlicker();
            Maybe::call(onShownEnd);
            decrementCutinPlayingCount();
            if (first)
                complete();
        });
        _timeGauge->setVisible(true);
        if (!first)
            complete();
    });
}

void BurstLayer::updateRemainingTime(float seconds)
{
    // The time spent in the queue is taken off. A report of 4 seconds that waits 1.5 behind the
    // first portrait sets 2.5.
    _stepQueue.push_back([this, seconds, reported = engine::now()](const Callback& complete) {
        setRemainingTime(seconds - std::chrono::duration<float>(engine::now() - reported).count());
        complete();
    });
}

void BurstLayer::closeBurst(const std::vector<int>& positions, const Callback& done)
{
    // Being a step, the closing comes after the joins queued before it. That alone is not enough,
    // since later portraits complete their step while still moving, so it also waits for the
    // counter. `done` runs before the queue is released.
    _stepQueue.push_back([=, this](const Callback& complete) {
        const Callback finish = [=] {
            Maybe::call(done);
            complete();
        };
        callAfterAllCutinFinished([=, this] { _close(positions, finish); });
    });
}

// Swaps the join window for the attack view under a flash, and clears up under a second one when
// that view has played. The positions must be valid, as `at` throws for others.
void BurstLayer::_close(const std::vector<int>& positions, const Callback& done)
{
    _dimField();
    _flash(0.6f);
    _timeGauge->setVisible(false);
    for (const int position : positions) {
        _cutinViews.at(position)->setVisible(true);
        _cutinViews.at(position)->setEnableType(true);
        _cutinViews.at(position)->playOut({});
    }
    _vezuChanceView->setVisible(false);
    _burstAttackView->setVisible(true);
    _burstAttackView->play([=, this] {
        _backDimSprite->setVisible(false);
        _flash(0.3f);
        playClip(this, Layout, "default");
        // The portraits give back their avatars only now, after the attack view has covered the
        // whole time they were on show.
        for (const int position : positions)
            _cutinViews.at(position)->takeAvatarNode();
        _burstAttackView->await();
        done();
    });
}

void BurstLayer::callAfterAllCutinFinished(const Callback& callback)
{
    // With nothing coming in, the callback runs before this method returns; otherwise the last
    // `decrementCutinPlayingCount` runs it.
    if (_cutinPlayingCount == 0)
        callback();
    else
        _afterCutinCallbacks.push_back(callback);
}

void BurstLayer::decrementCutinPlayingCount()
{
    if (--_cutinPlayingCount > 0)
        return;
    // The list is emptied before the calls, so a callback may register another or reset the layer
    // without disturbing the loop.
    for (const Callback& callback : std::exchange(_afterCutinCallbacks, {}))
        callback();
}

void BurstLayer::awaitBurst()
{
    lazyInit();
    // Also ends the delayed calls that run on this layer, such as the avatar's strike and the wait
    // before `playVezuBurstEnd` reports.
    stopAllActions();
    playClip(this, Layout, "default");
    _vezuChanceView->setVisible(false);
    _vezuChanceView->await();
    _awaitViews();
    _timeGauge->setVisible(false);
    _backDimSprite->setVisible(false);
    _frontFlashSprite->setVisible(false);

    // What a burst that is cut short leaves behind would stall the next one.
    _stepQueue.clear();
    _stepRunning = false;
    _cutinPlayingCount = 0;
    _afterCutinCallbacks.clear();
    _avatarParent->removeAllChildren();
    // The parent tells whether link attacks are under way. Without this test, each reset would
    // play the stage's way out.
    if (_vezuBurstLayerNode->getParent())
        _leaveVezuStage();
}

void BurstLayer::_awaitViews()
{
    _burstAttackView->await();
    for (CutinView* cutin : _cutinViews)
        cutin->await();
}

void BurstLayer::_dimField()
{
    _backDimSprite->setVisible(true);
    _backDimSprite->setOpacity(DimOpacity);
}

void BurstLayer::_flash(float seconds)
{
    // An earlier flash has to stop first, or its fade would compete with the new one and its final
    // `hide` could cut it short.
    _frontFlashSprite->stopAllActions();
    _frontFlashSprite->setVisible(true);
    _frontFlashSprite->setOpacity(255);
    _frontFlashSprite->runAction(act::sequence({act::ease(act::fadeOut(seconds), easing::cubicOut), act::hide()}));
}

// A hunter's own attack

void BurstLayer::playBurstCutin(int position, const std::string& name, const std::string& effect,
                                Attribution attribution)
{
    lazyInit();
    child<BurstFrameView>("content/burst_name")->updateView({attribution, name});
    _burstCutinEffectPlayer->playEffectOnce(effect, windowCentre());

    // Without an avatar, the name and the effect still play.
    if (Node* avatar = isHunterPosition(position) ? _avatarNodes[position].get() : nullptr) {
        // A node can have only one parent, and the avatar may still be in a portrait.
        avatar->removeFromParent();
        avatar->setName("avatarNode");
        _avatarParent->addChild(avatar, FrontEffectOrder);
        avatar->scheduleUpdate();
        avatar->setScale(1.2f);
        if (auto* player = dynamic_cast<PlainPlayer*>(avatar)) {
            const auto strike = [player] { player->playWithMotionName("cutin", 1); };
            // The delay runs on this layer, not on the avatar, so `weakly` ties the call to the
            // player it points to.
            runAction(act::sequence({act::delay(0.5f), act::call(weakly(player, strike))}));
        }
    }
    playClip(this, Layout, "attack_cutin", [this] { _avatarParent->removeAllChildren(); });
}

void BurstLayer::playBurstRealAvatarMotion(int position)
{
    BattleEvent::HunterMotion.raise({position, BattleEvent::Motion::BurstAttack});
}

// The link attacks

void BurstLayer::playVezuBurstStart()
{
    lazyInit();
    showBattleParts(false);
    // Null when the monster's view is of another class; the later uses test for that. The
    // reference is held only until the stage is left.
    _enemyView.reset(dynamic_cast<QuestEnemyView*>(GameView::current()->getEntityLayer()->getEnemyView()));
    if (_enemyView)
        _enemyView->showShadow(false);
    hideVezuBurstInfomation();
    _vezuBurstLayerNode->setVisible(true);
    // The node must have no parent here, so `_leaveVezuStage` has to run between two starts.
    addChild(_vezuBurstLayerNode.get(), VezuNameOrder);
    playClip(_vezuBurstLayerNode.get(), VezuLayout, "in");
    battleStage().stageAction(isBossWave() ? GameView::StageVezuBossIn : GameView::StageVezuZakoIn, {});
}

void BurstLayer::playVezuBurstCutin(const std::string& effect)
{
    // Plays in the back layer of the burst, whereas `playVezuBurstEffect` plays in this layer.
    _vezuCutinEffectPlayer->playEffectOnce(effect, windowCentre());
}

void BurstLayer::playVezuBurstEffect(const std::string& effect)
{
    _vezuComboEffectPlayer->playEffectOnce(effect, windowCentre());
}

void BurstLayer::showVezuBurstInfomation(const std::string& name, Attribution attribution, int level)
{
    lazyInit();
    _vezuNameView->updateView({attribution, name, level});
    _vezuNameView->setVisible(true);
}

void BurstLayer::hideVezuBurstInfomation()
{
    lazyInit();
    _vezuNameView->setVisible(false);
}

void BurstLayer::playEnemyShake()
{
    if (_enemyView)
        _enemyView->runAction(act::tagged(EnemyShakeTag, zadurodi::ShakeAction::create(1, 20)));
}

void BurstLayer::showDamageNum(int hpChange, Vec2 point, int animation)
{
    // A loss arrives as a negative change: -120 pops up as 120.
    _damageNumberPool->popNum(-hpChange, point, animation, 0, 1.f);
    if (_enemyView)
        _enemyView->playMotion("damage", 1);
}

void BurstLayer::playVezuBurstEnd(const Callback& done)
{
    // The flash fades in for 1 second and holds for 1, then the stage is left, and `done` follows
    // 1 second later, about 3 after the call.
    const auto behindTheWhite = [this, done] {
        _leaveVezuStage();
        BattleManager::getInstance()->sendFetchHunterData();
        runAction(act::sequence({act::delay(1), act::call([done] { Maybe::call(done); })}));
    };
    _vezuFlashSprite->setVisible(true);
    _vezuFlashSprite->runAction(
        act::sequence({act::fadeIn(1), act::delay(1), act::call(weakly(this, behindTheWhite))}));
}

// Undoes `playVezuBurstStart`. Both the regular end and `awaitBurst` come through here, so the
// flash is also put back to transparent, from which its next fade starts.
void BurstLayer::_leaveVezuStage()
{
    _vezuFlashSprite->stopAllActions();
    _vezuFlashSprite->setOpacity(0);
    _vezuFlashSprite->setVisible(false);
    showBattleParts(true);
    if (_enemyView) {
        // The shake is stopped before the scale is restored and the reference dropped. From then
        // on `playEnemyShake` does nothing and `showDamageNum` only pops its number.
        _enemyView->stopActionsByTag(EnemyShakeTag);
        _enemyView->showShadow(true);
        _enemyView->setScale(_enemyView->getDefaultScale());
        _enemyView.reset();
    }
    _vezuBurstLayerNode->setVisible(false);
    _vezuBurstLayerNode->removeFromParent();
    battleStage().stageAction(isBossWave() ? GameView::StageVezuBossOut : GameView::StageVezuZakoOut, {});
}

// A view class that `bind` looks up in the layouts belongs in this list.
void registerBurstViews()
{
    registerView<BurstLayer>();
    registerView<BurstAttackView>();
    registerView<BurstFrameView>();
    registerView<VezuBurstFrameView>();
    registerView<VezuChanceView>();
    registerView<ThunderView>();
    registerView<CutinBGView>();
    registerView<CutinView>();
}

} // namespace QVN::View
