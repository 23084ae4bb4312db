// The equipment encyclopedia's list and the detail that is pushed over it, so that the list keeps its grid and scroll.
#pragma once

#include "game/features/library/LibraryScenes.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

namespace View {
class EquipsLibraryLayer;
}
namespace ViewModel {
class EquipsLibraryViewModel;
class EquipLibraryDetailViewModel;
} // namespace ViewModel

// Shows one piece. The view model is held through a shared_ptr, for which the forward declaration
// above is enough in this header.
class EquipLibraryDetailScene : public LibraryScene<EquipLibraryDetailScene, Model::InfoBarPageId::EquipLibraryDetail> {
public:
    static constexpr const char* SceneIdentifier = "EquipLibraryDetailScene";
    static engine::Scene* createScene(unsigned equipId, Back back)
    {
        // The callback is taken by value and moved on, which spares a second copy.
        return SubSceneHelper::createScene(equipId, true, std::move(back));
    }

    ~EquipLibraryDetailScene() override;
    using LibraryScene::init;
    // Declaring this overload would hide the init functions of the base, hence the
    // using-declaration before it.
    bool init(unsigned equipId, bool, const Back& back);
    // Does nothing with the event and answers true for every one.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<ViewModel::EquipLibraryDetailViewModel> _viewModel;
};

// The template arguments name the view model, layer, background and detail scene to use; this
// class adds the identifier, the title and the two static functions that are specific to
// equipment.
class EquipsLibraryScene
    : public LibraryListScene<EquipsLibraryScene, Model::InfoBarPageId::EquipLibrary, ViewModel::EquipsLibraryViewModel,
                              View::EquipsLibraryLayer, View::Common::BgCommonBasicLayer, EquipLibraryDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipsLibraryScene";
    static constexpr const char* Title = "装備図鑑";

    static engine::Scene* createScene(Back back);
    static void request(ViewModel::EquipsLibraryViewModel& viewModel,
                        const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done);
};

} // namespace QVN
