#include "server/http/Listener.h"
#include "server/http/Crypto.h"
#include "tests/support/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace server::http;

size_t threadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

/// A plain loopback socket. Its receives give up after a while of their own, so that no test waits for ever.
class Socket {
public:
    explicit Socket(uint16_t port) : _socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const timeval patience{.tv_sec = 10};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    Socket(Socket&& other) noexcept : connected(other.connected), _socket(std::exchange(other._socket, -1)) {}
    ~Socket()
    {
        if (_socket >= 0)
            close(_socket);
    }

    void send(std::string_view bytes) { ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// What arrives until the server closes the connection; none when it is still open when patience runs out.
    std::optional<std::string> readToEnd()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = recv(_socket, buffer, sizeof buffer, 0)) != 0; text.append(buffer, got)) {
            if (got < 0)
                return errno == ECONNRESET ? std::optional(text) : std::nullopt;
        }
        return text;
    }

    bool connected = false;

private:
    int _socket;
};

struct Listening : testing::Test {
    void start(ConnectionLimits limits)
    {
        listener.emplace("127.0.0.1", 0, certificate, limits);
        listener->start([this](const Request& request) {
            ++served;
            return Response{.body = "served " + request.body + " from " + request.peer};
        });
    }

    support::TempFolder folder;
    Certificate certificate = Certificate::of(folder.path(), "127.0.0.1");
    std::atomic<int> served = 0;
    std::optional<Listener> listener;
};

TEST_F(Listening, AFloodOfIdleSocketsHoldsOnlyTheCapAndOnlyForAWhile)
{
    constexpr size_t Cap = 4;
    start({.connections = Cap, .request = 300ms});
    const size_t before = threadCount();
    std::vector<Socket> idle;
    for (int count = 0; count < 40; ++count)
        idle.emplace_back(listener->port());
    size_t most = 0;
    for (int look = 0; look < 20; ++look, std::this_thread::sleep_for(10ms))
        most = std::max(most, threadCount());
    EXPECT_LE(most, before + Cap);

    for (Socket& socket : idle) {
        ASSERT_TRUE(socket.connected);
        EXPECT_EQ(socket.readToEnd(), "") << "an idle connection is closed without a word";
    }
    for (int look = 0; look < 200 && threadCount() > before; ++look)
        std::this_thread::sleep_for(10ms);
    Socket player(listener->port());
    player.send("POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nhi");
    EXPECT_NE(player.readToEnd().value_or("").find("served hi from 127.0.0.1"), std::string::npos);
}

TEST_F(Listening, ABodyShorterThanItsLengthIsGivenUpAtTheDeadline)
{
    start({.connections = 4, .request = 300ms});
    for (const char* request : {"POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 1000\r\n\r\nabc",
                                "POST /x HTTP/1.1\r\nHost: a\r\nContent-Len", ""}) {
        Socket socket(listener->port());
        socket.send(request);
        EXPECT_TRUE(socket.readToEnd().has_value()) << request;
    }
    EXPECT_EQ(served, 0);
}

} // namespace
