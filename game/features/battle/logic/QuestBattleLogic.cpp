/*
 * Forwards the battle's calls to the PhotonManager singleton. init() hands the listeners to the
 * room, run() passes on the frame time, and clear() takes the callbacks away again. A position
 * given to a send does not reach the room, because the room's send calls have no argument for it.
 * One event is changed on its way in: the quest continue, whose hunters are re-keyed from player
 * ids to positions.
 */
#include "game/features/battle/logic/QuestBattleLogic.h"

#include "game/realtime/PhotonManager.h"

namespace QVN {
namespace {

// Fetched anew at each use, also by the continue callback, which runs long after init() has
// returned.
PhotonManager& room()
{
    return *PhotonManager::getInstance();
}

} // namespace

// Set the listeners before this call. The room gets copies, so a listener that is assigned later
// does not reach it until init() runs again.
void QuestBattleLogic::init()
{
    // The listeners only lead to the battle manager, so their copies may outlive this logic.
    room().questLoadCompleteCallback = questLoadCompleteListener;
    room().questReadyCallback = questReadyListener;
    room().nextQuestCallback = nextQuestListener;
    room().hostDisconnectedCallback = hostDisconnectedListener;
    room().questStartCallback = questStartListener;
    room().questEndCallback = questEndListener;
    room().hunterDefenceAnimeCallback = hunterDefenceAnimeListener;
    room().hunterAttackStartCallback = hunterAttackStartListener;
    room().enemyAttackStartCallback = enemyAttackStartListener;
    room().hunterDamageCallback = hunterDamageListener;
    room().hunterAttackSuccessCallback = hunterAttackSuccessListener;
    room().hunterSkillResultCallback = hunterSkillResultListener;
    room().hunterUpdatedCallback = hunterUpdatedListener;
    room().chatMessageCallback = chatMessageListener;
    room().burstCallback = burstListener;
    room().hunterStatusUpdateCallback = hunterStatusUpdateListener;
    room().monsterStatusUpdateCallback = monsterStatusUpdateListener;
    room().elapsedTimeCallback = elapsedTimeListener;
    room().usingPotionCallback = usingPotionListener;
    room().hunterSkillAnimationCallback = hunterSkillAnimationListener;
    room().hunterSkillChargeLevelCallback = hunterSkillChargeLevelListener;
    room().enemyAttackPreStartCallback = enemyAttackPreStartListener;
    room().bringInItemCallback = bringInItemListener;
    room().summonRecastTimeUpdateCallback = summonRecastTimeUpdateListener;
    room().continueTimeUpdateCallback = continueTimeUpdateListener;
    room().systemEventCallback = systemEventListener;
    // The room lists the hunters of a continue by player id, while the battle knows them by
    // position. The listener is captured by value, so the callback does not depend on this object.
    room().questContinueCallback = [listener = questContinueListener](Photon::ReceiveQuestContinueData data) {
        Photon::HunterMap byPosition;
        // Player 7 at position 2 ends up under key 2. The position is looked up when the event
        // arrives, not when init() runs.
        for (const auto& [playerId, hunter] : data.hunters)
            byPosition[room().getPositionNo(playerId)] = hunter;
        data.hunters = std::move(byPosition);
        listener(data);
    };
}

/// The room's own `clear` leaves these in place.
void QuestBattleLogic::_removeLastingCallbacks()
{
    // A callback that init() sets and the room's clear() keeps must also be dropped here, or it
    // would go on calling this battle's listener.
    room().questStartCallback = nullptr;
    room().elapsedTimeCallback = nullptr;
    room().questContinueCallback = nullptr;
    room().usingPotionCallback = nullptr;
    room().hunterSkillAnimationCallback = nullptr;
    room().hunterSkillChargeLevelCallback = nullptr;
    room().enemyAttackPreStartCallback = nullptr;
    room().bringInItemCallback = nullptr;
    room().summonRecastTimeUpdateCallback = nullptr;
    room().continueTimeUpdateCallback = nullptr;
    room().systemEventCallback = nullptr;
}

void QuestBattleLogic::startHandleEvent()
{
    room().startHandleEvent();
}

void QuestBattleLogic::stopHandleEvent()
{
    room().stopHandleEvent();
}

void QuestBattleLogic::run(float dt)
{
    room().run(dt);
}

// Detaching takes both steps: the room drops its own share, then the rest is removed by name.
// init() has to run again before the next battle.
void QuestBattleLogic::clear()
{
    room().clear();
    _removeLastingCallbacks();
}

void QuestBattleLogic::setOnStateConnected(const std::function<void()>& callback)
{
    room().setOnStateConnected(callback);
}

void QuestBattleLogic::setOnStateJoined(const std::function<void()>& callback)
{
    room().setOnStateJoined(callback);
}

void QuestBattleLogic::setOnStateJoinError(const std::function<void()>& /*callback*/) {}

void QuestBattleLogic::setOnStateLeft(const std::function<void()>& callback)
{
    room().setOnStateLeft(callback);
}

void QuestBattleLogic::setOnStateDisconnected(const std::function<void()>& callback)
{
    room().setOnStateDisconnected(callback);
}

void QuestBattleLogic::sendHunterAttackStart(int position, int state)
{
    // The room's call carries no position, so an attack sent for another hunter could not be told
    // from the player's own. Such calls end here without a message.
    if (position == OwnPosition)
        room().sendHunterAttackStart(state);
}

// The position is neither checked nor sent here, unlike in the attack sends, so a call for any
// hunter reaches the room in the same form.
void QuestBattleLogic::sendHunterDefenceAnime(int /*position*/, int kind)
{
    room().sendHunterDefenceAnime(kind);
}

void QuestBattleLogic::sendHunterDefenceCheck(int /*position*/, int actionId, int guardResult, int stamina,
                                              int hitIndex)
{
    room().sendHunterDefenceCheck(actionId, guardResult, stamina, hitIndex);
}

void QuestBattleLogic::sendQuestLoseEvent(int flag)
{
    room().sendQuestLoseEvent(flag);
}

void QuestBattleLogic::sendHunterAttackSuccess(int position, int state, int stamina)
{
    if (position == OwnPosition)
        room().sendHunterAttackSuccess(state, stamina);
}

void QuestBattleLogic::sendQuestStart()
{
    room().sendQuestStart();
}

void QuestBattleLogic::sendQuestLoadComplete()
{
    room().sendQuestLoadComplete();
}

void QuestBattleLogic::sendQuestReady()
{
    room().sendQuestReady();
}

void QuestBattleLogic::sendHunterSkillStart(int /*position*/, int skillLevel)
{
    room().sendHunterSkillStart(skillLevel);
}

void QuestBattleLogic::sendFetchHunterData()
{
    room().sendFetchHunterData();
}

void QuestBattleLogic::sendChatMessage(int /*position*/, const std::string& text)
{
    room().sendChatMessage(text);
}

void QuestBattleLogic::sendBurstRequest(int /*position*/, int kind)
{
    room().sendBurstRequest(kind);
}

void QuestBattleLogic::sendUsingPotion(int /*position*/, int value)
{
    room().sendUsingPotion(value);
}

void QuestBattleLogic::sendHunterSkillAnimation(int /*position*/, Photon::HunterSkillAnimationType type)
{
    room().sendHunterSkillAnimation(type);
}

void QuestBattleLogic::sendHunterSkillChargeLevel(int /*position*/, int level)
{
    room().sendHunterSkillChargeLevel(level);
}

void QuestBattleLogic::sendGameSpeedChange(float factor)
{
    room().sendGameSpeedChange(factor);
}

// The battle and the room number the hunters separately. BattleHunterModel, for example, is asked
// by the room's number.
int QuestBattleLogic::getCurrentPlayerPhotonRoomPositionNo(int position)
{
    return room().getRoomPositionNoFromPositionNo(position);
}

int QuestBattleLogic::getJoinedPlayerNum()
{
    return room().getJoinedPlayerNum();
}

bool QuestBattleLogic::isCPU(int position)
{
    return room().isCPU(position);
}

std::string QuestBattleLogic::getCurrentlyJoinedRoomId()
{
    return room().getCurrentlyJoinedRoomId();
}

} // namespace QVN
