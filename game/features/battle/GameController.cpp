/*
 * Stands between the battle manager, the battle's logic and the player's buttons. Listeners set at
 * construction unpack what the battle manager receives and pass nearly all of it to the logic;
 * button presses go the other way, to the logic and then to the battle manager. `update` steps
 * both until the quest ends. `_onQuestEnd` then stops the stepping, clears the battle's data and
 * picks the next scene. The listeners hold a bare `this`, so the destructor has to take them back.
 */
#include "game/features/battle/GameController.h"

#include "game/base/QVNUserDefault.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/GameLogic.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/chat/ChatLayers.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/QuestChoice.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace QVN {
namespace {

using Helper::QVNUserDefault;
using namespace Photon;

constexpr const char* AutoModeKey = "AutoModeSchaduler";
// Four attacks a second.
constexpr float AutoAttackInterval = 0.25f;
constexpr float FadeSeconds = 0.4f;

/// The result screen's chat and backdrop, whose full-window pictures took the frame that leaves the battle some 20 ms
/// to decode.
constexpr const char* ResultLayouts[] = {View::NormalChatLayer::Layout, View::Common::BgCommonBasicLayer::Layout};

BattleManager& battle()
{
    return *BattleManager::getInstance();
}

// Guard rates are percentages of the guard checks, and a just guard counts as a guard too. With 8
// checks, 3 guards and 1 just guard, the guard rate is (3 + 1) / 8 * 100 = 50 and the just guard
// rate 12.5. Without any checks both are 0, which avoids dividing by zero.
Model::QuestResultStatsParam statisticsOf(const ReceiveQuestEndData& end)
{
    const auto percentOfChecks = [&](int count) {
        return end.guardCheckCount == 0 ? 0 : static_cast<float>(count) / static_cast<float>(end.guardCheckCount) * 100;
    };
    return {.battleTime = end.seconds,
            .maxDamage = end.maxDamage,
            .sumDamage = end.totalDamage,
            .maxCombo = end.maxCombo,
            .continueCount = end.continueCount,
            .potionCount = end.potionCount,
            .guardSuccessRate = percentOfChecks(end.guardCount + end.justGuardCount),
            .justGuardSuccessRate = percentOfChecks(end.justGuardCount),
            .skillCount = end.skillCount,
            .burstCount = end.burstCount};
}

// Reads the room's id from the battle manager, so the battle manager must not have been cleared
// yet.
void showResult()
{
    engine::Scene* result = Routes::questResult(battle().getCurrentlyJoinedRoomId());
    Model::QuestBattleContext::Get()->setJustBehindQuestClear(true);
    SoundController::getInstance()->StopAllSE();
    engine::director().replaceSceneWithFade(result, FadeSeconds);
}

} // namespace

// The logic is made before the listeners are set, because they use `_logic` without a check.
GameController::GameController()
{
    _logic = std::make_unique<GameLogic>();
    // Lets the logic drop all holds at once. A flag left set would keep the other two buttons
    // blocked.
    _logic->setButtonReset([this] { _held = {}; });
    battle().startHandleEvent();
    battle().setOnStateJoined([] {});
    _listenToHunters();
    _listenToQuest();
}

// The callbacks go before the logic, so that no message can reach it while it is being destroyed.
// The joined callback may stay, as it captures nothing.
GameController::~GameController()
{
    battle().clearListeners();
    battle().setOnStateDisconnected({});
    _logic.reset();
}

