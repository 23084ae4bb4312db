/*
 * Runs a quest from its opening banner to its end as a state machine, and tells the hunters, the
 * monsters, the burst, the stage and the sound what each state asks of them. `_changeState` stores
 * a state and runs its entry code; `_setState` only stores it, for the places where that entry
 * must not run. The state is moved by `update`, which watches for both sides to finish entrances
 * and endings, by callbacks of banners and burst, and by messages from the room. `_result` carries
 * the wave and the outcome from those messages to the later states.
 */
#include "game/features/battle/logic/GameLogic.h"

#include "game/base/Maybe.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/AvatarsLogic.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/BurstLogic.h"
#include "game/features/battle/logic/EnemiesLogic.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/logic/stage/StateBanners.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/log/PersistLog.h"
#include "game/render/characters/CustomPlayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace QVN {
namespace {

using enum GameLogicState;
using HuntersState = AvatarsLogic::AvatarsLogicState;
using MonstersState = EnemiesLogic::EnemiesLogicState;

constexpr int FramesToButtons = 40;
constexpr int FramesToButtonsWithBoss = 150;
constexpr int FramesToLaterMonster = 30;
constexpr float BossReadySeconds = 1;

SoundController& sound()
{
    return *SoundController::getInstance();
}

StateBanners& banners()
{
    return battleStage().banners();
}

int waveCount()
{
    // The map has one entry per wave, so its size is the total shown beside the current wave.
    return static_cast<int>(QuestDataManager::getInstance()->getEnemiesDtoMapData().size());
}

std::string questTitle()
{
    if (BattleManager::getInstance()->isTutorial())
        return "チュートリアル";
    return Model::QuestBattleContext::Get()->getQuestBattleParam().name();
}

} // namespace

GameLogic::GameLogic()
{
    // Only stored, not entered: entering `QuestStart` uses the hunters' logic, which does not
    // exist yet. `onSceneStart` enters it properly.
    _setState(QuestStart);
    // The observer is a shared instance, so a flag left by an earlier battle would otherwise carry
    // over.
    StateObserver::getInstance()->isBurst = false;
    _avatars = std::make_unique<AvatarsLogic>();
    _enemies = std::make_unique<EnemiesLogic>();
    _burst = std::make_unique<BurstLogic>();
    _wireBurst();
    _debugKey = DebugLayerManager::getInstance()->registerKey({255, 255, 255, 100}, "Debug");
}

// Defined here because a unique pointer can delete its object only where the class is complete,
// and this is where the headers are included.
GameLogic::~GameLogic() = default;

// Connects the burst to the two sides. Its beginning and end move the state of the quest; the
// other callbacks are passed straight on to the hunters and monsters.
void GameLogic::_wireBurst()
{
    _burst->setCallbackOnBeganBurst([this] {
        // A burst counts only during the fight. One that begins during an entrance or after the
        // end does not pull the quest back.
        if (_state == QuestBattle)
            _changeState(QuestBattleBurst);
    });
    _burst->setCallbackOnEndBurst([this] {
        if (_state != QuestBattleBurst)
            return;
        // Stored without entering, since the entry of `QuestBattle` would report the start of the
        // battle to the tutorial again. The two calls below bring the sides back from the burst in
        // its place.
        _setState(QuestBattle);
        _avatars->changeStateBattleFromBurst();
        _enemies->changeStateBattleFromBurst();
    });
    _burst->setDelegateCreateAvatarView([this](int position) { return _avatars->createCutinAvatarView(position); });
    _burst->callbackOnStartBurstAttack = [this] {
        _avatars->playBurstStart();
        _enemies->playBurstStart();
    };
    _burst->delegatePlayAvatarAnimationBurstJoin = [this](int position) {
        _avatars->playAvatarAnimationBurstJoin(position);
    };
    _burst->delegatePlayAvatarAnimationBurstAttack = [this](int position) {
        _avatars->playAvatarAnimationBurstAttack(position);
    };
    _burst->delegatePlayAvatarAnimationLinkAttack = [this](int position) {
        _avatars->playAvatarAnimationLinkAttack(position);
    };
}

void GameLogic::onSceneStart()
{
    _changeState(QuestStart);
}

void GameLogic::resumeBattleFromBurst()
{
    // Unlike the end callback of the burst, this runs the whole entry of `QuestBattle`, with the
    // reset of the shaken layer. Outside a burst it does nothing.
    if (_state == QuestBattleBurst)
        _changeState(QuestBattle);
}

