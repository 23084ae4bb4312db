#include "server/api/social/GuildStandings.h"

#include "server/api/social/Guild.h"

#include <algorithm>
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

namespace {

using Key = std::pair<uint32_t, uint32_t>;

/// The three bytes at each place of a text, each once. A text holds every gram of a text within it, so that the guilds
/// of one gram's list are all that may hold it; three bytes are one Japanese letter.
std::vector<uint32_t> gramsOf(std::string_view text)
{
    std::vector<uint32_t> grams;
    for (size_t at = 0; at + 3 <= text.size(); ++at)
        grams.push_back(uint32_t(uint8_t(text[at])) << 16 | uint32_t(uint8_t(text[at + 1])) << 8 |
                        uint8_t(text[at + 2]));
    std::ranges::sort(grams);
    grams.erase(std::ranges::unique(grams).begin(), grams.end());
    return grams;
}

Key membersKey(const GuildDto& guild)
{
    return {std::numeric_limits<uint32_t>::max() - guild.current_member_count, guild.id};
}

} // namespace

void GuildStandings::unplace(uint32_t guildId)
{
    const auto guild = _guilds.find(guildId);
    if (guild == _guilds.end())
        return;
    const Key key = membersKey(guild->second);
    _byMembers.erase(key);
    for (const uint32_t gram : gramsOf(guild->second.name)) {
        const auto holding = _byGram.find(gram);
        if (holding != _byGram.end() && holding->second.erase(key) != 0 && holding->second.empty())
            _byGram.erase(holding);
    }
}

void GuildStandings::place(uint32_t guildId)
{
    const auto guild = _guilds.find(guildId);
    if (guild == _guilds.end())
        return;
    const Key key = membersKey(guild->second);
    _byMembers.insert(key);
    for (const uint32_t gram : gramsOf(guild->second.name))
        _byGram[gram].insert(key);
}

void GuildStandings::unscore(uint32_t guildId)
{
    if (const auto score = _scores.find(guildId); score != _scores.end())
        _byScore.erase({std::numeric_limits<uint64_t>::max() - score->second, guildId});
}

void GuildStandings::score(uint32_t guildId)
{
    const auto score = _scores.find(guildId);
    if (_guilds.contains(guildId) && score != _scores.end() && score->second != 0)
        _byScore.insert({std::numeric_limits<uint64_t>::max() - score->second, guildId});
}

void GuildStandings::apply(const Pending& saved)
{
    const std::lock_guard lock(_mutex);
    for (const auto& [id, guild] : saved.guilds) {
        unplace(id);
        unscore(id);
        if (guild)
            _guilds[id] = entryOf(*guild);
        else
            _guilds.erase(id);
        place(id);
        score(id);
    }
    for (const auto& [id, now] : saved.hunters) {
        const auto found = _members.find(id);
        const Member before = found != _members.end() ? found->second : Member{};
        if (before == now)
            continue;
        for (const uint32_t guildId : {before.guildId, now.guildId})
            unscore(guildId);
        _scores[before.guildId] -= before.score;
        _scores[now.guildId] += now.score;
        for (const uint32_t guildId : {before.guildId, now.guildId})
            score(guildId);
        if (now.guildId != 0)
            _members[id] = now;
        else if (found != _members.end())
            _members.erase(found);
    }
}

void GuildStandings::byMembers(std::string_view named, const std::function<bool(const GuildDto&)>& visit) const
{
    const std::lock_guard lock(_mutex);
    const std::set<Key>* walked = &_byMembers;
    for (const uint32_t gram : gramsOf(named)) {
        const auto holding = _byGram.find(gram);
        if (holding == _byGram.end())
            return;
        if (holding->second.size() < walked->size())
            walked = &holding->second;
    }
    for (const auto& [members, id] : *walked) {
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
    GuildStandings::Pending stored;
    for (const GuildDto& guild : store.all(table::Guilds, Nobody))
        stored.guilds[guild.id] = guild;
    return stored;
}

} // namespace server::api
