#include "game/features/title/start/SplashScene.h"

#include "game/base/Maybe.h"
#include "game/base/host/Platform.h"
#include "game/features/title/start/TopScene.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/ui/Routes.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/render/WarmUp.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

void ViewModel::SplashViewModel::providerDataRequest()
{
    Model::API::ProviderDataRequest().send({});
}

void ViewModel::SplashViewModel::reviewCheckRequest(std::function<void(bool, const Model::Dto::ErrorCodeDto&)> done)
{
    Model::API::ReviewRequest().send(
        weakly(this, [done](const Model::Dto::ErrorCodeDto& result) { Maybe::call(done, true, result); }));
}

bool SplashScene::init()
{
    if (!BaseScene::init())
        return false;
    Model::Helper::PersistLog::getInstance()->Init();
    Model::Helper::PersistLog::getInstance()->Start();
    engine::purgeLayoutCache();
    engine::textures().removeUnused();

    engine::Node* layout = createLayout();
    addChild(layout);
    if (engine::Timeline* timeline = playTimeline(layout, Layout))
        timeline->setLastFrameCallback([this] { _animationDone = true; });
    else
        _animationDone = true;

    // The title's pictures are decoded on a worker while this shows, in the format that the title takes, so that the
    // frame which builds the title decodes none.
    engine::Texture::setDefaultFormat(engine::Texture::Format::Rgba8);
    engine::decodePicturesOfLayout(TopScene::Layout, weakly(this, [this] { _titleDecoded = true; }));

    // One state a frame: a driver that builds its code for each costs tens of milliseconds a state.
    schedule("WarmUpDrawing", 0, [this](float) {
        if (!_warmedUp)
            _warmedUp = engine::warmUpDrawing(_statesWarmed);
    });
    schedule("VersionDataManager InitializeChecker", 0.1f, [this](float) {
        if (_tablesLoaded && _animationDone && _reviewAnswered && _clientHashReady && _warmedUp && _titleDecoded)
            gotoTopScene();
    });
    return true;
}

void SplashScene::onEnter()
{
    BaseScene::onEnter();
    // The game starts afresh here, whichever way led here: a screen of the game before that stayed below would come
    // back whole at a later pop, over whatever the title then logs into.
    if (engine::director().getSceneCount() > 1)
        Routes::leaveFor(getScene());
    loadTables();
    Helper::PushPayHelper::getInstance()->PushTokenRequest();
    checkClientHash();
    _viewModel->providerDataRequest();
    _viewModel->reviewCheckRequest(weakly(this, [this] { _reviewAnswered = true; }));
}

void SplashScene::loadTables()
{
    // The worker must not touch the scene, so it asks the view model whether the screen is still there.
    const auto load = [screen = std::weak_ptr(_viewModel)] {
        if (!screen.expired())
            Model::VersionDataManager::getInstance()->Initialize();
    };
    engine::tasks().enqueue(engine::TaskPool::Queue::General, load, weakly(this, [this] { _tablesLoaded = true; }));
}

void SplashScene::checkClientHash()
{
    Helper::AccountHelper* account = Helper::AccountHelper::getInstance();
    if (account->getClientHash().empty() && !account->createClientHash()) {
        showMessageDialog(SimpleDialogLayer::TypeRetry, "エラー", "ハンター情報の取得に失敗しました。",
                          weakly(this, &SplashScene::checkClientHash), {});
        return;
    }
    _clientHashReady = true;
    Helper::Platform::setCrashlyticsUserIdentifier(account->getClientHash());
}

void SplashScene::gotoTopScene()
{
    engine::director().replaceScene(TopScene::createScene());
}

} // namespace QVN
