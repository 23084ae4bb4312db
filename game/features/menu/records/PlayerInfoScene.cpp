/*
 * Puts together the play-record screen: title bar with its back action, background, then the
 * record view. The view model is made in the constructor, so it exists before init() uses it.
 */
#include "game/features/menu/records/PlayerInfoScene.h"

#include "game/features/menu/records/PlayInfoViewModel.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

PlayerInfoScene::PlayerInfoScene() : _viewModel(ViewModel::PlayInfoViewModel::create()) {}

PlayerInfoScene::~PlayerInfoScene() = default;

bool PlayerInfoScene::init(bool, const std::function<void(PlayerInfoScene*)>& back)
{
    if (!BaseMenuScene::init())
        return false;
    setTitle("プレイ情報", callbackWrapper(back), true, SideBlockType::Icon);
    addBGLayer(View::Common::BgCommonBasicLayer::create());
    View::PlayInfoView* view = View::PlayInfoView::create();
    if (!view)
        return false;
    // Fills the texts before the view joins the screen.
    _viewModel->setTargetView(view);
    addContentLayer(view);
    return true;
}

} // namespace QVN
