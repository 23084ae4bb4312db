// The equipment encyclopedia's list and the detail that is pushed over it, so that the list keeps its grid and scroll.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

#include <memory>

namespace QVN {

namespace ViewModel {
class EquipsLibraryViewModel;
class EquipLibraryDetailViewModel;
} // namespace ViewModel

class EquipsLibraryScene : public BaseMenuScene, public SubSceneHelper<EquipsLibraryScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipsLibraryScene";
    using Back = std::function<void(EquipsLibraryScene*)>;
    static engine::Scene* createScene(Back back) { return SubSceneHelper::createScene(true, std::move(back)); }

    EquipsLibraryScene();
    ~EquipsLibraryScene() override;
    using BaseMenuScene::init;
    bool init(bool, const Back& back);
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    std::string getSceneName() const override { return SceneIdentifier; }

private:
    std::shared_ptr<ViewModel::EquipsLibraryViewModel> _viewModel;
};

class EquipLibraryDetailScene : public BaseMenuScene, public SubSceneHelper<EquipLibraryDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipLibraryDetailScene";
    using Back = std::function<void(EquipLibraryDetailScene*)>;
    static engine::Scene* createScene(unsigned equipId, Back back)
    {
        return SubSceneHelper::createScene(equipId, true, std::move(back));
    }

    ~EquipLibraryDetailScene() override;
    using BaseMenuScene::init;
    bool init(unsigned equipId, bool, const Back& back);
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    std::string getSceneName() const override { return SceneIdentifier; }

private:
    std::shared_ptr<ViewModel::EquipLibraryDetailViewModel> _viewModel;
};

} // namespace QVN
