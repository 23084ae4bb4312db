// A player of the benchmarks that talks to the local server as the game does, and the clocks of the work it costs.
#pragma once

#include "game/records/AppearanceDto.h"
#include "game/records/Json.h"
#include "server/http/Crypto.h"
#include "server/local/LocalServer.h"

#include <atomic>
#include <ctime>
#include <string>

#include <curl/curl.h>

namespace bench {

/// What a player does between battles: the home, the lists of the menus, the present box.
inline constexpr const char* Mix[] = {
    "/hunters/{h}/home",
    "/gachas/all/get",
    "/hunters/{h}/records/equips/all/get",
    "/hunters/{h}/stocks/history/get",
    "/user/settings/get",
    "/hunters/{h}/friends/ranking",
};

/// The work of all of the process's threads, in seconds.
inline double processWork()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

/// The work of the calling thread, in seconds.
inline double threadWork()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

/// Signs its requests as the game does, each with a time of its own, so that none is taken for one sent again.
class Player {
public:
    Player(const server::LocalServer& server, const std::string& from = "")
        : _deployment(server.deployment()), _origin(_deployment.api_protocol + _deployment.api_host)
    {
        curl_easy_setopt(_handle, CURLOPT_CAINFO, _deployment.ca_file.c_str());
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_handle, CURLOPT_PROXY, "");
        curl_easy_setopt(_handle, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Player::receive);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, &_body);
        curl_easy_setopt(_handle, CURLOPT_HEADERFUNCTION, &Player::receiveHeader);
        curl_easy_setopt(_handle, CURLOPT_HEADERDATA, this);
        if (!from.empty())
            curl_easy_setopt(_handle, CURLOPT_INTERFACE, ("host!" + from).c_str());
    }
    Player(const Player&) = delete;
    ~Player() { curl_easy_cleanup(_handle); }

    /// Sends its requests to another server from now on, signed as for that one.
    void aimAt(std::string origin) { _origin = std::move(origin); }

    /// Each request on a connection of its own, or on the one kept.
    void keepConnections(bool keep)
    {
        curl_easy_setopt(_handle, CURLOPT_FRESH_CONNECT, long{!keep});
        curl_easy_setopt(_handle, CURLOPT_FORBID_REUSE, long{!keep});
    }

    /// The status; 0 when no answer came.
    long post(std::string path, const std::string& body = "{}")
    {
        if (const size_t at = path.find("{h}"); at != path.npos)
            path.replace(at, 3, std::to_string(hunterId));
        // Counted back from the first, so that no tick of the wall clock makes two alike: two players' registrations
        // are the same text, and the same time would make them one request.
        static const int64_t first = std::time(nullptr);
        static std::atomic<int64_t> sent = 0;
        const std::string time = std::to_string(first - sent++ % 20'000);
        const std::string token =
            server::http::md5(_origin + path + ":" + body + ":" + _deployment.token_constant + ":" + time);
        curl_slist* headers = nullptr;
        for (const std::string& line : {std::string("Content-Type: application/json"), std::string("Expect:"),
                                        "Cookie: " + _cookie, "X-Request-Time: " + time, "X-Request-Token: " + token})
            headers = curl_slist_append(headers, line.c_str());
        const std::string url = _origin + path;
        curl_easy_setopt(_handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(_handle, CURLOPT_POSTFIELDSIZE, long(body.size()));
        curl_easy_setopt(_handle, CURLOPT_POSTFIELDS, body.c_str());
        _body.clear();
        _head.clear();
        long status = 0;
        if (curl_easy_perform(_handle) == CURLE_OK)
            curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        long connections = 0;
        curl_easy_getinfo(_handle, CURLINFO_NUM_CONNECTS, &connections);
        newConnections += connections;
        curl_slist_free_all(headers);
        return status;
    }

    /// A web page's status, fetched as a browser does.
    long get(const std::string& url)
    {
        curl_easy_setopt(_handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(_handle, CURLOPT_HTTPGET, 1L);
        _body.clear();
        long status = 0;
        if (curl_easy_perform(_handle) == CURLE_OK)
            curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    bool logIn(const std::string& loginToken)
    {
        if (post("/user/login", R"({"user_token":")" + loginToken + R"("})") != 200)
            return false;
        const size_t at = _body.find(R"("id":)");
        hunterId = at == _body.npos ? 0 : uint32_t(std::stoul(_body.substr(at + 5)));
        return hunterId != 0;
    }

    /// Registers, logs in and makes a hunter, as a new player does.
    bool begin()
    {
        if (post("/user/register", R"({"udid":"bench"})") != 200)
            return false;
        const size_t at = _body.find(R"("user_token":")");
        if (at == _body.npos)
            return false;
        const std::string loginToken = _body.substr(at + 14, _body.find('"', at + 14) - at - 14);
        using namespace QVN::Model;
        const Dto::AppearanceDto look{.body = {1, 0}, .face = {1, 1}, .hair = {1, 2}, .voice = 1};
        const Dto::JsonObject hunter =
            Dto::JsonObject().add("name", "ハンター").add("gender", AvatarGender::Female).add("appearance", look);
        return logIn(loginToken) && post("/hunter/create", hunter.text()) == 200;
    }

    /// What the rooms take as proof of the present session.
    std::string sessionTicket() const { return server::http::sha256(_cookie.substr(_cookie.find('=') + 1)); }
    const std::string& body() const { return _body; }
    /// The last answer's status line and header lines, as they came.
    const std::string& head() const { return _head; }

    uint32_t hunterId = 0;
    long newConnections = 0;

private:
    static size_t receive(char* bytes, size_t, size_t count, void* body)
    {
        static_cast<std::string*>(body)->append(bytes, count);
        return count;
    }

    static size_t receiveHeader(char* bytes, size_t, size_t count, void* player)
    {
        Player& self = *static_cast<Player*>(player);
        const std::string_view line(bytes, count);
        self._head += line;
        constexpr std::string_view Name = "Set-Cookie: ";
        if (line.starts_with(Name))
            self._cookie = line.substr(Name.size(), line.find(';') - Name.size());
        return count;
    }

    QVN::Deployment _deployment;
    std::string _origin;
    CURL* _handle = curl_easy_init();
    std::string _body;
    std::string _head;
    std::string _cookie;
};

} // namespace bench
