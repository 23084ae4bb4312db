/*
 * Turns the room's burst events into a timed show on the running scene. Events open the burst, add
 * joiners and close the join window; from there each step schedules the next, through the single
 * attacks and then the link attacks, until a finish request goes out and the room's end event
 * restores the battle. `_state` and `_burstCount` are what tie a delayed step to its burst. The
 * results arrive complete when the window closes, but are shown only as each attack lands.
 */
#include "game/features/battle/logic/BurstLogic.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/realtime/BattleModels.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN {
namespace {

using namespace engine;
using enum BurstLogic::BurstState;
using Model::Entity::BurstUpdateEntity;

// The "type" of a row of "burst_attacks": one of the three battle styles, or a link attack.
constexpr uint32_t FirstStyleType = 1, LastStyleType = 3, LinkType = 7;

// The cues stand in the order of `Attribution`: `Water` is 3 and gets 50. `None` is 8, beyond the
// array, and stays silent.
SEList linkAttackSE(Attribution attribution)
{
    constexpr std::array cues{49, 51, 52, 50, 53, 54, 55, 56};
    const auto index = static_cast<size_t>(attribution);
    return index < cues.size() ? SEList{cues[index]} : SEList::None;
}

// Null when the id has no row; both list builders then leave that result out.
const Model::Dto::BurstAttackDto* burstAttackRowOf(const BurstUpdateEntity& result)
{
    bool isNewest = false;
    const auto& rows = Model::BurstAttacksModel::getInstance()->GetBurstAttacks(isNewest);
    const auto found = rows.find(result.burstAttackId);
    return found == rows.end() ? nullptr : &found->second;
}

// The cover starts both transparent and hidden, so whoever fades it in must also make it visible.
Sprite* addWindowCover(Node* parent, Color color)
{
    Sprite* cover = Sprite::create();
    cover->setTextureRect({{0, 0}, director().getWinSize()});
    cover->setAnchorPoint({0, 0});
    cover->setColor(color);
    cover->setOpacity(0);
    // Even a clear one would cost a pass over the whole window.
    cover->setVisible(false);
    parent->addChild(cover);
    return cover;
}

// The burst button is left out because it follows another rule: it is disabled when the own hunter
// joins, not when the burst opens.
void disableActionButtons(bool disable)
{
    battleHud().disableAttackButton(disable);
    battleHud().disableDefenseButton(disable);
    battleHud().disableSkillButton(disable);
}

// Called from the landing step of an attack, so that gauges change when the hit is seen and not
// when the results arrive.
void showStates(const Model::Entity::BattleMonsterEntity& monster,
                const std::map<int, Model::Entity::BattleHunterEntity>& hunters)
{
    battleHud().setEnemyGaugeHp(monster.hp, monster.maxHp);
    for (const auto& [position, hunter] : hunters)
        BattleEvent::HunterUpdatedByBurst.raise({position, hunter});
}

} // namespace

BurstLogic::BurstLogic()
{
    _init();
    FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_ = this;
}

BurstLogic::~BurstLogic()
{
    // Another instance may have registered itself since; its pointer must survive this destructor.
    if (FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_ == this)
        FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_ = nullptr;
}

void BurstLogic::_init()
{
    _initBurstLayer();
    _burstButtonLogic.burstReady = false;
    _delegateCreateAvatarView = [](int) -> Node* { return nullptr; };
    _callbackOnBeganBurst = {};
    _callbackOnEndBurst = {};
    // The model is asked by room position, but the bound argument is the battle position, which is
    // what `onHunterStatusUpdated` compares.
    Model::BattleHunterModel::getInstance()->addListenerOnReceiveHunterViewsUpdate(
        BattleManager::getInstance()->getCurrentPlayerPhotonRoomPositionNo(OwnPosition),
        weakly(this, &BurstLogic::onHunterStatusUpdated, OwnPosition));
}

