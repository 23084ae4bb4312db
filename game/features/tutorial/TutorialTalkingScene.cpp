/*
 * Drives the talk between a view model that holds the script and a layer that shows it. On init it
 * marks the talk as started and requests the saved steps; only their arrival picks the starting
 * state and creates the layer. From then on the layer calls back when it wants the next line: the
 * scene saves a step if a chapter has just ended, moves the view model on and hands the new line
 * to the layer. After OffToBattle and Last it goes to the tutorial router instead.
 */
#include "game/features/tutorial/TutorialTalkingScene.h"

#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

namespace State = ViewModel::TutorialState;
namespace Step = TutorialAchivementId;

/// A stretch of the conversation, and the step that is saved when it ends.
struct Chapter {
    State::Enum first, last;
    Step::Enum step;
};

// The order matters, since the first entry whose step is missing decides where the talk starts.
// State 38 belongs to no entry: a running talk passes through it after 37, while a resumed one
// starts at 39.
constexpr Chapter Chapters[] = {
    {State::First, State::CrystalFades, Step::CrystalTouched},
    {State::SpiritCalls, State::OffToBattle, Step::FirstTalkFinished},
    {State::BackFromBattle, State::CrystalsReceived, Step::CrystalsReceived},
    {State::BeforeDraw, State::Draw, Step::FirstDraw},
    {State::AfterDraw, State::Last, Step::Complete},
};

// With only CrystalTouched and FirstTalkFinished saved, the third chapter is the first one
// missing, so the talk starts at 23. With all the steps saved it starts over from state 0.
State::Enum startStateAfter(const TutorialAchievementManager::Steps& achieved)
{
    for (const Chapter& chapter : Chapters) {
        if (!achieved.contains(chapter.step))
            return chapter.first;
    }
    return State::First;
}

} // namespace

TutorialTalkingScene::TutorialTalkingScene() = default;
TutorialTalkingScene::~TutorialTalkingScene() = default;

engine::Scene* TutorialTalkingScene::createScene()
{
    return sceneHolding(engine::make<TutorialTalkingScene>());
}

bool TutorialTalkingScene::init()
{
    if (!BaseScene::init())
        return false;
    TutorialAchievementManager::getInstance()->achieve(Step::TalkStarted);
    _resume();
    scheduleUpdate();
    return true;
}

void TutorialTalkingScene::_resume()
{
    // Without the steps the talk cannot know where to begin: every failure may be retried, and giving up leaves for
    // the title.
    sendRequest(
        [this](const RequestEnd& end) {
            TutorialAchievementManager::getInstance()->getAchieved(
                [this, end](const TutorialAchievementManager::Steps& achieved) {
                    if (end(Model::Dto::ErrorCodeDto()))
                        _start(achieved);
                },
                [end](const Model::Dto::ErrorCodeDto& error) { end(false, error); });
        },
        [] { Routes::leaveFor(Routes::splash()); }, OneTouchKey, RequestLook{.everyFailureRetriable = true});
}

void TutorialTalkingScene::onEnter()
{
    BaseScene::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
}

void TutorialTalkingScene::update(float seconds)
{
    // Updates run from init on, but the layer is null until the saved steps have arrived.
    if (_layer)
        _layer->update(seconds);
}

void TutorialTalkingScene::_start(const TutorialAchievementManager::Steps& achieved)
{
    _viewModel.setState(startStateAfter(achieved));
    _layer = View::TutorialTalkingLayer::create();
    if (!_layer)
        return _showError("");
    _layer->setOnNext(weakly(this, &TutorialTalkingScene::_onPressLayer));
    _layer->setOnError(
        weakly(this, [this](View::TutorialTalkingLayer*, const std::string& text) { _showError(text); }));
    // The layer is added and given its line on a later tick, not inside the callback of the
    // request.
    scheduleOnce("TutorialTalkingScene::init", 0.01f, [this] {
        // Below the front layer, where the error dialog appears.
        getMainLayer()->addChild(_layer);
        _layer->updateView(_viewModel.getCurrentStateData());
    });
}

void TutorialTalkingScene::_onPressLayer()
{
    // Read before moving on, because the step belongs to the line that is being left: leaving
    // state 9 saves CrystalTouched and then shows 10.
    const State::Enum state = _viewModel.getState();
    for (const Chapter& chapter : Chapters) {
        if (chapter.last == state)
            TutorialAchievementManager::getInstance()->achieve(chapter.step);
    }
    if (state == State::OffToBattle || state == State::Last)
        return engine::director().replaceScene(Routes::tutorialRouter());
    _viewModel.moveToNextState();
    _layer->updateView(_viewModel.getCurrentStateData());
}

void TutorialTalkingScene::_showError(const std::string& text)
{
    showMessageDialogOkOnly("エラー", text.empty() ? "不明なエラーが発生しました。\nタイトル画面に戻ります。" : text,
                            [] { Routes::leaveFor(Routes::splash()); });
}

} // namespace QVN
