// The timed slots in which equipment is repaired and trained. The server calls them auto-upgrades.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/SynthesisDtos.h"

namespace QVN::Model::API {

/// One record for each slot, vacant ones included.
struct RepairsAllGetRequest : CheckedRequest<std::vector<Dto::HunterRepairDto>> {
    explicit RepairsAllGetRequest(uint32_t hunterId);
};

struct RepairsStartRequest : CheckedRequest<> {
    RepairsStartRequest(const Dto::RepairsStartRequestDto& equip, uint32_t hunterId, uint32_t slot);
};

struct RepairsCancelRequest : CheckedRequest<> {
    RepairsCancelRequest(uint32_t hunterId, uint32_t slot);
};

struct RepairsCompleteRequest : CheckedRequest<> {
    RepairsCompleteRequest(uint32_t hunterId, uint32_t slot);
};

/// Gives the crystals paid.
struct RepairsShortcutRequest : CheckedRequest<uint32_t> {
    RepairsShortcutRequest(const Dto::RepairsShortcutRequestDto& price, uint32_t hunterId, uint32_t slot);
};

/// Gives the new number of slots and the crystals paid. The slot is not sent: the server adds the next one.
struct RepairsExtendRequest : CheckedRequest<uint32_t, uint32_t> {
    RepairsExtendRequest(const Dto::RepairsExtendRequestDto& price, uint32_t hunterId, uint32_t /*slot*/);
};

} // namespace QVN::Model::API
