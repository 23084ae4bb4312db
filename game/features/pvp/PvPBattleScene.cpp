/*
 * Runs the duel's stage from layer building to teardown, and holds the two loading steps around
 * it. startBattle builds the layers, wires the buttons and starts the frame; from then on each
 * update drives the current game manager first and the camera after it. Button phases become
 * EventType values, which UICallBack turns into switched buttons and a state machine event. The
 * camera calls share the eye, centre and field of view fields, which applyCamera copies to the
 * engine camera. The loading view steps its tasks once a frame and tells the duel observers when
 * they are done.
 */
#include "game/features/pvp/PvPBattleScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/battle/view/CameraWorkMotions.h"
#include "game/features/chat/ChatLayers.h"
#include "game/features/pvp/PvPBattleAssets.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPScene.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/realtime/PhotonAutoRunner.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/cutout/Player.h"
#include "platform/cutout/ResourceManager.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;

// A share of the window's height: in a window 1000 high the chat layer stands at 542.
constexpr float ChatLayerHeightShare = 0.542f;
constexpr float TimeFrameY = 50;

/// What a press or a release of each button does: the two buttons it switches and the machine's event.
struct ButtonEvent {
    // The two buttons other than the one touched; both get the value of `enables`.
    PvPUILayer::ActType others[2];
    bool enables;
    Act act;
};

// A press disables the other two action buttons and its release enables them again, so
// AttackPressed turns Guard and Skill off and AttackReleased turns them back on. Empty for
// NoEvent, MenuReleased and ChatReleased, which UICallBack then drops.
std::optional<ButtonEvent> buttonEventOf(PvPBattleScene::EventType type)
{
    using enum PvPUILayer::ActType;
    switch (type) {
    case PvPBattleScene::AttackPressed: return ButtonEvent{{Guard, Skill}, false, Act::AttackBegan};
    case PvPBattleScene::GuardPressed: return ButtonEvent{{Attack, Skill}, false, Act::GuardBegan};
    case PvPBattleScene::SkillPressed: return ButtonEvent{{Attack, Guard}, false, Act::SkillBegan};
    case PvPBattleScene::AttackReleased: return ButtonEvent{{Guard, Skill}, true, Act::AttackEnded};
    case PvPBattleScene::GuardReleased: return ButtonEvent{{Attack, Skill}, true, Act::GuardEnded};
    case PvPBattleScene::SkillReleased: return ButtonEvent{{Attack, Guard}, true, Act::SkillEnded};
    default: return std::nullopt;
    }
}

// Width over height, so a window of 600 by 1000 gives 0.6. The division is in floating point only
// because the size's members are.
float aspectOfWindow()
{
    const engine::Size window = engine::director().getWinSize();
    return window.width / window.height;
}

} // namespace

PvPBattleScene* PvPBattleScene::createScene()
{
    return engine::makeWithInit<PvPBattleScene>();
}

void PvPBattleScene::startBattle()
{
    // The menus' purge has dropped the sheet that the buttons, the frame and the avatars draw from.
    BattleSprites::loadSheet();
    // The layers come first: initUILayer needs the UI and touch layers made here, and gives up
    // without them.
    initLayer();
    initUILayer();
    scheduleUpdate();
}

// The lookup inserts a null entry for a key it has not seen, which is why this method is not
// const. Callers must check the result.
engine::Node* PvPBattleScene::getLayer(LayerType key)
{
    return _layers[key];
}

