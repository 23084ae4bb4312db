#pragma once

#include "game/model/api/Request.h"
#include "game/records/BulletinDto.h"

namespace QVN::Model::API {

template <class Result>
using BaseBulletinGetRequest = CheckedRequest<Result>;

/// Succeeds only if both lists load.
struct AllBulletinGetRequest : BaseBulletinGetRequest<Dto::AllBulletinGetRequestResultDto> {
    AllBulletinGetRequest();
};

} // namespace QVN::Model::API
