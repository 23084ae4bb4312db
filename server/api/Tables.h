// The tables that several endpoints share. One that a single feature uses is declared beside its endpoints.
#pragma once

#include "game/records/BulletinDto.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterInventoryDtos.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/HunterProgressDtos.h"
#include "game/records/RankingDtos.h"
#include "game/records/TableId.h"
#include "game/records/UserDto.h"
#include "game/records/masters/AreaDto.h"
#include "game/records/masters/AvatarDto.h"
#include "game/records/masters/EquipDto.h"
#include "game/records/masters/ItemDto.h"
#include "game/records/masters/MissionDto.h"
#include "server/api/Masters.h"
#include "server/api/Store.h"

namespace server::api {

/// The latest quest that a hunter played together with another.
struct CoopLog {
    uint32_t partner_id = 0;
    uint32_t quested_at = 0;
    std::string quest_name;

    void fields(auto& field)
    {
        field("partner_id", partner_id);
        field("quested_at", quested_at);
        field("quest_name", quest_name);
    }
};

struct Block {
    uint32_t blocked_id = 0;

    void fields(auto& field) { field("blocked_id", blocked_id); }
};

/// Something that the server hands out on an occasion, such as "welcome".
struct Gift {
    uint32_t id = 0;
    std::string occasion;
    std::string description;
    InventoryItemDto contents;

    void fields(auto& field)
    {
        field("id", id);
        field("occasion", occasion);
        field("description", description);
        field("contents", contents);
    }
};

namespace table {

// Owned by a hunter, and copied by that hunter's client: one for each of the player's tables that `TableId` lists.
// Writing a row is all it takes to update the client. Hunters is changed only through Player. Materials, items,
// missions, commends and quest mission logs are kept by their master's id; each of two friends owns a copy of their
// friendship.
#define QVN_SERVER_TABLE(id, name, record, model) inline constexpr Table<record> id{name};
QVN_USER_TABLES(QVN_SERVER_TABLE)
#undef QVN_SERVER_TABLE

/// The hunters as others see them.
inline constexpr Table<HunterLiteDto> HunterSummaries{Hunters.name};

// Owned by a hunter.
inline constexpr Table<EquipRecordsDto> EquipRecords{"equip_records"};       ///< By master id.
inline constexpr Table<MonsterRecordsDto> MonsterRecords{"monster_records"}; ///< By master id.
inline constexpr Table<CoopLog> CoopLogs{"coop_logs"};                       ///< By partner.
/// By the blocked hunter, and keyed by it, so that a hunter's blockers are found.
inline constexpr Table<Block> Blocks{"blocks", &Block::blocked_id};

// Owned by Nobody.
inline constexpr Table<BulletinDto> GachaBulletins{"gacha_bulletins"};
inline constexpr Table<BulletinDto> EvolutionBulletins{"evolution_bulletins"};

} // namespace table

namespace master {

inline constexpr Master<AreaQuestDto> AreaQuests{"area_quests"};
inline constexpr Master<AvatarPartsData> AvatarParts{"avatar_parts"};
inline constexpr Master<CrystalDto> Crystals{"crystals"};
inline constexpr Master<DailyMissionDto> DailyMissions{"daily_missions"};
inline constexpr Master<EquipDto> Equips{"equips"};
inline constexpr Master<Gift> Gifts{"gifts"};
inline constexpr Master<ItemDto> Items{"items"};
inline constexpr Master<MaterialDto> Materials{"materials"};
inline constexpr Master<MissionDto> Missions{"missions"};

} // namespace master

} // namespace server::api
