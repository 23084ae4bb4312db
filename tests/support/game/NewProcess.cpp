#include "tests/support/game/NewProcess.h"

#include "desktop/SaveFolder.h"
#include "game/app/RouteTable.h"
#include "game/base/ScopedRef.h"
#include "game/base/Singleton.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/Deployment.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/platform/BetweenTests.h"

namespace support {
namespace {

using namespace QVN::Model;

/// What needs no folder and starts no work: also for the tests that use the game's model without a device.
void forgetTheEarlierGame()
{
    // What the earlier game had under way, such as a download, ends first, so that its answers reach none of this
    // game's folder, queue or state.
    endTheEarlierWork();
    // Every process-wide object that has been made.
    QVN::Helper::ProcessReset::forgetTheGame();
    // The routes as the game answers them, not as an earlier test's stand-ins that may hold what it has let go.
    QVN::answerRoutes();
}

// The registry itself is put back before every test by the entry of every test program.
[[maybe_unused]] const bool everyTestForgets = (eachTestStartsWith(QVN::answerRoutes), true);

} // namespace

void startAsANewProcess(const std::string& writablePath)
{
    forgetTheEarlierGame();
    engine::files().setWritablePath(writablePath);
    context().system.configure(engine::files().writablePath());
    // The index of downloads, the tables' rows, the revisions reached and the log must be this game's folder's, not
    // an earlier test's.
    QVN::Helper::ProcessReset::openTheFolder();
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
    // The folder that the game itself will choose.
    std::optional<QVN::Deployment> joined;
    if (!options.joinFile.empty())
        joined = QVN::Deployment::fromFile(options.joinFile);
    startAsANewProcess(desktop::SaveFolder::choose(options.dataFolder, joined ? &*joined : nullptr));
    return options;
}

} // namespace support
