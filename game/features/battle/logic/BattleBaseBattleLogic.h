// Whatever decides a battle's outcome: the room, or the tutorial's script. It is told what the hunters do and answers
// through its listeners. `position` is the acting hunter's battle position.
#pragma once

#include "game/features/battle/logic/BattleListeners.h"
#include "game/features/battle/logic/BattleRecords.h"

namespace QVN {

class BattleBaseBattleLogic : public BattleListeners {
public:
    virtual ~BattleBaseBattleLogic() = default;

    /// Every listener is set by the time this runs.
    virtual void init() = 0;
    virtual void startHandleEvent() = 0;
    virtual void stopHandleEvent() = 0;
    virtual void run(float dt) = 0;
    virtual void clear() = 0;
    virtual void setOnStateConnected(const std::function<void()>& callback) = 0;
    virtual void setOnStateJoined(const std::function<void()>& callback) = 0;
    virtual void setOnStateJoinError(const std::function<void()>& callback) = 0;
    virtual void setOnStateLeft(const std::function<void()>& callback) = 0;
    virtual void setOnStateDisconnected(const std::function<void()>& callback) = 0;

    // The kinds, results and flags are those of RoomProtocol.h.
    virtual void sendHunterAttackStart(int position, int state) = 0;
    virtual void sendHunterDefenceAnime(int position, int kind) = 0;
    virtual void sendHunterDefenceCheck(int position, int actionId, int guardResult, int stamina, int hitIndex) = 0;
    virtual void sendQuestLoseEvent(int flag) = 0;
    virtual void sendHunterAttackSuccess(int position, int state, int stamina) = 0;
    virtual void sendQuestStart() = 0;
    virtual void sendQuestLoadComplete() = 0;
    virtual void sendQuestReady() = 0;
    virtual void sendHunterSkillStart(int position, int skillLevel) = 0;
    virtual void sendFetchHunterData() = 0;
    virtual void sendChatMessage(int position, const std::string& text) = 0;
    virtual void sendBurstRequest(int position, int kind) = 0;
    virtual void sendUsingPotion(int position, int value) = 0;
    virtual void sendHunterSkillAnimation(int position, Photon::HunterSkillAnimationType type) = 0;
    virtual void sendHunterSkillChargeLevel(int position, int level) = 0;
    virtual void sendGameSpeedChange(float factor) = 0;

    virtual int getCurrentPlayerPhotonRoomPositionNo(int position) = 0;
    virtual int getJoinedPlayerNum() = 0;
    virtual bool isCPU(int position) = 0;
    virtual std::string getCurrentlyJoinedRoomId() = 0;

    // A room is not told about these.
    virtual void sendHunterAnimationEnd(int /*position*/, int /*state*/) {}
    virtual void sendEnemyAttackAvatar(const EnemyAttackInfo& /*hit*/) {}
    virtual void sendEventForTutorial(TutorialSendEvent /*event*/) {}
    virtual void attackButtonOnTouchBegan() {}
    virtual void attackButtonOnTouchEnded() {}
    virtual void guardButtonOnTouchBegan() {}
    virtual void guardButtonOnTouchEnded() {}
    virtual void skillButtonOnTouchBegan() {}
    virtual void skillButtonOnTouchEnded() {}
    virtual void hissatsuButtonOnTouchBegan() {}
    virtual void tappedScreen() {}
};

} // namespace QVN
