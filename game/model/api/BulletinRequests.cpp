#include "game/model/api/BulletinRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

AllBulletinGetRequest::AllBulletinGetRequest()
    : CheckedRequest(call<EndpointId::MessagesBulletinAllGet>(), [](Reply& reply, const Completion& done) {
          Dto::AllBulletinGetRequestResultDto bulletins;
          Dto::JsonReader json = reply.json();
          bulletins.fields(json);
          done(json.complete(), bulletins, reply.result());
      })
{
}

} // namespace QVN::Model::API
