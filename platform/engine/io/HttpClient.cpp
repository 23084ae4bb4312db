/*
 * Runs HTTP requests on one worker thread through libcurl's multi interface and hands the answers
 * to their callbacks on the main thread. `send` queues a transfer under a lock and wakes the
 * worker, which moves it to its own map of running transfers, drives it and finishes it. A
 * transfer holds a `PendingWork`, so the request counts as outstanding until its answer is queued.
 * The certificate file and the timeout cap are read when a request is sent, so a later change
 * leaves earlier requests as they were.
 */
#include "platform/engine/io/HttpClient.h"

#include "platform/engine/core/MainThread.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include <curl/curl.h>

namespace engine {
namespace {

constexpr long MaxRedirects = 5;
// The longest sleep of an idle worker; traffic or a wakeup ends it sooner.
constexpr int IdleMilliseconds = 1000;
/// Connections kept open between requests, and how long one may have lain idle to be used again: well within the
/// time that the game's server keeps an idle connection, so that it is not closed just as a request goes out on it.
constexpr long KeptConnections = 8;
constexpr long LongestIdleSeconds = 10;

bool isLoopback(std::string_view url)
{
    const std::string_view authority = url.substr(std::min(url.find("://") + 3, url.size()));
    const std::string_view host = authority.substr(0, authority.find_first_of(":/"));
    return host == "localhost" || host == "127.0.0.1";
}

// One request, from its sending to its answer. The library keeps pointers to this object, its
// error buffer and its body, so it must neither move nor be copied while the handle lives.
class Transfer {
public:
    // The timeout bounds connecting, and after that a stall of less than one byte a second, not
    // the whole transfer: a long download that keeps moving is not cut off. A request that starts
    // on https may not be redirected to plain http.
    Transfer(HttpRequest request, const std::string& certificateFile) : _request(std::move(request))
    {
        set(CURLOPT_URL, _request.url.c_str());
        set(CURLOPT_PATH_AS_IS, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, _request.url.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, long{_request.followsRedirects});
        set(CURLOPT_MAXREDIRS, MaxRedirects);
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, long{_request.timeout.count()});
        set(CURLOPT_LOW_SPEED_TIME, long{_request.timeout.count()});
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_MAXAGE_CONN, LongestIdleSeconds);
        set(CURLOPT_PREREQFUNCTION, &Transfer::beforeSending);
        set(CURLOPT_PREREQDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receiveBody);
        set(CURLOPT_WRITEDATA, this);
        // A declared length is refused before the body comes; a body without one is counted as it comes.
        if (_request.bodyLimit > 0)
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.bodyLimit));
        set(CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
        set(CURLOPT_HEADERDATA, &_response.headers);
        set(CURLOPT_ERRORBUFFER, _error);
        if (isLoopback(_request.url))
            set(CURLOPT_PROXY, "");
        if (!certificateFile.empty())
            set(CURLOPT_CAINFO, certificateFile.c_str());
        if (_request.method == HttpRequest::Method::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            set(CURLOPT_POSTFIELDS, _request.body.data());
        }
        // Without this, a large body would first wait for a "100 Continue".
        _headers = curl_slist_append(nullptr, "Expect:");
        for (const std::string& line : _request.headers)
            _headers = curl_slist_append(_headers, line.c_str());
        set(CURLOPT_HTTPHEADER, _headers);
    }

    Transfer(const Transfer&) = delete;

    ~Transfer()
    {
        // The handle goes first, because it still refers to the header list.
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    CURL* handle() const { return _handle; }

    /// A line break would let a header's value add headers of its own.
    bool isWellFormed() const
    {
        return std::ranges::none_of(_request.headers,
                                    [](const std::string& line) { return line.find_first_of("\r\n") != line.npos; });
    }

    // To be called once, as it moves the callback and the response out. A status such as 404 is
    // still an answer; `error` is for transfers that brought none or were refused.
    void finish(CURLcode result)
    {
        // The two flags come before the general case, because a callback that aborts leaves only a
        // generic code in `result`.
        if (_sentTwice) {
            _response = {.error = "the connection was closed before the answer came"};
        } else if (result == CURLE_FILESIZE_EXCEEDED || _tooLarge) {
            _response = {.status = HttpResponse::TooLarge,
                         .error = "the answer is larger than " + std::to_string(_request.bodyLimit) + " bytes"};
        } else if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
            _response.status = static_cast<int>(status);
        } else {
            _response = {.error = *_error ? _error : curl_easy_strerror(result)};
        }
        runOnMainThread(
            [onResponse = std::move(_request.onResponse), response = std::move(_response)] {
                if (onResponse)
                    onResponse(response);
            },
            _pending);
    }

