// The switchboard between a battle and whatever decides it, so that nothing else knows whether it plays against a room
// or against the tutorial's script. Actions go in through the send operations; events come out of the listeners.
#pragma once

#include "game/base/Singleton.h"
#include "game/features/battle/logic/BattleBaseBattleLogic.h"

namespace QVN {

// Calls go down to the installed logic through `_forward`, and events come back up because
// `_install` relays the logic's listeners to the ones inherited here. Receivers therefore set
// their listeners on this object once and keep them when the logic is exchanged. An event whose
// listener is empty here is dropped.
class BattleManager : public Helper::Singleton<BattleManager>, public BattleListeners {
public:
    // A further kind also needs a branch in `initWithBattleType`; without it the type changes
    // while the earlier logic stays installed.
    enum class BattleType : int { Quest, Tutorial };

    /// Replaces the logic of the previous battle. The listeners stay.
    void initWithBattleType(BattleType type);
    // Says `Quest` before the first `initWithBattleType` as well, so it does not tell whether a
    // logic is installed.
    BattleType getBattleType() const { return _battleType; }
    bool isTutorial() const { return _battleType == BattleType::Tutorial; }
    /// For whoever has set listeners, before it goes.
    void clearListeners() { static_cast<BattleListeners&>(*this) = {}; }

    // For tests alone: what a process that plays several games in a row does between them.

    /// The earlier game's listeners. The logic stays until the next battle replaces it.
    void forgetTheGame() { clearListeners(); }

    // Handed to the logic. Without one they do nothing.

    void startHandleEvent() { _forward(&Logic::startHandleEvent); }
    void stopHandleEvent() { _forward(&Logic::stopHandleEvent); }
    void run(float dt) { _forward(&Logic::run, dt); }
    // Reaches the logic alone, which stays installed; emptying the listeners held here is the work
    // of `clearListeners`.
    void clear() { _forward(&Logic::clear); }
    // Unlike the listeners, the state callbacks are not kept here. They go to the logic installed
    // at that moment, so they have to be set after `initWithBattleType`, and again for each new
    // battle.
    void setOnStateConnected(const std::function<void()>& callback) { _forward(&Logic::setOnStateConnected, callback); }
    void setOnStateJoined(const std::function<void()>& callback) { _forward(&Logic::setOnStateJoined, callback); }
    void setOnStateJoinError(const std::function<void()>& callback) { _forward(&Logic::setOnStateJoinError, callback); }
    void setOnStateLeft(const std::function<void()>& callback) { _forward(&Logic::setOnStateLeft, callback); }
    void setOnStateDisconnected(const std::function<void()>& callback)
    {
        _forward(&Logic::setOnStateDisconnected, callback);
    }

    // Nothing is queued: an action sent before a logic is installed is lost.
    void sendHunterAttackStart(int position, int state) { _forward(&Logic::sendHunterAttackStart, position, state); }
    void sendHunterDefenceAnime(int position, int kind) { _forward(&Logic::sendHunterDefenceAnime, position, kind); }
    void sendHunterDefenceCheck(int position, int actionId, int guardResult, int stamina, int hitIndex)
    {
        _forward(&Logic::sendHunterDefenceCheck, position, actionId, guardResult, stamina, hitIndex);
    }
    void sendQuestLoseEvent(int flag) { _forward(&Logic::sendQuestLoseEvent, flag); }
    void sendHunterAttackSuccess(int position, int state, int stamina)
    {
        _forward(&Logic::sendHunterAttackSuccess, position, state, stamina);
    }
    void sendQuestStart() { _forward(&Logic::sendQuestStart); }
    void sendQuestLoadComplete() { _forward(&Logic::sendQuestLoadComplete); }
    void sendQuestReady() { _forward(&Logic::sendQuestReady); }
    void sendHunterSkillStart(int position, int skillLevel)
    {
        _forward(&Logic::sendHunterSkillStart, position, skillLevel);
    }
    void sendFetchHunterData() { _forward(&Logic::sendFetchHunterData); }
    void sendChatMessage(int position, const std::string& text) { _forward(&Logic::sendChatMessage, position, text); }
    void sendBurstRequest(int position, int kind) { _forward(&Logic::sendBurstRequest, position, kind); }
    void sendUsingPotion(int position, int value) { _forward(&Logic::sendUsingPotion, position, value); }
    void sendHunterSkillAnimation(int position, Photon::HunterSkillAnimationType type)
    {
        _forward(&Logic::sendHunterSkillAnimation, position, type);
    }
    void sendHunterSkillChargeLevel(int position, int level)
    {
        _forward(&Logic::sendHunterSkillChargeLevel, position, level);
    }
    void sendGameSpeedChange(float factor) { _forward(&Logic::sendGameSpeedChange, factor); }

