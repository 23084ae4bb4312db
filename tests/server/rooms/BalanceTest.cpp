#include "server/rooms/battle/Balance.h"

#include <gtest/gtest.h>

namespace {

using namespace server::rooms;
using server::FighterData;
using server::QuestWave;

FighterData fighter(uint8_t intactGear = FighterData::kAllGearIntact)
{
    return {.hp = 500, .attack = 100, .guard = 40, .weaponType = 1, .intactGear = intactGear};
}

struct Fight {
    Dto::MonsterDto row{.id = 7};
    QuestWave wave{.monsterId = 7, .level = 1};
    BattleMasters masters;
    Monster monster{row, wave, 10000};

    float dealt(int player, const FighterData& data) const
    {
        return balance::damageToMonster(Hunter(player, 0, 1, data), monster, masters);
    }
    float taken(const FighterData& data) const { return balance::damageToHunter(monster, Hunter(1, 0, 1, data)); }
};

TEST(Balance, AComboAddsToTheDamageUpToItsLongestAndNoFurther)
{
    EXPECT_FLOAT_EQ(balance::comboRatio(0), 1);
    EXPECT_LT(balance::comboRatio(50), balance::comboRatio(100));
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
        intact &= uint8_t(~(1 << piece));
        const float now = fight.taken(fighter(intact));
        EXPECT_GT(now, before) << piece;
        EXPECT_FLOAT_EQ(fight.dealt(1, fighter(intact)), fight.dealt(1, fighter())) << piece;
        before = now;
    }
}

} // namespace
