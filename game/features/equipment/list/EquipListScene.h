// The equipment inventory and the dialog that confirms a sale. Opening a piece replaces the list with its detail,
// whose back builds a fresh list: mode and picks start over, the order and filter are kept in SortFilterContext.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class EquipListViewModel;
}

class EquipListScene : public MenuScreen<EquipListScene>, public SubSceneHelper<EquipListScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipListScene";
    static constexpr auto Page = Model::InfoBarPageId::EquipList;
    using Back = std::function<void(EquipListScene*)>;
    using SubSceneHelper::create;

    EquipListScene();
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The flag is what the callers tell apart; the screen is the same for both.
    bool init(bool fromMenu, const Back& back);

    /// `done(true)` after a sale and the reload, `done(false)` when the player gave up on a failed one.
    void sellRequest(const std::function<void(bool)>& done);

    ViewModel::EquipListViewModel& getViewModel() const { return *_viewModel; }

private:
    using BaseMenuScene::init;

    void _showList();
    void _changeModeList();
    void _resetSelection();
    void _confirmSale();
    void _openSortFilter();
    void _openDetail(unsigned hunterEquipId);
    void _ask(const std::string& title, const std::string& body, std::function<void()> onOk);

    std::shared_ptr<ViewModel::EquipListViewModel> _viewModel;
    Back _back;
};

class EquipSellDialogScene : public BaseScene, public SubSceneHelper<EquipSellDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipSellDialogScene";
    using Action = std::function<void(EquipSellDialogScene*)>;
    using SubSceneHelper::create;

    /// Shown whatever the cautions; they only change what it says.
    bool init(int price, bool includesRare, bool includesMyset, const Action& ok, const Action& cancel);

private:
    using BaseScene::init;
};

} // namespace QVN
