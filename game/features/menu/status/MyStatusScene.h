// The player's own hunter: standing on the home's stage, with the name plate, the four values, the worn set and the
// comment. It leads on to the equipment, the profile editor and the own guild.
#pragma once

#include "game/records/HunterDto.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class StatusNameViewModel;
}
namespace View {
class HunterParamGraphView;
class HunterStatusViewEquip;
} // namespace View

class MyStatusScene : public MenuScreen<MyStatusScene>,
                      public SubSceneHelper<MyStatusScene>,
                      public HoldsLayout<MyStatusScene> {
public:
    static constexpr const char* SceneIdentifier = "MyStatusScene";
    static constexpr auto Page = Model::InfoBarPageId::OwnStatus;
    static constexpr const char* Layout = "Status/MyStatusContentLayer_v2.csb";

    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    using HoldsLayout<MyStatusScene>::createLayout;
    ~MyStatusScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override { BaseMenuScene::onExit(); }

    void updateAvatar();
    void updataGraphView();
    void updateEquipView();
    void updateNameFrame(const Model::Dto::HunterDto& hunter, const std::function<void(bool)>& done);
    /// Hands the figure over, off its holder; null when the screen has none.
    View::AvatarView* takeAvatarView();

    void gotoEquipChangeScene();
    void gotoProfileScene();
    void gotoGuildScene(unsigned guildId);

private:
    /// Every screen opened from here comes back to a new status screen.
    template <class Screen>
    static std::function<void(Screen*)> recreatingBack();
    void _onHunter(const Model::Dto::HunterDto& hunter);

    std::shared_ptr<ViewModel::StatusNameViewModel> _nameViewModel;
    engine::Node* _container = nullptr;
    engine::Node* _uiContainer = nullptr;
    engine::Text* _messageText = nullptr;
    View::HunterParamGraphView* _graph = nullptr;
    View::HunterStatusViewEquip* _equipLayout = nullptr;
    engine::Ref<engine::Timeline> _timeline;
    Model::Dto::HunterDto _hunter;
    engine::Ref<View::AvatarView> _avatar;
};

} // namespace QVN
