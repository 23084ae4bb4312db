// The master rows that battles are fought by. They never change once loaded, so battles keep pointers into them.
#pragma once

#include "game/records/masters/MasterFrames.h"
#include "game/records/masters/MonsterDto.h"
#include "game/records/masters/MonsterSkillDto.h"
#include "game/records/masters/SkillDto.h"
#include "game/records/masters/WeaponTypeDto.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace server::rooms {

namespace Dto = QVN::Model::Dto;

/// What one hit of a skill or of a monster's action does.
namespace HitCategory {
enum : uint32_t { Damage = 1, Status = 2, Heal = 3 };
}

/// Targets 1 to 4 are the other side, 5 is the user, and 6 to 9 are the user's whole side.
inline constexpr uint32_t kHitsUser = 5;

constexpr bool hitsOpponent(uint32_t hitTarget)
{
    return hitTarget >= 1 && hitTarget < kHitsUser;
}

constexpr float secondsOf(uint32_t frames)
{
    return static_cast<float>(frames) / Dto::MasterFramesPerSecond;
}

struct BattleMasters {
    std::vector<Dto::MonsterDto> monsters;
    std::vector<Dto::MonsterSkillDto> monsterSkills;
    std::vector<Dto::MonsterRelativeDto> monsterRelatives;
    std::vector<Dto::WeaponTypeDto> weaponTypes;
    std::vector<Dto::SkillDto> skills;
    std::vector<Dto::StatusEffectDto> statusEffects;
    std::vector<Dto::BurstAttackDto> burstAttacks;

    /// A table without a file is empty. Throws std::runtime_error for a file that is not a list of rows.
    static BattleMasters load(const std::filesystem::path& folder);

    /// How well a type of weapon works on a monster; 1 without a row.
    float damageCoefficient(uint32_t monsterId, uint32_t weaponType) const;
    /// The row of that type and element, else the first of that type; 0 without any.
    uint32_t burstAttackId(uint32_t type, uint32_t element) const;
};

/// Null when there is no such row.
template <class Row>
const Row* findRow(const std::vector<Row>& rows, uint32_t id)
{
    const auto found = std::ranges::find_if(rows, [id](const Row& row) { return uint32_t(row.id) == id; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace server::rooms
