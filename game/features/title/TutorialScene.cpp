#include "game/features/title/TutorialScene.h"

#include "game/base/Weakly.h"
#include "game/features/title/story/FirstStoryScenes.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

using Steps = TutorialAchievementManager::Steps;

engine::Scene* sceneAfter(const Steps& achieved)
{
    using namespace TutorialAchivementId;
    uint32_t step = HunterCreated;
    while (step <= Complete && achieved.contains(Enum(step)))
        ++step;

    switch (step) {
    case HunterCreated: return Routes::avatarMaking(int(Model::UnlockPhase::Creation));
    case FirstStory: return FirstStoryScene::createScene();
    case FirstDownload: return FirstDownloadScene::createScene();
    case BattleFinished: return Routes::tutorialBattle();
    default: return step <= Complete ? Routes::tutorialTalking() : Routes::home();
    }
}

} // namespace

void TutorialScene::onEnter()
{
    BaseScene::onEnter();
    if (!std::exchange(_started, true))
        _route();
}

void TutorialScene::_route()
{
    TutorialAchievementManager::getInstance()->getAchieved(
        weakly(this, [](const Steps& achieved) { engine::director().replaceScene(sceneAfter(achieved)); }),
        weakly(this, [this](const Model::Dto::ErrorCodeDto& error) {
            showRetryDialog(error, weakly(this, &TutorialScene::_route),
                            [] { engine::director().replaceScene(Routes::splash()); });
        }));
}

} // namespace QVN
