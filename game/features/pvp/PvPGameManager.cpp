/*
 * Runs one duel from loading to leaving. runScene() puts up the battle scene and its loading view,
 * the loading's end dispatches Act::Loaded, and startBattleScene() later builds the avatars and
 * plays the start. From then on update() steps the controllers and pumps the room, whose messages
 * arrive in the onReceive methods and pass to the controllers, the scene or the state machine.
 * Callbacks that may run late look the manager up anew, because leaving the scene deletes it.
 * _leaving lets a single exit dialog through, and _battleStarted marks that both controllers
 * exist.
 */
#include "game/features/pvp/PvPGameManager.h"

#include "game/base/Maybe.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/logic/hunters/HunterRoster.h"
#include "game/features/chat/ChatLayers.h"
#include "game/features/pvp/PvPBattleAssets.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPTelops.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/effects/EffectManager.h"
#include "game/ui/download/LoadingScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Texture.h"

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;

constexpr const char* kEffectList = "EffectLayer";
constexpr int kEffectListOrder = 1;
constexpr float kStartDelay = 0.3f, kStartTelopDelay = 0.5f, kFinishDelay = 3;

int ownHunterId()
{
    return Model::context().hunterId;
}

/// Runs `call` with the manager while there is one; a late action must not make a new one.
template <class Call>
std::function<void()> withManager(Call call)
{
    // The lookup happens when the closure runs, not when it is made. A captured `this` would
    // dangle once leaving the scene has deleted the manager.
    return [call] {
        if (GameManager* manager = GameManager::current())
            call(*manager);
    };
}

} // namespace

GameManager::GameManager() : _photonController(std::make_unique<PvPPhotonController>())
{
    BishamonEffectManager::createInstance();
}

// destroyInstance() clears the instance pointer before it deletes, so current() is already null in
// here and a withManager() callback set off by this cleanup does nothing.
GameManager::~GameManager()
{
    purgeCachedData();
    AvatarTextureCache::getInstance()->purge();
    BishamonEffectManager::destroyInstance();
    Model::BattleHunterModel::getInstance()->clear();
    SoundController::getInstance()->PlayBGM(BGMList::None, true);
    // PhotonManager is shared and keeps its callback. That callback finds the manager through
    // current(), so if it stayed set it could reach a later duel's manager.
    PhotonManager::getInstance()->setOnStateDisconnected({});
    _telopController.reset();
    _sender.reset();
    _playerController.reset();
    _enemyController.reset();
}

void GameManager::install()
{
    // getInstance() rather than current(): the machine's first request after a duel was left makes
    // the fresh manager.
    PvPBattleConductor::instance() = []() -> PvPBattleConductor* { return getInstance(); };
}

// Loading.

void GameManager::runScene()
{
    GameManagerBase::runScene();
    if (!_scene)
        return;
    // A quest fought since this manager was made has taken the effects' instance with it.
    BishamonEffectManager::createInstance();
    _loadingView = LoadingScene::createLayer();
    SoundController::getInstance()->PlayBGM(BGMList::None, true);
    _buildLoading();
    // The loading's last step waits for the room's answer, so the room has to be pumped while the
    // loading view is up.
    _loadingView->updateHook = [](float dt) { PhotonManager::getInstance()->run(dt); };
    _scene->addChild(_loadingView);
}

void GameManager::_buildLoading()
{
    // Frees the menus' memory; what that leaves to do runs as the loading's third step.
    const std::shared_ptr<LoadingTask> reserved = freeMemoryForBattle(engine::Texture::Format::Rgb5A1);
    const auto assets = std::make_shared<PvPAssetLoadingTask>();
    // A download that the player gives up on leads back as a failed loading does, without a second dialog.
    assets->offerRetryOn(_loadingView, withManager([](GameManager& manager) {
                             // std::exchange returns the old value, so only the first way out goes
                             // on to _backToTop(), and the loading's own callbacks then see
                             // _leaving set.
                             if (!std::exchange(manager._leaving, true))
                                 _backToTop();
                         }));
    // The order matters: the battle's assets, both hunters, the work left from freeing memory, and
    // last the message that this side has loaded, which would be untrue any earlier.
    const std::list<std::shared_ptr<LoadingTask>> tasks{assets, std::make_shared<PvPHunterLoadingTask>(), reserved,
                                                        std::make_shared<SendLoadCompleteThenWaitOthersLoading>()};
    _loadingView->setLoadingTask(
        std::make_shared<LoadingTaskArray>(tasks),
        [](LoadingScene*) {
            if (GameManager* manager = current(); manager && !manager->_leaving)
                StateMachine::dispatchEventRoot(Act::Loaded);
        },
        LoadingTimeLimit,
        [](LoadingScene*) {
            if (GameManager* manager = current(); manager && manager->_scene)
                manager->_leaveWith(LoadFailureTitle, LoadFailureMessage);
        });
}

