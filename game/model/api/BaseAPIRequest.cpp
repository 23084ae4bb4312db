/*
 * Turns a row of the endpoint table into a signed HTTP request and leads its answer back to the
 * caller. A path is filled from the row, exchange adds the URL, body and callbacks, and sendRequst
 * signs the result and sends it. For requests that change something, a process-wide table under a
 * mutex remembers the signing time from the first send until an outcome arrives. Sending the same
 * URL and body again meanwhile reuses that time and so yields the same token.
 */
#include "game/model/api/BaseAPIRequest.h"

#include "game/base/Singleton.h"
#include "game/base/StringHelper.h"
#include "game/base/TimeHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/Reply.h"
#include "game/records/Deployment.h"

#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace QVN::Model::API {
namespace {

QVNHttpRequest createHttpRequest(engine::HttpRequest::Method method)
{
    QVNHttpRequest request;
    request.method = method;
    BaseAPIRequest::createRequestHeaders(request.headers);
    return request;
}

} // namespace

std::string pathSegment(std::string_view text)
{
    return QVN::Helper::CryptoHelper::URLEncode(std::string(text));
}

// The first argument follows a question mark and later ones an ampersand: "a" with n = 3 and then
// m = 4 becomes "a?n=3&m=4". The key is not encoded here, so it must already be fit for a URL.
Endpoint Endpoint::query(std::string_view key, uint32_t value) const
{
    return {method,
            path + (path.find('?') == std::string::npos ? "?" : "&") + std::string(key) + "=" + std::to_string(value),
            data, changes};
}

