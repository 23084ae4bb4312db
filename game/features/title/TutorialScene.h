// The router between the title, the tutorial's screens and the home. A screen that finishes a step records it and
// replaces itself with this empty scene, which opens the screen of the first step that is still missing.
#pragma once

#include "game/ui/scenes/BaseScene.h"

namespace QVN {

class TutorialScene : public BaseScene {
public:
    static engine::Scene* createScene() { return sceneHolding(engine::make<TutorialScene>()); }

    // The scene hears both, and routes once.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    void _route();

    bool _started = false;
};

} // namespace QVN