void GameManager::closeLoadingView()
{
    if (LoadingScene* view = std::exchange(_loadingView, nullptr))
        view->removeFromParent();
}

// Both parts are needed: startBattleScene() closes the view before the avatars exist, and
// _battleStarted covers that gap. If the avatars fail, this stays true, so an end of the battle is
// not handed to missing controllers.
bool GameManager::_isLoading() const
{
    return _loadingView || !_battleStarted;
}

// The start.

void GameManager::startBattleScene()
{
    if (_leaving || !_scene)
        return;
    closeLoadingView();
    _scene->startBattle();
    BishamonEffectManager::createEffectList(kEffectList);
    BishamonEffectManager::setParentLayer(kEffectList, _scene->getLayer(PvPBattleScene::EffectLayer), kEffectListOrder);
    _initCallback();
    if (!_initAvatar())
        return _leaveWith(LoadFailureTitle, LoadFailureMessage);
    // From here onReceivePvPEnd() uses both controllers unchecked, so this may only be set once
    // _initAvatar() has succeeded.
    _battleStarted = true;
    _scene->initCamera();
    _sender = std::make_shared<PvPBattleSender>();
    _telopController = std::make_unique<PvPTelopController>(_scene->getLayer(PvPBattleScene::TelopLayer));
    _playStart();
}

void GameManager::_initCallback()
{
    if (View::QuestBattleChatLayer* chat = _scene->getChatLayer())
        chat->onSendVoiceCallback = [](View::BaseChatLayer*, unsigned phraseId) {
            withManager([phraseId](GameManager& manager) { manager._sendVoice(phraseId); })();
        };
    PhotonManager::getInstance()->setOnStateDisconnected(
        withManager([](GameManager& manager) { manager._leaveWith(DisconnectedTitle, DisconnectedMessage); }));
    _scene->setCameraWorkFinished(withManager([](GameManager& manager) {
        for (const auto& controller : {manager._playerController, manager._enemyController})
            if (controller)
                controller->playAvatarGaugeAnimation();
        if (PvPUILayer* ui = manager._scene ? manager._scene->getUILayer() : nullptr)
            ui->slideInBattleButtons();
    }));
}

bool GameManager::_initAvatar()
{
    // Reads the summaries from the context through which PvPHunterLoadingTask fetches them, so
    // that task must be done before.
    const Model::HunterContext& hunters = *Model::HunterContext::getInstance();
    const auto& own = hunters.getByHunterId(int(Model::HunterModel::getInstance()->GetHunterId()));
    const auto& opponent = hunters.getByHunterId(_opponentId);
    const auto& makePlayer = PvPAvatarFactory::player();
    const auto& makeEnemy = PvPAvatarFactory::enemy();
    // An unset factory counts as an avatar that could not be built. One side is the host and the
    // other is not, so the opponent gets the opposite of _isHost.
    _playerController = makePlayer ? makePlayer(*_scene, createAvatarData(own, _isHost)) : nullptr;
    _enemyController = makeEnemy ? makeEnemy(*_scene, createAvatarData(opponent, !_isHost)) : nullptr;
    // An avatar that cannot be built (no weapon, no motions) fails the loading.
    if (!_playerController || !_enemyController)
        return false;
    _enemyController->onAttackSuccess = [](int state) {
        withManager([state](GameManager& manager) { manager.onEnemyAttackSuccess(state); })();
    };
    _enemyController->onSkillSuccess = [](int state, int skillId, int chargeLevel) {
        withManager([=](GameManager& manager) { manager.onEnemySkillSuccess(state, skillId, chargeLevel); })();
    };
    // Both ends count: ids 1000 and 9999 are the computer's, 999 and 10000 are not.
    if (_opponentId >= FirstComputerHunter && _opponentId <= LastComputerHunter) {
        _playerController->setVoiceMode(OwnVoiceModeAgainstComputer);
        _enemyController->setVoiceMode(OpponentVoiceModeAgainstComputer);
    }
    return true;
}

