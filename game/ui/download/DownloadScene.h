#pragma once

#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

/// The download layer as a screen of its own, with music, and the display kept awake.
class DownloadScene : public BaseScene, public SubSceneHelper<DownloadScene> {
public:
    using SubSceneHelper::create;

    bool init() override;
    /// The screen never ends by itself, so the function is not called.
    virtual bool init(const Callback&) { return init(); }
    void onEnter() override;
    void onExit() override;
};

} // namespace QVN
