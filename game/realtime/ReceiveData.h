// What the real-time facade hands to its receive callbacks. `positionNo` is the sender's place in the local order of
// the battle (0 is the own hunter); `playerId` is the sender's room player number. A value that the room left out is
// -1. Members named after a key are passed on without meaning anything to the client.
#pragma once

#include "game/realtime/BattleEntities.h"
#include "game/records/RoomProtocol.h"

#include <string>
#include <vector>

namespace QVN::Photon {

using HunterMap = std::map<int, Model::Entity::BattleHunterEntity>;
using HunterDiffMap = std::map<int, Model::Entity::BattleHunterEntityDiff>;

struct ReceiveMotionData {
    int positionNo = 0;
    int motion = 0; ///< The attack step, or a GuardMotion.
};

struct ReceiveEnemyMotionData {
    int actionId = 0;
    std::vector<int> targets; ///< Position numbers.
};

struct ReceiveHunterDamageData {
    int positionNo = 0;
    int guardResult = 0;
    int stamina = 0;
    int actionId = 0;
    int hitIndex = 0;
    int comboCount = 0;
    Model::Entity::BattleHunterEntityDiff hunterDiff;
};

struct ReceiveHunterAttackSuccessData {
    int positionNo = 0;
    int motion = 0;
    int comboCount = 0;
    float comboRatio = 0;
    int hitKind = 0; ///< 1 for a critical hit.
    Model::Entity::BattleHunterEntityDiff hunterDiff;
    Model::Entity::BattleMonsterEntityDiff monsterDiff;
    int stamina = 0;
    int key9 = 0;
};

struct ReceiveStartData {
    int positionNo = 0;
    int key11 = 0;
    int key12 = 0;
    std::vector<int> keys21To25;
    int key30 = 0;
    int key41 = 0;
    int key42 = 0;
};

struct ReceiveQuestEndData {
    int positionNo = 0;
    EndState endState = EndState::Cleared;
    int seconds = 0;
    int maxDamage = 0;
    int totalDamage = 0;
    int maxCombo = 0;
    int continueCount = 0;
    int potionCount = 0;
    int guardCheckCount = 0;
    int guardCount = 0;
    int justGuardCount = 0;
    int skillCount = 0;
    int burstCount = 0;
};

struct ReceiveHunterSkillResultData {
    int positionNo = 0;
    int skillId = 0;
    int category = 0; ///< Of the skill's first hit.
    int hitKind = 0;  ///< 1 for a critical hit.
    int key5 = 0;
    int key6 = 0;
    HunterDiffMap hunterDiffs; ///< By position number.
    Model::Entity::BattleMonsterEntityDiff monsterDiff;
};

struct ReceiveHunterUpdatedData {
    int localPlayerId = 0;
    int playerId = 0;
    HunterMap hunters; ///< By room player number.
};

struct ReceiveChatMessageData {
    int positionNo = 0;
    int playerId = 0;
    std::string text;
};

struct BurstData {
    int burstAttackId = 0;
    HunterMap hunters; ///< By position number.
    Model::Entity::BattleMonsterEntity monster;
    std::vector<int> participants; ///< Position numbers.
};

struct ReceiveBurstData {
    int positionNo = 0;
    int phase = 0;           ///< A BurstPhase.
    std::vector<int> joined; ///< Position numbers.
    int remainingSeconds = 0;
    float key3 = 0;
    std::vector<BurstData> bursts;
};

struct ReceiveHunterData {
    int positionNo = 0;
    Model::Entity::BattleHunterEntityDiff hunterDiff;
};

struct ReceiveMonsterData {
    int positionNo = 0;
    Model::Entity::BattleMonsterEntityDiff monsterDiff;
};

struct ReceiveElapsedTimeData {
    int positionNo = 0;
    int seconds = 0;
};

struct ReceiveQuestContinueData {
    int positionNo = 0;
    HunterMap hunters; ///< By room player number.
};

struct ReceiveUsingPotion {
    int positionNo = 0;
    HunterDiffMap hunterDiffs; ///< By position number.
};

struct ReceiveHunterSkillAnimation {
    int positionNo = 0;
    int type = 0; ///< A HunterSkillAnimationType.
};

struct ReceiveHunterSkillChargeLevel {
    int positionNo = 0;
    int level = 0;
};

struct ReceiveContinueTimeUpdate {
    int positionNo = 0;
    int seconds = 0;
};

struct ReceiveBringInItemData {
    int playerId = 0;
    int positionNo = 0;
    std::map<int, std::vector<int>> itemsByHunterId;
};

struct ReceiveSummonRecastTimeUpdate {
    int positionNo = 0;
    std::map<int, int> times;
};

struct ReceivePvPBattleEndData {
    int result = 0; ///< 0 or 1 with a winner, 2 for a draw.
    int winnerHunterId = 0;
    int key2 = 0;
};

struct ReceivePvPAttackSuccessData {
    int positionNo = 0;
    int key0 = 0;
    int key1 = 0;
};

struct ReceivePvPMacthingReadyData {
    int playerId = 0;
    int positionNo = 0;
    int ready = 0; ///< A PvPReadyType.
};

struct ReceivePvPReceiveDamageData {
    int positionNo = 0;
    Model::Entity::BattleHunterEntityDiff senderDiff;
    Model::Entity::BattleHunterEntityDiff opponentDiff;
    int key4 = 0;
    int stamina = 0;
    int key6 = 0;
    int key7 = 0;
    int key8 = 0;
    int senderFlinches = 0; ///< 1 when that hunter plays the damage motion.
    int opponentFlinches = 0;
};

} // namespace QVN::Photon
