#include "game/model/api/GachaRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/BulletinCache.h"

namespace QVN::Model::API {
namespace {

void readDraw(Reply& reply, const GachaPlayRequest::Completion& done)
{
    auto draw = reply.requireWhole<Dto::GachaDataDto>();
    if (reply.ok())
        BulletinCache::getInstance()->update();
    done(reply.ok(), draw, reply.result());
}

} // namespace

GachaAllGetRequest::GachaAllGetRequest() : CheckedRequest(call<EndpointId::GachasAllGet>(), "gachas") {}

GachaPlayRequest::GachaPlayRequest(uint32_t gachaId, uint32_t settingId, Dto::InventoryType paymentType,
                                   uint32_t paymentId)
    : CheckedRequest(call<EndpointId::GachasPlay>(gachaId).body(JsonObject()
                                                                    .add("gacha_setting_id", settingId)
                                                                    .add("payment_type", paymentType)
                                                                    .add("payment_id", paymentId)),
                     readDraw)
{
}

} // namespace QVN::Model::API
