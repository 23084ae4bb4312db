// The encyclopedia's menu: the equipment and the monsters. Each list replaces it and comes back to a new one.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class LibraryTopScene : public BaseMenuScene,
                        public SubSceneHelper<LibraryTopScene>,
                        public HoldsLayout<LibraryTopScene> {
public:
    static constexpr const char* SceneIdentifier = "LibraryTopScene";
    static constexpr const char* Layout = "Library/LibraryTop.csb";
    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }

    using BaseMenuScene::init;
    bool init() override;
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    std::string getSceneName() const override { return SceneIdentifier; }

private:
    void _open(unsigned row);
};

} // namespace QVN
