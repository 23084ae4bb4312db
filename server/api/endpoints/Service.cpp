// The small services around the game: start-up checks, logs, banners, bulletins, and the paths that tests switch on.

#include "game/records/Deployment.h"
#include "game/records/ItemId.h"
#include "game/records/ServiceDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/ClientLog.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/http/Message.h"

namespace server::api {

using namespace QVN::Model;

namespace {

struct Banner : BannerDto {
    uint32_t category = 0;

    void fields(auto& field)
    {
        BannerDto::fields(field);
        field("category", category);
    }
};

constexpr Master<Banner> Banners{"banners"};
constexpr uint32_t LogLinesKept = 1000;
// A line of the game's log is a sentence or two, though the game cuts one only at 128 KiB. Refusing a longer line would
// have the game send it again for ever, with the lines behind it waiting; so its start is kept, and it counts as sent.
constexpr size_t LogTextKept = 4096;
constexpr size_t LogTagKept = 64;

/// The headers of every answer say all that these requests ask.
void acknowledge(Call&) {}

/// Nobody reads the reports of where an installation came from.
void acknowledgeTrack(Call&, const AdTrackRequestDto&) {}

ProviderDataDto providerData(Call& call)
{
    const std::string storePage = "market://details?id=" + call.realm.deployment.application_id;
    return {.store_url = storePage, .review_url = storePage};
}

/// At most `bytes` of UTF-8, ending where a character ends.
void cut(std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    text.resize(bytes);
}

/// The oldest lines go, and leave nothing behind.
void log(Call& call, const LogLineDto& sent)
{
    require(call.take(call.realm.logLines, call.request.origin, call.realm.logLineRate), Error::TooManyLogLines);
    ClientLogLine line{sent.level, sent.tag, sent.text, sent.time.value_or(0)};
    cut(line.text, LogTextKept);
    cut(line.tag, LogTagKept);
    call.store.put(table::ClientLog, Nobody, call.store.nextId(table::ClientLog), line);
    call.store.keepNewest(table::ClientLog, Nobody, LogLinesKept);
}

BannersDto banners(Call& call)
{
    BannersDto shown;
    for (const auto& [id, banner] : call.masters.rows(Banners)) {
        if (banner.category == call.number() && isInTerm(banner, call.now))
            shown.banners.push_back(banner);
    }
    return shown;
}

AllBulletinGetRequestResultDto bulletins(Call& call)
{
    return {.gacha = call.bulletins(table::GachaBulletins), .evolution = call.bulletins(table::EvolutionBulletins)};
}

void resetNewArrivals(Call& call)
{
    for (HunterNewArrivalDto row : call.store.all(table::HunterNewArrivals, call.callerId)) {
        if (static_cast<uint32_t>(row.type) != call.number() || row.count == 0)
            continue;
        row.count = 0;
        row.updated_at = call.now;
        call.store.put(table::HunterNewArrivals, call.callerId, row.id, row);
    }
}

/// The portal knows the player by this token alone.
CommunityTokenDto communityToken(Call& call)
{
    call.answersSecret = true;
    return {issueCommunityToken(call, call.callerId)};
}

void setTime(Call& call, const ClockDto& clock)
{
    call.realm.clockOffset = int64_t{clock.time} - std::time(nullptr);
}

void resetTime(Call& call)
{
    call.realm.clockOffset = 0;
}

EchoDto echo(Call&, const Text& body)
{
    return {body.text};
}

void grant(Call& call, uint32_t itemId, std::string_view parameter)
{
    const auto amount = parseNumber(call.request.parameter(std::string(parameter)));
    require(amount.has_value(), Error::BadRequest);
    call.me().gainItem(itemId, *amount);
}

} // namespace

void addServiceEndpoints(Router& router)
{
    router.add<EndpointId::Dummy>(acknowledge);
    router.add<EndpointId::Review>(acknowledge);
    router.add<EndpointId::Time>(acknowledge);
    router.add<EndpointId::AdTrack>(acknowledgeTrack);
    router.add<EndpointId::Logger>(log);
    router.add<EndpointId::ClientProviderData>(providerData);
    router.add<EndpointId::BannersGet>(banners);
    router.add<EndpointId::MessagesBulletinAllGet>(bulletins);
    router.add<EndpointId::NewArrivalsReset>(resetNewArrivals);
    router.add<EndpointId::CommunityTokenCreate>(communityToken);
}

void addTestEndpoints(Router& router)
{
    router.add<EndpointId::TestCurrentTimeSet>(setTime);
    router.add<EndpointId::TestCurrentTimeReset>(resetTime);
    router.add<EndpointId::TestEcho>(echo);
    router.add<EndpointId::TestHuntersCrystalAdd>(
        [](Call& call) { grant(call, ItemId::Crystal, GrantQueryKeys::Crystal); });
    router.add<EndpointId::TestHuntersGoldAdd>([](Call& call) { grant(call, ItemId::Zeny, GrantQueryKeys::Gold); });
}

} // namespace server::api
