// Applications, invitations, ranks and gifts within a guild. The number after a list is its "has_next".
#pragma once

#include "game/model/api/Request.h"
#include "game/records/GuildDtos.h"
#include "game/records/GuildRequestDtos.h"

namespace QVN::Model::API {

struct GuildsMembersAppliesAllGetRequest : CheckedRequest<std::vector<Dto::GuildMemberApplyDto>, uint32_t> {
    GuildsMembersAppliesAllGetRequest(const Dto::GuildsMembersAppliesAllGetRequestDto& page, uint32_t guildId);
};

struct GuildsMembersAppliesCreateRequest : CheckedRequest<> {
    explicit GuildsMembersAppliesCreateRequest(uint32_t guildId);
};

struct GuildsMembersAppliesUpdateRequest : CheckedRequest<Dto::GuildDto> {
    GuildsMembersAppliesUpdateRequest(const Dto::GuildsMembersAppliesUpdateRequestDto& answer, uint32_t guildId,
                                      uint32_t applyId);
};

struct GuildsMembersAppointRequest : CheckedRequest<Dto::GuildDto> {
    GuildsMembersAppointRequest(const Dto::GuildsMembersAppointRequestDto& appointment, uint32_t guildId);
};

struct GuildsMembersExpelRequest : CheckedRequest<Dto::GuildDto> {
    GuildsMembersExpelRequest(const Dto::GuildsMembersExpelRequestDto& member, uint32_t guildId);
};

struct GuildsMembersDonateRequest : CheckedRequest<Dto::GuildDto> {
    GuildsMembersDonateRequest(const Dto::GuildsMembersDonateRequestDto& donation, uint32_t guildId);
};

/// Starts a guild effect.
struct GuildsMembersCrystalOfferRequest : CheckedRequest<Dto::GuildDto> {
    GuildsMembersCrystalOfferRequest(const Dto::GuildsMembersCrystalOfferRequestDto& offering, uint32_t guildId);
};

struct GuildsMembersInvitationsSendRequest : ResultRequest<> {
    GuildsMembersInvitationsSendRequest(uint32_t hunterId, uint32_t guildId);
};

/// The invitations that a guild sent.
struct GuildsMembersInvitationsAllGetRequest : CheckedRequest<std::vector<Dto::GuildMemberInvitationDto>, uint32_t> {
    GuildsMembersInvitationsAllGetRequest(const Dto::GuildsMembersInvitationsAllGetRequestDto& page, uint32_t guildId);
};

/// The invitations that a hunter received. A guild sent without its master gets the invitation's hunter.
struct HuntersGuildsMembersInvitationsAllGetRequest
    : CheckedRequest<std::vector<Dto::GuildMemberInvitationDto>, uint32_t> {
    HuntersGuildsMembersInvitationsAllGetRequest(const Dto::HuntersGuildsMembersInvitationsAllGetRequestDto& page,
                                                 uint32_t hunterId);
};

struct HuntersGuildsMembersInvitationsGetRequest : CheckedRequest<Dto::GuildMemberInvitationDto> {
    HuntersGuildsMembersInvitationsGetRequest(uint32_t hunterId, uint32_t invitationId);
};

struct HuntersGuildsMembersInvitationsUpdateRequest : CheckedRequest<> {
    HuntersGuildsMembersInvitationsUpdateRequest(const Dto::HuntersGuildsMembersInvitationsUpdateRequestDto& answer,
                                                 uint32_t hunterId, uint32_t invitationId);
};

} // namespace QVN::Model::API
