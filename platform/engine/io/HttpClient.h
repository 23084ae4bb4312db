// HTTP/1.1 with several requests in flight. Every request is answered exactly once, on the main thread and never inside
// `send`. URL and body go out byte for byte, no cookies are kept, and TLS peers are verified. Connections are kept
// open between requests to the same host, and a request goes out once: should the server close a kept connection
// before answering, the request fails, as it would on a connection of its own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    static constexpr int NoReply = -1;
    /// The body outgrew the request's `bodyLimit`, and the transfer was given up.
    static constexpr int TooLarge = -2;

    int status = NoReply;
    std::string body;    ///< Also that of an error reply.
    std::string headers; ///< "Name: value\n" for each header of the final reply, spelt as the server sent it.
    std::string error;   ///< Why there was no reply.

    bool succeeded() const { return status >= 200 && status < 300; }
};

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers; ///< "Name: value"
    std::string body;
    /// Called and destroyed on the main thread.
    std::function<void(const HttpResponse&)> onResponse;
    /// The request is given up after this long without a connection or without a byte moving.
    std::chrono::seconds timeout{30};
    /// The most bytes of body that the caller will take; 0 for no bound.
    size_t bodyLimit = 0;
    bool followsRedirects = true;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    /// Thread-safe.
    void send(HttpRequest request);

    /// A PEM file of certificate authorities to trust beside the system's; empty for none. Thread-safe.
    void setCertificateFile(std::string path);

    // Test controls: for tests alone; the game never calls them.

    /// Shortens the time-out of every request sent from now on to at most `longest`, for a test that waits one out; 0
    /// lifts the bound. Thread-safe.
    void limitTimeouts(std::chrono::seconds longest);

private:
    class Worker;
    std::unique_ptr<Worker> _worker;
};

HttpClient& http();

} // namespace engine
