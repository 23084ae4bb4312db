/*
 * Builds a battle's scene, steps it each frame and takes it down again. `initBattle` has to run
 * before the scene is entered, since `onEnter` and `update` use the controller without a check.
 * Each frame goes from touch to controller to view. Leaving the scene destroys the battle, so
 * entering it again would take another `initBattle`.
 */
#include "game/features/battle/BattleScene.h"

#include "game/base/EventSystem.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/debug/DebugTools.h"
#include "game/base/host/Platform.h"
#include "game/features/battle/GameController.h"
#include "game/features/battle/TouchLayer.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/view/GameView.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/realtime/BattleModels.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/effects/EffectManager.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace QVN {
namespace {

constexpr int DebugLayerOrder = 8;

// Does nothing where the director has no window.
void keepScreenOn(bool on)
{
    if (engine::Window* window = engine::director().getWindow())
        window->setKeepScreenOn(on);
}

} // namespace

void BattleScene::initBattle()
{
    scheduleUpdate();
    auto* debugLayer = DebugLayerManager::getInstance();
    debugLayer->cleanReplaceScene();
    debugLayer->init();
    addChild(debugLayer->getLayer(), DebugLayerOrder);

    // Before the game view, whose HUD announces its buttons only once.
    _touchLayer = TouchLayer::create();
    addChild(_touchLayer);

    BishamonEffectManager::createInstance();
    _gameView = GameView::create();
    addChild(_gameView);
    GameViewManager::getInstance()->retainGameView(_gameView);

    DebugTools::ClockProcess::start();
    _controller = std::make_shared<GameController>();
    DebugTools::ClockProcess::end();
    // Both layers get the controller only now, as it is made after them; `endBattle` takes it back
    // from both.
    _touchLayer->setGameController(_controller);
    _gameView->getUILayer()->setGameController(_controller);
}

void BattleScene::update(float dt)
{
    // Touches come first, so the controller's step in the same frame can act on them, and the view
    // follows with the state that the step left.
    _touchLayer->update(dt);
    _controller->update(dt);
    _gameView->update(dt);
    Model::globalEvents().Tick();
}

void BattleScene::onEnter()
{
    Scene::onEnter();
    _controller->onEnter();
    // `typeid` of the object gives the derived scene's type, so the scenes built on this class
    // report different names.
    Helper::Platform::sendAnalyticsScreenName(typeid(*this).name());
    keepScreenOn(true);
}

void BattleScene::onExit()
{
    Scene::onExit();
    endBattle();
    keepScreenOn(false);
}

void BattleScene::endBattle()
{
    // Frame updates and timers stop before the controller goes, because `update` and scheduled
    // callbacks would otherwise reach a controller that is gone.
    stopAllActions();
    unscheduleAll();
    unscheduleUpdate();

    // The logic goes first, while the views that it points to are whole.
    _touchLayer->setGameController(nullptr);
    _gameView->getUILayer()->setGameController(nullptr);
    // The controller is shared, so it is destroyed here only if no one else holds it; that is why
    // the layers were given null first.
    _controller.reset();
    releaseBattleState();
}

// Works on process-wide objects alone and needs no scene, which lets it be static.
void BattleScene::releaseBattleState()
{
    AvatarTextureCache::getInstance()->purge();
    // The scheduler outlives the battle, so a changed time scale would carry over into the next
    // scene.
    engine::scheduler().setTimeScale(1);
    GameViewManager::getInstance()->releaseGameView();
    BishamonEffectManager::destroyInstance();
    QuestDataManager::getInstance()->removeAllAvatarGameData();
    QuestDataManager::getInstance()->removeAllEnemiesDtoData();
    EnemyEffectViewManager::getInstance()->reset();
    Model::BattleHunterModel::getInstance()->clear();
    Model::BattleMonsterModel::getInstance()->clear();
    BattleManager::getInstance()->clear();
    BattleManager::getInstance()->stopHandleEvent();
    Model::QuestBattleContext::Get()->setQuestStart(false);
}

} // namespace QVN
