// For a request whose answer holds a secret that the server keeps only in memory (a registration, a login, a portal
// token): sent again after a server's restart, it is refused as done, and what it made cannot be reached any more.
#pragma once

#include "game/base/Maybe.h"
#include "game/model/api/Request.h"

namespace QVN::Model::API {

/// Sends `request`; where the server answers that it did it before and holds its answer no more, sends it once more
/// as a new request.
template <class Sent, class... Answer>
void sendAnewWhereTheAnswerIsGone(const Sent& request,
                                  const std::function<void(const Dto::ErrorCodeDto&, Answer&...)>& completion,
                                  const BaseAPIRequest::SystemEventCompletion& onSystemEvent)
{
    using Plain = Request<const Dto::ErrorCodeDto&, Answer&...>;
    const auto answered = [request, completion, onSystemEvent](const Dto::ErrorCodeDto& result, Answer&... answer) {
        if (!result.alreadyDone())
            return Maybe::call(completion, result, answer...);
        request.forgetUnsettledSend();
        static_cast<const Plain&>(request).send(completion, onSystemEvent);
    };
    static_cast<const Plain&>(request).send(answered, onSystemEvent);
}

} // namespace QVN::Model::API
