// The guild's management menu. Its entries follow the member's rank: the master edits, appoints, expels and
// dissolves; a sub-master answers applications and expels; everyone invests, and all but the master may leave.
#pragma once

#include "game/records/GuildTypes.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN {

namespace ViewModel {
class GuildViewModel;
}

namespace View {

class UIListView;

class ManagementListItem : public engine::Widget, public HoldsLayout<ManagementListItem> {
public:
    static constexpr const char* Layout = "Guild/Management/ManagementListItem.csb";

    static ManagementListItem* create(const std::string& iconPath, const std::string& label);
    using Widget::init;
    bool init(const std::string& iconPath, const std::string& label);
};

class GuildManagementListView : public LayoutView<GuildManagementListView> {
public:
    static constexpr const char* Layout = "Guild/Management/GuildManagementListView.csb";

    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void setViewData(const Model::GuildMenuList& menu);

private:
    void bind() override;

    std::function<void(int)> _onSelect;
    std::vector<engine::Ref<ManagementListItem>> _rows;
    UIListView* _list = nullptr;
};

} // namespace View

class GuildManagementScene : public MenuScreen<GuildManagementScene>,
                             public SubSceneHelper<GuildManagementScene>,
                             public HoldsLayout<GuildManagementScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildManagementScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildManagement;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Management/GuildManagementContentLayer.csb";

    GuildManagementScene();
    ~GuildManagementScene() override;
    using BaseMenuScene::init;
    using HoldsLayout<GuildManagementScene>::createLayout;
    /// `rank` is the member's, as the caller's guild view model knows it.
    bool init(const std::string& title, unsigned rank, std::function<void()> back);

    void makeMemuList();
    void moveNextScene(unsigned index);
    void showGuildEditDialog();
    void guildUpdate();
    void OpenInverstmentDialog();
    void DoInverstmentConfirmDialog(unsigned zeny);
    void DoInverstmentRequest(unsigned zeny);
    /// Fetches the own guild, and then runs `then`.
    void GetGuildDto(std::function<void()> then);
    void showWithDrawDialog();
    void showWithDrawCompleteDialog();
    void showDissolutionDialog();
    void showDissolutionCompleteDialog();

private:
    struct Farewell;
    using Payment = std::function<void(std::function<void(bool, const Model::Dto::ErrorCodeDto&)>)>;
    void _invest(const Payment& payment);
    void _setTitle(const std::string& title);
    void _showFarewell(const Farewell& farewell);
    /// Pushes a screen of the management on this screen's sub-director; its back pops it.
    template <class Screen>
    void _push();

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
    engine::Node* _contentPanel = nullptr;
    View::GuildManagementListView* _list = nullptr;
    unsigned _rank = 0;
    std::function<void()> _back;
    struct Pending {
        std::string name, comment;
        uint32_t joinState = 0, activeTime = 0, playStyle = 0, acclaimState = 0;
    } _pending;
};

} // namespace QVN
