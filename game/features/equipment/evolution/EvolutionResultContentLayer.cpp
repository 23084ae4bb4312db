/*
 * Plays the reveal after an evolution and closes on request. startAnimation shows the before panel
 * and runs two lightning clips, swapping in the after panel between them; the second clip's end,
 * or a tap, leads to endAnimation, which sets the final state and starts the spirit's line. The
 * _animating flag decides what a tap does: while it is up the tap ends the sequence, afterwards it
 * calls endCallback.
 */
#include "game/features/equipment/evolution/EvolutionResultContentLayer.h"

#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "game/ui/touch/TouchPad.h"

namespace QVN::View {
namespace {

constexpr float HiddenToTheRight = 1280, Speaking = 480;
constexpr float LineDelaySeconds = 0.5f;

// Parks chara2 invisible at x 1280, so that evolvedLine has a start to the right of its speaking
// position at 480.
TutorialTalkingUpdateData waitingLine()
{
    TutorialTalkingUpdateData line;
    line.updateType = TalkUpdate::Direct;
    line.data.chara2.visible = false;
    line.data.chara2.positionX = HiddenToTheRight;
    line.data.skipButtonVisible = false;
    return line;
}

/// The line stays until the screen closes: it waits for an animation that never plays.
TutorialTalkingUpdateData evolvedLine()
{
    TutorialTalkingUpdateData line;
    line.updateType = TalkUpdate::Direct;
    line.data.backgroundType = TalkBackground::None;
    line.data.backAnimationType = TalkAnimation::None;
    line.data.duration = 0;
    line.data.advanceType = TalkNext::AfterAnimation;
    line.data.voicePlayer = SoundController::OtherVoice1;
    line.data.voiceSheet = ZozazuVoiceSheet;
    line.data.voiceCueId = 2;
    line.data.speakerName = "ruz";
    line.data.text = "新たな可能性を感じますっ！";
    line.data.chara2.animation = "happy";
    line.data.chara2.visible = true;
    line.data.chara2.positionX = Speaking;
    line.data.skipButtonVisible = false;
    return line;
}

} // namespace

void EvolutionResultContentLayer::bind()
{
    engine::Node* container = child("content/status_container");
    _title = childOf(container, "+title");
    _light = childOf(container, "+status_light");
    // The panel is looked up under the light node, not under the container, because the layout
    // nests it there.
    _status = childOf<EvolutionStatusView>(_light, "status");
    if (auto* pad = child<TouchPad>("content/+touchpad"))
        pad->onTap = weakly(this, &EvolutionResultContentLayer::_onTap);
    if (engine::Node* talking = child("content/+talking_container")) {
        _talk = TutorialTalkingLayer::create();
        if (_talk) {
            _talk->scheduleUpdate();
            talking->addChild(_talk);
            _talk->updateView(waitingLine());
        }
    }
}

void EvolutionResultContentLayer::_onTap()
{
    if (_animating)
        endAnimation();
    else
        Maybe::call(endCallback, this);
}

void EvolutionResultContentLayer::_showStatus(const EvolutionStatusView::Param& param)
{
    if (_status)
        _status->updateView(param);
}

void EvolutionResultContentLayer::startAnimation(const AnimationParam& param)
{
    // The node pointers below are filled by bind, so the view has to be initialised before they
    // are read.
    lazyInit();
    // Ends a running sequence before _param is replaced, since endAnimation still shows the old
    // _param.after.
    if (_animating)
        endAnimation();
    _animating = true;
    _param = param;
    _showStatus(_param.before);
    if (!_light)
        return;
    _light->stopAllActions();
    playClip(_light, LightningLayout, "evo0", weakly(this, [this] {
                 // A tap may have ended the sequence already; going on would start evo1 over the
                 // looping default clip.
                 if (!_animating)
                     return;
                 _showStatus(_param.after);
                 _light->stopAllActions();
                 playClip(_light, LightningLayout, "evo1", weakly(this, &EvolutionResultContentLayer::endAnimation));
             }));
}

void EvolutionResultContentLayer::endAnimation()
{
    if (!_animating)
        return;
    // Lowered before the rest, so that a further call returns at the check above and the spirit's
    // line is started once per sequence.
    _animating = false;
    // Needed although the evo0 callback sets the same panel: a tap during evo0 gets here before
    // that swap.
    _showStatus(_param.after);
    if (_title) {
        _title->stopAllActions();
        loopClip(_title, TitleLayout, "wait");
    }
    if (_light) {
        _light->stopAllActions();
        loopClip(_light, LightningLayout, "default");
    }
    startZozazuAnimation();
}

void EvolutionResultContentLayer::startZozazuAnimation()
{
    if (!_talk)
        return;
    playClip(this, Layout, "slideup");
    // The delay counts from the start of the slideup clip, not from its end.
    scheduleOnce("startZozazuAnimation", LineDelaySeconds, [this] {
        if (_talk)
            _talk->updateView(evolvedLine());
    });
}

} // namespace QVN::View