// The steps are built back to front, since each needs its successor as a callback. They play as: a
// wait of 0.3 + 0.5 = 0.8 seconds, the start telop with both voices, the countdown with the camera
// work and chat phrases, then sendQuestReady(). The room's word that follows arrives in
// onReceiveQuestReady().
void GameManager::_playStart()
{
    using namespace engine::act;
    const auto countDownEnded = [] { PhotonManager::getInstance()->sendQuestReady(); };
    const auto startEnded = withManager([countDownEnded](GameManager& manager) {
        manager._telopController->showCountDownTelop(countDownEnded);
        manager._scene->changeCameraWorkType(PvPBattleScene::PvPStartCameraWork);
        if (View::QuestBattleChatLayer* chat = manager._scene->getChatLayer())
            chat->setEnableVoicePhraseLayer(true, true);
    });
    const auto start = withManager([startEnded](GameManager& manager) {
        manager._telopController->showBattleStartTelop(startEnded);
        manager._playerController->playBattleStartVoice();
        manager._enemyController->playBattleStartVoice();
    });
    _scene->runAction(sequence({delay(kStartDelay), delay(kStartTelopDelay), call(start)}));
}

PvPAvatarData GameManager::createAvatarData(const Model::Dto::HunterLiteDto& hunter, bool isHost)
{
    const AvatarGameData described = HunterRoster::describe(hunter);
    return {.weaponType = described.weaponType,
            .name = hunter.name,
            .attribution = described.attribution,
            .hitEffect = described.hitEffect,
            .skillHitCategories = described.skillHitCategories,
            .skillId = int(described.skillId),
            .skillEffects = described.skillEffects,
            .isHost = isHost,
            .hunter = hunter};
}

// The fight.

void GameManager::update(float dt)
{
    for (const auto& controller : {_playerController, _enemyController})
        if (controller)
            controller->update(dt);
    PhotonManager::getInstance()->run(dt);
}

void GameManager::onEnemyAttackSuccess(int stateNumber)
{
    if (_playerController)
        _playerController->onEnemyAttack(stateNumber);
    if (_enemyController)
        _enemyController->playAttackVoice(stateNumber);
}

void GameManager::onEnemySkillSuccess(int stateNumber, int skillId, int chargeLevel)
{
    Model::Dto::SkillDto skill;
    bool isNewest = false;
    if (!_playerController ||
        !Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(unsigned(skillId), skill, isNewest))
        return;
    // Only the first hit that lands on the own side counts.
    for (const Model::Dto::SkillMultipleHitsDto& hit : skill.multiple_hits) {
        // `onOpponent` is meant from the caster's view, so it is this player's side: targets 1 to
        // 4. Say the hits are target 5 Attack, target 2 Status, target 1 Attack: the first is
        // passed over, the second is reported as Status, and the third is never looked at.
        const bool onOpponent = hit.hit_target >= 1 && hit.hit_target <= 4;
        if (onOpponent && (hit.category == SkillCategory::Attack || hit.category == SkillCategory::Status))
            return _playerController->onEnemySkillAttack(stateNumber, chargeLevel, int(hit.category));
    }
}

void GameManager::_sendVoice(unsigned phraseId)
{
    // The hunter comes through a callback, so the manager is looked up inside it. The message is
    // shown and voiced here as well as sent, without waiting for the room to return it.
    Model::HunterModel::getInstance()->GetHunter([phraseId](const Model::Dto::HunterDto& hunter) {
        GameManager* manager = current();
        const auto message = Model::PhotonMessageDtoHelper::createVoiceMessage(phraseId, hunter);
        if (!manager || !message)
            return;
        manager->_photonController->sendVoice(*message);
        if (manager->_playerController) {
            manager->_playerController->showChatMessage(*message);
            manager->_playerController->playVoice(int(phraseId));
        }
    });
}

// What the room says.

void GameManager::onReceiveQuestReady()
{
    StateMachine::dispatchEventRoot(Act::BothReady);
}

void GameManager::onReceiveElapsedTime(int seconds)
{
    // The clock of a duel that is still loading has nowhere to show.
    if (_isLoading() || !_scene)
        return;
    _scene->setTimeText(Utility::parseTimeFromSecond(seconds));
}

