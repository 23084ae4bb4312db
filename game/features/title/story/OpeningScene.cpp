/*
 * Plays the clips of the opening's timeline one after another and reports the end. The timeline
 * drives the layer: its frame events allow skipping, and the end of each clip leads to advance(),
 * which starts the next clip or runs the end callback. The scene wraps this layer, keeps the
 * window's screen on while it is shown, and can lay a button over everything that ends it early.
 */
#include "game/features/title/story/OpeningScene.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Widget.h"

#include <array>

namespace QVN {
namespace {

// The clips in playing order. Callbacks and playback both go through this list, so another clip
// needs only its name here. It must not be empty, because front() starts the playback.
constexpr std::array Animations{"animation0"};

} // namespace

bool OpeningLayer::init(const std::function<void()>& end)
{
    Node* layout = createLayout();
    engine::Timeline* timeline = engine::Timeline::create(Layout);
    if (!BaseLayer::init() || !layout || !timeline)
        return false;
    _onEnd = end;
    addChild(layout);
    if (auto* panel = childOf<engine::Widget>(layout, "TouchPanel"))
        panel->setTouchEnabled(true);

    // The callbacks must be in place before play(), or early events of the first clip could be
    // lost.
    setTimeline(timeline);
    layout->runAction(timeline);
    timeline->play(Animations.front());
    return true;
}

void OpeningLayer::setTimeline(engine::Timeline* timeline)
{
    _timeline = timeline;
    // Once set, the flag survives other events: "touchon" followed by any other name leaves it
    // true. Only advance() takes it back, so each clip has to allow its own skipping.
    timeline->setFrameEventCallback([this](const std::string& event) { _skippable |= event == "touchon"; });
    for (const char* animation : Animations)
        timeline->setClipEndCallback(animation, weakly(this, &OpeningLayer::advance));
}

void OpeningLayer::onEnter()
{
    BaseLayer::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Opening);
}

void OpeningLayer::onExit()
{
    SoundController::getInstance()->PlayBGM(BGMList::Menu);
    BaseLayer::onExit();
}

void OpeningLayer::sendToucheEvent()
{
    if (_skippable)
        advance();
}

void OpeningLayer::Replay()
{
    _index = 0;
    _firstPlay = false;
    _timeline->play(Animations.front());
}

void OpeningLayer::advance()
{
    _skippable = false;
    // With one clip, 0 + 1 < 1 is false and the end callback runs at once. The index then stays
    // put, so a further call would report the end again.
    if (_index + 1 < Animations.size())
        _timeline->play(Animations[++_index]);
    else
        Maybe::call(_onEnd);
}

bool OpeningScene::init(bool skippable, const Callback& finished)
{
    OpeningLayer* opening = OpeningLayer::create(weakly(this, &OpeningScene::finish));
    if (!BaseScene::init() || !opening)
        return false;
    _finished = finished;
    addChild(opening);
    if (skippable) {
        auto* button = View::ButtonView::createFromWidgetReader();
        // Covers the whole window and is added after the opening, so a tap anywhere reaches it.
        button->setTouchRect(engine::Rect({0, 0}, engine::director().getWinSize()));
        button->pressAction = weakly(this, &OpeningScene::finish);
        addChild(button);
    }
    return true;
}

void OpeningScene::onEnter()
{
    BaseScene::onEnter();
    engine::director().getWindow()->setKeepScreenOn(true);
}

void OpeningScene::onExit()
{
    BaseScene::onExit();
    engine::director().getWindow()->setKeepScreenOn(false);
}

void OpeningScene::finish()
{
    // A tap and the end of the last clip both arrive here. The callback is taken out before it
    // runs, so the second arrival finds nothing to call.
    Maybe::call(std::exchange(_finished, nullptr));
}

} // namespace QVN
