// How to send each row between two hunters that changes something: friends, blocks, the chats and guilds. Each is set
// up with another player's new hunter, or a guild in the shape that it needs, so that the first request changes
// something.

#include "game/model/api/FriendRequests.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/api/MessageRequests.h"
#include "server/api/social/Friends.h"
#include "server/api/social/Guild.h"
#include "tests/support/game/LostAnswers.h"
#include "tests/support/server/Society.h"

namespace QVN {
namespace {

using namespace Model;
using namespace support::lost;
using server::api::Guild;

/// 幸運の灯, which any member lights with crystals.
constexpr uint32_t CrystalLight = 3003;

// Serves the requests that make the first tie between two hunters: it adds the player but no
// friend or block row of its own. The veteran goes unused, yet the parameter stays so that this
// has the same shape as the other setups given to sends.
uint32_t stranger(World& world, Player&)
{
    return support::addStranger(world);
}

uint32_t askedBy(World& world, Player& hunter)
{
    const uint32_t other = support::addStranger(world);
    // The order of the ids tells who asked: the stranger first, the veteran second. Swapped, the
    // pending request would be the veteran's own and not one for it to accept.
    server::api::relate(world, other, hunter.id(), Dto::HunterFriendDto::Pending);
    return other;
}

uint32_t aFriend(World& world, Player& hunter)
{
    const uint32_t other = support::addStranger(world);
    // The tie is written as Friends at once, with no request and acceptance before it, so that the
    // removal has something to remove.
    server::api::relate(world, hunter.id(), other, Dto::HunterFriendDto::Friends);
    return other;
}

uint32_t blocked(World& world, Player& hunter)
{
    const uint32_t other = support::addStranger(world);
    // The row lies under the veteran, with the blocked player as its key. Put the other way round,
    // it would be the stranger's block, and the veteran's removal would find nothing.
    world.store.put(server::api::table::Blocks, hunter.id(), other, {other});
    return other;
}

// A guild's own requests are the veteran's, an officer of its seeded guild, unless the way makes it the master.

uint32_t ownGuild(World&, Player& hunter)
{
    // Reads the guild that the veteran already has and changes nothing, so leaving and donating
    // happen at its seeded rank. The crystal offer also takes the first half of its pair from
    // here.
    return hunter.hunter.guild_id;
}

uint32_t asMaster(World& world, Player& hunter)
{
    // Raises the rank in the world before the request goes out. The id returned is the one that
    // ownGuild gives, so a way can swap one setup for the other without touching its request.
    support::setGuildRank(world, hunter.id(), GuildRank::Master);
    return hunter.hunter.guild_id;
}

/// A stranger in the veteran's guild, and the guild.
Prepared member(World& world, Player& hunter)
{
    Guild guild(world, hunter.hunter.guild_id);
    const uint32_t other = support::addStranger(world);
    guild.admit(other);
    guild.save();
    // The player goes into id and the guild into other, and the requests read them by those
    // places. With player 70 in guild 5, the expulsion names hunter 70 and guild 5.
    return {other, guild.record.id};
}

/// A stranger's application to the veteran's guild, and the guild.
Prepared applicant(World& world, Player& hunter)
{
    Guild guild(world, hunter.hunter.guild_id);
    guild.receiveApplication(support::addStranger(world));
    guild.save();
    // The request needs the application's own id, not the stranger's, so the row is read back
    // after the save. Applications are listed by guild and the last one is taken, so the list must
    // not be empty here.
    return {world.store.all(server::api::table::Applications, guild.record.id).back().id, guild.record.id};
}

/// A stranger whom the veteran's guild may invite, and the guild.
Prepared guildless(World& world, Player& hunter)
{
    // Unlike in member, the player is not admitted, since an invitation needs somebody who is
    // still outside the guild. The pair keeps the same order, player and then guild.
    return {support::addStranger(world), hunter.hunter.guild_id};
}

/// Another player's guild, which the veteran, out of its own, may join as `joinState` says.
Prepare guildToJoin(GuildApproval joinState)
{
    // joinState is captured by value because the table keeps this lambda long after guildToJoin
    // has returned.
    return [joinState](World& world, Player& hunter) {
        support::leaveGuild(world, hunter.id());
        return Prepared(support::strangersGuild(world, joinState));
    };
}

/// An invitation to another player's guild, for the veteran out of its own.
uint32_t invited(World& world, Player& hunter)
{
    // The veteran starts out in its seeded guild, so it has to leave before it can accept a place
    // in another.
    support::leaveGuild(world, hunter.id());
    Guild guild(world, support::strangersGuild(world, GuildApproval::Required));
    // The sender is taken from the other guild's record, which leaves the veteran as the one who
    // answers.
    guild.invite(guild.record.hunter_id, hunter.id());
    // Invitations are listed under the invited hunter, where applications are listed under the
    // guild.
    return world.store.all(server::api::table::Invitations, hunter.id()).back().id;
}

// Pairs an endpoint with a function that builds its request and, where the world must be changed
// first, a setup. What the setup returns is what the builder receives: a plain id, or a Prepared
// when the request needs two values. The world message needs neither, so its builder ignores the
// argument.
const Ways& ways()
{
    using namespace API;
    using E = EndpointId;
    // Built once, on the first call. The setups are only stored here, so building the table
    // changes no world.
    static const Ways all = {
        // Friends and chat
        {E::HuntersFriendsRequestCreate,
         sends([](uint32_t other) { return FriendRequestCreateRequest(me(), {other}); }, stranger)},
        {E::HuntersFriendsRequestUpdate,
         sends([](uint32_t other) { return FriendRequestUpdateRequest(me(), FriendUpdateType::Accept, other); },
               askedBy)},
        {E::HuntersFriendsDelete, sends([](uint32_t other) { return FriendRemoveRequest(me(), other); }, aFriend)},
        {E::HuntersBlocksRegister,
         sends([](uint32_t other) { return HunterBlockRegisterRequest(me(), other); }, stranger)},
        {E::HuntersBlocksRemove, sends([](uint32_t other) { return HunterBlockRemoveRequest(me(), other); }, blocked)},
        {E::MessagesWorldCreate, sends([](uint32_t) { return WorldMessageCreateRequest("こんにちは"); })},
        {E::MessagesGuildCreate, sends([](uint32_t) { return GuildMessageCreateRequest("こんにちは"); })},
        {E::MessagesPrivateCreate,
         sends([](uint32_t other) { return PrivateMessageCreateRequest(other, "こんにちは"); }, stranger)},
        // Guilds
        {E::GuildsCreate, sends([](uint32_t) { return GuildsCreateRequest(); },
                                [](World& world, Player& hunter) {
                                    support::leaveGuild(world, hunter.id());
                                    // Empty, because the builder above ignores its argument: a
                                    // guild that is yet to be created has no id to pass on.
                                    return Prepared();
                                })},
        {E::GuildsUpdate, sends(
                              [](uint32_t guild) {
                                  return GuildsUpdateRequest({.name = "新しい名前",
                                                              .information = "週末に集まります。",
                                                              .comment = "どなたでも",
                                                              .play_style = uint32_t(GuildPlayStyle::Relaxed),
                                                              .active_time = uint32_t(GuildTime::Night),
                                                              .acclaim_state = uint32_t(GuildAcclaimStates::Everybody),
                                                              .join_state = uint32_t(GuildApproval::NotRequired)},
                                                             guild);
                              },
                              asMaster)},
        {E::GuildsLeave, sends([](uint32_t guild) { return GuildsLeaveRequest(guild); }, ownGuild)},
        {E::GuildsDissolution, sends([](uint32_t guild) { return GuildsDissolutionRequest(guild); }, asMaster)},
        {E::GuildsMembersAppoint, sends(
                                      [](const Prepared& member) {
                                          // Inside this lambda, member is the Prepared parameter,
                                          // which hides the setup function of the same name.
                                          return GuildsMembersAppointRequest(
                                              {.hunter_id = member.id, .rank = GuildRank::SubMaster}, member.other);
                                      },
                                      [](World& world, Player& hunter) {
                                          // Called for the change of rank alone; its guild id is
                                          // dropped because member returns it again. It runs
                                          // first, so the guild that member loads and saves is
                                          // read after the promotion.
                                          asMaster(world, hunter);
                                          return member(world, hunter);
                                      })},
        {E::GuildsMembersExpel,
         sends([](const Prepared& member) { return GuildsMembersExpelRequest({.hunter_id = member.id}, member.other); },
               member)},
        {E::GuildsMembersDonate,
         sends([](uint32_t guild) { return GuildsMembersDonateRequest({.gold = 100}, guild); }, ownGuild)},
        {E::GuildsMembersCrystalOffer,
         sends(
             [](const Prepared& offering) {
                 // The pair is the other way round here: id holds the guild and other the item, so
                 // other is 3003.
                 return GuildsMembersCrystalOfferRequest({.item_id = offering.other}, offering.id);
             },
             [](World& world, Player& hunter) { return Prepared(ownGuild(world, hunter), CrystalLight); })},
        {E::GuildsJoin,
         sends([](uint32_t guild) { return GuildsJoinRequest(guild); }, guildToJoin(GuildApproval::NotRequired))},
        {E::GuildsMembersAppliesCreate, sends([](uint32_t guild) { return GuildsMembersAppliesCreateRequest(guild); },
                                              guildToJoin(GuildApproval::Required))},
        {E::GuildsMembersAppliesUpdate, sends(
                                            [](const Prepared& application) {
                                                // The guild comes before the application in this
                                                // call, the reverse of their order in the pair.
                                                return GuildsMembersAppliesUpdateRequest(
                                                    {.state = uint32_t(GuildMemberInvitationStates::Approve)},
                                                    application.other, application.id);
                                            },
                                            applicant)},
        {E::GuildsMembersInvitationsSend,
         sends([](const Prepared& invitee) { return GuildsMembersInvitationsSendRequest(invitee.id, invitee.other); },
               guildless)},
        {E::HuntersGuildsMembersInvitationsUpdate, sends(
                                                       [](uint32_t invitation) {
                                                           // No guild is passed: the veteran and the
                                                           // invitation's id are enough to name the row that
                                                           // invited has made.
                                                           return HuntersGuildsMembersInvitationsUpdateRequest(
                                                               {.state = GuildMemberInvitationStates::Approve}, me(),
                                                               invitation);
                                                       },
                                                       invited)},
    };
    return all;
}

} // namespace
} // namespace QVN

namespace support::lost {

const Ways& waysBetweenHunters()
{
    // Carries the table out of the unnamed namespace. The reference stays good because the table
    // is a static local.
    return QVN::ways();
}

} // namespace support::lost
