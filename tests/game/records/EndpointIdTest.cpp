// The declared endpoints against both ends: the server routes every row once and reaches it by the path that the
// client fills in, every route is a row, a row is sent by the game's requests or says why not, and a row that says it
// reads changes nothing. No test of this
// program may name an endpoint through `call`, which would count it as sent (tests/game/model/api/CallsTest.cpp).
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
        std::vector<std::string> pieces;
        for (size_t at = row.path.find('{'); at != std::string_view::npos; at = row.path.find('{', at + 1))
            pieces.push_back(row.path[at + 1] == 'h' ? "{h}" : row.path[at + 1] == 'n' ? "1" : "room");
        const std::string path = API::declaredEndpoint(EndpointId(index), pieces).path;
        const auto answer =
            veteran.send(std::string(methodOf(row)), path, row.method == EndpointMethod::Get ? "" : "{}");
        EXPECT_TRUE(answer.ok() || answer.error() != server::api::Error::Internal) << row.name << " changed the store";
    }
    for (const EndpointDeclaration& row : Endpoints) {
        EXPECT_FALSE(row.method == EndpointMethod::Get && row.changes()) << row.name << " changes, but is a GET";
    }
}

} // namespace