void BurstLogic::_initBurstLayer()
{
    BattleBaseGameView& stage = battleStage();
    Sprite* frontFlash = addWindowCover(stage.getBurstFrontLayer(), Color::White);
    Sprite* backDim = addWindowCover(stage.getBackEffectLayer(), Color::Black);
    Sprite* vezuFlash = addWindowCover(stage.getBurstFrontLayer(), Color::White);

    _burstLayer = stage.createBurstLayer();
    _burstLayerNode.reset(_burstLayer->node());
    _burstLayerNode->setVisible(false);
    _burstLayer->setEffectLayer(frontFlash, backDim, vezuFlash);
    stage.getBurstLayer()->addChild(_burstLayer->node());
    // A joined player without a record is passed over, and the layer is told no element for that
    // position.
    for (int position = 0; position < BattleManager::getInstance()->getJoinedPlayerNum(); ++position)
        if (const AvatarGameData* hunter = QuestDataManager::getInstance()->findAvatarGameData(position))
            _burstLayer->setType(position, hunter->attribution);
}

// Only asks the room. Nothing is shown and no state changes until the answer comes in through
// `onReceiveBurst`.
void BurstLogic::burstButtonOnPress()
{
    if (_burstButtonLogic.burstReady)
        BattleManager::getInstance()->sendBurstRequest(OwnPosition, Photon::BurstRequest::Join);
}

void BurstLogic::onHunterStatusUpdated(int position, const Model::Entity::BattleHunterEntity& hunter)
{
    // Worked out afresh on each update, so the flag also falls back to false once the gauge has
    // been spent.
    if (position == OwnPosition)
        _burstButtonLogic.burstReady = hunter.special >= Photon::kFullBurstGauge;
}

void BurstLogic::onReceiveBurst(int phase, int /*sender*/, const std::vector<int>& joined, int remainingSeconds,
                                const BurstResults& results, float /*value*/)
{
    using namespace Photon;
    // Tested before the range check and in whatever state the burst is, since the room may end it
    // at any step. Without an open burst it does nothing.
    if (phase == BurstPhase::End)
        return _resumeBattle();
    if (phase < BurstPhase::Start || phase > BurstPhase::Attack)
        return;

    // Whichever event is heard first opens the burst.
    const bool opens = _state == BurstNone;
    if (opens)
        _startBurst();
    // Joiners count only while the window is open, and a repeated `Start` adds nobody. If `Attack`
    // is the first event heard, this one call opens the burst, joins everybody in the list and
    // closes the window.
    if (_state == BurstJoin && (opens || phase != BurstPhase::Start))
        _join(joined, phase == BurstPhase::Start);
    // The state test lets only the first `Attack` close the window; a second one finds a later
    // state and cannot restart the show.
    if (phase != BurstPhase::Attack)
        _burstLayer->updateRemainingTime(static_cast<float>(remainingSeconds));
    else if (_state == BurstJoin)
        _closeBurst(results);
}

// On false the caller must return at once: both attack lists are empty by then, so indexing them
// would run past the end.
bool BurstLogic::_expect(BurstState state)
{
    if (_state == state)
        return true;
    _resumeBattle();
    return false;
}

/// On the scene, so that an attack that has begun still lands when the room ends the burst early.
void BurstLogic::_play(const std::vector<Step>& steps)
{
    std::vector<IntervalAction*> actions;
    for (const Step& step : steps) {
        // A wait counts from the step before, not from the start: waits of 0, 0.35 and 1.2 run
        // their actions at 0, 0.35 and 1.55 seconds.
        actions.push_back(act::delay(step.wait));
        actions.push_back(act::call(weakly(this, step.action)));
    }
    director().getRunningScene()->runAction(act::sequence(actions));
}

