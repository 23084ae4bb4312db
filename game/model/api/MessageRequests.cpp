#include "game/model/api/MessageRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

Dto::MessageContentDto contentOf(const std::string& text, const std::optional<Dto::MessageVoiceDto>& voice)
{
    return {text, voice.value_or(Dto::MessageVoiceDto()), voice ? Dto::MessageType::Voice : Dto::MessageType::Text};
}

} // namespace

WorldMessageCreateRequest::WorldMessageCreateRequest(const std::string& text,
                                                     const std::optional<Dto::MessageVoiceDto>& voice)
    : CheckedRequest(call<EndpointId::MessagesWorldCreate>().body(contentOf(text, voice)),
                     &Dto::WorldMessageCreateRequestResponseDto::world_message)
{
}

GuildMessageCreateRequest::GuildMessageCreateRequest(const std::string& text,
                                                     const std::optional<Dto::MessageVoiceDto>& voice)
    : CheckedRequest(call<EndpointId::MessagesGuildCreate>().body(contentOf(text, voice)),
                     &Dto::GuildMessageCreateRequestResponseDto::guild_message)
{
}

PrivateMessageCreateRequest::PrivateMessageCreateRequest(uint32_t partnerId, const std::string& text,
                                                         const std::optional<Dto::MessageVoiceDto>& voice)
    : CheckedRequest(call<EndpointId::MessagesPrivateCreate>(partnerId).body(contentOf(text, voice)),
                     &Dto::PrivateMessageCreateRequestResponseDto::private_message)
{
}

WorldMessageGetRequest::WorldMessageGetRequest(std::optional<uint32_t> offset, std::optional<uint32_t> limit)
    : CheckedRequest(call<EndpointId::MessagesWorldGet>().body(Dto::MessagePageRequestDto{limit, offset}),
                     readAnswer<Dto::WorldMessageGetRequestResponseDto>)
{
}

GuildMessageGetRequest::GuildMessageGetRequest(std::optional<uint32_t> offset, std::optional<uint32_t> limit)
    : CheckedRequest(call<EndpointId::MessagesGuildGet>().body(Dto::MessagePageRequestDto{limit, offset}),
                     readAnswer<Dto::GuildMessageGetRequestResponseDto>)
{
}

PrivateMessageGetRequest::PrivateMessageGetRequest(uint32_t partnerId, std::optional<uint32_t> offset,
                                                   std::optional<uint32_t> limit)
    : CheckedRequest(call<EndpointId::MessagesPrivateGet>(partnerId).body(Dto::MessagePageRequestDto{limit, offset}),
                     readAnswer<Dto::PrivateMessageGetRequestResponseDto>)
{
}

PrivateMessageListGetRequest::PrivateMessageListGetRequest(const Dto::PrivateMessageListGetRequestDto& page)
    : CheckedRequest(call<EndpointId::MessagesPrivateListGet>().body(page), &Dto::HunterPageDto::hunters,
                     &Dto::HunterPageDto::has_next)
{
}

} // namespace QVN::Model::API