void GameManager::onReceiveChatMessage(int positionNo, int, const Model::Dto::PhotonMessageDto& message)
{
    if (positionNo == 0 || !_enemyController)
        return;
    _enemyController->showChatMessage(message);
    // A text has no voice to play.
    if (message.type == Model::Dto::PhotonMessageDto::Voice && message.voice)
        _enemyController->playVoice(int(message.voice->phraseId));
}

void GameManager::onReceivePvPHunterDisconnected()
{
    StateMachine::dispatchEventRoot(Act::Abort);
}

void GameManager::onReceivePvPEnd(const Photon::ReceivePvPBattleEndData& end)
{
    // An end while loading finds no controllers to give it to.
    if (_isLoading() || !_scene)
        return _leaveWith(LoadFailureTitle, LoadFailureMessage);

    // Results 0 and 1 are both settled by the winner's id: with result 1 and the own id as winner,
    // the own side gets Win and the opponent Lose. Result 2 gives Even to both. With another value
    // the opponent's stays None and _result is left as it was.
    BattleResult opponentResult = BattleResult::None;
    if (end.result == 0 || end.result == 1) {
        const bool won = end.winnerHunterId == ownHunterId();
        _result = won ? BattleResult::Win : BattleResult::Lose;
        opponentResult = won ? BattleResult::Lose : BattleResult::Win;
    } else if (end.result == 2) {
        _result = opponentResult = BattleResult::Even;
    }

    using namespace engine::act;
    // Queued now but run 3 seconds later through withManager(), so it does nothing if the manager
    // has gone meanwhile. _result is read at that time; anything but Win or Lose gives no winner,
    // and the telop shows alone.
    _scene->runAction(sequence({delay(kFinishDelay), call(withManager([](GameManager& manager) {
                                    manager._telopController->showFinishTelop();
                                    const auto& winner =
                                        manager._result == BattleResult::Win    ? manager._playerController
                                        : manager._result == BattleResult::Lose ? manager._enemyController
                                                                                : nullptr;
                                    if (winner) {
                                        winner->playWinAnimation();
                                        winner->playBattleWinVoice();
                                    }
                                }))}));
    _playerController->onBattleEnd(_result);
    _enemyController->onBattleEnd(opponentResult);
    // Comes last, because the machine may ask getResult() as soon as it hears of the end.
    StateMachine::dispatchEventRoot(Act::BattleEnded);
}

// Leaving.

void GameManager::_leaveWith(const char* title, const char* message)
{
    // The first reason to leave wins. If building the avatars fails and the connection then drops,
    // the player still gets just the one dialog.
    if (std::exchange(_leaving, true))
        return;
    if (_loadingView)
        _loadingView->showMessageDialogOkOnly(title, message, &GameManager::_backToTop);
    else if (_scene)
        _scene->showMessageDialogOkOnly(title, message, &GameManager::_backToTop);
}

// Static, so the dialog's button needs no manager. Leaving the battle scene runs onExitScene(),
// which deletes the manager, so nothing may rely on it afterwards.
void GameManager::_backToTop()
{
    StateMachine::dispatchEventRoot(Act::Abort);
    engine::director().replaceScene(PvPEntranceLoadingScene::createScene());
}

// The loading's own steps.

void PvPHunterLoadingTask::start()
{
    if (GameManager* manager = GameManager::current())
        _hunterIds.push_back(manager->getOpponentId());
    _hunterIds.push_back(ownHunterId());
}

// One fetch at a time. With two hunters: fetch the own, wait, fetch the opponent, wait, and the
// next call finds the list empty and sets _done.
void PvPHunterLoadingTask::update(float)
{
    if (_waiting || _done)
        return;
    if (_hunterIds.empty()) {
        _done = true;
        return;
    }
    const int id = _hunterIds.back();
    _hunterIds.pop_back();
    // Set before the fetch: the reset by an answer given inside the call would otherwise be
    // overwritten, and the task would wait for good.
    _waiting = true;
    // A failure keeps it waiting, until the loading's time runs out.
    Model::HunterContext::getInstance()->fetchHunterDto(
        id, weakly(this, [this](const Model::Dto::HunterLiteDto&) { _waiting = false; }), {});
}

void SendLoadCompleteThenWaitOthersLoading::start()
{
    // This step has no update() of its own; it ends when the room's message reaches
    // onReceiveQuestLoadComplete().
    PhotonManager::getInstance()->sendQuestLoadComplete();
}

} // namespace QVN::PvP
