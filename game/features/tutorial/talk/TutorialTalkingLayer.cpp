/*
 * Puts one line of the talk on screen at a time and tells its owner when the next is due. A line
 * goes from updateView, directly or behind a curtain, to _changeData, which sets figures, balloon
 * and background and then starts the animation. The line itself names what brings the next one:
 * nothing further, a tap, or the end of a transition or animation. The owner answers by calling
 * updateView again, possibly from inside the running call. _data holds the shown line, and
 * _skipListeners the ways to cut it short.
 */
#include "game/features/tutorial/talk/TutorialTalkingLayer.h"

#include "game/base/nodes/ShakeAction.h"
#include "game/features/tutorial/NextArrow.h"
#include "game/features/tutorial/talk/TalkCharacter.h"
#include "game/features/tutorial/talk/TalkGachaScreen.h"
#include "game/features/tutorial/talk/TalkViews.h"
#include "game/model/api/GachaRequests.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/widgets/ChangeSceneView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN::View {
namespace {

namespace act = engine::act;
using engine::Color;

constexpr const char* HallPicture = "images/Tutorial/corvale_hall_bg.png";
constexpr const char* WaitKey = "TutorialTalkingLayer::_waitAnimation";
constexpr unsigned FramesBeforeSkipping = 4;
constexpr float ShakeSeconds = 0.8f, ShakeStrength = 30;

// The one draw that the server allows during the tutorial.
constexpr int DrawPrice = 25;
constexpr uint32_t DrawSettingId = 57, DrawPaymentId = 12, DrawCategory = 1;

// One panel serves for black and white alike, since the tint is set each time it is shown.
void showPanel(engine::Node* panel, Color color)
{
    Maybe::setVisible(panel, true);
    Maybe::setColor(panel, color);
}

} // namespace

TutorialTalkingLayer::TutorialTalkingLayer() = default;
TutorialTalkingLayer::~TutorialTalkingLayer() = default;

void TutorialTalkingLayer::bind()
{
    // The animations need somewhere to run, even in a damaged layout.
    const auto container = [this](const char* name) {
        Node* node = child(name);
        return node ? node : this;
    };
    _backSprite = child<engine::Sprite>("Sprite_Back");
    _backNode = container("Node_Back");
    _middleNode = container("Node_Middle");
    _frontNode = container("Node_Front");
    _backPanel = child("Panel_Back");
    _middlePanel = child("Panel_Middle");
    _frontPanel = child("Panel_Front");
    _balloon = child<TutorialBalloonView>("Node_Balloon");
    _nextArrow = child("Node_Allow");
    _skipButton = child<ButtonView>("Button_Skip");
    if (_skipButton)
        _skipButton->setSwallowsTouch(true);
    if ((_touchPanel = onClick(this, "Panel_Touch", weakly(this, &TutorialTalkingLayer::_onTap))))
        _touchPanel->setSwallowTouches(false);

    Node* stage = child("Panel_Chara");
    _zevev = std::make_unique<TalkCharacter>(stage, "character/zevev_tutorial/Zevev", -222, 1.1f);
    _zozazu = std::make_unique<TalkCharacter>(stage, "character/zozazu_tutorial/zozazu", -72, 1.4f);
}

void TutorialTalkingLayer::updateView(const TutorialTalkingUpdateData& line)
{
    lazyInit();
    // What is left here belongs to the old line. Kept, it would let a skip finish an old animation
    // or ask for the next line twice.
    _skipListeners.clear();
    if (line.updateType == TalkUpdate::Direct)
        _changeData(line.data);
    else if (line.updateType == TalkUpdate::Transition)
        _changeDataWithTransition(line.data);
}

