// Another hunter: figure on the stage of that hunter's progress, name plate, values, worn set and comment, and what the
// player can do with that hunter: befriend, block, invite to the guild, message, copy the id, hear the voice.
//
// It reloads the hunter from the server each time it is built, and shows nothing of a hunter whom the player blocks.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/records/masters/AvatarDto.h"
#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class StatusNameViewModel;
class StatusViewModel;
} // namespace ViewModel
namespace View {
class ButtonView;
class HunterParamGraphView;
class HunterStatusViewEquip;
} // namespace View
namespace Model::Dto {
struct GuildDto;
}

class OtherStatusScene : public MenuScreen<OtherStatusScene>,
                         public SubSceneHelper<OtherStatusScene>,
                         public HoldsLayout<OtherStatusScene> {
public:
    static constexpr const char* SceneIdentifier = "OtherStatusScene";
    static constexpr const char* Layout = "Status/OtherStatusContentLayer_v3.csb";
    using CameFrom = Routes::StatusCameFrom;
    enum class FriendType { Friends, Requested, None };
    using Back = std::function<void()>;

    using BaseMenuScene::init;
    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    using HoldsLayout<OtherStatusScene>::createLayout;
    OtherStatusScene();
    ~OtherStatusScene() override;
    virtual bool init(const Model::Dto::HunterLiteDto& hunter, bool showFooter, const Back& back, CameFrom cameFrom);
    /// Fetches the summary first.
    virtual bool init(unsigned hunterId, bool showFooter, const Back& back, CameFrom cameFrom);
    void onEnter() override;
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    /// The footer shows only for the lists of the friend, guild and PvP screens.
    static bool showsFooter(CameFrom cameFrom) { return cameFrom == CameFrom::List; }

private:
    void initImpl(const Model::Dto::HunterLiteDto& hunter, bool showFooter, const Back& back, CameFrom cameFrom);
    void initImpl(unsigned hunterId, bool showFooter, const Back& back, CameFrom cameFrom);
    void initDatas(const Model::Dto::HunterLiteDto& hunter);
    void initLayout(const Model::Dto::HunterLiteDto& hunter);
    void initBackGround(const Model::Dto::HunterLiteDto& hunter);

    void onPressButtonMessage(const Model::Dto::HunterLiteDto& hunter);
    void onPressButtonFriendRequest();
    void onPressButtonFriendRequestRelease();
    void onPressButtonFriendRelease();
    void onPressButtonBlock();
    void onPressButtonBlockRelease();
    void onPressButtonGuild();
    void onPressButtonSaveId();
    void playVoice(int phrase);

    void executSendGetHunter();
    void executSendFriendRequest();
    void executSendFriendRequestRemove();
    void executSendBlockRegister();
    void executSendBlockRemove();
    void executSendGuildInvitation();

    void updateView();
    void updateAvatar();
    void updateEquips();
    void updateNameFrame();
    void updateViewMode();
    void setCommunicationBtns();
    void setFriendBtn();
    void setBlockBtn();
    void setGuildBtn();
    void changeFriendBtn(FriendType type);
    void showBlockingDialog();
    void playInAnimationIfNeeds();
    void gotoGuildScene(const Model::Dto::GuildDto& guild);

    const Model::Dto::HunterLiteDto& _shown() const;
    const std::string& _name() const { return _shown().name; }
    bool _isBlocking() const { return _shown().is_blocking == 1; }
    /// Sends one social request under the loading indicator; a failure shows its dialog without a retry.
    void _sendSocial(std::function<void(std::function<void(bool, const Model::Dto::ErrorCodeDto&)>,
                                        std::function<void(const Model::Dto::ErrorCodeDto&)>)>
                         send,
                     std::function<void()> onSuccess);

    engine::Node* _centerPanel = nullptr;
    std::shared_ptr<ViewModel::StatusViewModel> _viewModel;
    std::shared_ptr<ViewModel::StatusNameViewModel> _nameViewModel;
    Back _back;
    engine::Node* _container = nullptr;
    engine::Node* _uiContainer = nullptr;
    engine::Node* _hunterLayout = nullptr;
    View::HunterStatusViewEquip* _equipLayout = nullptr;
    View::ButtonView* _buttonMessage = nullptr;
    View::ButtonView* _buttonBlock = nullptr;
    View::ButtonView* _buttonBlockRelease = nullptr;
    View::ButtonView* _buttonFriendApplication = nullptr;
    View::ButtonView* _buttonFriendApplicationRelease = nullptr;
    View::ButtonView* _buttonFriendRelease = nullptr;
    View::ButtonView* _buttonGuild = nullptr;
    CameFrom _cameFrom = CameFrom::List;
    View::HunterParamGraphView* _graph = nullptr;
    engine::Text* _messageText = nullptr;
    Model::Dto::VoiceDto _voice;
    bool _friendRequestReceived = false;
    bool _answered = false;
    bool _showFooter = true;
    bool _inAnimationPlayed = false;
};

} // namespace QVN
