/*
 * Drives the editor: buttons and popup rows change a draft, and the avatar is redrawn from that
 * draft whenever its parts or gender change. The group buttons make room for a popup and return
 * when it leaves. The pointer to a popup is cleared as soon as it starts to leave, and its
 * callbacks with it, so a leaving popup no longer reaches the draft. Enter hands the edited record
 * to the scene, together with whether it differs from the start.
 */
#include "game/features/title/avatar/AvatarMakingView.h"

#include "game/features/title/avatar/AvatarLists.h"
#include "game/features/title/avatar/AvatarPreview.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN {

namespace act = engine::act;
using Model::PartsGroup;
using Model::UnlockPhase;

namespace {

constexpr float SlideSeconds = 0.3f;
constexpr float SecondsBetweenButtons = 0.02f;
constexpr float OutsideX = 600;
constexpr float PopupStartX = 550, PartsPopupX = 0, VoicePopupX = -10;
constexpr float LoneEnterX = 320;

void slideTo(engine::Node* node, float x, float delay = 0, engine::IntervalAction* then = nullptr)
{
    // A slide the other way may still be running and would pull the node against the new one. This
    // also drops whatever was to follow the old slide.
    node->stopAllActions();
    node->runAction(act::sequence({act::delay(delay), act::moveTo(SlideSeconds, {x, node->getPositionY()}), then}));
}

} // namespace

bool AvatarMakingView::init(const Model::Dto::HunterDto& hunter, UnlockPhase phase)
{
    _draft.emplace(hunter, phase);
    Node* layout = createLayout();
    Node* panel = childOf(layout, "CenterPanel");
    _avatarHolder = childOf(panel, "NodeAvatar");
    _popupHolder = childOf(panel, "NodePartsList");
    if (!BaseLayer::init() || !_avatarHolder || !_popupHolder || !bindButtons(panel))
        return false;

    // The home position has to be read before the buttons are parked outside. One x serves the
    // whole column, and the slide started by onEnter brings them back to it.
    _groupHomeX = _groupButtons.front()->getPositionX();
    for (Node* button : _groupButtons)
        button->setPositionX(OutsideX);
    arrangeForPhase(panel);
    addChild(layout);
    return true;
}

bool AvatarMakingView::bindButtons(Node* panel)
{
    bool complete = true;
    const auto bind = [&](std::string_view path, auto... action) {
        auto* button = childOf<View::ButtonView>(panel, path);
        if (button)
            button->pressAction = weakly(this, action...);
        // The search goes on after a miss, but a single missing button makes init fail, so later
        // code can use the button pointers unchecked.
        complete &= button != nullptr;
        return button;
    };
    using Self = AvatarMakingView;
    _groupButtons = {bind("PanelPartsTypes/BtnSkin", &Self::showPartsListLayer, PartsGroup::SkinColor),
                     bind("PanelPartsTypes/BtnFace", &Self::showPartsListLayer, PartsGroup::Face),
                     bind("PanelPartsTypes/BtnEye", &Self::showPartsListLayer, PartsGroup::EyeColor),
                     bind("PanelPartsTypes/BtnHairShape", &Self::showPartsListLayer, PartsGroup::Hairdo),
                     bind("PanelPartsTypes/BtnHairColor", &Self::showPartsListLayer, PartsGroup::HairColor),
                     bind("PanelPartsTypes/BtnVoice", &Self::showVoiceListLayer)};
    _genderButton = bind("BtnChangeGender", &Self::changeGender);
    bind("BtnOmakase_Making", &Self::changeAvatarPartsRandom);
    bind("BtnOmakase_Shop", &Self::changeAvatarPartsRandom);
    bind("BtnReset", &Self::resetAvatarPartsAndVoice);
    bind("BtnCancel", &Self::onCancelTap);
    // Gets its action later, in createEditControlsAndAvatar.
    _enterButton = childOf<View::ButtonView>(panel, "BtnEnter");
    return complete && _enterButton;
}

void AvatarMakingView::arrangeForPhase(Node* panel)
{
    const bool creating = _draft->phase() == UnlockPhase::Creation;
    const bool cancellable = _draft->phase() == UnlockPhase::Change;
    for (const char* name : {"SpTitleCreate", "BtnOmakase_Making"})
        Maybe::setVisible(childOf(panel, name), creating);
    for (const char* name : {"SpTitleChange", "BtnOmakase_Shop", "BtnReset"})
        Maybe::setVisible(childOf(panel, name), !creating);
    // Used unchecked because bindButtons has already found this button, so the arrangement must
    // stay after the binding.
    childOf(panel, "BtnCancel")->setVisible(cancellable);
    // A reward shows no Cancel button, so Enter moves to x 320; in Creation it keeps the place the
    // layout gives it.
    if (!creating && !cancellable)
        _enterButton->setPositionX(LoneEnterX);
    Maybe::setVisible(childOf(panel, "BtnOmakase_Making")->getChildByName("caution"), false);
}

