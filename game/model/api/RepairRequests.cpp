#include "game/model/api/RepairRequests.h"

#include "game/model/api/Reply.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

Endpoint slotAction(uint32_t hunterId, uint32_t slot, const char* action)
{
    return post("/hunters/", hunterId, "/autoupgrades/", slot, "/", action);
}

void readStart(Reply& reply, const RepairsStartRequest::Completion& done)
{
    done(reply.ok() && reply.document().IsObject(), reply.result());
}

} // namespace

RepairsAllGetRequest::RepairsAllGetRequest(uint32_t hunterId)
    : CheckedRequest(post("/hunters/", hunterId, "/autoupgrades/all/get"), "hunter_autoupgrades")
{
}

RepairsStartRequest::RepairsStartRequest(const Dto::RepairsStartRequestDto& equip, uint32_t hunterId, uint32_t slot)
    : CheckedRequest(slotAction(hunterId, slot, "start").body(equip), readStart)
{
}

RepairsCancelRequest::RepairsCancelRequest(uint32_t hunterId, uint32_t slot)
    : CheckedRequest(slotAction(hunterId, slot, "cancel"))
{
}

RepairsCompleteRequest::RepairsCompleteRequest(uint32_t hunterId, uint32_t slot)
    : CheckedRequest(slotAction(hunterId, slot, "complete"))
{
}

RepairsShortcutRequest::RepairsShortcutRequest(const Dto::RepairsShortcutRequestDto& price, uint32_t hunterId,
                                               uint32_t slot)
    : CheckedRequest(slotAction(hunterId, slot, "shortcut").body(price), "payment_crystal")
{
}

RepairsExtendRequest::RepairsExtendRequest(const Dto::RepairsExtendRequestDto& price, uint32_t hunterId,
                                           uint32_t /*slot*/)
    : CheckedRequest(post("/hunters/", hunterId, "/autoupgrades/extend").body(price), "extended_slot",
                     "payment_crystal")
{
}

} // namespace QVN::Model::API
