// The guilds kept in the orders that their lists read, so that a search, the recommendation and the guild ranking
// walk kept entries rather than every guild's row: by members, most first, and by the sum of the members' PvP scores,
// best first; of equal figures the lowest id first. An entry holds what a list filters by, and the recruiting profile;
// the guilds that hold each choice, or each three bytes in their names, are kept in order too, so that a search for a
// rare one walks those alone.
//
// They follow the commits: a transaction notes the guilds and the hunters that it saves, which join the orders once it
// has committed. Only requests that read walk them, and those see the last commit. Any thread may read; the one writer
// applies.
#pragma once

#include "game/records/GuildDtos.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

namespace server::api {

class Database;

class GuildStandings {
public:
    /// A hunter's part in its guild's PvP sum.
    struct Member {
        uint32_t guildId = 0;
        uint32_t score = 0;

        bool operator==(const Member&) const = default;
    };
    /// What a transaction saved, by id: a guild's entry or none once it is dissolved, and hunters' parts.
    struct Pending {
        std::map<uint32_t, std::optional<QVN::Model::Dto::GuildDto>> guilds;
        std::map<uint32_t, Member> hunters;
    };

    /// A guild as the orders keep it: without its members, effects and comment.
    static QVN::Model::Dto::GuildDto entryOf(const QVN::Model::Dto::GuildDto& guild);

    /// Commits a transaction's changes.
    void apply(const Pending& saved);

    /// What every guild that a list shows holds: a text in its name, and the choices of its profile that are named.
    struct Wanted {
        std::string_view name;
        std::optional<QVN::Model::GuildPlayStyle> playStyle;
        std::optional<QVN::Model::GuildTime> activeTime;
        std::optional<QVN::Model::GuildAcclaimStates> acclaimState;
    };
    /// Visits the guilds by members until `visit` returns false: at least those that hold all that is wanted, and only
    /// as many others as hold the rarest of it, a choice or three bytes of the name.
    void byMembers(const Wanted& wanted, const std::function<bool(const QVN::Model::Dto::GuildDto&)>& visit) const;
    /// Visits the guilds whose members' PvP scores add up to more than 0, best first, until `visit` returns false.
    void byScore(const std::function<bool(const QVN::Model::Dto::GuildDto&, uint64_t)>& visit) const;

private:
    void unplace(uint32_t guildId);
    void place(uint32_t guildId);
    void unscore(uint32_t guildId);
    void score(uint32_t guildId);

    mutable std::mutex _mutex;
    std::unordered_map<uint32_t, QVN::Model::Dto::GuildDto> _guilds;
    std::unordered_map<uint32_t, Member> _members;  ///< Of the hunters in a guild.
    std::unordered_map<uint32_t, uint64_t> _scores; ///< By the guild id that hunters name.
    /// (the most less the figure, id), so that both run ascending.
    std::set<std::pair<uint32_t, uint32_t>> _byMembers;
    /// The same of the guilds that hold each three bytes in their names, and each choice.
    std::unordered_map<uint64_t, std::set<std::pair<uint32_t, uint32_t>>> _byFacet;
    std::set<std::pair<uint64_t, uint32_t>> _byScore;
};

/// The guilds of the store.
GuildStandings::Pending storedGuilds(Database& database);

} // namespace server::api