/// What carries a burst on must not run once that burst is over, nor in the next one.
BurstLogic::Callback BurstLogic::_whileIn(BurstState state, Callback action)
{
    // The count is taken when the step is made, not when it runs. A step made in burst 3 that
    // fires while burst 4 is in the same state passes the state test but fails on 3 against 4. The
    // closure holds a bare `this`, so it has to be run through `_play` or another `weakly`
    // wrapper.
    return [this, state, burst = _burstCount, action = std::move(action)] {
        if (_state == state && _burstCount == burst)
            action();
    };
}

// The join window

void BurstLogic::_startBurst()
{
    _state = BurstJoin;
    // From here on, steps that `_whileIn` wrapped for earlier bursts no longer run.
    ++_burstCount;
    _joinedFlags = {};
    _burstLayerNode->setVisible(true);
    _burstLayer->startBurst();
    disableActionButtons(true);
    // Comes last, so the listener finds the state already at `BurstJoin` and the buttons disabled.
    Maybe::call(_callbackOnBeganBurst);
}

void BurstLogic::_join(const std::vector<int>& joined, bool first)
{
    for (const int position : joined) {
        // The positions come from the room and index `_joinedFlags`, so one out of range is logged
        // and skipped while the rest of the list still joins.
        if (position < 0 || position >= BurstShow::MaxHunters) {
            logWarning("A burst joined from position " + std::to_string(position));
            continue;
        }
        // Stands before the test for repeats, so the button and gauge are set again with each
        // event that lists the own hunter.
        if (position == OwnPosition) {
            battleHud().disableBurstButton(true);
            battleHud().setSpPercent(0);
        }
        // Sets the flag and yields its old value. After {0, 2}, an event with {0, 2, 1} shows a
        // cut-in for 1 alone.
        if (std::exchange(_joinedFlags[position], true))
            continue;
        _burstLayer->setAvatarNode(position, _createAvatarView(position));
        _burstLayer->joinBurst(position, first, weakly(this, &BurstLogic::_playAvatarAnimationBurstJoin, position), {});
    }
}

Node* BurstLogic::_createAvatarView(int position)
{
    // The setter may have stored an empty function; the layer then gets a null view, as it does
    // from the default delegate.
    return _delegateCreateAvatarView ? _delegateCreateAvatarView(position) : nullptr;
}

// Run by the layer during the cut-in. Without a delegate the voice is left out too, whereas the
// voices of the attacks are raised by their own steps, delegate or not.
void BurstLogic::_playAvatarAnimationBurstJoin(int position)
{
    if (!delegatePlayAvatarAnimationBurstJoin)
        return;
    delegatePlayAvatarAnimationBurstJoin(position);
    BattleEvent::HunterVoice.raise({position, VoiceCue::BurstJoin});
}

void BurstLogic::_playAvatarAnimationBurstAttack(int position)
{
    Maybe::call(delegatePlayAvatarAnimationBurstAttack, position);
}

void BurstLogic::_playAvatarAnimationLinkAttack(int position)
{
    Maybe::call(delegatePlayAvatarAnimationLinkAttack, position);
}

void BurstLogic::_closeBurst(const BurstResults& results)
{
    _state = BurstClose;
    std::vector<int> positions;
    // Rebuilt from the flags, so the order is ascending whatever the order of joining: 2, then 0,
    // gives {0, 2}.
    for (int position = 0; position < BurstShow::MaxHunters; ++position)
        if (_joinedFlags[position])
            positions.push_back(position);
    _burstLayer->closeBurst(positions, weakly(this, &BurstLogic::_startBurstAttack));
    _updateBurstAttackData(results);
    _updateLinkBurstData(results);
}

// Keeps the order of the results, which becomes the order of play. A row whose type is neither 1
// to 3 nor 7 enters neither list, so its states are never shown. A result without participants is
// dropped here, because the first one is taken as the attacker.
void BurstLogic::_updateBurstAttackData(const BurstResults& results)
{
    std::vector<BurstAttackData> attacks;
    for (const BurstUpdateEntity& result : results) {
        const auto* row = burstAttackRowOf(result);
        if (row && row->type >= FirstStyleType && row->type <= LastStyleType && !result.participants.empty()) {
            attacks.push_back({AttributionUtil::fromElementId(row->element_id), result.participants.front(), row->name,
                               result.hunters, result.monster});
        }
    }
    _burstAttackDataList = std::move(attacks);
}