void AvatarMakingView::onEnter()
{
    BaseLayer::onEnter();
    // Back from the crystal shop, a popup that was open when Enter was pressed would lie over the group buttons.
    hidePopups();
    createEditControlsAndAvatar(false);
}

void AvatarMakingView::createEditControlsAndAvatar(bool random)
{
    changeBtnChangeGenderImage();
    if (random)
        changeAvatarPartsRandom();
    else
        changeWholeAvatarView();
    _enterButton->pressAction = weakly(this, &AvatarMakingView::onEnterTap);
}

void AvatarMakingView::setOnEnterCallBack(EnterCallback enter, std::function<void()> cancel)
{
    _onEnter = std::move(enter);
    _onCancel = std::move(cancel);
}

void AvatarMakingView::changeEnterBtnEnable(bool enabled)
{
    _enterButton->setActive(enabled);
}

void AvatarMakingView::onEnterTap()
{
    // A web page may name any number as the phase.
    if (_draft->phase() >= UnlockPhase::Creation && _draft->phase() <= UnlockPhase::Extra)
        Maybe::call(_onEnter, _draft->checkDifferenceParts(), _draft->edited());
}

void AvatarMakingView::onCancelTap()
{
    Maybe::call(_onCancel);
}

void AvatarMakingView::playAvatarJoy()
{
    if (_avatar)
        _avatar->play("joy", 1);
}

void AvatarMakingView::playVoiceSelectPhrases(int index)
{
    if (_draft->voices().empty())
        return;
    // A voice that is not on offer gives row -1, which becomes row 0 here. The record is copied
    // because its id is replaced next, and the draft's own list must keep its ids.
    Model::Dto::VoiceDto voice = _draft->voices()[std::max(_draft->getVoiceSelectedRow(), 0)];
    // A voice that is no longer on offer borrows the phrases of the first that is.
    voice.id = _draft->edited().appearance.voice;
    playPhrase(voice, index);
}

// The popups

void AvatarMakingView::showPartsListLayer(PartsGroup group)
{
    hidePartsGroupTypeLayer();
    // With a list still open, the new one waits until the old has slid out, 0.3 seconds later. The
    // view may be gone by then, hence the weak binding.
    if (_partsPopup)
        hideAndRemovePartsListLayer(weakly(this, [this, group] { createPartsListLayer(group); }));
    else
        createPartsListLayer(group);
}

void AvatarMakingView::createPartsListLayer(PartsGroup group)
{
    // One list of parts at a time: another group may have opened its own while the last one slid out, and its rows
    // are not these.
    if (_partsPopup)
        slideOut(_partsPopup, {});
    // Group and parts are kept exactly as the rows were made from them, because a tapped row is
    // later used as an index into `_shownParts` and worn under `_openGroup`.
    _openGroup = group;
    _shownParts = _draft->getPartsListFromPartsGroup(group);
    auto* popup = PartsListLayer::createLayer(_draft->getPartsGroupSelectedRow(group, _shownParts), group,
                                              _draft->createHunterLiteDtoList(group, _shownParts));
    _partsPopup = slideIn(
        popup, PartsPopupX, [this](int row) { changeAvatarParts(row); }, [this] { hideAndRemovePartsListLayer(); });
}

void AvatarMakingView::hideAndRemovePartsListLayer(std::function<void()> followUp)
{
    slideOut(_partsPopup, std::move(followUp));
}

void AvatarMakingView::showVoiceListLayer()
{
    hidePartsGroupTypeLayer();
    if (_voicePopup)
        hideAndRemoveVoiceListLayer(weakly(this, &AvatarMakingView::createVoiceListLayer));
    else
        createVoiceListLayer();
}

void AvatarMakingView::createVoiceListLayer()
{
    resetVoicePhaseRow();
    auto* popup = VoiceListLayer::createLayer(_draft->getVoiceSelectedRow(), _draft->voices());
    _voicePopup = slideIn(
        popup, VoicePopupX,
        [this](int row) {
            // The voice changes first: a different one resets the phrase row, which playVoice then
            // moves on. The other way round, a new voice would start from the old one's position.
            changeAvatarVoice(row);
            playVoice(row);
        },
        [this] { hideAndRemoveVoiceListLayer(); });
}

void AvatarMakingView::hideAndRemoveVoiceListLayer(std::function<void()> followUp)
{
    slideOut(_voicePopup, std::move(followUp));
}

