#include "game/features/library/EquipsLibraryScenes.h"

#include "game/features/library/EquipsLibraryViewModels.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

EquipsLibraryScene::EquipsLibraryScene() : _viewModel(std::make_shared<ViewModel::EquipsLibraryViewModel>()) {}

EquipsLibraryScene::~EquipsLibraryScene() = default;

bool EquipsLibraryScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "装備図鑑";
    setTitle(title, callbackWrapper(back));
    addBGLayer(View::Common::BgCommonBasicLayer::create());

    View::EquipsLibraryLayer* layer = View::EquipsLibraryLayer::create();
    if (!layer)
        return false;
    _viewModel->setTargetView(layer);
    _viewModel->openDetailCallback = [](unsigned equipId) {
        engine::director().pushScene(EquipLibraryDetailScene::createScene(
            equipId, [](EquipLibraryDetailScene*) { engine::director().popScene(); }));
    };
    // The grids stay empty when the records fail: the request's own notices are all that is shown.
    _viewModel->requestEquipsLibrary(
        weakly(this, [this, layer = engine::Ref(layer)](bool, const auto&) { addContentLayer(layer.get()); }));
    return true;
}

void EquipsLibraryScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    showFooter(true);
    SetInfoBar(Model::InfoBarPageId::EquipLibrary);
}

EquipLibraryDetailScene::~EquipLibraryDetailScene() = default;

bool EquipLibraryDetailScene::init(unsigned equipId, bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "装備詳細";
    setTitle(title, callbackWrapper(back));
    _viewModel = std::make_shared<ViewModel::EquipLibraryDetailViewModel>(equipId);
    addBGLayer(View::Common::BgCommonBasicLayer::create());
    View::EquipsLibraryDetailLayer* layer = View::EquipsLibraryDetailLayer::create();
    if (!layer)
        return false;
    _viewModel->setTargetView(layer);
    addContentLayer(layer);
    return true;
}

void EquipLibraryDetailScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    showFooter(true);
    SetInfoBar(Model::InfoBarPageId::EquipLibraryDetail);
}

} // namespace QVN
