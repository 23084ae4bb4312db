// What a game logic is handed: frames, the player's buttons and the battle's events. `position` is a battle position.
#pragma once

#include "game/features/battle/logic/BattleRecords.h"
#include "game/records/RoomProtocol.h"

#include <functional>

namespace QVN {

namespace Model::Dto {
struct PhotonMessageDto;
}

class BattleBaseGameLogic {
public:
    using Hunter = Model::Entity::BattleHunterEntity;
    using HunterDiff = Model::Entity::BattleHunterEntityDiff;
    using MonsterDiff = Model::Entity::BattleMonsterEntityDiff;
    using BurstResults = std::vector<Model::Entity::BurstUpdateEntity>;

    virtual ~BattleBaseGameLogic() = default;

    virtual void update(float dt) = 0;
    virtual void attackButtonOnTouchBegan() = 0;
    virtual void attackButtonOnTouchEnded() = 0;
    virtual void guardButtonOnTouchBegan() = 0;
    virtual void guardButtonOnTouchEnded() = 0;
    virtual void skillButtonOnTouchBegan() = 0;
    virtual void skillButtonOnTouchEnded() = 0;
    virtual void hissatsuButtonOnTouchBegan() = 0;
    /// Takes the function that forgets which buttons are held.
    virtual void setButtonReset(const std::function<void()>& reset) = 0;

    virtual void onReceiveQuestStart(int /*position*/) {}
    virtual void onReceiveQuestEnd(int /*position*/, Photon::EndState) {}
    virtual void onReceiveHunterAttackStart(int /*position*/, int /*state*/) {}
    virtual void onReceiveHunterAttackSuccess(int /*position*/, int /*state*/, int /*comboCount*/, float /*comboRatio*/,
                                              int /*targetEnemy*/, int /*stamina*/, int, const HunterDiff&,
                                              const MonsterDiff&)
    {
    }
    virtual void onReceiveHunterDefenseAnime(int /*position*/, int /*kind*/) {}
    virtual void onReceiveHunterDamage(int /*position*/, int /*guardResult*/, int /*stamina*/, int /*actionId*/,
                                       int /*hitIndex*/, int /*comboCount*/, const HunterDiff&)
    {
    }
    virtual void onReceiveEnemyAttackStart(int /*actionId*/, const std::vector<int>& /*targets*/) {}
    virtual void onReceiveHunterSkillResult(int /*position*/, int /*skillId*/, int, int /*targetEnemy*/, int,
                                            const std::map<int, HunterDiff>&, const MonsterDiff&, int)
    {
    }
    virtual void onReceiveHunterStatusUpdate(int /*position*/, const HunterDiff&) {}
    virtual void onReceiveBurst(int /*phase*/, int /*position*/, const std::vector<int>& /*joined*/,
                                int /*remainingSeconds*/, const BurstResults&, float)
    {
    }
    virtual void onReceiveMonsterStatusUpdate(int /*position*/, const MonsterDiff&) {}
    virtual void onReceiveNextQuest(int /*wave*/) {}
    virtual void onReceiveQuestReady() {}
    virtual void onReceiveChatMessage(int /*position*/, const Model::Dto::PhotonMessageDto&) {}
    virtual void onReceiveElapsedTime(int /*seconds*/) {}
    virtual void onReceiveQuestContinue(int /*position*/, const std::map<int, Hunter>&) {}
    virtual void onReceiveUsingPotion(int /*position*/, const std::map<int, HunterDiff>&) {}
    virtual void onReceiveHunterSkillAnimation(int /*position*/, int /*type*/) {}
    virtual void onReceiveHunterSkillChargeLevel(int /*position*/, int /*level*/) {}
    virtual void onReceiveEnemyAttackPreStart() {}
    virtual void onReceiveSummonRecastTimeUpdate(int /*position*/, const std::map<int, int>&) {}
    virtual void onReceiveContinueTimeUpdate(int /*position*/, int /*time*/) {}
    virtual void onSceneStart() {}
    virtual void setOnSceneEnd(std::function<void(Photon::EndState)>) {}
};

} // namespace QVN