void PvPBattleScene::initLayer()
{
    const engine::Size window = engine::director().getWinSize();
    _backLayer = PvPBackLayer::create();
    if (_backLayer)
        _backLayer->setBGString(PvPBackLayer::DefaultSet);
    _uiLayer = PvPUILayer::create();
    _chatLayer = View::QuestBattleChatLayer::create();
    _touchLayer = SingleTouchListener::create();
    _dialogLayer = engine::Layer::create();
    if (_chatLayer) {
        _chatLayer->setPositionY(ChatLayerHeightShare * window.height);
        _chatLayer->setCloseVoicePhraseLayerWhenSelected(false);
        _chatLayer->setBackFrameVisible(false);
    }

    // The sequence here sets only the order of adding; the key given to addChild decides what is
    // drawn on top. TelopLayer is listed after DialogLayer, yet with key 8 against 10 it lies
    // beneath it.
    const std::pair<LayerType, engine::Node*> order[] = {
        {BackLayer, _backLayer},
        {EmptyLayer, engine::Layer::create()},
        {AvatarLayer, engine::Layer::create()},
        {EffectLayer, engine::Layer::create()},
        {FrontPartsLayer, engine::Layer::create()},
        {NumberLayer, engine::Layer::create()},
        {FrontFrameLayer, createFrontFrameLayer()},
        {UILayer, _uiLayer},
        {TouchLayer, _touchLayer},
        {DialogLayer, _dialogLayer},
        {TelopLayer, engine::Layer::create()},
        {ChatLayer, _chatLayer},
    };
    for (const auto& [key, layer] : order) {
        // A layer that could not be made is left out of the map as well, so getLayer answers null
        // for it.
        if (!layer)
            continue;
        addChild(layer, key);
        _layers[key] = layer;
    }
}

engine::Node* PvPBattleScene::createFrontFrameLayer()
{
    auto* layer = engine::Layer::create();
    if (engine::Sprite* footer = engine::Sprite::createWithFrame(FooterFrame)) {
        footer->setAnchorPoint({0, 0});
        footer->setPosition({0, 0});
        layer->addChild(footer);
    }
    if (engine::Node* frame = createLayout()) {
        // Centred across the window: a width of 600 puts the frame at x 300.
        frame->setPosition({0.5f * engine::director().getWinSize().width, TimeFrameY});
        layer->addChild(frame);
        // Stays null when the layout has no such text, and setTimeText and getTimeText then do
        // without it.
        _timeText = dynamic_cast<engine::Text*>(Utility::searchNode(frame, "Frame.Time"));
        setTimeText(Utility::parseTimeFromSecond(StartSeconds));
    }
    return layer;
}

void PvPBattleScene::initUILayer()
{
    if (!_uiLayer || !_touchLayer)
        return;
    // The menu and chat buttons have NoEvent as their `began`, so only their release carries an
    // event of their own.
    struct Row {
        PvPUILayer::UIType button;
        EventType began, ended;
    };
    constexpr Row rows[] = {
        {PvPUILayer::UIAttack, AttackPressed, AttackReleased}, {PvPUILayer::UIGuard, GuardPressed, GuardReleased},
        {PvPUILayer::UISkill, SkillPressed, SkillReleased},    {PvPUILayer::UIMenu, NoEvent, MenuReleased},
        {PvPUILayer::UIChat, NoEvent, ChatReleased},
    };
    // `row` is captured by value, because the callbacks outlive this function's table.
    for (const Row& row : rows)
        _uiLayer->setUIButtonCallBack(row.button, weakly(this, [this, row](engine::Node*, int phase) {
                                          // Moves and cancels are not presses.
                                          if (phase == ActButton::Began)
                                              UICallBack(row.began);
                                          else if (phase == ActButton::Ended)
                                              UICallBack(row.ended);
                                      }));
    _uiLayer->entryTouchListener(_touchLayer);
}

void PvPBattleScene::UICallBack(EventType eventType)
{
    const auto event = buttonEventOf(eventType);
    if (!event)
        return;
    // The buttons are switched before the event goes out, so whatever handles the event already
    // finds them in their new state.
    if (_uiLayer)
        for (const PvPUILayer::ActType other : event->others)
            _uiLayer->setActButtonEnable(other, event->enables);
    StateMachine::dispatchEventRoot(event->act);
}

void PvPBattleScene::setTimeText(const std::string& text)
{
    if (_timeText)
        _timeText->setString(text);
}

std::string PvPBattleScene::getTimeText() const
{
    return _timeText ? _timeText->getString() : std::string();
}

void PvPBattleScene::showMessageDialogOkOnly(const std::string& title, const std::string& body,
                                             std::function<void()> callback)
{
    SimpleDialogLayer* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, title, body);
    if (!dialog)
        return;
    dialog->setCloseCallback(weakly(this, [dialog, callback](SimpleDialogLayer::DialogButtonType button) {
        // Any other button leaves the dialog open and the callback unrun.
        if (button != SimpleDialogLayer::ButtonOk)
            return;
        // The dialog leaves before the callback runs, so a dialog opened by the callback does not
        // share the layer with this one.
        dialog->removeFromParent();
        Maybe::call(callback);
    }));
    // Before the layers exist, the dialog stands above all that the scene holds.
    if (_dialogLayer)
        _dialogLayer->addChild(dialog);
    else
        addChild(dialog, DebugLayer + 1);
}

