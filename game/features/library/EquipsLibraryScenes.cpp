/*
 * Creates the encyclopedia's list scene, starts its request, and assembles the detail scene for
 * one piece. The detail's view model computes its data on construction, so the layer is filled as
 * soon as the two are joined.
 */
#include "game/features/library/EquipsLibraryScenes.h"

#include "game/features/library/EquipsLibraryViewModels.h"

namespace QVN {

engine::Scene* EquipsLibraryScene::createScene(Back back)
{
    return SubSceneHelper::createScene(true, std::move(back));
}

void EquipsLibraryScene::request(ViewModel::EquipsLibraryViewModel& viewModel,
                                 const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done)
{
    viewModel.requestEquipsLibrary(done);
}

EquipLibraryDetailScene::~EquipLibraryDetailScene() = default;

bool EquipLibraryDetailScene::init(unsigned equipId, bool, const Back& back)
{
    // The base gets no back action here; it is attached with the title below.
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "装備詳細";
    setTitle(title, callbackWrapper(back));
    _viewModel = std::make_shared<ViewModel::EquipLibraryDetailViewModel>(equipId);
    addBGLayer(View::Common::BgCommonBasicLayer::create());
    View::EquipsLibraryDetailLayer* layer = View::EquipsLibraryDetailLayer::create();
    if (!layer)
        return false;
    // Also pushes the data into the layer, which therefore has its content before it is added to
    // the scene.
    _viewModel->setTargetView(layer);
    addContentLayer(layer);
    return true;
}

} // namespace QVN
