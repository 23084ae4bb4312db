/*
 * Runs the result as a chain of callbacks: startAnimation starts the title and the status gauge,
 * the gauge calls back for a level gained and at its end, and the end schedules the mascot's slide
 * and then the spoken line. bind finds the nodes beforehand, and without a mascot the chain stops
 * after the gauge. _animating decides whether a tap skips the gauge or calls tapCallback.
 */
#include "game/features/equipment/strengthen/StrengthenResultContentLayer.h"

#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "game/ui/touch/TouchPad.h"

namespace QVN::View {
namespace {

constexpr float OffRight = 1280, Speaking = 480;
// Used twice, before the slide up and again before the line, so the mascot speaks about one second
// after the gauge ends.
constexpr float MascotDelay = 0.5f;

} // namespace

void StrengthenResultContentLayer::bind()
{
    LayoutLayer::bind();
    _title = child("content/status_container/+title");
    _status = child<StrengthenStatusView>("content/status_container/+status");
    _levelUp = child("content/status_container/+level_up");
    Maybe::setVisible(_levelUp, false);
    if (auto* pad = child<TouchPad>("content/touchpad"))
        pad->onTap = weakly(this, [this](engine::Touch*) { _onTap(); });

    // The mascot waits, hidden, off to the right.
    engine::Node* content = optionalChild("content");
    engine::Node* container = content ? Maybe::getChildByName<engine::Node>(content, "+talking_container") : nullptr;
    // Without the container _talk stays null, which the later mascot steps test for.
    if (!container)
        return;
    _talk = TutorialTalkingLayer::create();
    if (!_talk)
        return;
    container->addChild(_talk);
    TutorialTalkingData waiting;
    waiting.chara2.visible = false;
    waiting.chara2.positionX = OffRight;
    // With no glide the mascot is put at 1280 at once; talkLine later gives it 480.
    waiting.chara2.glide = false;
    waiting.skipButtonVisible = false;
    _talk->updateView({TalkUpdate::Direct, waiting});
    schedule("StrengthenResultContentLayer::talk", 0, [this](float seconds) { _talk->update(seconds); });
}

void StrengthenResultContentLayer::startAnimation(const StrengthenStatusView::AnimationParam& param, SuccessType type)
{
    lazyInit();
    _param = param;
    _type = type;
    constexpr const char* Titles[] = {"normal", "great", "super"};
    const auto grade = size_t(type);
    // A grade outside the table shows as normal. A negative type lands there too, since size_t
    // turns it into a huge number.
    if (_title)
        loopClip(_title, TitleLayout, Titles[grade < std::size(Titles) ? grade : 0]);
    playClip(this, Layout, "default");
    _animating = true;
    if (!_status)
        return;

    // The gauge hands over goOn to be called when it may continue: at once if there is no pop-up
    // node, otherwise when the pop-up's clip ends.
    const auto onLevelUp = weakly(this, [this](StrengthenStatusView*, std::function<void()> goOn) {
        if (!_levelUp)
            return goOn();
        _levelUp->setVisible(true);
        playClip(_levelUp, LevelUpLayout, "pop", weakly(this, [this, goOn] {
                     _levelUp->setVisible(false);
                     goOn();
                 }));
    });
    // The gauge may complete twice (a skip during a pop-up); the mascot comes once.
    const auto onEnd = weakly(this, [this](StrengthenStatusView*) {
        if (!_animating)
            return;
        // From here on a tap calls tapCallback, even before the mascot has spoken.
        _animating = false;
        scheduleOnce("delaystartzozazu", MascotDelay,
                     weakly(this, &StrengthenResultContentLayer::startZozazuAnimation));
    });
    _status->startLevelUpAnimation(param, onLevelUp, onEnd);
}

void StrengthenResultContentLayer::startZozazuAnimation()
{
    if (!_talk)
        return;
    playClip(this, Layout, "slideup");
    scheduleOnce("startZozazuAnimation", MascotDelay, weakly(this, &StrengthenResultContentLayer::_speak));
}

void StrengthenResultContentLayer::_speak()
{
    if (_talk)
        _talk->updateView({TalkUpdate::Direct, talkLine(_param.param)});
}

TutorialTalkingData StrengthenResultContentLayer::talkLine(const StrengthenStatusView::Param& param)
{
    struct Line {
        const char* text;
        int32_t cue;
        const char* animation;
    };
    const int before = param.levelBefore, after = param.levelAfter;
    // The first match wins, so a limit break outranks the levels gained. From level 10, reaching
    // 20 gives the surprise (19 < 20), 15 to 19 the second line (14 < 15), 11 to 14 the third, and
    // no level the last.
    const Line line = param.limitBreakBefore < param.limitBreakAfter ? Line{"不思議な力を感じますっ！", 2, "happy"}
                      : before + 9 < after ? Line{"こんなに強くなるんですかっ！？", 7, "surprise"}
                      : before + 4 < after ? Line{"とっても強くなりましたねっ！", 34, "happy"}
                      : before < after     ? Line{"力の高まりを感じますっ！", 1, "happy"}
                                       : Line{"この調子でどんどん強くしちゃいましょう！", 11, "normal"};
    TutorialTalkingData data;
    data.advanceType = TalkNext::AfterAnimation;
    data.speakerName = "ruz";
    data.text = line.text;
    data.voicePlayer = SoundController::OtherVoice1;
    data.voiceSheet = ZozazuVoiceSheet;
    data.voiceCueId = line.cue;
    data.chara2.animation = line.animation;
    data.chara2.visible = true;
    data.chara2.positionX = Speaking;
    data.skipButtonVisible = false;
    return data;
}

void StrengthenResultContentLayer::_onTap()
{
    if (_animating) {
        if (_status)
            _status->endLevelUpAnimation();
        // Returning here keeps the tap that skips the gauge from also leaving the result.
        return;
    }
    Maybe::call(tapCallback, this);
}

} // namespace QVN::View
