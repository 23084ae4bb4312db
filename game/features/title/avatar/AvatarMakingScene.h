// The screen of the avatar editor. The unlock phase says why it is open: to make a new hunter, who is named next, or to
// change a look, for a price or as a reward, which ends in the shop.
#pragma once

#include "game/features/title/avatar/AvatarViewModels.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/records/HunterDto.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

#include <optional>

namespace QVN {

class AvatarMakingView;

class AvatarMakingScene : public BaseScene,
                          public SubSceneHelper<AvatarMakingScene>,
                          public HoldsLayout<AvatarMakingScene> {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarMakingScene.csb";
    using HunterDto = Model::Dto::HunterDto;
    using SubSceneHelper::create;

    using BaseScene::init;
    /// Without a record, a new hunter starts from the default look and any other from its own.
    virtual bool init(Model::UnlockPhase phase, const std::optional<HunterDto>& hunter = {});
    void onEnter() override;

private:
    void initHelper(Model::UnlockPhase phase, const HunterDto& hunter);
    void createAvatarMakingView();
    void onEnterPressed(bool changed, const HunterDto& edited);
    void showConfirmDialogFromTutorial(const HunterDto& edited);
    void showAvatarCreateCompletedDialog(const HunterDto& edited);
    void gotoNameInputScene(const HunterDto& edited);
    void showConfirmDialogFromShop(const HunterDto& edited);
    void showConfirmDialogFromPrivilege(const HunterDto& edited);
    void showConfirmDialogNotChanged();
    void showCrystalShop();
    void sendAppearancesUpdateRequest(const HunterDto& edited);
    void showAvatarChgangeCompletedDialog(const HunterDto& edited);
    static void gotoShopScene();

    std::shared_ptr<ViewModel::AvatarMakingViewModel> _viewModel = std::make_shared<ViewModel::AvatarMakingViewModel>();
    engine::Node* _contentPanel = nullptr;
    engine::Node* _centerPanel = nullptr;
    AvatarMakingView* _view = nullptr;
    Model::UnlockPhase _phase = Model::UnlockPhase::Creation;
    HunterDto _hunter;
};

} // namespace QVN
