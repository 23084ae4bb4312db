// The switchboard between a battle and whatever decides it, and the tutorial's own arithmetic.
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/WeaponDataCalculator.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using Kind = BattleManager::BattleType;

class Battle : public testing::Test, public support::Game {};

TEST_F(Battle, AChangeOfLogicKeepsTheListenersAndAnUnknownKindKeepsTheLogic)
{
    BattleManager& battle = *BattleManager::getInstance();
    std::vector<std::string> heard;
    // Set once, before either logic exists: "one" can only reach `heard` if both calls of
    // initWithBattleType leave the listener in place.
    battle.chatMessageListener = [&](const Photon::ReceiveChatMessageData& data) { heard.push_back(data.text); };
    battle.initWithBattleType(Kind::Quest);
    battle.initWithBattleType(Kind::Tutorial);
    // The tutorial answers at once, where a room would answer later or never.
    battle.sendChatMessage(OwnPosition, "one");

    battle.initWithBattleType(Kind::Quest);
    // The manager takes on the number 2 as its kind while the quest's logic goes on running, so
    // getBattleType does not prove which logic answers.
    battle.initWithBattleType(static_cast<Kind>(2));
    EXPECT_EQ(static_cast<int>(battle.getBattleType()), 2);
    battle.sendChatMessage(OwnPosition, "two");
    EXPECT_THAT(heard, testing::ElementsAre("one")) << "still the room's logic, which has no room";
}

TEST_F(Battle, TheTutorialsDamageAndStaminaKeepToTheirBounds)
{
    playAs();
    constexpr auto Sword = WeaponType::Sword;
    const auto* row = Model::WeaponTypesModel::getInstance()->findRow(WeaponTypeUtil::toMasterId(Sword));
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_TRUE(row && !row->motions.attacks.empty());
    const auto& first = row->motions.attacks.front();
    // Attack numbers count from 1, so attack 1 is the front of the list. The mean is the power of
    // 30 times that step's coefficient.
    const float cost = static_cast<float>(first.stamina), mean = 30 * first.coefficient;

    // Both start outside the expected range, so the first draw replaces them.
    float least = mean * 2, most = 0;
    for (int draw = 0; draw < 500; ++draw) {
        const float damage = WeaponDataCalculator::calculateWeaponDamage(Sword, 1, 30);
        least = std::min(least, damage);
        most = std::max(most, damage);
    }
    EXPECT_GE(least, mean * 0.9f);
    EXPECT_LT(most, mean * 1.1f);
    // The bounds lie 0.2 of the mean apart, so 500 draws must spread over more than half of that.
    EXPECT_GT(most - least, mean * 0.1f) << "the luck varies";

    EXPECT_EQ(WeaponDataCalculator::calculateStamina(Sword, 1, cost / 2), 0);
    // Halves are exact in a float, so plain equality holds: with a cost of 20, 60.5 leaves 40.5.
    EXPECT_EQ(WeaponDataCalculator::calculateStamina(Sword, 1, cost + 40.5f), 40.5f);
    EXPECT_EQ(WeaponDataCalculator::calculateStamina(Sword, 1, cost + 150), 100);

    // With four attacks this is 5, the first number beyond the list.
    const int past = static_cast<int>(row->motions.attacks.size()) + 1;
    for (const auto& [type, attackNo] : {std::pair{Sword, 0}, {Sword, past}, {WeaponType::None, 1}}) {
        EXPECT_THROW(WeaponDataCalculator::calculateWeaponDamage(type, attackNo, 30), std::out_of_range);
        EXPECT_THROW(WeaponDataCalculator::calculateStamina(type, attackNo, 50), std::out_of_range);
    }
}

} // namespace
