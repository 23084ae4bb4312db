// The screens that list a guild's members: the member list of any guild, sorted as the player chose; the expulsion of
// a member; and the appointment and release of sub-masters, of whom a guild has at most three.
#pragma once

#include "game/features/guild/BaseGuildViewModel.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace ViewModel {

class GuildViewModel;

class GuildMemberListViewModel : public BaseGuildViewModel {
public:
    uint32_t GetCurrentMemberCount() const { return GetGuildDto().current_member_count; }
    uint32_t GetMaxMemberCount() const { return GetGuildDto().max_member_count; }
    /// Copies the guild's members and sorts them by the stored settings.
    void DoSortGuildMember();
    const Members& GetSortedGuildMember() const { return _sorted; }
    /// A member without a hunter record gives an empty one, with id 0.
    Model::Dto::HunterLiteDto GetHunterLiteDtoAtIndex(unsigned index) const;

private:
    Members _sorted;
};

} // namespace ViewModel

namespace View {
class GuildMemberListView;
}

/// The frame that the three screens share: title, member count, and a new list on every refresh.
class GuildMemberFrame {
protected:
    bool buildFrame(BaseMenuScene& screen, const char* layout);
    void setCount(const std::string& text);
    /// Replaces the list; null when the layout has no place for one.
    View::GuildMemberListView* newList();

    engine::Node* _centerPanel = nullptr;
    View::GuildMemberListView* _list = nullptr;
};

class GuildMemberListScene : public MenuScreen<GuildMemberListScene>,
                             public SubSceneHelper<GuildMemberListScene>,
                             public GuildMemberFrame {
public:
    static constexpr const char* SceneIdentifier = "GuildMemberListScene";
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Common/GuildMemberListContentLayer.csb";

    GuildMemberListScene();
    ~GuildMemberListScene() override;
    using BaseMenuScene::init;
    bool init(unsigned guildId, std::function<void()> back);
    void onEnter() override;

    void GetGuildRequest();
    void createMemberList();
    void showMemberSortDialog();
    void openStatusView(unsigned index);

private:
    std::shared_ptr<ViewModel::GuildMemberListViewModel> _viewModel;
    unsigned _guildId = 0;
    bool _isMyGuild = true;
};

class GuildMemberRemoveScene : public MenuScreen<GuildMemberRemoveScene>,
                               public SubSceneHelper<GuildMemberRemoveScene>,
                               public GuildMemberFrame {
public:
    static constexpr const char* SceneIdentifier = "GuildMemberRemoveScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildMemberRemoval;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Management/GuildMemberRemoveContentLayer.csb";

    GuildMemberRemoveScene();
    ~GuildMemberRemoveScene() override;
    using BaseMenuScene::init;
    bool init(std::function<void()> back);
    void onEnter() override;

    void RequestGetGuild();
    void createVezuLogList();
    void showMemberRemoveConfrimDialog(unsigned hunterId, const std::string& name);
    void GuildsMembersExpelRequest(unsigned hunterId);

private:
    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
};

class SubMasterSelectScene : public MenuScreen<SubMasterSelectScene>,
                             public SubSceneHelper<SubMasterSelectScene>,
                             public GuildMemberFrame {
public:
    static constexpr const char* SceneIdentifier = "SubMasterSelectScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildSubMaster;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Management/SubMasterSelectContentLayer.csb";
    static constexpr unsigned MaxSubMasters = 3;

    SubMasterSelectScene();
    ~SubMasterSelectScene() override;
    using BaseMenuScene::init;
    bool init(std::function<void()> back);
    void onEnter() override;

    void GetGuildRequest();
    void createVezuLogList();
    void showSelectSubMasterConfrimDialog(unsigned hunterId, const std::string& name);
    void showReleaseSubMasterConfrimDialog(unsigned hunterId, const std::string& name);
    void showErrorDialog();

private:
    void _onSelect(unsigned index);
    void _confirm(unsigned hunterId, const std::string& name, bool appoint);
    void _appoint(unsigned hunterId, bool appoint);

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
};

} // namespace QVN
