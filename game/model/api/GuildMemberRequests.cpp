#include "game/model/api/GuildMemberRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readReceivedInvitations(Answered<Dto::GuildMemberInvitationPageDto>& reply,
                             const HuntersGuildsMembersInvitationsAllGetRequest::Completion& done)
{
    auto page = reply.require();
    for (auto& invitation : page.invitations) {
        if (invitation.guild && !invitation.guild->hunter)
            invitation.guild->hunter = invitation.hunter;
    }
    done(reply.ok(), page.invitations, page.has_next, reply.result());
}

} // namespace

GuildsMembersAppliesAllGetRequest::GuildsMembersAppliesAllGetRequest(
    const Dto::GuildsMembersAppliesAllGetRequestDto& page, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesAllGet>(guildId).body(page),
                     &Dto::GuildsMembersAppliesAllGetRequestResponseDto::applies,
                     &Dto::GuildsMembersAppliesAllGetRequestResponseDto::has_next)
{
}

GuildsMembersAppliesCreateRequest::GuildsMembersAppliesCreateRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesCreate>(guildId))
{
}

GuildsMembersAppliesUpdateRequest::GuildsMembersAppliesUpdateRequest(
    const Dto::GuildsMembersAppliesUpdateRequestDto& answer, uint32_t guildId, uint32_t applyId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppliesUpdate>(guildId, applyId).body(answer),
                     &Dto::GuildRequestResponseDto::guild)
{
}

GuildsMembersAppointRequest::GuildsMembersAppointRequest(const Dto::GuildsMembersAppointRequestDto& appointment,
                                                         uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersAppoint>(guildId).body(appointment),
                     &Dto::GuildRequestResponseDto::guild)
{
}

GuildsMembersExpelRequest::GuildsMembersExpelRequest(const Dto::GuildsMembersExpelRequestDto& member, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersExpel>(guildId).body(member), &Dto::GuildRequestResponseDto::guild)
{
}

GuildsMembersDonateRequest::GuildsMembersDonateRequest(const Dto::GuildsMembersDonateRequestDto& donation,
                                                       uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersDonate>(guildId).body(donation),
                     &Dto::GuildRequestResponseDto::guild)
{
}

GuildsMembersCrystalOfferRequest::GuildsMembersCrystalOfferRequest(
    const Dto::GuildsMembersCrystalOfferRequestDto& offering, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersCrystalOffer>(guildId).body(offering),
                     &Dto::GuildRequestResponseDto::guild)
{
}

GuildsMembersInvitationsSendRequest::GuildsMembersInvitationsSendRequest(uint32_t hunterId, uint32_t guildId)
    : ResultRequest(call<EndpointId::GuildsMembersInvitationsSend>(guildId).body(
          Dto::GuildsMembersInvitationsSendRequestDto{hunterId}))
{
}

GuildsMembersInvitationsAllGetRequest::GuildsMembersInvitationsAllGetRequest(
    const Dto::GuildsMembersInvitationsAllGetRequestDto& page, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersInvitationsAllGet>(guildId).body(page),
                     &Dto::GuildMemberInvitationPageDto::invitations, &Dto::GuildMemberInvitationPageDto::has_next)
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
    : CheckedRequest(call<EndpointId::HuntersGuildsMembersInvitationsGet>(hunterId, invitationId),
                     &Dto::HuntersGuildsMembersInvitationsGetRequestResponseDto::invitation)
{
}

HuntersGuildsMembersInvitationsUpdateRequest::HuntersGuildsMembersInvitationsUpdateRequest(
    const Dto::HuntersGuildsMembersInvitationsUpdateRequestDto& answer, uint32_t hunterId, uint32_t invitationId)
    : CheckedRequest(call<EndpointId::HuntersGuildsMembersInvitationsUpdate>(hunterId, invitationId).body(answer))
{
}

} // namespace QVN::Model::API
