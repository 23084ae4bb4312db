// What a battle can be told, by the room or by the tutorial's script. Any of these may be empty.
#pragma once

#include "game/realtime/ReceiveData.h"

#include <functional>

namespace QVN {

namespace ViewModel {
struct TutorialBattleData;
}

struct BattleListeners {
    template <class Record>
    using Listener = std::function<void(const Record&)>;

    std::function<void(int position)> questLoadCompleteListener;
    std::function<void(int position)> questReadyListener;
    std::function<void(int wave)> nextQuestListener;
    std::function<void(int playerId)> hostDisconnectedListener;
    Listener<Photon::ReceiveStartData> questStartListener;
    Listener<Photon::ReceiveQuestEndData> questEndListener;
    Listener<Photon::ReceiveMotionData> hunterDefenceAnimeListener;
    Listener<Photon::ReceiveMotionData> hunterAttackStartListener;
    Listener<Photon::ReceiveEnemyMotionData> enemyAttackStartListener;
    Listener<Photon::ReceiveHunterDamageData> hunterDamageListener;
    Listener<Photon::ReceiveHunterAttackSuccessData> hunterAttackSuccessListener;
    Listener<Photon::ReceiveHunterSkillResultData> hunterSkillResultListener;
    Listener<Photon::ReceiveHunterUpdatedData> hunterUpdatedListener;
    Listener<Photon::ReceiveChatMessageData> chatMessageListener;
    Listener<Photon::ReceiveBurstData> burstListener;
    Listener<Photon::ReceiveHunterData> hunterStatusUpdateListener;
    Listener<Photon::ReceiveMonsterData> monsterStatusUpdateListener;
    Listener<Photon::ReceiveElapsedTimeData> elapsedTimeListener;
    /// Here the hunters are keyed by battle position.
    Listener<Photon::ReceiveQuestContinueData> questContinueListener;
    Listener<Photon::ReceiveUsingPotion> usingPotionListener;
    Listener<Photon::ReceiveHunterSkillAnimation> hunterSkillAnimationListener;
    Listener<Photon::ReceiveHunterSkillChargeLevel> hunterSkillChargeLevelListener;
    std::function<void()> enemyAttackPreStartListener;
    Listener<Photon::ReceiveBringInItemData> bringInItemListener;
    Listener<Photon::ReceiveSummonRecastTimeUpdate> summonRecastTimeUpdateListener;
    Listener<Photon::ReceiveContinueTimeUpdate> continueTimeUpdateListener;
    std::function<void(uint8_t kind)> systemEventListener;

    // The tutorial only
    Listener<ViewModel::TutorialBattleData> tutorialViewUpdateListener;
    std::function<void(bool visible)> tutorialNextArrowListener;
    std::function<void()> tutorialModalListener;

    /// Makes each of these call its namesake of `target`, whatever that is at the time.
    void relayTo(BattleListeners& target);
};

} // namespace QVN
