// The play-record screen: one view of the player's statistics, read from the tables when it opens.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class PlayInfoViewModel;
}

class PlayerInfoScene : public MenuScreen<PlayerInfoScene>, public SubSceneHelper<PlayerInfoScene> {
public:
    static constexpr const char* SceneIdentifier = "PlayerInfoScene";
    static constexpr auto Page = Model::InfoBarPageId::PlayRecords;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    PlayerInfoScene();
    ~PlayerInfoScene() override;
    /// The flag is not read; `back` is the title bar's back action.
    bool init(bool, const std::function<void(PlayerInfoScene*)>& back);
    void onExit() override { BaseMenuScene::onExit(); }
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

private:
    std::shared_ptr<ViewModel::PlayInfoViewModel> _viewModel;
};

} // namespace QVN
