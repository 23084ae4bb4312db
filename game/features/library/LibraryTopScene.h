// The encyclopedia's menu: the equipment and the monsters. Each list replaces it and comes back to a new one.
#pragma once

#include "game/features/library/LibraryScenes.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN {

class LibraryTopScene : public LibraryScene<LibraryTopScene, Model::InfoBarPageId::LibraryTop>,
                        public HoldsLayout<LibraryTopScene> {
public:
    static constexpr const char* SceneIdentifier = "LibraryTopScene";
    static constexpr const char* Layout = "Library/LibraryTop.csb";
    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }

    using LibraryScene::init;
    bool init() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    void _open(unsigned row);
};

} // namespace QVN
