// The router between the title, the tutorial's screens and the home. A screen that finishes a step records it and
// replaces itself with this empty scene, which opens the screen of the first step that is still missing.
#pragma once

#include "platform/engine/scene/Scene.h"

namespace QVN {

class TutorialScene : public engine::Scene {
public:
    static engine::Scene* createScene() { return engine::make<TutorialScene>(); }

    void onEnter() override;

private:
    bool _started = false;
};

} // namespace QVN
