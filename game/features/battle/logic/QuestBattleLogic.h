// Binds a quest's battle to its room. It decides nothing: sends become room operations, room events become listeners.
#pragma once

#include "game/features/battle/logic/BattleBaseBattleLogic.h"

namespace QVN {

// The class declares no fields: its work goes to the room's singleton, so a second instance would
// act on the same room.
class QuestBattleLogic : public BattleBaseBattleLogic {
public:
    // Replaces the room's callbacks with copies of the listeners, which must therefore be set
    // beforehand.
    void init() override;
    void startHandleEvent() override;
    void stopHandleEvent() override;
    void run(float dt) override;
    // Ends the binding made by init(), in two steps, because the room's clear() spares some
    // callbacks.
    void clear() override;
    void setOnStateConnected(const std::function<void()>& callback) override;
    void setOnStateJoined(const std::function<void()>& callback) override;
    void setOnStateJoinError(const std::function<void()>& callback) override;
    void setOnStateLeft(const std::function<void()>& callback) override;
    void setOnStateDisconnected(const std::function<void()>& callback) override;

    // Sent only when the position is OwnPosition; the same holds for sendHunterAttackSuccess().
    // The other sends ignore their position.
    void sendHunterAttackStart(int position, int state) override;
    void sendHunterDefenceAnime(int position, int kind) override;
    void sendHunterDefenceCheck(int position, int actionId, int guardResult, int stamina, int hitIndex) override;
    void sendQuestLoseEvent(int flag) override;
    void sendHunterAttackSuccess(int position, int state, int stamina) override;
    void sendQuestStart() override;
    void sendQuestLoadComplete() override;
    void sendQuestReady() override;
    void sendHunterSkillStart(int position, int skillLevel) override;
    void sendFetchHunterData() override;
    void sendChatMessage(int position, const std::string& text) override;
    void sendBurstRequest(int position, int kind) override;
    void sendUsingPotion(int position, int value) override;
    void sendHunterSkillAnimation(int position, Photon::HunterSkillAnimationType type) override;
    void sendHunterSkillChargeLevel(int position, int level) override;
    void sendGameSpeedChange(float factor) override;

    // Takes a battle position and returns the room's number for it.
    int getCurrentPlayerPhotonRoomPositionNo(int position) override;
    int getJoinedPlayerNum() override;
    bool isCPU(int position) override;
    std::string getCurrentlyJoinedRoomId() override;

private:
    // Has to name the callbacks that the room's clear() keeps, so it changes together with init().
    void _removeLastingCallbacks();
};

} // namespace QVN
