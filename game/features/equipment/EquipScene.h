// The hunter with the worn set: the avatar, the summed status and the six main slots. Each change goes into the view
// model's copy of the hunter, which is sent to the server at once.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/HunterDto.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace View {
class EquipLayer;
enum class EquipType;
} // namespace View
namespace ViewModel {
class EquipViewModel;
}

class EquipScene : public MenuScreen<EquipScene>, public SubSceneHelper<EquipScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipScene";
    static constexpr auto Page = Model::InfoBarPageId::HunterEquip;
    using Back = std::function<void(EquipScene*)>;

    /// The equipment type of a place in the slot row.
    static Model::Dto::EquipType equipTypeOf(View::EquipType slot);

    EquipScene();
    ~EquipScene() override;
    using BaseMenuScene::init;
    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    /// `avatar` may be null; with no `hunter` the stored own hunter is shown.
    bool init(View::AvatarView* avatar, const std::optional<Model::Dto::HunterDto>& hunter, const Back& back);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    /// Null when the layer holds none.
    View::AvatarView* takeAvatarView();
    ViewModel::EquipViewModel* getViewModel() const { return _viewModel.get(); }

    void gotoEquipChangeScene(Model::Dto::EquipType type);
    void gotoEquipDetailScene(Model::Dto::EquipType type);
    void showSubEquipModal();
    void showMysetModal();
    void showActiveSkillDetailModal() { _showSkillDetail(true); }
    void showPassiveSkillDetailModal() { _showSkillDetail(false); }
    void showAutoEquipConfirmDialog();

private:
    void _build(const std::shared_ptr<ViewModel::EquipViewModel>& viewModel, View::AvatarView* avatar);
    void _showSkillDetail(bool active);
    /// Pushes `dialog` over this screen; without one, lets go of the one-touch key.
    void _push(SubScene* dialog);
    /// Pops the dialog, then sends the hunter that it handed back.
    void _takeEdited(const Model::Dto::HunterDto& hunter);

    View::EquipLayer* _layer = nullptr;
    std::shared_ptr<ViewModel::EquipViewModel> _viewModel;
    Back _back;
};

} // namespace QVN
