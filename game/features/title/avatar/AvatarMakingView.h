// The avatar editor: the live figure, six buttons that each slide a list in, and the gender, random and reset buttons.
#pragma once

#include "game/features/title/avatar/AvatarDraft.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <optional>

namespace QVN {

class AvatarListLayer;
namespace View {
class ButtonView;
}

// Works on an `AvatarDraft` rather than on the caller's hunter, so nothing reaches the caller
// before the callback or getHunterDto hands it over. The class declares no destructor: the raw
// node pointers below aren't released here and stay valid just as long as their nodes do.
class AvatarMakingView : public BaseLayer, public HoldsLayout<AvatarMakingView> {
public:
    static constexpr const char* Layout = "Tutorial/AvatarMake/AvatarMakingLayer.csb";
    using EnterCallback = std::function<void(bool changed, Model::Dto::HunterDto edited)>;

    // Arguments go straight to the two-argument init, so a view from here has already been through
    // it.
    static AvatarMakingView* create(const Model::Dto::HunterDto& hunter, Model::UnlockPhase phase)
    {
        return engine::makeWithInit<AvatarMakingView>(hunter, phase);
    }

    using BaseLayer::init;
    // An overload beside the base's init forms; without the using-declaration above, this one
    // would hide them.
    virtual bool init(const Model::Dto::HunterDto& hunter, Model::UnlockPhase phase);
    void onEnter() override;

    void setOnEnterCallBack(EnterCallback enter, std::function<void()> cancel);
    /// Makes it the new starting look.
    void setHunterDto(const Model::Dto::HunterDto& hunter) { _draft->setHunterDto(hunter); }
    // Reads the draft at the time of the call, as the view keeps no hunter of its own.
    const Model::Dto::HunterDto& getHunterDto() const { return _draft->edited(); }
    void changeEnterBtnEnable(bool enabled);
    void playAvatarJoy();
    void playVoiceSelectPhrases(int index);

private:
    bool bindButtons(engine::Node* panel);
    void arrangeForPhase(engine::Node* panel);
    void createEditControlsAndAvatar(bool random);
    void onEnterTap();
    void onCancelTap();

    void showPartsListLayer(Model::PartsGroup group);
    void createPartsListLayer(Model::PartsGroup group);
    /// `followUp` runs once the popup has slid out.
    void hideAndRemovePartsListLayer(std::function<void()> followUp = {});
    void showVoiceListLayer();
    void createVoiceListLayer();
    // Left out, `followUp` is an empty std::function, which throws when called, so it has to be
    // tested first.
    void hideAndRemoveVoiceListLayer(std::function<void()> followUp = {});
    void hidePopups();
    AvatarListLayer* slideIn(AvatarListLayer* popup, float x, std::function<void(int row)> onSelect,
                             std::function<void()> onClose);
    // Takes the member pointer by reference, so that the member itself can be cleared while the
    // layer is still moving.
    void slideOut(AvatarListLayer*& popup, std::function<void()> followUp);
    void showPartsGroupTypeLayer();
    void hidePartsGroupTypeLayer();
    void slideGroupButtons(float x);

    void changeAvatarParts(int row);
    void changeAvatarVoice(int row);
    void playVoice(int row);
    // Puts back the value that a new view starts with.
    void resetVoicePhaseRow() { _phraseRow = AvatarDraft::NoRow; }
    void changeGender();
    void changeAvatarPartsRandom();
    void resetAvatarPartsAndVoice();
    void changeBtnChangeGenderImage();
    void createWholeAvatarView();
    void changeWholeAvatarView();

    // Empty after construction, since a draft needs a hunter. setHunterDto and getHunterDto
    // dereference it without a test, so it must be filled before either is called.
    std::optional<AvatarDraft> _draft;
    EnterCallback _onEnter;
    std::function<void()> _onCancel;
    engine::Node* _avatarHolder = nullptr;
    engine::Node* _popupHolder = nullptr;
    View::ButtonView* _genderButton = nullptr;
    View::ButtonView* _enterButton = nullptr;
    std::vector<View::ButtonView*> _groupButtons;
    float _groupHomeX = 0;
    View::AvatarView* _avatar = nullptr;
    // Each is null from the moment that it begins to slide out.
    AvatarListLayer* _partsPopup = nullptr;
    AvatarListLayer* _voicePopup = nullptr;
    Model::PartsGroup _openGroup = Model::PartsGroup::None;
    AvatarDraft::Parts _shownParts;
    int _phraseRow = AvatarDraft::NoRow;
};

} // namespace QVN
