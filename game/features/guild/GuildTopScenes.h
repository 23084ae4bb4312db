// The top screens of a guild: the own guild's, which leads to the members, the management and the funds, and another
// guild's, where the hunter joins, applies or answers an invitation. Both show the same information panel. Beside them,
// the list of the invitations that the hunter received.
#pragma once

#include "game/features/guild/BaseGuildViewModel.h"
#include "game/features/guild/GuildListScene.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN::ViewModel {
class GuildViewModel;
}

namespace QVN {

/// The guild's information panel and the master's figure, as both tops show them.
class GuildTopPanel : public HoldsLayout<GuildTopPanel> {
public:
    static constexpr const char* Layout = "Guild/GuildTop/MyGuildTopLayer.csb";

    /// Adds the layout to the screen's content and shows the buttons of the view type. False when it is missing.
    bool attach(BaseMenuScene* screen, Model::GuildViewType type);
    /// With the button's sound. The action must not outlive the screen: bind it weakly.
    void bind(std::string_view path, std::function<void()> action);
    engine::Node* panel() const { return _panel; }

    /// Replaces the figure when the guild's members include its master; otherwise keeps the one shown.
    void createMasterAvatar(const Model::Dto::GuildDto& guild);
    /// Everything but the figure; the screen's title becomes the guild's name.
    void createGuildInfo(BaseMenuScene* screen, const Model::Dto::GuildDto& guild);

private:
    engine::Node* _panel = nullptr;
    engine::Node* _avatar = nullptr;
    bool _commentToggles = false;
};

class MyGuildTopScene : public MenuScreen<MyGuildTopScene>, public SubSceneHelper<MyGuildTopScene> {
public:
    static constexpr const char* SceneIdentifier = "MyGuildTopScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildTop;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    FooterEntry footerEntry() const override { return Footer::Guild; }
    using Back = std::function<void(MyGuildTopScene*)>;

    static engine::Scene* createScene(unsigned guildId, Back back = {})
    {
        return SubSceneHelper::createScene(guildId, Model::GuildViewType::Own, std::move(back));
    }
    MyGuildTopScene();
    ~MyGuildTopScene() override;

    using BaseMenuScene::init;
    bool init(unsigned guildId, Model::GuildViewType viewType, Back back);
    void onEnter() override;
    std::vector<std::string> getTriggerGroup() const override { return {"GuildTop"}; }

    void GuildGetRequest();
    void createMasterAvatar() { _top.createMasterAvatar(_guild()); }
    void createGuildInfo() { _top.createGuildInfo(this, _guild()); }
    void OpenInverstmentDialog();
    void DoInverstmentConfirmDialog(unsigned amount);
    void DoInverstmentRequest(unsigned amount);
    void GotoGuildManagementScene();

private:
    const Model::Dto::GuildDto& _guild() const;

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
    GuildTopPanel _top;
    unsigned _guildId = 0;
    Model::GuildViewType _viewType = Model::GuildViewType::Own;
};

class OtherGuildTopScene : public MenuScreen<OtherGuildTopScene>, public SubSceneHelper<OtherGuildTopScene> {
public:
    static constexpr const char* SceneIdentifier = "OtherGuildTopScene";
    static constexpr auto Page = Model::InfoBarPageId::OtherGuildTop;
    using Back = std::function<void(OtherGuildTopScene*)>;

    /// In a scene of its own, without a back button: from a status screen or a web page.
    static engine::Scene* createScene(unsigned guildId)
    {
        return SubSceneHelper::createScene(guildId, std::string(), Model::GuildViewType::Joinable, Back());
    }
    OtherGuildTopScene();
    ~OtherGuildTopScene() override;

    using BaseMenuScene::init;
    /// The name is not shown: the title comes from the loaded guild.
    bool init(unsigned guildId, const std::string& name, Model::GuildViewType viewType, Back back);
    bool init(const Model::Dto::GuildMemberInvitationDto& invitation, Model::GuildViewType viewType, Back back);

    void setInvitationId(unsigned id) { _invitationId = id; }
    void setHeaderBackCallback(Back back) { _back = std::move(back); }

    void GuildGetRequest();
    void joinRequest(unsigned guildId);
    void appliesJoinRequest(unsigned guildId);
    void invitationUpdateRequest(Model::GuildMemberInvitationStates state);
    void showJoinDialog();
    void showRejectDialog();
    void GotoGuildManagementScene();

private:
    const Model::Dto::GuildDto& _guild() const;
    /// The question of an invitation: "ギルド「…」への入団依頼があります。", led by the master's name when known.
    std::string _invitationText() const;
    /// Runs a request that shows a dialog on success, whose OK runs `onOk`.
    void _answer(std::function<void(ViewModel::BaseGuildViewModel::Done)> send, const std::string& title,
                 const std::string& text, Callback onOk, Callback onGiveUp = {});
    /// A hunter who is in a guild now is led to its top; otherwise `otherwise` runs, while the screen is there.
    void _showMembership(Callback otherwise);

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
    GuildTopPanel _top;
    unsigned _guildId = 0;
    Model::GuildViewType _viewType = Model::GuildViewType::Joinable;
    Back _back;
    unsigned _invitationId = 0;
};

class JoinSolicitationListScene : public GuildListScreen<JoinSolicitationListScene> {
public:
    static constexpr const char* SceneIdentifier = "JoinSolicitationListScene";
    static constexpr const char* Layout = "Guild/JoinRequestList/JoinRequestListContentLayer.csb";
    static constexpr Kind ListKind{.title = "入団依頼",
                                   .page = Model::InfoBarPageId::GuildInvitations,
                                   .noData = "入団依頼はありません。",
                                   .refreshesOnEnter = true};
    static engine::Node* createBackground();

private:
    void requestGuilds(ViewModel::BaseGuildViewModel::Done done) override;
    void showGuilds(View::GuildListView& list) const override;
    void openGuildAt(size_t index) override;
};

} // namespace QVN
