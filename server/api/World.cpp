/*
 * Holds the state that outlives a request, the Realm, and one request's work on it, the World. A
 * World opens hunters on demand, and their changes reach the store when they are saved, which
 * settle() does for all that are open. What it saves is noted for the standings, shown to its own
 * queries at once, and applied to the realm's shared orders after the database has committed. Work
 * left undone by a missing commit is given back in the destructor.
 */
#include "server/api/World.h"

#include "game/rules/EquipLogic.h"
#include "server/api/social/Guild.h"

#include <algorithm>
#include <ctime>

namespace server::api {

namespace {

constexpr Master<RarityDto> Rarities{"rarities"};
constexpr Master<EquipEvolutionLineDto> EvolutionLines{"equip_evolution_lines"};

/// What the kept orders read of a hunter.
struct Standing {
    uint32_t id = 0;
    uint32_t level = 0;
    uint32_t total_power = 0;
    std::optional<int32_t> pvp_score;
    uint32_t guild_id = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("level", level);
        field("total_power", total_power);
        field("pvp_score", pvp_score);
        field("guild_id", guild_id);
    }
};
constexpr uint32_t BulletinsShown = 10;
constexpr uint32_t AnnouncedRarity = 4;

} // namespace

Realm::Realm(const std::filesystem::path& storeFile, const std::filesystem::path& mastersFolder,
             const QVN::Deployment& deployment)
    : deployment(deployment), database(storeFile), readers(storeFile), masters(mastersFolder, database)
{
    // From here on: what the masters wrote came before any read.
    database.tellRevisionsTo(knownRevisions);
    rules.equips.insert(masters.rows(master::Equips).begin(), masters.rows(master::Equips).end());
    for (const auto& [id, rarity] : masters.rows(Rarities))
        rules.rarities[{rarity.rarity, rarity.type}] = rarity;
    // Found by the equip from here on, not by the line's own id.
    for (const auto& [id, line] : masters.rows(EvolutionLines))
        rules.evolutionLines[line.equip_id] = line;
    {
        // A store from before the keys keeps its rows of the keyed tables without them, until now.
        Store store(database);
        Database::Transaction transaction(database);
        store.keepKeys(table::Applications);
        store.keepKeys(table::Invitations);
        store.keepKeys(table::Blocks);
        transaction.commit();
    }
    // All stored hunters and guilds are applied in one go, as if a single transaction had saved
    // them. Standing reads the hunters' rows with a handful of fields, which spares loading whole
    // hunters at the start.
    Standings::Pending stored;
    GuildStandings::Pending guilds = storedGuilds(database);
    for (const Standing& hunter : Store(database).everyones(Table<Standing>{table::Hunters.name})) {
        stored[hunter.id] = standingKeysOf(hunter);
        guilds.hunters[hunter.id] = guildMemberOf(hunter);
    }
    standings.apply(stored);
    guildStandings.apply(guilds);
}

uint32_t Realm::now() const
{
    // Read once, so that the test and the sum use the same value. Zero means that the clock runs;
    // the offset is added in both cases, so a time held at 1000 with an offset of 60 gives 1060.
    const int64_t held = heldTime;
    return static_cast<uint32_t>((held ? held : std::time(nullptr)) + clockOffset);
}

// A World on any database other than the realm's own counts as a reader. The time is taken once,
// so that everything in the request bears the same moment.
World::World(Realm& realm, Database& database)
    : realm(realm), store(database), masters(realm.masters), rules(realm.rules), now(realm.now()),
      reads(&database != &realm.database)
{
}

bool World::hasHunter(uint32_t id)
{
    // No hunter goes, so one found stays found: a request asks of its caller more than once.
    if (_players.contains(id) || std::ranges::find(_foundHunters, id) != _foundHunters.end())
        return true;
    if (!realm.knownHunters.contains(id)) {
        if (!store.has(table::Hunters, id, id))
            return false;
        // A reader may share its find at once. The writer may have found a hunter of its own
        // uncommitted transaction, so its finds wait for commit().
        if (reads)
            realm.knownHunters.add(id);
    }
    _foundHunters.push_back(id);
    return true;
}

Player& World::player(uint32_t id)
{
    const auto opened = _players.find(id);
    // An id without a row refuses the request with NotFound, through the store's get().
    return opened != _players.end() ? opened->second : addPlayer(store.get(table::Hunters, id, id));
}

Player& World::addPlayer(HunterDto hunter)
{
    const uint32_t id = hunter.id;
    // If the hunter is already open, that Player is returned and the given record is not used.
    return _players.try_emplace(id, *this, std::move(hunter)).first->second;
}

HunterLiteDto World::summary(uint32_t id)
{
    auto hunter = findSummary(id);
    require(hunter.has_value(), Error::NotFound);
    return std::move(*hunter);
}

std::optional<HunterLiteDto> World::findSummary(uint32_t id)
{
    // The summary is read from the same stored row as the hunter, so unsaved changes of an open
    // player have to be written first.
    if (const auto opened = _players.find(id); opened != _players.end())
        opened->second.save();
    auto hunter = store.find(table::HunterSummaries, id, id);
    if (hunter)
        addRoom(*hunter);
    return hunter;
}

Standings::View World::standings()
{
    settle();
    // The view refers to this World's pending keys and does not copy them: it must not outlive the
    // World, and commit() empties what it sees.
    return {realm.standings, _savedStandings};
}

void World::noteStanding(const HunterDto& hunter)
{
    _savedStandings[hunter.id] = standingKeysOf(hunter);
    _savedGuilds.hunters[hunter.id] = guildMemberOf(hunter);
}