void TutorialTalkingLayer::_changeData(const TutorialTalkingData& data)
{
    // Asking for the next line may replace the scene, so the layer holds itself until this call is
    // over.
    const engine::Ref<Node> alive = this;
    // A finger put down before this line appeared must not dismiss it unread when it lifts.
    if (_touchPanel)
        _touchPanel->cancelPress();
    // A copy, because the view model writes the next state over the very line it handed out.
    _data = data;
    _zevev->apply(_data.chara1);
    _zozazu->apply(_data.chara2);
    if (_balloon) {
        _balloon->setVisible(!_data.text.empty());
        _balloon->setCharaNameVisible(!_data.speakerName.empty());
        _balloon->setCharaName(_data.speakerName);
        _balloon->setContent(_data.text);
    }
    // Comes before the animation, since a fade away from black needs the new picture beneath it.
    _showBackground();
    _showNextArrow(_data.advanceType == TalkNext::OnTap);
    Maybe::setVisible(_skipButton, _data.skipButtonVisible);
    if (_data.voiceCueId > 0)
        SoundController::getInstance()->PlayVoice(_data.voicePlayer, _data.voiceSheet, _data.voiceCueId);

    // An animation that ends at once brings the next line, which must not be advanced a second time.
    const TalkNext next = _data.advanceType;
    _playAnimation();
    if (next == TalkNext::AtOnce)
        _askForNext();
    else if (next == TalkNext::OnTap)
        _skipListeners.push_back([this] { _askForNext(); });
}

void TutorialTalkingLayer::_changeDataWithTransition(const TutorialTalkingData& data)
{
    ChangeSceneView* curtain = ChangeSceneView::create();
    // Without a curtain the line still appears, and the end of the transition counts as reached at
    // once.
    if (!curtain) {
        _changeData(data);
        return _askForNextIf(TalkNext::AfterTransition);
    }
    // Until the curtain calls back, _data is still the old line. On the way from state 3, which
    // waits for a tap, to 4, a second tap would ask for another line too early, so _onTap checks
    // this flag.
    _inTransition = true;
    curtain->setOnChangeCallback(weakly(this, [this, data] { _changeData(data); }));
    const Callback end = _skippable([this, curtain] {
        _inTransition = false;
        curtain->forceEndAnimation();
        curtain->removeFromParent();
        _askForNextIf(TalkNext::AfterTransition);
    });
    curtain->setOnEndCallback([end](ChangeSceneView*) { end(); });
    curtain->playAnimation(ChangeSceneType::Change);
    addChild(curtain);
}

void TutorialTalkingLayer::_showBackground()
{
    // Everything is hidden first, so at most one background shows, and None leaves them all
    // hidden.
    for (Node* part : std::initializer_list<Node*>{_backSprite, _backPanel, _middlePanel, _frontPanel, _dragonCrystal})
        Maybe::setVisible(part, false);
    if (_gachaTop)
        _gachaTop->hide();

    using enum TalkBackground;
    switch (_data.backgroundType) {
    case None: break;
    case BackBlack: return showPanel(_backPanel, Color::Black);
    case BackWhite: return showPanel(_backPanel, Color::White);
    case MiddleBlack: return showPanel(_middlePanel, Color::Black);
    case MiddleWhite: return showPanel(_middlePanel, Color::White);
    case FrontBlack: return showPanel(_frontPanel, Color::Black);
    case FrontWhite: return showPanel(_frontPanel, Color::White);
    case Hall:
        // The sprite is shown only if its picture could be set.
        if (_backSprite)
            _backSprite->setVisible(_backSprite->setImage(HallPicture));
        break;
    case DragonCrystal:
        if (_initDragonCrystal())
            _dragonCrystal->setVisible(true);
        break;
    case GachaWithoutCrystals:
    case GachaWithCrystals:
        // The count follows from the background: 25 crystals, the price of the draw, or 0.
        if (_initGachaTop())
            _gachaTop->show(_data.backgroundType == GachaWithCrystals ? DrawPrice : 0);
        break;
    }
}

void TutorialTalkingLayer::_showNextArrow(bool shown)
{
    if (!_nextArrow)
        return;
    // Stops the arrow's previous movement, so that two do not run on it at once.
    _nextArrow->stopAllActions();
    _nextArrow->setVisible(shown);
    if (shown)
        animateNextArrow(_nextArrow);
}

// The view is made when a line first needs it and kept for later ones.
bool TutorialTalkingLayer::_initDragonCrystal()
{
    if (!_dragonCrystal) {
        _dragonCrystal = DragonCrystalBackView::create();
        _backNode->addChild(_dragonCrystal);
    }
    return _dragonCrystal;
}

