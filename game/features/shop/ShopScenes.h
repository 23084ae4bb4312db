// The shop: its menu, the crystal and the zeny lists that open over it, and the question of the player's age that the
// crystal list asks first.
#pragma once

#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace View {
class AgeVerificationDialogLayer;
}
namespace ViewModel {
class AgeVerificationDialogViewModel;
class ExtendDialogViewModel;
class ShopCrystalViewModel;
class ShopZenyViewModel;
} // namespace ViewModel

using ShopSceneInitialDialog = Routes::ShopDialog;

class ShopScene : public MenuScreen<ShopScene>, public SubSceneHelper<ShopScene> {
public:
    static constexpr const char* SceneIdentifier = "ShopScene";
    static constexpr auto Page = Model::InfoBarPageId::ShopMenu;
    FooterEntry footerEntry() const override { return Footer::Shop; }

    ShopScene();
    ~ShopScene() override;
    static engine::Scene* createScene(ShopSceneInitialDialog dialog) { return SubSceneHelper::createScene(dialog); }

    using BaseMenuScene::init;
    bool init(ShopSceneInitialDialog dialog);
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    void showCrystalShop();
    void showZenyShop();
    void EquipeFrameExpandRequest();
    void MaterialFrameExpandRequest();

private:
    void _showExtendDialog(bool equip);
    void _sendExtend(bool equip);
    void _changeAvatar();

    std::shared_ptr<ViewModel::ExtendDialogViewModel> _extend;
};

class ShopCrystalScene : public BaseScene, public SubSceneHelper<ShopCrystalScene> {
public:
    static constexpr const char* SceneIdentifier = "ShopCrystalScene";
    using Close = std::function<void(ShopCrystalScene*)>;

    ShopCrystalScene();
    ~ShopCrystalScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    bool init(bool, const Close& close);

private:
    void _askAge();
    void _purchase(int index);

    std::shared_ptr<ViewModel::ShopCrystalViewModel> _viewModel;
    Close _close;
};

class ShopZenyScene : public BaseScene, public SubSceneHelper<ShopZenyScene> {
public:
    static constexpr const char* SceneIdentifier = "ShopZenyScene";
    using Close = std::function<void(ShopZenyScene*)>;

    ShopZenyScene();
    ~ShopZenyScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    bool init(bool, const Close& close);

    void zenyBuyRequest(unsigned itemId);

private:
    void _onSelect(int index);

    std::shared_ptr<ViewModel::ShopZenyViewModel> _viewModel;
};

/// Shown over the crystal list until the player has said which age group they are in.
class AgeVerificationDialogScene : public BaseScene {
public:
    static constexpr const char* SceneIdentifier = "AgeVerificationDialogScene";
    using Callback = std::function<void(AgeVerificationDialogScene*)>;

    AgeVerificationDialogScene();
    ~AgeVerificationDialogScene() override;
    /// Null when `init` fails.
    static AgeVerificationDialogScene* create(const unsigned& limit1, const unsigned& limit2, const unsigned& limit3);
    using BaseScene::init;
    bool init(unsigned limit1, unsigned limit2, unsigned limit3, const Callback&, const Callback&, const Callback&);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) { return true; }

    /// "1ヶ月 N円まで"; the third group's text says "制限なし" for a limit of 0 and otherwise keeps the layout's.
    static std::string limitText(unsigned limit);

private:
    std::shared_ptr<ViewModel::AgeVerificationDialogViewModel> _viewModel;
};

} // namespace QVN
