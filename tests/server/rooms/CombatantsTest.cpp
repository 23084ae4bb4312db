/*
 * Checks the rules that Hunter and Monster keep on their own, without a room: the bounds of hit
 * points and gauge, timed statuses, bursting, stuns and rage. Each test builds its own fighter,
 * changes it through its methods and lets time run with pass(), which calls update() in steps of a
 * tenth of a second.
 */
#include "server/rooms/battle/Balance.h"

#include <gtest/gtest.h>

namespace {

using namespace server::rooms;
using server::FighterData;
using server::QuestWave;
namespace Status = QVN::BuffDebuff;

// A negative number makes a helper, as -1 does in the burst test; changeHp cannot raise the hunter
// above these 500.
Hunter hunter(int player = 1)
{
    return Hunter(player, 0, 1, FighterData{.hp = 500});
}

template <class Fighter>
void pass(Fighter& fighter, float seconds)
{
    // Rounding in the summed tenths can add one update, so the tests keep clear of an exact end:
    // 2.2 s for a stun of 2 s.
    for (float spent = 0; spent < seconds; spent += 0.1f)
        fighter.update(0.1f);
}

TEST(Combatants, HitPointsAndTheGaugeStayWithinTheirBounds)
{
    Hunter one = hunter();
    one.changeHp(1000);
    EXPECT_EQ(one.hp(), 500);
    one.changeHp(-1000);
    EXPECT_EQ(one.hp(), 0);

    Hunter other = hunter();
    other.changeGauge(3 * QVN::Photon::kFullBurstGauge);
    EXPECT_EQ(other.state().special, QVN::Photon::kFullBurstGauge);
    other.changeGauge(-4 * QVN::Photon::kFullBurstGauge);
    EXPECT_EQ(other.state().special, 0);
}

TEST(Combatants, AStatusGivenAgainLastsTheLongerOfTheTwoTimes)
{
    Hunter one = hunter();
    one.addStatus(Status::AttackUp, 10);
    // The shorter time must neither replace the 10 s, or the status would be gone after 5 s, nor
    // add to them, or it would still hold after 11 s.
    one.addStatus(Status::AttackUp, 2);
    pass(one, 5);
    EXPECT_TRUE(one.has(Status::AttackUp));
    pass(one, 6);
    EXPECT_FALSE(one.has(Status::AttackUp));
}

TEST(Combatants, PoisonNeverFellsAndRegenerationNeverRaisesTheFallen)
{
    Hunter poisoned = hunter();
    // Leaves 5 hit points, few enough for the poison to reach its floor of 1 within 10 s.
    poisoned.changeHp(-495);
    poisoned.addStatus(Status::Poison, 20);
    pass(poisoned, 10);
    EXPECT_EQ(poisoned.hp(), 1);

    Hunter fallen = hunter();
    fallen.changeHp(-500);
    fallen.addStatus(Status::Regeneration, 20);
    pass(fallen, 10);
    EXPECT_EQ(fallen.hp(), 0);
}

TEST(Combatants, OnlyTheLivingBurstAndAHelperWithLessThanAFullGauge)
{
    Hunter player = hunter(1), helper = hunter(-1);
    player.changeGauge(balance::kHelperBurstGauge);
    helper.changeGauge(balance::kHelperBurstGauge);
    EXPECT_FALSE(player.isBurstReady());
    EXPECT_TRUE(helper.isBurstReady());

    player.changeGauge(QVN::Photon::kFullBurstGauge);
    EXPECT_TRUE(player.isBurstReady());
    player.changeHp(-500);
    EXPECT_FALSE(player.isBurstReady());
}

TEST(Combatants, AHunterGathersNoStunWhileStunned)
{
    Hunter one = hunter();
    one.addStun(balance::kStunPoints);
    ASSERT_TRUE(one.isStunned());
    // Were this counted, the 0.6 given after the stun would make 1.2 and stun again.
    one.addStun(balance::kStunPoints * 0.6f);
    pass(one, balance::kHunterStunSeconds + 0.2f);
    ASSERT_FALSE(one.isStunned());
    one.addStun(balance::kStunPoints * 0.6f);
    EXPECT_FALSE(one.isStunned());
}

TEST(Combatants, AStunnedMonsterGathersNoStunEachStunMakesTheNextHarderAndEachRageComesOnce)
{
    const Dto::MonsterDto row{.id = 7, .rage_sec = 2, .stun_sec = 2, .cooldown_sec = 1};
    Monster monster(row, QuestWave{.monsterId = 7}, 1000);
    monster.addStun(balance::kStunPoints);
    ASSERT_EQ(monster.condition(), Monster::Condition::Stun);
    // Were this counted, the next blow would make 2.5 and stun. As it is, 1 no longer suffices the
    // second time, and 1 + 0.75 = 1.75 does.
    monster.addStun(balance::kStunPoints * 1.5f);
    pass(monster, 2.2f);
    ASSERT_EQ(monster.condition(), Monster::Condition::Normal);
    monster.addStun(balance::kStunPoints);
    EXPECT_EQ(monster.condition(), Monster::Condition::Normal);
    monster.addStun(balance::kStunPoints * 0.75f);
    EXPECT_EQ(monster.condition(), Monster::Condition::Stun);
    pass(monster, 2.2f);

    // Below its one threshold it rages, cools down, and is calm from then on however long it stays wounded.
    monster.changeHp(-700);
    pass(monster, 0.2f);
    ASSERT_EQ(monster.condition(), Monster::Condition::Rage);
    pass(monster, 2);
    EXPECT_EQ(monster.condition(), Monster::Condition::CoolDown);
    pass(monster, 1.2f);
    pass(monster, 5);
    EXPECT_EQ(monster.condition(), Monster::Condition::Normal);
}

} // namespace