// A failed attempt leaves _gachaTop null, so the next line that needs the screen tries again.
bool TutorialTalkingLayer::_initGachaTop()
{
    if (!_gachaTop)
        _gachaTop = TalkGachaScreen::addTo(_backNode);
    return bool(_gachaTop);
}

void TutorialTalkingLayer::update(float seconds)
{
    lazyInit();
    _zevev->update(_data.chara1, seconds);
    _zozazu->update(_data.chara2, seconds);
    // Counts the frames of one unbroken press and falls to 0 on release. The first skip comes in
    // frame 6 and further ones in 8, 10 and so on, so a short press skips nothing.
    _framesHeld = _skipButton && _skipButton->isPressed() ? _framesHeld + 1 : 0;
    if (_framesHeld > FramesBeforeSkipping && _framesHeld % 2 == 0)
        _onSkip();
}

void TutorialTalkingLayer::_onTap()
{
    if (!_inTransition)
        _askForNextIf(TalkNext::OnTap);
}

void TutorialTalkingLayer::_onSkip()
{
    const engine::Ref<Node> alive = this;
    // The list is emptied before it is walked, because a listener may bring the next line, which
    // clears and refills the member. What that line adds waits for the next skip.
    for (const Callback& listener : std::exchange(_skipListeners, {}))
        listener();
}

// A moment counts only if the shown line waits for it: a tap during a line that waits for its
// animation does nothing.
void TutorialTalkingLayer::_askForNextIf(TalkNext moment)
{
    if (_data.advanceType == moment)
        _askForNext();
}

// Wraps `finish` so that it runs once, whether the animation ends by itself or is skipped. The
// list and the returned callback share `pending`, and the first call takes the function out of it;
// a later one finds nothing left to run.
TutorialTalkingLayer::Callback TutorialTalkingLayer::_skippable(Callback finish)
{
    const auto pending = std::make_shared<Callback>(std::move(finish));
    return _skipListeners.emplace_back(weakly(this, [pending] { Maybe::call(std::exchange(*pending, nullptr)); }));
}

void TutorialTalkingLayer::_playAnimation()
{
    // A fade to black or white leaves its sprite covering the screen until the next line arrives
    // here, so that line needs a panel or a fade of its own to stay covered.
    Maybe::setVisible(_fadeSprite, false);
    const Callback end = [this] { _endAnimation(); };

    using enum TalkAnimation;
    switch (_data.backAnimationType) {
    case CrystalFlash: return _playCrystalFlash();
    case SceneIn: return _playSceneChange(ChangeSceneType::In);
    case SceneOut: return _playSceneChange(ChangeSceneType::Out);
    case FadeToBlack: return _playInOutFront(Fade::In, Color::Black, end);
    case FadeToWhite: return _playInOutFront(Fade::In, Color::White, end);
    case FadeFromBlack: return _playInOutFront(Fade::Away, Color::Black, end);
    case FadeFromWhite: return _playInOutFront(Fade::Away, Color::White, end);
    case WakeUp: return _playWakeUp();
    case Shake: return _playShake();
    case GachaButton: return _playGachaButton();
    case GachaDraw: return _playGachaDraw();
    case Wait: return _waitAnimation();
    // Nothing ends here, so such a line moves on by its tap, transition or AtOnce.
    case None: break;
    }
}

// Fade::In covers the screen, from opacity 0 to 255, and Fade::Away uncovers it, from 255 to 0. A
// single sprite serves for both and for either colour.
void TutorialTalkingLayer::_playInOutFront(Fade fade, Color color, Callback next)
{
    if (!_fadeSprite) {
        _fadeSprite = engine::Sprite::create();
        _fadeSprite->setContentSize(engine::director().getWinSize());
        _fadeSprite->setAnchorPoint({0, 0});
        _frontNode->addChild(_fadeSprite);
    }
    const bool covers = fade == Fade::In;
    const uint8_t opacity = covers ? 255 : 0;
    _fadeSprite->stopAllActions();
    _fadeSprite->setColor(color);
    _fadeSprite->setOpacity(255 - opacity);
    _fadeSprite->setVisible(true);
    // Sets the final look itself, because a skip can come halfway through the fade. `next` is
    // called last, as it may start another fade on the same sprite.
    const Callback end = _skippable([=, this] {
        _fadeSprite->stopAllActions();
        _fadeSprite->setOpacity(opacity);
        _fadeSprite->setVisible(covers);
        next();
    });
    _fadeSprite->runAction(act::sequence({act::fadeTo(_data.duration, opacity), act::call(end)}));
}

