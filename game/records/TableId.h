// The tables that the server sends as differences: first the player's own, then the master tables.
#pragma once

namespace QVN::Model {

enum class TableId {
    Users,
    Hunters,
    HunterDecks,
    HunterEquips,
    HunterMaterials,
    HunterItems,
    HunterStocks,
    HunterMissions,
    HunterCommends,
    HunterDailyMissions,
    HunterQuestMissionLogs,
    HunterFriends,
    HunterNewArrivals,
    AreaQuests,
    Areas,
    AreaQuestMonsters,
    AvatarParts,
    BurstAttacks,
    Equips,
    Events,
    EventQuests,
    EventQuestMonsters,
    Items,
    Materials,
    Missions,
    MonsterSkills,
    MonsterBones,
    MonsterEffects,
    Monsters,
    Skills,
    StatusEffects,
    StyleMatchBonuses,
    WeaponTypes,
    EquipEvolutionLines,
    Rarities,
    FileAssets,
    Commends,
    QuestMissions,
    ExplanatoryTexts,
    ErrorCodes,
    MonsterRelatives,
    Voices,
    GuildEffects,
    LoginBonuses,
    LoginBonusIncentives,
    Crystals,
    DailyMissions,
};

inline constexpr int TableCount = static_cast<int>(TableId::DailyMissions) + 1;

constexpr bool isUserTable(TableId table)
{
    return table < TableId::AreaQuests;
}

/// The table's key in requests, replies and revision stores, and the name of its file.
const char* tableName(TableId table);

} // namespace QVN::Model
