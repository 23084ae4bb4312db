// The tables that the server sends as differences. This list is the only one: the ids, the names, the client's models
// and the server's handles of the player's tables all follow from it.
//
// A row names the id, the name (the table's key in requests, replies and revision stores, and the name of its file,
// which stored files rely on), the record in `Dto`, and the model that keeps the client's copy. The list names the
// model without including it; the registry of models fails to compile when a row's model is missing or keeps another
// record.
#pragma once

#include <array>

/// The player's own tables, "users" first.
#define QVN_USER_TABLES(TABLE)                                                                                         \
    TABLE(Users, "users", UserDto, UserModel)                                                                          \
    TABLE(Hunters, "hunters", HunterDto, HunterModel)                                                                  \
    TABLE(HunterDecks, "hunter_decks", HunterDeckDto, HunterDecksModel)                                                \
    TABLE(HunterEquips, "hunter_equips", HunterEquipDto, HunterEquipsModel)                                            \
    TABLE(HunterMaterials, "hunter_materials", HunterMaterialDto, HunterMaterialsModel)                                \
    TABLE(HunterItems, "hunter_items", HunterItemDto, HunterItemsModel)                                                \
    TABLE(HunterStocks, "hunter_stocks", HunterStockDto, HunterStocksModel)                                            \
    TABLE(HunterMissions, "hunter_missions", HunterMissionDto, HunterMissionsModel)                                    \
    TABLE(HunterCommends, "hunter_commends", HunterCommendDto, HunterCommendsModel)                                    \
    TABLE(HunterDailyMissions, "hunter_daily_missions", HunterDailyMissionDto, HunterDailyMissionsModel)               \
    TABLE(HunterQuestMissionLogs, "hunter_quest_mission_logs", HunterQuestMissionLogDto, HunterQuestMissionLogsModel)  \
    TABLE(HunterFriends, "hunter_friends", HunterFriendDto, HunterFriendsModel)                                        \
    TABLE(HunterNewArrivals, "hunter_new_arrivals", HunterNewArrivalDto, HunterNewArrivalsModel)

// The tables that are not the player's own. The argument is the name of a macro, which is applied
// to each row in turn, so a user of the list picks the columns it needs. Rows may be added
// anywhere, but ids are positions: a new row raises the number of each row after it, so a number
// kept elsewhere would then mean another table. All rows but the last end in a backslash, and a
// line comment between them would swallow the rest of the list.
#define QVN_MASTER_TABLES(TABLE)                                                                                       \
    TABLE(AreaQuests, "area_quests", AreaQuestDto, AreaQuestsModel)                                                    \
    TABLE(Areas, "areas", AreaDto, AreasModel)                                                                         \
    TABLE(AreaQuestMonsters, "area_quest_monsters", AreaQuestMonsterDto, AreaQuestMonstersModel)                       \
    TABLE(AvatarParts, "avatar_parts", AvatarPartsData, AvatarPartsModel)                                              \
    TABLE(BurstAttacks, "burst_attacks", BurstAttackDto, BurstAttacksModel)                                            \
    TABLE(Equips, "equips", EquipDto, EquipsModel)                                                                     \
    TABLE(Events, "events", EventDto, EventsModel)                                                                     \
    TABLE(EventQuests, "event_quests", EventQuestDto, EventQuestsModel)                                                \
    TABLE(EventQuestMonsters, "event_quest_monsters", EventQuestMonsterDto, EventQuestMonstersModel)                   \
    TABLE(Items, "items", ItemDto, ItemsModel)                                                                         \
    TABLE(Materials, "materials", MaterialDto, MaterialsModel)                                                         \
    TABLE(Missions, "missions", MissionDto, MissionsModel)                                                             \
    TABLE(MonsterSkills, "monster_skills", MonsterSkillDto, MonsterSkillsModel)                                        \
    TABLE(MonsterBones, "monster_bones", MonsterBoneDto, MonsterBonesModel)                                            \
    TABLE(MonsterEffects, "monster_effects", MonsterEffectDto, MonsterEffectsModel)                                    \
    TABLE(Monsters, "monsters", MonsterDto, MonstersModel)                                                             \
    TABLE(Skills, "skills", SkillDto, SkillsModel)                                                                     \
    TABLE(StatusEffects, "status_effects", StatusEffectDto, StatusEffectsModel)                                        \
    TABLE(StyleMatchBonuses, "style_match_bonuses", StyleMatchBonusDto, StyleMatchBonusesModel)                        \
    TABLE(WeaponTypes, "weapon_types", WeaponTypeDto, WeaponTypesModel)                                                \
    TABLE(EquipEvolutionLines, "equip_evolution_lines", EquipEvolutionLineDto, EquipEvolutionLinesModel)               \
    TABLE(Rarities, "rarities", RarityDto, RaritiesModel)                                                              \
    TABLE(FileAssets, "file_assets", FileAssetDto, FileAssetModel)                                                     \
    TABLE(Commends, "commends", CommendDto, CommendsModel)                                                             \
    TABLE(QuestMissions, "quest_missions", QuestMissionDto, QuestMissionsModel)                                        \
    TABLE(ExplanatoryTexts, "explanatory_texts", ExplanatoryTextDto, ExplanatoryTextsModel)                            \
    TABLE(ErrorCodes, "error_codes", ErrorCodeDto, ErrorCodesModel)                                                    \
    TABLE(MonsterRelatives, "monster_relatives", MonsterRelativeDto, MonsterRelativesModel)                            \
    TABLE(Voices, "voices", VoiceDto, VoicesModel)                                                                     \
    TABLE(GuildEffects, "guild_effects", GuildEffectMasterDto, GuildEffectsModel)                                      \
    TABLE(LoginBonuses, "login_bonuses", LoginBonusDto, LoginBonusModel)                                               \
    TABLE(LoginBonusIncentives, "login_bonus_incentives", LoginBonusIncentiveDto, LoginBonusIncentiveModel)            \
    TABLE(Crystals, "crystals", CrystalDto, CrystalsModel)                                                             \
    TABLE(DailyMissions, "daily_missions", DailyMissionDto, DailyMissionsModel)

