#include "tests/support/game/NewProcess.h"

#include "game/app/RouteTable.h"
#include "game/base/EventSystem.h"
#include "game/base/ScopedRef.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/GameLogicState.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/features/quest/map/QuestMapAreaViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/model/caches/BulletinCache.h"
#include "game/model/caches/ChatNotificationManager.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/model/caches/NewsManager.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/PvPStateManager.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/platform/BetweenTests.h"

namespace support {
namespace {

using namespace QVN::Model;

/// For a process-wide record that is a plain value, which holds no callbacks to itself.
template <class T>
void renew(T& record)
{
    record = T();
}

/// For a process-wide object that cannot be assigned to: made anew where it stands, so that whoever holds it keeps it.
template <class T>
void remake(T& object)
{
    std::destroy_at(&object);
    std::construct_at(&object);
}

/// What needs no folder and starts no work: also for the tests that use the game's model without a device.
void forgetTheEarlierGame()
{
    // What the earlier game had under way, such as a download, ends first, so that its answers reach none of this
    // game's folder, queue or state.
    engine::PendingWork::waitForAll(std::chrono::minutes(1));
    engine::runMainThreadJobs();
    // The session, the folders and the server's clock.
    GlobalContext& global = context();
    global.system = {};
    global.hunterId = 0;
    global.serverTime = global.localTimeAtReceipt = 0;
    global.isWebViewShown = false;
    // What the earlier game's answers raised after its last frame.
    globalEvents().Initialize();
    // The account that the earlier game's store held.
    renew(*QVN::Helper::AccountHelper::getInstance());
    // The routes as the game answers them, not as an earlier test's stand-ins that may hold what it has let go.
    QVN::answerRoutes();
    // Where the hunter stood and what it chose to play.
    renew(*QuestBattleContext::Get());
    QuestMapPosition::s_CurrentAreaId = QuestMapPosition::s_CurrentNodeId = -1;
    QVN::ViewModel::QuestMapAreaViewModel::s_DifficultyMode = -1;
    // Whether PvP is open, and since when.
    renew(*QVN::PvPStateManager::getInstance());
    // The steps of the tutorial and the tips that the earlier game's hunter had done.
    renew(*QVN::TutorialAchievementManager::getInstance());
    // The earlier server's answers, and the loads of them still under way.
    HunterContext::getInstance()->clear();
    remake(*QVN::BulletinCache::getInstance());
    remake(*QVN::HunterLiteDtoCache::getInstance());
    remake(*QVN::HunterRankingCache::getInstance());
    remake(*QVN::LastChatMessageTimeCache::getInstance());
    remake(*QVN::PvPHunterDtoCache::getInstance());
    renew(*QVN::NewsManager::getInstance());
    // The menus' header and footer, which show the earlier game's hunter and go on with its animations.
    QVN::BaseMenuScene::forgetSharedOverlay();
    // The room, its battle and whoever the earlier game had asked to hear of them.
    QVN::PhotonManager::renew();
    BattleHunterModel::getInstance()->clear();
    BattleMonsterModel::getInstance()->clear();
    renew(*QVN::QuestDataManager::getInstance());
    renew(*QVN::GameStateObserver::getInstance());
    QVN::BattleManager::getInstance()->clearListeners();
    // The players of the room that the earlier game was in, which its client never saw it leave.
    QVN::PvP::PvPRoomManager::getInstance()->resetPlayerList();
}

[[maybe_unused]] const bool everyTestForgets = (eachTestStartsWith(forgetTheEarlierGame), true);

} // namespace

void startAsANewProcess(const std::string& writablePath)
{
    forgetTheEarlierGame();
    engine::files().setWritablePath(writablePath);
    context().system.configure(engine::files().writablePath());
    // The index of downloads, the tables' rows and the revisions reached must be this game's folder's, not an
    // earlier test's.
    Repository::DownloadedFileAssetRepository::getInstance()->Clear();
    VersionDataManager::getInstance()->Clear();
    for (const auto* models : {&userTables(), &masterTables()}) {
        for (TableModel* model : *models)
            model->Clear();
    }
    // The files that the earlier game asked for, whose answers would look for them in this folder.
    Assets::AssetDownloadManager::getInstance()->ClearQueues();
    // The log of errors to upload.
    Helper::PersistLog::getInstance()->Clear();
    // The pictures decoded from the earlier game's folder.
    QVN::AvatarTextureCache::getInstance()->purge();
    QVN::AvatarThumbnailTextureCache::getInstance()->clear();
    QVN::AvatarLargeThumbnailTextureCache::getInstance()->clear();
}

void endAsAProcess()
{
    // The downloads, the weak holders' registry and the room client live for the process. Deliver what is under way
    // while this game's folder still exists, let the screens that the registry still holds go, and close the room of a
    // server that is about to stop.
    for (int round = 0; round < 8; ++round) {
        engine::PendingWork::waitForAll(std::chrono::minutes(1));
        engine::runMainThreadJobs();
        Assets::AssetDownloadManager::getInstance()->update();
    }
    engine::director().clear();
    for (int sweep = 0; sweep < 8; ++sweep)
        QVN::Helper::ScopedWeakRefManager::getInstance()->update();
    QVN::PhotonManager::getInstance()->clear();
}

drive::Session::Options asANewProcess(drive::Session::Options options)
{
    startAsANewProcess(options.dataFolder);
    return options;
}

} // namespace support