void TutorialTalkingLayer::_playCrystalFlash()
{
    if (!_initDragonCrystal())
        return _endAnimation();
    _dragonCrystal->setVisible(true);
    // The clip's own end is ignored: the white fade below decides when the animation is over, and
    // it can be skipped.
    _dragonCrystal->playAnimation({});
    _playInOutFront(Fade::In, Color::White, [this] {
        _dragonCrystal->setVisible(false);
        _endAnimation();
    });
}

void TutorialTalkingLayer::_playSceneChange(ChangeSceneType type)
{
    if (!_sceneChange) {
        _sceneChange = ChangeSceneView::create();
        if (!_sceneChange)
            return _endAnimation();
        _frontNode->addChild(_sceneChange);
    }
    // The curtain is kept for the next scene change, so it is hidden here rather than removed.
    const Callback end = _skippable([this] {
        _sceneChange->forceEndAnimation();
        _sceneChange->setVisible(false);
        _endAnimation();
    });
    _sceneChange->setVisible(true);
    _sceneChange->setOnEndCallback([end](ChangeSceneView*) { end(); });
    _sceneChange->playAnimation(type);
}

// Adds no skip listener, so holding the skip button does not shorten it.
void TutorialTalkingLayer::_playWakeUp()
{
    WakeUpBackView* eyelids = WakeUpBackView::create();
    if (!eyelids)
        return _endAnimation();
    _middleNode->addChild(eyelids);
    eyelids->playAnimation(weakly(this, [this, eyelids] {
        eyelids->removeFromParent();
        _endAnimation();
    }));
}

void TutorialTalkingLayer::_playShake()
{
    if (!_backSprite)
        return _endAnimation();
    // The position is taken before the shaking starts, since a skip may stop the sprite away from
    // its place.
    const Callback end = _skippable([this, home = _backSprite->getPosition()] {
        _backSprite->stopAllActions();
        _backSprite->setPosition(home);
        _endAnimation();
    });
    _backSprite->runAction(act::sequence({zadurodi::ShakeAction::create(ShakeSeconds, ShakeStrength), act::call(end)}));
}

void TutorialTalkingLayer::_waitAnimation()
{
    const Callback end = _skippable([this] {
        // After a skip the timer is still running and has to be taken off.
        unschedule(WaitKey);
        _endAnimation();
    });
    scheduleOnce(WaitKey, _data.duration, end);
}

// Only a press of the draw button goes on from here, not a tap or a skip. If the screen cannot be
// built, the talk goes on without the press.
void TutorialTalkingLayer::_playGachaButton()
{
    if (!_initGachaTop())
        return _endAnimation();
    _gachaTop->awaitPress(weakly(this, &TutorialTalkingLayer::_endAnimation));
}

// Sends the draw and shows its result in a scene pushed over the talk, which stays beneath it.
// Holding the skip button has no effect on this.
void TutorialTalkingLayer::_playGachaDraw()
{
    const Callback backFromDraw = weakly(this, [this] {
        // The talk's scene has to be on top again before the end of the animation brings its next
        // line.
        engine::director().popScene();
        _endAnimation();
    });
    Model::API::GachaPlayRequest(TalkGachaScreen::GachaId, DrawSettingId, Model::Dto::InventoryType::Item,
                                 DrawPaymentId)
        .send(weakly(this, [=, this](bool ok, const Model::Dto::GachaDataDto& draw, const auto&) {
            // A refused request and a result scene that could not be made both end in _onError,
            // and the talk does not move on. The empty text makes the scene show its general
            // message.
            engine::Scene* scene = ok ? Routes::gachaDraw(draw, DrawCategory, backFromDraw) : nullptr;
            if (scene)
                engine::director().pushScene(scene);
            else
                Maybe::call(_onError, this, "");
        }));
}

} // namespace QVN::View
