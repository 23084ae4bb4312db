// The hunters whom the player blocks. A tap asks whether to lift that block; the list shown is always the server's,
// loaded again on every entry and after every lift, also one that failed or was given up.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class BlockListViewModel;
}
namespace View {
class BlockListView;
}

class BlockListScene : public MenuScreen<BlockListScene>, public HoldsLayout<BlockListScene> {
public:
    static constexpr const char* SceneIdentifier = "BlockListScene";
    static constexpr auto Page = Model::InfoBarPageId::BlockList;
    static constexpr const char* Layout = "Menu/BlockListLayer.csb";
    using HoldsLayout<BlockListScene>::createLayout;

    static engine::Scene* createScene();
    BlockListScene();
    ~BlockListScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override { BaseMenuScene::onExit(); }

    void sendGetBlockListRequest();
    void showBlockList();
    void selectRow(int index);
    void UnblockRequest(unsigned hunterId);

private:
    std::shared_ptr<ViewModel::BlockListViewModel> _viewModel;
    View::BlockListView* _listView = nullptr;
    engine::Node* _listContainer = nullptr;
};

} // namespace QVN
