// The friend list: friends, the requests sent and the requests received, each on its tab.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/records/HunterRequestDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace ViewModel {
class FriendListViewModel;
}
namespace View {
class FriendListView;
}

// The values index both `_lists` and the tab table, so a change of order or a new entry must be
// made in all three places, and in isTab.
enum class FriendListType : int { Friends = 0, Sent = 1, Received = 2 };

class FriendListScene : public MenuScreen<FriendListScene>,
                        public SubSceneHelper<FriendListScene>,
                        public HoldsLayout<FriendListScene> {
public:
    static constexpr const char* SceneIdentifier = "FriendListScene";
    static constexpr auto Page = Model::InfoBarPageId::FriendList;
    static constexpr const char* Layout = "Friend/FriendList/FriendListContentLayer.csb";
    using Back = std::function<void(FriendListScene*)>;

    FriendListScene();
    ~FriendListScene() override;
    // An empty `back` is allowed; init supplies a default.
    static engine::Scene* createScene(FriendListType type, Back back);

    using BaseMenuScene::init;
    bool init(FriendListType type, Back back);
    void onEnter() override;
    // Reports each event as handled without looking at it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    // Changes neither buttons nor lists; use changeTab once the scene is on the stage.
    void setFriendListType(FriendListType type) { _type = type; }
    void changeTab(FriendListType type);

private:
    // Defined in the source file, because its member pointers need the full view model, which is
    // only declared here.
    struct Tab;
    static const Tab& _tab(FriendListType type);
    void _bindTabs();
    void _showList(FriendListType type);
    void _hideList(FriendListType type);
    void _load(FriendListType type);
    void _onSelect(FriendListType type, int index);
    /// Shows the dialog on top, and gives the function that removes it while it is there.
    std::function<void()> _addDialog(engine::Node* dialog);
    void showApprovalDialog(const Model::Dto::HunterLiteDto& hunter);
    void showSendRequestDialog(const Model::Dto::HunterLiteDto& hunter);
    void moveOtherStatusScene(const Model::Dto::HunterLiteDto& hunter);
    void friendRequestUpdateRequest(unsigned hunterId, Model::FriendUpdateType answer, FriendListType listType);

    // Keeps the loaded rows, so they outlast the list views that are removed on a change of tab.
    std::shared_ptr<ViewModel::FriendListViewModel> _viewModel;
    // These three point into the layout and are null until init has found them.
    engine::Node* _centerPanel = nullptr;
    engine::Node* _listHost = nullptr;
    engine::Node* _friendCount = nullptr;
    // Indexed by FriendListType. An entry is null until its list is first shown, and again once
    // another tab is opened.
    View::FriendListView* _lists[3] = {};
    FriendListType _type = FriendListType::Friends;
};

} // namespace QVN
