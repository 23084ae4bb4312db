// The applications to join the player's guild, which its master and sub-masters approve or reject one by one.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace ViewModel {
class GuildViewModel;
}
namespace View {
class GuildMemberListView;
}

class JoinRequestListScene : public MenuScreen<JoinRequestListScene>,
                             public SubSceneHelper<JoinRequestListScene>,
                             public HoldsLayout<JoinRequestListScene> {
public:
    static constexpr const char* SceneIdentifier = "JoinRequestListScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildJoinRequests;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/JoinRequestList/JoinRequestListContentLayer.csb";

    JoinRequestListScene();
    ~JoinRequestListScene() override;
    using BaseMenuScene::init;
    using HoldsLayout<JoinRequestListScene>::createLayout;
    // Returns false if the base scene or the layout cannot be made. The title's handler calls
    // back.
    bool init(std::function<void()> back);
    void onEnter() override;

    void requestAppliesList();
    // Makes the list if there is none, then fills it from the current results, so it serves both
    // init and each reply.
    void createVezuLogList();
    /// Asks whether to approve the application.
    void showMemberRemoveConfrimDialog(const Model::Dto::GuildMemberApplyDto& application);
    // With approve false the application is refused. The id is that of the application, not of the
    // hunter.
    void appliesUpdateRequest(bool approve, unsigned applyId);

private:
    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
    // Found in the layout by init, and null until then.
    engine::Node* _centerPanel = nullptr;
    // Null until createVezuLogList makes it, which is how that method knows that the list has yet
    // to be built.
    View::GuildMemberListView* _list = nullptr;
};

} // namespace QVN