void PvPBattleScene::setDebugLayerVisible(bool visible)
{
    if (engine::Node* layer = getLayer(DebugLayer))
        layer->setVisible(visible);
}

bool PvPBattleScene::getDebugLayerVisible()
{
    const engine::Node* layer = getLayer(DebugLayer);
    return layer && layer->isVisible();
}

// The camera.

void PvPBattleScene::updateCameraMask()
{
    // Only these three layers are handed to the battle camera; the others keep their mask, so the
    // opening run does not move the buttons, the time frame or the chat.
    for (const LayerType key : {BackLayer, AvatarLayer, FrontPartsLayer})
        if (engine::Node* layer = getLayer(key))
            layer->setCameraMask(CameraFlag);
}

void PvPBattleScene::initCamera()
{
    updateCameraMask();
    const CameraWorkTable run = CameraWorkMotions::getPvPStart();
    // An empty run has no first pose to read. No camera is made then, and applyCamera does
    // nothing.
    if (run.frameCount <= 0)
        return;
    _cameraEye = run.eyes[0];
    _cameraCenter = run.centres[0];
    _cameraFov = CameraWorkMotions::convertAngle(run.angles[0]);
    if (!_aspect)
        _aspect = aspectOfWindow();
    _camera = engine::Camera::createPerspective(_cameraFov, _aspect, CameraNear, CameraFar);
    _camera->setCameraFlag(CameraFlag);
    addChild(_camera);
    applyCamera();
}

// Resetting the frame lets the same run be played again from its start.
void PvPBattleScene::changeCameraWorkType(CameraWorkType type)
{
    _cameraWorkType = type;
    _cameraFrame = 0;
}

// Sets the whole pose anew, since the field of view changes along the run as well as the position.
void PvPBattleScene::applyCamera()
{
    if (!_camera)
        return;
    _camera->setPerspective(_cameraFov, _aspect, CameraNear, CameraFar);
    _camera->setPosition3D(_cameraEye);
    _camera->lookAt(_cameraCenter, {0, 1, 0});
}

void PvPBattleScene::update(float dt)
{
    if (GameManager* manager = GameManager::current())
        manager->update(dt);
    if (!_aspect)
        _aspect = aspectOfWindow();
    // Every frame, so that parts the avatars add later are drawn by the battle camera too.
    updateCameraMask();

    if (_cameraWorkType == PvPStartCameraWork) {
        const CameraWorkTable run = CameraWorkMotions::getPvPStart();
        // The run advances one pose per update, whatever `dt` is. With 60 poses `last` is 59, and
        // the 60th update after a start at frame 0 shows pose 59 and ends the run. With none,
        // `last` is -1: no pose is read and the run ends at once.
        const int last = run.frameCount - 1;
        const int frame = std::min(int(_cameraFrame), std::max(last, 0));
        if (run.frameCount > 0) {
            _cameraEye = run.eyes[frame];
            _cameraCenter = run.centres[frame];
            _cameraFov = CameraWorkMotions::convertAngle(run.angles[frame]);
        }
        if (_cameraFrame >= float(last)) {
            // Type and callback are both cleared before the call, so the callback runs once per
            // setting and may itself set another run or callback without having it wiped here.
            _cameraWorkType = NoCameraWork;
            if (auto finished = std::exchange(_cameraWorkFinished, nullptr))
                finished();
        }
    }
    applyCamera();
    // Counts on even when no run plays; changeCameraWorkType puts it back to 0.
    _cameraFrame += 1;
}

void PvPBattleScene::onExit()
{
    engine::Scene::onExit();
    SoundController::getInstance()->StopSE();
    // The callback is kept after the call, so a scene that enters and leaves again runs it again.
    Maybe::call(onExitCallback);
}

// The way into the duel's menus.

engine::Scene* PvPEntranceLoadingScene::createScene()
{
    return sceneHolding(engine::makeWithInit<PvPEntranceLoadingScene>());
}

bool PvPEntranceLoadingScene::init()
{
    if (!BaseScene::init())
        return false;
    startShortLoading();
    return true;
}

