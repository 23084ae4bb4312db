// The top of the equipment area: the hunter, and the ways to the equip screen, strengthening, evolution, training and
// the lists. The avatar goes to the equip screen and comes back from it as the same object.
#pragma once

#include "game/render/avatar/AvatarView.h"
#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace View {
class EquipMenuLayer;
}

class EquipMenuScene : public MenuScreen<EquipMenuScene>, public SubSceneHelper<EquipMenuScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipMenuScene";
    static constexpr auto Page = Model::InfoBarPageId::EquipMenu;
    FooterEntry footerEntry() const override { return Footer::Equip; }
    using Back = std::function<void(EquipMenuScene*)>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    /// `avatar` may be null: one is then made from the stored hunter. `back` may be empty.
    bool init(View::AvatarView* avatar, const Back& back);
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    /// Null when the layer holds none.
    View::AvatarView* takeAvatarView();

private:
    void _openEquip();
    /// Replaces the menu, on its director, by a screen that `route` makes with a back to a new menu.
    void _openElsewhere(const Routes::ToScene<Routes::Back>& route);
    void _showTips();

    View::EquipMenuLayer* _layer = nullptr;
    Back _back;
};

} // namespace QVN