void GameLogic::update(float dt)
{
    DebugLayerManager::getInstance()->updateLog(_debugKey, "GameLogic  : " + toString(_state));
    // Counter and sides are updated before the state is examined, so a change they make is acted
    // on in the same frame.
    _frameCounter.update();
    _avatars->update(dt);
    _enemies->update(dt);

    switch (_state) {
    case QuestStart:
        if (_avatars->getLogicState() == HuntersState::BattleInit)
            _changeState(QuestBattleInit);
        break;
    case QuestBattleInit:
        // Both must be done: the monsters' entrance and the camera's movement. Either one may
        // finish last.
        if (_enemies->getLogicState() == MonstersState::BattleReady && !battleStage().isCameraWorking())
            _changeState(QuestBattleReady);
        break;
    case QuestBattleEnd:
        // A win waits for the monsters to finish their ending, a loss for the hunters.
        if (_result.isWin && _enemies->getLogicState() == MonstersState::BattleEndComplete)
            _changeState(QuestBattleWin);
        else if (!_result.isWin && _avatars->getLogicState() == HuntersState::BattleEndComplete)
            _changeState(QuestBattleLose);
        break;
    default: break;
    }
}

// The states

void GameLogic::_setState(GameLogicState state)
{
    _state = state;
    // The observer's copy is what code without access to this object can read. Writing `_state`
    // anywhere else would let the two drift apart.
    StateObserver::getInstance()->state = state;
}

void GameLogic::_changeState(GameLogicState state)
{
    // The state has to be stored first, because an entry may change it again. Entering
    // `QuestBattleStart` ends in `QuestBattle`; storing afterwards would put the older state back.
    _setState(state);
    _stateOnEnter(state);
}

void GameLogic::_stateOnEnter(GameLogicState state)
{
    switch (state) {
    case QuestStart: _enterQuestStart(); break;
    case QuestBattleInit: _enterBattleInit(); break;
    case QuestBattleReady: _enterBattleReady(); break;
    // Passed through within one call: both sides hear of the start, and the fight begins at once.
    case QuestBattleStart:
        _avatars->changeStateBattleStart();
        _enemies->changeStateBattleStart();
        _changeState(QuestBattle);
        break;
    case QuestBattle:
        battleStage().resetShakedLayerDefaultPosition();
        _avatars->changeStateBattle();
        _enemies->changeStateBattle();
        BattleManager::getInstance()->sendEventForTutorial(TutorialSendEvent::BattleStarted);
        break;
    case QuestBattleBurst:
        _avatars->changeStateBattleBurst();
        _enemies->changeStateBattleBurst();
        battleHud().setGuardButtonEmission(false);
        break;
    case QuestBattleEnd:
        _avatars->changeStateBattleEnd();
        _enemies->changeStateBattleEnd();
        break;
    // Winning and losing last no time either. They only choose the next state: another wave, the
    // clear screen or the game over.
    case QuestBattleWin: _changeState(_result.hasNextWave ? QuestBattleNext : QuestClear); break;
    case QuestBattleLose: _changeState(QuestGameOver); break;
    case QuestBattleNext: _enterBattleNext(); break;
    case QuestContinue: _avatars->playContinueDialog(); break;
    case QuestGiveUp: break;
    case QuestGameOver: _enterGameOver(); break;
    case QuestClear: _enterClear(); break;
    case QuestEnd: Maybe::call(_onSceneEnd, _result.endState); break;
    }
}

GameLogic::Entrance GameLogic::getBattleInitMotionType(int wave, int /*count*/)
{
    // The boss is tested first, so a boss in wave 1 gets the boss entrance and not the immediate
    // one. A wave without a monster record is treated like one without a boss.
    const EnemyDtoData* enemy = QuestDataManager::getInstance()->findEnemiesDtoData(wave);
    if (enemy && enemy->enemyKind == EnemyType::Boss)
        return Entrance::Boss;
    return wave == 1 ? Entrance::Immediate : Entrance::Delayed;
}

GameLogic::Entrance GameLogic::_entrance() const
{
    return getBattleInitMotionType(_result.wave, waveCount());
}

