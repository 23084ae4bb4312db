/*
 * Fetches the bulletins with one call. The answer is read before the result is asked for, so the
 * completion gets the verdict as it stands afterwards.
 */
#include "game/model/api/BulletinRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

AllBulletinGetRequest::AllBulletinGetRequest()
    : CheckedRequest(call<EndpointId::MessagesBulletinAllGet>(),
                     [](Answered<Dto::AllBulletinGetRequestResultDto>& reply, const Completion& done) {
                         auto bulletins = reply.require();
                         done(reply.ok(), bulletins, reply.result());
                     })
{
}

} // namespace QVN::Model::API
