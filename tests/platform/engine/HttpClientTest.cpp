/*
 * Runs the HTTP client against a plain socket on the loopback address, with the test itself
 * playing the server. A request is sent first and answered by the test afterwards, while the
 * client works in the background; replies reach the list of responses only when finish runs the
 * main thread's jobs. Requests answered through serve get a connection each, while the last test
 * holds one open to see how it is reused.
 */
#include "platform/engine/io/HttpClient.h"
#include "platform/engine/core/MainThread.h"

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A bare socket, so that the tests see exactly what goes over the wire.
class HttpClientTest : public testing::Test {
protected:
    HttpClientTest()
    {
        // No port is given, so the system picks a free one, which getsockname reads back for base.
        // Once listen has been called, clients can connect before the test accepts them, so a test
        // may send first and serve afterwards.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_socket, 8);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
        base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~HttpClientTest() override { close(_socket); }

    void send(HttpRequest request)
    {
        request.onResponse = [this](const HttpResponse& response) { responses.push_back(response); };
        http().send(std::move(request));
    }

    /// Accepts one request that ends in `ending`, sends `reply` and returns the request.
    std::string serve(const std::string& reply, const std::string& ending = "\r\n\r\n")
    {
        // Blocks until a client connects. Closing after the reply also marks the end of a body
        // that declares no length.
        const int connection = accept(_socket, nullptr, nullptr);
        std::string request;
        for (char byte; !request.ends_with(ending) && read(connection, &byte, 1) == 1;)
            request += byte;
        EXPECT_EQ(write(connection, reply.data(), reply.size()), std::ssize(reply));
        close(connection);
        return request;
    }

    // Waits for the transfers, checks that nothing was delivered before the main thread's jobs
    // ran, and returns the first reply that those jobs added. With several requests under way, the
    // others are found in responses.
    HttpResponse finish()
    {
        const size_t before = responses.size();
        EXPECT_TRUE(PendingWork::waitForAll(120s));
        EXPECT_EQ(responses.size(), before);
        runMainThreadJobs();
        return responses.at(before);
    }

    /// A connection accepted within a few seconds, whose reads give up after a while; -1 when none came.
    int acceptWithin(std::chrono::milliseconds patience)
    {
        pollfd ready{.fd = _socket, .events = POLLIN};
        if (poll(&ready, 1, int(patience.count())) != 1)
            return -1;
        const int connection = accept(_socket, nullptr, nullptr);
        const timeval reading{.tv_sec = 10};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &reading, sizeof reading);
        return connection;
    }

    /// Reads a request without a body on a kept connection; empty when none came.
    static std::string readRequest(int connection)
    {
        std::string request;
        for (char byte; !request.ends_with("\r\n\r\n") && read(connection, &byte, 1) == 1;)
            request += byte;
        return request;
    }

    std::string base;
    std::vector<HttpResponse> responses;

private:
    int _socket = socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(HttpClientTest, SendsBytesUnchangedAndDeliversErrorReplies)
{
    const std::string body = "a\0b\xff"s;
    send({HttpRequest::Method::Post, base + "/a/../b%2e?x=%2F", {"X-Token: abc"}, body});
    // The body serves as the ending, since the request goes on after the blank line that ends its
    // headers. The reply's headers are expected without the status line, in their own case and
    // each ended by a single newline.
    const std::string request = serve("HTTP/1.1 503 Busy\r\nSet-Cookie: s=1\r\nx-LOW: 2\r\n\r\n{\"code\":7}", body);
    EXPECT_THAT(request, StartsWith("POST /a/../b%2e?x=%2F HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nX-Token: abc\r\n"));

    const HttpResponse response = finish();
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.body, "{\"code\":7}");
    EXPECT_EQ(response.headers, "Set-Cookie: s=1\nx-LOW: 2\n");

    send({HttpRequest::Method::Post, base + "/empty"});
    // The earlier reply set a cookie, which must not come back here, and a POST without a body
    // still states its length of 0.
    EXPECT_THAT(serve("HTTP/1.1 200 OK\r\n\r\n"),
                testing::AllOf(StartsWith("POST /empty"), HasSubstr("Content-Length: 0"), Not(HasSubstr("Cookie"))));
    EXPECT_TRUE(finish().succeeded());
}