// The ids 3, 7 and 12 give "3,7,12", and an empty list gives an empty text.
std::string detail::slotText(const std::vector<uint32_t>& ids)
{
    std::string text;
    for (const uint32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

namespace {

/// The requests that change something and wait for their outcome, by URL and body: the time each was signed
/// with. The persistent log sends from a worker.
class Unsettled {
public:
    /// The time to sign `key` with: the one it was first sent with, while it waits, or now. `kept` outlasts a
    /// screen's giving up.
    std::string timeFor(const std::string& key, bool kept)
    {
        const std::lock_guard lock(_mutex);
        const int64_t now = QVN::Helper::TimeHelper::GetUnixTimestamp();
        // Old entries go before the lookup, so that a time past the limit is not reused. An entry
        // of exactly 21600 seconds still counts, one of 21601 does not.
        std::erase_if(_waiting, [now](const auto& entry) { return now - entry.second.since > LongestWait; });
        const auto found = _waiting.find(key);
        // A resend changes neither the entry's age nor its kept flag, so repeated tries do not
        // stretch the wait.
        if (found != _waiting.end())
            return found->second.time;
        // Makes room before the insertion: with 64 entries waiting, the one first sent longest ago
        // goes, and the table is back at 64 afterwards.
        if (_waiting.size() >= MostWaiting)
            _waiting.erase(
                std::ranges::min_element(_waiting, {}, [](const auto& entry) { return entry.second.since; }));
        Waiting& waiting = _waiting[key];
        waiting = {std::to_string(now), now, kept};
        return waiting.time;
    }
    /// The server has answered `key` as signed at `time`.
    void settle(const std::string& key, const std::string& time)
    {
        const std::lock_guard lock(_mutex);
        // The time must match as well, because the key may have been forgotten and sent anew. If
        // it was signed at 100 and then again at 160, a late answer to the first send leaves the
        // entry of 160 waiting.
        if (const auto found = _waiting.find(key); found != _waiting.end() && found->second.time == time)
            _waiting.erase(found);
    }
    // Unlike settle, this removes the entry whatever its time, and even if it is kept.
    void forget(const std::string& key)
    {
        const std::lock_guard lock(_mutex);
        _waiting.erase(key);
    }
    /// What the screens sent; a request that its sender sends again until it is answered stays.
    void forgetScreens()
    {
        const std::lock_guard lock(_mutex);
        std::erase_if(_waiting, [](const auto& entry) { return !entry.second.kept; });
    }
    size_t size()
    {
        const std::lock_guard lock(_mutex);
        return _waiting.size();
    }
    bool screensWait()
    {
        const std::lock_guard lock(_mutex);
        return std::ranges::any_of(_waiting, [](const auto& entry) { return !entry.second.kept; });
    }
    /// A new game has sent nothing yet.
    void forgetTheGame()
    {
        const std::lock_guard lock(_mutex);
        _waiting.clear();
    }

private:
    /// Well inside the day for which the server takes a request's time, and longer than any player waits to retry.
    static constexpr int64_t LongestWait = 6 * 60 * 60;
    static constexpr size_t MostWaiting = 64;

    // Both times come from the same clock reading: the text is what gets signed, the number serves
    // to tell the entry's age.
    struct Waiting {
        std::string time;
        int64_t since = 0;
        bool kept = false;
    };
    std::mutex _mutex;
    std::map<std::string, Waiting> _waiting;
};

Unsettled& unsettled()
{
    // Built on first use, which C++ does once even if two threads arrive together, so the table is
    // also registered for resets only once.
    static Unsettled& requests = QVN::Helper::ProcessReset::add(*new Unsettled);
    return requests;
}

// The line break keeps the end of the URL apart from the start of the body. With the base URL in
// the key, the same call to another host is a separate entry.
std::string unsettledKey(const Endpoint& endpoint)
{
    return BaseAPIRequest::getAPIBaseURL() + endpoint.path + "\n" + endpoint.data;
}

// A static inside a function, so that the array is there for the initialisers that run while
// libraries load, whatever their order.
std::array<bool, EndpointCount>& sentEndpoints()
{
    static std::array<bool, EndpointCount> sent{};
    return sent;
}

} // namespace

// Each library and program that instantiates `sentByClient` runs its initialiser from its own code, so the caller's
// return address tells whose code named the row: only the game library's own counts.
[[gnu::noinline]] bool detail::noteSentByClient(EndpointId endpoint)
{
    // dli_fbase is the load address of the library or program that holds an address, so equal
    // bases mean the same one. dladdr returns 0 for an address it cannot place, and the row is
    // then not counted.
    Dl_info caller{}, self{};
    const bool ours = dladdr(__builtin_return_address(0), &caller) &&
                      dladdr(reinterpret_cast<const void*>(&detail::noteSentByClient), &self) &&
                      caller.dli_fbase == self.dli_fbase;
    // The mark is only ever set: a later call from another library returns false but does not
    // clear it.
    if (ours)
        sentEndpoints()[int(endpoint)] = true;
    return ours;
}

bool clientSends(EndpointId endpoint)
{
    return sentEndpoints()[int(endpoint)];
}

// Replaces each braced slot by the next text, whatever name stands in the braces: "/a/{x}/b/{y}"
// with "7" and "9" gives "/a/7/b/9". Order is therefore all that matters. If texts run out, the
// remaining slots become empty, but call checks the count at compile time. Each opening brace in a
// row needs its closing one.
Endpoint declaredEndpoint(EndpointId endpoint, const std::vector<std::string>& slots)
{
    const EndpointDeclaration& row = declaration(endpoint);
    std::string path;
    auto slot = slots.begin();
    for (size_t at = 0; at < row.path.size(); ++at) {
        if (row.path[at] != '{') {
            path += row.path[at];
        } else {
            path += slot == slots.end() ? std::string() : *slot++;
            // Lands on the closing brace, and the loop's own step then moves past it.
            at = row.path.find('}', at);
        }
    }
    return {row.method, std::move(path), {}, row.changes()};
}

BaseAPIRequest::BaseAPIRequest(Endpoint endpoint) : _endpoint(std::move(endpoint)) {}

BaseAPIRequest::~BaseAPIRequest() = default;

std::string BaseAPIRequest::getAPIBaseURL()
{
    return context().system.apiProtocol + context().system.apiHost;
}

void BaseAPIRequest::createRequestHeaders(std::vector<std::string>& lines)
{
    const SystemContext& system = context().system;
    lines.push_back("Content-Type: application/json");
    lines.push_back("Accept: application/json");
    lines.push_back("X-Client-Platform: " + system.osPlatformNo);
    lines.push_back("X-OS-Version: " + system.osVersion);
    lines.push_back("X-Model-Name: " + system.deviceModel);
    lines.push_back("X-Client-App-Version: " + system.appVersion);
    if (!system.sessionCookie.empty())
        lines.push_back("Cookie: " + system.sessionCookie);
    lines.push_back("X-Client-Device-Token: " + system.deviceToken);
}

QVNHttpRequest BaseAPIRequest::createGetHttpRequest()
{
    return createHttpRequest(engine::HttpRequest::Method::Get);
}

QVNHttpRequest BaseAPIRequest::createPostHttpRequest()
{
    return createHttpRequest(engine::HttpRequest::Method::Post);
}

std::string BaseAPIRequest::createJsonString(const rapidjson::Value& value)
{
    return QVN::Helper::StringHelper::rapidJsonToString(value);
}

// The token is the MD5 of URL, body, deployment constant and time joined by colons, so the URL and
// body must be final before this call. The headers are not part of the signed text, so a resend
// may carry a newer session cookie under the same token.
void BaseAPIRequest::sendRequst(QVNHttpRequest request, std::string time)
{
    const std::string now = time.empty() ? std::to_string(QVN::Helper::TimeHelper::GetUnixTimestamp()) : time;
    const std::string signedText = request.url + ":" + request.body + ":" + GetDeployment().token_constant + ":" + now;
    request.headers.push_back("X-Request-Token: " + QVN::Helper::CryptoHelper::MD5(signedText));
    request.headers.push_back("X-Request-Time: " + now);
    request.headers.push_back("X-Client-App-Build-Number: " + context().system.buildNumber);
    request.headers.push_back("X-Client-ID: " + QVN::Helper::AccountHelper::getInstance()->getClientHash());
    engine::http().send(std::move(request));
}

void BaseAPIRequest::exchange(const Endpoint& endpoint, std::function<void(Reply&)> onReply,
                              const SystemEventCompletion& onSystemEvent) const
{
    QVNHttpRequest request =
        endpoint.method == Endpoint::Method::Get ? createGetHttpRequest() : createPostHttpRequest();
    request.url = getAPIBaseURL() + endpoint.path;
    request.body = endpoint.data;
    const std::string key = endpoint.changes ? unsettledKey(endpoint) : std::string();
    const std::string time = endpoint.changes ? unsettled().timeFor(key, _sentUntilAnswered) : std::string();
    // Holds copies of the key and time, since the answer may arrive after the request object is
    // gone. A result that is no outcome leaves the entry waiting, and the next send is signed with
    // the old time.
    const auto settle = [key, time](const Dto::ErrorCodeDto& result) {
        if (!key.empty() && result.isOutcome())
            unsettled().settle(key, time);
    };
    request.setResponseCallback(
        [onReply = std::move(onReply), settle](const Dto::ErrorCodeDto& result, rapidjson::Document& document) {
            // Settling comes before the callback, so that a completion which sends the same
            // request again after an outcome gets a new time.
            settle(result);
            // The reply lives only for this callback, so whatever must outlast it has to be copied
            // out.
            Reply reply(result, document);
            onReply(reply);
        },
        [onSystemEvent, settle](const Dto::ErrorCodeDto& result, rapidjson::Document&) {
            settle(result);
            if (onSystemEvent)
                onSystemEvent(result);
        });
    sendRequst(std::move(request), time);
}

void BaseAPIRequest::forgetUnsettled()
{
    unsettled().forgetScreens();
}

size_t BaseAPIRequest::unsettledCount()
{
    return unsettled().size();
}

bool BaseAPIRequest::screensAwaitOutcome()
{
    return unsettled().screensWait();
}

// Builds the key from this object's own endpoint, so it finds the entry only if exchange was given
// an endpoint with the same path and body.
void BaseAPIRequest::forgetUnsettledSend() const
{
    unsettled().forget(unsettledKey(_endpoint));
}

} // namespace QVN::Model::API
