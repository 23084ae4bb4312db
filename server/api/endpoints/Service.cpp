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

void providerData(Call& call)
{
    const std::string storePage = "market://details?id=" + call.realm.deployment.application_id;
    call.answer.add("store_url", storePage).add("review_url", storePage);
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
void log(Call& call)
{
    auto line = call.body<ClientLogLine>();
    cut(line.text, LogTextKept);
    cut(line.tag, LogTagKept);
    call.store.put(table::ClientLog, Nobody, call.store.nextId(table::ClientLog), line);
    call.store.keepNewest(table::ClientLog, Nobody, LogLinesKept);
}

void banners(Call& call)
{
    std::vector<BannerDto> shown;
    for (const auto& [id, banner] : call.masters.rows(Banners)) {
        if (banner.category == call.number() && isInTerm(banner, call.now))
            shown.push_back(banner);
    }
    call.answer.add("banners", shown);
}

void bulletins(Call& call)
{
    call.answer.add("gacha", call.bulletins(table::GachaBulletins));
    call.answer.add("evolution", call.bulletins(table::EvolutionBulletins));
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
void communityToken(Call& call)
{
    call.answer.add("token", issueCommunityToken(call, call.callerId));
    call.answersSecret = true;
}

void setTime(Call& call)
{
    call.realm.clockOffset = int64_t{call.argument<uint32_t>("time")} - std::time(nullptr);
}

void resetTime(Call& call)
{
    call.realm.clockOffset = 0;
}

void echo(Call& call)
{
    call.answer.add("data", call.request.body);
}

void grant(Call& call, uint32_t itemId, const std::string& parameter)
{
    const auto amount = parseNumber(call.request.parameter(parameter));
    require(amount.has_value(), Error::BadRequest);
    call.me().gainItem(itemId, *amount);
}

} // namespace

void addServiceEndpoints(Router& router)
{
    router.add(EndpointId::Dummy, acknowledge, Access::Anyone);
    router.add(EndpointId::Review, acknowledge, Access::Anyone);
    router.add(EndpointId::Time, acknowledge, Access::Anyone);
    router.add(EndpointId::AdTrack, acknowledge, Access::Anyone);
    router.add(EndpointId::Logger, log, Access::Anyone);
    router.add(EndpointId::ClientProviderData, providerData, Access::Anyone);
    router.add(EndpointId::BannersGet, banners, Access::Account);
    router.add(EndpointId::MessagesBulletinAllGet, bulletins, Access::Account);
    router.add(EndpointId::NewArrivalsReset, resetNewArrivals, Access::Account);
    router.add(EndpointId::CommunityTokenCreate, communityToken, Access::Account);
}

void addTestEndpoints(Router& router)
{
    router.add(EndpointId::TestCurrentTimeSet, setTime, Access::Anyone);
    router.add(EndpointId::TestCurrentTimeReset, resetTime, Access::Anyone);
    router.add(EndpointId::TestEcho, echo, Access::Anyone);
    router.add(EndpointId::TestHuntersCrystalAdd, [](Call& call) { grant(call, ItemId::Crystal, "crystal"); });
    router.add(EndpointId::TestHuntersGoldAdd, [](Call& call) { grant(call, ItemId::Zeny, "gold"); });
}

} // namespace server::api
