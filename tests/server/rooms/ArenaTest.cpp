/*
 * Tests the rules of a battle on Arena, Burst and MonsterBrain directly, with no network and no
 * real time: seconds pass as a test calls update. Field sets up an arena of a few hunters and one
 * monster over the small rows of masters(), and its Heard outlet keeps every event that the arena
 * sends. Tests change hunters and monster in place, make one call, then read their state or decode
 * the events. Brain adds a MonsterBrain to a Field and runs it up to its first announced action,
 * from which the later timings are counted.
 */
#include "server/rooms/battle/Arena.h"

#include "game/records/RoomCodec.h"
#include "server/rooms/battle/Balance.h"
#include "server/rooms/battle/Burst.h"
#include "server/rooms/battle/MonsterBrain.h"
#include "server/rooms/battle/Pace.h"

#include <gmock/gmock.h>

namespace {

using namespace server::rooms;
using namespace QVN::Photon;
using server::FighterData;
using server::QuestWave;
namespace Status = QVN::BuffDebuff;

// Keeps events in the order sent and drops the number that they were sent to, so tests can tell
// what was said and how often, but not to whom.
struct Heard : Outlet {
    void send(int, const GameEvent& event) override { events.push_back(event); }
    void expel(int) override {}

    std::vector<GameEvent> events;
};

/// A weapon of one step, a skill of two charge levels that strikes and heals the whole side, one that heals its user,
/// and a monster's blow that poisons.
BattleMasters masters()
{
    BattleMasters rows;
    Dto::WeaponTypeDto weapon;
    weapon.id = 1;
    weapon.motions.attacks = {{.coefficient = 1}};
    rows.weaponTypes = {weapon};
    rows.skills = {{.id = 1,
                    .max_charge = 2,
                    .multiple_hits = {{.category = HitCategory::Damage, .hit_target = 1, .power = 100},
                                      {.category = HitCategory::Heal, .hit_target = 6, .power = 50}}},
                   {.id = 2,
                    .max_charge = 1,
                    .multiple_hits = {{.category = HitCategory::Heal, .hit_target = kHitsUser, .power = 50}}}};
    // The guard flag is what lets a guarded blow leave no poison, while the same blow unguarded
    // does.
    rows.statusEffects = {{.id = Status::Poison, .is_guard = 1}};
    // Announced, it strikes two seconds later, and strikes everybody.
    rows.monsterSkills = {{.id = 1,
                           .monster_id = 7,
                           .action_id = 1,
                           .target = 3,
                           .frames = {.sum = 60, .wait = 30},
                           .multiple_hits = {{.hit_frame = 30,
                                              .category = HitCategory::Damage,
                                              .hit_target = 1,
                                              .power = 1,
                                              .status_effect_id = Status::Poison,
                                              .hit_rate = 100,
                                              .duration = 5}}}};
    rows.monsters = {{.id = 7, .stun_sec = 3}};
    return rows;
}

// Hunters are reached by their place in the party, not by player number: in a Field of {1, -1},
// hunter(1) is the helper -1. The rows and the outlet are declared before the arena that is built
// on them, so they are there first and go last.
struct Field {
    explicit Field(std::vector<int> players = {1, 2}, BattleMasters given = masters()) : rows(std::move(given))
    {
        std::vector<Hunter> party;
        for (const int player : players)
            party.emplace_back(player, int(party.size()), player,
                               FighterData{.hp = 500, .attack = 100, .guard = 40, .weaponType = 1, .skillId = 1});
        arena.emplace(std::move(party), rows, heard, 1);
        // With 100000 health the monster outlasts the few strikes of a test, so it falls where a
        // test fells it on purpose.
        arena->monster.emplace(rows.monsters[0], QuestWave{.monsterId = 7, .level = 1}, 100000);
    }

    Hunter& hunter(size_t index) { return arena->hunters[index]; }
    Monster& monster() { return *arena->monster; }
    // The blow points at the target and at this Field's own rows, so it must not outlive the
    // Field.
    IncomingHit blowAt(Hunter& target) { return {&target, &rows.monsterSkills[0], 0, 0}; }

    template <class Message>
    std::vector<Message> heardOf()
    {
        // Decodes the events of the one kind asked for and keeps their order, so front() is the
        // first sent and back() the latest.
        std::vector<Message> found;
        for (const GameEvent& event : heard.events) {
            if (event.code == Message::code)
                found.push_back(decode<Message>(event.payload));
        }
        return found;
    }

