// The numbers and formulas of a fight. A monster of a given level is made for a "fair" hunter of that level: a party
// of four such hunters fells a small monster in about a quarter of a minute and a boss in under one.
#pragma once

#include "server/rooms/battle/Combatants.h"

#include <span>

namespace server::rooms::balance {

inline constexpr float kSpread = 0.1f; ///< Damage varies by this share either way.
inline constexpr float kCriticalFactor = 1.5f;
inline constexpr float kStatusFactor = 1.3f;
inline constexpr float kShortestStatusSeconds = 1;
inline constexpr float kHunterTickShare = 0.02f;
inline constexpr float kMonsterTickShare = 0.004f;

/// What gets through a plain guard. Nothing gets through a just guard.
inline constexpr float kGuardedShare = 0.3f;
inline constexpr float kPotionShare = 0.5f;
inline constexpr int kPotions = 5;
/// The hit points of a fallen player whose party wins the wave.
inline constexpr float kRescueShare = 0.3f;
/// The part of its maximum that a monster's heal restores for each unit of power.
inline constexpr float kMonsterHealShare = 0.04f;

inline constexpr float kStunPoints = 100;
inline constexpr float kJustGuardStunPoints = 15;
inline constexpr float kHunterStunSeconds = 2.5f;

inline constexpr float kGaugePerCoefficient = 260;
inline constexpr int kGaugePerSkillLevel = 500;
/// By guard result: a well-timed guard pays best.
inline constexpr int kGaugePerHitTaken[] = {300, 400, 1000};

/// Helpers join with less than a full gauge, so that most bursts end in a link attack.
inline constexpr int kHelperBurstGauge = 5000;
/// In plain attacks.
inline constexpr float kBurstPower = 7;
inline constexpr float kLinkPowerPerHunter = 3;

int monsterHp(const QuestWave& wave, size_t partySize);
/// The shares of its hit points below which a monster flies into a rage.
std::span<const float> rageThresholds(const QuestWave& wave);
float stunThreshold(const Dto::MonsterDto& monster, int earlierStuns);

float comboRatio(int combo);
float criticalChance(const Hunter& hunter);
/// What charging and the skill's level make of its power.
float skillFactor(const Hunter& hunter, int chargeLevel);

/// The damage of an attack of power 1, before chance has its say.
float damageToMonster(const Hunter& hunter, const Monster& monster, const BattleMasters& masters);
float damageToHunter(const Monster& monster, const Hunter& hunter);

} // namespace server::rooms::balance
