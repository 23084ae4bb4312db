// What the guild screens that list guilds of one request share: the frame with its title and info-bar page, the list,
// its request under the screen's request helper, and a tap that opens the tapped guild.
#pragma once

#include "game/base/InfoBarPageId.h"
#include "game/features/guild/BaseGuildViewModel.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN::View {
class GuildListView;
}
namespace QVN::ViewModel {
class GuildViewModel;
}

namespace QVN {

class GuildListScene : public BaseMenuScene {
public:
    using BaseMenuScene::init;
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    void onEnter() override;
    /// The list shows its own loading; the global loading events show nothing here.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    void updateGuildList();

protected:
    /// What one such screen is.
    struct Kind {
        const char* title;
        Model::InfoBarPageId page;
        const char* noData;    ///< What the empty list says; null for the list's own text.
        bool refreshesOnEnter; ///< Asks again each time the screen comes up, not only once.
    };

    explicit GuildListScene(Kind kind);
    ~GuildListScene() override;

    /// `content` is the screen's layout, with the list's place at "ContentPanel/CenterPanel/NodeListView".
    bool init(engine::Node* content, engine::Node* background, SceneCallback back);

    virtual void requestGuilds(ViewModel::BaseGuildViewModel::Done done) = 0;
    virtual void showGuilds(View::GuildListView& list) const = 0;
    /// An index past the list's end does nothing.
    virtual void openGuildAt(size_t index) = 0;

    std::shared_ptr<ViewModel::GuildViewModel> _viewModel;

private:
    void _createGuildList();

    const Kind _kind;
    engine::Node* _center = nullptr;
};

/// Such a screen of its own: `Self` names its identifier, its layout, its `ListKind` and its `createBackground()`, and
/// is opened on a sub-director with what it calls when the player goes back.
template <class Self>
class GuildListScreen : public NamedScreen<Self, GuildListScene>,
                        public SubSceneHelper<Self>,
                        public HoldsLayout<Self> {
public:
    using Back = std::function<void(Self*)>;

    GuildListScreen() : NamedScreen<Self, GuildListScene>(Self::ListKind) {}

    using GuildListScene::init;
    bool init(Back back)
    {
        return GuildListScene::init(HoldsLayout<Self>::createLayout(), Self::createBackground(),
                                    BaseMenuScene::callbackWrapper(std::move(back)));
    }
};

} // namespace QVN
