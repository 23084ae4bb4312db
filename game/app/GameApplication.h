// Start-up, the per-frame hooks, and what happens when the window is hidden and shown again.
#pragma once

#include "platform/engine/scene/Application.h"

namespace QVN {

class GameApplication : public engine::Application {
public:
    ~GameApplication() override;

    /// The writable path and the deployment must be set before.
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    void systemContextInitialize();
    void registerHooks();
};

} // namespace QVN