void World::noteGuild(uint32_t id, const std::optional<GuildDto>& guild)
{
    // A guild that is gone stays in the map as an empty entry, which tells it apart from a guild
    // that this World did not touch.
    _savedGuilds.guilds[id] = guild ? std::optional(GuildStandings::entryOf(*guild)) : std::nullopt;
}

World::~World()
{
    // Filled only if commit() was not reached or did not succeed, since it clears this list; the
    // work in _atEnd runs either way.
    for (const auto& giveBack : _givenBack)
        giveBack();
    for (const auto& work : _atEnd)
        work();
}

void World::commit(Database::Transaction& transaction)
{
    // Forgotten before the commit, so that no reader is told of a hunter that is gone; what the change found is known
    // once it is committed, unless a hunter went with it.
    const bool hunterWent = store.database().hasErasedFrom(table::Hunters.name);
    if (hunterWent)
        realm.knownHunters.forget();
    transaction.commit();
    // Each takes a lock that every reader's commit would otherwise wait on, for nothing where nothing was found or
    // saved, as on a read, whose hunters are known as it finds them.
    if (!hunterWent && !reads && !_foundHunters.empty())
        realm.knownHunters.add(_foundHunters);
    // If the commit throws, this line is not reached, and the destructor still gives everything
    // back.
    _givenBack.clear();
    if (!_savedStandings.empty())
        realm.standings.apply(_savedStandings);
    if (!_savedGuilds.guilds.empty() || !_savedGuilds.hunters.empty())
        realm.guildStandings.apply(_savedGuilds);
    // Emptied so that a further commit by this World does not apply the same changes again.
    _savedStandings.clear();
    _savedGuilds = {};
}

std::vector<HunterLiteDto> World::summaries()
{
    settle();
    auto hunters = store.everyones(table::HunterSummaries);
    for (HunterLiteDto& hunter : hunters)
        addRoom(hunter);
    return hunters;
}

void World::addRoom(HunterLiteDto& hunter)
{
    // Called for the map that it fills. A hunter without an open, unlocked room keeps the room
    // fields as they were loaded.
    openRooms();
    const auto hosted = _openRoomByHost.find(hunter.id);
    if (hosted == _openRoomByHost.end())
        return;
    hunter.current_room_id = hosted->second->id;
    hunter.quest_type = hosted->second->questType;
    hunter.quest_id = hosted->second->questId;
}

std::vector<uint32_t> World::friendIds(uint32_t id)
{
    std::vector<uint32_t> ids;
    for (const HunterFriendDto& row : store.all(table::HunterFriends, id)) {
        if (row.state == HunterFriendDto::Friends)
            ids.push_back(row.hunter_id == id ? row.opponent_id : row.hunter_id);
    }
    return ids;
}

const std::vector<const RoomInfo*>& World::openRooms()
{
    // Built once for this World, so later calls see the same rooms. _rooms has to be kept as long
    // as the list and the map, because both point into it.
    if (!_openRooms) {
        _rooms = realm.rooms();
        _openRooms.emplace();
        for (const RoomInfo& room : *_rooms) {
            if (!room.isPvP && room.isMulti && !room.started && std::ssize(room.members) < room.maxMembers)
                _openRooms->push_back(&room);
        }
        // A summary shows the host's latest room, found without a walk over every room.
        for (const RoomInfo* room : *_openRooms) {
            // A later room of the same host replaces an earlier one. Locked rooms stay in the list
            // but are not shown on a summary.
            if (!room->locked)
                _openRoomByHost[static_cast<uint32_t>(room->hostHunterId)] = room;
        }
    }
    return *_openRooms;
}

uint32_t World::roll(uint32_t count)
{
    const std::lock_guard lock(realm.randomMutex);
    // Scales a 32-bit draw to 0 up to count - 1 without a division: for a count of 6, a draw of
    // 2^31 gives 3. The product needs 64 bits. The lock is there because all Worlds share one
    // generator.
    return static_cast<uint32_t>(uint64_t{count} * realm.random() >> 32);
}

bool World::chance(double percent)
{
    constexpr uint32_t StepsPerPercent = 10000;
    // Compares in millionths: 2.5 percent succeeds for 25,000 of 1,000,000 rolls. At 0 it cannot
    // succeed, and at 100 it cannot fail.
    return roll(100 * StepsPerPercent) < percent * StepsPerPercent;
}

void World::announce(Table<BulletinDto> board, uint32_t hunterId, std::string message)
{
    // The ids wrap round, so a board holds at most ten rows: number 23 lands on row 3 and
    // overwrites number 13.
    store.put(board, Nobody, store.nextId(board) % BulletinsShown, {hunterId, std::move(message), now});
}

void World::announceFind(const HunterDto& hunter, const EquipDto& equip)
{
    if (equip.rarity < AnnouncedRarity)
        return;
    const std::string name = QVN::Model::EquipLogic::getEquipName(equip, hunter);
    announce(table::GachaBulletins, hunter.id, hunter.name + "さんが「" + name + "」を獲得！");
}

std::vector<BulletinDto> World::bulletins(Table<BulletinDto> board)
{
    auto lines = store.all(board, Nobody);
    // Since the ids wrap, their order says nothing about age, and the newest has to be found by
    // time. Lines of the same second keep their id order.
    std::ranges::stable_sort(lines, std::greater(), &BulletinDto::created_at);
    return lines;
}

void World::settle()
{
    for (auto& [id, player] : _players)
        player.save();
}

} // namespace server::api
