/*
 * Keeps guild entries in sorted sets under one mutex, so that lists walk them in order without
 * sorting. apply() is the way in: it takes what a transaction saved, removes a guild's old keys
 * from the sets, changes the entry or the score sum, then adds the new keys. byMembers() and
 * byScore() are the ways out and hand entries to a visitor. Keys are not stored with a guild but
 * worked out again from its entry and its sum, so removal must come before any change to either.
 */
#include "server/api/social/GuildStandings.h"

#include "server/api/social/Guild.h"

#include <algorithm>
#include <limits>

namespace server::api {

// Copies the whole guild and then clears fields, so a field added to GuildDto is kept unless it is
// cleared here. The name, member count and member_qualification must stay, because membersKey()
// and facetsOf() read them again when the guild is removed.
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

/// What a guild holds that a list may ask for: each three bytes of its name, and its choices.
enum class Facet : uint64_t { Gram, PlayStyle, ActiveTime, AcclaimState };

// The kind fills the upper 32 bits and the value the lower, so equal values of different kinds
// never meet: PlayStyle 2 gives 0x100000002 and ActiveTime 2 gives 0x200000002.
constexpr uint64_t facet(Facet kind, uint32_t value)
{
    return uint64_t(kind) << 32 | value;
}

/// The three bytes at each place of a text, each once. A text holds every gram of a text within it, so that the guilds
/// of one gram's list are all that may hold it; three bytes are one Japanese letter.
void addGramsOf(std::string_view text, std::vector<uint64_t>& facets)
{
    // "abcd" gives "abc" and "bcd"; a text under three bytes gives nothing. Adding 3 to the place,
    // rather than taking it from the size, keeps a short text from wrapping below zero.
    for (size_t at = 0; at + 3 <= text.size(); ++at)
        facets.push_back(facet(Facet::Gram, uint32_t(uint8_t(text[at])) << 16 | uint32_t(uint8_t(text[at + 1])) << 8 |
                                                uint8_t(text[at + 2])));
}

std::vector<uint64_t> facetsOf(const GuildStandings::Wanted& wanted)
{
    std::vector<uint64_t> facets;
    // A wanted name of one or two bytes adds no facet, so it does not narrow the walk at all.
    addGramsOf(wanted.name, facets);
    if (wanted.playStyle)
        facets.push_back(facet(Facet::PlayStyle, uint32_t(*wanted.playStyle)));
    if (wanted.activeTime)
        facets.push_back(facet(Facet::ActiveTime, uint32_t(*wanted.activeTime)));
    if (wanted.acclaimState)
        facets.push_back(facet(Facet::AcclaimState, uint32_t(*wanted.acclaimState)));
    return facets;
}

/// A guild holds what a list that wants all of it asks for, each once.
std::vector<uint64_t> facetsOf(const GuildDto& guild)
{
    // The profile must be set: it is read here without a check.
    const auto& profile = *guild.member_qualification;
    auto facets =
        facetsOf(GuildStandings::Wanted{guild.name, profile.play_style, profile.active_time, profile.acclaim_state});
    // unique() drops only neighbours that are equal, hence the sort. A name such as "aaaa" yields
    // the same gram twice.
    std::ranges::sort(facets);
    facets.erase(std::ranges::unique(facets).begin(), facets.end());
    return facets;
}

Key membersKey(const GuildDto& guild)
{
    // 30 members give 4294967265 and 29 give 4294967266, so the larger guild sorts first in an
    // ascending set; the id settles ties.
    return {std::numeric_limits<uint32_t>::max() - guild.current_member_count, guild.id};
}

} // namespace

void GuildStandings::unplace(uint32_t guildId)
{
    const auto guild = _guilds.find(guildId);
    if (guild == _guilds.end())
        return;
    // The key comes from the entry as it is still stored. Were the entry replaced first, the old
    // key would not be found and would stay in the sets.
    const Key key = membersKey(guild->second);
    _byMembers.erase(key);
    for (const uint64_t each : facetsOf(guild->second)) {
        const auto holding = _byFacet.find(each);
        // A facet that no guild holds any more loses its set, so the map does not grow with every
        // name ever used.
        if (holding != _byFacet.end() && holding->second.erase(key) != 0 && holding->second.empty())
            _byFacet.erase(holding);
    }
}

void GuildStandings::place(uint32_t guildId)
{
    const auto guild = _guilds.find(guildId);
    if (guild == _guilds.end())
        return;
    const Key key = membersKey(guild->second);
    _byMembers.insert(key);
    for (const uint64_t each : facetsOf(guild->second))
        _byFacet[each].insert(key);
}

void GuildStandings::unscore(uint32_t guildId)
{
    // The sum must still be the one under which the guild was inserted. A guild that is not in the
    // set is left alone.
    if (const auto score = _scores.find(guildId); score != _scores.end())
        _byScore.erase({std::numeric_limits<uint64_t>::max() - score->second, guildId});
}

void GuildStandings::score(uint32_t guildId)
{
    const auto score = _scores.find(guildId);
    // A sum may be known before its guild is. It waits in _scores until apply() brings the entry,
    // since byScore() looks each id up with at(), which throws for a missing one.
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
        // For a dissolved guild both calls find no entry and do nothing.
        place(id);
        score(id);
    }
    for (const auto& [id, now] : saved.hunters) {
        const auto found = _members.find(id);
        // A copy, since _members changes below. A hunter not kept yet counts as in guild 0, which
        // means none.
        const Member before = found != _members.end() ? found->second : Member{};
        if (before == now)
            continue;
        // Both guilds leave the order before either sum moves. If they are the same guild, the
        // second pass changes nothing: a score going from 1500 to 1516 takes 1500 off the sum and
        // adds 1516.
        for (const uint32_t guildId : {before.guildId, now.guildId})
            unscore(guildId);
        // Only hunters in a guild are kept, and only the sums of guilds that someone is in.
        if (before.guildId != 0 && (_scores[before.guildId] -= before.score) == 0)
            _scores.erase(before.guildId);
        if (now.guildId != 0)
            _scores[now.guildId] += now.score;
        for (const uint32_t guildId : {before.guildId, now.guildId})
            score(guildId);
        if (now.guildId != 0)
            _members[id] = now;
        else if (found != _members.end())
            _members.erase(found);
    }
}

void GuildStandings::byMembers(const Wanted& wanted, const std::function<bool(const GuildDto&)>& visit) const
{
    // Held during the whole walk, so the visitor must not call back into this object: the mutex is
    // not recursive.
    const std::lock_guard lock(_mutex);
    const std::set<Key>* walked = &_byMembers;
    for (const uint64_t each : facetsOf(wanted)) {
        const auto holding = _byFacet.find(each);
        // A facet without a set is held by no guild, so nothing can match.
        if (holding == _byFacet.end())
            return;
        // Only the smallest set is walked, not the intersection: of sets of 400, 12 and 90 guilds,
        // the 12 are visited. The visitor must still test each guild against the other wishes.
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
        // Turns the key back into the sum that score() put in.
        if (!visit(_guilds.at(id), std::numeric_limits<uint64_t>::max() - score))
            return;
    }
}

// Gives the rows in the shape that apply() takes, to fill the orders from the store. Rows are
// whole here, as apply() trims them, and hunters stay empty.
GuildStandings::Pending storedGuilds(Database& database)
{
    Store store(database);
    GuildStandings::Pending stored;
    for (const GuildDto& guild : store.all(table::Guilds, Nobody))
        stored.guilds[guild.id] = guild;
    return stored;
}

} // namespace server::api
