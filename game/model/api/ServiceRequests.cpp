/*
 * Builds the service requests, from banners and the clock to logging and the test calls. Most
 * constructors only pair an endpoint with its arguments. Those that must change the global
 * context, read from it or pass on more than single members give a reader, which runs when the
 * answer arrives and calls `done` itself. `TokenCreateRequest` also replaces `send`, so that a
 * token lost on the server is asked for anew.
 */
#include "game/model/api/ServiceRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"
#include "game/model/api/SentAnew.h"

namespace QVN::Model::API {
namespace {

// Keeps just the advertising ID that belongs to the platform: with `os` "1" the `aid` is emptied
// and `idfa` stays, with any other value the reverse. The parameter is a copy, so the caller's
// record is untouched.
Dto::AdTrackRequestDto reportOf(Dto::AdTrackRequestDto report)
{
    // Each platform has an advertising id of its own.
    constexpr const char* IdfaPlatformNo = "1";
    (report.os == IdfaPlatformNo ? report.aid : report.idfa).clear();
    return report;
}

// Stores a URL that the answer holds and returns it. Where the answer has none, `stored` keeps its
// earlier value but the result is empty, so the completion and the global context can then differ.
std::string keepUrl(const std::optional<std::string>& url, std::string& stored)
{
    return url ? stored = *url : std::string();
}

} // namespace

BannersGetRequest::BannersGetRequest(BannerCategory category)
    : ResultRequest(call<EndpointId::BannersGet>(category), &Dto::BannersDto::banners)
{
}

DifferencesRequest::DifferencesRequest(const Revisions& userNotifications, const Revisions& masters,
                                       const Revisions& information)
    : Request(call<EndpointId::ClientDifferencesAllGet>().body(Dto::ClientDifferencesAllGetRequestDto{
                  .user_notifications = Dto::TableRevisionsDto(userNotifications),
                  .masters = Dto::TableRevisionsDto(masters),
                  .information = Dto::TableRevisionsDto(information)}),
              [](Answered<Dto::ClientDifferencesAllGetRequestResponseDto>& reply, const Completion& done) {
                  done(reply.result(), reply.document());
              })
{
}

NewArrivalsResetRequest::NewArrivalsResetRequest(HunterNewArrivalTypes type)
    : ResultRequest(call<EndpointId::NewArrivalsReset>(type))
{
}

PingRequest::PingRequest() : CheckedRequest(call<EndpointId::Dummy>()) {}

ProviderDataRequest::ProviderDataRequest()
    : ResultRequest(call<EndpointId::ClientProviderData>(),
                    [](Answered<Dto::ProviderDataDto>& reply, const Completion& done) {
                        const Dto::ProviderDataDto answer = reply.get();
                        // Both URLs are stored before `done` runs, so a completion may already
                        // read them from the context. They are named locals because the completion
                        // takes them by non-const reference.
                        std::string storeUrl = keepUrl(answer.store_url, context().system.storeUrl);
                        std::string reviewUrl = keepUrl(answer.review_url, context().system.reviewUrl);
                        done(reply.result(), storeUrl, reviewUrl);
                    })
{
}

ReviewRequest::ReviewRequest() : ResultRequest(call<EndpointId::Review>()) {}

// The answer record carries nothing; the time handed on is what the global context holds when the
// reader runs.
TimeGetRequest::TimeGetRequest()
    : Request(call<EndpointId::Time>(),
              [](Answered<Dto::Nothing>& reply, const Completion& done) { done(reply.result(), context().serverTime); })
{
}

TokenCreateRequest::TokenCreateRequest()
    : ResultRequest(call<EndpointId::CommunityTokenCreate>(),
                    [](Answered<Dto::CommunityTokenDto>& reply, const Completion& done) {
                        auto token = reply.evenIfFailed().get().token;
                        done(reply.result(), token);
                    })
{
}

// Hides the `send` of the base, which is not virtual: a call through a reference to the base
// `Request` would skip the second attempt.
void TokenCreateRequest::send(const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    // Sends at most twice. If the first result is `alreadyDone()`, the unsettled send is forgotten
    // and the request goes out again, and that second result reaches the completion whatever it
    // is.
    sendAnewWhereTheAnswerIsGone(*this, completion, onSystemEvent);
}

// The client hash is read here and not at sending, so a line that is sent repeatedly keeps the
// hash from when it was made.
LoggerRequest::LoggerRequest(uint32_t level, const std::string& tag, const std::string& text, uint32_t time)
    : ResultRequest(call<EndpointId::Logger>().body(
          Dto::LogLineDto{level, tag, text, QVN::Helper::AccountHelper::getInstance()->getClientHash(), time}))
{
    // The log sends a line again until the server takes it.
    sentUntilAnswered();
}

TrackRequest::TrackRequest(const std::string& ad, const std::string& udid, const std::string& idfa,
                           const std::string& aid)
    : ResultRequest(call<EndpointId::AdTrack>().body(
          reportOf(Dto::AdTrackRequestDto{ad, udid, context().system.osPlatformNo, idfa, aid})))
{
}

TimeResetRequest::TimeResetRequest() : ResultRequest(call<EndpointId::TestCurrentTimeReset>()) {}

TimeSetRequest::TimeSetRequest(uint32_t time)
    : ResultRequest(call<EndpointId::TestCurrentTimeSet>().body(Dto::ClockDto{time}))
{
}

// The hunter goes into the endpoint's slot and the amount into the query, so swapping these two
// `uint32_t` arguments would compile and grant the wrong amount to another hunter.
CrystalAddRequest::CrystalAddRequest(uint32_t hunterId, uint32_t amount)
    : ResultRequest(call<EndpointId::TestHuntersCrystalAdd>(hunterId).query(Dto::GrantQueryKeys::Crystal, amount))
{
}

ZenyAddRequest::ZenyAddRequest(uint32_t hunterId, uint32_t amount)
    : ResultRequest(call<EndpointId::TestHuntersGoldAdd>(hunterId).query(Dto::GrantQueryKeys::Gold, amount))
{
}

EchoRequest::EchoRequest(const std::string& text)
    : ResultRequest(call<EndpointId::TestEcho>().body(Dto::Text{text}),
                    [](Answered<Dto::EchoDto>& reply, const Completion& done) {
                        Dto::EchoDto echo = reply.get();
                        done(reply.result(), echo);
                    })
{
}

} // namespace QVN::Model::API