void GameController::_listenToHunters()
{
    battle().hunterAttackStartListener = [this](const ReceiveMotionData& data) {
        _logic->onReceiveHunterAttackStart(data.positionNo, data.motion);
    };
    battle().hunterAttackSuccessListener = [this](const ReceiveHunterAttackSuccessData& data) {
        _logic->onReceiveHunterAttackSuccess(data.positionNo, data.motion, data.comboCount, data.comboRatio,
                                             data.hitKind, data.stamina, data.key9, data.hunterDiff, data.monsterDiff);
    };
    battle().hunterDefenceAnimeListener = [this](const ReceiveMotionData& data) {
        _logic->onReceiveHunterDefenseAnime(data.positionNo, data.motion);
    };
    battle().hunterDamageListener = [this](const ReceiveHunterDamageData& data) {
        _logic->onReceiveHunterDamage(data.positionNo, data.guardResult, data.stamina, data.actionId, data.hitIndex,
                                      data.comboCount, data.hunterDiff);
    };
    battle().hunterStatusUpdateListener = [this](const ReceiveHunterData& data) {
        _logic->onReceiveHunterStatusUpdate(data.positionNo, data.hunterDiff);
    };
    battle().hunterSkillAnimationListener = [this](const ReceiveHunterSkillAnimation& data) {
        _logic->onReceiveHunterSkillAnimation(data.positionNo, data.type);
    };
    battle().hunterSkillChargeLevelListener = [this](const ReceiveHunterSkillChargeLevel& data) {
        _logic->onReceiveHunterSkillChargeLevel(data.positionNo, data.level);
    };
    battle().hunterSkillResultListener = [this](const ReceiveHunterSkillResultData& data) {
        _logic->onReceiveHunterSkillResult(data.positionNo, data.skillId, data.category, data.hitKind, data.key6,
                                           data.hunterDiffs, data.monsterDiff, data.key5);
    };
    battle().usingPotionListener = [this](const ReceiveUsingPotion& data) {
        _logic->onReceiveUsingPotion(data.positionNo, data.hunterDiffs);
    };
    battle().summonRecastTimeUpdateListener = [this](const ReceiveSummonRecastTimeUpdate& data) {
        _logic->onReceiveSummonRecastTimeUpdate(data.positionNo, data.times);
    };
    _chatRefused = PhotonManager::getInstance()->chatRefusedSignal.connect(
        [this](const Model::Dto::ErrorCodeDto& refusal) { _logic->onChatRefused(refusal.message_title); });
    // A text that does not parse as a message is dropped without a word.
    battle().chatMessageListener = [this](const ReceiveChatMessageData& data) {
        if (Model::Dto::PhotonMessageDto message; Model::Dto::DtoHelper::toDto(data.text, message))
            _logic->onReceiveChatMessage(data.positionNo, message);
    };
    battle().burstListener = [this](const ReceiveBurstData& data) {
        // Repacks the received bursts into the logic's own type, in the order received; with no
        // bursts the logic gets an empty list.
        GameLogic::BurstResults results;
        for (const BurstData& burst : data.bursts)
            results.push_back({burst.burstAttackId, burst.hunters, burst.monster, burst.participants});
        _logic->onReceiveBurst(data.phase, data.positionNo, data.joined, data.remainingSeconds, results, data.key3);
    };
}

void GameController::_listenToQuest()
{
    battle().questReadyListener = [this](int) { _logic->onReceiveQuestReady(); };
    battle().nextQuestListener = [this](int wave) { _logic->onReceiveNextQuest(wave); };
    // The time goes straight to the HUD, past the logic, so this listener needs no `this`.
    battle().elapsedTimeListener = [](const ReceiveElapsedTimeData& data) { battleHud().setTime(data.seconds); };
    battle().enemyAttackPreStartListener = [this] { _logic->onReceiveEnemyAttackPreStart(); };
    battle().enemyAttackStartListener = [this](const ReceiveEnemyMotionData& data) {
        _logic->onReceiveEnemyAttackStart(data.actionId, data.targets);
    };
    battle().monsterStatusUpdateListener = [this](const ReceiveMonsterData& data) {
        _logic->onReceiveMonsterStatusUpdate(data.positionNo, data.monsterDiff);
    };
    battle().continueTimeUpdateListener = [this](const ReceiveContinueTimeUpdate& data) {
        _logic->onReceiveContinueTimeUpdate(data.positionNo, data.seconds);
    };
    battle().questContinueListener = [this](const ReceiveQuestContinueData& data) {
        _logic->onReceiveQuestContinue(data.positionNo, data.hunters);
    };
    // In a battle the party changes only as a player leaves, whose hunter the room then plays on.
    battle().hunterUpdatedListener = [this](const ReceiveHunterUpdatedData& data) {
        // Negative ids and the local player are passed over, and so is a hunter still played by
        // its owner. With local player 2 and hunters -1, 2, 3 and 4, of which 3 and 4 are on auto,
        // the logic hears of 3 and 4. It is told a position, not a player id, hence the lookup.
        for (const auto& [playerId, hunter] : data.hunters)
            if (playerId >= 0 && playerId != data.localPlayerId && hunter.autoFlg)
                _logic->onPlayerLeft(PhotonManager::getInstance()->getPositionNo(playerId));
    };
    battle().questEndListener = [this](const ReceiveQuestEndData& data) {
        // The clear's banner plays before the result screen is made: room enough to decode its pictures on workers.
        if (data.endState == EndState::Cleared && !battle().isTutorial())
            _decodeResultPictures();
        _logic->onReceiveQuestEnd(data.positionNo, data.endState);
        // `showResult` passes no statistics to the result scene; they are left in the quest's
        // context here.
        Model::QuestBattleContext::Get()->setStatsParam(statisticsOf(data));
    };
}

