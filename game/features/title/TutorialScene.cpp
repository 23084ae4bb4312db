/*
 * Sends the player to whatever screen the tutorial has reached. On entering, the scene requests
 * the achieved steps once, finds the first one missing and replaces itself with the matching
 * scene. A failed request can be retried, and giving up leads to the splash route.
 */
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
    // The first gap decides, and steps achieved beyond it are not looked at. With everything up to
    // Complete achieved, the loop stops one past it and the default case goes home; a missing step
    // without a case of its own, Complete included, goes to the talk.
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

/// The decision, which waits for the steps to be in step with the server.
void createScene_impl(std::function<void(engine::Scene*)> next,
                      std::function<void(const Model::Dto::ErrorCodeDto&)> failed)
{
    TutorialAchievementManager::getInstance()->getAchieved(
        [next = std::move(next)](const Steps& achieved) { next(sceneAfter(achieved)); }, std::move(failed));
}

} // namespace

void TutorialScene::onEnter()
{
    BaseScene::onEnter();
    // Both hooks share the flag, which is raised before routing, so whichever runs first sends the
    // request and the other does nothing.
    if (!std::exchange(_started, true))
        _route();
}

void TutorialScene::onEnterTransitionDidFinish()
{
    BaseScene::onEnterTransitionDidFinish();
    if (!std::exchange(_started, true))
        _route();
}

void TutorialScene::_route()
{
    // Without the steps there is no next screen: every failure may be retried, and giving up leaves for the title.
    sendRequest(
        [](const RequestEnd& end) {
            createScene_impl(
                [end](engine::Scene* next) {
                    // The request is ended before the scene is replaced, and the change happens
                    // only if that call returns true.
                    if (end(Model::Dto::ErrorCodeDto()))
                        engine::director().replaceScene(next);
                },
                [end](const Model::Dto::ErrorCodeDto& error) { end(false, error); });
        },
        [] { Routes::leaveFor(Routes::splash()); }, OneTouchKey, RequestLook{.everyFailureRetriable = true});
}

} // namespace QVN
