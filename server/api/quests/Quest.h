// Area quests and event quests under one description.
#pragma once

#include "game/records/QuestDtos.h"
#include "game/records/masters/EventDto.h"
#include "server/api/World.h"

namespace server::api {

enum class QuestKind : uint32_t { Area = 1, Event = 2 };

struct Quest {
    struct Wave {
        AdventMonsterDto monster;
        std::vector<AreaQuestMonsterDropDto> drops;
    };

    QuestKind type = QuestKind::Area;
    uint32_t id = 0;
    std::string name;
    uint32_t maxMembers = 0;
    uint32_t exp = 0;
    uint32_t gold = 0;
    std::vector<Wave> waves; ///< Numbered from 1 without gaps, one monster each.

    /// None for an unknown quest, and for one without monsters.
    static std::optional<Quest> find(World& world, uint32_t type, uint32_t id);

    std::vector<AdventMonsterDto> monsters() const;
};

/// Whether an event quest and its event are in their terms, on their days and in their hours.
bool isHeld(World& world, const EventQuestDto& quest);

/// The helpers last offered to a hunter, for one quest. Only these may be seated beside that hunter.
struct HelperOffer {
    uint32_t questType = 0;
    uint32_t questId = 0;
    std::vector<uint32_t> hunterIds;

    void fields(auto& field)
    {
        field("quest_type", questType);
        field("quest_id", questId);
        field("hunter_ids", hunterIds);
    }
};

namespace master {
inline constexpr Master<EventQuestDto> EventQuests{"event_quests"};
}

namespace table {
/// One row, with the id 0, under the hunter to whom they were offered.
inline constexpr Table<HelperOffer> HelperOffers{"helper_offers"};
} // namespace table

} // namespace server::api