void AvatarMakingView::hidePopups()
{
    // Each of these brings the group buttons back even when no popup is open, which is how they
    // first slide in when the view is entered.
    hideAndRemovePartsListLayer();
    hideAndRemoveVoiceListLayer();
}

AvatarListLayer* AvatarMakingView::slideIn(AvatarListLayer* popup, float x, std::function<void(int)> onSelect,
                                           std::function<void()> onClose)
{
    if (!popup) {
        // The group buttons were sent out before the popup was made, so a failure has to bring
        // them back.
        showPartsGroupTypeLayer();
        return nullptr;
    }
    popup->setOnSelectCallBack(std::move(onSelect));
    popup->setOnCloseCallBack(std::move(onClose));
    popup->setPosition(PopupStartX, 0);
    _popupHolder->addChild(popup);
    slideTo(popup, x);
    return popup;
}

void AvatarMakingView::slideOut(AvatarListLayer*& popup, std::function<void()> followUp)
{
    showPartsGroupTypeLayer();
    // The caller's pointer is emptied at once, not at the end of the slide, so a new popup can
    // take its place and a second call cannot cut this slide off. Without a popup the follow-up is
    // dropped, so callers that need one test the pointer first.
    if (AvatarListLayer* leaving = std::exchange(popup, nullptr)) {
        // Its rows may by now be those of the other gender.
        leaving->setOnSelectCallBack({});
        leaving->setOnCloseCallBack({});
        // Removal ends the popup's actions, so the follow-up comes first.
        engine::IntervalAction* then = act::removeSelf();
        if (followUp)
            then = act::sequence({act::call(std::move(followUp)), then});
        slideTo(leaving, OutsideX, 0, then);
    }
}

void AvatarMakingView::showPartsGroupTypeLayer()
{
    slideGroupButtons(_groupHomeX);
}

void AvatarMakingView::hidePartsGroupTypeLayer()
{
    slideGroupButtons(OutsideX);
}

void AvatarMakingView::slideGroupButtons(float x)
{
    // The starts are staggered: the sixth button waits 5 * 0.02 = 0.1 seconds and arrives after
    // 0.4.
    for (size_t index = 0; index < _groupButtons.size(); ++index)
        slideTo(_groupButtons[index], x, float(index) * SecondsBetweenButtons);
}

// The look

void AvatarMakingView::changeAvatarParts(int row)
{
    if (row < 0 || size_t(row) >= _shownParts.size())
        return;
    _draft->wear(_openGroup, _shownParts[size_t(row)]);
    changeWholeAvatarView();
}

void AvatarMakingView::changeAvatarVoice(int row)
{
    // A tap on the voice already worn keeps the phrase row, so playVoice goes on from there.
    if (row == _draft->getVoiceSelectedRow())
        return;
    resetVoicePhaseRow();
    _draft->setVoice(_draft->voices().at(row).id);
}

/// Each tap on a voice plays its next phrase.
void AvatarMakingView::playVoice(int row)
{
    const Model::Dto::VoiceDto& voice = _draft->voices().at(row);
    const size_t next = _phraseRow + 1;
    // Goes back to 0 after the last phrase or before one without button text: with three usable
    // phrases, rows 0, 1 and 2 are followed by 0.
    _phraseRow = next < voice.phrases.size() && !voice.phrases[next].button.empty() ? int(next) : 0;
    playPhrase(voice, _phraseRow);
}

void AvatarMakingView::changeGender()
{
    // Open popups are cut off before the draft refills its lists, because their rows stand for
    // parts and voices of the former gender.
    hidePopups();
    _draft->changeGender();
    changeBtnChangeGenderImage();
    changeWholeAvatarView();
}

void AvatarMakingView::changeAvatarPartsRandom()
{
    // An open list would keep its mark on the part worn before.
    hidePopups();
    _draft->setRandomPartsVal();
    changeWholeAvatarView();
}

void AvatarMakingView::resetAvatarPartsAndVoice()
{
    _draft->reset();
    hidePopups();
    // The reset can bring back the starting gender, so the button's picture has to follow.
    changeBtnChangeGenderImage();
    changeWholeAvatarView();
}

void AvatarMakingView::changeBtnChangeGenderImage()
{
    const bool male = _draft->edited().gender == Model::AvatarGender::Male;
    _genderButton->setNormalView(
        engine::Sprite::create(male ? "images/AvatarMaking/button_man.png" : "images/AvatarMaking/button_woman.png"));
}

void AvatarMakingView::createWholeAvatarView()
{
    _avatar = addAvatarPreview(_avatarHolder, _draft->edited());
}

void AvatarMakingView::changeWholeAvatarView()
{
    if (_avatar)
        _avatar->setAvatarParam(_draft->edited());
    else
        createWholeAvatarView();
}

} // namespace QVN