TEST_F(HttpClientTest, KeepsOnlyTheLastRepliesHeaders)
{
    send({.url = base + "/old"});
    // Each serve accepts a connection of its own, so the redirect announces that this one closes.
    serve("HTTP/1.1 302 Found\r\nLocation: /new\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    EXPECT_THAT(serve("HTTP/1.1 200 OK\r\nA: b\r\n\r\n"), StartsWith("GET /new"));
    EXPECT_EQ(finish().headers, "A: b\n");
}

TEST_F(HttpClientTest, EveryFailureIsAnsweredWithNoReply)
{
    send({.url = base});
    // Promises 100 bytes and sends 9; the part that came must be dropped too.
    serve("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short");
    // Stays in the listening socket's queue, since the test doesn't accept it, until the timeout
    // of one second ends it.
    send({.url = base + "/never-answered", .timeout = 1s});
    send({.url = base, .headers = {"A: b\r\nInjected: yes"}});
    send({.url = "file:///etc/passwd"});
    send({.url = ""});
    finish();

    ASSERT_EQ(responses.size(), 5u);
    for (const HttpResponse& response : responses) {
        EXPECT_EQ(response.status, HttpResponse::NoReply);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
    }
}

TEST_F(HttpClientTest, ABodyBeyondItsLimitIsGivenUp)
{
    // The limit is inclusive: 1000 bytes pass and 1001 don't, whether declared or counted.
    const std::string body(1000, 'x');
    const std::pair<std::string, int> Cases[] = {
        {"Content-Length: 1000\r\n\r\n" + body, 200},
        {"Content-Length: 1001\r\n\r\n" + body + 'x', HttpResponse::TooLarge},
        // Without a declared length, the bytes are counted as they come.
        {"Connection: close\r\n\r\n" + body + 'x', HttpResponse::TooLarge},
    };
    for (const auto& [reply, status] : Cases) {
        send({.url = base, .bodyLimit = body.size()});
        serve("HTTP/1.1 200 OK\r\n" + reply);
        const HttpResponse response = finish();
        EXPECT_EQ(response.status, status) << reply.substr(0, 30);
        EXPECT_EQ(response.body, status == 200 ? body : "");
    }
}

TEST_F(HttpClientTest, KeepsItsConnectionAndSendsARequestOnceWhenTheServerClosesItUnanswered)
{
    // The declared length tells the client where the reply ends, so the connection can stay open.
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    send({.url = base + "/one"});
    const int kept = acceptWithin(10s);
    ASSERT_GE(kept, 0);
    EXPECT_THAT(readRequest(kept), StartsWith("GET /one "));
    write(kept, ok.data(), ok.size());
    EXPECT_EQ(finish().body, "ok");

    send({.url = base + "/two"});
    EXPECT_THAT(readRequest(kept), StartsWith("GET /two ")) << "on the same connection";
    write(kept, ok.data(), ok.size());
    EXPECT_EQ(finish().body, "ok");

    // The server takes a POST on it and closes the connection without a word: the POST may have been carried out.
    send({HttpRequest::Method::Post, base + "/pay"});
    EXPECT_THAT(readRequest(kept), StartsWith("POST /pay "));
    close(kept);
    EXPECT_EQ(finish().status, HttpResponse::NoReply);
    // The library connects anew before it asks whether to send the request again.
    if (const int unwanted = acceptWithin(500ms); unwanted >= 0) {
        pollfd ready{.fd = unwanted, .events = POLLIN};
        poll(&ready, 1, 500);
        char byte = 0;
        // After the wait, 0 means that the client closed the connection and -1 that nothing has
        // arrived; 1 would be a byte of the repeated request.
        EXPECT_LE(recv(unwanted, &byte, 1, MSG_DONTWAIT), 0) << "the POST was sent again";
        close(unwanted);
    }
}

} // namespace
} // namespace engine
