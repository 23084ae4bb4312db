#include "game/model/api/ServiceRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

JsonObject bodyOf(const DifferencesRequest::Revisions& revisions)
{
    JsonObject body;
    for (const Dto::MasterVersionDto& entry : revisions)
        body.add(entry.table, entry.revision);
    return body;
}

JsonObject bodyOf(Dto::AdTrackRequestDto report)
{
    // Each platform has an advertising id of its own.
    constexpr const char* IdfaPlatformNo = "1";
    (report.os == IdfaPlatformNo ? report.aid : report.idfa).clear();
    return JsonObject().merge(report);
}

std::string readUrl(const Reply& reply, const char* key, std::string& stored)
{
    if (!reply.find(key))
        return {};
    return stored = reply.get<std::string>(key);
}

} // namespace

BannersGetRequest::BannersGetRequest(BannerCategory category)
    : ResultRequest(call<EndpointId::BannersGet>(category), "banners")
{
}

DifferencesRequest::DifferencesRequest(const Revisions& userNotifications, const Revisions& masters,
                                       const Revisions& information)
    : Request(call<EndpointId::ClientDifferencesAllGet>().body(JsonObject()
                                                                   .add("user_notifications", bodyOf(userNotifications))
                                                                   .add("masters", bodyOf(masters))
                                                                   .add("information", bodyOf(information))),
              [](Reply& reply, const Completion& done) { done(reply.result(), reply.document()); })
{
}

NewArrivalsResetRequest::NewArrivalsResetRequest(HunterNewArrivalTypes type)
    : ResultRequest(call<EndpointId::NewArrivalsReset>(type))
{
}

PingRequest::PingRequest() : CheckedRequest(call<EndpointId::Dummy>()) {}

ProviderDataRequest::ProviderDataRequest()
    : ResultRequest(call<EndpointId::ClientProviderData>(), [](Reply& reply, const Completion& done) {
          std::string storeUrl = readUrl(reply, "store_url", context().system.storeUrl);
          std::string reviewUrl = readUrl(reply, "review_url", context().system.reviewUrl);
          done(reply.result(), storeUrl, reviewUrl);
      })
{
}

ReviewRequest::ReviewRequest() : ResultRequest(call<EndpointId::Review>()) {}

TimeGetRequest::TimeGetRequest()
    : Request(call<EndpointId::Time>(),
              [](Reply& reply, const Completion& done) { done(reply.result(), context().serverTime); })
{
}

TokenCreateRequest::TokenCreateRequest()
    : ResultRequest(call<EndpointId::CommunityTokenCreate>(), [](Reply& reply, const Completion& done) {
          auto token = reply.evenIfFailed().get<std::string>("token");
          done(reply.result(), token);
      })
{
}

LoggerRequest::LoggerRequest(uint32_t level, const std::string& tag, const std::string& text, uint32_t time)
    : ResultRequest(
          call<EndpointId::Logger>().body(JsonObject()
                                              .add("lv", level)
                                              .add("t", tag)
                                              .add("d", text)
                                              .add("u", QVN::Helper::AccountHelper::getInstance()->getClientHash())
                                              .add("ut", time)))
{
}

TrackRequest::TrackRequest(const std::string& ad, const std::string& udid, const std::string& idfa,
                           const std::string& aid)
    : ResultRequest(call<EndpointId::AdTrack>().body(
          bodyOf(Dto::AdTrackRequestDto{ad, udid, context().system.osPlatformNo, idfa, aid})))
{
}

TimeResetRequest::TimeResetRequest() : ResultRequest(call<EndpointId::TestCurrentTimeReset>()) {}

TimeSetRequest::TimeSetRequest(uint32_t time)
    : ResultRequest(call<EndpointId::TestCurrentTimeSet>().body(JsonObject().add("time", time)))
{
}

CrystalAddRequest::CrystalAddRequest(uint32_t hunterId, uint32_t amount)
    : ResultRequest(call<EndpointId::TestHuntersCrystalAdd>(hunterId).query("crystal", amount))
{
}

ZenyAddRequest::ZenyAddRequest(uint32_t hunterId, uint32_t amount)
    : ResultRequest(call<EndpointId::TestHuntersGoldAdd>(hunterId).query("gold", amount))
{
}

EchoRequest::EchoRequest(const std::string& text)
    : ResultRequest(call<EndpointId::TestEcho>().rawBody(text), [](Reply& reply, const Completion& done) {
          Dto::EchoDto echo{reply.get<std::string>("data")};
          done(reply.result(), echo);
      })
{
}

} // namespace QVN::Model::API