void BurstLogic::_updateLinkBurstData(const BurstResults& results)
{
    std::vector<LinkBurstData> attacks;
    for (const BurstUpdateEntity& result : results) {
        if (const auto* row = burstAttackRowOf(result); row && row->type == LinkType) {
            // Participants {0, 2, 3} give 2. The size is made signed before the subtraction.
            const int extraCount = static_cast<int>(result.participants.size()) - 1;
            attacks.push_back({AttributionUtil::fromElementId(row->element_id), result.participants, extraCount,
                               row->name, result.hunters, result.monster});
        }
    }
    _linkBurstDataList = std::move(attacks);
}

// The attacks

void BurstLogic::_startBurstAttack()
{
    // The layer calls this when its closing animation is done. If the room has ended the burst
    // meanwhile, the state is `BurstNone` and nothing happens.
    if (!_expect(BurstClose))
        return;
    _state = BurstAttacking;
    Maybe::call(callbackOnStartBurstAttack);
    _burstAttackHelper(0);
}

// Plays one attack and has its last step call this again with the next index. Past the end, or at
// once with an empty list, it goes on to the link attacks after 0.6 seconds.
void BurstLogic::_burstAttackHelper(size_t index)
{
    if (!_expect(BurstAttacking))
        return;
    if (index >= _burstAttackDataList.size())
        return _play({{0.6f, _whileIn(BurstAttacking, [this] { _startLinkAttack(); })}});

    // A copy, because the steps outlive the list: `_resumeBattle` clears it while they may still
    // be waiting on the scene.
    const BurstAttackData attack = _burstAttackDataList[index];
    const int position = attack.position;
    const auto cutIn = [=, this] {
        const std::string effect = "effect/burst_cutin_" + AttributionUtil::getString(attack.attribution);
        _burstLayer->playBurstCutin(position, attack.name, effect, attack.attribution);
        BattleEvent::HunterVoice.raise({position, VoiceCue::BurstAttack});
    };
    const auto showEffect = [=, this] {
        const AvatarGameData* hunter = QuestDataManager::getInstance()->findAvatarGameData(position);
        // Only the effect and its sound are lost; the later steps still land the hit and update
        // the gauges.
        if (!hunter)
            return logWarning("A burst attack by nobody, at position " + std::to_string(position));
        _burstEffectData = hunter->burstEffect;
        SoundController::getInstance()->PlaySE(_burstEffectData.se);
        BattleEvent::BurstEffect.raise({position, _burstEffectData});
    };
    const auto land = [=] {
        BattleEvent::BurstHit.raise({position, 0, attack.monster.diff});
        BattleEvent::EnemyDamageMotion.raise();
        showStates(attack.monster, attack.hunters);
    };
    // The steps run at 0, 0.35, 1.55, 1.75, 2.25 and 2.45 seconds. Only the last is bound to the
    // state, since it alone carries the burst on.
    _play({{0, [=, this] { _playAvatarAnimationBurstAttack(position); }},
           {0.35f, cutIn},
           {1.2f, [=, this] { _burstLayer->playBurstRealAvatarMotion(position); }},
           {0.2f, showEffect},
           {0.5f, land},
           {0.2f, _whileIn(BurstAttacking, [=, this] { _burstAttackHelper(index + 1); })}});
}

void BurstLogic::_startLinkAttack()
{
    if (!_expect(BurstAttacking))
        return;
    // Set even when there is no link attack, because `_endAttack` expects this state and would
    // otherwise break off without sending the finish request.
    _state = LinkAttacking;
    if (_linkBurstDataList.empty())
        return _endAttack();
    _burstLayer->playVezuBurstStart();
    _play({{0.5f, _whileIn(LinkAttacking, [this] { _linkAttackHelper(0); })}});
}

