#include "game/realtime/PhotonManager.h"

#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonUtil.h"

namespace QVN {

using namespace Photon;

namespace {
constexpr int kNoValue = 255;
}

void PhotonManager::_logHashtable(const Hashtable& payload)
{
    PhotonUtil::log(payload);
}

void PhotonManager::_send(SendCode code, const Hashtable& payload)
{
    _logHashtable(payload);
    _networkLogic->sendEventWithUDP(nByte(code), payload);
}

void PhotonManager::_sendBytes(SendCode code, std::initializer_list<int> values)
{
    Hashtable payload;
    for (const int value : values)
        payload.append(nByte(value));
    _send(code, payload);
}

void PhotonManager::sendHunterAttackStart(int motion)
{
    _sendBytes(SendCode::HunterAttackStart, {motion});
}

void PhotonManager::sendHunterDefenceAnime(int motion)
{
    _sendBytes(SendCode::HunterDefenceAnime, {motion});
}

void PhotonManager::sendHunterDefenceCheck(int actionId, int guardResult, int stamina, int hitIndex)
{
    _sendBytes(SendCode::HunterDefenceCheck, {actionId, guardResult, stamina, hitIndex});
}

void PhotonManager::sendQuestLoseEvent(int answer)
{
    _sendBytes(SendCode::QuestLose, {answer});
}

void PhotonManager::sendHunterAttackSuccess(int motion, int stamina)
{
    _sendBytes(SendCode::HunterAttackSuccess, {motion, stamina});
}

void PhotonManager::sendQuestStart()
{
    _send(SendCode::QuestStart, {});
}

void PhotonManager::sendQuestReady()
{
    _sendBytes(SendCode::QuestReady, {ReadyKind::WaveReady});
}

void PhotonManager::sendQuestLoadComplete()
{
    _sendBytes(SendCode::QuestReady, {ReadyKind::Loaded});
}

void PhotonManager::sendHunterSkillStart(int chargeLevel)
{
    _sendBytes(SendCode::HunterSkillStart, {chargeLevel});
}

void PhotonManager::sendFetchHunterData()
{
    _send(SendCode::FetchHunterData, {});
}

void PhotonManager::sendChatMessage(const std::string& text)
{
    _send(SendCode::ChatMessage, Hashtable{{0, ExitGames::Common::JString::fromUtf8(text)}});
}

void PhotonManager::sendBurstRequest(int request)
{
    _sendBytes(SendCode::BurstRequest, {request});
}

void PhotonManager::sendUsingPotion(int value)
{
    _sendBytes(SendCode::UsingPotion, {value});
}

void PhotonManager::sendHunterSkillAnimation(HunterSkillAnimationType type)
{
    _sendBytes(SendCode::HunterSkillAnimation, {int(type)});
}

void PhotonManager::sendHunterSkillChargeLevel(int level)
{
    _sendBytes(SendCode::HunterSkillChargeLevel, {level});
}

void PhotonManager::sendBringInItem(int kind, int itemId, bool chosen)
{
    _send(SendCode::BringInItem, Hashtable{{0, nByte(kind)}, {1, itemId}, {2, nByte(chosen)}});
}

void PhotonManager::sendFetchBringInItem()
{
    _sendBytes(SendCode::BringInItem, {kFetchBringInItems, kNoValue, kNoValue});
}

void PhotonManager::sendUseSummonMonster(int value)
{
    _send(SendCode::UseSummonMonster, Hashtable{{0, value}});
}

void PhotonManager::sendSupportNpcs(const std::vector<int>& hunterIds)
{
    Hashtable payload;
    for (const int hunterId : hunterIds)
        payload.append(hunterId);
    _send(SendCode::SupportNpcs, payload);
}

void PhotonManager::sendPvPHunterDefenceCheck(int attack, int guardResult, int stamina,
                                              PvPHunterDefenceCheckAttackType type, int skillValue)
{
    _sendBytes(SendCode::PvPHunterDefenceCheck, {attack, guardResult, stamina, int(type), skillValue});
}

void PhotonManager::sendPvPMatcningReadyUpdate(PvPReadyType ready)
{
    _sendBytes(SendCode::PvPMatchingReadyUpdate, {int(ready)});
}

void PhotonManager::sendPvPButtonTapWhileStun()
{
    _send(SendCode::PvPButtonTapWhileStun, {});
}

void PhotonManager::sendGameSpeedChange(float speed)
{
    _send(SendCode::GameSpeedChange, Hashtable{{0, speed}});
}

} // namespace QVN
