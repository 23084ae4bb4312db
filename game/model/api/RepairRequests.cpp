/*
 * Binds the calls on repair slots to their endpoints. Where a member is named, `CheckedRequest`
 * requires the whole answer record and delivers that member; cancelling and completing deliver
 * only the flag and the result. Starting has a stricter reader of its own.
 */
#include "game/model/api/RepairRequests.h"

#include "game/model/api/Reply.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

void readStart(Answered<Dto::Nothing>& reply, const RepairsStartRequest::Completion& done)
{
    // `Nothing` has no keys that could be missing, so the form of the answer is tested instead:
    // "{}" passes, while an empty body leaves the document null and gives false even though the
    // result says success.
    done(reply.ok() && reply.document().IsObject(), reply.result());
}

} // namespace

RepairsAllGetRequest::RepairsAllGetRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesAllGet>(hunterId),
                     &Dto::RepairsAllGetRequestResponseDto::hunter_autoupgrades)
{
}

RepairsStartRequest::RepairsStartRequest(const Dto::RepairsStartRequestDto& equip, uint32_t hunterId, uint32_t slot)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesStart>(hunterId, slot).body(equip), readStart)
{
}

RepairsCancelRequest::RepairsCancelRequest(uint32_t hunterId, uint32_t slot)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesCancel>(hunterId, slot))
{
}

RepairsCompleteRequest::RepairsCompleteRequest(uint32_t hunterId, uint32_t slot)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesComplete>(hunterId, slot))
{
}

RepairsShortcutRequest::RepairsShortcutRequest(const Dto::RepairsShortcutRequestDto& price, uint32_t hunterId,
                                               uint32_t slot)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesShortcut>(hunterId, slot).body(price),
                     &Dto::RepairsShortcutRequestResponseDto::payment_crystal)
{
}

// The order of the two members is the order of the completion's arguments. Both are `uint32_t`, so
// swapping them would still compile and silently exchange slots and crystals.
RepairsExtendRequest::RepairsExtendRequest(const Dto::RepairsExtendRequestDto& price, uint32_t hunterId,
                                           uint32_t /*slot*/)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesExtend>(hunterId).body(price),
                     &Dto::RepairsExtendRequestResponseDto::extended_slot,
                     &Dto::RepairsExtendRequestResponseDto::payment_crystal)
{
}

} // namespace QVN::Model::API
