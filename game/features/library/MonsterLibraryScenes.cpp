#include "game/features/library/MonsterLibraryScenes.h"

#include "game/features/library/MonsterLibraryViewModels.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetHelper.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

MonsterLibraryScene::MonsterLibraryScene() : _viewModel(std::make_shared<ViewModel::MonsterLibraryViewModel>()) {}

MonsterLibraryScene::~MonsterLibraryScene() = default;

bool MonsterLibraryScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "モンスター図鑑";
    setTitle(title, callbackWrapper(back));
    addBGLayer(View::BGEquip::create());

    View::MonsterLibraryLayer* layer = View::MonsterLibraryLayer::create();
    if (!layer)
        return false;
    _viewModel->setTargetView(layer);
    _viewModel->openDetailCallback = [](unsigned monsterId) {
        engine::director().pushScene(MonsterLibraryDetailScene::createScene(
            monsterId, [](MonsterLibraryDetailScene*) { engine::director().popScene(); }));
    };
    // The grids stay empty when the records fail: the request's own notices are all that is shown.
    _viewModel->requestMonsterLibrary(
        weakly(this, [this, layer = engine::Ref(layer)](bool, const auto&) { addContentLayer(layer.get()); }));
    return true;
}

void MonsterLibraryScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    showFooter(true);
    SetInfoBar(Model::InfoBarPageId::MonsterLibrary);
}

MonsterLibraryDetailScene::~MonsterLibraryDetailScene() = default;

bool MonsterLibraryDetailScene::init(unsigned monsterId, bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "モンスター詳細";
    setTitle(title, callbackWrapper(back));
    addBGLayer(View::BGEquip::create());
    startShortLoading();
    using Model::Assets::AssetHelper;
    AssetHelper::expandZip("monsters/m_" + std::to_string(monsterId) + ".zip", Model::context().system.dataFolder,
                           weakly(this, [this, monsterId](const std::string&) { _show(monsterId); }),
                           weakly(this,
                                  [this](ErrorCategoryCodeId) {
                                      showMessageDialogOkOnly("エラー", "リソースの読み込みに失敗しました。");
                                  }),
                           weakly(this, [this] { stopShortLoading(); }));
    return true;
}

void MonsterLibraryDetailScene::_show(unsigned monsterId)
{
    _viewModel = std::make_shared<ViewModel::MonsterLibraryDetailViewModel>(monsterId);
    View::MonsterLibraryDetailLayer* layer = View::MonsterLibraryDetailLayer::create();
    if (!layer)
        return;
    _viewModel->setTargetView(layer);
    addContentLayer(layer);
}

void MonsterLibraryDetailScene::onEnter()
{
    BaseMenuScene::onEnter();
    showHeader(true);
    showFooter(true);
    SetInfoBar(Model::InfoBarPageId::MonsterLibraryDetail);
}

} // namespace QVN
