// The guild crystal: a card for each effect that a member can start for the whole guild, with zeny or crystals.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"

#include <optional>

namespace QVN {

namespace ViewModel {
class BaseGuildViewModel;
class GuildCrystalViewModel;
} // namespace ViewModel
namespace View {
class GuildCrystalGridView;
}

/// The fixed title and text of a refusal that the guild's payments name on their own; none for other codes.
std::optional<std::pair<std::string, std::string>> guildPaymentRefusal(uint32_t errorCode);

class GuildCrystalScene : public MenuScreen<GuildCrystalScene>, public HoldsLayout<GuildCrystalScene> {
public:
    static constexpr const char* SceneIdentifier = "GuildCrystalScene";
    MenuChat::Category chatCategory() const override { return MenuChat::Guild; }
    static constexpr const char* Layout = "Guild/Crystal/GuildCrystalContentLayer.csb";

    GuildCrystalScene();
    ~GuildCrystalScene() override;
    static engine::Scene* createScene();
    using BaseMenuScene::init;
    using HoldsLayout<GuildCrystalScene>::createLayout;
    bool init() override;
    void onEnter() override;

    void GuildDtoRequest();
    void createCrystalGridView();
    void showUseCrystalConfrimDialog(int index);
    void GuildsEffectSetRequest(unsigned itemId);

private:
    void _purchase(const std::function<void(std::function<void(bool, const Model::Dto::ErrorCodeDto&)>)>& payment);

    std::shared_ptr<ViewModel::GuildCrystalViewModel> _viewModel;
    engine::Node* _centerPanel = nullptr;
    View::GuildCrystalGridView* _grid = nullptr;
};

} // namespace QVN
