/*
 * Builds the battle's layers, chat, dialogs and cameras, and answers the battle logic's requests
 * to show, shake or film them. Each layer is tied to a camera by a flag, which update stamps on it
 * again every frame. Camera work is a small state machine: debugCameraWork chooses an id, update
 * turns the id and a frame count into an eye, a centre and a field of view, and _aimCameras hands
 * these to the perspective cameras. The dialog methods keep the continue dialog and the shortage
 * dialog from showing together.
 */
#include "game/features/battle/view/GameView.h"

#include "game/base/Maybe.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/view/BurstLayer.h"
#include "game/features/battle/view/CameraWorkMotions.h"
#include "game/features/battle/view/ContinueDialogs.h"
#include "game/features/battle/view/QuestAvatarView.h"
#include "game/features/battle/view/QuestEnemyView.h"
#include "game/features/battle/view/QuestStateLayer.h"
#include "game/features/battle/view/Shakes.h"
#include "game/features/chat/ChatLayers.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/render/effects/EffectManager.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"

using namespace engine;

namespace QVN {
namespace {

/// In the order in which they draw. The scene's own camera comes after them all.
enum CameraNo : int {
    // This starts at -1 so that flagOf turns it into the default flag, while the numbers from 0 up
    // can drive the loop in _initCameras, with CameraCount as its end.
    SceneCamera = -1,
    BackCamera,
    BackEffectCamera,
    EntityCamera,
    EffectCamera,
    FrontPartsCamera,
    FrontCamera,
    CameraCount
};

constexpr float Near = 1, Far = 100000;
constexpr const char* EffectListName = "EffectLayer";
constexpr int EffectListOrder = 6;

uint16_t flagOf(int camera)
{
    // Each camera gets one bit of its own above the default one. SceneCamera (-1) shifts by 0 and
    // yields DefaultFlag itself, BackCamera (0) shifts by 1, and FrontCamera (5) by 6.
    return static_cast<uint16_t>(Camera::DefaultFlag << (camera + 1));
}

float windowAspect()
{
    const Size window = director().getWinSize();
    return window.width / window.height;
}

} // namespace

GameView* GameView::current()
{
    const auto* manager = GameViewManager::getInstance();
    // The cast also gives null when the active view is of another class, so callers must test the
    // result.
    return manager->isActive() ? dynamic_cast<GameView*>(manager->getGameView()) : nullptr;
}

bool GameView::init()
{
    if (!Node::init())
        return false;
    // The list must exist before it can be given a parent, and the parent, _effectLayer, exists
    // only after _initLayers.
    BishamonEffectManager::createEffectList(EffectListName);
    _initLayers();
    BishamonEffectManager::setParentLayer(EffectListName, _effectLayer, EffectListOrder);
    _initChat();
    _initDialogs();
    _initCameras();
    // Starts on the still work, which leaves the resting eye and field of view from _initCameras
    // untouched.
    debugCameraWork(StillWork, {});
    // Stamped here as well, so that the layers have their cameras before the first update.
    _applyCameraMasks();
    return true;
}

void GameView::_initLayers()
{
    const auto add = [this](auto* layer, const char* name, CameraNo camera) {
        layer->setName(name);
        addChild(layer);
        // A SceneCamera layer stays out of _drawn, so _applyCameraMasks never touches its mask and
        // it keeps to the scene's own camera. _burstFrontLayer relies on this to draw after the
        // six cameras.
        if (camera != SceneCamera)
            _drawn.push_back({layer, camera});
        return layer;
    };
    _backLayer = add(BackLayer::create(), "m_pBackLayer", BackCamera);
    _backEffectLayer = add(Node::create(), "m_pBackEffectLayer", BackEffectCamera);
    _entityLayer = add(EntityLayer::create(), "m_pEntityLayer", EntityCamera);
    _effectLayer = add(Node::create(), "m_pEffectLayer", EffectCamera);
    _frontPartsLayer = add(FrontPartsLayer::create(), "m_pFrontPartsLayer", FrontPartsCamera);
    _frontEffectLayer = add(EffectLayer::create(), "m_pFrontEffectLayer", FrontCamera);
    _damageNumLayer = add(EffectLayer::create(), "m_pDamageNumLayer", FrontCamera);
    _uiLayer = add(UILayer::create(), "m_pUILayer", FrontCamera);
    _burstBackLayer = add(Node::create(), "m_pBurstBackLayer", FrontCamera);
    _burstLayer = add(Node::create(), "m_pBurstLayer", FrontCamera);
    _burstFrontLayer = add(Node::create(), "m_pBurstFrontLayer", SceneCamera);
    _questStateLayer = add(QuestStateLayer::create(), "m_pQuestStateLayer", FrontCamera);
    _chatLayer = add(View::QuestBattleChatLayer::create(), "m_pChatLayer", FrontCamera);
    _dialogLayer = add(Node::create(), "m_pDialogLayer", FrontCamera);

    // Only these layers shake; the HUD, damage numbers, front parts, bursts, chat and dialogs hold
    // still. Each rest position starts at zero until resetShakedLayerDefaultPosition takes the
    // real one.
    _shaken = {{_backLayer}, {_backEffectLayer}, {_entityLayer}, {_effectLayer}, {_frontEffectLayer}};
}

void GameView::_initChat()
{
    _chatLayer->onPhraseLayerStateChangedCallback = [this](auto*, bool isOpen) {
        if (isOpen)
            _uiLayer->chatLayerOpened();
        else
            _uiLayer->chatLayerClosed();
    };
    _chatLayer->onSendMessageCallback = [](auto*, const Model::Dto::PhotonMessageDto& message) {
        BattleManager::getInstance()->sendChatMessage(OwnPosition, Model::Dto::DtoHelper::toString(message));
    };
}

void GameView::_initDialogs()
{
    _continueDialog = ContinueDialog::create();
    _crystalShortageDialog = ContinueCrystalShortageDialog::create();
    _dialogLayer->addChild(_continueDialog);
    _dialogLayer->addChild(_crystalShortageDialog);
    // Both dialogs must have been created by now, as this call hides the two of them and stops the
    // countdown.
    hideContinueDialog();
}

void GameView::_initCameras()
{
    _eye = RestingCamera::Eye;
    _fieldOfView = RestingCamera::FieldOfView;
    for (int number = 0; number < CameraCount; ++number) {
        // These three follow the camera work. The others are orthographic and are never aimed
        // again after their creation.
        const bool isPerspective = number == BackCamera || number == EntityCamera || number == FrontPartsCamera;
        Camera* camera = isPerspective ? Camera::createPerspective(_fieldOfView, windowAspect(), Near, Far)
                                       : Camera::createOrthographic(director().getWinSize(), -Far, Far);
        camera->setCameraFlag(flagOf(number));
        addChild(camera);
        if (isPerspective)
            _perspectiveCameras.push_back(camera);
    }
    _aimCameras();
}

void GameView::update(float dt)
{
    _applyCameraMasks();
    // Advancing comes before aiming so that the cameras show this frame's row, and counting comes
    // last so that a work started between two updates begins at row 0.
    _advanceCameraWork();
    _aimCameras();
    ++_cameraWorkFrame;
    _uiLayer->update(dt);
}

/// Every frame, so that whoever adds a node to a layer need not know its camera.
void GameView::_applyCameraMasks()
{
    for (const Drawn& drawn : _drawn)
        drawn.layer->setCameraMask(flagOf(drawn.camera));
}

// Views for the logic

HunterFigure* GameView::createHunterView(const std::string& motionFile, const std::string& name, int position)
{
    return QuestAvatarView::create(motionFile, name, position);
}

MonsterFigure* GameView::createEnemyView(const std::string& resource, const std::string& effectFile, float effectScale)
{
    return QuestEnemyView::create(resource, effectFile, effectScale, QuestEnemyView::Spine);
}

BurstShow* GameView::createBurstLayer()
{
    return View::BurstLayer::create();
}

BattleHud& GameView::hud()
{
    return *_uiLayer;
}

StateBanners& GameView::banners()
{
    return *_questStateLayer;
}

// Camera work

void GameView::stageAction(StageAction action, const Callback& onEnd)
{
    static const std::map<StageAction, CameraWork> Works{
        {StageQuestStart, QuestStartWork},   {StageWarning, WarningWork},          {StageFixedView, FixedViewWork},
        {StageVezuBossIn, VezuBossWork},     {StageVezuBossOut, VezuBossBackWork}, {StageVezuZakoIn, VezuZakoWork},
        {StageVezuZakoOut, VezuZakoBackWork}};
    // An action missing from the table falls back to the still work, which drops any work in
    // progress.
    debugCameraWork(Works.contains(action) ? Works.at(action) : StillWork, onEnd);
}

void GameView::debugCameraWork(int id, const Callback& onEnd)
{
    _cameraWorkId = id;
    _cameraWorkFrame = 0;
    // This replaces the callback of an unfinished work, which is then never called.
    _onCameraWorkEnd = onEnd;
}

void GameView::_advanceCameraWork()
{
    switch (_cameraWorkId) {
    // The values are set again at each update, and the work stays current until another one is
    // chosen.
    case FixedViewWork:
        _eye = {0, 394.4f, 1500};
        _centre = {0, 80, 0};
        _fieldOfView = 30;
        break;
    case QuestStartWork: _cameraAnimationHelper(CameraWorkMotions::getQuestStart()); break;
    case WarningWork: _cameraAnimationHelper(CameraWorkMotions::getQuestWarning()); break;
    case VezuBossWork: _cameraAnimationHelper(CameraWorkMotions::getQuestVezuBoss()); break;
    case VezuBossBackWork: _cameraAnimationHelper(CameraWorkMotions::getQuestVezuBossBack()); break;
    case VezuZakoWork: _cameraAnimationHelper(CameraWorkMotions::getQuestVezuZako()); break;
    case VezuZakoBackWork: _cameraAnimationHelper(CameraWorkMotions::getQuestVezuZakoBack()); break;
    // With no work or the still work, the eye, centre and field of view stay as the last work left
    // them.
    default: break;
    }
}

void GameView::_cameraAnimationHelper(const CameraWorkTable& table)
{
    const int lastRow = table.frameCount - 1;
    // Clamping keeps the index inside the table. With a frameCount of 3, frames 0, 1 and 2 read
    // rows 0, 1 and 2, and the work ends on the third update, with row 2 already applied.
    const int row = std::min(_cameraWorkFrame, lastRow);
    _eye = table.eyes[row];
    _centre = table.centres[row];
    _fieldOfView = CameraWorkMotions::convertAngle(table.angles[row]);
    if (row == lastRow) {
        // The state is cleared before the callback runs, and the callback is moved out of its
        // member first. The callback can therefore start another work, whose id and callback are
        // not overwritten on return.
        _cameraWorkId = NoWork;
        Maybe::call(std::exchange(_onCameraWorkEnd, nullptr));
    }
}

void GameView::_aimCameras()
{
    for (Camera* camera : _perspectiveCameras) {
        // The projection is rebuilt too, since a work may change the field of view from frame to
        // frame.
        camera->setPerspective(_fieldOfView, windowAspect(), Near, Far);
        camera->setPosition3D(_eye);
        camera->lookAt(_centre);
    }
}

// Shakes and flashes

void GameView::shake(int type, float strength, float duration)
{
    for (const Shaken& shaken : _shaken) {
        // Stopping puts a layer back where its shake began, so the rest position has the last word.
        stopShake(shaken.layer);
        shaken.layer->setPosition(shaken.restPosition);
        startShake(shaken.layer, type, strength, duration);
    }
}

void GameView::resetShakedLayerDefaultPosition()
{
    // Whatever position a layer has now becomes its rest position, so the layers should be at rest
    // when this is called.
    for (Shaken& shaken : _shaken)
        shaken.restPosition = shaken.layer->getPosition();
}

void GameView::flash(Color color, float duration, float opacityPercent)
{
    _frontEffectLayer->changeLayerColorTemporarily(color, duration, opacityPercent);
}

// Dialogs

void GameView::showContinueDialog()
{
    // The dialog must be visible before its countdown can end, because the end does nothing on a
    // hidden one.
    _continueDialog->setVisible(true);
    _continueDialog->playAnimation();
}

void GameView::hideContinueDialog()
{
    _continueDialog->setVisible(false);
    _continueDialog->stopAnimation();
    _crystalShortageDialog->setVisible(false);
}

bool GameView::isVisibleContinueDialog() const
{
    return _continueDialog->isVisible();
}

void GameView::setContinueDialogCallback(const Callback& onYes, const Callback& onNo)
{
    _continueDialog->setOnYes(onYes);
    _continueDialog->setOnNo(onNo);
}

void GameView::setContinueDialogCrystal(int crystals)
{
    _continueDialog->setCrystal(crystals);
}

void GameView::setOnContinueCountdownEnd(const Callback& onEnd)
{
    _continueDialog->setOnAnimationEnd(onEnd);
}

void GameView::showCrystalShortageDialog(const Callback& onOk)
{
    // The countdown is not stopped here; if it ends meanwhile, the hidden dialog ignores it, and
    // the next playAnimation restarts it.
    _continueDialog->setVisible(false);
    _crystalShortageDialog->setVisible(true);
    _crystalShortageDialog->setOnYes([this, onOk] {
        // Hiding comes first, so that onOk can show the continue dialog again and have it stay on
        // screen.
        hideContinueDialog();
        Maybe::call(onOk);
    });
}

void GameView::closeVoicePhrasePalette()
{
    if (_chatLayer->getEnableVoicePhraseLayer())
        _chatLayer->setEnableVoicePhraseLayer(false, true);
}

} // namespace QVN
