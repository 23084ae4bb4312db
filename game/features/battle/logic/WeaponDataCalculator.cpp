/*
 * Looks up one attack of a weapon in the master table and works out its damage or the stamina it
 * leaves.
 */
#include "game/features/battle/logic/WeaponDataCalculator.h"

#include "game/base/Random.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/records/RoomProtocol.h"

#include <algorithm>
#include <random>

namespace QVN {
namespace {

Model::Dto::WeaponTypeMotionsAttackDto attackOf(WeaponType type, int attackNo)
{
    Model::Dto::WeaponTypeDto weapon;
    bool isNewest = false;
    Model::WeaponTypesModel::getInstance()->GetWeaponType(WeaponTypeUtil::toMasterId(type), isNewest, weapon);
    // Attack 1 is index 0.
    return weapon.motions.attacks.at(attackNo - 1);
}

} // namespace

float WeaponDataCalculator::calculateWeaponDamage(WeaponType type, int attackNo, int power)
{
    // With power 100 and coefficient 1.5, the damage falls between 135 and 165.
    const float luck = std::uniform_real_distribution(0.9f, 1.1f)(Utils::sharedRandomEngine());
    return static_cast<float>(power) * attackOf(type, attackNo).coefficient * luck;
}

float WeaponDataCalculator::calculateStamina(WeaponType type, int attackNo, float stamina)
{
    // An attack that costs 15 with 10 left gives 0, not -5.
    return std::clamp(stamina - static_cast<float>(attackOf(type, attackNo).stamina), 0.0f,
                      float(Photon::kFullStamina));
}

} // namespace QVN
