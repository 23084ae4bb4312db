// How many refusals a flood of them loses: requests that the server turns away, from many threads, each on a new
// connection of its own, which is where a connection closed too soon shows as no answer at all.

#include "server/http/Crypto.h"
#include "server/local/LocalServer.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

namespace {

size_t ignore(char*, size_t, size_t count, void*)
{
    return count;
}

/// The status of one registration on a new connection, signed when `deployment` is given; 0 when no answer came.
long refusedOnce(CURL* handle, const std::string& url, const std::string& body, const QVN::Deployment* deployment)
{
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    if (deployment) {
        const std::string time = std::to_string(std::time(nullptr));
        const std::string token = server::http::md5(url + ":" + body + ":" + deployment->token_constant + ":" + time);
        headers = curl_slist_append(headers, ("X-Request-Time: " + time).c_str());
        headers = curl_slist_append(headers, ("X-Request-Token: " + token).c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    long status = 0;
    if (curl_easy_perform(handle) == CURLE_OK)
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    return status;
}

const bench::Figure refusedFlood("server_refused_flood_lost_answers", 0, [] {
    constexpr int Threads = 8;
    constexpr int RequestsEach = 300;
    const drive::ScratchFolder folder;
    // One registration from the address, and every other paced.
    server::LocalServer server({.dataFolder = folder.path, .randomSeed = 1, .registrations = {.secondsEach = 3600}});
    const QVN::Deployment& deployment = server.deployment();
    const std::string url = deployment.api_protocol + deployment.api_host + "/user/register";
    // Registrations past the pace and unsigned ones, refused by the game server; and bodies past the bound, refused
    // by the listener before they have all come.
    const std::string tooLarge(3 << 20, 'x');
    std::atomic<int> lost = 0, refused = 0;
    std::vector<std::jthread> threads;
    for (int index = 0; index < Threads; ++index) {
        threads.emplace_back([&, index] {
            CURL* handle = curl_easy_init();
            curl_easy_setopt(handle, CURLOPT_CAINFO, deployment.ca_file.c_str());
            curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(handle, CURLOPT_PROXY, "");
            curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L);
            curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &ignore);
            for (int request = 0; request < RequestsEach; ++request) {
                const int kind = (request + index) % 4;
                // Each its own, or it would be the first one sent again, and answered as that was.
                const std::string registration =
                    R"({"udid":"flood)" + std::to_string(index) + "-" + std::to_string(request) + R"("})";
                const long status =
                    refusedOnce(handle, url, kind == 0 ? tooLarge : registration, kind == 1 ? nullptr : &deployment);
                lost += status == 0;
                refused += status >= 400;
            }
            curl_easy_cleanup(handle);
        });
    }
    threads.clear();
    std::fprintf(stderr, "%d refusals of %d requests answered, %d lost\n", refused.load(), Threads * RequestsEach,
                 lost.load());
    return double(lost);
});

} // namespace
