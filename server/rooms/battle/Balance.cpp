/*
 * Works out hit points, thresholds and damage from the values passed in, and keeps no state.
 * Monsters are measured against the same growth curves from both sides: kFairAttack sets their hit
 * points, while kFairHp and kFairGuard set what their hits cost, so a change to a curve shifts
 * every level. The damage functions give the amount for power 1, to which the arena adds power,
 * luck, combo and critical hits.
 */
#include "server/rooms/battle/Balance.h"

#include "game/records/masters/ElementType.h"

#include <bit>

namespace server::rooms::balance {
namespace {

namespace Status = QVN::BuffDebuff;

/// A value of the fair hunter at level 1, and what each further level adds.
struct Growth {
    float first;
    float step;

    // Levels below 1 count as 1. A fair attack at level 11 is 60 + 6.5 * 10 = 125.
    float at(int level) const { return first + step * float(std::max(level, 1) - 1); }
};

constexpr Growth kFairAttack{60, 6.5f};
constexpr Growth kFairHp{420, 22};
constexpr Growth kFairGuard{40, 3.5f};

/// A monster's hit points in plain attacks, by boss rank, against a full party.
constexpr float kHitsToFell[] = {55, 120, 200};
constexpr float kHpShareOfEachHunter = 0.17f;
constexpr float kHpShareOfPlainHit = 0.09f;

/// Helpers support; the player should decide the fight.
constexpr float kHelperShare = 0.55f;
constexpr float kBaneFactor = 2;
constexpr float kBrokenWeaponShare = 0.5f;
// Lost for each broken piece, so all four armour bits cleared cost 60% of the guard.
constexpr float kBrokenArmourLoss = 0.15f;
constexpr float kStunnedMonsterFactor = 1.25f;
constexpr float kStunResistanceGained = 0.75f;

constexpr int kLongestCombo = 100;
constexpr float kRatioPerCombo = 0.003f;
constexpr float kBaseCriticalChance = 0.05f;
constexpr float kCriticalChanceFromLuck = 0.3f;
// The luck at which half of kCriticalChanceFromLuck is reached.
constexpr float kLuckForHalfOfThat = 60;
constexpr float kFactorPerCharge = 0.8f;
constexpr float kFactorPerSkillLevel = 0.05f;

constexpr uint8_t kWeaponBit = 0b000001;
constexpr uint8_t kArmourBits = 0b111100;

std::optional<size_t> elementIndex(int64_t elementId)
{
    // Ids count from 1 and indices from 0. An id outside the range, such as 0, means no element.
    return elementId >= 1 && elementId <= FighterData::kElements ? std::optional<size_t>(elementId - 1) : std::nullopt;
}

/// How much of a hunter's elemental attack gets through.
float weakness(const Monster& monster, size_t element)
{
    using namespace Dto::ElementType;
    // By the monster's own element.
    constexpr size_t kBane[] = {Water, Fire, Wind, Earth, Dark, Light, Dragon, Steel};
    float share = monster.has(Status::FirstElementDown + int(element)) ? kStatusFactor : 1;
    // The bane of the monster's element doubles the share and its own element halves it. With the
    // matching status as well, the bane reaches 1.3 * 2 = 2.6.
    if (const auto own = elementIndex(monster.row().element_id)) {
        if (element == kBane[*own])
            share *= kBaneFactor;
        else if (element == *own)
            share /= kBaneFactor;
    }
    return share;
}

} // namespace

int monsterHp(const QuestWave& wave, size_t partySize)
{
    const float hits = kHitsToFell[std::clamp<int>(wave.bossRank, 0, std::size(kHitsToFell) - 1)];
    const float missing = float(QVN::Photon::kQuestRoomSize) - float(partySize);
    // At level 11 and boss rank 1 a full party meets 125 * 120 = 15000 hit points, and one that
    // lacks two hunters about 9900.
    return int(kFairAttack.at(wave.level) * hits * (1 - kHpShareOfEachHunter * missing));
}

std::span<const float> rageThresholds(const QuestWave& wave)
{
    // Static, because the returned span points into these arrays after the call has ended.
    static constexpr float kOfBoss[] = {0.65f, 0.25f};
    static constexpr float kOfOthers[] = {0.4f};
    return wave.bossRank > 0 ? std::span<const float>(kOfBoss) : kOfOthers;
}

float stunThreshold(const Dto::MonsterDto& monster, int earlierStuns)
{
    // A coefficient of zero or less counts as 1. Each earlier stun adds 75 points for such a
    // monster, so after two it takes 250.
    return kStunPoints * (monster.stun_coef > 0 ? monster.stun_coef : 1) *
           (1 + kStunResistanceGained * float(earlierStuns));
}

float comboRatio(int combo)
{
    // A combo of 50 gives 1.15, and from 100 on it stays at 1.3.
    return 1 + kRatioPerCombo * float(std::min(combo, kLongestCombo));
}

float criticalChance(const Hunter& hunter)
{
    const float luck = float(std::max(hunter.data.luck, 0));
    // Luck has diminishing returns: none gives 0.05, 60 gives 0.2, and no amount reaches 0.35
    // before the statuses are applied.
    return (kBaseCriticalChance + kCriticalChanceFromLuck * luck / (luck + kLuckForHalfOfThat)) *
           hunter.factor(Status::LuckUp, Status::LuckDown);
}

float skillFactor(const Hunter& hunter, int chargeLevel)
{
    // Charge level 3 at skill level 5 gives 2.6 * 1.2 = 3.12.
    return (1 + kFactorPerCharge * float(chargeLevel - 1)) *
           (1 + kFactorPerSkillLevel * float(std::max(hunter.data.skillLevel, 1) - 1));
}

float damageToMonster(const Hunter& hunter, const Monster& monster, const BattleMasters& masters)
{
    float damage = float(hunter.data.attack);
    for (size_t element = 0; element < FighterData::kElements; ++element)
        damage += float(hunter.data.attackElement[element]) * weakness(monster, element);

    damage *= masters.damageCoefficient(monster.row().id, hunter.data.weaponType);
    damage *= hunter.factor(Status::AttackUp, Status::AttackDown) / monster.factor(Status::GuardUp, Status::GuardDown);
    if (!(hunter.data.intactGear & kWeaponBit))
        damage *= kBrokenWeaponShare;
    if (!monster.canAct())
        damage *= kStunnedMonsterFactor;
    return hunter.isPlaying() ? damage : damage * kHelperShare;
}

float damageToHunter(const Monster& monster, const Hunter& hunter)
{
    const int level = monster.wave().level;
    // The base comes from the wave's level and not from the monster's row: 420 * 0.09 = 37.8 at
    // level 1.
    float damage = kFairHp.at(level) * kHpShareOfPlainHit;
    float guard = float(hunter.data.guard);
    if (const auto element = elementIndex(monster.row().element_id)) {
        guard += float(hunter.data.defenceElement[*element]);
        if (hunter.has(Status::FirstElementDown + int(*element)))
            damage *= kStatusFactor;
    }
    // A set bit is an intact piece, so the complement within the mask counts the broken ones. Two
    // of them leave 0.7 of the guard.
    guard *= 1 - kBrokenArmourLoss * float(std::popcount(uint8_t(~hunter.data.intactGear & kArmourBits)));

    // A fair guard takes the plain amount, none takes half as much again, and four times as much takes half.
    const float fairGuard = kFairGuard.at(level);
    // Negative guard counts as none, which keeps the divisor above zero and the factor at 1.5 or
    // less.
    damage *= 3 * fairGuard / (2 * fairGuard + std::max(guard, 0.0f));
    damage *= monster.factor(Status::AttackUp, Status::AttackDown) / hunter.factor(Status::GuardUp, Status::GuardDown);
    // A rage coefficient below 1 is raised to 1, so that rage never weakens a hit.
    if (monster.condition() == Monster::Condition::Rage)
        damage *= std::max(monster.row().rage_coef, 1.0f);
    return damage;
}

} // namespace server::rooms::balance
