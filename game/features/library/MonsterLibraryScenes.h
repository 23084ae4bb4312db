// The monster encyclopedia's list, and the detail pushed over it once the monster's archive is unpacked.
#pragma once

#include "game/features/library/LibraryScenes.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

namespace View {
// Names are enough for the template arguments and the pointer below, so the views and view models
// stay out of this header.
class MonsterLibraryLayer;
}
namespace ViewModel {
class MonsterLibraryViewModel;
class MonsterLibraryDetailViewModel;
} // namespace ViewModel

class MonsterLibraryDetailScene
    : public LibraryScene<MonsterLibraryDetailScene, Model::InfoBarPageId::MonsterLibraryDetail> {
public:
    static constexpr const char* SceneIdentifier = "MonsterLibraryDetailScene";
    // The list screen calls this with the tapped id and a back action that pops the scene, so the
    // list below comes back as it was left.
    static engine::Scene* createScene(unsigned monsterId, Back back)
    {
        return SubSceneHelper::createScene(monsterId, true, std::move(back));
    }

    ~MonsterLibraryDetailScene() override;
    using LibraryScene::init;
    // Returns true once unpacking has been asked for; the content arrives later, or not at all if
    // unpacking fails.
    bool init(unsigned monsterId, bool, const Back& back);

private:
    void _show(unsigned monsterId);

    // Empty until _show() runs. The scene owns it, and it holds the layer in turn.
    std::shared_ptr<ViewModel::MonsterLibraryDetailViewModel> _viewModel;
};

class MonsterLibraryScene : public LibraryListScene<MonsterLibraryScene, Model::InfoBarPageId::MonsterLibrary,
                                                    ViewModel::MonsterLibraryViewModel, View::MonsterLibraryLayer,
                                                    View::BGEquip, MonsterLibraryDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "MonsterLibraryScene";
    static constexpr const char* Title = "モンスター図鑑";

    static engine::Scene* createScene(Back back);
    // Called by the list screen's init(). The layer joins the screen inside `done`, so `done` has
    // to be called on failure too, or the grids would never appear.
    static void request(ViewModel::MonsterLibraryViewModel& viewModel,
                        const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done);
};

} // namespace QVN
