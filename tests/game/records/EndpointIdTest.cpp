// The declared endpoints against both ends: the server routes every row once and reaches it by the path that the
// client fills in, a row is sent by the game's requests or says why not, the server lets in whom the row says, both
// ends hold a row to its change flag, and a row that says it reads changes nothing, on a new day too. To a row's
// records the compiler holds both ends: a request sends only its row's body record and completes with members of its
// answer record, and a route's handler takes the one and returns the other; the mismatches below show that it does.
#include "game/records/EndpointId.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/records/EndpointRecords.h"
#include "server/api/Call.h"
#include "server/api/Router.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/social/Guild.h"
#include "tests/support/game/LostAnswers.h"
#include "tests/support/server/ApiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <concepts>
#include <map>

namespace {

using namespace QVN::Model;
using server::api::Router;

std::string_view methodOf(const EndpointDeclaration& row)
{
    return row.method == EndpointMethod::Get ? "GET" : "POST";
}

Router serverRouter()
{
    Router router;
    server::api::addEndpoints(router);
    server::api::addTestEndpoints(router);
    return router;
}

/// The path that the client fills in for a row, with a sample piece in each slot.
std::string samplePath(const EndpointDeclaration& row)
{
    std::vector<std::string> pieces;
    for (size_t at = row.path.find('{'); at != std::string_view::npos; at = row.path.find('{', at + 1))
        pieces.push_back(row.path[at + 1] == 's' ? API::pathSegment("room 1/2") : "200001");
    return API::declaredEndpoint(EndpointId(&row - Endpoints.data()), pieces).path;
}

TEST(Endpoints, EveryRowIsRoutedOnceAndReachedByThePathThatTheClientFillsIn)
{
    const Router router = serverRouter();
    const auto routes = router.list();
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        EXPECT_EQ(std::ranges::count(routes, EndpointId(index), &Router::Listed::declared), 1)
            << row.name << " " << row.path << " is routed by the server that many times";
        const auto match = router.match(methodOf(row), samplePath(row));
        EXPECT_TRUE(match && match->declared == EndpointId(index)) << samplePath(row) << " does not reach " << row.name;
    }
}

TEST(Endpoints, TheGameSendsEveryRowThatDoesNotSayWhyNot)
{
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        if (row.serverOnly.empty())
            EXPECT_TRUE(API::clientSends(EndpointId(index))) << row.name << " is sent by no request of the game";
        else
            EXPECT_FALSE(API::clientSends(EndpointId(index))) << row.name << " is sent by the game after all";
    }
}

TEST(Endpoints, WhatATestProgramNamesIsNotSentByTheGame)
{
    // Only the game library's own requests make a row sent; this program's `call` goes through the same note.
    const auto path = API::call<EndpointId::Time>().endpoint().path;
    EXPECT_EQ(path, "/time");
    EXPECT_FALSE(API::detail::noteSentByClient(EndpointId::Time));
}

/// The path that a test client sends for a row: "{h}" stands for the client's own id.
std::string clientPath(const EndpointDeclaration& row)
{
    std::vector<std::string> pieces;
    for (size_t at = row.path.find('{'); at != std::string_view::npos; at = row.path.find('{', at + 1))
        pieces.push_back(row.path[at + 1] == 'h' ? "{h}" : row.path[at + 1] == 'n' ? "1" : "room");
    return API::declaredEndpoint(EndpointId(&row - Endpoints.data()), pieces).path;
}

support::Answer sendEmpty(support::ApiClient& client, const EndpointDeclaration& row)
{
    return client.send(std::string(methodOf(row)), clientPath(row), row.method == EndpointMethod::Get ? "" : "{}");
}

std::optional<server::api::Error> refusalOf(const support::Answer& answer)
{
    return answer.ok() ? std::nullopt : std::optional(answer.error());
}

TEST(Endpoints, TheServerLetsInWhomTheRowSays)
{
    // The server asks who calls before it reads the path's numbers or the body, so any pieces do.
    support::TestServer server;
    support::ApiClient stranger(server);
    auto newcomer = support::ApiClient::newAccount(server);
    using server::api::Error;
    for (const EndpointDeclaration& row : Endpoints) {
        const bool needsLogin = row.access != EndpointAccess::Anyone;
        EXPECT_EQ(refusalOf(sendEmpty(stranger, row)) == Error::NotLoggedIn, needsLogin)
            << row.name << " is open to a stranger " << (needsLogin ? "after all" : "only once logged in");
        const bool needsHunter = row.access >= EndpointAccess::Hunter;
        EXPECT_EQ(refusalOf(sendEmpty(newcomer, row)) == Error::NoHunter, needsHunter)
            << row.name << " is open to an account without a hunter " << (needsHunter ? "after all" : "only with one");
    }
}

