/*
 * Sets up, reads and resets the game's shared record. `configure` copies the deployment's values,
 * so `SetDeployment` must have run before it.
 */
#include "game/model/GlobalContext.h"

#include "game/base/EventSystem.h"
#include "game/base/TimeHelper.h"
#include "game/model/DeploymentSettings.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::Model {

void SystemContext::configure(const std::string& writablePath)
{
    // Appended as it stands, so `writablePath` must end in "/".
    dataFolder = writablePath + "qvn_data/";
    masterDataFolder = dataFolder + "master_data/";
    userDataFolder = dataFolder + "user_data/";
    apiProtocol = GetAPIProtocol();
    apiHost = GetServerDomain();
    assetHost = GetAssetOriginServerDomain();
    storeUrl = GetStoreUrl();
    appVersion = GetQVNAppVersion();
    osPlatformNo = GetOsPlatformNo();

    // `dataFolder` comes first because the others lie inside it.
    for (const std::string& folder : {dataFolder, masterDataFolder, userDataFolder, dataFolder + "res"})
        engine::FileSystem::createFolder(folder);
}

GlobalContext::GlobalContext() : eventSystem(System::EventSystem::UniqueNew()) {}

GlobalContext::~GlobalContext() = default;

uint32_t GlobalContext::currentServerTime() const
{
    const uint32_t now = QVN::Helper::TimeHelper::GetUnixTimestamp();
    // With `serverTime` 1000, receipt at 500 and now 530, this gives 1030. If the device clock was
    // set back, the unsigned difference would wrap, so the plain server time is returned.
    return localTimeAtReceipt < now ? serverTime + (now - localTimeAtReceipt) : serverTime;
}

void GlobalContext::forgetTheGame()
{
    // Defaults return as well, such as `isReviewMode` true, and the folders stay empty until
    // `configure` runs again.
    system = {};
    hunterId = 0;
    serverTime = localTimeAtReceipt = 0;
    isWebViewShown = false;
    eventSystem->Initialize();
}

GlobalContext& context()
{
    return *GlobalContext::getInstance();
}

System::EventSystem& globalEvents()
{
    return *context().eventSystem;
}

} // namespace QVN::Model
