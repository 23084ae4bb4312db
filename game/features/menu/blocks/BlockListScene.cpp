/*
 * Loads the blocked hunters through the view model on entry, shows them in a list, and turns a tap
 * into a question whose yes sends the lift request. The scene keeps no copy of the data: both the
 * rows and the tapped hunter are read from the view model. Callbacks that may come late are bound
 * to the scene with weakly.
 */
#include "game/features/menu/blocks/BlockListScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/menu/blocks/BlockListViewModel.h"
#include "game/features/menu/blocks/BlockListViews.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

engine::Scene* BlockListScene::createScene()
{
    return sceneHolding(engine::makeWithInit<BlockListScene>());
}

BlockListScene::BlockListScene() : _viewModel(ViewModel::BlockListViewModel::create()) {}

BlockListScene::~BlockListScene() = default;

bool BlockListScene::init()
{
    if (!BaseMenuScene::init())
        return false;
    setTitle(
        "ブロックリスト", [](BaseMenuScene*) { engine::director().replaceScene(Routes::otherMenu()); }, true,
        SideBlockType::Icon);
    addBGLayer(View::Common::BgCommonBasicLayer::create());
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    addContentLayer(layout);
    _listContainer = childOf(layout, "ContentPanel/CenterPanel/NodeListView");
    // A layout without the container makes init fail, which is why showBlockList can use
    // _listContainer without a null check.
    return _listContainer != nullptr;
}

void BlockListScene::onEnter()
{
    MenuScreen::onEnter();
    sendGetBlockListRequest();
}

void BlockListScene::sendGetBlockListRequest()
{
    // The outcome goes to end first, and its return value decides whether the list may be shown.
    sendRequest([this](const RequestEnd& end) {
        _viewModel->BlockListGetRequest(weakly(this, [this, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
            if (end(ok, error))
                showBlockList();
        }));
    });
}

void BlockListScene::showBlockList()
{
    // Built at the first load that succeeds. Later loads reuse it, so the callback is set once and
    // the rows alone change.
    if (!_listView) {
        _listView = View::BlockListView::create();
        if (!_listView)
            return;
        _listContainer->addChild(_listView);
        _listView->setSelectCallback(weakly(this, &BlockListScene::selectRow));
    }
    _listView->setViewData(_viewModel->GetBlockList());
}

void BlockListScene::selectRow(int index)
{
    SoundController::ButtonSE();
    // The getters below use at, which throws past the end. With 3 hunters, 0 to 2 pass, while -1
    // and 3 stop here.
    if (index < 0 || size_t(index) >= _viewModel->GetBlockList().size())
        return;
    // The id is taken now rather than the index on yes, because a reload while the question is
    // open could put another hunter at that index.
    const unsigned hunterId = _viewModel->GetBlockListHunterIdAtIndex(size_t(index));
    const auto yes = weakly(this, [this, hunterId](BlockUnlockDialogView* dialog) {
        UnblockRequest(hunterId);
        dialog->removeFromParent();
    });
    const auto no = [](BlockUnlockDialogView* dialog) { dialog->removeFromParent(); };
    if (auto* dialog = BlockUnlockDialogView::create(_viewModel->GetBlockListHunterNameAtIndex(size_t(index)), yes, no))
        addChild(dialog);
}

void BlockListScene::UnblockRequest(unsigned hunterId)
{
    // Whatever came of it, the list shown is the server's: read again after the answer, or once a lift given up is
    // settled.
    sendRequest(
        [this, hunterId](const RequestEnd& end) {
            _viewModel->UnblockRequest(hunterId,
                                       weakly(this, [this, end](bool ok, const Model::Dto::ErrorCodeDto& result) {
                                           if (end(ok, result))
                                               sendGetBlockListRequest();
                                       }));
        },
        weakly(this, [this] { sendGetBlockListRequest(); }));
}

} // namespace QVN