void GameLogic::_enterQuestStart()
{
    _avatars->reset();
    // Read once and copied into both callbacks, so that they agree on the kind of opening.
    const bool opensWithBoss = _entrance() == Entrance::Boss;

    // Registered before the banner is shown, so that the event cannot pass unheard.
    banners().insertEventMap("CameraQuestStart", [this, opensWithBoss](GameLogicState) {
        if (opensWithBoss) {
            _avatars->playQuestStartAnimationWhenBoss();
            sound().PlaySE(SEList::Warning);
        } else {
            battleStage().stageAction(BattleBaseGameView::StageQuestStart, {});
        }
        // The buttons slide in 40 frames after the camera event, or 150 frames after it when a
        // boss opens the quest.
        _frameCounter.addFrameCallback(opensWithBoss ? FramesToButtonsWithBoss : FramesToButtons,
                                       [this] { _slideInButtons(); });
    });
    banners().showQuestStart(questTitle(), [this, opensWithBoss](GameLogicState) {
        // With a boss, the hunters' animation has its own version in the camera event above, and
        // the music waits for the "BossBGMStart" event of the warning.
        if (!opensWithBoss) {
            _avatars->playQuestStartAnimation();
            sound().PlayBGM(BGMList::Battle);
        }
        _avatars->playVoice(VoiceCue::BattleStart);
    });
}

void GameLogic::_slideInButtons()
{
    battleHud().slideInBattleButtons([this] {
        // In the tutorial the attack button does not glow by itself.
        if (!BattleManager::getInstance()->isTutorial())
            battleHud().playAttackButtonEmission();
        _avatars->playYouSpriteAnimation();
    });
}

void GameLogic::_enterBattleInit()
{
    // Everything but the wave goes back to its default, so the win that led here cannot count for
    // the new wave. The wave must survive, as `_entrance` and the battle count read it.
    _result = {.wave = _result.wave};
    Maybe::call(_buttonReset);

    // Shared by the three entrances, which differ only in when they call it: now, after 30 frames,
    // or when the stage action for the warning calls back.
    const auto monsterEnters = [this] { _enemies->playBattleInitAnimation(); };
    switch (_entrance()) {
    case Entrance::Immediate: monsterEnters(); break;
    case Entrance::Delayed: _frameCounter.addFrameCallback(FramesToLaterMonster, monsterEnters); break;
    case Entrance::Boss:
        // The quest's music is stopped below, and the boss music begins only when the warning
        // banner raises this event.
        banners().insertEventMap("BossBGMStart", [](GameLogicState) { sound().PlayBGM(BGMList::Boss); });
        banners().showWarning(QuestBattleInit, QuestDataManager::getInstance()->getEnemyDtoData().monsterId, {});
        sound().StopBGM();
        sound().PlaySE(SEList::Warning);
        battleStage().stageAction(BattleBaseGameView::StageWarning, monsterEnters);
        break;
    }
    battleHud().setBattleCount(_result.wave, waveCount());
}

void GameLogic::_enterBattleReady()
{
    namespace act = engine::act;
    // The quest stays in `QuestBattleReady` after this message. It goes on when the room's reply
    // arrives in `onReceiveQuestReady`.
    banners().insertEventMap("BattleStart", [](GameLogicState) { BattleManager::getInstance()->sendQuestReady(); });
    const auto showBanner = [this] {
        // The player may have retired during the wait.
        if (_state == QuestBattleReady)
            banners().showReadyStart(QuestBattleReady, {});
    };
    // Without a boss the wait is 0, but the banner still comes through the same action and the
    // same test of the state.
    const float wait = _entrance() == Entrance::Boss ? BossReadySeconds : 0;
    engine::director().getRunningScene()->runAction(act::sequence({act::delay(wait), act::call(showBanner)}));
}

void GameLogic::_enterBattleNext()
{
    battleStage().closeVoicePhrasePalette();
    // The new wave is set on both sides before `QuestBattleInit` is entered, because that entry
    // brings the next monster in. The wave was stored by `onReceiveNextQuest`.
    banners().insertEventMap("EnemyActivate", [this](GameLogicState) {
        _avatars->changeStateBattleNext(_result.wave);
        _enemies->changeStateBattleNext(_result.wave);
        _changeState(QuestBattleInit);
    });
    banners().show(QuestBattleNext);
}

