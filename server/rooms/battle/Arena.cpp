/*
 * Applies each action to the hunters and the monster, then sends the players an event with the
 * result. Strikes and damaging skill hits both pass through _wound(), which lengthens the party's
 * shared combo before it rolls the damage, while hits on a hunter go through takeHit(), which may
 * break that combo. Effects come first and the event last, because the event takes its differences
 * and states from the combatants as they then stand. The actions read the monster without asking
 * whether there is one, so it must be set before the first of them.
 */
#include "server/rooms/battle/Arena.h"

#include "server/rooms/battle/Balance.h"

namespace server::rooms {

using namespace QVN::Photon;
namespace Status = QVN::BuffDebuff;

namespace {

constexpr int kGreatestAmount = 99'999'999;

// Drops the fraction but never goes below 1, so a weak hit or heal still counts: 0.4 gives 1 and
// 12.9 gives 12.
int toAmount(float value)
{
    return int(std::clamp(value, 1.0f, float(kGreatestAmount)));
}

} // namespace

Arena::Arena(std::vector<Hunter> party, const BattleMasters& masters, Outlet& outlet, uint32_t seed)
    : masters(masters), dice(seed), hunters(std::move(party)), _outlet(outlet)
{
}

const Dto::WeaponTypeDto* Arena::weaponOf(const Hunter& hunter) const
{
    return findRow(masters.weaponTypes, hunter.data.weaponType);
}

const Dto::SkillDto* Arena::skillOf(const Hunter& hunter) const
{
    return findRow(masters.skills, hunter.data.skillId);
}

void Arena::tell(const GameEvent& event)
{
    for (const Hunter& hunter : hunters) {
        if (hunter.isPlaying())
            _outlet.send(hunter.player, event);
    }
}

void Arena::tellChanges()
{
    for (Hunter& hunter : hunters) {
        if (hunter.hasChanged())
            tell(hunter.player, Receive::HunterStatusUpdate{hunter.takePair()});
    }
    if (monster->hasChanged())
        tell(kRoomSender, Receive::MonsterStatusUpdate{monster->takePair()});
}

int Arena::rollDamage(Hunter& hunter, float power)
{
    // Leaves before the dice and the statistics, so a hit on a barrier is credited with nothing.
    if (monster->has(Status::Barrier))
        return 0;
    const float luck = dice.between(1 - balance::kSpread, 1 + balance::kSpread);
    // A base damage of 200 at power 1.5 and a luck of 1 gives 300. The statistics below count this
    // whole amount, whatever hit points the monster has left.
    const int damage = toAmount(balance::damageToMonster(hunter, *monster, masters) * power * luck);
    QuestStatistics& statistics = hunter.statistics;
    statistics.maxDamage = std::max(statistics.maxDamage, damage);
    // Both terms are at most about a hundred million, so the sum fits an int before it is capped.
    statistics.totalDamage = std::min(statistics.totalDamage + damage, kGreatestAmount);
    return damage;
}

void Arena::_wound(Hunter& hunter, float power, bool isCritical)
{
    // Extended first, so that a hit profits from its own place in the combo: the tenth hit has a
    // ratio of 1.03, and a critical one a bonus of 1.03 * 1.5 = 1.545.
    _extendCombo();
    const float bonus = balance::comboRatio(_combo) * (isCritical ? balance::kCriticalFactor : 1);
    monster->changeHp(-rollDamage(hunter, power * bonus));
}

void Arena::_extendCombo()
{
    ++_combo;
    // The combo belongs to the party, so a hit by one hunter raises the record of all, helpers
    // included.
    for (Hunter& hunter : hunters)
        hunter.statistics.maxCombo = std::max(hunter.statistics.maxCombo, _combo);
}

template <class Hit>
void Arena::_inflict(Combatant& target, const Hit& hit)
{
    // An effect id of 0 means no status. The hit rate is a percentage, so 25 becomes a chance of
    // 0.25, and a target felled by the same hit gets no status.
    if (hit.status_effect_id != 0 && target.isAlive() && dice.chance(float(hit.hit_rate) / 100))
        target.addStatus(int(hit.status_effect_id), float(hit.duration));
}

void Arena::strike(Hunter& hunter, int step, int stamina)
{
    const Dto::WeaponTypeDto* weapon = weaponOf(hunter);
    // Steps count from 1, so with three attacks in the row only 1 to 3 pass. Anything else is
    // dropped without an event.
    if (!weapon || step < 1 || step > std::ssize(weapon->motions.attacks) || !monster->isAlive())
        return;
    const Dto::WeaponTypeMotionsAttackDto& attack = weapon->motions.attacks[step - 1];
    const bool isCritical = dice.chance(balance::criticalChance(hunter));
    _wound(hunter, attack.coefficient, isCritical);
    monster->addStun(attack.coefficient);
    hunter.changeGauge(int(attack.coefficient * balance::kGaugePerCoefficient));

    tell(hunter.player, Receive::HunterAttackSuccess{.motion = asByte(step),
                                                     .comboCount = _combo,
                                                     .comboRatio = balance::comboRatio(_combo),
                                                     .monsterDiff = monster->takeDifference(),
                                                     .monster = monster->state(),
                                                     .hitKind = isCritical,
                                                     .hunterDiff = hunter.takeDifference(),
                                                     .hunter = hunter.state(),
                                                     .stamina = asByte(std::min(stamina, kFullStamina)),
                                                     .key9 = 0});
}

void Arena::showSkillMotion(Hunter& hunter, HunterSkillAnimationType type)
{
    // Every motion but a charge's start clears the flag. useSkill() relies on it to tell whether
    // the players still have to be shown a release.
    hunter.isCharging = type == HunterSkillAnimationType::ChargeStart;
    tell(hunter.player, Receive::HunterSkillAnimation{int(type)});
}

void Arena::useSkill(Hunter& hunter, int chargeLevel)
{
    const Dto::SkillDto* skill = skillOf(hunter);
    if (!skill || skill->multiple_hits.empty() || chargeLevel < 1 || uint32_t(chargeLevel) > skill->max_charge ||
        !monster->isAlive())
        return;
    // A full charge fires by itself, and the other screens would show it charging for ever.
    if (hunter.isCharging)
        showSkillMotion(hunter, HunterSkillAnimationType::Release);

    const float factor = balance::skillFactor(hunter, chargeLevel);
    // Rolled once for the whole skill, since the event has a single hitKind for all its hits.
    const bool isCritical = dice.chance(balance::criticalChance(hunter));
    // The loop does not stop when the monster falls midway, so supporting hits later in the row
    // still reach the party.
    for (const Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
        if (!hitsOpponent(hit.hit_target)) {
            _support(hunter, hit, factor);
            continue;
        }
        // Power is a percentage here: 150 with a factor of 1.8 becomes 2.7 plain attacks. Each
        // damaging hit extends the combo by one, while stun and status below apply to hits of
        // other categories too.
        if (hit.category == HitCategory::Damage)
            _wound(hunter, float(hit.power) / 100 * factor, isCritical);
        monster->addStun(float(hit.stun));
        _inflict(*monster, hit);
    }
    ++hunter.statistics.skills;
    hunter.changeGauge(chargeLevel * balance::kGaugePerSkillLevel);

    // Collected after the gauge has changed, so that the user's own gain travels in the same event
    // as what the skill did for the others.
    RoomTable pairs;
    for (Hunter& member : hunters) {
        if (member.hasChanged())
            pairs.append(QVN::Photon::encode(member.takePair()));
    }
    tell(hunter.player, Receive::HunterSkillResult{.skillId = int(skill->id),
                                                   .category = asByte(int(skill->multiple_hits.front().category)),
                                                   .hunters = pairs,
                                                   .monster = monster->takePair(),
                                                   .hitKind = isCritical,
                                                   .key5 = 0,
                                                   .key6 = 0});
}

void Arena::_support(Hunter& user, const Dto::SkillMultipleHitsDto& hit, float factor)
{
    for (Hunter& member : hunters) {
        // The fallen get nothing, so a heal cannot raise them. Targets up to kHitsUser mean the
        // user alone, and higher ones every living hunter.
        if (!member.isAlive() || (hit.hit_target <= kHitsUser && &member != &user))
            continue;
        // The share is capped at the whole maximum: a power of 80 with a factor of 1.8 makes 1.44,
        // which counts as 1.
        if (hit.category == HitCategory::Heal)
            member.changeHp(toAmount(float(member.maxHp()) * std::min(float(hit.power) / 100 * factor, 1.0f)));
        _inflict(member, hit);
    }
}

void Arena::drinkPotion(Hunter& hunter)
{
    if (hunter.potions == 0)
        return;
    --hunter.potions;
    ++hunter.statistics.potions;
    hunter.changeHp(toAmount(float(hunter.maxHp()) * balance::kPotionShare));
    RoomTable drinker;
    drinker.append(QVN::Photon::encode(hunter.takePair()));
    tell(hunter.player, Receive::UsingPotion{drinker});
}

bool Arena::_isGuardedAgainst(uint32_t status, int guardResult) const
{
    const Dto::StatusEffectDto* row = findRow(masters.statusEffects, status);
    // Only a plain guard stops a status, and only one whose row is marked is_guard. A status
    // without a row gets through.
    return guardResult == GuardResult::Guarded && row && row->is_guard;
}

void Arena::takeHit(const IncomingHit& hit, int guardResult, int stamina)
{
    Hunter& hunter = *hit.target;
    // A hit still on its way when either side has fallen does nothing, and is not counted as a
    // guard check.
    if (!hunter.isAlive() || !monster->isAlive())
        return;
    const Dto::MonsterSkillMultipleHitsDto& row = hit.row();
    const bool isGuarded = guardResult == GuardResult::Guarded;
    const bool isJust = guardResult == GuardResult::JustGuarded;
    ++hunter.statistics.guardChecks;
    hunter.statistics.plainGuards += isGuarded;
    hunter.statistics.justGuards += isJust;

    // A just guard lets neither damage nor status through and stuns the monster instead. Behind a
    // barrier the hit does nothing either, but the gauge still grows in both cases.
    if (isJust) {
        monster->addStun(balance::kJustGuardStunPoints);
    } else if (!hunter.has(Status::Barrier)) {
        if (row.category == HitCategory::Damage) {
            const float luck = dice.between(1 - balance::kSpread, 1 + balance::kSpread);
            const float share = isGuarded ? balance::kGuardedShare : 1;
            // Unlike a hunter's skill, the power is a plain factor and not a percentage. With a
            // base of 200, power 2 and a luck of 1, an open hunter loses 400 and a guarding one
            // 120.
            hunter.changeHp(-toAmount(balance::damageToHunter(*monster, hunter) * row.power * luck * share));
        }
        if (!_isGuardedAgainst(row.status_effect_id, guardResult))
            _inflict(hunter, row);
        if (!isGuarded) {
            hunter.addStun(float(row.stun));
            hunter.isCharging = false;
        }
        // Only a player's own mistake breaks the party's combo.
        if (!isGuarded && hunter.isPlaying())
            _combo = 0;
    }
    // The guard result is the index into a table of three, so callers must pass nothing outside
    // it; the battle drops reports that are.
    hunter.changeGauge(balance::kGaugePerHitTaken[guardResult]);
    // Settled before the event below reads the hunter's state.
    if (!hunter.isAlive()) {
        hunter.recover();
        hunter.endStatuses(Status::isBuff);
    }

    tell(hunter.player, Receive::HunterDamage{.hunterDiff = hunter.takeDifference(),
                                              .hunter = hunter.state(),
                                              .guardResult = asByte(guardResult),
                                              .stamina = asByte(std::min(stamina, kFullStamina)),
                                              .actionId = int(hit.action->action_id),
                                              .hitIndex = asByte(hit.index),
                                              .comboCount = _combo});
}

void Arena::supportMonster(const Dto::MonsterSkillMultipleHitsDto& hit)
{
    // Each unit of power restores 0.04 of the maximum, so a power of 5 gives back a fifth.
    if (hit.category == HitCategory::Heal)
        monster->changeHp(toAmount(float(monster->maxHp()) * balance::kMonsterHealShare * hit.power));
    _inflict(*monster, hit);
}

} // namespace server::rooms
