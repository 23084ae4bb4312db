/*
 * Sets up the tutorial's battle from fixed figures and leads the player into and out of it. The
 * loading screen fills in the monster list and runs the loading tasks, and only then does
 * enterBattle replace it with the battle scene. While the scene is built, the battle manager gets
 * its type first, then the hunter and monster models are filled, and the overlay comes last. From
 * then on taps go from the overlay to the battle manager, whose listeners send back what to show.
 * The closing tips end the battle by calling returnToTutorial.
 */
#include "game/features/battle/tutorial/TutorialBattleScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/battle/GameController.h"
#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/tutorial/TutorialBattleLayer.h"
#include "game/features/battle/view/GameView.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/BattleModels.h"
#include "game/ui/Routes.h"
#include "game/ui/download/LoadingScene.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

constexpr int OwnHp = 1570, PartnerHp = 39800, MonsterHp = 8320;
constexpr int IntactGear = 0b111101;

// The one hp figure serves as both current and maximum health, so a hunter starts at full health.
// The id likewise stands for both player and hunter.
void setHunter(int position, int id, int hp)
{
    Model::BattleHunterModel::getInstance()->setHunterEntity(position, {.playerId = id,
                                                                        .hunterId = id,
                                                                        .hp = hp,
                                                                        .maxHp = hp,
                                                                        .gearData = IntactGear,
                                                                        .buffDebuffSpeed = 1,
                                                                        .skillChargeSpeed = 1,
                                                                        .roomPositionNo = position});
}

/// The tutorial resumes at this battle from the title.
void giveUpLoading()
{
    BattleScene::releaseBattleState();
    Routes::leaveFor(Routes::splash());
}

void enterBattle()
{
    purgeCachedData();
    TutorialBattleScene* battle = TutorialBattleScene::createScene();
    // Neither the music nor the running scene has been touched yet, so a battle that could not be
    // built leaves by the same way as a failed download.
    if (!battle)
        return giveUpLoading();
    SoundController::getInstance()->StopBGM();
    engine::director().replaceScene(battle);
}

void returnToTutorial()
{
    // Recorded before the router is asked for the next scene, so that the battle already counts as
    // finished when the router chooses.
    TutorialAchievementManager::getInstance()->achieve(TutorialAchivementId::BattleFinished);
    engine::Scene* next = Routes::tutorialRouter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu);
    engine::director().replaceScene(next);
}

} // namespace

engine::Scene* TutorialBattleScene::createSelfLoadingScene()
{
    initMonsterLoadingData();
    LoadingScene* screen = LoadingScene::createLayer({View::TutorialModalViewGroup::QuestMulti, 0});

    const auto assets = std::make_shared<InGameAssetLoadingTask>();
    assets->offerRetryOn(screen, giveUpLoading);
    const auto hunters = std::make_shared<InGameFetchHunterTask>();
    hunters->sendThrough(screen, giveUpLoading);
    // Kept in a variable because it is used twice: as one of the tasks, and in the callback, whose
    // copy of the pointer keeps the task alive.
    const auto pictures = loadBattlePictures();
    const std::list<std::shared_ptr<LoadingTask>> tasks{
        assets, hunters, std::make_shared<InGameHunterAssetLoadingTask>(), freeMemoryForBattle(), pictures};
    // The pictures are held through the purge before the battle is built.
    screen->setLoadingTask(std::make_shared<LoadingTaskArray>(tasks), [pictures](LoadingScene*) { enterBattle(); });
    return sceneHolding(screen);
}

// One wave with a single boss. Its health does not come from here but from MonsterHp, in
// initMonsterData.
void TutorialBattleScene::initMonsterLoadingData()
{
    Model::QuestBattleContext::Get()->setAdventMonsters(
        {{.id = 12, .level = 10, .wave = 1, .is_boss = 1, .bg = "p_1_1"}});
}

// Runs twice while the scene is built, so it has to set whole entries and never add to what is
// there.
void TutorialBattleScene::initData()
{
    initHunterData();
    initMonsterData();
}

// The player's own hunter keeps its real id but fights with the fixed health: 1570 of 1570,
// whatever the hunter has outside the tutorial.
void TutorialBattleScene::initHunterData()
{
    setHunter(OwnPosition, static_cast<int>(Model::HunterModel::getInstance()->GetHunterId()), OwnHp);
    setHunter(1, InGameFetchHunterTask::PartnerHunterId, PartnerHp);
}

void TutorialBattleScene::initMonsterData()
{
    // Entries go in under the monster's id and the wave is ignored. With no enemies in the quest
    // data, none are set.
    for (const auto& [wave, enemy] : QuestDataManager::getInstance()->getEnemiesDtoMapData())
        Model::BattleMonsterModel::getInstance()->setMonsterEntity(
            enemy.monsterId, {.monsterId = enemy.monsterId, .hp = MonsterHp, .maxHp = MonsterHp, .buffDebuffSpeed = 1});
}

bool TutorialBattleScene::init()
{
    // Calls the engine's scene directly and passes over BattleScene, so the steps of building the
    // battle have to be taken here, in this order.
    if (!Scene::init())
        return false;
    BattleManager::getInstance()->initWithBattleType(BattleManager::BattleType::Tutorial);
    initData();
    initBattle();
    _initOverlay();
    // Once more, so that the battle starts from these whatever its building has done to them.
    initData();
    return true;
}

void TutorialBattleScene::_initOverlay()
{
    using View::TutorialBattleLayer;
    // The battle manager is a singleton that does not belong to this scene. Its listeners are
    // therefore bound through weakly, while the overlay's callback can hold the manager by plain
    // pointer.
    BattleManager* battle = BattleManager::getInstance();
    TutorialBattleLayer* overlay = TutorialBattleLayer::create();
    overlay->setOnPressLayer([battle](TutorialBattleLayer*) { battle->tappedScreen(); });
    addChild(overlay);
    battle->tutorialViewUpdateListener = weakly(overlay, &TutorialBattleLayer::updateView);
    battle->tutorialNextArrowListener = weakly(overlay, &TutorialBattleLayer::updateNextArrow);
    battle->tutorialModalListener = weakly(this, &TutorialBattleScene::_showClosingTips);
}

void TutorialBattleScene::_showClosingTips()
{
    auto* tips = View::TutorialModalLayer::create();
    tips->setModalViewGroup(View::TutorialModalViewGroup::Battle, false, true);
    // Closing the tips is what leaves the battle; nothing else in this scene calls
    // returnToTutorial.
    tips->setEndCallback(returnToTutorial);
    addChild(tips);
}

void TutorialBattleScene::onEnter()
{
    BattleScene::onEnter();
    // The mode is settled first and then read back, so that the button in the HUD shows the mode
    // the controller really has.
    controller().initAutoMode();
    gameView().getUILayer()->setAutoModeView(controller().getAutoMode());
}

void TutorialBattleScene::onExit()
{
    BattleScene::onExit();
    // Cleared only after the base class has left, so that its own exit still finds the context
    // filled.
    Model::HunterContext::getInstance()->clear();
}

} // namespace QVN
