// The community portal's news. The portal is not the game server: no session, signature or result record is involved.
#pragma once

#include "game/records/NewsDto.h"

#include <functional>

namespace QVN::Model::API {

struct NewsGetRequest {
    using Completion = std::function<void(bool ok, Dto::NewsListDto news)>;

    /// Fails at once while no hunter is logged in.
    void send(Completion completion) const;
};

} // namespace QVN::Model::API