/// Who may call each row of a guild, as the guild's screens offer it: anyone reads its page and profile and asks to
/// get in; its members give, invite, read its applications and invitations and leave, and write and read its chat,
/// which serves the caller's own guild; officers answer applications and expel; the master renames, appoints and
/// dissolves. Lighting an effect with the guild's zeny rather than one's crystals also asks for an officer, which its
/// body decides.
const std::map<EndpointId, EndpointAccess> GuildPlaces = {
    {EndpointId::MessagesGuildCreate, EndpointAccess::OwnGuildMember},
    {EndpointId::MessagesGuildGet, EndpointAccess::OwnGuildMember},
    {EndpointId::GuildsGet, EndpointAccess::Hunter},
    {EndpointId::GuildsJoin, EndpointAccess::Hunter},
    {EndpointId::GuildsMembersAppliesCreate, EndpointAccess::Hunter},
    {EndpointId::GuildsLeave, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersDonate, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersCrystalOffer, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersAppliesAllGet, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersInvitationsSend, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersInvitationsAllGet, EndpointAccess::GuildMember},
    {EndpointId::GuildsMembersAppliesUpdate, EndpointAccess::GuildOfficer},
    {EndpointId::GuildsMembersExpel, EndpointAccess::GuildOfficer},
    {EndpointId::GuildsUpdate, EndpointAccess::GuildMaster},
    {EndpointId::GuildsMembersAppoint, EndpointAccess::GuildMaster},
    {EndpointId::GuildsDissolution, EndpointAccess::GuildMaster},
};

TEST(Endpoints, EveryRowOfAGuildDeclaresThePlaceInItThatItsScreensAskFor)
{
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        const bool ofGuild = row.path.starts_with("/guilds/{n}/") || row.access == EndpointAccess::OwnGuildMember;
        EXPECT_TRUE(!ofGuild || GuildPlaces.contains(EndpointId(index)))
            << row.name << " is a guild's, but not who may call it here";
    }
    for (const auto& [id, place] : GuildPlaces)
        EXPECT_EQ(int(declaration(id).access), int(place))
            << declaration(id).name << " lets in others than its screens ask for";
}

TEST(Endpoints, TheServerLetsInOfAGuildWhomItsScreensAskFor)
{
    // Each row is tried on a guild of its own, so that one that its caller may call, such as leaving, changes no other
    // row's guild: by hunters of no guild and of another, a member, a sub-master and the master, in that order. A row
    // of the caller's own guild names none, and lets in a member of any.
    support::TestServer server;
    using server::api::Error;
    const auto newGuild = [&](uint32_t masterId) {
        uint32_t id = 0;
        server->edit([&](server::api::World& world) {
            server::api::Guild guild = server::api::Guild::found(world, masterId, "団" + std::to_string(masterId));
            guild.save();
            id = guild.record.id;
        });
        return id;
    };
    auto loner = support::ApiClient::newHunter(server);
    auto elsewhere = support::ApiClient::newHunter(server);
    newGuild(elsewhere.id);
    for (const auto& [id, right] : GuildPlaces) {
        if (right < EndpointAccess::OwnGuildMember)
            continue;
        const EndpointDeclaration& row = declaration(id);
        SCOPED_TRACE(row.name);
        auto master = support::ApiClient::newHunter(server);
        auto subMaster = support::ApiClient::newHunter(server);
        auto member = support::ApiClient::newHunter(server);
        const uint32_t guildId = newGuild(master.id);
        server->edit([&](server::api::World& world) {
            server::api::Guild guild(world, guildId);
            guild.admit(subMaster.id, GuildRank::SubMaster);
            guild.admit(member.id);
            guild.save();
        });
        std::vector<std::string> pieces{std::to_string(guildId)};
        pieces.resize(size_t(slotCount(row.path)), "1");
        const std::string path = API::declaredEndpoint(id, pieces).path;
        const bool ownGuilds = right == EndpointAccess::OwnGuildMember;
        const std::tuple<const char*, support::ApiClient*, EndpointAccess> callers[] = {
            {"a hunter of no guild", &loner, EndpointAccess::Hunter},
            {"a hunter of another guild", &elsewhere,
             ownGuilds ? EndpointAccess::OwnGuildMember : EndpointAccess::Hunter},
            {"a member", &member, EndpointAccess::GuildMember},
            {"a sub-master", &subMaster, EndpointAccess::GuildOfficer},
            {"the master", &master, EndpointAccess::GuildMaster},
        };
        for (const auto& [who, client, holds] : callers) {
            const auto refused = refusalOf(client->send(std::string(methodOf(row)), path, "{}"));
            const std::optional<Error> expected = holds >= right ? std::nullopt
                                                  : holds == EndpointAccess::Hunter
                                                      ? std::optional(Error::NotInGuild)
                                                      : std::optional(Error::NoGuildRight);
            const auto asRights = [](std::optional<Error> error) {
                return error == Error::NotInGuild || error == Error::NoGuildRight ? error : std::nullopt;
            };
            EXPECT_EQ(asRights(refused), expected) << who;
        }
    }
}

