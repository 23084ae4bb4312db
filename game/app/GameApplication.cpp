/*
 * Brings the game from an opened save folder to its first screen, then keeps its services running
 * frame by frame. onLaunch goes through the start-up steps in a fixed order: system context,
 * search paths, window, hooks, view classes, routes, stored settings, and last the splash scene.
 * registerHooks hands the scheduler the work that recurs each frame, and the two background
 * handlers pass hiding and showing of the window on to the music and the front screen. The
 * destructor waits for background jobs to finish.
 */
#include "game/app/GameApplication.h"

#include "game/app/CustomReaderRegister.h"
#include "game/app/RouteTable.h"
#include "game/base/EventSystem.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/Task.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/title/start/SplashScene.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/SaveFailure.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/realtime/PhotonAutoRunner.h"
#include "game/records/Deployment.h"
#include "game/render/outline/CustomShaders.h"
#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/NotificationLayer.h"
#include "platform/cutout/PlayerManager.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

#include <sqlite3.h>

namespace QVN {
namespace {

constexpr engine::Size DesignSize(640, 1136);
constexpr size_t PoseBufferEntries = 1024;

void openWindow()
{
    engine::Director& director = engine::director();
    director.setDesignSize(DesignSize);
    director.openWindow("My Game");
    // The interval is the time of one frame, so 60 frames a second give about 0.0167. The division
    // needs a floating-point rate: with an integer one above 1 it would come out as 0.
    director.setFrameInterval(1 / GetFPS());
    director.getWindow()->setKeepScreenOn(false);
}

/// Downloaded files come first, so they shadow packaged ones.
void setSearchPaths()
{
    // Needs systemContextInitialize to have run, since the root is the data folder of the system
    // context. The order of the folders below is the order of the lookup, so a packaged folder put
    // first would hide the downloaded files.
    const std::string packaged = Helper::Platform::getInitDataPath();
    engine::files().setRoot(Model::context().system.dataFolder);
    for (const std::string& folder : {std::string(), std::string("res"), packaged, packaged + "/res"})
        engine::files().addSearchPath(folder);
}

/// Opening the window takes the main thread for a while, so the first screen's pictures are decoded meanwhile.
void decodeFirstPicturesAhead()
{
    // Nothing is left to do when a picture arrives: the loads are started for what they leave in
    // the caches.
    const auto keep = [](engine::Texture*) {};
    for (const std::string& picture : engine::picturesOfLayout(SplashScene::Layout)) {
        if (picture.ends_with(".plist"))
            engine::spriteFrames().addSheetAsync(picture, keep);
        else
            engine::textures().loadAsync(picture, keep);
    }
}

void applyStoredVolumes()
{
    using Helper::QVNUserDefault;
    // Volumes are stored as percentages and played as fractions: a stored 55 becomes 0.55, and a
    // player who has never set one gets 80, which is 0.8. Dividing by a float keeps the fraction.
    const auto volume = [](auto setting) { return QVNUserDefault::LoadData(setting, 80) / 100.f; };
    SoundController* sound = SoundController::getInstance();
    sound->SetBGMVolume(volume(QVNUserDefault::BgmVolume));
    sound->SetSEVolume(volume(QVNUserDefault::SeVolume));
    // There is one voice setting for the player to change, so it goes to each of the voice
    // players.
    for (const auto player : SoundController::AllVoicePlayers)
        sound->SetVoiceVolume(player, volume(QVNUserDefault::VoiceVolume));
}

BaseScene* frontScreen()
{
    // The front screen is the last child of the running scene. The answer is null when no scene
    // runs, when the scene has no children, or when its last child is not a BaseScene, so callers
    // have to test it.
    const engine::Scene* scene = engine::director().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<BaseScene*>(scene->getChildren().back()) : nullptr;
}

} // namespace

GameApplication::~GameApplication()
{
    // A job, such as the splash's loading of the tables, must not outlive the statics that it uses.
    engine::tasks().finishWork();
}

bool GameApplication::onLaunch()
{
    // Comes first because setSearchPaths reads the data folder from the context that this fills.
    systemContextInitialize();
    sqlite3_initialize();
    Model::Repository::DownloadedFileAssetRepository::getInstance();
    setSearchPaths();
    // Has to follow setSearchPaths, by which the layout and its pictures are found, and gains time
    // only while it stands before openWindow.
    decodeFirstPicturesAhead();
    openWindow();
    registerHooks();
    CustomReaderRegister::regist();
    CustomShaders::init();
    // Must come before Routes::splash() below, which has nothing to call until the table is
    // filled.
    answerRoutes();

    // The deployment holds the number as decimal text, so "42" is passed as 42. strtoull reports
    // no error here: text that does not start with a number gives 0.
    SoundController::SetAudioKey(std::strtoull(GetDeployment().audio_key.c_str(), nullptr, 10));
    Helper::QVNUserDefault::SetSaveFailureListener(Model::reportSaveFailure);
    applyStoredVolumes();
    DebugLayerManager::getInstance()->init();
    engine::director().setNotificationNode(NotificationLayer::create());
    engine::director().replaceScene(Routes::splash());
    // A kill in mid-write leaves its draft behind, which may be as large as an archive.
    engine::tasks().enqueue(engine::TaskPool::Queue::Io,
                            [] { engine::FileSystem::removeStaleDrafts(engine::files().writablePath()); });
    return true;
}

void GameApplication::systemContextInitialize()
{
    Model::SystemContext& system = Model::context().system;
    system.configure(engine::files().writablePath());
    system.buildNumber = Helper::Platform::getBuildNo();
    system.osVersion = Helper::Platform::getOSVersion();
    system.deviceModel = Helper::Platform::getDeviceModelName();
    // The client hash is passed as a function, not as a value, so it is looked up when it is asked
    // for and not fixed at launch.
    Helper::Platform::setAnalyticsSource(
        {GetServerEnv(), [] { return Helper::AccountHelper::getInstance()->getClientHash(); }});
}

void GameApplication::registerHooks()
{
    // An interval of 0 asks for a call on each frame. The hooks share this object as their target
    // and are told apart by their keys, so a new hook needs a key that is not in use yet.
    const auto everyFrame = [this](const char* key, std::function<void(float)> hook) {
        engine::scheduler().schedule(this, key, 0, std::move(hook));
    };
    everyFrame("GlobalEventQueue", [](float) { Model::globalEvents().Tick(); });
    everyFrame("NativeCallHelper::Tick", [](float) { Helper::PushPayHelper::getInstance()->Tick(); });
    everyFrame("ScopedWeakRefManager::update", [](float) { Helper::ScopedWeakRefManager::getInstance()->update(); });
    Model::Assets::AssetDownloadManager::SetUpdatesScheduled(true);
    Model::Assets::AssetDownloadManager::getInstance()->SetProgressCovered(&BaseMenuScene::runningFrameIsCovered);
    everyFrame("SS5Manager::update", [](float) { ss::SS5Manager::getInstance()->update(); });
    ssv3::SS5Manager::getInstance()->createEffectBuffer(PoseBufferEntries);
    // The one hook here that uses the time passed since the last frame; the others ignore it.
    everyFrame("PhotonAutoRunner::run", [](float dt) { PhotonAutoRunner::getInstance()->run(dt); });
    everyFrame("zadurodi::concurrency::tick", [](float) { zadurodi::concurrency::TaskFactory::tick(); });
}

void GameApplication::onEnterBackground()
{
    SoundController::getInstance()->PauseBGM();
    // Without a front screen only the music is paused. onEnterForeground looks the screen up anew,
    // so onResume goes to whichever screen is in front by then.
    if (BaseScene* screen = frontScreen())
        screen->onPause();
}

void GameApplication::onEnterForeground()
{
    SoundController::getInstance()->ResumeBGM();
    if (BaseScene* screen = frontScreen())
        screen->onResume();
}

} // namespace QVN
