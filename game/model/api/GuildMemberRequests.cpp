#include "game/model/api/GuildMemberRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readReceivedInvitations(Reply& reply, const HuntersGuildsMembersInvitationsAllGetRequest::Completion& done)
{
    auto invitations = reply.require<std::vector<Dto::GuildMemberInvitationDto>>("invitations");
    auto hasNext = reply.require<uint32_t>("has_next");
    for (auto& invitation : invitations) {
        if (invitation.guild && !invitation.guild->hunter)
            invitation.guild->hunter = invitation.hunter;
    }
    done(reply.ok(), invitations, hasNext, reply.result());
}

} // namespace

GuildsMembersAppliesAllGetRequest::GuildsMembersAppliesAllGetRequest(
    const Dto::GuildsMembersAppliesAllGetRequestDto& page, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesAllGet>(guildId).body(page), "applies", "has_next")
{
}

GuildsMembersAppliesCreateRequest::GuildsMembersAppliesCreateRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesCreate>(guildId))
{
}

GuildsMembersAppliesUpdateRequest::GuildsMembersAppliesUpdateRequest(
    const Dto::GuildsMembersAppliesUpdateRequestDto& answer, uint32_t guildId, uint32_t applyId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesUpdate>(guildId, applyId).body(answer), "guild")
{
}

GuildsMembersAppointRequest::GuildsMembersAppointRequest(const Dto::GuildsMembersAppointRequestDto& appointment,
                                                         uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppoint>(guildId).body(appointment), "guild")
{
}

GuildsMembersExpelRequest::GuildsMembersExpelRequest(const Dto::GuildsMembersExpelRequestDto& member, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersExpel>(guildId).body(member), "guild")
{
}

GuildsMembersDonateRequest::GuildsMembersDonateRequest(const Dto::GuildsMembersDonateRequestDto& donation,
                                                       uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersDonate>(guildId).body(donation), "guild")
{
}

GuildsMembersCrystalOfferRequest::GuildsMembersCrystalOfferRequest(
    const Dto::GuildsMembersCrystalOfferRequestDto& offering, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersCrystalOffer>(guildId).body(offering), "guild")
{
}

GuildsMembersInvitationsSendRequest::GuildsMembersInvitationsSendRequest(uint32_t hunterId, uint32_t guildId)
    : ResultRequest(
          call<EndpointId::GuildsMembersInvitationsSend>(guildId).body(JsonObject().add("hunter_id", hunterId)))
{
}

GuildsMembersInvitationsAllGetRequest::GuildsMembersInvitationsAllGetRequest(
    const Dto::GuildsMembersInvitationsAllGetRequestDto& page, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersInvitationsAllGet>(guildId).body(page), "invitations", "has_next")
{
}

HuntersGuildsMembersInvitationsAllGetRequest::HuntersGuildsMembersInvitationsAllGetRequest(
    const Dto::HuntersGuildsMembersInvitationsAllGetRequestDto& page, uint32_t hunterId)
    : CheckedRequest(call<EndpointId::HuntersGuildsMembersInvitationsAllGet>(hunterId).body(page),
                     readReceivedInvitations)
{
}

HuntersGuildsMembersInvitationsGetRequest::HuntersGuildsMembersInvitationsGetRequest(uint32_t hunterId,
                                                                                     uint32_t invitationId)
    : CheckedRequest(call<EndpointId::HuntersGuildsMembersInvitationsGet>(hunterId, invitationId), "invitation")
{
}

HuntersGuildsMembersInvitationsUpdateRequest::HuntersGuildsMembersInvitationsUpdateRequest(
    const Dto::HuntersGuildsMembersInvitationsUpdateRequestDto& answer, uint32_t hunterId, uint32_t invitationId)
    : CheckedRequest(call<EndpointId::HuntersGuildsMembersInvitationsUpdate>(hunterId, invitationId).body(answer))
{
}

} // namespace QVN::Model::API
