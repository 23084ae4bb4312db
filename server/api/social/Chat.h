// The world, guild and private chats. Pages are newest first, and leave out the hunters whom the reader blocks.
#pragma once

#include "game/records/MessageDtos.h"
#include "server/api/Call.h"
#include "server/api/Paging.h"

namespace server::api {

void addChatEndpoints(Router& router);

/// The world's chat is kept like that of a guild with this id.
inline constexpr uint32_t WorldChannel = Nobody;

GuildMessageDto postToChannel(World& world, uint32_t channel, uint32_t writerId, const MessageContentDto& content,
                              uint32_t time);
PrivateMessageDto postPrivately(World& world, uint32_t writerId, uint32_t readerId, const MessageContentDto& content,
                                uint32_t time);
void eraseChannel(World& world, uint32_t guildId);

Page<WorldMessageDto> worldMessages(World& world, uint32_t readerId, Paging paging);
/// Empty for a hunter without a guild.
Page<GuildMessageDto> guildMessages(World& world, const HunterDto& reader, Paging paging);

} // namespace server::api
