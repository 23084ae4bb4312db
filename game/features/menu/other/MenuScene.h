// The other menu: one list whose rows open screens, web pages, dialogs and the community portal. The rows follow the
// server's mode flags as they were when the screen was made, and a new screen is made on every visit.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace Model::Dto {
struct ErrorCodeDto;
struct UserSettingDto;
} // namespace Model::Dto
namespace ViewModel {
class MenuViewModel;
}
namespace View {
class MenuListView;
}
class OptionDialogView;
class FullScreenWebLayer;

class MenuScene : public MenuScreen<MenuScene>, public HoldsLayout<MenuScene> {
public:
    static constexpr const char* SceneIdentifier = "MenuScene";
    static constexpr auto Page = Model::InfoBarPageId::OtherMenu;
    FooterEntry footerEntry() const override { return Footer::Menu; }
    static constexpr const char* Title = "メニュー";
    static constexpr const char* Layout = "Menu/MenuContentLayer.csb";
    using HoldsLayout<MenuScene>::createLayout;

    enum class Menu : unsigned {
        Information = 0,
        Profile = 1,
        Message = 2,
        Friend = 3,
        BlockList = 4,
        PlayInfo = 5,
        Library = 6,
        Option = 7,
        BulkDownload = 8,
        Backup = 9,
        Help = 10,
        Story = 11,
        Terms = 12,
        ServiceContact = 13,
        Serial = 14,
        Tips = 15,
        Community = 16,
    };
    struct Row {
        std::string title;
        std::string icon;
        Menu menu;
    };
    /// The rows that the flags allow, in their order.
    static std::vector<Row> rowsFor(bool reviewMode, bool communityEnabled, bool serialCodeEnabled);

    static engine::Scene* createScene();
    MenuScene();
    ~MenuScene() override;
    bool init() override;
    void onExit() override { BaseMenuScene::onExit(); }

    const std::vector<Row>& rows() const { return _rows; }
    void setSecondHeaderTitle();
    void makeMemuList();
    void moveNextScene(Menu menu);

    using SettingsDone = std::function<void(const Model::Dto::UserSettingDto&)>;
    using SettingsFailed = std::function<void(const Model::Dto::ErrorCodeDto&)>;
    /// `interrupted` follows an app-wide notice, which shows its own dialog.
    void sendGetSettingRequest(SettingsDone done, SettingsFailed failed, SettingsFailed interrupted);
    void sendUpdateSettingRequest(const Model::Dto::UserSettingDto& settings, SettingsDone done, SettingsFailed failed,
                                  SettingsFailed interrupted);

private:
    void showInformaintLayer();
    void showBulkDownload();
    void showBackupView();
    void showServiceContact();
    void showTermsLayer();
    void showHelpLayer();
    void showSerialLayer();
    void openCommunity();
    void showPlayInfo();
    void showTips();
    void showStory();
    void showOptions();
    void _showWebLayer(FullScreenWebLayer* layer);
    /// The server's chat settings, read through the screen's one road.
    void _readSettings(SettingsDone done);
    void _openOptionDialog(const Model::Dto::UserSettingDto& settings);
    void _sendSettings(const Model::Dto::UserSettingDto& chosen, Helper::ScopedWeakRef<OptionDialogView> dialog);
    void _closeOptionDialog(OptionDialogView* dialog);

    std::vector<Row> _rows;
    std::shared_ptr<ViewModel::MenuViewModel> _viewModel;
    View::MenuListView* _listView = nullptr;
};

} // namespace QVN