namespace QVN::Model {

// Keeps the first column and drops the rest in the preprocessor, so the records and models need
// not be declared here. The comma that this leaves after the last id is allowed in an enum.
#define QVN_TABLE_ID(id, name, record, model) id,
// The player's tables must be expanded first, as isUserTable and tableName tell the two groups
// apart by number alone. Users is 0, HunterNewArrivals 12, AreaQuests 13 and DailyMissions 46. An
// id used in both lists fails to compile here, which is why the player's missions are
// HunterMissions and the master ones Missions.
enum class TableId { QVN_USER_TABLES(QVN_TABLE_ID) QVN_MASTER_TABLES(QVN_TABLE_ID) };
#undef QVN_TABLE_ID

// Picks the second column. Both arrays below are built with it, from the same rows as the enum, so
// names and ids cannot drift apart.
#define QVN_TABLE_NAME(id, name, record, model) name,
// The element type and the length are deduced. The literals decay to const char* although their
// lengths differ, so a new row needs no count to be changed.
inline constexpr std::array UserTableNames{QVN_USER_TABLES(QVN_TABLE_NAME)};
// Starts again at index 0, while the ids of these tables go on from the player's; tableName makes
// up the difference.
inline constexpr std::array MasterTableNames{QVN_MASTER_TABLES(QVN_TABLE_NAME)};
#undef QVN_TABLE_NAME

// The number of the player's tables, 13, and thereby also the id of the first master table.
inline constexpr int UserTableCount = int(UserTableNames.size());
// One past the highest id: 13 player's tables and 34 master tables give 47, so valid ids run from
// 0 to 46. A loop over all tables can count up to this and cast each number to TableId.
inline constexpr int TableCount = UserTableCount + int(MasterTableNames.size());

constexpr bool isUserTable(TableId table)
{
    // HunterNewArrivals is 12 and passes; AreaQuests is 13 and does not. There is no lower or
    // upper check, so a number outside the enum still gets an answer: -1 counts as a player's
    // table and 47 as a master table.
    return int(table) < UserTableCount;
}

/// The table's key in requests, replies and revision stores, and the name of its file.
constexpr const char* tableName(TableId table)
{
    // Equips, for example, is 18: not below 13, so it reads MasterTableNames[18 - 13], the sixth
    // entry, "equips". The index is not checked at run time, so a TableId cast from a number must
    // lie between 0 and TableCount - 1; in a constant expression a wrong one fails to compile. The
    // result points to a string literal, which lives as long as the program and must not be freed.
    return isUserTable(table) ? UserTableNames[int(table)] : MasterTableNames[int(table) - UserTableCount];
}

} // namespace QVN::Model