void BurstLogic::_linkAttackHelper(size_t index)
{
    // Whatever follows a link attack also takes its name off the screen.
    const auto thenHideName = [this](Callback next) {
        // The name is hidden after `next`, which does not wipe the following one: a link attack
        // shows its name only 1.0 second after it starts.
        return _whileIn(LinkAttacking, [this, next] {
            next();
            _burstLayer->hideVezuBurstInfomation();
        });
    };
    if (!_expect(LinkAttacking))
        return;
    if (index >= _linkBurstDataList.size()) {
        // Wrapped before the layer's closing animation starts, so it carries this burst's count.
        // If the animation ends during a later burst, the step does nothing.
        const Step finish{0.5f, thenHideName([this] { _endAttack(); })};
        return _burstLayer->playVezuBurstEnd(weakly(this, [this, finish] { _play({finish}); }));
    }

    const LinkBurstData attack = _linkBurstDataList[index];
    const std::string element = AttributionUtil::getString(attack.attribution);
    const auto unleash = [=, this] {
        _burstLayer->playVezuBurstEffect("effect/burst_" + element + "_combi");
        SoundController::getInstance()->PlaySE(linkAttackSE(attack.attribution));
        _burstLayer->showVezuBurstInfomation(attack.name, attack.attribution, attack.extraCount);
    };
    const auto strike = [=, this] {
        for (const int position : attack.participants) {
            _playAvatarAnimationLinkAttack(position);
            BattleEvent::HunterVoice.raise({position, VoiceCue::LinkAttack});
        }
    };
    const auto land = [=, this] {
        _burstLayer->playEnemyShake();
        BattleEvent::EnemyDamageMotion.raise();
        // The change of hit points is optional. Without it only the number is missing, and the
        // states below are still shown.
        if (const auto hpChange = attack.monster.diff.hp)
            _burstLayer->showDamageNum(*hpChange, director().getWinSize().vec() * 0.5f + Vec2(0, 20), 0);
        else
            logWarning("A link attack without damage");
        showStates(attack.monster, attack.hunters);
    };
    // The steps run at 0, 1.0, 2.3, 2.9 and 4.4 seconds, the last one starting the next link
    // attack or the end.
    _play({{0, [=, this] { _burstLayer->playVezuBurstCutin("effect/coopburst_" + element); }},
           {1.0f, unleash},
           {1.3f, strike},
           {0.6f, land},
           {1.5f, thenHideName([=, this] { _linkAttackHelper(index + 1); })}});
}

void BurstLogic::_endAttack()
{
    if (!_expect(LinkAttacking))
        return;
    // No timer leads out of this state. The buttons stay disabled until the room answers with its
    // end event.
    _state = BurstFinish;
    _sendBurstFinishRequest();
}

void BurstLogic::_sendBurstFinishRequest()
{
    BattleManager::getInstance()->sendBurstRequest(OwnPosition, Photon::BurstRequest::Finish);
}

void BurstLogic::_resumeBattle()
{
    // Makes a second call harmless: a repeated end event, or a late step after the end, neither
    // fetches the hunters again nor calls the listener twice.
    if (_state == BurstNone)
        return;
    _burstLayer->awaitBurst();
    _burstLayerNode->setVisible(false);
    _burstAttackDataList.clear();
    _linkBurstDataList.clear();
    _burstEffectData = {};
    // Set before the callback below, so that a listener asking `getState` finds the burst over.
    _state = BurstNone;
    disableActionButtons(false);
    battleHud().disableBurstButton(false);
    BattleManager::getInstance()->sendFetchHunterData();
    Maybe::call(_callbackOnEndBurst);
}

} // namespace QVN
