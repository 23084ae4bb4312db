// Builds, signs and sends a call to the game server. Request classes derive from the templates of Request.h.
#pragma once

#include "game/records/EndpointId.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/Json.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace QVN::Model {
class QVNHttpRequest;
}

namespace QVN::Model::API {

class Reply;

/// What a request sends. Made by `call`.
struct Endpoint {
    using Method = EndpointMethod;

    Method method = Method::Post;
    std::string path;
    std::string data;
    /// Whether the row says that it changes the server's store.
    bool changes = false;

    /// Only a DeclaredEndpoint gives it a body, and only as the row's body record.
    Endpoint rawBody(std::string text) const { return {method, path, std::move(text), changes}; }
    /// Appends "?key=value", for the few endpoints that read an argument there.
    Endpoint query(std::string_view key, uint32_t value) const;
};

/// Percent-encodes text from outside, so that it stays one segment of a path.
std::string pathSegment(std::string_view text);

namespace detail {

/// A slot's text: numbers and enums in decimal, texts percent-encoded, a list of ids joined by commas.
template <class T>
std::string slotText(const T& piece)
{
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return std::to_string(static_cast<long long>(piece));
    else
        return pathSegment(piece);
}
std::string slotText(const std::vector<uint32_t>& ids);

/// Notes the endpoint as sent by the game when the code that calls it is the game library's own, and says whether it
/// was: a program that links the library, such as a test, names a row without making it one that the game sends.
bool noteSentByClient(EndpointId endpoint);

/// Set as each library and program loads, for every endpoint that its code names through `call`.
template <EndpointId kEndpoint>
inline const bool sentByClient = noteSentByClient(kEndpoint);

} // namespace detail

template <EndpointId kEndpoint>
class DeclaredEndpoint;

/// The declared endpoint (game/records/EndpointId.h), given one piece for each slot of its path.
template <EndpointId kEndpoint, class... Pieces>
DeclaredEndpoint<kEndpoint> call(const Pieces&... pieces);

/// What a request of a row sends (game/records/EndpointRecords.h): its body can only be the row's body record, and
/// only the request templates that complete with the row's answer record take it. Only `call` makes one, from the
/// row itself, so that no other endpoint passes for the row's.
template <EndpointId kEndpoint>
class DeclaredEndpoint {
public:
    const Endpoint& endpoint() const { return _endpoint; }

    template <class Body>
    requires std::same_as<Body, typename EndpointRecords<kEndpoint>::Body> DeclaredEndpoint body(const Body& record)
    const
    {
        if constexpr (std::is_same_v<Body, Dto::Text>)
            return DeclaredEndpoint(_endpoint.rawBody(record.text));
        else
            return DeclaredEndpoint(_endpoint.rawBody(Dto::ToJson(record)));
    }
    DeclaredEndpoint query(std::string_view key, uint32_t value) const
    {
        return DeclaredEndpoint(_endpoint.query(key, value));
    }

private:
    template <EndpointId kRow, class... Pieces>
    friend DeclaredEndpoint<kRow> call(const Pieces&... pieces);

    explicit DeclaredEndpoint(Endpoint endpoint) : _endpoint(std::move(endpoint)) {}

    Endpoint _endpoint;
};

/// The declared endpoint with its slots filled in, in order.
Endpoint declaredEndpoint(EndpointId endpoint, const std::vector<std::string>& slots);

/// Whether a request of the game library names the endpoint; what a program that links it names does not count.
bool clientSends(EndpointId endpoint);

template <EndpointId kEndpoint, class... Pieces>
DeclaredEndpoint<kEndpoint> call(const Pieces&... pieces)
{
    static_assert(slotCount(declaration(kEndpoint).path) == sizeof...(Pieces), "one piece for each slot of the path");
    (void)detail::sentByClient<kEndpoint>;
    return DeclaredEndpoint<kEndpoint>(declaredEndpoint(kEndpoint, {detail::slotText(pieces)...}));
}

class BaseAPIRequest {
public:
    /// Called in place of the completion when the reply raised an app-wide notification.
    using SystemEventCompletion = std::function<void(const Dto::ErrorCodeDto&)>;

    virtual ~BaseAPIRequest();

    const Endpoint& endpoint() const { return _endpoint; }

    static std::string getAPIBaseURL();
    static void createRequestHeaders(std::vector<std::string>& lines);
    static QVNHttpRequest createGetHttpRequest();
    static QVNHttpRequest createPostHttpRequest();
    static std::string createJsonString(const rapidjson::Value& value);
    /// Appends the signed header lines and hands the request to the HTTP client. Without a time it is signed now.
    static void sendRequst(QVNHttpRequest request, std::string time = {});

    /// A request that changes something (its row says so) and is sent while one of the same URL and body waits for
    /// its outcome is that request sent again: it is signed with the same time, so it carries the same token, and the
    /// server answers it as it did the first time and carries it out once. This holds however the caller builds it,
    /// a new object or the same, until the server has answered it (with a success or a refusal). A screen that gives
    /// up on a failure settles them (game/model/api/Settling.h), which then forgets them, so that the player's next
    /// tap is a new request; a caller that truly means a new one forgets them itself. Those that their sender sends
    /// again until they are answered stay.
    static void forgetUnsettled();
    /// How many requests wait for their outcome.
    static size_t unsettledCount();
    /// Whether one that a screen sent waits for its outcome (game/model/api/Settling.h).
    static bool screensAwaitOutcome();
    /// Forgets this request where it waits for its outcome, so that its next send is a new request.
    void forgetUnsettledSend() const;

protected:
    explicit BaseAPIRequest(Endpoint endpoint);

    /// For a request that its sender, not a screen, sends again until the server answers it: no screen's giving up
    /// makes it new.
    void sentUntilAnswered() { _sentUntilAnswered = true; }

    void exchange(const Endpoint& endpoint, std::function<void(Reply&)> onReply,
                  const SystemEventCompletion& onSystemEvent) const;

private:
    Endpoint _endpoint;
    bool _sentUntilAnswered = false;
};

} // namespace QVN::Model::API
