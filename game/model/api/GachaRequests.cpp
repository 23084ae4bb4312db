#include "game/model/api/GachaRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/BulletinCache.h"

namespace QVN::Model::API {
namespace {

void readDraw(Answered<Dto::GachaDataDto>& reply, const GachaPlayRequest::Completion& done)
{
    auto draw = reply.require();
    if (reply.ok())
        BulletinCache::getInstance()->update();
    done(reply.ok(), draw, reply.result());
}

} // namespace

GachaAllGetRequest::GachaAllGetRequest() : CheckedRequest(call<EndpointId::GachasAllGet>(), &Dto::GachasDto::gachas) {}

GachaPlayRequest::GachaPlayRequest(uint32_t gachaId, uint32_t settingId, Dto::InventoryType paymentType,
                                   uint32_t paymentId)
    : CheckedRequest(
          call<EndpointId::GachasPlay>(gachaId).body(Dto::GachaPlayRequestDto{settingId, paymentType, paymentId}),
          readDraw)
{
}

} // namespace QVN::Model::API
