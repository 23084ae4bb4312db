/*
 * Edits accounts, hunters and guilds directly in the caller's World; each guild change is made on
 * a Guild object and ends with its save().
 */
#include "tests/support/server/Society.h"

#include "server/api/Accounts.h"
#include "server/api/social/Guild.h"

namespace support {

using namespace server::api;

uint32_t addStranger(World& world, const std::string& name)
{
    const uint32_t id = createAccount(world).id;
    const AppearanceDto look{.body = {1, 0}, .face = {1, 1}, .hair = {1, 2}, .voice = 1};
    createHunter(world, id, name, AvatarGender::Female, look);
    return id;
}

void setGuildRank(World& world, uint32_t hunterId, GuildRank::Enum rank)
{
    Guild guild(world, world.player(hunterId).hunter.guild_id);
    if (rank == GuildRank::Master) {
        // The old master is found through record.hunter_id, so it must be demoted before that
        // field changes. A hunter who is already master is demoted here and raised again below.
        guild.member(guild.record.hunter_id).rank = GuildRank::Member;
        guild.record.hunter_id = hunterId;
    }
    guild.member(hunterId).rank = rank;
    guild.save();
}

void leaveGuild(World& world, uint32_t hunterId)
{
    const uint32_t guildId = world.player(hunterId).hunter.guild_id;
    // A guild id of 0 means no guild.
    if (guildId == 0)
        return;
    Guild guild(world, guildId);
    guild.release(hunterId);
    guild.save();
}

uint32_t strangersGuild(World& world, QVN::Model::GuildApproval joinState)
{
    Guild guild = Guild::found(world, addStranger(world, "カエデ"), "カエデのギルド");
    guild.profile().join_state = joinState;
    guild.save();
    return guild.record.id;
}

} // namespace support
