#include "tests/support/game/NewProcess.h"

#include "game/base/ScopedRef.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/features/quest/map/QuestMapAreaViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/model/contexts/PvPStateManager.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/PhotonManager.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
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

/// What needs no folder and starts no work: also for the tests that use the game's model without a device.
void forgetTheEarlierGame()
{
    // The session, the folders and the server's clock.
    GlobalContext& global = context();
    global.system = {};
    global.hunterId = 0;
    global.serverTime = global.localTimeAtReceipt = 0;
    global.isWebViewShown = false;
    // Where the hunter stood and what it chose to play.
    renew(*QuestBattleContext::Get());
    QuestMapPosition::s_CurrentAreaId = QuestMapPosition::s_CurrentNodeId = -1;
    QVN::ViewModel::QuestMapAreaViewModel::s_DifficultyMode = -1;
    // Whether PvP is open, and since when.
    renew(*QVN::PvPStateManager::getInstance());
    // The steps of the tutorial and the tips that the earlier game's hunter had done.
    renew(*QVN::TutorialAchievementManager::getInstance());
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
    // The log of errors to upload.
    Helper::PersistLog::getInstance()->Clear();
    // The pictures decoded from the earlier game's folder.
    QVN::AvatarTextureCache::getInstance()->purge();
    QVN::AvatarThumbnailTextureCache::getInstance()->clear();
    QVN::AvatarLargeThumbnailTextureCache::getInstance()->clear();
    // The players of the room that the earlier game was in, which its client never saw it leave.
    QVN::PvP::PvPRoomManager::getInstance()->resetPlayerList();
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