void PvPEntranceLoadingScene::onEnter()
{
    BaseScene::onEnter();
    startShortLoading();
    // Between 0.25 and 0.5 seconds, drawn anew at each entry.
    const float wait = Delay + engine::randomFloat(0, Delay);
    scheduleOnce("PvPEntranceLoadingScene::onEnter", wait, weakly(this, [this] {
                     stopShortLoading();
                     gotoPvPScene();
                 }));
}

void PvPEntranceLoadingScene::gotoPvPScene()
{
    // If the menus cannot be made, this screen stays where it is.
    if (PvPScene* scene = PvPScene::createWithTopScene())
        engine::director().replaceScene(scene);
}

// The duel's own loading layer.

PvPLoadingView* PvPLoadingView::create()
{
    return engine::makeWithInit<PvPLoadingView>();
}

// Taken at construction, before init starts any task, and held as a member until the view is
// destroyed.
PvPLoadingView::PvPLoadingView() : _keepAlive(PhotonAutoRunner::getInstance()->use()) {}

PvPLoadingView::~PvPLoadingView() = default;

bool PvPLoadingView::init()
{
    if (!Layer::init())
        return false;
    auto* global = GlobalLoadingTask::getInstance();
    global->reserving = true;
    const std::shared_ptr<LoadingTask> reserved = global->takeAllReservedTaskAsSingleTask();
    // Left on, every later step of every screen would wait for a loading that never comes.
    global->reserving = false;
    // One array holds the assets, the hunters and whatever was reserved, so a single isDone and a
    // single progress cover all three.
    _tasks = std::make_shared<LoadingTaskArray>(std::list<std::shared_ptr<LoadingTask>>{
        std::make_shared<PvPAssetLoadingTask>(), std::make_shared<PvPHunterLoadingTask>(), reserved});
    _tasks->start();

    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    addChild(layout);
    _loadingBar = childOf<engine::LoadingBar>(layout, "loadingBar");
    _panel = childOf(layout, "Panel_Bg");
    // The layout's text and figure serve as markers: their positions are kept for the animated
    // players that createLoadingAnime makes, so they must be read before it is called.
    if (const engine::Node* text = childOf(layout, "loadingText"))
        _textPosition = text->getPosition();
    if (const engine::Node* figure = childOf(layout, "loadingNaviChara"))
        _figurePosition = figure->getPosition();
    createLoadingAnime();
    scheduleUpdate();
    return true;
}

void PvPLoadingView::createLoadingAnime()
{
    auto* resources = ss::ResourceManager::create();
    const std::string key = resources->addData(Animation);
    // Without the animation data or the panel the view goes on with its bar alone.
    if (key.empty() || !_panel)
        return;
    const auto player = [&](const char* motion, float scale, engine::Vec2 position) {
        ss::Player* made = ss::Player::create(resources);
        if (!made)
            return made;
        // Returns `made`, not nullptr, so that both returns give the lambda the same type.
        made->setData(key);
        made->play(motion);
        made->setScale(scale);
        made->setPosition(position);
        _panel->addChild(made);
        return made;
    };
    _textPlayer = player("loading/anime_1", 0.65f, _textPosition);
    _figurePlayer = player("loading_2/anime_2", 0.5f, _figurePosition);
}

void PvPLoadingView::update(float)
{
    if (_finished)
        return;
    // Checked before stepping, so the end is noticed at the earliest one frame after the step that
    // completed the tasks.
    if (_tasks->isDone()) {
        // Set before the observers are told, so one that asks isFinished hears true, and a further
        // update cannot tell them twice.
        _finished = true;
        if (_loadingBar)
            _loadingBar->setPercent(100);
        PvPPhotonSubject::getInstance()->returnObserver(
            [](PvPPhotonObserver& observer) { observer.receive(PvPSenderType::Room); });
        unscheduleUpdate();
        return;
    }
    // A fixed step, whatever the frame took.
    constexpr float Step = 30;
    _tasks->update(Step);
    // Progress as a share of the total weight: 2 of 8 shows 25 percent. A weight of 0 would divide
    // by zero, so the bar then stays as it is.
    if (_loadingBar && _tasks->getWeight() > 0)
        _loadingBar->setPercent(100 * _tasks->getProgress() / _tasks->getWeight());
}

} // namespace QVN::PvP
