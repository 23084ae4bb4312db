// The two lists that lead a hunter without a guild to one: the search by name and three joining conditions, and the
// guilds that the server recommends. A guild that is tapped opens its top screen, where the hunter may join.
#pragma once

#include "game/features/guild/BaseGuildViewModel.h"
#include "game/features/guild/GuildListScene.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace engine {
class TextField;
}
namespace QVN::View {
class GuildSearchListView;
}

namespace QVN::ViewModel {

class GuildViewModel;

class GuildSearchViewModel : public BaseGuildViewModel {
public:
    void setGuildTime(Model::GuildTime time) { _time = time; }
    void setGuildPlayStyle(Model::GuildPlayStyle style) { _playStyle = style; }
    void setGuildAcclaimStates(Model::GuildAcclaimStates state) { _acclaimState = state; }
    std::string getGuildTimeString() const;
    std::string getGuildPlayStyleString() const;
    std::string getGuildAcclaimStateString() const;

    const Guilds& GetSearchResults() const { return _results; }
    /// An index outside the results gives an empty guild, whose id is 0.
    const Model::Dto::GuildDto& GetSearchResultAtIndex(size_t index) const;

    /// Sends "play_style" and "acclaim_state" only when they are not "unspecified"; "active_time" always.
    void GuildSearchRequest(const std::string& name, Done done);

private:
    Model::GuildTime _time = Model::GuildTime::Unspecified;
    Model::GuildPlayStyle _playStyle = Model::GuildPlayStyle::Unspecified;
    Model::GuildAcclaimStates _acclaimState = Model::GuildAcclaimStates::Unspecified;
    Guilds _results;
};

} // namespace QVN::ViewModel

namespace QVN {

class GuildSearchScene : public MenuScreen<GuildSearchScene>,
                         public SubSceneHelper<GuildSearchScene>,
                         public HoldsLayout<GuildSearchScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildSearchScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildSearch;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Search/GuildSearchContentLayer.csb";
    using Back = std::function<void(GuildSearchScene*)>;

    GuildSearchScene();
    ~GuildSearchScene() override;

    using BaseMenuScene::init;
    bool init(Back back);

    void createSearchDialog();
    void updateSearchDialog();
    void doSearch();
    void updateGuildList();
    void openExpDialog();
    void openPlayTimeDialog();
    void openPlayStyleDialog();

private:
    /// The dialog's buttons, by name, and the value each sets.
    using Choices = std::vector<std::pair<std::string, std::function<void()>>>;
    void _openChoice(const std::string& layout, const char* label, const Choices& choices);
    void _openGuild(const Model::Dto::GuildDto& guild);
    /// A fresh list in place of the one before.
    View::GuildSearchListView* _makeList();

    std::shared_ptr<ViewModel::GuildSearchViewModel> _viewModel;
    engine::Node* _center = nullptr;
    engine::Node* _form = nullptr;
    engine::TextField* _name = nullptr;
};

class GuildRecommendScene : public GuildListScreen<GuildRecommendScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildRecommendScene";
    static constexpr const char* Layout = "Guild/Recommend/GuildRecommendLayer.csb";
    static constexpr Kind ListKind{.title = "ギルド",
                                   .page = Model::InfoBarPageId::GuildRecommended,
                                   .noData = nullptr,
                                   .refreshesOnEnter = false};
    static engine::Node* createBackground();

private:
    void requestGuilds(ViewModel::BaseGuildViewModel::Done done) override;
    void showGuilds(View::GuildListView& list) const override;
    void openGuildAt(size_t index) override;
};

/// Opens the guild's top, where the hunter may join, over the screen that lists it.
void pushOtherGuildTop(SubDirector* director, unsigned guildId, const std::string& name);

} // namespace QVN
