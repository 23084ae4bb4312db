// How every duel screen hears the room: one subject that the facade's callbacks feed, and observers that enter its list
// when they are made and leave it when they are destroyed. Beside it, the senders of chat, voice and battle operations.
#pragma once

#include "game/realtime/PhotonMessageDto.h"
#include "game/realtime/ReceiveData.h"

#include <functional>
#include <string>
#include <vector>

namespace QVN {
class PhotonManager;
}

namespace QVN::PvP {

/// Who raised a notification. Only the room does.
enum class PvPSenderType : int { Room = 0 };

/// Every handler does nothing unless overridden.
class PvPPhotonObserver {
public:
    PvPPhotonObserver();
    PvPPhotonObserver(const PvPPhotonObserver&) = delete;
    PvPPhotonObserver& operator=(const PvPPhotonObserver&) = delete;
    virtual ~PvPPhotonObserver();

    virtual void receive(PvPSenderType) {}
    virtual void onReceiveHunterAttackSuccess(const Photon::ReceivePvPAttackSuccessData&) {}
    virtual void onReceiveHunterDefenceAnime(const Photon::ReceiveMotionData&) {}
    virtual void onReceiveEnemyAttackStart(const Photon::ReceiveEnemyMotionData&) {}
    virtual void onReceiveHunterAttackStart(const Photon::ReceiveMotionData&) {}
    virtual void onReceiveHunterDamage(const Photon::ReceiveHunterDamageData&) {}
    virtual void onReceiveHunterUpdated(const Photon::ReceiveHunterUpdatedData&) {}
    virtual void onReceiveHunterStatusUpdate(const Photon::ReceiveHunterData&) {}
    virtual void onReceiveMonsterStatusUpdate(const Photon::ReceiveMonsterData&) {}
    virtual void onReceiveQuestLoadComplete() {}
    virtual void onReceiveQuestReady() {}
    virtual void onReceiveQuestPvPStart(const Photon::ReceiveStartData&) {}
    virtual void onReceivePvPEnd(const Photon::ReceivePvPBattleEndData&) {}
    virtual void onReceiveHunterSkillResult(const Photon::ReceiveHunterSkillResultData&) {}
    virtual void onReceiveChatMessage(int /*positionNo*/, int /*playerId*/, const Model::Dto::PhotonMessageDto&) {}
    virtual void onReceivePvPReceiveDamage(const Photon::ReceivePvPReceiveDamageData&) {}
    virtual void onReceiveElapsedTime(int /*seconds*/) {}
    virtual void onReceiveUsingPotion(const Photon::ReceiveUsingPotion&) {}
    virtual void onReceiveHunterSkillAnimation(const Photon::ReceiveHunterSkillAnimation&) {}
    virtual void onReceiveHunterSkillChargeLevel(const Photon::ReceiveHunterSkillChargeLevel&) {}
    virtual void onReceiveEnemyAttackPreStart() {}
    virtual void onReceiveSummonRecastTimeUpdate(const Photon::ReceiveSummonRecastTimeUpdate&) {}
    virtual void onReceiveContinueTimeUpdate(const Photon::ReceiveContinueTimeUpdate&) {}
    virtual void onReceivePvPBattleEnded(bool) {}
    virtual void onReceivePvPMatchingReadyUpdate(const Photon::ReceivePvPMacthingReadyData&) {}
    virtual void onReceivePvPHunterDisconnected() {}
};

/// The one subject. Observers hear each notification in the order they were made; one made during a notification
/// hears it too, and one destroyed during it hears no more.
class PvPPhotonSubject {
public:
    static PvPPhotonSubject* getInstance();

    void returnObserver(const std::function<void(PvPPhotonObserver&)>& function);