// The references keep the decoded textures alive until the result scene has its own.
struct GameController::ResultPictures {
    std::vector<engine::Ref<engine::Texture>> held;
};

void GameController::_decodeResultPictures()
{
    // A second end message must not start the decoding again.
    if (_resultPictures)
        return;
    _resultPictures = std::make_shared<ResultPictures>();
    // The callback holds its own share of the pictures, so it has somewhere to put them even if it
    // runs after `_onQuestEnd` or the controller's end has let go of the member. The textures are
    // then released with the last share.
    for (const char* layout : ResultLayouts)
        engine::decodePicturesOfLayout(layout, [pictures = _resultPictures, layout] {
            // A picture that is not in the texture cache is skipped.
            for (const std::string& picture : engine::picturesOfLayout(layout))
                if (engine::Texture* texture = engine::textures().find(picture))
                    pictures->held.emplace_back(texture);
        });
}

// Needs the HUD in place, as losing the connection opens a dialog there.
void GameController::onEnter()
{
    battle().setOnStateDisconnected([this] { _onQuestError(QuestErrorState::Disconnected); });
    _logic->onSceneStart();
    _logic->setOnSceneEnd([this](EndState endState) { _onQuestEnd(endState); });
}

// Once `_onQuestEnd` has set `_paused`, neither the battle manager nor the logic is stepped,
// though the scene goes on calling this during the fade.
void GameController::update(float dt)
{
    if (_paused)
        return;
    battle().run(dt);
    _logic->update(dt);
}

// `_logic` is null in both of those spans: it is assigned only after the logic is fully built, and
// `unique_ptr::reset` empties the pointer before it deletes. Without the check, an event sent from
// the logic's constructor or destructor would go through a null pointer. An event that matches no
// button is ignored, and the answer is true either way.
bool GameController::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    // The hunters may disable buttons while the logic is being built or destroyed.
    if (!_logic)
        return true;
    if (BattleEvent::BurstButtonPressed.match(event))
        hissatsuButtonOnTouchBegan();
    else if (BattleEvent::AttackButtonReleased.match(event))
        attackButtonOnTouchEnded();
    else if (BattleEvent::GuardButtonReleased.match(event))
        guardButtonOnTouchEnded();
    else if (BattleEvent::SkillButtonReleased.match(event))
        skillButtonOnTouchEnded();
    return true;
}

// Only one of attack, guard and skill can be held. While guard is down, an attack press is dropped
// whole: neither the logic nor the battle manager hears of it, and it is not made up for when
// guard is let go.
void GameController::attackButtonOnTouchBegan()
{
    if (_held.guard || _held.skill)
        return;
    _logic->attackButtonOnTouchBegan();
    battle().attackButtonOnTouchBegan();
    _held.attack = true;
}

// Passed on without asking whether the press was accepted, so the logic and the battle manager
// must cope with a release that had no press. The same holds for guard and skill.
void GameController::attackButtonOnTouchEnded()
{
    _logic->attackButtonOnTouchEnded();
    battle().attackButtonOnTouchEnded();
    _held.attack = false;
}

