// The last step of making a hunter: the player types a name, and the server creates the hunter with the chosen look.
#pragma once

#include "game/features/title/avatar/AvatarViewModels.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/records/HunterDto.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN {

// The scene is also the edit box's delegate and hands it a plain `this`, so the box must not
// outlive the scene.
class NameInputScene : public BaseScene, public engine::EditBoxDelegate, public HoldsLayout<NameInputScene> {
public:
    static constexpr const char* Layout = "Tutorial/NameInputLayer.csb";
    /// Null when the layout is missing.
    static engine::Scene* createScene(Model::UnlockPhase phase, const Model::Dto::HunterDto& hunter);

    using BaseScene::init;
    virtual bool init(Model::UnlockPhase phase, const Model::Dto::HunterDto& hunter);
    void onEnter() override;

    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox*) override;
    // Reads the field again instead of using the string passed in, so typing and the end of
    // editing share one rule.
    void editBoxTextChanged(engine::EditBox*, const std::string&) override { changeSpIconEnable(); }

private:
    engine::EditBox* createNameField();
    void changeSpIconEnable();
    void onEnterTap();
    void showConfirmEnterDialog();
    void setSending(bool sending);
    void sendHunterCreateRequest();
    void onHunterCreated(const Model::Dto::HunterDto& hunter);
    void showCreateCompletedDialog();
    void gotoMyPageScene();
    void goBackAvatarMakingScene();

    // Held by shared_ptr because the view model hands out weak references to itself, which need a
    // shared owner.
    std::shared_ptr<ViewModel::NameInputViewModel> _viewModel = std::make_shared<ViewModel::NameInputViewModel>();
    Model::UnlockPhase _phase = Model::UnlockPhase::Creation;
    Model::Dto::HunterDto _hunter;
    // Looked up once in init from the chosen look's voice.
    Model::Dto::VoiceDto _voice;
    engine::Node* _avatarHolder = nullptr;
    engine::Node* _editIcon = nullptr;
    engine::EditBox* _nameField = nullptr;
    View::ButtonView* _enterButton = nullptr;
    // Null until the first onEnter; onHunterCreated uses it untested, which holds because a
    // request starts from a tap on the running scene.
    View::AvatarView* _avatar = nullptr;
    bool _sending = false; ///< Stays set once the hunter exists.
    // Set when the completion dialog opens and not cleared again.
    bool _done = false;
};

} // namespace QVN
