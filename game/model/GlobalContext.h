// The one record that the whole game reads: folders, deployment, session, server clock and the event system.
// Main thread only, except for the folders, which never change after start-up.
#pragma once

#include "game/base/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace QVN::System {
class EventSystem;
}

namespace QVN::Model {

struct SystemContext {
    std::string dataFolder; ///< Folders end in "/".
    std::string masterDataFolder;
    std::string userDataFolder;

    std::string apiProtocol;
    std::string apiHost;
    std::string assetHost;
    std::string storeUrl;
    std::string reviewUrl;

    std::string appVersion;
    std::string osPlatformNo;
    std::string buildNumber = "1";
    std::string osVersion;
    std::string deviceModel;
    std::string deviceToken;

    std::string sessionCookie; ///< "name=value"
    bool isReviewMode = true;
    bool isSnsEnabled = false;
    bool isSerEnabled = false;

    /// Fills in the folders below `writablePath` and what comes from the deployment settings, and creates the folders.
    void configure(const std::string& writablePath);
};

class GlobalContext : public QVN::Helper::Singleton<GlobalContext> {
public:
    GlobalContext();
    virtual ~GlobalContext();

    /// The server's time at its latest reply, plus what has passed on the device since.
    uint32_t currentServerTime() const;

    std::unique_ptr<System::EventSystem> eventSystem;
    SystemContext system;
    int32_t hunterId = 0;
    uint32_t serverTime = 0;
    uint32_t localTimeAtReceipt = 0;
    /// While a web page is up, server notifications show no dialog.
    bool isWebViewShown = false;

    // For tests alone: what a process that plays several games in a row does between them.

    /// The session, the folders and the server's clock go, and so do the events that the earlier game's answers
    /// raised after its last frame. Whoever listens to the events stays.
    void forgetTheGame();
};

GlobalContext& context();
/// The app-wide event system.
System::EventSystem& globalEvents();

} // namespace QVN::Model
