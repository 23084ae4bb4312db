#include "server/http/Listener.h"
#include "server/http/Crypto.h"
#include "server/http/RequestParser.h"
#include "tests/support/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <optional>
#include <poll.h>
#include <span>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace server::http;

constexpr const char* Player = "127.0.0.1";
constexpr const char* Stranger = "127.0.0.2";

/// How long a socket waits to send or receive before it gives up, so that no test waits for ever. The deadlines of
/// whatever stands in a player's way are set beyond it, so that a player who is made to wait for them is not answered.
constexpr auto Patience = 10s;

/// A loopback socket from a given address of the loopback network, plain or over TLS.
class Socket {
public:
    explicit Socket(uint16_t port, const char* from = Player) : _socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const timeval patience{.tv_sec = Patience.count()};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        // The port is chosen on connecting, so that many sockets from one address share the ports as they would.
        const int on = 1;
        setsockopt(_socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = bind(_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                    ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    Socket(Socket&& other) noexcept
        : connected(other.connected), _socket(std::exchange(other._socket, -1)),
          _tls(std::exchange(other._tls, nullptr))
    {
    }
    ~Socket()
    {
        SSL_free(_tls);
        if (_socket >= 0)
            close(_socket);
    }

    /// Sends each write at once, as TCP would otherwise hold a small one back until the one before is acknowledged.
    void sendAtOnce()
    {
        const int on = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    bool startTls()
    {
        static SSL_CTX* const context = SSL_CTX_new(TLS_client_method());
        _tls = SSL_new(context);
        return SSL_set_fd(_tls, _socket) == 1 && SSL_connect(_tls) == 1;
    }

    /// The bytes sent.
    size_t send(std::string_view bytes)
    {
        size_t sent = 0;
        for (ssize_t each; sent < bytes.size(); sent += each) {
            each = _tls ? SSL_write(_tls, bytes.data() + sent, int(bytes.size() - sent))
                        : ::send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (each <= 0)
                break;
        }
        return sent;
    }

    /// What arrives until the server closes the connection; none when it is still open when patience runs out.
    std::optional<std::string> readToEnd()
    {
        std::string text;
        while (const auto got = receive()) {
            if (got->empty())
                return text;
            text += *got;
        }
        return errno == ECONNRESET ? std::optional(text) : std::nullopt;
    }

    /// One answer, ending where its length says; none when it does not come whole.
    std::optional<std::string> readAnswer()
    {
        while (true) {
            const size_t headEnd = _pending.find("\r\n\r\n");
            if (headEnd != _pending.npos) {
                const size_t lengthAt = _pending.find("Content-Length: ");
                size_t length = 0;
                if (lengthAt < headEnd)
                    std::from_chars(_pending.data() + lengthAt + 16, _pending.data() + headEnd, length);
                if (_pending.size() >= headEnd + 4 + length) {
                    std::string answer = _pending.substr(0, headEnd + 4 + length);
                    _pending.erase(0, answer.size());
                    return answer;
                }
            }
            const auto got = receive();
            if (!got || got->empty())
                return std::nullopt;
            _pending += *got;
        }
    }

    /// Whether something has come to be read, or the end of the stream, without waiting for it.
    bool readable()
    {
        pollfd ready{.fd = _socket, .events = POLLIN};
        return !_pending.empty() || poll(&ready, 1, 0) == 1;
    }

    /// Whether the server has closed the connection, looking for no longer than `patience`.
    bool closedWithin(std::chrono::milliseconds patience)
    {
        pollfd ready{.fd = _socket, .events = POLLIN};
        char byte = 0;
        return poll(&ready, 1, int(patience.count())) == 1 && recv(_socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

    int fd() const { return _socket; }

    bool connected = false;

private:
    /// Empty at the end of the stream; none on an error.
    std::optional<std::string> receive()
    {
        char buffer[4096];
        const int got = _tls ? SSL_read(_tls, buffer, sizeof buffer) : int(recv(_socket, buffer, sizeof buffer, 0));
        if (got < 0 || (got == 0 && _tls && SSL_get_error(_tls, got) != SSL_ERROR_ZERO_RETURN))
            return std::nullopt;
        return std::string(buffer, got);
    }

    int _socket;
    SSL* _tls = nullptr;
    std::string _pending;
};

/// As many header lines, besides the host that post() adds.
std::string headers(int count)
{
    std::string lines = "Host: a\r\n";
    for (int line = 1; line < count; ++line)
        lines += "X-" + std::to_string(line) + ": b\r\n";
    return lines;
}

std::string post(std::string_view body, std::string_view extraHeaders = "")
{
    return "POST /x HTTP/1.1\r\nHost: a\r\n" + std::string(extraHeaders) +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

struct Listening : testing::Test {
    void start(ConnectionLimits limits)
    {
        listener.emplace("127.0.0.1", 0, certificate, limits);
        listener->start([this](const Request& request) {
            // Held until the test opens the gate, as a slow request would be.
            if (request.target == "/slow") {
                std::unique_lock lock(gateMutex);
                ++waiting;
                gateChanged.notify_all();
                gateChanged.wait(lock, [this] { return gateOpen; });
            }
            if (request.target == "/throw")
                throw std::runtime_error("a handler's fault");
            if (request.target == "/headers")
                return Response{.status = 201,
                                .contentType = "text/plain",
                                .body = "ok",
                                .headers = {{"X-Kept", "a b"},
                                            {"X-Split", "a\r\nX-Added: 1"},
                                            {"X-Bare", "a\nb"},
                                            {"X-Return\r", "a"},
                                            {"X-Named:", "a"},
                                            {"X-Empty", ""}},
                                .namedHeaders = {{"X-Named", "1"}, {"X-Named-Split", "a\r\nb"}}};
            // More than the socket takes at once, so that its writing waits for the client to read.
            if (request.target == "/large")
                return Response{.body = std::string(32 << 20, 'l')};
            ++served;
            return Response{.body = "served " + std::to_string(request.body.size()) + " " + request.body.substr(0, 8),
                            .headers = {{"X-Peer", request.peer}}};
        });
    }

    ~Listening() override { openGate(); }

    void openGate()
    {
        const std::lock_guard lock(gateMutex);
        gateOpen = true;
        gateChanged.notify_all();
    }

    void closeGate()
    {
        const std::lock_guard lock(gateMutex);
        gateOpen = false;
        waiting = 0;
    }

    void awaitWaiting(int count)
    {
        std::unique_lock lock(gateMutex);
        gateChanged.wait_for(lock, 10s, [&] { return waiting >= count; });
    }

    /// A request sent over TLS on a new connection from `from` is answered, handshake and all, within the socket's
    /// patience: before the deadline of any connection in its way.
    bool servesAPlayer(const char* from = Player)
    {
        Socket player(listener->port(), from);
        const bool served = player.connected && player.startTls() && servesOn(player, from);
        EXPECT_TRUE(served) << "a player from " << from << " was not served";
        return served;
    }

    /// A request sent on the player's connection, which is over TLS, is answered.
    static bool servesOn(Socket& player, const char* from)
    {
        if (player.send(post("hi")) == 0)
            return false;
        const std::string answer = player.readAnswer().value_or("");
        return answer.ends_with("served 2 hi") &&
               answer.find("\r\nX-Peer: " + std::string(from) + "\r\n") != answer.npos;
    }

    support::TempFolder folder;
    Certificate certificate = Certificate::of(folder.path(), "127.0.0.1");
    std::atomic<int> served = 0;
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = false;
    int waiting = 0;
    std::optional<Listener> listener;
};

/// How many of the sockets the server has not closed.
size_t stillOpen(std::span<Socket> sockets)
{
    return size_t(std::ranges::count_if(sockets, [](Socket& socket) { return !socket.closedWithin(20ms); }));
}

/// How many of the plain sockets have been told that the server is busy, and then closed.
size_t turnedAway(std::span<Socket> sockets)
{
    return size_t(std::ranges::count_if(sockets, [](Socket& socket) {
        pollfd ready{.fd = socket.fd(), .events = POLLIN};
        return poll(&ready, 1, 20) == 1 && socket.readToEnd().value_or("").starts_with("HTTP/1.1 503 ");
    }));
}

TEST_F(Listening, SilentConnectionsHoldNoWorkerAndGiveWayToPlayers)
{
    constexpr size_t Capacity = 64;
    // The deadline is far beyond the test, so that nothing is served only because the silent ones were timed out.
    start({.workers = 2, .connections = Capacity, .request = 60s, .idle = 60s});
    // A player's connection kept between requests, from an address of its own.
    Socket kept(listener->port(), "127.0.0.4");
    ASSERT_TRUE(kept.startTls());
    ASSERT_TRUE(servesOn(kept, "127.0.0.4"));

    std::vector<Socket> silent;
    for (int count = 0; count < 500; ++count)
        silent.emplace_back(listener->port(), Stranger);
    // Handshakes that begin and stop.
    std::vector<Socket> halfHandshakes;
    for (int count = 0; count < 20; ++count) {
        halfHandshakes.emplace_back(listener->port(), "127.0.0.3");
        halfHandshakes.back().send("\x16\x03\x01\x00\xff\x01\x00");
    }

    EXPECT_TRUE(servesAPlayer());
    // One from the strangers' own address takes the place of one of theirs.
    EXPECT_TRUE(servesAPlayer(Stranger));
    EXPECT_TRUE(servesOn(kept, "127.0.0.4")) << "a connection between requests gave way before silent ones";

    // The players came after all of them, so that those beyond the bound have been closed by now.
    ASSERT_TRUE(std::ranges::all_of(silent, &Socket::connected));
    EXPECT_LE(stillOpen(silent), Capacity);
    EXPECT_EQ(served, 4);
}

TEST_F(Listening, APlayerIsServedWhileAClientKeepsReopeningSockets)
{
    // From another address, and from the player's own, as behind one router.
    for (const char* attacker : {Stranger, Player}) {
        SCOPED_TRACE(attacker);
        start({.workers = 2, .connections = 256, .request = 60s});
        std::atomic<bool> done = false;
        // It keeps more silent sockets open than the server takes, opening another for each that the server closes,
        // as fast as it can.
        std::thread reopening([&] {
            std::list<Socket> open;
            for (int opened = 0; opened < 10'000 && !done;) {
                open.remove_if([](Socket& socket) { return socket.closedWithin(0ms); });
                for (; open.size() < 300; ++opened)
                    open.emplace_back(listener->port(), attacker);
            }
        });
        int servedPlayers = 0;
        for (int attempt = 0; attempt < 20; ++attempt)
            servedPlayers += servesAPlayer();
        done = true;
        reopening.join();
        EXPECT_EQ(servedPlayers, 20);
        listener.reset();
    }
}

TEST_F(Listening, AnAddressHoldsABoundedNumberOfRequestsAndADrippingOneGivesWay)
{
    constexpr size_t PerAddress = 4;
    start({.workers = 8, .perAddress = PerAddress, .request = 60s});
    // Requests begun and never finished, from the player's own address. (Plain, so that a socket that the server
    // has not closed has nothing to read.)
    std::vector<Socket> dripping;
    for (int count = 0; count < 10; ++count) {
        dripping.emplace_back(listener->port(), Player);
        dripping.back().send("POST /x HTTP/1.1\r\nContent-Length: 1000\r\n\r\nabc");
    }
    EXPECT_EQ(turnedAway(dripping), dripping.size() - PerAddress);
    EXPECT_TRUE(servesAPlayer());
    EXPECT_EQ(turnedAway(dripping), 1u);

    // Requests that are being served give way to none: one beyond them is refused, and one from elsewhere served.
    std::vector<Socket> slow;
    for (size_t count = 0; count < PerAddress; ++count) {
        slow.emplace_back(listener->port(), Player);
        slow.back().send("GET /slow HTTP/1.1\r\n\r\n");
    }
    awaitWaiting(int(PerAddress));
    Socket refused(listener->port(), Player);
    refused.send(post("more"));
    EXPECT_TRUE(refused.readToEnd().value_or("").starts_with("HTTP/1.1 503 "));
    EXPECT_TRUE(servesAPlayer(Stranger));
    openGate();
    for (Socket& socket : slow)
        EXPECT_TRUE(socket.readAnswer().value_or("").starts_with("HTTP/1.1 200 "));
    EXPECT_TRUE(servesAPlayer()) << "the address's count came back down";
}

TEST_F(Listening, AConnectionBetweenRequestsHoldsNothingOfItsAddress)
{
    start({.workers = 4, .perAddress = 1});
    Socket kept(listener->port());
    ASSERT_TRUE(kept.startTls());
    ASSERT_TRUE(servesOn(kept, Player));
    EXPECT_TRUE(servesAPlayer()) << "the address's one request was still counted after its answer";
    EXPECT_TRUE(servesOn(kept, Player)) << "the kept connection gave way to the other";
}

TEST_F(Listening, BeyondTheCapAsManyAsThatBoundAllowsAreLetInToBeRefusedAndNoMore)
{
    // The cap is full of requests under way, which give way to none; an eighth more of it, and at least 64, may come
    // to hear that the server is busy.
    constexpr size_t Capacity = 16, Beyond = 64;
    start({.workers = Capacity + 4, .connections = Capacity, .request = 60s});
    std::vector<Socket> slow;
    for (size_t count = 0; count < Capacity; ++count) {
        slow.emplace_back(listener->port(), Stranger);
        slow.back().send("GET /slow HTTP/1.1\r\n\r\n");
    }
    awaitWaiting(int(Capacity));
    std::vector<Socket> turnedAway;
    for (size_t count = 0; count < Beyond; ++count)
        turnedAway.emplace_back(listener->port(), Stranger);
    Socket unheard(listener->port(), Stranger);
    unheard.send(post("one too many"));
    EXPECT_EQ(unheard.readToEnd().value_or("not closed"), "");
    for (Socket& socket : turnedAway) {
        socket.send(post("busy?"));
        EXPECT_TRUE(socket.readToEnd().value_or("").starts_with("HTTP/1.1 503 "));
    }
    openGate();
    for (Socket& socket : slow)
        EXPECT_TRUE(socket.readAnswer().value_or("").starts_with("HTTP/1.1 200 "));
}

TEST_F(Listening, AChunkedBodyIsRefusedAsSoonAsItPassesTheLimit)
{
    start({});
    Socket socket(listener->port());
    socket.send("POST /x HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n");
    // The client would go on sending until it has sent all: the answer comes while it still has most of it to send,
    // however quickly it sends, as what it has sent beyond what the server read waits in the sockets' buffers.
    constexpr size_t Whole = 200 << 20;
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    size_t sent = 0;
    while (sent < Whole && !socket.readable()) {
        const size_t each = socket.send(chunk);
        sent += each;
        if (each < chunk.size())
            break;
    }
    const auto answer = socket.readAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 413 ")) << *answer;
    EXPECT_LT(sent, Whole / 4);
    EXPECT_EQ(served, 0);
}

TEST(Parsing, ABodyIsRefusedOnTheChunkThatWouldPassTheLimitBeforeAByteOfItIsKept)
{
    RequestParser parser;
    std::string input = "POST /x HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
    ASSERT_EQ(parser.feed(input), RequestParser::Step::More);
    const std::string data(0x10000, 'x');
    for (size_t kept = 0; kept < RequestParser::MaxBodyBytes; kept += data.size()) {
        input += "10000\r\n" + data + "\r\n";
        ASSERT_EQ(parser.feed(input), RequestParser::Step::More) << kept;
        ASSERT_EQ(input, "");
    }
    // The limit is full; one byte more is announced.
    input += "1\r\ny\r\n";
    EXPECT_EQ(parser.feed(input), RequestParser::Step::Refused);
    EXPECT_EQ(parser.refusal(), 413);
    EXPECT_EQ(input, "y\r\n") << "the refused chunk was taken";
    EXPECT_EQ(parser.take().body.size(), RequestParser::MaxBodyBytes);
}

TEST(Parsing, AHeadIsReadInPlaceAndRefusedWhereItIsMalformed)
{
    struct Case {
        std::string head;
        int refusal; ///< 0 for a head that is taken.
        bool keepsAlive;
    };
    const std::vector<Case> cases{
        {"GET /a?b=1 HTTP/1.1\r\nHoSt:  h \r\nCookie: s=1\r\n\r\n", 0, true},
        {"GET / HTTP/1.1\r\nConnection: Keep-Alive, CLOSE\r\n\r\n", 0, false},
        {"GET / HTTP/1.0\r\n\r\n", 0, false},
        {"GET / HTTP/1.0\r\nConnection: keep-ALIVE\r\n\r\n", 0, true},
        {"GET / HTTP/1.1\n\n", 0, true},
        {"GET / HTTP/1.1\nA: b\n\r\n", 0, true},
        {"GET / HTTP/1.1\r\nConnection: keep-alive\r\nconnection: close\r\n\r\n", 0, true},
        {"GET  / HTTP/1.1\r\n\r\n", 400, false},
        {"GET / HTTP/1.1 \r\n\r\n", 400, false},
        {"GET /\r\n\r\n", 400, false},
        {"G(T / HTTP/1.1\r\n\r\n", 400, false},
        {"GET / HTTP/2.0\r\n\r\n", 505, false},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", 400, false},
        {"GET / HTTP/1.1\r\nBad name: x\r\n\r\n", 400, false},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\ncontent-length: 2\r\n\r\nab", 400, false},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501, false},
    };
    for (const Case& each : cases) {
        RequestParser parser;
        std::string input = each.head + "NEXT";
        const RequestParser::Step step = parser.feed(input);
        EXPECT_EQ(step, each.refusal ? RequestParser::Step::Refused : RequestParser::Step::Whole) << each.head;
        EXPECT_EQ(parser.refusal(), each.refusal) << each.head;
        EXPECT_EQ(parser.keepsAlive(), each.keepsAlive) << each.head;
        if (each.refusal == 0) {
            EXPECT_EQ(input, "NEXT") << each.head;
        }
    }

    RequestParser parser;
    std::string input = "POST /a%20b?c=d+e HTTP/1.1\r\nHoSt:  h \r\nContent-Length: 2\r\ncontent-length: 2\r\n"
                        "Cookie: xs=0; s=; s=late;s=1\r\nhost: later\r\n\r\n{}";
    ASSERT_EQ(parser.feed(input), RequestParser::Step::Whole);
    const Request request = parser.take();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/a%20b?c=d+e");
    EXPECT_EQ(request.path, "/a b");
    EXPECT_EQ(request.parameter("c"), "d e");
    EXPECT_EQ(request.header("host"), "h") << "the first of a header's name counts";
    EXPECT_EQ(request.headers.size(), 3u) << "each name once";
    EXPECT_EQ(request.field("content-length"), "2");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.cookie("s"), "") << "the first of the name counts";
    EXPECT_EQ(request.cookie("xs"), "0");
    EXPECT_EQ(request.cookie("x"), "");

    // The headers are views into the request's own head, which a copy and a move take along.
    std::optional<Request> first = request;
    Request copied = *first;
    first->headers.emplace_back("x-added", "by hand");
    Request moved = std::move(*first);
    first.reset();
    copied = moved;
    moved = Request(copied);
    for (const Request* each : {&copied, &moved}) {
        EXPECT_NE(each->field("host").data(), request.field("host").data()) << "a view of its own head";
        EXPECT_EQ(each->header("host"), "h");
        EXPECT_EQ(each->cookie("xs"), "0");
    }
    EXPECT_EQ(moved.header("x-added"), "by hand");

    // The next request takes over the room of the one before, and nothing else of it; a large body's room is let go.
    std::string twice = "POST /a%20b/c HTTP/1.1\r\nA: 1\r\nContent-Length: 3\r\n\r\nabc"
                        "GET /d HTTP/1.1\r\nB: 2\r\n\r\n" +
                        post(std::string(8 << 10, 'e')) + "GET /f HTTP/1.1\r\n\r\n";
    std::vector<std::pair<std::string, std::string>> seen;
    std::vector<size_t> bodyRoom;
    RequestParser kept;
    while (kept.feed(twice) == RequestParser::Step::Whole) {
        const Request& each = kept.request();
        seen.emplace_back(each.path + " " + each.body.substr(0, 3),
                          std::to_string(each.headers.size()) + each.header("a") + each.header("b"));
        bodyRoom.push_back(each.body.capacity());
        kept.next();
    }
    EXPECT_EQ(seen, (decltype(seen){{"/a b/c abc", "21"}, {"/d ", "12"}, {"/x eee", "2"}, {"/f ", "0"}}));
    EXPECT_LT(bodyRoom.back(), 8u << 10);
}

TEST_F(Listening, TheLimitsHoldHoweverARequestIsFramed)
{
    start({});
    const std::string half(512 << 10, 'y');
    const std::string halfChunk = "80000\r\n" + half + "\r\n";
    const std::pair<std::string, std::string> Cases[] = {
        {"POST /x HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", "413"},
        {post(std::string(RequestParser::MaxBodyBytes, 'z')), "200"},
        {"GET / HTTP/1.1\r\n" + headers(100) + "\r\n", "200"},
        {"GET / HTTP/1.1\r\n" + headers(101) + "\r\n", "431"},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + halfChunk + halfChunk + "0\r\nA: b\r\n\r\n", "200"},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + halfChunk + halfChunk + "1\r\n", "413"},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffffffff\r\n", "413"},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "400"},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\nabc", "400"},
        {"POST /x HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "400"},
        {"GET /" + std::string(70 << 10, 'a') + " HTTP/1.1\r\n\r\n", "431"},
        {"GET / HTTP/2.0\r\n\r\n", "505"},
        // Which methods a path allows is its handler's to say.
        {"BREW /pot HTTP/1.1\r\n\r\n", "200"},
        {"GET /throw HTTP/1.1\r\n\r\n", "500"},
    };
    for (const auto& [request, status] : Cases) {
        Socket socket(listener->port());
        socket.send(request);
        EXPECT_TRUE(socket.readAnswer().value_or("").starts_with("HTTP/1.1 " + status + " ")) << request.substr(0, 60);
    }
    EXPECT_EQ(served, 4);
}

TEST_F(Listening, AnAnswersHeadIsWrittenInItsOrderWithoutTheHeadersThatWouldAddLinesOfTheirOwn)
{
    start({});
    Socket socket(listener->port());
    const std::string head = "HTTP/1.1 201 Created\r\nContent-Type: text/plain\r\nX-Kept: a b\r\nX-Empty: \r\n"
                             "X-Named: 1\r\nContent-Length: 2\r\n";
    socket.send("GET /headers HTTP/1.1\r\n\r\n");
    EXPECT_EQ(socket.readAnswer(), head + "Connection: keep-alive\r\n\r\nok");
    socket.send("HEAD /headers HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(socket.readToEnd(), head + "Connection: close\r\n\r\n") << "a head's answer has its body's length";
}

TEST_F(Listening, AConnectionCarriesRequestsUntilItIdlesOrIsToldToClose)
{
    start({.idle = 300ms});
    Socket socket(listener->port());
    ASSERT_TRUE(socket.startTls());
    socket.send(post("one"));
    const auto first = socket.readAnswer().value_or("");
    EXPECT_NE(first.find("Connection: keep-alive\r\n"), first.npos) << first;
    EXPECT_TRUE(first.ends_with("served 3 one"));
    // Two at once, in one record and in two that may come in one read; then one whose body waits to be asked for.
    socket.send(post("two") + post("three"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 3 two"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 5 three"));
    socket.sendAtOnce();
    socket.send(post("two"));
    socket.send(post("three"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 3 two"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 5 three"));
    socket.send("POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n");
    EXPECT_TRUE(socket.readAnswer().value_or("").starts_with("HTTP/1.1 100 Continue\r\n"));
    socket.send("four");
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 4 four"));
    EXPECT_EQ(socket.readToEnd(), "") << "closed when idle";

    for (const std::string& request : {post("last", "Connection: close\r\n"), std::string("GET / HTTP/1.0\r\n\r\n")}) {
        Socket closing(listener->port());
        closing.send(request);
        const auto answer = closing.readToEnd().value_or("");
        EXPECT_NE(answer.find("Connection: close\r\n"), answer.npos) << answer;
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 "));
    }
    EXPECT_EQ(served, 8);
}

TEST_F(Listening, ARequestThatComesWhileTheOneBeforeIsServedIsAnsweredInItsTurn)
{
    start({});
    for (const bool tls : {false, true}) {
        closeGate();
        Socket socket(listener->port());
        ASSERT_TRUE(!tls || socket.startTls());
        socket.sendAtOnce();
        socket.send("POST /slow HTTP/1.1\r\nContent-Length: 3\r\n\r\none");
        awaitWaiting(1);
        // Comes while a worker has the connection, and is told of to another, which finds it taken.
        socket.send(post("two"));
        std::this_thread::sleep_for(50ms);
        openGate();
        EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 3 one")) << tls;
        EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 3 two")) << tls;
    }

    // One that fills a read of the socket to the byte, 16 KiB, with the next sent with it: what is left in the socket
    // is read though nothing more comes.
    std::string filling = "a";
    while (post(filling).size() < 16 << 10)
        filling += 'a';
    Socket socket(listener->port());
    socket.send(post(filling) + post("two"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served " + std::to_string(filling.size()) + " aaaaaaaa"));
    EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 3 two"));
}

TEST_F(Listening, AnAnswerLargerThanTheSocketTakesIsWrittenWholeAsTheClientReadsAndTheNextFollows)
{
    start({});
    for (const bool tls : {false, true}) {
        Socket socket(listener->port());
        ASSERT_TRUE(!tls || socket.startTls());
        socket.send("GET /large HTTP/1.1\r\n\r\n");
        const std::string answer = socket.readAnswer().value_or("");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 ")) << tls;
        EXPECT_EQ(answer.size() - answer.find("\r\n\r\n") - 4, size_t(32 << 20)) << tls;
        socket.send(post("next"));
        EXPECT_TRUE(socket.readAnswer().value_or("").ends_with("served 4 next")) << tls;
    }
}

TEST_F(Listening, AKeptConnectionsNextRequestHasARequestsDeadlineAndItsIdlingItsOwn)
{
    // Each time, the other deadline is beyond the socket's patience, so that the wrong one ends no wait.
    start({.request = 300ms, .idle = 60s});
    Socket dripping(listener->port());
    dripping.send(post("one"));
    ASSERT_TRUE(dripping.readAnswer().value_or("").ends_with("served 3 one"));
    dripping.send("POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    EXPECT_TRUE(dripping.readToEnd().value_or("").starts_with("HTTP/1.1 408 "))
        << "the second request had the idle connection's deadline";
    listener.reset();

    start({.request = 60s, .idle = 300ms});
    Socket idle(listener->port());
    idle.send(post("one"));
    ASSERT_TRUE(idle.readAnswer().value_or("").ends_with("served 3 one"));
    EXPECT_EQ(idle.readToEnd(), "") << "an idle connection was given a request's deadline";
}

TEST_F(Listening, ARequestThatDoesNotComeWholeIsGivenUpAtTheDeadline)
{
    start({.workers = 1, .request = 300ms});
    // A request under way is told why; a connection that has begun none has nothing to be told.
    for (const auto& [request, answer] :
         {std::pair("POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 1000\r\n\r\nabc", "HTTP/1.1 408 "),
          std::pair("POST /x HTTP/1.1\r\nHost: a\r\nContent-Len", "HTTP/1.1 408 "), std::pair("\x16\x03\x01", ""),
          std::pair("", "")}) {
        Socket socket(listener->port());
        socket.send(request);
        const auto got = socket.readToEnd();
        ASSERT_TRUE(got.has_value()) << request;
        EXPECT_EQ(got->substr(0, 13), answer) << request;
    }
    EXPECT_EQ(served, 0);
}

/// Waits, within the socket's patience, until the server has closed the connection, reading past what it sent.
bool awaitClosed(Socket& socket)
{
    char buffer[4096];
    ssize_t got = 0;
    while ((got = recv(socket.fd(), buffer, sizeof buffer, 0)) > 0) {
    }
    return got == 0 || errno == ECONNRESET;
}

TEST_F(Listening, TheRestOfABodyIsWaitedForAfterAnotherConnectionBrokeOff)
{
    // One worker, so that what it did for the broken connection is what it does next for the player.
    start({.workers = 1});
    Socket player(listener->port());
    ASSERT_TRUE(player.startTls());
    player.send("POST /x HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 8\r\n\r\n");
    ASSERT_TRUE(player.readAnswer().value_or("").starts_with("HTTP/1.1 100 Continue\r\n"));

    // A client that goes away without a word of TLS, as most do once they have their answer.
    Socket leaving(listener->port(), Stranger);
    ASSERT_TRUE(leaving.startTls());
    ::shutdown(leaving.fd(), SHUT_WR);
    ASSERT_TRUE(awaitClosed(leaving));

    // The body in two records, so that the server waits for the second.
    player.send("half");
    player.send("more");
    EXPECT_TRUE(player.readAnswer().value_or("").ends_with("served 8 halfmore"));
}

TEST_F(Listening, EveryBodiedRequestOnANewConnectionIsAnsweredWhileOthersComeAndGo)
{
    start({});
    // From eight threads, a new TLS connection each, which the client leaves without a word of TLS once answered.
    // The head comes in a record of its own; the body in one after it, or in two.
    constexpr int Threads = 8, Each = 40;
    const std::string body = R"({"message":"a line of chat"})";
    std::atomic<int> answered = 0;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int count = 0; count < Each; ++count) {
                Socket socket(listener->port());
                if (!socket.startTls())
                    continue;
                const std::string request = post(body);
                const size_t headEnd = request.size() - body.size();
                socket.send(request.substr(0, headEnd));
                if ((count + thread) % 2 == 0) {
                    socket.send(body);
                } else {
                    socket.send(body.substr(0, 5));
                    socket.send(body.substr(5));
                }
                answered += socket.readAnswer().value_or("").ends_with("served 28 {\"messag");
            }
        });
    }
    threads.clear();
    EXPECT_EQ(answered, Threads * Each);
}

TEST_F(Listening, EveryRefusalIsAnsweredWithItsStatusAndCodeHoweverManyCome)
{
    struct Flood {
        const char* what;
        ConnectionLimits limits;
        int held; ///< Slow requests from the stranger that the refusals come beside.
        std::string request;
        std::string answer;
    };
    const std::string tooLarge(RequestParser::MaxBodyBytes + 1, 'x');
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'y') + "\r\n";
    const Flood Floods[] = {
        {"a declared body past the bound", {}, 0, post(tooLarge), "413 Payload Too Large"},
        {"chunks past the bound",
         {},
         0,
         "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + "1\r\nz",
         "413 Payload Too Large"},
        {"a broken head", {}, 0, "POST /x HTTP/1.1\r\nContent-Length: x\r\n\r\n", "400 Bad Request"},
        {"an address's requests past its bound",
         {.workers = 8, .perAddress = 4},
         4,
         post("more"),
         "503 Service Unavailable"},
        {"connections past the cap", {.workers = 24, .connections = 16}, 16, post("more"), "503 Service Unavailable"},
    };
    for (const Flood& flood : Floods) {
        SCOPED_TRACE(flood.what);
        closeGate();
        start(flood.limits);
        std::vector<Socket> slow;
        for (int count = 0; count < flood.held; ++count) {
            slow.emplace_back(listener->port(), Stranger);
            slow.back().send("GET /slow HTTP/1.1\r\n\r\n");
        }
        awaitWaiting(flood.held);
        // From eight threads, a new connection each, half of them over TLS.
        constexpr int Threads = 8, Each = 30;
        std::atomic<int> answered = 0;
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < Threads; ++thread) {
            threads.emplace_back([&, thread] {
                for (int count = 0; count < Each; ++count) {
                    Socket socket(listener->port(), Stranger);
                    if ((count + thread) % 2 == 0 && !socket.startTls())
                        continue;
                    socket.send(flood.request);
                    const std::string answer = socket.readAnswer().value_or("");
                    const std::string code = flood.answer.substr(0, 3) + (flood.answer[0] == '5' ? "00002" : "00001");
                    answered += answer.starts_with("HTTP/1.1 " + flood.answer + "\r\n") &&
                                answer.ends_with("{\"code\":" + code + "}");
                }
            });
        }
        threads.clear();
        EXPECT_EQ(answered, Threads * Each);
        openGate();
        for (Socket& socket : slow)
            EXPECT_TRUE(socket.readAnswer().value_or("").starts_with("HTTP/1.1 200 "));
        listener.reset();
    }
    EXPECT_EQ(served, 20);
}

} // namespace
