// Posting to and reading the three chats. A message with a voice is a stamp. Pages come newest first.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/MessageDtos.h"

namespace QVN::Model::API {

struct WorldMessageCreateRequest : CheckedRequest<Dto::WorldMessageDto> {
    WorldMessageCreateRequest(const std::string& text, const std::optional<Dto::MessageVoiceDto>& voice = {});
};

struct GuildMessageCreateRequest : CheckedRequest<Dto::GuildMessageDto> {
    GuildMessageCreateRequest(const std::string& text, const std::optional<Dto::MessageVoiceDto>& voice = {});
};

struct PrivateMessageCreateRequest : CheckedRequest<Dto::PrivateMessageDto> {
    PrivateMessageCreateRequest(uint32_t partnerId, const std::string& text,
                                const std::optional<Dto::MessageVoiceDto>& voice = {});
};

struct WorldMessageGetRequest : CheckedRequest<Dto::WorldMessageGetRequestResponseDto> {
    WorldMessageGetRequest(std::optional<uint32_t> offset, std::optional<uint32_t> limit);
};

struct GuildMessageGetRequest : CheckedRequest<Dto::GuildMessageGetRequestResponseDto> {
    GuildMessageGetRequest(std::optional<uint32_t> offset, std::optional<uint32_t> limit);
};

struct PrivateMessageGetRequest : CheckedRequest<Dto::PrivateMessageGetRequestResponseDto> {
    PrivateMessageGetRequest(uint32_t partnerId, std::optional<uint32_t> offset, std::optional<uint32_t> limit);
};

/// The hunters whom the player has a conversation with, and "has_next".
struct PrivateMessageListGetRequest : CheckedRequest<std::vector<Dto::HunterLiteDto>, uint32_t> {
    explicit PrivateMessageListGetRequest(const Dto::PrivateMessageListGetRequestDto& page);
};

} // namespace QVN::Model::API
