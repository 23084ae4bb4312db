// The monster encyclopedia's list, and the detail pushed over it once the monster's archive is unpacked.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

#include <memory>

namespace QVN {

namespace ViewModel {
class MonsterLibraryViewModel;
class MonsterLibraryDetailViewModel;
} // namespace ViewModel

class MonsterLibraryScene : public BaseMenuScene, public SubSceneHelper<MonsterLibraryScene> {
public:
    static constexpr const char* SceneIdentifier = "MonsterLibraryScene";
    using Back = std::function<void(MonsterLibraryScene*)>;
    static engine::Scene* createScene(Back back) { return SubSceneHelper::createScene(true, std::move(back)); }

    MonsterLibraryScene();
    ~MonsterLibraryScene() override;
    using BaseMenuScene::init;
    bool init(bool, const Back& back);
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    std::string getSceneName() const override { return SceneIdentifier; }

private:
    std::shared_ptr<ViewModel::MonsterLibraryViewModel> _viewModel;
};

class MonsterLibraryDetailScene : public BaseMenuScene, public SubSceneHelper<MonsterLibraryDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "MonsterLibraryDetailScene";
    using Back = std::function<void(MonsterLibraryDetailScene*)>;
    static engine::Scene* createScene(unsigned monsterId, Back back)
    {
        return SubSceneHelper::createScene(monsterId, true, std::move(back));
    }

    ~MonsterLibraryDetailScene() override;
    using BaseMenuScene::init;
    bool init(unsigned monsterId, bool, const Back& back);
    void onEnter() override;
    std::string getSceneName() const override { return SceneIdentifier; }

private:
    void _show(unsigned monsterId);

    std::shared_ptr<ViewModel::MonsterLibraryDetailViewModel> _viewModel;
};

} // namespace QVN