TEST(Endpoints, BothEndsHoldARowToItsChangeFlag)
{
    // The client signs the retry of a row that changes as the first request (the request's endpoint), and the server
    // keeps that row's answer and refuses one that reads but changed the store (the route's match): the two must
    // mean the rows that say so.
    const Router router = serverRouter();
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        const auto match = router.match(methodOf(row), samplePath(row));
        ASSERT_TRUE(match) << row.name;
        EXPECT_EQ(match->changes, row.changes()) << row.name << " changes by the server's route but not by its row";
        const API::Endpoint sent = API::declaredEndpoint(EndpointId(index), {"1", "1", "1"});
        EXPECT_EQ(sent.changes, row.changes()) << row.name << " changes by the client's request but not by its row";
    }
}

// Both ends are held to a row's records by the compiler. These handlers and bodies are each a mismatch that must
// not be served or sent.
using server::api::Call;
using server::api::ServesRow;
using Banners = Dto::BannersDto (*)(Call&);
using Gachas = Dto::GachasDto (*)(Call&);
using BannersAsNothing = void (*)(Call&);
using Friends = Dto::HunterPageDto (*)(Call&, const Dto::FriendPageRequestDto&);
using FriendsWithoutPage = Dto::HunterPageDto (*)(Call&);
using FriendsByAnotherBody = Dto::HunterPageDto (*)(Call&, const Dto::ClientHashDto&);
using FriendsByAnotherPage = Dto::HunterPageDto (*)(Call&, const Dto::MessagePageRequestDto&);
using LogLine = void (*)(Call&, const Dto::LogLineDto&);
using LogLineEchoed = Dto::LogLineDto (*)(Call&, const Dto::LogLineDto&);

static_assert(ServesRow<EndpointId::BannersGet, Banners>);
static_assert(!ServesRow<EndpointId::BannersGet, Gachas>, "another answer record");
static_assert(!ServesRow<EndpointId::BannersGet, BannersAsNothing>, "no answer for a row that has one");
static_assert(ServesRow<EndpointId::HuntersFriendsAllGet, Friends>);
static_assert(!ServesRow<EndpointId::HuntersFriendsAllGet, FriendsWithoutPage>, "the body left unread");
static_assert(!ServesRow<EndpointId::HuntersFriendsAllGet, FriendsByAnotherBody>, "another body record");
static_assert(!ServesRow<EndpointId::HuntersFriendsAllGet, FriendsByAnotherPage>, "a page of another size");
static_assert(ServesRow<EndpointId::Logger, LogLine>);
static_assert(!ServesRow<EndpointId::Logger, LogLineEchoed>, "an answer for a row that answers Nothing");

template <EndpointId kEndpoint, class Body>
constexpr bool sends = requires(API::DeclaredEndpoint<kEndpoint> endpoint, const Body& body)
{
    endpoint.body(body);
};

static_assert(sends<EndpointId::HuntersFriendsAllGet, Dto::FriendPageRequestDto>);
static_assert(!sends<EndpointId::HuntersFriendsAllGet, Dto::ClientHashDto>, "another body record");
static_assert(!sends<EndpointId::QuestsIdgen, Dto::FriendPageRequestDto>, "another body record");
static_assert(!sends<EndpointId::HuntersFriendsAllGet, Dto::VezuLogPageRequestDto>, "a page of another size");
static_assert(!std::constructible_from<API::DeclaredEndpoint<EndpointId::HuntersProfileUpdate>, API::Endpoint>,
              "an endpoint that is not the row's own");
