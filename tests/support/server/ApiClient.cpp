/*
 * Sends signed requests to the test server over blocking HTTP and carries the session from one to
 * the next. A login stores the user's id, and the cookie is taken from whichever answer sets one.
 * Ordinary requests pass through send, which picks a request time, then sendAt, which signs them,
 * then exchange, which does the transfer. Stored rows and edits bypass HTTP and reach the server's
 * world directly.
 */
#include "tests/support/server/ApiClient.h"

#include "server/api/Missions.h"
#include "server/http/Crypto.h"

#include <atomic>
#include <httplib.h>

namespace support {

Answer exchange(const std::string& origin, const std::string& caFile, const std::string& method,
                const std::string& target, const std::map<std::string, std::string>& headers, const std::string& body)
{
    httplib::Client client(origin);
    client.set_ca_cert_path(caFile);
    // The target must go out exactly as written, because sendAt has signed that very text.
    client.set_url_encode(false);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(std::chrono::minutes(2));
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.headers = {headers.begin(), headers.end()};
    request.body = body;

    Answer answer;
    // When no response arrives the result is empty, and the answer keeps its status of 0.
    if (const auto result = client.send(request)) {
        answer.status = result->status;
        answer.body = result->body;
        // A plain map holds one value for each name, and finds names by exact case.
        answer.headers = {result->headers.begin(), result->headers.end()};
    }
    return answer;
}

ApiClient ApiClient::newAccount(TestServer& server)
{
    ApiClient client(server);
    client.loginToken =
        client.post("/user/register", JsonObject().add("udid", "device")).get<std::string>("user_token");
    client.login();
    return client;
}

ApiClient ApiClient::newHunter(TestServer& server, const std::string& name)
{
    ApiClient client = newAccount(server);
    const AppearanceDto look{.body = {1, 0}, .face = {1, 1}, .hair = {1, 2}, .voice = 1};
    const Answer answer = client.post(
        "/hunter/create", JsonObject().add("name", name).add("gender", AvatarGender::Female).add("appearance", look));
    EXPECT_TRUE(answer.ok()) << answer.body;
    return client;
}

ApiClient ApiClient::seeded(TestServer& server, const std::string& account)
{
    ApiClient client(server);
    client.loginToken = server->account(account).loginToken;
    client.login();
    return client;
}

Answer ApiClient::login()
{
    Answer answer = post("/user/login", JsonObject().add("user_token", loginToken));
    // A refused login leaves the previous id in place.
    if (answer.ok())
        id = answer.get<UserDto>("user").id;
    return answer;
}

Answer ApiClient::send(const std::string& method, std::string path, const std::string& body)
{
    // The server answers a request sent again with its first answer. Tests send the same request many times a
    // second and mean a new one each time, as a client a second later would, so each gets a time of its own.
    // Counted back from the first, so that no tick of the wall clock makes two alike.
    static const int64_t first = std::time(nullptr);
    static std::atomic<int64_t> sent = 0;
    constexpr int64_t Distinct = 20000;
    // If the first time is 1000000, requests carry 1000000, 999999 and so on down to 980001, then
    // start over. The counter is shared by all clients in the process.
    return sendAt(std::to_string(first - sent++ % Distinct), method, std::move(path), body);
}

Answer ApiClient::sendAt(const std::string& time, const std::string& method, std::string path, const std::string& body,
                         const std::map<std::string, std::string>& headers)
{
    constexpr std::string_view OwnId = "{h}";
    // Done before signing, as the token covers the final path. Only the first occurrence is
    // replaced.
    if (const size_t at = path.find(OwnId); at != path.npos)
        path.replace(at, OwnId.size(), std::to_string(id));

    const QVN::Deployment& deployment = _server().deployment();
    const std::string origin = deployment.api_protocol + deployment.api_host;
    // A request copied from before a restart names the host that it was signed for.
    const auto host = headers.find("Host");
    const std::string signedOrigin = host == headers.end() ? origin : deployment.api_protocol + host->second;
    const std::string token =
        server::http::md5(signedOrigin + path + ":" + body + ":" + deployment.token_constant + ":" + time);
    // Merging skips names that are already there, so the caller's headers win over the client's
    // own.
    std::map<std::string, std::string> sent = headers;
    sent.merge(std::map<std::string, std::string>{{"Content-Type", "application/json"},
                                                  {"Cookie", cookie},
                                                  {"X-Request-Time", time},
                                                  {"X-Request-Token", token}});
    Answer answer = exchange(origin, deployment.ca_file, method, path, sent, body);
    // Keeps the name and value without attributes: "a=1; Path=/" becomes "a=1". With no semicolon
    // the whole value stays.
    if (const auto set = answer.headers.find("Set-Cookie"); set != answer.headers.end())
        cookie = set->second.substr(0, set->second.find(';'));
    return answer;
}

std::vector<std::string> ApiClient::storedRows(std::string_view table)
{
    Database::Changes rows;
    _server().look([&](World& world) {
        rows = table == table::HunterMissions.name ? missionChangesSince(world, id, 0)
                                                   : world.store.database().changesSince(table, id, 0);
    });
    // A member of a local is not moved implicitly on return, so the move spares a copy.
    return std::move(rows.updated);
}

uint32_t ApiClient::itemCount(uint32_t itemId)
{
    const auto items = rows(table::HunterItems);
    const auto found = std::ranges::find(items, itemId, &HunterItemDto::item_id);
    // No row counts the same as a quantity of 0.
    return found == items.end() ? 0 : found->quantity;
}

void ApiClient::edit(const std::function<void(World&, Player&)>& change)
{
    // The player is looked up by id, so the client must have logged in first.
    _server().edit([&](World& world) { change(world, world.player(id)); });
}

} // namespace support
