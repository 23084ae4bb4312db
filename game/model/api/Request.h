// The one way to write a request class. Its base names what the completion receives; its constructor, in a source file
// that includes Reply.h, names the endpoint (game/records/EndpointId.h) with its slots, the body record and the members
// of the answer record that the completion receives, which must be of the types that the base names:
//
//     struct BannersGetRequest : ResultRequest<std::vector<Dto::BannerDto>> {
//         explicit BannersGetRequest(BannerCategory category);
//     };
//
//     BannersGetRequest::BannersGetRequest(BannerCategory category)
//         : ResultRequest(call<EndpointId::BannersGet>(category), &Dto::BannersDto::banners) {}
//
// A request that does more with its answer passes a reader in place of the members, which is given the answer as
// `Answered<Record>`. The object may be gone once `send` returns, so a reader captures by value only.
#pragma once

#include "game/model/api/BaseAPIRequest.h"

namespace QVN::Model::API {

template <class Answer>
class Answered;

/// The answer record of a row.
template <EndpointId kEndpoint>
using AnswerOf = typename EndpointRecords<kEndpoint>::Answer;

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
    /// Reads the answer of the row, as its record, and calls `done`, which is never empty.
    template <EndpointId kEndpoint>
    using AnswerReader = std::function<void(Answered<AnswerOf<kEndpoint>>& answer, const Completion& done)>;

    template <EndpointId kEndpoint>
    Request(DeclaredEndpoint<kEndpoint> endpoint, AnswerReader<kEndpoint> reader)
        : BaseAPIRequest(endpoint.endpoint()),
          _reader([reader = std::move(reader)](Reply& reply, const Completion& done) {
              Answered<AnswerOf<kEndpoint>> answer(reply);
              reader(answer, done);
          })
    {
    }

    /// For a class whose own `send` takes arguments that go into the path or the body.
    void sendTo(const Endpoint& endpoint, const Completion& completion,
                const SystemEventCompletion& onSystemEvent = {}) const
    {
        const Completion done = completion ? completion : Completion([](Arguments...) {});
        exchange(
            endpoint, [reader = _reader, done](Reply& reply) { reader(reply, done); }, onSystemEvent);
    }

private:
    using Reader = std::function<void(Reply& reply, const Completion& done)>;

    Reader _reader;
};

/// Completes with (result, payloads...). A payload that is missing keeps its default. The caller may move from them.
template <class... Payloads>
class ResultRequest : public Request<const Dto::ErrorCodeDto&, Payloads&...> {
    using Base = Request<const Dto::ErrorCodeDto&, Payloads&...>;

protected:
    using Base::Base;
    template <EndpointId kEndpoint>
    explicit ResultRequest(DeclaredEndpoint<kEndpoint> endpoint, Payloads AnswerOf<kEndpoint>::*... members);
};

/// Completes with (ok, payloads..., result); ok means that the call succeeded and every payload loaded.
template <class... Payloads>
class CheckedRequest : public Request<bool, Payloads&..., const Dto::ErrorCodeDto&> {
    using Base = Request<bool, Payloads&..., const Dto::ErrorCodeDto&>;

protected:
    using Base::Base;
    /// ok also means that every key of the answer record that is not optional loaded.
    template <EndpointId kEndpoint>
    explicit CheckedRequest(DeclaredEndpoint<kEndpoint> endpoint, Payloads AnswerOf<kEndpoint>::*... members);
};

/// For a class whose own `send` takes the body: it keeps the row's declared endpoint, so that the body can only be
/// that row's body record. It comes first among the bases, so that the request base is made from `declared()`.
template <EndpointId kEndpoint>
class BodyAtSend {
protected:
    explicit BodyAtSend(DeclaredEndpoint<kEndpoint> endpoint) : _declared(std::move(endpoint)) {}

    const DeclaredEndpoint<kEndpoint>& declared() const { return _declared; }

    template <class Body>
    Endpoint withBody(const Body& body) const
    {
        return _declared.body(body).endpoint();
    }

private:
    DeclaredEndpoint<kEndpoint> _declared;
};

} // namespace QVN::Model::API
