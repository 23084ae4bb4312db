/*
 * Carries room events from the Photon facade to the duel's observers, and the player's own actions
 * back to the facade. `initListener` binds the facade's callbacks to the subject, whose
 * notification methods all go through `returnObserver`. That walk runs over one list of raw
 * pointers, which observers enter in their constructor and leave in their destructor, even in the
 * middle of a walk. The senders and the voice helper keep no duel state: they pass their arguments
 * straight on.
 */
#include "game/features/pvp/PvPMessaging.h"

#include "game/base/Singleton.h"
#include "game/base/sound/SoundController.h"
#include "game/realtime/PhotonManager.h"

#include <algorithm>

namespace QVN::PvP {

using namespace Photon;
using Model::Dto::PhotonMessageDto;

// Registers before the derived constructors run. A notification raised while the object is still
// being built therefore already calls it, but virtual dispatch reaches only the overrides of
// classes constructed so far.
PvPPhotonObserver::PvPPhotonObserver()
{
    PvPPhotonSubject::getInstance()->_add(this);
}

PvPPhotonObserver::~PvPPhotonObserver()
{
    // Runs after the derived destructor's body, so the place in the list is held until the derived
    // part is gone. The list holds raw pointers and depends on this call to drop them.
    PvPPhotonSubject::getInstance()->_remove(this);
}

PvPPhotonSubject* PvPPhotonSubject::getInstance()
{
    static PvPPhotonSubject* const instance = &Helper::ProcessReset::add(*new PvPPhotonSubject);
    return instance;
}

void PvPPhotonSubject::forgetTheGame()
{
    // Observers leave the list as they are destroyed, and those that outlive a game, as the room's managers, go on
    // hearing the room. What is the earlier game's alone is a walk that it never finished, as a notification that
    // threw: the count, and the places of the observers that left meanwhile.
    _walking = 0;
    // The count has to be zero for places to be freed again. With a leftover count of 1, a later
    // walk would go from 1 to 2 and back to 1, its closing sweep would never run, and null places
    // would pile up.
    std::erase(_observers, nullptr);
}

void PvPPhotonSubject::_remove(PvPPhotonObserver* observer)
{
    // One match is enough: an observer is added once, by its constructor, and cannot be copied.
    const auto found = std::ranges::find(_observers, observer);
    if (found == _observers.end())
        return;
    // Erasing during a walk would shift the later observers under the running index. With A, B, C
    // and A leaving at index 0, B would slide to 0 while the loop goes on to 1, so B would miss
    // the notification. A null keeps the places fixed until the walk ends.
    if (_walking > 0)
        *found = nullptr;
    else
        _observers.erase(found);
}

// Walks may nest, as a handler can raise another notification; hence `_walking` is a count and not
// a flag.
void PvPPhotonSubject::returnObserver(const std::function<void(PvPPhotonObserver&)>& function)
{
    // By index, so that an observer made during the walk is reached too.
    ++_walking;
    // The size is read again on each pass, and the pointer is copied out before the call. A
    // handler that creates an observer may make the vector reallocate, which would invalidate
    // iterators and references but not an index.
    for (size_t index = 0; index < _observers.size(); ++index) {
        if (PvPPhotonObserver* observer = _observers[index])
            function(*observer);
    }
    // Only the outermost walk compacts the list. An inner one brings the count from 2 to 1 and
    // leaves the nulls alone, since the outer walk still counts on its index.
    if (--_walking == 0)
        std::erase(_observers, nullptr);
}

// Each notification copies its record first: an observer may replace what the facade handed over.
#define QVN_NOTIFY(Name, Record)                                                                                       \
    void PvPPhotonSubject::Name(const Record& data)                                                                    \
    {                                                                                                                  \
        returnObserver([copy = data](PvPPhotonObserver& observer) { observer.Name(copy); });                           \
    }
#define QVN_NOTIFY_EMPTY(Name)                                                                                         \
    void PvPPhotonSubject::Name()                                                                                      \
    {                                                                                                                  \
        returnObserver([](PvPPhotonObserver& observer) { observer.Name(); });                                          \
    }

// Each entry defines the subject's method and calls the observer's method of the same name, so a
// new notification needs that name in both classes, an entry here and a callback bound in
// `initListener`.
QVN_NOTIFY(onReceiveHunterAttackSuccess, ReceivePvPAttackSuccessData)
QVN_NOTIFY(onReceiveHunterDefenceAnime, ReceiveMotionData)
QVN_NOTIFY(onReceiveEnemyAttackStart, ReceiveEnemyMotionData)
QVN_NOTIFY(onReceiveHunterAttackStart, ReceiveMotionData)
QVN_NOTIFY(onReceiveHunterDamage, ReceiveHunterDamageData)
QVN_NOTIFY(onReceiveHunterUpdated, ReceiveHunterUpdatedData)
QVN_NOTIFY(onReceiveHunterStatusUpdate, ReceiveHunterData)
QVN_NOTIFY(onReceiveMonsterStatusUpdate, ReceiveMonsterData)
QVN_NOTIFY_EMPTY(onReceiveQuestLoadComplete)
QVN_NOTIFY_EMPTY(onReceiveQuestReady)
QVN_NOTIFY(onReceiveQuestPvPStart, ReceiveStartData)
QVN_NOTIFY(onReceivePvPEnd, ReceivePvPBattleEndData)
QVN_NOTIFY(onReceiveHunterSkillResult, ReceiveHunterSkillResultData)
QVN_NOTIFY(onReceivePvPReceiveDamage, ReceivePvPReceiveDamageData)
QVN_NOTIFY(onReceiveUsingPotion, ReceiveUsingPotion)
QVN_NOTIFY(onReceiveHunterSkillAnimation, ReceiveHunterSkillAnimation)
QVN_NOTIFY(onReceiveHunterSkillChargeLevel, ReceiveHunterSkillChargeLevel)
QVN_NOTIFY_EMPTY(onReceiveEnemyAttackPreStart)
QVN_NOTIFY(onReceiveSummonRecastTimeUpdate, ReceiveSummonRecastTimeUpdate)
QVN_NOTIFY(onReceiveContinueTimeUpdate, ReceiveContinueTimeUpdate)
QVN_NOTIFY(onReceivePvPMatchingReadyUpdate, ReceivePvPMacthingReadyData)
QVN_NOTIFY_EMPTY(onReceivePvPHunterDisconnected)

#undef QVN_NOTIFY
#undef QVN_NOTIFY_EMPTY

void PvPPhotonSubject::onReceiveElapsedTime(int seconds)
{
    returnObserver([seconds](PvPPhotonObserver& observer) { observer.onReceiveElapsedTime(seconds); });
}

// Written out because the macros take one record or none, while this notification has three
// arguments.
void PvPPhotonSubject::onReceiveChatMessage(int positionNo, int playerId, const PhotonMessageDto& message)
{
    returnObserver([positionNo, playerId, message](PvPPhotonObserver& observer) {
        observer.onReceiveChatMessage(positionNo, playerId, message);
    });
}

PvPPhotonController* PvPPhotonController::getInstance()
{
    // Assigned anew between games: the room that the earlier game joined is none of the next one's.
    static PvPPhotonController* const instance = &Helper::ProcessReset::add(*new PvPPhotonController);
    return instance;
}

// The facade's pointer is fetched once and kept, so the controller relies on the facade staying at
// the same address.
PvPPhotonController::PvPPhotonController() : _photon(PhotonManager::getInstance()) {}

void PvPPhotonController::initListener()
{
    PhotonManager& photon = *_photon;
    PvPPhotonSubject* subject = PvPPhotonSubject::getInstance();
    photon.startHandleEvent();
    // `joinedRoomId` is empty until this handler first runs. Leaving a room does not clear it
    // here, so it tells which room was joined last, not whether the client is still inside.
    photon.setOnStateJoined([this] { _joinedRoomId = _photon->getCurrentlyJoinedRoomId(); });

    // Turns a subject method into a callback for whatever record type that method takes; a
    // callback with another record type fails to compile. The subject is captured by value because
    // the callbacks outlive this function.
    const auto to = [subject](auto notify) {
        return [subject, notify](const auto& data) { (subject->*notify)(data); };
    };
    photon.pvpAttackSuccessCallback = to(&PvPPhotonSubject::onReceiveHunterAttackSuccess);
    photon.hunterDefenceAnimeCallback = to(&PvPPhotonSubject::onReceiveHunterDefenceAnime);
    photon.enemyAttackStartCallback = to(&PvPPhotonSubject::onReceiveEnemyAttackStart);
    photon.hunterAttackStartCallback = to(&PvPPhotonSubject::onReceiveHunterAttackStart);
    photon.hunterDamageCallback = to(&PvPPhotonSubject::onReceiveHunterDamage);
    photon.questStartCallback = to(&PvPPhotonSubject::onReceiveQuestPvPStart);
    // The facade's position map is refreshed first, so observers that ask the facade about
    // positions while handling the update meet the new hunters. Capturing `photon` by reference is
    // valid after this function returns, as it refers to the facade itself and not to a local.
    photon.hunterUpdatedCallback = [subject, &photon](const ReceiveHunterUpdatedData& data) {
        photon.setRoomPositionNoAndPositionNoMap(data.hunters);
        subject->onReceiveHunterUpdated(data);
    };
    photon.hunterStatusUpdateCallback = to(&PvPPhotonSubject::onReceiveHunterStatusUpdate);
    photon.monsterStatusUpdateCallback = to(&PvPPhotonSubject::onReceiveMonsterStatusUpdate);
    // This callback and the next two deliver an int that no observer receives, so it is dropped
    // here.
    photon.questLoadCompleteCallback = [subject](int) { subject->onReceiveQuestLoadComplete(); };
    photon.questReadyCallback = [subject](int) { subject->onReceiveQuestReady(); };
    photon.pvpHunterDisconnectedCallback = [subject](int) { subject->onReceivePvPHunterDisconnected(); };
    photon.pvpEndCallback = to(&PvPPhotonSubject::onReceivePvPEnd);
    photon.hunterSkillResultCallback = to(&PvPPhotonSubject::onReceiveHunterSkillResult);
    // Chat arrives as text and is parsed once for all observers. Text that `toDto` rejects ends
    // here without a notification.
    photon.chatMessageCallback = [subject](const ReceiveChatMessageData& data) {
        PhotonMessageDto message;
        if (Model::Dto::DtoHelper::toDto(data.text, message))
            subject->onReceiveChatMessage(data.positionNo, data.playerId, message);
    };
    photon.elapsedTimeCallback = [subject](const ReceiveElapsedTimeData& data) {
        subject->onReceiveElapsedTime(data.seconds);
    };
    photon.usingPotionCallback = to(&PvPPhotonSubject::onReceiveUsingPotion);
    photon.hunterSkillAnimationCallback = to(&PvPPhotonSubject::onReceiveHunterSkillAnimation);
    photon.hunterSkillChargeLevelCallback = to(&PvPPhotonSubject::onReceiveHunterSkillChargeLevel);
    photon.enemyAttackPreStartCallback = [subject] { subject->onReceiveEnemyAttackPreStart(); };
    photon.summonRecastTimeUpdateCallback = to(&PvPPhotonSubject::onReceiveSummonRecastTimeUpdate);
    photon.continueTimeUpdateCallback = to(&PvPPhotonSubject::onReceiveContinueTimeUpdate);
    photon.pvpMatchingReadyUpdateCallback = to(&PvPPhotonSubject::onReceivePvPMatchingReadyUpdate);
    // A closed duel reaches its listeners through the facade's own signal.
    photon.systemEventCallback = [](uint8_t) {};
    photon.pvpReceiveDamageCallback = to(&PvPPhotonSubject::onReceivePvPReceiveDamage);
}

void PvPPhotonController::sendVoice(const PhotonMessageDto& message)
{
    _photon->sendChatMessage(Model::Dto::DtoHelper::toString(message));
}

// Every sender holds a pointer to the same facade, so several senders share one connection. The
// methods below forward values as given, without checking ranges or whether a room is joined.
PvPBattleSender::PvPBattleSender() : _photon(PhotonManager::getInstance()) {}

void PvPBattleSender::sendHunterAttackStart(int state)
{
    _photon->sendHunterAttackStart(state);
}

void PvPBattleSender::sendHunterDefenceAnime(int motion)
{
    _photon->sendHunterDefenceAnime(motion);
}

void PvPBattleSender::sendHunterAttackSuccess(int state, int stamina)
{
    _photon->sendHunterAttackSuccess(state, stamina);
}

void PvPBattleSender::sendHunterSkillStart(int chargeLevel)
{
    _photon->sendHunterSkillStart(chargeLevel);
}

void PvPBattleSender::sendFetchHunterData()
{
    _photon->sendFetchHunterData();
}

void PvPBattleSender::sendChatMessage(const std::string& text)
{
    // Sent as it stands, unlike `sendVoice`, which serialises a message first. For a receiver's
    // chat callback to pass it on, the text must already be in the form that `toDto` reads.
    _photon->sendChatMessage(text);
}

void PvPBattleSender::sendHunterSkillAnimation(HunterSkillAnimationType type)
{
    _photon->sendHunterSkillAnimation(type);
}

void PvPBattleSender::sendHunterSkillChargeLevel(int level)
{
    _photon->sendHunterSkillChargeLevel(level);
}

void PvPBattleSender::sendPvPHunterDefenceCheck(int attackerState, int guardResult, int stamina,
                                                PvPHunterDefenceCheckAttackType type, int chargeLevel)
{
    _photon->sendPvPHunterDefenceCheck(attackerState, guardResult, stamina, type, chargeLevel);
}

void PvPVoiceHelper::play(int position, const PhotonMessageDto& message)
{
    // Both tests are needed: the type may say Voice while the payload is absent, and the payload
    // is dereferenced below.
    if (message.type != PhotonMessageDto::Voice || !message.voice)
        return;
    // Any position other than 0 and 1 falls through to `OtherVoice4`, so an unexpected number
    // still plays.
    constexpr int Opponent = 0, Own = 1;
    const auto player = position == Opponent ? SoundController::OtherVoice1
                        : position == Own    ? SoundController::OwnVoice
                                             : SoundController::OtherVoice4;
    // The voice picks the sheet and the phrase the entry in it: voiceId 12 with phraseId 3 plays
    // entry 3 of "Voice_Sheet_12".
    SoundController::getInstance()->PlayVoice(player, "Voice_Sheet_" + std::to_string(message.voice->voiceId),
                                              int(message.voice->phraseId));
}

} // namespace QVN::PvP