void GameController::guardButtonOnTouchBegan()
{
    if (_held.attack || _held.skill)
        return;
    _logic->guardButtonOnTouchBegan();
    battle().guardButtonOnTouchBegan();
    _held.guard = true;
}

void GameController::guardButtonOnTouchEnded()
{
    _logic->guardButtonOnTouchEnded();
    battle().guardButtonOnTouchEnded();
    _held.guard = false;
}

void GameController::skillButtonOnTouchBegan()
{
    if (_held.attack || _held.guard)
        return;
    _logic->skillButtonOnTouchBegan();
    battle().skillButtonOnTouchBegan();
    _held.skill = true;
}

void GameController::skillButtonOnTouchEnded()
{
    _logic->skillButtonOnTouchEnded();
    battle().skillButtonOnTouchEnded();
    _held.skill = false;
}

// Neither checks the holds nor sets one, so a burst can be started while another button is down.
void GameController::hissatsuButtonOnTouchBegan()
{
    _logic->hissatsuButtonOnTouchBegan();
    battle().hissatsuButtonOnTouchBegan();
}

// Goes through `_setAutoMode`, which also writes the loaded value back. A scene must be running by
// then, because the timer is put on it.
void GameController::initAutoMode()
{
    _setAutoMode(QVNUserDefault::LoadData(QVNUserDefault::AutoBattle, false));
}

// Returns the new state, for the button to show.
bool GameController::autoModeButtonOnTouchBegan()
{
    _setAutoMode(!_autoMode);
    return _autoMode;
}

// The timer belongs to the running scene and captures a bare `this`. In a battle scene,
// `endBattle` unschedules everything before it drops the controller, so the timer cannot fire on a
// dead one. The key is what finds the timer again when the mode is switched off.
void GameController::_setAutoMode(bool on)
{
    engine::Scene* scene = engine::director().getRunningScene();
    if (on)
        scene->schedule(AutoModeKey, AutoAttackInterval, [this](float) {
            // Press and release come in the same tick, so attack is not held between ticks and the
            // player can still guard or use a skill.
            attackButtonOnTouchBegan();
            attackButtonOnTouchEnded();
        });
    else
        scene->unschedule(AutoModeKey);
    _autoMode = on;
    QVNUserDefault::SaveData(QVNUserDefault::AutoBattle, on);
}

// A lost connection counts as a failed quest, but only once the player has confirmed the dialog.
// Until then the battle goes on being stepped.
void GameController::_onQuestError(QuestErrorState state)
{
    if (state == QuestErrorState::Disconnected)
        battleHud().showMessageDialogOkOnly(ErrorTitle, TimeoutMessage, [this] { _onQuestEnd(EndState::Failed); });
}

void GameController::_onQuestEnd(EndState endState)
{
    // A last banner and the time-out dialog can both get here.
    if (std::exchange(_paused, true))
        return;
    // A cleared quest keeps the battle manager's state for now, since `isTutorial` and
    // `showResult` still read it below.
    if (endState != EndState::Cleared) {
        battle().clear();
        battle().stopHandleEvent();
        // Called by hand because `update` no longer gets this far with `_paused` set.
        battle().run(0);
    }
    Model::BattleHunterModel::getInstance()->clear();
    Model::BattleMonsterModel::getInstance()->clear();
    DebugLayerManager::getInstance()->cleanReplaceScene();
    purgeCachedData();

    // A cleared tutorial only empties the battle manager and changes no scene here; the other two
    // outcomes fade to a new one. The pictures are let go after this choice, so they stay in
    // memory through the purge above and the making of the result scene.
    if (endState != EndState::Cleared)
        returnToQuestChoice();
    else if (battle().isTutorial())
        battle().clear();
    else
        showResult();
    // The result screen holds what it shows now.
    _resultPictures.reset();
}

// Failed quests end here, tutorial or not. The menu's track takes over from the battle's as the
// fade starts.
void GameController::returnToQuestChoice()
{
    engine::Scene* next = createQuestChoice();
    SoundController::getInstance()->StopAllSE();
    SoundController::getInstance()->PlayBGM(BGMList::Menu);
    engine::director().replaceSceneWithFade(next, FadeSeconds);
}

} // namespace QVN
