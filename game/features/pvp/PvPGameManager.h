// The duel's conductor: it builds the battle scene and its loading, makes both hunters' controllers, plays the start,
// pumps the room every frame and turns the room's end into the result. One lives from the loading until the battle
// scene is left; the next duel gets a fresh one.
#pragma once

#include "game/base/Singleton.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/render/LoadingTask.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

#include <list>
#include <memory>

namespace QVN {
class LoadingScene;
}

namespace QVN::PvP {

class PvPBattleScene;
class PvPTelopController;

/// The duel's own singletons: made by the first `getInstance()`, gone with `destroyInstance()`, and gone too between
/// two games of one process, as a new process would have none.
template <class T>
class SingletonBase {
public:
    static T* getInstance()
    {
        if (!_instance) {
            static Slot& registered = Helper::ProcessReset::add(*new Slot);
            (void)registered;
            _instance = new T;
        }
        return _instance;
    }
    /// Null rather than a new one.
    static T* current() { return _instance; }

protected:
    static void destroyInstance() { delete std::exchange(_instance, nullptr); }

private:
    /// What the registry puts back: the instance, which one game made and the next does not have.
    struct Slot {
        void forgetTheGame() { destroyInstance(); }
    };

    static inline T* _instance = nullptr;
};

/// A manager that owns the stage of its scene type: it makes the scene and goes when the scene is left.
template <class Manager, class Scene>
class GameManagerBase : public SingletonBase<Manager> {
public:
    virtual ~GameManagerBase() = default;

    virtual void runScene()
    {
        _scene = Scene::createScene();
        if (!_scene)
            return;
        _scene->onExitCallback = [this] { onExitScene(); };
        engine::director().replaceScene(_scene);
    }
    virtual void update(float) {}

    Scene* getScene() const { return _scene; }

    /// The scene is gone: so are this manager's schedules and the manager itself.
    void onExitScene()
    {
        _scene = nullptr;
        engine::scheduler().unscheduleAll(this);
        SingletonBase<Manager>::destroyInstance();
    }

protected:
    Scene* _scene = nullptr; ///< The scene graph owns it.
};

class GameManager : public GameManagerBase<GameManager, PvPBattleScene>,
                    public PvPPhotonObserver,
                    public PvPBattleConductor {
public:
    static constexpr double LoadingTimeLimit = 30;
    /// The computer's hunters.
    static constexpr int FirstComputerHunter = 1000, LastComputerHunter = 9999;
    /// The controllers' voice modes against the computer.
    static constexpr int OwnVoiceModeAgainstComputer = 2, OpponentVoiceModeAgainstComputer = 3;
    static constexpr const char* LoadFailureTitle = "エラー";
    static constexpr const char* LoadFailureMessage = "ロードに失敗しました。トップ画面に戻ります。";
    static constexpr const char* DisconnectedTitle = "接続エラー";
    static constexpr const char* DisconnectedMessage = "通信が切断されました。トップ画面に戻ります。";

    GameManager();
    ~GameManager() override;

    /// Makes the duel's machine reach the game manager.
    static void install();

    // What the machine asks.
    void runScene() override;
    void startBattleScene() override;
    BattleResult getResult() const override { return _result; }
    std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const override { return _playerController; }
    std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const override { return _enemyController; }
    PvPBattleSender* getSender() const override { return _sender.get(); }

    /// Every frame, from the scene.
    void update(float dt) override;
    void closeLoadingView();
    LoadingScene* getLoadingView() const { return _loadingView; }

    // What the room says.
    void receive(PvPSenderType) override {}
    void onReceiveQuestLoadComplete() override {}
    void onReceiveQuestReady() override;
    void onReceiveChatMessage(int positionNo, int playerId, const Model::Dto::PhotonMessageDto& message) override;
    void onReceivePvPEnd(const Photon::ReceivePvPBattleEndData& end) override;
    void onReceiveElapsedTime(int seconds) override;
    void onReceivePvPHunterDisconnected() override;

    int getOpponentId() const { return _opponentId; }
    void setOpponentId(int id) { _opponentId = id; }
    bool getIsHost() const { return _isHost; }
    void setIsHost(bool isHost) { _isHost = isHost; }

    static PvPAvatarData createAvatarData(const Model::Dto::HunterLiteDto& hunter, bool isHost);
    /// The opponent's avatar landed a blow or a skill on the own hunter.
    void onEnemyAttackSuccess(int stateNumber);
    void onEnemySkillSuccess(int stateNumber, int skillId, int chargeLevel);

private:
    void _buildLoading();
    bool _initAvatar();
    void _initCallback();
    void _playStart();
    void _sendVoice(unsigned phraseId);
    /// Once a duel: the dialog that leads back to the duel's top.
    void _leaveWith(const char* title, const char* message);
    static void _backToTop();
    bool _isLoading() const;

    int _opponentId = 0;
    bool _isHost = false;
    BattleResult _result = BattleResult::None;
    LoadingScene* _loadingView = nullptr; ///< On the scene while the loading runs.
    bool _battleStarted = false;
    bool _leaving = false;
    std::shared_ptr<PvPHunterControl> _playerController, _enemyController;
    std::shared_ptr<PvPBattleSender> _sender;
    std::unique_ptr<PvPPhotonController> _photonController;
    std::unique_ptr<PvPTelopController> _telopController;
};

/// Fetches both hunters' summaries, the own one first. A failed fetch leaves it waiting, and the loading's time
/// limit ends the wait.
class PvPHunterLoadingTask : public LoadingTask, public std::enable_shared_from_this<PvPHunterLoadingTask> {
public:
    void start() override;
    void update(float dt) override;
    bool isDone() override { return _done; }

private:
    bool _done = false;
    bool _waiting = false;
    std::list<int> _hunterIds;
};

/// Tells the room that this side has loaded, and waits for the room's word that every side has.
class SendLoadCompleteThenWaitOthersLoading : public LoadingTask, public PvPPhotonObserver {
public:
    void start() override;
    bool isDone() override { return _done; }
    void onReceiveQuestLoadComplete() override { _done = true; }

private:
    bool _done = false;
};

} // namespace QVN::PvP
