/*
 * Checks the damage and health formulas by comparing results, not by fixed figures, so balance
 * numbers can be tuned as long as the order between cases holds. Fight pairs one monster with a
 * hunter made afresh for each question, so what carries over between two questions is the
 * monster's state.
 */
#include "server/rooms/battle/Balance.h"

#include "game/records/masters/ElementType.h"

#include <gtest/gtest.h>

namespace {

using namespace server::rooms;
using server::FighterData;
using server::QuestWave;

FighterData fighter(uint8_t intactGear = FighterData::kAllGearIntact)
{
    return {.hp = 500, .attack = 100, .guard = 40, .weaponType = 1, .intactGear = intactGear};
}

FighterData ofElement(Dto::ElementType::ElementType element)
{
    // The element comes on top of the plain attack of 100, so these fighters are compared with one
    // another and not with fighter().
    FighterData data = fighter();
    data.attackElement[element] = 100;
    return data;
}

// The monster is built from the row and the wave, so they are declared before it.
struct Fight {
    Dto::MonsterDto row{.id = 7, .rage_coef = 1.5f, .rage_sec = 10, .element_id = 1};
    QuestWave wave{.monsterId = 7, .level = 1};
    BattleMasters masters;
    Monster monster{row, wave, 10000};

    float dealt(int player, const FighterData& data) const
    {
        return balance::damageToMonster(Hunter(player, 0, 1, data), monster, masters);
    }
    float taken(const FighterData& data) const { return balance::damageToHunter(monster, Hunter(1, 0, 1, data)); }
};

TEST(Balance, AMonsterHasLessHealthAgainstASmallerParty)
{
    const QuestWave wave{.monsterId = 7, .level = 10};
    // Compares each party with the next larger one: 1 with 2, 2 with 3 and 3 with 4.
    for (const size_t party : {1, 2, 3})
        EXPECT_LT(balance::monsterHp(wave, party), balance::monsterHp(wave, party + 1)) << party;
}

TEST(Balance, AComboAddsToTheDamageUpToItsLongestAndNoFurther)
{
    EXPECT_FLOAT_EQ(balance::comboRatio(0), 1);
    EXPECT_LT(balance::comboRatio(50), balance::comboRatio(100));
    // The ratio stops growing at a combo of 100, so 101 and 100000 give the same.
    for (const int longer : {101, 500, 100000})
        EXPECT_FLOAT_EQ(balance::comboRatio(longer), balance::comboRatio(100)) << longer;
}

TEST(Balance, AHelperOrAPlayerWhoLeftDealsLessThanAPlayer)
{
    const Fight fight;
    const float player = fight.dealt(1, fighter());
    EXPECT_GT(player, 0);
    EXPECT_LT(fight.dealt(-1, fighter()), player);

    Hunter left(1, 0, 1, fighter());
    left.hasLeft = true;
    // A player who left is worth exactly as much as a helper with the same gear, not merely less
    // than before.
    EXPECT_FLOAT_EQ(balance::damageToMonster(left, fight.monster, fight.masters), fight.dealt(-1, fighter()));
}

TEST(Balance, ABrokenWeaponDealsLessAndBrokenArmourOnlyGuardsLess)
{
    const Fight fight;
    constexpr uint8_t kWeapon = 0b000001;
    const uint8_t withoutWeapon = FighterData::kAllGearIntact & ~kWeapon;
    EXPECT_LT(fight.dealt(1, fighter(withoutWeapon)), fight.dealt(1, fighter()));
    EXPECT_FLOAT_EQ(fight.taken(fighter(withoutWeapon)), fight.taken(fighter()));

    // Each broken piece of armour lets more through, and none changes what the hunter deals.
    float before = fight.taken(fighter());
    uint8_t intact = FighterData::kAllGearIntact;
    for (const int piece : {2, 3, 4, 5}) {
        // Pieces stay broken from round to round: after 2 and 3, bits 4 and 8 are both off. Each
        // round is therefore measured against the one before.
        intact &= uint8_t(~(1 << piece));
        const float now = fight.taken(fighter(intact));
        EXPECT_GT(now, before) << piece;
        EXPECT_FLOAT_EQ(fight.dealt(1, fighter(intact)), fight.dealt(1, fighter())) << piece;
        before = now;
    }
}

TEST(Balance, AMonsterTakesMoreFromItsBaneLessFromItsOwnElementAndMoreWhileStunned)
{
    using namespace Dto::ElementType;
    Fight fight; // of fire, which water banes
    const float neutral = fight.dealt(1, ofElement(Wind));
    EXPECT_GT(fight.dealt(1, ofElement(Water)), neutral);
    EXPECT_LT(fight.dealt(1, ofElement(Fire)), neutral);

    const float plain = fight.dealt(1, fighter());
    fight.monster.addStatus(QVN::BuffDebuff::Stun, 5);
    // The comparison means something only if the stun has taken hold, so this ends the test if it
    // has not.
    ASSERT_FALSE(fight.monster.canAct());
    EXPECT_GT(fight.dealt(1, fighter()), plain);
}

TEST(Balance, AMonsterInARageHitsHarder)
{
    Fight fight;
    const float calm = fight.taken(fighter());
    // Leaves 1000 of 10000 health; after the update that follows, the monster must be in a rage.
    fight.monster.changeHp(-9000);
    fight.monster.update(0.1f);
    ASSERT_EQ(fight.monster.condition(), Monster::Condition::Rage);
    EXPECT_GT(fight.taken(fighter()), calm);
}

} // namespace
