// The game's state, seen from inside one transaction.
#pragma once

#include "game/rules/MasterMaps.h"
#include "server/api/Allowance.h"
#include "server/api/KnownRevisions.h"
#include "server/api/Player.h"
#include "server/api/Standings.h"
#include "server/api/Tables.h"
#include "server/api/social/GuildStandings.h"
#include "server/rooms/RoomBackend.h"

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace QVN {
struct Deployment;
}

namespace server::api {

/// The master rows in the shapes that game/rules takes.
struct RuleTables {
    QVN::Model::EquipMap equips;
    QVN::Model::RarityMap rarities;
    QVN::Model::EvolutionLineMap evolutionLines; ///< By the evolved equipment.

    /// Throws std::out_of_range when the content lacks it.
    const RarityDto& rarityOf(const EquipDto& equip) const { return rarities.at({equip.rarity, equip.rarity_type}); }
};

/// What outlasts a transaction. Any thread may use it, but `database`, the allowances and the `Rate`s only while it
/// holds the game server's lock of the one writer.
struct Realm {
    Realm(const std::filesystem::path& storeFile, const std::filesystem::path& mastersFolder, const QVN::Deployment&);
    uint32_t now() const;

    const QVN::Deployment& deployment;
    KnownRevisions knownRevisions; ///< As the writer tells of them: they outlive it.
    Database database;             ///< The one that writes.
    Readers readers;
    Masters masters;
    RuleTables rules;
    std::mt19937 random;
    std::mutex randomMutex;
    std::atomic<int64_t> clockOffset = 0;
    std::atomic<int64_t> heldTime = 0; ///< In place of the wall's, when not 0.
    std::function<RoomList()> rooms = [] { return std::make_shared<const std::vector<RoomInfo>>(); };
    Standings standings;                  ///< As committed.
    GuildStandings guildStandings;        ///< The same.
    Allowance<uint32_t> chatLines;        ///< By hunter, in every channel together.
    Allowance<std::string> registrations; ///< By the address that they come from.
    Allowance<std::string> logLines;      ///< The same.
    Rate chatRate, registrationRate, logLineRate;

    /// Hunters that a reader has found, or a change that committed. A hunter hardly ever goes, and then all are
    /// forgotten; a change may find one that its transaction then undoes, so that its count once it commits.
    class KnownHunters {
    public:
        bool contains(uint32_t id) const
        {
            const std::shared_lock lock(_mutex);
            return _ids.contains(id);
        }
        void add(uint32_t id)
        {
            const std::unique_lock lock(_mutex);
            _ids.insert(id);
        }
        void add(const std::vector<uint32_t>& ids)
        {
            const std::unique_lock lock(_mutex);
            _ids.insert(ids.begin(), ids.end());
        }
        void forget()
        {
            const std::unique_lock lock(_mutex);
            _ids.clear();
        }

    private:
        mutable std::shared_mutex _mutex;
        std::unordered_set<uint32_t> _ids;
    } knownHunters;

    /// The accounts of sessions, as requests found them in the store (by their digests) as their transactions began.
    /// A new session ends its account's old one, so that every login forgets them all as it ends; a request that found
    /// one meanwhile keeps it only while no login has ended since it began. Kept by the sessions themselves, which only
    /// the store keeps as digests, so that a known session costs no digest.
    class KnownSessions {
    public:
        std::optional<uint32_t> find(const std::string& session) const
        {
            const std::shared_lock lock(_mutex);
            const auto found = _accounts.find(session);
            return found == _accounts.end() ? std::nullopt : std::optional(found->second);
        }
        uint64_t generation() const { return _generation; }
        void add(const std::string& session, uint32_t account, uint64_t generation)
        {
            const std::unique_lock lock(_mutex);
            if (generation != _generation)
                return;
            if (_accounts.size() >= Most)
                _accounts.clear();
            _accounts.emplace(session, account);
        }
        void forgetAll()
        {
            const std::unique_lock lock(_mutex);
            ++_generation;
            _accounts.clear();
        }

    private:
        static constexpr size_t Most = 1 << 14;
        mutable std::shared_mutex _mutex;
        std::atomic<uint64_t> _generation = 0;
        std::unordered_map<std::string, uint32_t> _accounts;
    } knownSessions;
};

class World {
public:
    /// On that connection: the realm's writer, or a reader.
    World(Realm& realm, Database& database);
    World(const World&) = delete;
    /// Gives back the allowances that it took, unless it committed.
    ~World();

    Realm& realm;
    Store store;
    Masters& masters;
    const RuleTables& rules;
    const uint32_t now;
    /// On a connection that only reads: a change of the store fails.
    const bool reads;

    bool hasHunter(uint32_t id);

    /// A hunter opened for changes, which are saved with the transaction. Refuses an unknown id.
    Player& player(uint32_t id);
    Player& addPlayer(HunterDto hunter);

