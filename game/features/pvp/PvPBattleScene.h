// The duel's stage: thirteen keyed layers from the arena to the touches, one perspective camera that plays the
// opening run and then holds still, and the frame that drives the game manager. Beside it, the short screen that leads
// into the duel's menus and a loading layer of the duel's own.
#pragma once

#include "game/realtime/PhotonAutoRunner.h"
#include "game/render/LoadingTask.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/core/Geometry.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"

#include <functional>
#include <unordered_map>

namespace engine {
class Camera;
class LoadingBar;
class Text;
} // namespace engine
namespace ss {
class Player;
}
namespace QVN::View {
class QuestBattleChatLayer;
}

namespace QVN::PvP {

class PvPBackLayer;
class PvPUILayer;
class SingleTouchListener;

class PvPBattleScene : public engine::Scene, public HoldsLayout<PvPBattleScene> {
public:
    /// Each layer's key is also its z-order.
    enum LayerType : int {
        BackLayer = 0,
        EmptyLayer = 1,
        AvatarLayer = 2,
        EffectLayer = 3,
        FrontPartsLayer = 4,
        NumberLayer = 5,
        FrontFrameLayer = 6,
        UILayer = 7,
        TelopLayer = 8,
        ChatLayer = 9,
        DialogLayer = 10,
        TouchLayer = 11,
        DebugLayer = 12,
    };
    enum CameraWorkType : int { NoCameraWork = 0, PvPStartCameraWork = 1 };
    enum EventType : int {
        NoEvent = 0,
        AttackPressed = 1,
        GuardPressed = 2,
        SkillPressed = 3,
        AttackReleased = 4,
        GuardReleased = 5,
        SkillReleased = 6,
        MenuReleased = 7,
        ChatReleased = 8,
    };
    /// What only the battle camera draws.
    static constexpr uint16_t CameraFlag = 2;
    static constexpr float CameraNear = 1, CameraFar = 100000;
    static constexpr const char* Layout = "PvPBattle/TimeFrame.csb";
    static constexpr const char* FooterFrame = "images/QuestBattle/battle_sprite/footer_pvp_waku.png";
    static constexpr int StartSeconds = 90;

    static PvPBattleScene* createScene();

    /// Builds the layers and starts the frame; loading is over.
    void startBattle();
    /// Null for a key without a layer.
    engine::Node* getLayer(LayerType key);

    virtual PvPBackLayer* getBackLayer() const { return _backLayer; }
    virtual PvPUILayer* getUILayer() const { return _uiLayer; }
    virtual View::QuestBattleChatLayer* getChatLayer() const { return _chatLayer; }
    virtual engine::Node* getDialogLayer() const { return _dialogLayer; }
    virtual SingleTouchListener* getTouchLayer() const { return _touchLayer; }
    engine::Camera* getCamera() const { return _camera; }

    void initCamera();
    void changeCameraWorkType(CameraWorkType type);
    CameraWorkType getCameraWorkType() const { return _cameraWorkType; }
    void setCameraWorkFinished(std::function<void()> callback) { _cameraWorkFinished = std::move(callback); }
    void setTimeText(const std::string& text);
    /// Empty before the battle starts.
    std::string getTimeText() const;
    /// Its OK, while the scene lives, runs `callback`; nothing else does.
    void showMessageDialogOkOnly(const std::string& title, const std::string& body, std::function<void()> callback);
    void UICallBack(EventType eventType);
    void setDebugLayerVisible(bool visible);
    bool getDebugLayerVisible();

    void update(float dt) override;
    void onExit() override;

    /// Runs when the scene leaves the stage.
    std::function<void()> onExitCallback;

private:
    void initLayer();
    void initUILayer();
    engine::Node* createFrontFrameLayer();
    void updateCameraMask();
    void applyCamera();

    PvPBackLayer* _backLayer = nullptr;
    PvPUILayer* _uiLayer = nullptr;
    View::QuestBattleChatLayer* _chatLayer = nullptr;
    engine::Node* _dialogLayer = nullptr;
    SingleTouchListener* _touchLayer = nullptr;
    engine::Camera* _camera = nullptr;
    CameraWorkType _cameraWorkType = NoCameraWork;
    float _cameraFrame = 0;
    std::function<void()> _cameraWorkFinished;
    std::unordered_map<int, engine::Node*> _layers;
    engine::Text* _timeText = nullptr;
    engine::Vec3 _cameraEye{0}, _cameraCenter{0};
    float _cameraFov = 0;
    float _aspect = 0;
};

/// A short pause with the indicator, then the duel's menus at their top.
class PvPEntranceLoadingScene : public BaseScene {
public:
    static constexpr const char* SceneIdentifier = "PvPEntranceLoadingScene";
    static constexpr float Delay = 0.25f;

    static engine::Scene* createScene();
    bool init() override;
    void onEnter() override;
    void gotoPvPScene();
};

/// A loading layer of the duel's own: its asset, hunter and reserved steps under a bar and two running figures, with
/// the room pumped while it lives. It tells every duel observer when the steps are done.
class PvPLoadingView : public engine::Layer, public HoldsLayout<PvPLoadingView> {
public:
    static constexpr const char* Layout = "Common/Loading/LoadingScene.csb";
    static constexpr const char* Animation = "spritestudio/loading/loading.ssbp";

    static PvPLoadingView* create();
    PvPLoadingView();
    ~PvPLoadingView() override;
    bool init() override;
    void update(float dt) override;
    bool isFinished() const { return _finished; }

private:
    void createLoadingAnime();

    engine::LoadingBar* _loadingBar = nullptr;
    engine::Node* _panel = nullptr;
    std::shared_ptr<LoadingTaskArray> _tasks;
    engine::Vec2 _textPosition{0}, _figurePosition{0};
    ss::Player* _textPlayer = nullptr;
    ss::Player* _figurePlayer = nullptr;
    ScopedPhotonAutoRunnerEngine _keepAlive;
    bool _finished = false;
};

} // namespace QVN::PvP