    const BattleMasters rows;
    Heard heard;
    std::optional<Arena> arena;
};

TEST(Arena, ABarrierTakesEveryBlowOfEitherSide)
{
    Field field;
    field.monster().addStatus(Status::Barrier, 30);
    field.arena->strike(field.hunter(0), 1, 50);
    EXPECT_EQ(field.monster().hp(), field.monster().maxHp());

    field.hunter(0).addStatus(Status::Barrier, 30);
    field.arena->takeHit(field.blowAt(field.hunter(0)), GuardResult::Hit, 50);
    EXPECT_EQ(field.hunter(0).hp(), field.hunter(0).maxHp());
    // The blow's poison has a hit rate of 100, so its absence shows that the barrier stops the
    // status along with the damage.
    EXPECT_FALSE(field.hunter(0).has(Status::Poison));
}

TEST(Arena, AFelledMonsterAndASkillChargedPastItsRowTakeNothing)
{
    Field field;
    // The row allows two charge levels. A charge of 3 does nothing at all instead of counting as
    // 2, and 2 itself still strikes.
    field.arena->useSkill(field.hunter(0), 3);
    EXPECT_EQ(field.monster().hp(), field.monster().maxHp());
    field.arena->useSkill(field.hunter(0), 2);
    EXPECT_LT(field.monster().hp(), field.monster().maxHp());

    field.monster().changeHp(-field.monster().maxHp());
    // Counted after the monster has fallen, so that whatever is added comes from the strike on it.
    const size_t told = field.heard.events.size();
    field.arena->strike(field.hunter(0), 1, 50);
    EXPECT_EQ(field.heard.events.size(), told);
}

TEST(Arena, AHealReachesOnlyWhomItsRowSaysAndNoneOfTheFallenAndAPotionIsDrunkOnlyWhileOneIsLeft)
{
    Field field;
    // Leaves each at 100 of 500, with room for a heal to show.
    for (Hunter& each : field.arena->hunters)
        each.changeHp(-400);
    // The second skill heals its user alone, so the other hunter must stay at exactly 100.
    field.hunter(1).data.skillId = 2;
    field.arena->useSkill(field.hunter(1), 1);
    EXPECT_GT(field.hunter(1).hp(), 100);
    EXPECT_EQ(field.hunter(0).hp(), 100);

    // Takes at least all the health there is, and health stops at 0. The next skill heals the
    // whole side, yet a fallen hunter stays at 0: a heal does not revive.
    field.hunter(1).changeHp(-500);
    field.arena->useSkill(field.hunter(0), 1);
    EXPECT_GT(field.hunter(0).hp(), 100);
    EXPECT_EQ(field.hunter(1).hp(), 0);

    Hunter& drinker = field.hunter(0);
    // Brings the hunter to 1 health whatever the heal before it gave, so that the potion's effect
    // shows.
    drinker.changeHp(-drinker.hp() + 1);
    drinker.potions = 1;
    field.arena->drinkPotion(drinker);
    const int after = drinker.hp();
    EXPECT_GT(after, 1);
    // With none left, drinking changes neither health nor the count, which must not go below 0.
    field.arena->drinkPotion(drinker);
    EXPECT_EQ(drinker.hp(), after);
    EXPECT_EQ(drinker.potions, 0);
}

TEST(Arena, AGuardLetsThroughItsShareAndKeepsOutWhatItGuardsAgainst)
{
    Field field;
    // Both have the same fighter data and take the same blow, so they can be compared by how each
    // met it.
    Hunter &guarded = field.hunter(0), &hit = field.hunter(1);
    field.arena->takeHit(field.blowAt(guarded), GuardResult::Guarded, 50);
    field.arena->takeHit(field.blowAt(hit), GuardResult::Hit, 50);
    EXPECT_LT(guarded.maxHp() - guarded.hp(), hit.maxHp() - hit.hp());
    EXPECT_GT(guarded.maxHp() - guarded.hp(), 0);
    EXPECT_FALSE(guarded.has(Status::Poison));
    EXPECT_TRUE(hit.has(Status::Poison));
}

TEST(Arena, JustGuardsStunTheMonster)
{
    Field field;
    // Rounded up, since a part of a guard is not enough: if 100 points were needed and a guard
    // gave 30, three would leave 90 and the fourth would stun. The loop stops one guard short of
    // that.
    const int needed = int(std::ceil(balance::kStunPoints / balance::kJustGuardStunPoints));
    for (int guard = 1; guard < needed; ++guard)
        field.arena->takeHit(field.blowAt(field.hunter(0)), GuardResult::JustGuarded, 50);
    ASSERT_EQ(field.monster().condition(), Monster::Condition::Normal);
    field.arena->takeHit(field.blowAt(field.hunter(0)), GuardResult::JustGuarded, 50);
    EXPECT_EQ(field.monster().condition(), Monster::Condition::Stun);
    EXPECT_EQ(field.hunter(0).hp(), field.hunter(0).maxHp());
}

TEST(Arena, OnlyAPlayersOwnUnguardedHitEndsTheCombo)
{
    Field field({1, -1});
    // Builds a combo of 3. Each damage event carries the count as it stands after that hit, so a
    // hit that ends the combo reports 0.
    for (int step = 0; step < 3; ++step)
        field.arena->strike(field.hunter(0), 1, 50);
    field.arena->takeHit(field.blowAt(field.hunter(1)), GuardResult::Hit, 50);
    field.arena->takeHit(field.blowAt(field.hunter(0)), GuardResult::Guarded, 50);
    const auto helperHit = field.heardOf<Receive::HunterDamage>();
    ASSERT_EQ(helperHit.size(), 2u);
    EXPECT_EQ(helperHit[0].comboCount, 3);
    EXPECT_EQ(helperHit[1].comboCount, 3);

    field.arena->takeHit(field.blowAt(field.hunter(0)), GuardResult::Hit, 50);
    EXPECT_EQ(field.heardOf<Receive::HunterDamage>().back().comboCount, 0);
}

template <class Fighting>
void pass(Fighting& fighting, float seconds)
{
    // Rounds up to whole steps of 0.1: 1.75 seconds take 18 steps, which is 1.8, and 2.05 take 21,
    // which is 2.1. Times close to a limit are chosen with that in mind.
    for (float spent = 0; spent < seconds; spent += 0.1f)
        fighting.update(0.1f);
}

TEST(Burst, OnlyTheReadyJoinWhileItIsOpenEachForAFullGaugeAndMoreThanOneMakeALinkAttack)
{
    for (const size_t joining : {1, 2}) {
        Field field;
        Hunter &starter = field.hunter(0), &other = field.hunter(1);
        starter.changeGauge(kFullBurstGauge);
        other.changeGauge(kFullBurstGauge);
        Burst burst(*field.arena, starter);
        // Opening the burst already spends the starter's gauge; joining is a separate call, even
        // for the starter.
        EXPECT_EQ(starter.state().special, 0);
        burst.join(starter);
        if (joining == 2)
            burst.join(other);
        pass(burst, 6);
        const auto attacks = field.heardOf<Receive::Burst>();
        ASSERT_FALSE(attacks.empty());
        const auto attack = std::ranges::find(attacks, int(BurstPhase::Attack), &Receive::Burst::phase);
        ASSERT_NE(attack, attacks.end());
        // One joiner makes one entry. Two make three: one for each and the link attack that they
        // share.
        EXPECT_EQ(attack->bursts.size(), joining == 1 ? 1u : 3u) << joining;
        EXPECT_EQ(starter.statistics.bursts, 1) << joining;

        // Too late once the attack has come.
        other.changeGauge(kFullBurstGauge);
        burst.join(other);
        EXPECT_EQ(other.statistics.bursts, joining == 2 ? 1 : 0);
        EXPECT_EQ(other.state().special, kFullBurstGauge);
    }
}

TEST(Burst, AHelperJoinsAfterAPauseTheAttackComesOnceNobodyIsLeftAndAPlayerWhoNeverWatchesEndsIt)
{
    Field field({1, -1});
    Hunter &player = field.hunter(0), &helper = field.hunter(1);
    player.changeGauge(kFullBurstGauge);
    helper.changeGauge(balance::kHelperBurstGauge);
    Burst burst(*field.arena, player);
    // The helper joins by itself, at some point after the first half second and before a full one
    // is over.
    pass(burst, 0.5f);
    EXPECT_EQ(helper.statistics.bursts, 0);
    pass(burst, 0.5f);
    EXPECT_EQ(helper.statistics.bursts, 1);
    pass(burst, 2);
    EXPECT_LT(field.monster().hp(), field.monster().maxHp()) << "the attack waited for the window's end";

    float shown = 0;
    // update returns false once the burst has ended. The limit of 100 seconds keeps the test from
    // hanging if it never does, and the check for more than 30 shows that a player gets a fair
    // time to watch.
    while (burst.update(0.1f) && shown < 100)
        shown += 0.1f;
    EXPECT_LT(shown, 100);
    EXPECT_GT(shown, 30);
}

// A Field whose monster has one action, aimed at as many hunters as the target says: 1 is a single
// one and 3 is everybody. The field is declared before the brain because the brain is built on its
// arena.
struct Brain {
    explicit Brain(std::vector<int> players, uint32_t target = 3) : field(std::move(players), withTarget(target)) {}