void GameLogic::_enterGameOver()
{
    battleStage().closeVoicePhrasePalette();
    sound().PlayBGM(BGMList::GameOver);
    // The dialog may still be open when the time to continue runs out.
    battleStage().hideContinueDialog();
    _avatars->changeStateGameOver();
    banners().show(QuestGameOver, [this](GameLogicState) { _changeState(QuestEnd); });
}

void GameLogic::_enterClear()
{
    battleStage().closeVoicePhrasePalette();
    sound().PlayBGM(BGMList::QuestClear);
    _avatars->playQuestClearAnimation();
    // `QuestEnd` is entered only from the banner's callback, here as after a game over, and hands
    // `endState` to the scene.
    banners().show(QuestClear, [this](GameLogicState) { _changeState(QuestEnd); });
}

// The player's buttons

void GameLogic::attackButtonOnTouchBegan()
{
    _avatars->attackButtonOnTouchBegan();
}

void GameLogic::attackButtonOnTouchEnded()
{
    _avatars->attackButtonOnTouchEnded();
}

void GameLogic::guardButtonOnTouchBegan()
{
    _avatars->guardButtonOnTouchBegan();
}

void GameLogic::guardButtonOnTouchEnded()
{
    _avatars->guardButtonOnTouchEnded();
}

void GameLogic::skillButtonOnTouchBegan()
{
    _avatars->skillButtonOnTouchBegan();
}

void GameLogic::skillButtonOnTouchEnded()
{
    _avatars->skillButtonOnTouchEnded();
}

void GameLogic::hissatsuButtonOnTouchBegan()
{
    // Accepted in the fight and while a burst is running; in other states the press is dropped.
    // The other buttons are passed on in any state.
    if (_state == QuestBattle || _state == QuestBattleBurst)
        _burst->burstButtonOnPress();
}

// The course of the quest

void GameLogic::onReceiveQuestReady()
{
    _changeState(QuestBattleStart);
}

void GameLogic::onReceiveNextQuest(int wave)
{
    // An unknown wave is logged and changes nothing, so `_result` and the state stay as they were.
    if (!QuestDataManager::getInstance()->findEnemiesDtoData(wave))
        return Model::logError(LogTags::NotFoundResource, "<GameLogic::onReceiveNextQuest> unknown wave %d", wave);
    // A next wave implies that this one was won. `_result.wave` already names the new wave while
    // the old one is still ending, and the states then go through `QuestBattleEnd` and
    // `QuestBattleWin` to `QuestBattleNext`.
    _result = {.hasNextWave = true, .isWin = true, .wave = wave};
    _changeState(QuestBattleEnd);
}

void GameLogic::onReceiveQuestEnd(int position, Photon::EndState endState)
{
    // No wave follows, hence the -1. A cleared quest still waits in `QuestBattleEnd` for the
    // monsters' ending, while the player's own failure goes straight to the game over.
    _result = {.isWin = endState == Photon::EndState::Cleared, .endState = endState, .wave = -1};
    if (_result.isWin)
        _changeState(QuestBattleEnd);
    else if (endState == Photon::EndState::Failed && position == OwnPosition)
        _changeState(QuestGameOver);
}

void GameLogic::onReceiveContinueTimeUpdate(int position, int /*time*/)
{
    // Relies on the order of the states. Once `QuestContinue` is reached, further time updates do
    // not open the dialog again, and later states are left alone.
    if (position == OwnPosition && _state < QuestContinue)
        _changeState(QuestContinue);
}

void GameLogic::onReceiveQuestContinue(int position, const std::map<int, Hunter>& hunters)
{
    battleHud().setButtonDisable(false);
    _avatars->onReceiveQuestContinue(position, hunters);
    // Another hunter's return is shown by the hunters' logic, but does not touch this player's
    // dialog or state.
    if (position != OwnPosition)
        return;
    battleStage().hideContinueDialog();
    // Stored without entering, as the fight has gone on meanwhile and must not be started again.
    // The flag tells whether a burst is running now, since one may have begun or ended while the
    // dialog was open.
    _setState(StateObserver::getInstance()->isBurst ? QuestBattleBurst : QuestBattle);
}

// The fight

