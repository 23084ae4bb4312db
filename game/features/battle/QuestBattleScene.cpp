#include "game/features/battle/QuestBattleScene.h"

#include "game/base/Weakly.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/GameController.h"
#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/view/GameView.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/realtime/PhotonManager.h"
#include "game/render/effects/EffectResources.h"
#include "game/ui/download/LoadingScene.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

/// The way from the lobby into the battle, or back out when the files or the room are lost. The loading screen's
/// callbacks keep it alive.
class QuestBattleScene::Entry : public std::enable_shared_from_this<Entry> {
public:
    explicit Entry(LoadingScene* screen) : _screen(screen) {}

    void start()
    {
        const auto assets = std::make_shared<InGameAssetLoadingTask>();
        assets->offerRetryOn(_screen, weakly(this, &Entry::_leave));
        _pictures = loadBattlePictures();
        const std::list<std::shared_ptr<LoadingTask>> tasks{assets, freeMemoryForBattle(), _pictures};
        _screen->setLoadingTask(std::make_shared<LoadingTaskArray>(tasks), weakly(this, &Entry::_build), {}, {});
        _screen->updateHook = [self = shared_from_this()](float dt) { self->_pump(dt); };
    }

private:
    void _pump(float dt)
    {
        if (_isOver)
            return;
        // The frame in which the last picture is seen to have come has nothing else to do, and the build that follows
        // it much: the purge before the build, and the pictures that can be known only now, are done here.
        if (_pictures && _pictures->isDone() && !std::exchange(_purged, true)) {
            purgeCachedData();
            _lastPictures = loadLastBattlePictures();
        }
        auto* room = PhotonManager::getInstance();
        room->run(dt);
        if (!_isOver && !room->joined()) {
            _isOver = true;
            _screen->showMessageDialogOkOnly(GameController::ErrorTitle, GameController::TimeoutMessage,
                                             weakly(this, &Entry::_leave));
        }
    }

    void _build()
    {
        if (_isOver)
            return;
        if (!std::exchange(_purged, true))
            purgeCachedData();
        // Its effects' pictures come from a worker while the room is told; the battle is shown once they have come.
        BishamonAssetManager::setPicturesMayComeLate(true);
        _battle = createScene();
        BishamonAssetManager::setPicturesMayComeLate(false);
        _pictures.reset();
        _lastPictures.clear();
        if (!_battle)
            return _leave();
        auto* room = PhotonManager::getInstance();
        room->questLoadCompleteCallback = weakly(this, &Entry::_show);
        room->sendQuestLoadComplete();
    }

    void _show()
    {
        if (_isOver)
            return;
        if (engine::textures().isMakingSoon())
            return engine::runOnMainThread(weakly(this, &Entry::_show));
        _isOver = true;
        SoundController::getInstance()->StopBGM();
        engine::director().replaceScene(std::exchange(_battle, nullptr));
    }

    void _leave()
    {
        _isOver = true;
        if (_battle)
            std::exchange(_battle, nullptr)->endBattle();
        else
            releaseBattleState();

        // The battle manager knows no room until a battle has been built.
        auto* room = PhotonManager::getInstance();
        room->clear();
        room->stopHandleEvent();
        room->run(0);
        GameController::returnToQuestChoice();
    }

    LoadingScene* _screen;
    engine::Ref<QuestBattleScene> _battle;                   ///< Built, and waiting for the other players.
    std::shared_ptr<PictureLoadingTask> _pictures;           ///< Held through the purge before the battle is built.
    std::vector<engine::Ref<engine::Texture>> _lastPictures; ///< Loaded after that purge, held until the build.
    bool _isOver = false;
    bool _purged = false;
};

engine::Scene* QuestBattleScene::createSelfLoadingScene()
{
    return createSelfLoadingScene(View::TutorialModalLayer::randomTipOf(View::TutorialModalViewGroup::QuestLoading));
}

engine::Scene* QuestBattleScene::createSelfLoadingScene(const View::TutorialModalViewType& tip)
{
    LoadingScene* screen = LoadingScene::createLayer(tip);
    std::make_shared<Entry>(screen)->start();
    return sceneHolding(screen);
}

bool QuestBattleScene::init()
{
    if (!Scene::init())
        return false;
    BattleManager::getInstance()->initWithBattleType(BattleManager::BattleType::Quest);
    initBattle();
    return true;
}

void QuestBattleScene::onEnter()
{
    BattleScene::onEnter();
    controller().initAutoMode();
    gameView().getUILayer()->setAutoModeView(controller().getAutoMode());
}

void QuestBattleScene::onExit()
{
    BattleScene::onExit();
    // The result screen serves no room, so the leaving would otherwise go unreported until the next quest.
    BattleManager::getInstance()->run(0);
}

} // namespace QVN
