/*
 * Turns rows of the seed master into stored hunters and then hands over to the social seeding.
 * Each missing hunter is built through the Player calls in a fixed order: level, cleared areas,
 * gear, belongings. A row with an account name also gets an account, the finished tutorial and
 * gifts; one without is given a past access time and may have its weapon announced. A hunter
 * already in the store is passed over, so its progress survives another run.
 */
#include "server/api/Seed.h"

#include "game/rules/EquipLogic.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Gear.h"
#include "server/api/Tutorial.h"
#include "server/api/social/Social.h"

namespace server::api {

namespace {

struct SeedHunter {
    uint32_t id = 0;
    std::string account;
    std::string name;
    std::string introduction;
    AvatarGender gender = AvatarGender::Male;
    uint32_t level = 1;
    uint32_t area = 1;
    // The wish's type is not read from the row, because create() sets it for one main slot after
    // another.
    GearWish gear;
    std::vector<InventoryItemDto> belongings;
    /// Occasions of the "gifts" table whose rows wait in the present box, besides the welcome.
    std::vector<std::string> gifts;

    void fields(auto& field)
    {
        field("id", id);
        field("account", account);
        field("name", name);
        field("introduction", introduction);
        field("gender", gender);
        field("level", level);
        field("area", area);
        field("weapon_type", gear.weaponType);
        field("rarity", gear.rarity);
        field("element", gear.element);
        field("belongings", belongings);
        field("gifts", gifts);
    }
};

constexpr Master<SeedHunter> SeedHunters{"seed_hunters"};
constexpr uint32_t VoiceCount = 12;

/// Varies with the id alone, and so leaves the game's random source untouched.
AppearanceDto lookOf(World& world, const SeedHunter& seed)
{
    // The voice runs from 1 to 12: id 11 gives 12, and id 12 wraps round to 1.
    AppearanceDto look{.voice = 1 + seed.id % VoiceCount};
    uint32_t part = 0;
    for (AppearancePartDto* slot : {&look.body, &look.face, &look.hair}) {
        // Matches the part numbers of the master rows: 1 for the body, 2 for the face, 3 for the
        // hair.
        ++part;
        std::vector<AppearancePartDto> choices;
        for (const auto& [id, row] : world.masters.rows(master::AvatarParts)) {
            const auto gender = static_cast<AvatarGender>(row.gender);
            if (row.part == part && (gender == AvatarGender::Any || gender == seed.gender))
                choices.push_back({static_cast<uint16_t>(row.color), static_cast<uint16_t>(row.shape)});
        }
        // The generator's seed differs for each pair of id and part: id 5 uses 16, 17 and 18, and
        // id 6 starts at 19. With no fitting row the slot keeps its default. Adding or removing
        // rows can change the look that an id yields.
        if (!choices.empty())
            *slot = choices[std::mt19937(seed.id * 3 + part)() % choices.size()];
    }
    return look;
}

void clearAreasBefore(World& world, Player& player, uint32_t area)
{
    HunterDto& hunter = player.hunter;
    hunter.achieved_area_id = hunter.latest_quest.area_id = area;
    // The area itself stays open: area 3 marks 1 and 2 as challenged, and area 1 marks none.
    for (uint32_t cleared = 1; cleared < area; ++cleared) {
        hunter.challenged_areas.push_back(cleared);
        player.advance(Goal::Areas);
    }
    for (const auto& [id, quest] : world.masters.rows(master::AreaQuests)) {
        if (quest.area_id >= area || quest.mode != AreaQuestDto::NormalMode)
            continue;
        hunter.challenged_area_quests.push_back(id);
        hunter.clear_area_quest_ids.push_back(id);
        ++hunter.play_records.quest_clear_count;
        player.advance(Goal::Quests);
    }
    // A hunter past those quests has met their monsters, as a kill there would have recorded.
    constexpr Master<AreaQuestMonsterDto> AreaMonsters{"area_quest_monsters"};
    // Has to follow the quest loop, which fills the list searched here. A monster placed in
    // several of those quests is recorded once, and an existing record is left as it is.
    for (const auto& [id, placement] : world.masters.rows(AreaMonsters)) {
        const auto& cleared = hunter.clear_area_quest_ids;
        if (std::find(cleared.begin(), cleared.end(), placement.area_quest_id) != cleared.end() &&
            !world.store.has(table::MonsterRecords, player.id(), placement.monster_id))
            world.store.put(table::MonsterRecords, player.id(), placement.monster_id, {placement.monster_id, 1});
    }
}

void create(World& world, const SeedHunter& seed)
{
    const bool playable = !seed.account.empty();
    if (playable)
        createAccount(world, seed.id);
    Player& player = createHunter(world, seed.id, seed.name, seed.gender, lookOf(world, seed));
    player.hunter.introduction = seed.introduction;
    player.setLevel(seed.level);
    clearAreasBefore(world, player, seed.area);
    for (const EquipType slot : QVN::Model::EquipLogic::MainSlots) {
        // A fresh copy for the slot, so that all main slots share the row's weapon type, rarity
        // and element.
        GearWish wish = seed.gear;
        wish.type = slot;
        outfit(world, player, wish, seed.level);
    }
    for (const InventoryItemDto& thing : seed.belongings)
        player.gain(thing);
    // Drops whatever the steps above counted towards the day. Moved further up, it would miss the
    // counts of the steps after it.
    player.state.dailyCounts.clear();

    if (playable) {
        // Comes after the outfitting, so that the farewell gear at step 10 dresses just the main
        // slots that are still empty.
        for (uint32_t step = 1; step <= tutorial::LastTips; ++step)
            tutorial::achieve(world, player, step);
        player.presentGifts("welcome");
        for (const std::string& occasion : seed.gifts)
            player.presentGifts(occasion);
    } else {
        // Spreads the last accesses over 0 to 30 hours ago, in steps of five: id 10 gives 3 * 5 =
        // 15 hours, and a multiple of 7 gives none.
        player.hunter.last_accessed_at -= seed.id % 7 * 5 * Hour;
        if (const EquipDto* weapon = world.masters.find(master::Equips, player.hunter.hunter_equips.weapon.equip_id))
            world.announceFind(player.hunter, *weapon);
    }
}

} // namespace

void seedWorld(World& world)
{
    for (const auto& [id, seed] : world.masters.rows(SeedHunters)) {
        // The check goes by the row's key and create() by the row's own id, so the two have to be
        // equal.
        if (!world.hasHunter(id))
            create(world, seed);
    }
    seedSocial(world);
}

uint32_t seededAccount(World& world, const std::string& name)
{
    for (const auto& [id, seed] : world.masters.rows(SeedHunters)) {
        // Hunters without an account have an empty account name, which an empty `name` would
        // otherwise match.
        if (!name.empty() && seed.account == name)
            return id;
    }
    return 0;
}

} // namespace server::api