private:
    template <class T>
    void set(CURLoption option, T value)
    {
        curl_easy_setopt(_handle, option, value);
    }

    /// Called before each sending of the request. A kept connection that the server closed before it answered makes
    /// the library send the request again on a new one, but the server may have carried it out, and only its caller
    /// knows whether it may be sent again; a caller also counts on seeing each failure, such as a download's.
    static int beforeSending(void* target, char*, char*, int, int)
    {
        auto& transfer = *static_cast<Transfer*>(target);
        long redirects = 0;
        curl_easy_getinfo(transfer._handle, CURLINFO_REDIRECT_COUNT, &redirects);
        // The first sending finds `_sendings` at 0 and passes. After a redirect the count has
        // risen, say from 0 to 1, and that passes too. A second sending with the count unchanged
        // is a repeat and is aborted.
        transfer._sentTwice = transfer._sendings++ > 0 && redirects == transfer._redirects;
        transfer._redirects = redirects;
        return transfer._sentTwice ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
    }

    static size_t receiveBody(char* bytes, size_t, size_t count, void* target)
    {
        auto& transfer = *static_cast<Transfer*>(target);
        std::string& body = transfer._response.body;
        const size_t limit = transfer._request.bodyLimit;
        // With a limit of 100 and 90 bytes held, a piece of 10 fits and one of 11 is refused.
        // `min` keeps the unsigned subtraction from wrapping; a limit of 0 means none.
        if (limit > 0 && count > limit - std::min(limit, body.size())) {
            transfer._tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        body.append(bytes, count);
        return count;
    }

    static size_t receiveHeader(char* bytes, size_t, size_t count, void* target)
    {
        auto& headers = *static_cast<std::string*>(target);
        std::string_view line(bytes, count);
        line = line.substr(0, line.find_first_of("\r\n"));
        // A status line opens each response, so after a redirect only the last response's headers
        // remain.
        if (line.starts_with("HTTP/"))
            headers.clear();
        else if (!line.empty())
            headers.append(line).push_back('\n');
        return count;
    }

    PendingWork _pending;
    HttpRequest _request;
    HttpResponse _response;
    CURL* _handle = curl_easy_init();
    curl_slist* _headers = nullptr;
    char _error[CURL_ERROR_SIZE] = {};
    bool _tooLarge = false;
    int _sendings = 0;
    long _redirects = 0;
    bool _sentTwice = false;
};

} // namespace

class HttpClient::Worker {
public:
    Worker()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, KeptConnections);
        // Started last, because the thread uses the multi handle at once.
        _thread = std::jthread([this](std::stop_token stop) { serve(stop); });
    }

    ~Worker()
    {
        // The wakeup cuts the poll short, and only after the join may this thread touch
        // `_running`. Handles leave the multi handle before either is cleaned up. Requests still
        // unfinished here get no callback.
        _thread.request_stop();
        curl_multi_wakeup(_multi);
        _thread.join();
        for (const auto& [handle, transfer] : _running)
            curl_multi_remove_handle(_multi, handle);
        curl_multi_cleanup(_multi);
    }

    void send(HttpRequest request)
    {
        const std::lock_guard lock(_mutex);
        // A cap of 0 means none; otherwise a timeout of 30 seconds under a cap of 5 becomes 5.
        if (_longestTimeout.count() > 0)
            request.timeout = std::min(request.timeout, _longestTimeout);
        _waiting.push_back(std::make_unique<Transfer>(std::move(request), _certificateFile));
        curl_multi_wakeup(_multi);
    }

    void setCertificateFile(std::string path)
    {
        const std::lock_guard lock(_mutex);
        _certificateFile = std::move(path);
    }

    void limitTimeouts(std::chrono::seconds longest)
    {
        const std::lock_guard lock(_mutex);
        _longestTimeout = longest;
    }

private:
    void serve(std::stop_token stop)
    {
        while (!stop.stop_requested()) {
            startWaiting();
            int active = 0;
            curl_multi_perform(_multi, &active);
            deliverFinished();
            // A wakeup that arrives before the poll begins makes it return at once, so a request
            // queued during this round does not wait out the idle time.
            curl_multi_poll(_multi, nullptr, 0, IdleMilliseconds, nullptr);
        }
    }

    void startWaiting()
    {
        const std::lock_guard lock(_mutex);
        for (auto& transfer : std::exchange(_waiting, {})) {
            CURL* handle = transfer->handle();
            if (transfer->isWellFormed() && curl_multi_add_handle(_multi, handle) == CURLM_OK)
                _running[handle] = std::move(transfer);
            else
                transfer->finish(CURLE_BAD_FUNCTION_ARGUMENT);
        }
    }

    void deliverFinished()
    {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            // The extracted entry keeps the transfer alive to the end of this round, past the
            // removal of its handle. The result is read before that removal, which invalidates
            // `message`.
            const auto entry = _running.extract(message->easy_handle);
            entry.mapped()->finish(message->data.result);
            curl_multi_remove_handle(_multi, entry.key());
        }
    }

    std::mutex _mutex;
    std::string _certificateFile;
    std::chrono::seconds _longestTimeout{0};
    std::vector<std::unique_ptr<Transfer>> _waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> _running; ///< The worker thread's own.
    CURLM* _multi = nullptr;
    std::jthread _thread;
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request)
{
    _worker->send(std::move(request));
}

void HttpClient::setCertificateFile(std::string path)
{
    _worker->setCertificateFile(std::move(path));
}

void HttpClient::limitTimeouts(std::chrono::seconds longest)
{
    _worker->limitTimeouts(longest);
}

HttpClient& http()
{
    static HttpClient client;
    return client;
}

} // namespace engine