    // The four queries return an empty value without a logic: 0, 0, false and an empty string. A
    // caller can't tell these from real answers, so position 0 or "not a CPU" means something only
    // once a battle is installed.
    int getCurrentPlayerPhotonRoomPositionNo(int position)
    {
        return _forward(&Logic::getCurrentPlayerPhotonRoomPositionNo, position);
    }
    int getJoinedPlayerNum() { return _forward(&Logic::getJoinedPlayerNum); }
    bool isCPU(int position) { return _forward(&Logic::isCPU, position); }
    std::string getCurrentlyJoinedRoomId() { return _forward(&Logic::getCurrentlyJoinedRoomId); }

    // From here on the base class supplies empty bodies, so these calls have an effect only if the
    // installed logic overrides them.
    void sendHunterAnimationEnd(int position, int state) { _forward(&Logic::sendHunterAnimationEnd, position, state); }
    void sendEnemyAttackAvatar(const EnemyAttackInfo& hit) { _forward(&Logic::sendEnemyAttackAvatar, hit); }
    void sendEventForTutorial(TutorialSendEvent event) { _forward(&Logic::sendEventForTutorial, event); }
    void attackButtonOnTouchBegan() { _forward(&Logic::attackButtonOnTouchBegan); }
    void attackButtonOnTouchEnded() { _forward(&Logic::attackButtonOnTouchEnded); }
    void guardButtonOnTouchBegan() { _forward(&Logic::guardButtonOnTouchBegan); }
    void guardButtonOnTouchEnded() { _forward(&Logic::guardButtonOnTouchEnded); }
    void skillButtonOnTouchBegan() { _forward(&Logic::skillButtonOnTouchBegan); }
    void skillButtonOnTouchEnded() { _forward(&Logic::skillButtonOnTouchEnded); }
    void hissatsuButtonOnTouchBegan() { _forward(&Logic::hissatsuButtonOnTouchBegan); }
    void tappedScreen() { _forward(&Logic::tappedScreen); }

private:
    using Logic = BattleBaseBattleLogic;

    // `Parameters` comes from the operation and `Arguments` from the call, deduced apart so that
    // ordinary conversions still apply between them. Arguments travel as const references, so an
    // operation that takes a non-const reference would not compile here.
    template <class Result, class... Parameters, class... Arguments>
    Result _forward(Result (Logic::*operation)(Parameters...), const Arguments&... arguments)
    {
        // The call through the member pointer is still virtual and reaches the override of the
        // installed logic. `Result()` is valid for `void` too, which lets one template serve both
        // actions and queries.
        return _logic ? ((*_logic).*operation)(arguments...) : Result();
    }

    void _install(std::unique_ptr<Logic> logic);

    // Assigned after `_install` returns, so during the logic's `init` it still names the previous
    // battle's type.
    BattleType _battleType = BattleType::Quest;
    // Null until the first battle. As a member it is destroyed before the inherited listeners, to
    // which its relays hold a reference.
    std::unique_ptr<Logic> _logic;
};

} // namespace QVN