    static BattleMasters withTarget(uint32_t target)
    {
        BattleMasters rows = masters();
        rows.monsterSkills[0].target = target;
        return rows;
    }

    /// Until the monster's first action is announced.
    std::vector<int> firstTargets()
    {
        // Stops in the very update that announces the action, at most 30 steps or 3 seconds on, so
        // callers can time the blow from here. Events are not cleared, so a second call would give
        // the first announcement again. With none it returns an empty list, which fails the
        // caller's check.
        brain.restart();
        for (int frame = 0; frame < 30 && field.heardOf<Receive::EnemyAttackStart>().empty(); ++frame)
            brain.update(0.1f);
        const auto announced = field.heardOf<Receive::EnemyAttackStart>();
        return announced.empty() ? std::vector<int>{} : announced.front().targets;
    }

    Field field;
    MonsterBrain brain{*field.arena, [](Hunter&, float, float) {}};
};

TEST(MonsterBrain, StrikesOnlyTheLivingAsManyAsItsActionSays)
{
    EXPECT_THAT(Brain({1, 2, 3}).firstTargets(), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(Brain({1, 2, 3}, 1).firstTargets(), testing::SizeIs(1));
    Brain withTheFallen({1, 2, 3});
    // More than the hunter's 500 health, so player 2 has fallen before the monster picks its
    // targets.
    withTheFallen.field.hunter(1).changeHp(-1000);
    EXPECT_THAT(withTheFallen.firstTargets(), testing::UnorderedElementsAre(1, 3));
}

TEST(MonsterBrain, AStunnedMonsterStrikesNotAndForgetsItsBlowsUnderWayButNotThoseWhoseTimeHasCome)
{
    // Player 1's game reports its hit; the room lands the helper's (-1) for it as it comes due.
    Brain calm({1, -1}), before({1, -1}), after({1, -1});
    for (Brain* each : {&calm, &before, &after})
        ASSERT_THAT(each->firstTargets(), testing::UnorderedElementsAre(1, -1));
    // The blow is due two seconds after its announcement, so by now the helper's is ready to be
    // taken.
    pass(calm.brain, 2.2f);
    EXPECT_TRUE(calm.brain.takeDueHit().has_value());

    // Stunned before the blow's time, it never lands, and nothing more is announced meanwhile.
    pass(before.brain, 1.75f);
    before.field.monster().addStatus(Status::Stun, 10);
    const size_t announced = before.field.heardOf<Receive::EnemyAttackStart>().size();
    // The stun of 10 seconds still holds after these 8, while the blow's time has long gone by.
    // All three ways of taking a hit must come up empty.
    pass(before.brain, 8);
    EXPECT_FALSE(before.brain.takeDueHit().has_value());
    EXPECT_FALSE(before.brain.takeReportedHit(before.field.hunter(0), 1, 0).has_value());
    EXPECT_FALSE(before.brain.takeUnreportedHit(0).has_value());
    EXPECT_EQ(before.field.heardOf<Receive::EnemyAttackStart>().size(), announced);

    // Stunned once its time has come, it has struck on the player's screen, and still takes the report on its way.
    pass(after.brain, 2.05f);
    after.field.monster().addStatus(Status::Stun, 10);
    pass(after.brain, 0.1f);
    EXPECT_TRUE(after.brain.takeDueHit().has_value());
    EXPECT_TRUE(after.brain.takeReportedHit(after.field.hunter(0), 1, 0).has_value());
}

TEST(MonsterBrain, APlayersBlowLandsOnItsReportWithinTheLeewayOrOnceTheGraceIsPast)
{
    Brain early({1}), onTime({1}), unreported({1});
    for (Brain* each : {&early, &onTime, &unreported})
        ASSERT_THAT(each->firstTargets(), testing::ElementsAre(1));
    const Hunter& player = early.field.hunter(0);
    // Reported at the moment of the announcement, two seconds early and far outside the leeway, so
    // it is refused.
    EXPECT_FALSE(early.brain.takeReportedHit(player, 1, 0).has_value());

    pass(onTime.brain, 2 - Pace::kLeewaySeconds / 2);
    EXPECT_TRUE(onTime.brain.takeReportedHit(onTime.field.hunter(0), 1, 0).has_value());

    // The room does not land it for the player's game, nor before the grace is past.
    constexpr float kGrace = 1;
    // About 0.3 seconds past the blow's time, which is within the grace of 1. A further second
    // brings it to about 1.3, and the room may land the blow without a report.
    pass(unreported.brain, 2.3f);
    EXPECT_FALSE(unreported.brain.takeDueHit().has_value());
    EXPECT_FALSE(unreported.brain.takeUnreportedHit(kGrace).has_value());
    pass(unreported.brain, kGrace);
    EXPECT_TRUE(unreported.brain.takeUnreportedHit(kGrace).has_value());
}

} // namespace