void GameLogic::onReceiveHunterAttackSuccess(int position, int state, int comboCount, float comboRatio, int targetEnemy,
                                             int stamina, int unread, const HunterDiff& hunterDiff,
                                             const MonsterDiff& monsterDiff)
{
    // The monster's changes go to the hunters' logic along with the hunter's own; `_enemies` is
    // not called here.
    _avatars->onReceiveHunterAttackSuccess(position, state, targetEnemy, stamina, unread, hunterDiff, monsterDiff);
    battleHud().setComboCount(comboCount);
    battleHud().setComboRatio(comboRatio);
}

void GameLogic::onReceiveHunterDamage(int position, int guardResult, int stamina, int actionId, int hitIndex,
                                      int comboCount, const HunterDiff& hunterDiff)
{
    battleHud().setComboCount(comboCount);
    _avatars->onReceiveHunterDamage(position, guardResult, stamina, actionId, hitIndex, hunterDiff);
}

void GameLogic::onReceiveEnemyAttackStart(int actionId, const std::vector<int>& targets)
{
    _avatars->onReceiveEnemyAttackStart(targets, actionId);
    // Starts the monster's motions and the timers of its hits. It comes after the hunters' logic
    // has heard of the same attack.
    _enemies->onReceiveEnemyAttackStart(targets, actionId);
}

void GameLogic::onReceiveMonsterStatusUpdate(int /*position*/, const MonsterDiff& diff)
{
    _enemies->onReceiveMonsterStatusUpdate(diff);
}

void GameLogic::onReceiveBurst(int phase, int position, const std::vector<int>& joined, int remainingSeconds,
                               const BurstResults& results, float value)
{
    // Only phases from `Start` to `End` touch the flag; others leave it as it is. It is set before
    // the message is passed on, so that callbacks running during those calls see the new value. It
    // is also kept in states that ignore the burst, which `onReceiveQuestContinue` depends on.
    if (phase >= Photon::BurstPhase::Start && phase <= Photon::BurstPhase::End)
        StateObserver::getInstance()->isBurst = phase != Photon::BurstPhase::End;
    _avatars->onReceiveBurst(phase, position, joined, remainingSeconds, results, value);
    _burst->onReceiveBurst(phase, position, joined, remainingSeconds, results, value);
}

// From here on the messages go to the hunters' logic alone, with the same values and in any state.
void GameLogic::onReceiveHunterAttackStart(int position, int state)
{
    _avatars->onReceiveHunterAttackStart(position, state);
}

void GameLogic::onReceiveHunterDefenseAnime(int position, int kind)
{
    _avatars->onReceiveHunterDefenseAnime(position, kind);
}

void GameLogic::onReceiveHunterSkillResult(int position, int skillId, int category, int targetEnemy, int unread,
                                           const std::map<int, HunterDiff>& hunterDiffs, const MonsterDiff& monsterDiff,
                                           int lastUnread)
{
    _avatars->onReceiveHunterSkillResult(position, skillId, category, targetEnemy, unread, hunterDiffs, monsterDiff,
                                         lastUnread);
}

void GameLogic::onReceiveHunterStatusUpdate(int position, const HunterDiff& diff)
{
    _avatars->onReceiveHunterStatusUpdate(position, diff);
}

void GameLogic::onReceiveChatMessage(int position, const Model::Dto::PhotonMessageDto& message)
{
    _avatars->onReceiveChatMessage(position, message);
}

void GameLogic::onChatRefused(const std::string& reason)
{
    _avatars->onChatRefused(reason);
}

void GameLogic::onPlayerLeft(int position)
{
    _avatars->onPlayerLeft(position);
}

void GameLogic::onReceiveUsingPotion(int position, const std::map<int, HunterDiff>& diffs)
{
    _avatars->onReceiveUsingPotion(position, diffs);
}

void GameLogic::onReceiveHunterSkillAnimation(int position, int type)
{
    _avatars->onReceiveHunterSkillAnimation(position, type);
}

void GameLogic::onReceiveHunterSkillChargeLevel(int position, int level)
{
    _avatars->onReceiveHunterSkillChargeLevel(position, level);
}

void GameLogic::onReceiveEnemyAttackPreStart()
{
    // Only the hunters' side hears that an attack is coming. The monster itself moves with
    // `onReceiveEnemyAttackStart`.
    _avatars->onReceiveEnemyAttackPreStart();
}

void GameLogic::onReceiveSummonRecastTimeUpdate(int position, const std::map<int, int>& times)
{
    _avatars->onReceiveSummonRecastTimeUpdate(position, times);
}

} // namespace QVN
