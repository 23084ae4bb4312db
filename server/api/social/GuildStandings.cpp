#include "server/api/social/GuildStandings.h"

#include "server/api/social/Guild.h"

#include <limits>

namespace server::api {

GuildDto GuildStandings::entryOf(const GuildDto& guild)
{
    GuildDto entry = guild;
    entry.members.reset();
    entry.effects.clear();
    entry.comment.clear();
    entry.hunter.reset();
    entry.weapon_types.reset();
    return entry;
}

void GuildStandings::unplace(uint32_t guildId)
{
    if (const auto guild = _guilds.find(guildId); guild != _guilds.end())
        _byMembers.erase({std::numeric_limits<uint32_t>::max() - guild->second.current_member_count, guildId});
    if (const auto score = _scores.find(guildId); score != _scores.end())
        _byScore.erase({std::numeric_limits<uint64_t>::max() - score->second, guildId});
}

void GuildStandings::place(uint32_t guildId)
{
    const auto guild = _guilds.find(guildId);
    if (guild == _guilds.end())
        return;
    _byMembers.insert({std::numeric_limits<uint32_t>::max() - guild->second.current_member_count, guildId});
    if (const auto score = _scores.find(guildId); score != _scores.end() && score->second != 0)
        _byScore.insert({std::numeric_limits<uint64_t>::max() - score->second, guildId});
}

void GuildStandings::apply(const Pending& saved)
{
    const std::lock_guard lock(_mutex);
    for (const auto& [id, guild] : saved.guilds) {
        unplace(id);
        if (guild)
            _guilds[id] = entryOf(*guild);
        else
            _guilds.erase(id);
        place(id);
    }
    for (const auto& [id, now] : saved.hunters) {
        const auto found = _members.find(id);
        const Member before = found != _members.end() ? found->second : Member{};
        if (before == now)
            continue;
        for (const uint32_t guildId : {before.guildId, now.guildId})
            unplace(guildId);
        _scores[before.guildId] -= before.score;
        _scores[now.guildId] += now.score;
        for (const uint32_t guildId : {before.guildId, now.guildId})
            place(guildId);
        if (now.guildId != 0)
            _members[id] = now;
        else if (found != _members.end())
            _members.erase(found);
    }
}

void GuildStandings::byMembers(const std::function<bool(const GuildDto&)>& visit) const
{
    const std::lock_guard lock(_mutex);
    for (const auto& [members, id] : _byMembers) {
        if (!visit(_guilds.at(id)))
            return;
    }
}

void GuildStandings::byScore(const std::function<bool(const GuildDto&, uint64_t)>& visit) const
{
    const std::lock_guard lock(_mutex);
    for (const auto& [score, id] : _byScore) {
        if (!visit(_guilds.at(id), std::numeric_limits<uint64_t>::max() - score))
            return;
    }
}

GuildStandings::Pending storedGuilds(Database& database)
{
    Store store(database);
    Database::Transaction transaction(database);
    store.keepKeys(table::Applications);
    store.keepKeys(table::Invitations);
    transaction.commit();
    GuildStandings::Pending stored;
    for (const GuildDto& guild : store.all(table::Guilds, Nobody))
        stored.guilds[guild.id] = guild;
    return stored;
}

} // namespace server::api
