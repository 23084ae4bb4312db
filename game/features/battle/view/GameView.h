// The root of everything that a battle shows: a stack of layers, and six cameras that take turns between the 3D
// battlefield and the flat effects and HUD laid over it.
#pragma once

#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/view/BackLayer.h"
#include "game/features/battle/view/BattleLayers.h"

namespace engine {
class Camera;
}

namespace QVN {

class ContinueCrystalShortageDialog;
class ContinueDialog;
class QuestStateLayer;
class UILayer;
struct CameraWorkTable;
namespace View {
class QuestBattleChatLayer;
}

// The battle logic drives this class through the overrides of BattleBaseGameView. The plain
// getters without override serve callers that know the concrete class.
class GameView : public BattleBaseGameView, public System::EventListener {
public:
    // The ids travel as plain int. Numbering resumes at 4, so QuestStartWork is 5 and
    // VezuZakoBackWork is 10. An id with no case in _advanceCameraWork, such as 2, behaves like
    // StillWork: the camera keeps its last aim and the callback is never called.
    enum CameraWork : int {
        NoWork = -1,
        StillWork = 0,
        FixedViewWork = 4,
        QuestStartWork,
        WarningWork,
        VezuBossWork,
        VezuBossBackWork,
        VezuZakoWork,
        VezuZakoBackWork,
    };

    static GameView* create() { return engine::make<GameView>(); }
    /// The view of the running battle; null outside one, and while that view is being built.
    static GameView* current();

    bool init() override;
    /// The scene calls this once a frame.
    void update(float dt) override;
    // Accepts each event without looking at it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    // The layers handed out here are children of this view, so callers borrow them and must not
    // keep them beyond its life. They are null until init has run.
    BackLayer* getBackLayer() { return _backLayer; }
    EntityLayer* getEntityLayer() override { return _entityLayer; }
    UILayer* getUILayer() { return _uiLayer; }
    FrontPartsLayer* getFrontPartsLayer() override { return _frontPartsLayer; }
    View::QuestBattleChatLayer* getChatLayer() { return _chatLayer; }
    engine::Node* getDialogLayer() override { return _dialogLayer; }
    engine::Node* getBurstBackLayer() override { return _burstBackLayer; }
    engine::Node* getBurstLayer() override { return _burstLayer; }
    engine::Node* getBurstFrontLayer() override { return _burstFrontLayer; }
    QuestStateLayer* getQuestStateLayer() { return _questStateLayer; }
    engine::Node* getEffectLayer() override { return _effectLayer; }
    engine::Node* getBackEffectLayer() override { return _backEffectLayer; }
    EffectLayer* getFrontEffectLayer() override { return _frontEffectLayer; }
    EffectLayer* getDamageNumLayer() override { return _damageNumLayer; }
    ContinueDialog* getContinueDialog() { return _continueDialog; }
    ContinueCrystalShortageDialog* getContinueCrystalShortageDialog() { return _crystalShortageDialog; }

    HunterFigure* createHunterView(const std::string& motionFile, const std::string& name, int position) override;
    MonsterFigure* createEnemyView(const std::string& resource, const std::string& effectFile,
                                   float effectScale) override;
    BurstShow* createBurstLayer() override;
    BattleHud& hud() override;
    StateBanners& banners() override;

    void stageAction(StageAction action, const Callback& onEnd) override;
    /// `id` is a `CameraWork`. The still and the fixed view never end.
    void debugCameraWork(int id, const Callback& onEnd);
    // The still and fixed views count as working, so this is true from init on and turns false
    // only when a work with a table reaches its last row.
    bool isCameraWorking() const override { return _cameraWorkId != NoWork; }

    void shake(int type, float strength, float duration) override;
    void resetShakedLayerDefaultPosition() override;
    // Uses the back layer's own shake, apart from the list of layers that shake() goes through.
    void shakeBackground(BackShake preset) override { _backLayer->shake(preset); }
    void setBackground(const std::string& name) override { _backLayer->setBGString(name); }
    void flash(engine::Color color, float duration, float opacityPercent) override;
    void setEnemyView(MonsterFigure* monster) override { _entityLayer->setEnemyView(monster); }

    void showContinueDialog() override;
    void hideContinueDialog() override;
    bool isVisibleContinueDialog() const override;
    void setContinueDialogCallback(const Callback& onYes, const Callback& onNo) override;
    void setContinueDialogCrystal(int crystals) override;
    void setOnContinueCountdownEnd(const Callback& onEnd) override;
    void showCrystalShortageDialog(const Callback& onOk) override;

    void closeVoicePhrasePalette() override;

private:
    // Pairs a layer with the number of its camera, which flagOf turns into a mask.
    struct Drawn {
        engine::Node* layer;
        int camera;
    };
    // Remembers where a layer belongs, so that a new shake can start from there even if it cuts
    // short an earlier one.
    struct Shaken {
        engine::Node* layer;
        engine::Vec2 restPosition{0};
    };

    void _initLayers();
    void _initChat();
    void _initDialogs();
    void _initCameras();
    void _applyCameraMasks();
    void _advanceCameraWork();
    void _cameraAnimationHelper(const CameraWorkTable& table);
    void _aimCameras();

    // The pointers down to _crystalShortageDialog are set once during init and not changed
    // afterwards; the methods use them without a null test.
    BackLayer* _backLayer = nullptr;
    EntityLayer* _entityLayer = nullptr;
    UILayer* _uiLayer = nullptr;
    FrontPartsLayer* _frontPartsLayer = nullptr;
    View::QuestBattleChatLayer* _chatLayer = nullptr;
    engine::Node* _dialogLayer = nullptr;
    engine::Node* _burstBackLayer = nullptr;
    engine::Node* _burstLayer = nullptr;
    engine::Node* _burstFrontLayer = nullptr;
    QuestStateLayer* _questStateLayer = nullptr;
    engine::Node* _effectLayer = nullptr;
    engine::Node* _backEffectLayer = nullptr;
    EffectLayer* _frontEffectLayer = nullptr;
    EffectLayer* _damageNumLayer = nullptr;
    ContinueDialog* _continueDialog = nullptr;
    ContinueCrystalShortageDialog* _crystalShortageDialog = nullptr;

    // Filled by _initLayers and read every frame, so a layer added by other means gets no camera
    // mask from here.
    std::vector<Drawn> _drawn;
    std::vector<Shaken> _shaken;
    // Holds the back, entity and front parts cameras, which all share one eye, centre and field of
    // view.
    std::vector<engine::Camera*> _perspectiveCameras;
    // Written by _advanceCameraWork and read by _aimCameras; the values persist between works.
    engine::Vec3 _eye{0}, _centre{0};
    float _fieldOfView = 0;
    int _cameraWorkId = NoWork;
    // Counts the updates since the current work began and serves as the row number in its table.
    int _cameraWorkFrame = 0;
    // Emptied just before it is called, so it runs at most once for each work.
    Callback _onCameraWorkEnd;
    // As the last member, it is constructed after all the others and destroyed before them.
    BattleEvent::Subscription _events{this, {BattleEvent::GameViewNotice}};
};

} // namespace QVN
