/*
 * Gives a new world a social past, built from master rows and the computer hunters. seedSocial
 * splits the hunters into computers and playable ones; seedGuilds then takes members off the front
 * of the computers, and those left over supply the applicants. The helpers pass spans over
 * seedSocial's two vectors, which must stay alive and unchanged meanwhile. A counter in the
 * database keeps all this from happening twice.
 */
#include "server/api/Calendar.h"
#include "server/api/social/Chat.h"
#include "server/api/social/Friends.h"
#include "server/api/social/Guild.h"
#include "server/api/social/PvP.h"
#include "server/api/social/Social.h"

#include <span>

namespace server::api {

namespace {

// One row holds both the guild and its profile: `fields` visits the profile's fields beside the
// guild's own, not nested under a name.
struct SeedGuild {
    uint32_t id = 0;
    std::string comment;
    uint32_t size = 1;
    uint32_t donation = 0; ///< Of each member.
    GuildMemberQualificationDto profile;

    void fields(auto& field)
    {
        field("id", id);
        field("comment", comment);
        field("size", size);
        field("donation", donation);
        profile.fields(field);
    }
};

struct SeedMessage {
    uint32_t id = 0;
    std::string chat;
    MessageContentDto content;

    void fields(auto& field)
    {
        field("id", id);
        field("chat", chat);
        content.fields(field);
    }
};

constexpr Master<SeedGuild> SeedGuilds{"seed_guilds"};
constexpr Master<SeedMessage> SeedMessages{"seed_messages"};
constexpr uint32_t SecondsBetweenLines = 7 * 60;

using Ids = std::span<const uint32_t>;

/// Takes up to `count` ids off the front.
Ids take(Ids& ids, size_t count)
{
    // The caller's span moves on, so successive calls hand out separate groups. Asking 5 of 3 ids
    // gives those 3 and leaves none, and the next call gives an empty span.
    const Ids taken = ids.first(std::min(count, ids.size()));
    ids = ids.subspan(taken.size());
    return taken;
}

/// Calls `post(turn, content, time)` for each line of that chat, oldest first.
void forEachLine(World& world, std::string_view chat, auto post)
{
    const auto& rows = world.masters.rows(SeedMessages);
    // Starts one step early, so that the last row falls one step before now. With 3 rows the start
    // is 1680 seconds ago, and the lines fall 1260, 840 and 420 seconds ago.
    uint32_t time = world.now - static_cast<uint32_t>(rows.size() + 1) * SecondsBetweenLines;
    size_t turn = 0;
    for (const auto& [id, row] : rows) {
        // Moves on for rows of other chats too, so lines of different chats keep the order of
        // their rows. `turn` counts only this chat's lines.
        time += SecondsBetweenLines;
        if (row.chat == chat)
            post(turn++, row.content, time);
    }
}

void seedChannel(World& world, std::string_view chat, uint32_t channel, Ids writers)
{
    forEachLine(world, chat, [&](size_t turn, const MessageContentDto& content, uint32_t time) {
        // The writers take turns: of 3 writers, turn 4 falls to the second. There must be at least
        // one, which both callers make sure of.
        postToChannel(world, channel, writers[turn % writers.size()], content, time);
    });
}

/// Uses up the hunters that it places.
std::vector<Guild> seedGuilds(World& world, Ids& hunters)
{
    std::vector<Guild> guilds;
    for (const auto& [id, row] : world.masters.rows(SeedGuilds)) {
        const Ids members = take(hunters, row.size);
        // Ends the seeding when no hunters are left, so there may be fewer guilds than rows, or
        // none.
        if (members.empty())
            break;
        // The last member founds the guild and is its master from the start, so the admitting loop
        // below leaves him out. The reference holds only until the next emplace_back, which may
        // move the guilds.
        Guild& guild = guilds.emplace_back(Guild::found(world, members.back(), row.profile.guild_name));
        guild.record.comment = row.comment;
        guild.profile() = row.profile;
        // The row's profile has just replaced the whole one, so the id and the time have to be set
        // after it.
        guild.profile().guild_id = guild.record.id;
        guild.profile().created_at = world.now;
        for (const uint32_t member : members.first(members.size() - 1))
            guild.admit(member);
        // Runs over all members, the founder included, once each of them belongs to the guild.
        for (const uint32_t member : members)
            guild.credit(member, row.donation);
        guild.save();
        seedChannel(world, "guild", guild.record.id, members);
    }
    return guilds;
}

/// Each hunter meets the next two of the list. The stronger wins.
void seedBattles(World& world, Ids hunters)
{
    constexpr size_t Opponents = 2;
    for (size_t first = 0; first < hunters.size(); ++first) {
        // No wrap at the end of the list: hunters A, B, C and D make the pairs AB, AC, BC, BD and
        // CD.
        for (size_t second = first + 1; second < hunters.size() && second <= first + Opponents; ++second) {
            // On equal power std::max returns its first argument, so the earlier hunter of the
            // list wins.
            const uint32_t winner = std::max(hunters[first], hunters[second], [&](uint32_t one, uint32_t other) {
                return world.summary(one).total_power < world.summary(other).total_power;
            });
            recordPvPBattle(world, {newPvPRoomId(world), hunters[first], hunters[second], winner, world.now - Day},
                            false);
        }
    }
}

void seedPast(World& world, uint32_t hunterId, Ids partners)
{
    const auto& quests = world.masters.rows(master::AreaQuests);
    auto quest = quests.begin();
    // Each partner gets a quest of his own, in the masters' order. The shorter of the two lists
    // sets how many there are.
    for (size_t index = 0; index < partners.size() && quest != quests.end(); ++index, ++quest) {
        const uint32_t partner = partners[index];
        // Of 5 partners, the first met the hunter 5 hours ago and the last 1 hour ago, so no time
        // reaches the present.
        const uint32_t time = world.now - static_cast<uint32_t>(partners.size() - index) * Hour;
        world.store.put(table::CoopLogs, hunterId, partner, {partner, time, quest->second.name});
        // Taken in rotation: the hunter wins, then the partner, then the hunter, and the fourth
        // battle names neither. A fifth starts over with the hunter.
        const uint32_t winners[] = {hunterId, partner, hunterId, 0};
        recordPvPBattle(world, {newPvPRoomId(world), hunterId, partner, winners[index % std::size(winners)], time},
                        false);
    }
}

void seedAcquaintances(World& world, uint32_t hunterId, Ids others)
{
    constexpr size_t Friends = 5;
    constexpr size_t Requests = 2;
    // `others` is this function's own copy of the span, so each playable hunter starts from the
    // same front and gets the same friends. The groups taken below do not overlap.
    const Ids friends = take(others, Friends);
    for (const uint32_t other : friends)
        relate(world, hunterId, other, HunterFriendDto::Friends);
    // The two ids are swapped here: these relations run from the other to the hunter, the next one
    // from the hunter to the other.
    for (const uint32_t other : take(others, Requests))
        relate(world, other, hunterId, HunterFriendDto::Pending);
    for (const uint32_t other : take(others, 1))
        relate(world, hunterId, other, HunterFriendDto::Pending);
    // So that the block list has a row to lift.
    for (const uint32_t other : take(others, 1))
        world.store.put(table::Blocks, hunterId, other, Block{other});

    forEachLine(world, "private", [&](size_t turn, const MessageContentDto& content, uint32_t time) {
        const bool fromFriend = turn % 2 == 0;
        // Needs at least one friend, which holds because seedSocial stops when there are no
        // computers.
        postPrivately(world, fromFriend ? friends[0] : hunterId, fromFriend ? hunterId : friends[0], content, time);
    });
    seedPast(world, hunterId, friends);
}

/// The first playable hunter is an officer with applications to answer; the others have invitations.
void placePlayable(std::vector<Guild>& guilds, Ids playable, Ids guildless)
{
    constexpr size_t Applicants = 2;
    // Moves `playable` past the officer, so the last loop invites only the others. Without
    // playable hunters neither loop runs, but the applicants are still placed.
    for (const uint32_t officer : take(playable, 1))
        guilds.front().admit(officer, GuildRank::SubMaster);
    for (const uint32_t applicant : take(guildless, Applicants))
        guilds.front().receiveApplication(applicant);
    guilds.front().save();
    // The last guild invites in its own master's name. It is the first guild again if only one was
    // founded.
    for (const uint32_t hunterId : playable)
        guilds.back().invite(guilds.back().record.hunter_id, hunterId);
}

} // namespace

void seedSocial(World& world)
{
    // Once seeded, the world is left as it is; telling computers from players opens every hunter, which took each
    // start of the server milliseconds.
    if (world.store.database().last("social_seeds") > 0)
        return;
    std::vector<uint32_t> computers;
    std::vector<uint32_t> playable;
    for (const HunterLiteDto& hunter : world.summaries()) {
        // Hunters up to LastComputerHunterId go into neither list, so they take no part in the
        // seeding.
        if (hunter.id > LastComputerHunterId)
            (isComputer(world, hunter.id) ? computers : playable).push_back(hunter.id);
    }
    // The counter is drawn only when there are computers. A world without them does not use it up
    // and can still be seeded at a later start.
    if (computers.empty() || world.store.database().next("social_seeds") > 1)
        return;

    // Only this view shrinks as guilds fill up. `computers` stays whole for the channel, the
    // battles and the acquaintances.
    Ids guildless = computers;
    auto guilds = seedGuilds(world, guildless);
    if (!guilds.empty())
        placePlayable(guilds, playable, guildless);
    seedChannel(world, "world", WorldChannel, computers);
    seedBattles(world, computers);
    for (const uint32_t hunterId : playable)
        seedAcquaintances(world, hunterId, computers);
}

} // namespace server::api