    void onReceiveHunterAttackSuccess(const Photon::ReceivePvPAttackSuccessData& data);
    void onReceiveHunterDefenceAnime(const Photon::ReceiveMotionData& data);
    void onReceiveEnemyAttackStart(const Photon::ReceiveEnemyMotionData& data);
    void onReceiveHunterAttackStart(const Photon::ReceiveMotionData& data);
    void onReceiveHunterDamage(const Photon::ReceiveHunterDamageData& data);
    void onReceiveHunterUpdated(const Photon::ReceiveHunterUpdatedData& data);
    void onReceiveHunterStatusUpdate(const Photon::ReceiveHunterData& data);
    void onReceiveMonsterStatusUpdate(const Photon::ReceiveMonsterData& data);
    void onReceiveQuestLoadComplete();
    void onReceiveQuestReady();
    void onReceiveQuestPvPStart(const Photon::ReceiveStartData& data);
    void onReceivePvPEnd(const Photon::ReceivePvPBattleEndData& data);
    void onReceiveHunterSkillResult(const Photon::ReceiveHunterSkillResultData& data);
    void onReceiveChatMessage(int positionNo, int playerId, const Model::Dto::PhotonMessageDto& message);
    void onReceivePvPReceiveDamage(const Photon::ReceivePvPReceiveDamageData& data);
    void onReceiveElapsedTime(int seconds);
    void onReceiveUsingPotion(const Photon::ReceiveUsingPotion& data);
    void onReceiveHunterSkillAnimation(const Photon::ReceiveHunterSkillAnimation& data);
    void onReceiveHunterSkillChargeLevel(const Photon::ReceiveHunterSkillChargeLevel& data);
    void onReceiveEnemyAttackPreStart();
    void onReceiveSummonRecastTimeUpdate(const Photon::ReceiveSummonRecastTimeUpdate& data);
    void onReceiveContinueTimeUpdate(const Photon::ReceiveContinueTimeUpdate& data);
    void onReceivePvPMatchingReadyUpdate(const Photon::ReceivePvPMacthingReadyData& data);
    void onReceivePvPHunterDisconnected();

    // For tests alone: what a process that plays several games in a row does between them.

    /// Ends a walk that the earlier game left unfinished; the observers that still live stay.
    void forgetTheGame();
    /// The places in the list, also those kept for observers that left during a walk.
    size_t observerPlaces() const { return _observers.size(); }

private:
    friend class PvPPhotonObserver;
    PvPPhotonSubject() = default;

    void _add(PvPPhotonObserver* observer) { _observers.push_back(observer); }
    void _remove(PvPPhotonObserver* observer);

    std::vector<PvPPhotonObserver*> _observers; ///< Null where one left during a walk.
    int _walking = 0;
};

/// Plugs the subject into the facade, and sends the room's chat.
class PvPPhotonController {
public:
    static PvPPhotonController* getInstance();
    PvPPhotonController();

    /// Replaces whatever the facade's callbacks were bound to.
    void initListener();
    /// Voice and text alike travel as the chat's JSON text.
    void sendVoice(const Model::Dto::PhotonMessageDto& message);

    const std::string& joinedRoomId() const { return _joinedRoomId; }

private:
    PhotonManager* _photon;
    std::string _joinedRoomId;
};

/// The battle's sending front: one call for each operation that a hunter's action makes.
class PvPBattleSender {
public:
    PvPBattleSender();

    void sendHunterAttackStart(int state);
    /// A GuardMotion.
    void sendHunterDefenceAnime(int motion);
    void sendHunterAttackSuccess(int state, int stamina);
    void sendHunterSkillStart(int chargeLevel);
    void sendFetchHunterData();
    void sendChatMessage(const std::string& text);
    void sendHunterSkillAnimation(Photon::HunterSkillAnimationType type);
    void sendHunterSkillChargeLevel(int level);
    /// The attacker's charge level is 0 for a normal attack.
    void sendPvPHunterDefenceCheck(int attackerState, int guardResult, int stamina,
                                   Photon::PvPHunterDefenceCheckAttackType type, int chargeLevel);

private:
    PhotonManager* _photon;
};

namespace PvPVoiceHelper {

/// Plays the phrase of a voice message; `position` is a PvPMatchingRoomPosition. Any other message plays nothing.
void play(int position, const Model::Dto::PhotonMessageDto& message);

} // namespace PvPVoiceHelper

} // namespace QVN::PvP
