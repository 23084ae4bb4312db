// The way into the guild area. The entry screen, for a hunter without a guild, offers the search, the recommended
// guilds, the received invitations and the founding of a guild, with the guild banner and a navigator who talks. The
// transit screen sends the player to the own guild's top or to the entry, whichever fits the hunter now.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN::ViewModel {
class GuildViewModel;
}
namespace QVN::Model::Dto {
struct GuildDto;
}
namespace engine {
class Sprite;
class Text;
} // namespace engine

namespace QVN {

namespace View {
class BadgeView;
}

class GuildSearchTopScene : public MenuScreen<GuildSearchTopScene>,
                            public SubSceneHelper<GuildSearchTopScene>,
                            public HoldsLayout<GuildSearchTopScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildSearchTopScene";
    static constexpr auto Page = Model::InfoBarPageId::GuildEntry;
    FooterEntry footerEntry() const override { return Footer::Guild; }
    static constexpr const char* Layout = "Guild/GuildTop/GuildSearchTopLayer.csb";
    static constexpr const char* SpineSchedule = "GuildSearchTopSpine::update";

    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }
    GuildSearchTopScene();
    ~GuildSearchTopScene() override;

    bool init() override;
    void onEnter() override;
    std::vector<std::string> getTriggerGroup() const override { return {"GuildTop"}; }

    void assetDownload();
    void bannerGetRequest();
    void bannerLoad();
    void showGuildCreateDialog();
    void sendGuildCreateRequest();
    void guildCreateSuccess(const Model::Dto::GuildDto& guild);

private:
    void _push(SubScene* subScene);
    void _sayNextLine();
    void _showNavigator();
    void _updateInvitationCount();

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;
    engine::Node* _panel = nullptr;
    engine::Text* _comment = nullptr;
    engine::Node* _navigator = nullptr;
    engine::Sprite* _banner = nullptr;
    View::BadgeView* _badge = nullptr;
};

/// Shows nothing of its own: it replaces itself with the screen that fits the hunter.
class GuildTopScene : public MenuScreen<GuildTopScene>, public SubSceneHelper<GuildTopScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildTopScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }

    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }
    /// After a founding, a join or a farewell that was given up and settled: a hunter whose guild is no longer `shown`
    /// (0 for none) goes to the guild top, which shows the guild that they are in now, or the search for one.
    static void enterUnlessIn(unsigned shown);

    bool init() override;
    void onEnter() override;

    void showGuildTopLayer();
    static void createMyGuildTopLayer(unsigned guildId);
    static void createGuildSearchLayer();
};

} // namespace QVN
