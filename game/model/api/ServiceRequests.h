// Calls that belong to no feature of the game.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/HunterProgressDtos.h"
#include "game/records/ServiceDtos.h"

namespace QVN::Model::API {

struct BannersGetRequest : ResultRequest<std::vector<Dto::BannerDto>> {
    explicit BannersGetRequest(BannerCategory category);
};

/// Hands on the whole answer, which the caller may move from.
struct DifferencesRequest : Request<const Dto::ErrorCodeDto&, rapidjson::Document&> {
    using Revisions = std::vector<Dto::MasterVersionDto>;
    DifferencesRequest(const Revisions& userNotifications, const Revisions& masters, const Revisions& information);
};

struct NewArrivalsResetRequest : ResultRequest<> {
    explicit NewArrivalsResetRequest(HunterNewArrivalTypes type);
};

struct PingRequest : CheckedRequest<> {
    PingRequest();
};

/// Completes with the store URL and the review URL, which also go to the global context.
struct ProviderDataRequest : ResultRequest<std::string, std::string> {
    ProviderDataRequest();
};

/// The review flag of the global context is set from the reply's headers.
struct ReviewRequest : ResultRequest<> {
    ReviewRequest();
};

/// Completes with the server time of the global context, even if the call failed.
struct TimeGetRequest : Request<const Dto::ErrorCodeDto&, uint32_t> {
    TimeGetRequest();
};

/// Completes with a token for the community portal.
/// The portal knows the player by this token, which the server keeps only in memory.
struct TokenCreateRequest : ResultRequest<std::string> {
    TokenCreateRequest();

    void send(const Completion& completion, const SystemEventCompletion& onSystemEvent = {}) const;
};

struct LoggerRequest : ResultRequest<> {
    LoggerRequest(uint32_t level, const std::string& tag, const std::string& text, uint32_t time);
};

/// Reports which advertisement led to this installation.
struct TrackRequest : ResultRequest<> {
    TrackRequest(const std::string& ad, const std::string& udid, const std::string& idfa, const std::string& aid);
};

// Only a development server answers these.

struct TimeResetRequest : ResultRequest<> {
    TimeResetRequest();
};

struct TimeSetRequest : ResultRequest<> {
    explicit TimeSetRequest(uint32_t time);
};

struct CrystalAddRequest : ResultRequest<> {
    CrystalAddRequest(uint32_t hunterId, uint32_t amount);
};

struct ZenyAddRequest : ResultRequest<> {
    ZenyAddRequest(uint32_t hunterId, uint32_t amount);
};

struct EchoRequest : ResultRequest<Dto::EchoDto> {
    explicit EchoRequest(const std::string& text);
};

} // namespace QVN::Model::API
