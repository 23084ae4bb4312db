/*
 * Opens the monster list and the detail of one monster. The list's request goes straight to its
 * view model, while the detail first unpacks the monster's archive and builds its view model and
 * layer only when that has succeeded. The callbacks are weak, so leaving the screen during the
 * unpacking is harmless to them.
 */
#include "game/features/library/MonsterLibraryScenes.h"

#include "game/features/library/MonsterLibraryViewModels.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetHelper.h"

namespace QVN {

engine::Scene* MonsterLibraryScene::createScene(Back back)
{
    // The flag's value is not used by init(); its presence selects the overload that takes a back
    // action.
    return SubSceneHelper::createScene(true, std::move(back));
}

void MonsterLibraryScene::request(ViewModel::MonsterLibraryViewModel& viewModel,
                                  const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done)
{
    viewModel.requestMonsterLibrary(done);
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
    // Monster 7 needs "monsters/m_7.zip", which has to be unpacked before the layer loads its
    // figure. The success and error callbacks leave the loading display running; the last callback
    // is the one that stops it.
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
    // Fills the layer at once, since the view model worked out its values in its constructor.
    _viewModel->setTargetView(layer);
    addContentLayer(layer);
}

} // namespace QVN
