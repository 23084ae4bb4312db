// The words that every part of a battle shares: weapons, elements and effects.
#pragma once

#include "game/base/sound/SoundList.h"

#include <cstdint>
#include <string>

namespace QVN {

enum class WeaponType : int { Bow, Gun, Sword, Magic, DoubleHandSword, Orb, None };

enum class Attribution : int { Fire, Wind, Earth, Water, Light, Dark, Steel, Dragon, None };

/// The "is_boss" of a wave's monster. Only a boss has the warning and the wide camera.
enum class EnemyType : int { Normal, MiddleBoss, Boss };

/// The "category" of a skill's hit.
namespace SkillCategory {
enum : int { Attack = 1, Status = 2, Heal = 3 };
}

/// The battle position of the player's own hunter; the others follow.
inline constexpr int OwnPosition = 0;

struct EffectData {
    std::string kind; ///< The folder.
    std::string name;
    Attribution attribution = Attribution::None;
    WeaponType weaponType = WeaponType::None;
    int number = 0;
    SEList se = SEList::None;

    std::string path() const { return kind + "/" + name; }
};

namespace WeaponTypeUtil {
/// From and to the ids of the master table "weapon_types". `None` is id 0; a value beyond it gives -1.
WeaponType fromMasterId(int id);
int toMasterId(WeaponType type);
} // namespace WeaponTypeUtil

namespace AttributionUtil {
Attribution fromElementId(uint32_t elementId);
/// The element's word in file names; empty for `None`.
std::string getString(Attribution attribution);
} // namespace AttributionUtil

namespace HunterSkillUtils {
std::string getEffectName(int category, WeaponType weaponType, Attribution attribution);
}

} // namespace QVN
