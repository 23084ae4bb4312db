// The one way to write a request class. Its base names what the completion receives; its constructor, in a source file
// that includes Reply.h, names the endpoint (game/records/EndpointId.h) with its slots, the body and the keys of the
// answer:
//
//     struct BannersGetRequest : ResultRequest<std::vector<Dto::BannerDto>> {
//         explicit BannersGetRequest(BannerCategory category);
//     };
//
//     BannersGetRequest::BannersGetRequest(BannerCategory category)
//         : ResultRequest(call<EndpointId::BannersGet>(category), "banners") {}
//
// A request that does more with its answer passes a reader in place of the keys. The object may be gone once `send`
// returns, so a reader captures by value only.
#pragma once

#include "game/model/api/BaseAPIRequest.h"

namespace QVN::Model::API {

/// A request whose completion takes exactly these arguments.
template <class... Arguments>
class Request : public BaseAPIRequest {
public:
    using Completion = std::function<void(Arguments...)>;

    /// One of the two is called once, on the main thread. Either may be empty.
    void send(const Completion& completion, const SystemEventCompletion& onSystemEvent = {}) const
    {
        sendTo(endpoint(), completion, onSystemEvent);
    }

    /// Reads an answer as `send` does.
    void read(Reply& reply, const Completion& completion) const { _reader(reply, completion); }

protected:
    /// Loads the answer and calls `done`, which is never empty.
    using Reader = std::function<void(Reply& reply, const Completion& done)>;

    Request(Endpoint endpoint, Reader reader) : BaseAPIRequest(std::move(endpoint)), _reader(std::move(reader)) {}

    /// For a class whose own `send` takes arguments that go into the path or the body.
    void sendTo(const Endpoint& endpoint, const Completion& completion,
                const SystemEventCompletion& onSystemEvent = {}) const
    {
        const Completion done = completion ? completion : Completion([](Arguments...) {});
        exchange(
            endpoint, [reader = _reader, done](Reply& reply) { reader(reply, done); }, onSystemEvent);
    }

private:
    Reader _reader;
};

template <class Payload>
using KeyOf = const char*;

/// Completes with (result, payloads...). A payload that is missing keeps its default. The caller may move from them.
template <class... Payloads>
class ResultRequest : public Request<const Dto::ErrorCodeDto&, Payloads&...> {
    using Base = Request<const Dto::ErrorCodeDto&, Payloads&...>;

protected:
    using Base::Base;
    explicit ResultRequest(Endpoint endpoint, KeyOf<Payloads>... keys);
};

/// Completes with (ok, payloads..., result); ok means that the call succeeded and every payload loaded.
template <class... Payloads>
class CheckedRequest : public Request<bool, Payloads&..., const Dto::ErrorCodeDto&> {
    using Base = Request<bool, Payloads&..., const Dto::ErrorCodeDto&>;

protected:
    using Base::Base;
    explicit CheckedRequest(Endpoint endpoint, KeyOf<Payloads>... keys);
};

} // namespace QVN::Model::API