static_assert(!std::constructible_from<API::DeclaredEndpoint<EndpointId::HuntersProfileUpdate>,
                                       API::DeclaredEndpoint<EndpointId::HuntersTutorialUpdate>>,
              "another row's endpoint");

/// A body that the row's record loads whole: every key that it has, at its default.
template <class Body>
std::string wholeBody()
{
    if constexpr (std::is_same_v<Body, Dto::Nothing>)
        return "{}";
    else if constexpr (std::is_same_v<Body, Dto::Text>)
        return "";
    else
        return Dto::ToJson(Body());
}

std::string wholeBodyOf(const EndpointDeclaration& row)
{
    static const std::map<std::string_view, std::string> bodies = {
#define QVN_WHOLE_BODY(id, ...) {#id, wholeBody<EndpointRecords<EndpointId::id>::Body>()},
        QVN_ENDPOINTS(QVN_WHOLE_BODY, QVN_WHOLE_BODY)
#undef QVN_WHOLE_BODY
    };
    return row.method == EndpointMethod::Get ? "" : bodies.at(row.name);
}

bool isAReadingRow(const EndpointDeclaration& row)
{
    return !row.changes() && !row.name.starts_with("Test");
}

/// How the veteran's request of a row that reads is answered, sent with the pieces of their own hunter, the first of
/// a kind or a room's name, and every key of its body record.
std::optional<server::api::Error> readAsTheVeteran(support::ApiClient& veteran, const EndpointDeclaration& row)
{
    return refusalOf(veteran.send(std::string(methodOf(row)), clientPath(row), wholeBodyOf(row)));
}

TEST(Endpoints, ARowThatReadsChangesNothing)
{
    // The server refuses a row that says it reads and changed the store. Each is sent a body that its handler gets
    // to read: a row that the lost-answer trial knows how to send, which changes after all, as that trial sends it from
    // the game; any other as the veteran.
    support::TestServer server;
    auto veteran = support::ApiClient::seeded(server);
    const auto ways = support::lost::listed();
    using server::api::Error;
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        if (!isAReadingRow(row))
            continue;
        if (const auto way = ways.find(EndpointId(index)); way != ways.end() && way->second->send) {
            support::lost::Trying game;
            const Dto::ErrorCodeDto result = game.sendOnce(*way->second);
            EXPECT_NE(result.error_code, uint32_t(Error::Internal)) << row.name << " changed the store";
            continue;
        }
        const auto refused = readAsTheVeteran(veteran, row);
        EXPECT_NE(refused, Error::BadRequest) << row.name << " was not read";
        EXPECT_NE(refused, Error::Internal) << row.name << " changed the store";
    }
    for (const EndpointDeclaration& row : Endpoints) {
        EXPECT_FALSE(row.method == EndpointMethod::Get && row.changes()) << row.name << " changes, but is a GET";
    }
}

TEST(Endpoints, ARowThatReadsIsAnsweredOnANewDayWeekAndMonthAsTheDayBefore)
{
    // A new day begins the daily missions and the day's counts, and a week or a month may begin more. A read may not
    // write: whatever begins must be done by a change before a read of the day sees it.
    support::TestServer server;
    auto veteran = support::ApiClient::seeded(server);
    std::map<std::string_view, std::optional<server::api::Error>> before;
    for (const EndpointDeclaration& row : Endpoints) {
        if (isAReadingRow(row))
            before[row.name] = readAsTheVeteran(veteran, row);
    }
    using std::chrono::days, std::chrono::hours;
    const std::pair<const char*, std::chrono::seconds> moves[] = {
        {"a day", hours(25)}, {"a week", days(7)}, {"a month", days(32)}};
    for (const auto& [moved, by] : moves) {
        server->advanceClock(by);
        for (const EndpointDeclaration& row : Endpoints) {
            if (isAReadingRow(row)) {
                EXPECT_EQ(readAsTheVeteran(veteran, row), before.at(row.name))
                    << row.name << " is answered otherwise " << moved << " on";
            }
        }
    }
}

} // namespace
