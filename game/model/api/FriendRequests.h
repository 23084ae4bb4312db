// The player's relations to other hunters: friends, blocks and recent co-op partners.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/FriendDtos.h"

namespace QVN::Model::API {

/// One page of hunters, and whether another follows.
using HunterPageRequest = ResultRequest<std::vector<Dto::HunterLiteDto>, bool>;

/// Succeeds without a hunter when nobody has the code.
struct CodeSearchRequest : ResultRequest<std::optional<Dto::HunterLiteDto>> {
    explicit CodeSearchRequest(const std::string& code);
};

struct FriendAllGetRequest : HunterPageRequest {
    FriendAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset);
};

struct FriendRequestReceiveAllGetRequest : HunterPageRequest {
    FriendRequestReceiveAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset);
};

struct FriendRequestSentAllGetRequest : HunterPageRequest {
    FriendRequestSentAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset);
};

struct FriendRemoveRequest : ResultRequest<> {
    FriendRemoveRequest(uint32_t hunterId, uint32_t friendId);
};

struct FriendRequestCreateRequest : ResultRequest<> {
    FriendRequestCreateRequest(uint32_t hunterId, const std::vector<uint32_t>& targetIds);
};

/// Answers a received request; declining also withdraws a sent one.
struct FriendRequestUpdateRequest : ResultRequest<> {
    FriendRequestUpdateRequest(uint32_t hunterId, FriendUpdateType answer, uint32_t otherId);
};

struct HunterBlockAllGetRequest : ResultRequest<std::vector<Dto::HunterLiteDto>> {
    explicit HunterBlockAllGetRequest(uint32_t hunterId);
};

struct HunterBlockRegisterRequest : ResultRequest<> {
    HunterBlockRegisterRequest(uint32_t hunterId, uint32_t targetId);
};

struct HunterBlockRemoveRequest : ResultRequest<> {
    HunterBlockRemoveRequest(uint32_t hunterId, uint32_t targetId);
};

/// The hunters whom the player last played with. Unlike the friend lists it takes the offset first.
struct HunterVezuLogAllGetRequest : HunterPageRequest {
    HunterVezuLogAllGetRequest(uint32_t hunterId, uint32_t offset, uint32_t limit);
};

} // namespace QVN::Model::API
