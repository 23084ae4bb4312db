// The real-time facade: the one way to the room service. Nothing happens unless somebody calls run() each frame, and
// every callback runs inside that call, on the main thread. A callback may send, start a request or replace callbacks.
//
// Hunters have three numbers: the room player number (negative for a computer-controlled one), the room position (the
// slot, the same on every screen) and the position number (0 is the own hunter, then the following slots in turn).
#pragma once

#include "game/base/Event.h"
#include "game/base/Signal.h"
#include "game/realtime/NetworkState.h"
#include "game/realtime/ReceiveData.h"

#include <array>
#include <functional>

namespace ExitGames::Common {
class Hashtable;
}
namespace engine {
class Node;
}

namespace QVN {

namespace Model::Dto {
struct ErrorCodeDto;
}
namespace Model::Entity {
struct PhotonEventEntity;
}
namespace Photon {
class NetworkLogic;
class PhotonRoomProvider;

/// A completion that takes a received record.
template <class Record>
using Receiver = std::function<void(const Record&)>;

/// What the room's events are handed to, which `PhotonManager::clearCallbacks()` empties.
struct PassingReceivers {
    std::function<void(int positionNo)> questLoadCompleteCallback;
    std::function<void(int positionNo)> questReadyCallback;
    std::function<void(int wave)> nextQuestCallback;
    std::function<void(int playerId)> hostDisconnectedCallback;
    Receiver<ReceiveQuestEndData> questEndCallback;
    Receiver<ReceiveMotionData> hunterDefenceAnimeCallback;
    Receiver<ReceiveMotionData> hunterAttackStartCallback;
    Receiver<ReceiveEnemyMotionData> enemyAttackStartCallback;
    Receiver<ReceiveHunterDamageData> hunterDamageCallback;
    Receiver<ReceiveHunterAttackSuccessData> hunterAttackSuccessCallback;
    Receiver<ReceiveHunterSkillResultData> hunterSkillResultCallback;
    Receiver<ReceiveHunterUpdatedData> hunterUpdatedCallback;
    Receiver<ReceiveChatMessageData> chatMessageCallback;
    Receiver<ReceiveBurstData> burstCallback;
    Receiver<ReceiveHunterData> hunterStatusUpdateCallback;
    Receiver<ReceiveMonsterData> monsterStatusUpdateCallback;
};

/// What the room's events are handed to, which stays until it is replaced, so that its owners capture weakly or empty
/// it.
struct StandingReceivers {
    Receiver<ReceiveStartData> questStartCallback;
    Receiver<ReceiveElapsedTimeData> elapsedTimeCallback;
    Receiver<ReceiveQuestContinueData> questContinueCallback;
    Receiver<ReceiveUsingPotion> usingPotionCallback;
    Receiver<ReceiveHunterSkillAnimation> hunterSkillAnimationCallback;
    Receiver<ReceiveHunterSkillChargeLevel> hunterSkillChargeLevelCallback;
    std::function<void()> enemyAttackPreStartCallback;
    Receiver<ReceiveBringInItemData> bringInItemCallback;
    Receiver<ReceiveSummonRecastTimeUpdate> summonRecastTimeUpdateCallback;
    Receiver<ReceiveContinueTimeUpdate> continueTimeUpdateCallback;
    std::function<void(uint8_t kind)> systemEventCallback; ///< A SystemEvent.
    Receiver<ReceivePvPMacthingReadyData> pvpMatchingReadyUpdateCallback;
    Receiver<ReceivePvPBattleEndData> pvpEndCallback;
    Receiver<ReceivePvPAttackSuccessData> pvpAttackSuccessCallback;
    Receiver<ReceivePvPReceiveDamageData> pvpReceiveDamageCallback;
    std::function<void(int playerId)> pvpHunterDisconnectedCallback;
};

} // namespace Photon

class PhotonManager : public System::EventListener,
                      public Photon::NetworkLogicListener,
                      public Photon::PassingReceivers,
                      public Photon::StandingReceivers {
public:
    using Action = std::function<void()>;
    template <class Record>
    using Receiver = Photon::Receiver<Record>;

    static PhotonManager* getInstance();
    ~PhotonManager() override;

    /// Services the connection, and abandons a connect or join that has lasted more than 10 s of `dt`.
    void run(float dt);
    /// Received events are dropped unless this has been started.
    void startHandleEvent();
    void stopHandleEvent();
    /// Leaves, disconnects and calls clearCallbacks().
    void clear();
    /// Empties the five state slots and the passing receivers, and nothing else.
    void clearCallbacks();

    // The state

    static bool connected(Photon::State state);
    static bool joined(Photon::State state);
    static bool left(Photon::State state);
    static bool processing(Photon::State state);
    bool connected() const { return connected(_state()); }
    bool joined() const { return joined(_state()); }
    bool left() const { return left(_state()); }
    bool processing() const { return processing(_state()); }
    bool canJoinAndCreate() const;
    bool currentRoomIsForPvP() const;
    std::string getNetworkLogicState() const;
    std::shared_ptr<Photon::NetworkLogic> getNetworkLogic() const { return _networkLogic; }

    /// Single slots, called when run() finds the state changed.
    void setOnStateConnected(Action slot) { _onStateConnected = std::move(slot); }
    void setOnStateJoined(Action slot) { _onStateJoined = std::move(slot); }
    void setOnStateLeft(Action slot) { _onStateLeft = std::move(slot); }
    void setOnStateDisconnected(Action slot) { _onStateDisconnected = std::move(slot); }
    void setOnStateError(std::function<void(int)> slot) { _onStateError = std::move(slot); }

    /// One of the two runs, once, on the next state that is not a processing one.
    void addCallbackOnConnected(Action success, Action failure);
    void addCallbackOnJoined(Action success, Action failure);
    void addCallbackOnLeft(Action success, Action failure);

    // Connection and rooms

    void connect();
    void connect(Action onSuccess, Action onFailure);
    void disconnect();
    /// Also disconnects.
    void leaveRoom();
    /// Stays connected.
    void justLeaveRoom();
    void justLeaveRoom(Action onSuccess, Action onFailure, bool force);

    void opCreateRoom(const std::string& roomId, int questType, int questId, int hunterId, const std::string& password,
                      const std::string& gameType, int playType);
    void opJoinRoom(const std::string& roomId, int hunterId, const std::string& password);
    void opPvPCreateRoom(const std::string& roomId, int hunterId, int unusedNumber, bool unusedFlag);
    void opPvPCreateRoom(const std::string& roomId, int hunterId, int unusedNumber, bool unusedFlag, Action onSuccess,
                         Action onFailure);
    void opPvPJoinRoom(const std::string& roomId, int hunterId);
    void opPvPJoinRoom(const std::string& roomId, int hunterId, Action onSuccess, Action onFailure);

    bool isRoomExist(const std::string& roomId) const;
    std::string getCurrentlyJoinedRoomId() const;
    Photon::PhotonRoomProvider* createRoomProvider();

    // Players and positions. An unknown hunter gives -1.

    int getThisPlayerPlayerId() const;
    int getJoinedPlayerNum() const { return _joinedPlayerNum; }
    bool isPlayerLessThanFormer(int count) const;
    int getRoomPositionNo(int playerId) const;
    int getPositionNo(int playerId) const;
    int getThisPlayerRoomPositionNo() const { return getRoomPositionNo(getThisPlayerPlayerId()); }
    int getThisPlayerPositionNo() const { return getPositionNo(getThisPlayerPlayerId()); }
    int getRoomPositionNoFromPositionNo(int positionNo) const;
    bool isCPU(int positionNo) const;
    /// Without the local player among the hunters, numbering starts at the lowest slot.
    void setRoomPositionNoAndPositionNoMap(const Photon::HunterMap& hunters);

    // Sending. Most values travel as bytes and are cut to 8 bits. While disconnected, sends are dropped.

    void sendHunterAttackStart(int motion);
    void sendHunterDefenceAnime(int motion);
    void sendHunterDefenceCheck(int actionId, int guardResult, int stamina, int hitIndex);
    void sendQuestLoseEvent(int answer);
    void sendHunterAttackSuccess(int motion, int stamina);
    void sendQuestStart();
    void sendQuestReady();
    void sendQuestLoadComplete();
    void sendHunterSkillStart(int chargeLevel);
    void sendFetchHunterData();
    void sendChatMessage(const std::string& text);
    void sendBurstRequest(int request);
    void sendUsingPotion(int value);
    void sendHunterSkillAnimation(Photon::HunterSkillAnimationType type);
    void sendHunterSkillChargeLevel(int level);
    void sendBringInItem(int kind, int itemId, bool chosen);
    void sendFetchBringInItem();
    void sendUseSummonMonster(int value);
    void sendSupportNpcs(const std::vector<int>& hunterIds);
    void sendPvPHunterDefenceCheck(int attack, int guardResult, int stamina,
                                   Photon::PvPHunterDefenceCheckAttackType type, int skillValue);
    void sendPvPMatcningReadyUpdate(Photon::PvPReadyType ready);
    void sendPvPButtonTapWhileStun();
    void sendGameSpeedChange(float speed);

    /// A developer panel that sends operations by hand; null without its layout.
    engine::Node* createDebugLayer();

    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;
    void stateUpdate(Photon::State state) override;
    void stateErrorUpdate(int errorCode) override;

    // Receiving, through the receivers of both kinds. The battle models are up to date by the time one runs.

    /// Runs once, when a connect or join is abandoned.
    Action timeoutCallback;

    zadurodi::Signal<void()> notConnectedSignal;
    zadurodi::Signal<void()> connectedSignal;
    zadurodi::Signal<void()> joinedSignal;
    zadurodi::Signal<void(const std::string&)> pvpClosedSignal;
    /// The room passed on none of the player's chat line, as it came faster than the player's pace allows: with the
    /// game server's own refusal of such a line, which the chat screens show alike.
    zadurodi::Signal<void(const Model::Dto::ErrorCodeDto&)> chatRefusedSignal;

    // For tests alone: what a process that plays several games in a row does between them.

    /// Leaves the room and the server as a new process would find them: what the facade had connected, joined and
    /// been told to call is gone. The layers that live for the process stay connected to its signals.
    void forgetTheGame();

private:
    using Hashtable = ExitGames::Common::Hashtable;
    class Receipt;

    enum CallbackType { OnConnected, OnJoined, OnLeft, CallbackTypeCount };
    struct Callback {
        Action success;
        Action failure;
    };

    PhotonManager();

    Photon::State _state() const;
    Action _slotOf(Photon::State state) const;
    void _settlePendingCallbacks(Photon::State state);
    bool _beginPvPJoin(Action onSuccess, Action onFailure);
    std::optional<int> _playerAt(int positionNo) const;
    static void _logHashtable(const Hashtable& payload);
    template <class Message>
    void _send(const Message& message);

    std::shared_ptr<Photon::NetworkLogic> _networkLogic;
    Photon::State _lastState = Photon::State::Initialized;
    float _pendingTime = 0;
    Action _onStateConnected;
    Action _onStateJoined;
    Action _onStateLeft;
    Action _onStateDisconnected;
    std::function<void(int)> _onStateError;
    std::array<std::vector<Callback>, CallbackTypeCount> _pendingCallbacks;

    std::map<int, int> _roomPositionNoByPlayerId;
    std::map<int, int> _positionNoByPlayerId;
    int _joinedPlayerNum = 0;
};

} // namespace QVN
