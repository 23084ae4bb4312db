#include "game/model/api/RepairRequests.h"

#include "game/model/api/Reply.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

void readStart(Reply& reply, const RepairsStartRequest::Completion& done)
{
    done(reply.ok() && reply.document().IsObject(), reply.result());
}

} // namespace

RepairsAllGetRequest::RepairsAllGetRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesAllGet>(hunterId), "hunter_autoupgrades")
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
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesShortcut>(hunterId, slot).body(price), "payment_crystal")
{
}

RepairsExtendRequest::RepairsExtendRequest(const Dto::RepairsExtendRequestDto& price, uint32_t hunterId,
                                           uint32_t /*slot*/)
    : CheckedRequest(call<EndpointId::HuntersAutoupgradesExtend>(hunterId).body(price), "extended_slot",
                     "payment_crystal")
{
}

} // namespace QVN::Model::API
