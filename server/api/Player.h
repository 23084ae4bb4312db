// One hunter with all it owns, opened for changes.
//
// Change `hunter` and `state` freely: save() works out what follows from them (the worn pieces' copies, power,
// inventory use, friend count, missions, "updated_at") and writes only what differs.
#pragma once

#include "game/records/HunterDto.h"
#include "game/records/HunterInventoryDtos.h"
#include "game/records/QuestResultDto.h"

#include <string_view>
#include <utility>

namespace server::api {

using namespace QVN::Model::Dto;
using QVN::Model::AvatarGender;

class Store;
class World;

/// What a mission counts: the "type" of its master row.
enum class Goal : uint32_t {
    Quests = 1,
    Monsters,
    Bosses,
    Level,
    Strengthenings,
    Evolutions,
    Draws,
    LoginDays,
    Areas,
    JustGuards,
    Bursts,
    Skills,
    Trainings,
    Zeny,
    CoopQuests,
};

/// What the server knows of a hunter and no client is told.
struct HunterState {
    std::vector<uint32_t> counts;      ///< By Goal.
    std::vector<uint32_t> dailyCounts; ///< By Goal, since `countedDay`.
    uint32_t countedDay = 0;
    uint32_t greetedDay = 0;
    uint32_t helpCount = 0; ///< How often others took this hunter along since the last greeting.
    int32_t medals = 0;     ///< The currency of the battle shop.
    bool reviewAnswered = false;

    void fields(auto& field)
    {
        field("counts", counts);
        field("daily_counts", dailyCounts);
        field("counted_day", countedDay);
        field("greeted_day", greetedDay);
        field("help_count", helpCount);
        field("medals", medals);
        field("review_answered", reviewAnswered);
    }
};

/// The one number in which a piece's lock and its training are kept.
constexpr uint32_t stateOf(bool locked, bool inTraining)
{
    if (inTraining)
        return locked ? HunterEquipDto::LockedAndRepairing : HunterEquipDto::Repairing;
    return locked ? HunterEquipDto::Locked : HunterEquipDto::Normal;
}

/// Whether the hunter has begun `now`'s day, or there is no such hunter: opening it then writes nothing for the day.
/// A change begins it, as its Player opens; a read may not write, so the game server begins the caller's day first.
bool hasBegunDay(Store& store, uint32_t hunterId, uint32_t now);
/// The table of what hasBegunDay() reads of the hunter, whose revision rises with every write of it.
std::string_view dayTable();

class Player {
public:
    Player(World& world, HunterDto hunter);
    Player(const Player&) = delete;

    HunterDto hunter;
    HunterState state;

    uint32_t id() const { return hunter.id; }

    uint32_t itemCount(uint32_t itemId);
    void gainItem(uint32_t itemId, uint32_t amount);
    /// Refuses when the hunter has too few. Free crystals go before bought ones.
    void payItem(uint32_t itemId, uint64_t amount);
    void payMaterial(uint32_t materialId, uint32_t amount);

    bool hasRoomFor(const InventoryItemDto& thing);
    /// Does not ask whether there is room.
    void gain(const InventoryItemDto& thing);
    /// Into the present box.
    void present(const InventoryItemDto& thing, std::string description);
    /// Presents the rows of the "gifts" table for that occasion.
    void presentGifts(std::string_view occasion);

    /// Refuses a piece that this hunter does not own.
    HunterEquipDto equip(uint32_t hunterEquipId);
    HunterEquipDto addEquip(uint32_t equipId, uint32_t level = 1, uint32_t skillLevel = 1);
    /// Turns a piece into that master row's equipment, with its full durability.
    void reforge(HunterEquipDto& piece, uint32_t equipId);
    void saveEquip(const HunterEquipDto& piece);
    /// Refuses a piece that is worn, locked or in training.
    void consumeEquip(uint32_t hunterEquipId);
    bool isWearing(uint32_t hunterEquipId) const;
    bool hasEverOwned(uint32_t equipId);

    /// Returns the levels reached.
    std::vector<QuestLevelUpItemDto> gainExp(uint32_t exp);
    void setLevel(uint32_t level);

    void advance(Goal goal, uint32_t amount = 1);
    /// False when the hunter has it already.
    bool award(uint32_t commendId);

    void save();

private:
    void gainMaterial(uint32_t materialId, uint32_t amount);
    void setItemCount(uint32_t itemId, uint32_t count);
    void applyLevel(uint32_t level);
    void deriveFromEquipment();
    void turnDay();

    World& _world;
    std::string _savedHunter;
    std::string _savedState;
};

} // namespace server::api