    /// A hunter as others see it, with its open room and this transaction's changes. Refuses an unknown id.
    HunterLiteDto summary(uint32_t id);
    /// The same, but nothing for an unknown id.
    std::optional<HunterLiteDto> findSummary(uint32_t id);
    /// Every hunter, the computer's included, by ascending id: for seeding and tests. A request reads the kept orders.
    std::vector<HunterLiteDto> summaries();

    /// The kept orders of the hunters as this transaction sees them, its own changes included.
    Standings::View standings();
    /// Notes the keys of a hunter that is saved, which join the kept orders as the transaction commits.
    void noteStanding(const HunterDto& hunter);
    /// The same of a guild that is saved, or none once it is dissolved.
    void noteGuild(uint32_t id, const std::optional<GuildDto>& guild);
    /// Commits the transaction, and with it the keys that it noted.
    void commit(Database::Transaction& transaction);
    /// Uses one of the key's allowance, when one is left, until the transaction ends: one that fails, as when its
    /// store does, gives it back, so that the request sent again is not refused for its own failure.
    template <class Key>
    bool take(Allowance<Key>& allowance, const Key& key, Rate rate)
    {
        if (!allowance.take(key, rate, now))
            return false;
        _givenBack.push_back([&allowance, key, rate] { allowance.giveBack(key, rate); });
        return true;
    }
    std::vector<uint32_t> friendIds(uint32_t id);
    /// Runs once the transaction has ended, committed or not.
    void atEnd(std::function<void()> work) { _atEnd.push_back(std::move(work)); }

    /// The co-op rooms that have a free place and have not started, oldest first.
    const std::vector<const RoomInfo*>& openRooms();

    /// From 0 to `count` - 1.
    uint32_t roll(uint32_t count);
    bool chance(double percent);

    /// Tells everyone of a hunter's luck.
    void announce(Table<BulletinDto> board, uint32_t hunterId, std::string message);
    /// Announces a drawn piece, when it is rare enough.
    void announceFind(const HunterDto& hunter, const EquipDto& equip);
    /// Newest first.
    std::vector<BulletinDto> bulletins(Table<BulletinDto> board);

    /// Saves the opened hunters. Runs by itself at the end of the transaction.
    void settle();

private:
    void addRoom(HunterLiteDto& hunter);

    std::map<uint32_t, Player> _players;
    std::vector<uint32_t> _foundHunters;
    RoomList _rooms;
    std::optional<std::vector<const RoomInfo*>> _openRooms;
    std::unordered_map<uint32_t, const RoomInfo*> _openRoomByHost;
    Standings::Pending _savedStandings;
    GuildStandings::Pending _savedGuilds;
    std::vector<std::function<void()>> _givenBack;
    std::vector<std::function<void()>> _atEnd;
};

/// The client offers no friendship with the hunters up to this id.
inline constexpr uint32_t LastComputerHunterId = 99999;
/// The computer's own hunters, who help in quests and duel a player who waits alone. No player has such an id.
inline constexpr uint32_t FirstComputerOpponentId = 1000;
inline constexpr uint32_t LastComputerOpponentId = 9999;

/// The score by which a ranking orders a hunter; 0 for none.
template <class Hunter>
uint32_t rankingScoreOf(const Hunter& hunter, Order ranking)
{
    switch (ranking) {
    case Order::Power: return hunter.total_power;
    case Order::PvP: return static_cast<uint32_t>(std::max(hunter.pvp_score.value_or(0), 0));
    case Order::Level: return hunter.level;
    case Order::Company: break;
    }
    return 0;
}

/// A ranking's key: the best first, and of equal scores the lowest id.
constexpr StandingKey rankingKey(uint32_t score, uint32_t id)
{
    return standingKey(std::numeric_limits<uint32_t>::max() - score, id);
}

/// The computer's hunters take no place: players compete with players, and the rewards go to the places that players
/// hold. Nor does a hunter without a score.
template <class Hunter>
std::optional<StandingKey> rankingKeyOf(const Hunter& hunter, Order ranking)
{
    const uint32_t score = rankingScoreOf(hunter, ranking);
    if (hunter.id <= LastComputerHunterId || score == 0)
        return std::nullopt;
    return rankingKey(score, hunter.id);
}

constexpr uint32_t scoreOf(StandingKey rankingKey)
{
    return std::numeric_limits<uint32_t>::max() - valueOf(rankingKey);
}

template <class Hunter>
StandingKeys standingKeysOf(const Hunter& hunter)
{
    return {standingKey(hunter.level, hunter.id), rankingKeyOf(hunter, Order::Power), rankingKeyOf(hunter, Order::PvP),
            rankingKeyOf(hunter, Order::Level)};
}

/// The computer's hunters count in their guild's sum too.
template <class Hunter>
GuildStandings::Member guildMemberOf(const Hunter& hunter)
{
    return {hunter.guild_id, rankingScoreOf(hunter, Order::PvP)};
}

} // namespace server::api
