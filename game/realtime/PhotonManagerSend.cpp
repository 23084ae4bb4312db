/*
 * Turns each game action into one room message. The public methods only fill a Send struct and
 * pass it to _send, which encodes it, logs it and gives it to _networkLogic under the struct's own
 * code. They change no battle model and wait for no answer; the room's replies come in as events
 * through HandleEvent. Arguments are not checked here, so ranges are the caller's concern.
 */
#include "game/realtime/PhotonManager.h"

#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonUtil.h"
#include "game/records/RoomMessages.h"

namespace QVN {

using namespace Photon;

void PhotonManager::_logHashtable(const Hashtable& payload)
{
    PhotonUtil::log(payload);
}

// Message must offer a static code and be known to encode. The payload is built once, so the log
// shows the very table that is sent.
template <class Message>
void PhotonManager::_send(const Message& message)
{
    const Hashtable payload = RoomValues::out(encode(message));
    _logHashtable(payload);
    // The code travels as one byte and must fit into 0 to 255. _networkLogic is used without a
    // null test, so it has to exist before the first send.
    _networkLogic->sendEventWithUDP(nByte(Message::code), payload);
}

void PhotonManager::sendHunterAttackStart(int motion)
{
    _send(Send::HunterAttackStart{motion});
}

void PhotonManager::sendHunterDefenceAnime(int motion)
{
    _send(Send::HunterDefenceAnime{motion});
}

void PhotonManager::sendHunterDefenceCheck(int actionId, int guardResult, int stamina, int hitIndex)
{
    _send(Send::HunterDefenceCheck{actionId, guardResult, stamina, hitIndex});
}

void PhotonManager::sendQuestLoseEvent(int answer)
{
    _send(Send::QuestLose{answer});
}

void PhotonManager::sendHunterAttackSuccess(int motion, int stamina)
{
    _send(Send::HunterAttackSuccess{motion, stamina});
}

void PhotonManager::sendQuestStart()
{
    _send(Send::QuestStart{});
}

// Shares its message with sendQuestLoadComplete; only the ReadyKind tells them apart.
void PhotonManager::sendQuestReady()
{
    _send(Send::QuestReady{ReadyKind::WaveReady});
}

void PhotonManager::sendQuestLoadComplete()
{
    _send(Send::QuestReady{ReadyKind::Loaded});
}

void PhotonManager::sendHunterSkillStart(int chargeLevel)
{
    _send(Send::HunterSkillStart{chargeLevel});
}

void PhotonManager::sendFetchHunterData()
{
    _send(Send::FetchHunterData{});
}

void PhotonManager::sendChatMessage(const std::string& text)
{
    _send(Send::ChatMessage{text});
}

void PhotonManager::sendBurstRequest(int request)
{
    _send(Send::BurstRequest{request});
}

void PhotonManager::sendUsingPotion(int value)
{
    _send(Send::UsingPotion{value});
}

// The enumerator's number goes into the message, so renumbering HunterSkillAnimationType changes
// what the room receives. The same holds for the other enums cast to int below.
void PhotonManager::sendHunterSkillAnimation(HunterSkillAnimationType type)
{
    _send(Send::HunterSkillAnimation{int(type)});
}

void PhotonManager::sendHunterSkillChargeLevel(int level)
{
    _send(Send::HunterSkillChargeLevel{level});
}

void PhotonManager::sendBringInItem(int kind, int itemId, bool chosen)
{
    _send(Send::BringInItem{kind, itemId, chosen});
}

void PhotonManager::sendFetchBringInItem()
{
    _send(Send::FetchBringInItems{});
}

void PhotonManager::sendUseSummonMonster(int value)
{
    _send(Send::UseSummonMonster{value});
}

void PhotonManager::sendSupportNpcs(const std::vector<int>& hunterIds)
{
    _send(Send::SupportNpcs{hunterIds});
}

void PhotonManager::sendPvPHunterDefenceCheck(int attack, int guardResult, int stamina,
                                              PvPHunterDefenceCheckAttackType type, int skillValue)
{
    _send(Send::PvPHunterDefenceCheck{attack, guardResult, stamina, int(type), skillValue});
}

void PhotonManager::sendPvPMatcningReadyUpdate(PvPReadyType ready)
{
    _send(Send::PvPMatchingReadyUpdate{int(ready)});
}

void PhotonManager::sendPvPButtonTapWhileStun()
{
    _send(Send::PvPButtonTapWhileStun{});
}

// Sent without bounds. On the receiving side, _changeGameSpeed turns a speed that is not positive
// and finite into 1.
void PhotonManager::sendGameSpeedChange(float speed)
{
    _send(Send::GameSpeedChange{speed});
}

} // namespace QVN
