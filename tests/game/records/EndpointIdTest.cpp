// The declared endpoints against both ends: the server routes every row once and reaches it by the path that the
// client fills in, every route is a row, a row is sent by the game's requests or says why not, the server lets in
// whom the row says, a row with records is served by a handler of its records, and a row that says it reads changes
// nothing.
#include "game/records/EndpointId.h"
#include "game/model/api/BaseAPIRequest.h"
#include "server/api/Router.h"
#include "server/api/endpoints/Endpoints.h"
#include "tests/support/server/ApiClient.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        EXPECT_EQ(std::ranges::count(routes, std::optional(EndpointId(index)), &Router::Listed::declared), 1)
            << row.name << " " << row.path << " is routed by the server that many times";
        const auto match = router.match(methodOf(row), samplePath(row));
        EXPECT_TRUE(match && match->declared == EndpointId(index)) << samplePath(row) << " does not reach " << row.name;
    }
}

TEST(Endpoints, EveryRouteIsARow)
{
    for (const Router::Listed& route : serverRouter().list())
        EXPECT_TRUE(route.declared) << route.method << " " << route.pattern << " is routed but not declared";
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
        const bool needsHunter = row.access == EndpointAccess::Hunter;
        EXPECT_EQ(refusalOf(sendEmpty(newcomer, row)) == Error::NoHunter, needsHunter)
            << row.name << " is open to an account without a hunter " << (needsHunter ? "after all" : "only with one");
    }
}

TEST(Endpoints, ARowWithRecordsIsServedByAHandlerOfItsRecords)
{
    // The compiler holds both ends to the records: the request sends the body record and completes with the answer
    // record's members, and the handler reads the one and returns the other. The rows still untyped are read and
    // written key by key on each side, until each family has its records.
    std::vector<std::string_view> untyped;
    for (const Router::Listed& route : serverRouter().list()) {
        const EndpointDeclaration& row = declaration(*route.declared);
        EXPECT_EQ(route.typed, row.typed) << row.name;
        if (!row.typed)
            untyped.push_back(row.name);
    }
    RecordProperty("untyped", int(untyped.size()));
}

TEST(Endpoints, ARowThatReadsChangesNothing)
{
    // The server refuses a row that says it reads and changed the store; the veteran sends each with the pieces of
    // their own hunter, the first of a kind, or a room's name, and an empty body, which most rows read as a request
    // for their first page.
    support::TestServer server;
    auto veteran = support::ApiClient::seeded(server);
    for (int index = 0; index < EndpointCount; ++index) {
        const EndpointDeclaration& row = Endpoints[index];
        if (row.changes() || row.name.starts_with("Test"))
            continue;
        const auto answer = sendEmpty(veteran, row);
        EXPECT_TRUE(answer.ok() || answer.error() != server::api::Error::Internal) << row.name << " changed the store";
    }
    for (const EndpointDeclaration& row : Endpoints) {
        EXPECT_FALSE(row.method == EndpointMethod::Get && row.changes()) << row.name << " changes, but is a GET";
    }
}

} // namespace
