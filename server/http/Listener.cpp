#include "server/http/Listener.h"

#include "server/http/Crypto.h"
#include "server/http/RequestParser.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace server::http {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char TlsHandshakeByte = 0x16;
constexpr size_t ReadBytes = 16 << 10;
/// The most that TLS carries in one record.
constexpr size_t OneRecord = 16 << 10;
/// What a connection keeps between answers of the room that its last one took.
constexpr size_t KeptAnswerBytes = 4 << 10;
/// So that one worker accepting a burst leaves the others to serve.
constexpr int AcceptsAtOnce = 64;
/// After an answer that ends its connection: how long, and how much, what the client still sends is read and dropped,
/// so that the connection closes without a reset, which would make the client drop the answer unread.
constexpr auto MostDraining = std::chrono::seconds(1);
constexpr size_t MostDrainedBytes = 16 << 20;
/// Beyond the cap of connections, with none that can give way: as many more are let in only to be refused, for this
/// long at the most, so that they hear why rather than find the connection closed.
constexpr size_t TurnedAwayShare = 8;
constexpr size_t MostTurnedAwayAtLeast = 64;
constexpr auto MostTurningAway = std::chrono::seconds(2);
/// The code of the game's error table that a refusal carries: its status and 00001, or the busy server's for 503,
/// which asks the player to try again.
constexpr uint32_t BusyCode = 50300002;
/// Of the process's files, what the listener leaves to the rest: the store, the rooms and a game in the same process.
constexpr double ShareOfFiles = 0.5;

/// The ids of the listener's own files among the connections' ids in the wait set.
enum : uint64_t { ListeningId, TimerId, StopId, FirstConnectionId };

std::string_view reasonOf(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

/// Writes the answer's head into `head`, which it empties, with room for as much of its body again. Each piece is
/// copied into place in a head made at its largest size at once: appended one at a time, and each header's name and
/// value looked through a letter at a time, they were most of the writing of an answer.
void writeHead(std::string& head, const Response& response, size_t bodyBytes, bool keepAlive, size_t room = 0)
{
    const auto breaks = [](std::string_view text) {
        return !text.empty() &&
               (std::memchr(text.data(), '\r', text.size()) || std::memchr(text.data(), '\n', text.size()));
    };
    // A line break in a value would let it add headers of its own.
    const auto allowed = [&](std::string_view name, std::string_view value) {
        return !breaks(name) && name.find(':') == name.npos && !breaks(value);
    };
    char status[16], length[24];
    const std::string_view statusText(status, std::to_chars(status, status + sizeof status, response.status).ptr);
    const std::string_view lengthText(length, std::to_chars(length, length + sizeof length, bodyBytes).ptr);
    const std::string_view reason = reasonOf(response.status), connection = keepAlive ? "keep-alive" : "close";
    const std::string_view lineEnd = "\r\n", between = ": ";
    const size_t perLine = between.size() + lineEnd.size();
    size_t most = std::string_view("HTTP/1.1  ").size() + statusText.size() + reason.size() + lineEnd.size() +
                  std::string_view("Content-Type").size() + response.contentType.size() + perLine +
                  std::string_view("Content-Length").size() + lengthText.size() + perLine +
                  std::string_view("Connection").size() + connection.size() + perLine + lineEnd.size();
    for (const auto& [name, value] : response.headers)
        most += name.size() + value.size() + perLine;
    for (const auto& [name, value] : response.namedHeaders)
        most += name.size() + value.size() + perLine;
    head.clear();
    head.reserve(most + room);
    head.resize(most);
    char* at = head.data();
    const auto put = [&](std::string_view text) {
        if (!text.empty())
            at = std::copy(text.begin(), text.end(), at);
    };
    const auto line = [&](std::string_view name, std::string_view value) {
        put(name), put(between), put(value), put(lineEnd);
    };
    put("HTTP/1.1 "), put(statusText), put(" "), put(reason), put(lineEnd);
    if (!response.contentType.empty() && allowed("Content-Type", response.contentType))
        line("Content-Type", response.contentType);
    for (const auto& [name, value] : response.headers)
        if (allowed(name, value))
            line(name, value);
    for (const auto& [name, value] : response.namedHeaders)
        if (allowed(name, value))
            line(name, value);
    line("Content-Length", lengthText);
    line("Connection", connection);
    put(lineEnd);
    head.resize(size_t(at - head.data()));
}

/// The listener's own refusal, which says what it is as the game server's refusals do.
Response refusal(int status)
{
    const uint32_t code = status == 503 ? BusyCode : uint32_t(status) * 100'000 + 1;
    return {.status = status, .body = "{\"code\":" + std::to_string(code) + "}"};
}

std::string textOf(const sockaddr_storage& from, socklen_t size)
{
    char host[NI_MAXHOST] = {};
    getnameinfo(reinterpret_cast<const sockaddr*>(&from), size, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    return host;
}

/// Connections from one machine count together, whether it came by IPv4 or as an IPv4 address mapped into IPv6; an
/// IPv6 machine is given a whole /64 network, and counts by that.
std::string addressKey(const sockaddr_storage& from)
{
    if (from.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(from).sin_addr;
        return {reinterpret_cast<const char*>(&address), sizeof address};
    }
    if (from.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(from).sin6_addr;
        const auto* bytes = reinterpret_cast<const char*>(&address);
        return IN6_IS_ADDR_V4MAPPED(&address) ? std::string(bytes + 12, 4) : std::string(bytes, 8);
    }
    return {};
}

/// OpenSSL tells why a call stopped from the thread's queue of errors, which whatever this thread did before with
/// OpenSSL, on another connection, may have left filled: a call on a connection begins with it empty, or a mere wait
/// for the rest of a request reads as a broken connection, which is then closed unanswered.
template <class Call>
int freshly(Call call)
{
    // Emptying an empty queue cost as much again as looking.
    if (ERR_peek_error() != 0)
        ERR_clear_error();
    return call();
}

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

size_t fileLimit()
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    return files.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<size_t>(double(files.rlim_cur) * ShareOfFiles);
}

} // namespace

class Listener::Server {
public:
    Server(const std::string& address, uint16_t wantedPort, const Certificate& certificate, ConnectionLimits limits)
        : _limits(limits), _capacity(std::min(limits.connections, fileLimit())),
          _mostConnections(_capacity + std::max<size_t>(_capacity / TurnedAwayShare, MostTurnedAwayAtLeast))
    {
        if (!_tls || SSL_CTX_use_certificate_chain_file(_tls.get(), certificate.certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(_tls.get(), certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("cannot use the certificate " + certificate.certificateFile.string());
        SSL_CTX_set_min_proto_version(_tls.get(), TLS1_2_VERSION);
        SSL_CTX_set_options(_tls.get(), SSL_OP_NO_RENEGOTIATION);
        SSL_CTX_set_mode(_tls.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // A record's head and its body in one read of the socket, rather than one each.
        SSL_CTX_set_read_ahead(_tls.get(), 1);
        // A peer that goes away while it is written to must not end the process.
        struct sigaction pipe {};
        if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);

        _listening = bound(address, wantedPort);
        sockaddr_storage local{};
        socklen_t size = sizeof local;
        getsockname(_listening, reinterpret_cast<sockaddr*>(&local), &size);
        port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                                 : reinterpret_cast<sockaddr_in&>(local).sin_port);

        const auto tick = std::clamp(std::min(limits.request, limits.idle) / 8, std::chrono::milliseconds(5),
                                     std::chrono::milliseconds(250));
        const itimerspec every{.it_interval = timespecOf(tick), .it_value = timespecOf(tick)};
        timerfd_settime(_timer, 0, &every, nullptr);
        watch(_listening, EPOLLIN | EPOLLONESHOT, ListeningId, EPOLL_CTL_ADD);
        watch(_timer, EPOLLIN | EPOLLONESHOT, TimerId, EPOLL_CTL_ADD);
        // Level-triggered and never read: once it is set, every worker sees it.
        watch(_stop, EPOLLIN, StopId, EPOLL_CTL_ADD);
    }

    ~Server()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            for (const auto& [id, connection] : _connections)
                ::shutdown(connection->socket, SHUT_RDWR);
        }
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(_stop, &one, sizeof one);
        for (std::thread& worker : _workers)
            worker.join();
        for (auto& [id, connection] : _connections) {
            SSL_free(connection->tls);
            close(connection->socket);
        }
        for (const int file : {_listening, _timer, _stop, _epoll})
            close(file);
    }

    void start(Listener::Handler handler)
    {
        _handler = std::move(handler);
        for (size_t count = 0; count < std::max<size_t>(_limits.workers, 1); ++count)
            _workers.emplace_back([this] { work(); });
    }

    uint16_t port = 0;

private:
    /// What one address holds: kept while it has a connection, so that a request counted and let go costs no look
    /// in a table, nor a place in it made and let go again.
    struct AddressCounts {
        size_t connections = 0;
        /// Its requests under way.
        size_t holding = 0;
    };

    struct Connection {
        /// What the connection waits for. Draining reads past what follows an answer that ends the connection, so
        /// that the answer is not lost to a reset when the connection closes with bytes unread.
        enum class Phase { Greeting, Handshake, Reading, Writing, Idle, Draining };

        uint64_t id = 0;
        int socket = -1;
        std::string address;
        /// Its address's counts, which last while the address has a connection.
        AddressCounts* counts = nullptr;
        std::string peer;
        SSL* tls = nullptr;
        /// The TLS failed, or the peer is gone: no closing alert may follow.
        bool tlsBroken = false;
        Phase phase = Phase::Greeting;
        /// In the wait set and no worker's: guarded by the mutex.
        bool armed = false;
        /// Bytes, or room to write, came while a worker had it: that worker looks again before it lets go, as the
        /// wait set tells of each arrival once. Guarded by the mutex.
        bool again = false;
        /// The wait set tells of room to write too, since a write of it had to wait once.
        bool watchesWrites = false;
        /// The last read of the socket left nothing in it, so that whatever comes after tells the wait set.
        bool readToEnd = false;
        /// Counted among its address's requests: from the first byte of a request to the end of its answer.
        bool holds = false;
        /// Since when it has waited: for its request, from the connection's start or its last answer; once it holds,
        /// from the request's first byte.
        Clock::time_point since;
        Clock::time_point deadline;
        std::string input;
        RequestParser parser;
        std::string head, body;
        size_t written = 0;
        bool closesAfterWriting = false;
        bool readsAfterWriting = false;
        /// An answer has just gone and nothing that came is unread: the next request is waited for without a read,
        /// which would find nothing.
        bool answered = false;
        /// Let in beyond the cap only to be refused.
        bool turnedAway = false;
        size_t drained = 0;
    };

    enum class Next { Read, Write, Close, Cut };

    static timespec timespecOf(std::chrono::milliseconds duration)
    {
        return {.tv_sec = duration.count() / 1000, .tv_nsec = duration.count() % 1000 * 1'000'000};
    }

    static int bound(const std::string& address, uint16_t wantedPort)
    {
        addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
        addrinfo* found = nullptr;
        if (getaddrinfo(address.c_str(), std::to_string(wantedPort).c_str(), &hints, &found) != 0)
            throw std::runtime_error("cannot listen on " + address + ": no such address");
        int listening = -1;
        for (const addrinfo* each = found; each && listening < 0; each = each->ai_next) {
            listening = socket(each->ai_family, each->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, each->ai_protocol);
            // Lets a restarted server take its port at once, while a second server on it still fails.
            const int on = 1;
            setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            if (listening >= 0 &&
                (bind(listening, each->ai_addr, each->ai_addrlen) != 0 || listen(listening, SOMAXCONN) != 0)) {
                close(listening);
                listening = -1;
            }
        }
        freeaddrinfo(found);
        if (listening < 0)
            throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(wantedPort));
        return listening;
    }

    void watch(int file, uint32_t events, uint64_t id, int operation)
    {
        epoll_event event{.events = events, .data = {.u64 = id}};
        epoll_ctl(_epoll, operation, file, &event);
    }

    void work()
    {
        epoll_event event{};
        while (true) {
            const int ready = epoll_wait(_epoll, &event, 1, -1);
            if (ready < 0 && errno != EINTR)
                return;
            if (ready <= 0)
                continue;
            const uint64_t id = event.data.u64;
            if (id == StopId)
                return;
            if (id == ListeningId) {
                acceptSome();
                watch(_listening, EPOLLIN | EPOLLONESHOT, ListeningId, EPOLL_CTL_MOD);
            } else if (id == TimerId) {
                uint64_t ticks = 0;
                [[maybe_unused]] const auto got = ::read(_timer, &ticks, sizeof ticks);
                closeOverdue();
                watch(_timer, EPOLLIN | EPOLLONESHOT, TimerId, EPOLL_CTL_MOD);
            } else if (Connection* connection = take(id)) {
                while (!settle(*connection, advance(*connection))) {
                }
            }
        }
    }

    /// The connection becomes this worker's, unless another already has it, which is then told to look again, or it
    /// is gone.
    Connection* take(uint64_t id)
    {
        const std::lock_guard lock(_mutex);
        const auto found = _connections.find(id);
        if (found == _connections.end())
            return nullptr;
        if (!found->second->armed) {
            found->second->again = true;
            return nullptr;
        }
        found->second->armed = false;
        return found->second.get();
    }

    void acceptSome()
    {
        for (int count = 0; count < AcceptsAtOnce; ++count) {
            sockaddr_storage from{};
            socklen_t size = sizeof from;
            const int socket =
                accept4(_listening, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                // Out of files: what is open now must end before more can come.
                if (errno == EMFILE || errno == ENFILE)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            admit(socket, addressKey(from), textOf(from, size));
        }
    }

    void admit(int socket, std::string address, std::string peer)
    {
        const std::lock_guard lock(_mutex);
        // Refusing one that waits for its request frees no place at once: the bound beyond the cap holds all.
        const bool turnedAway = !_stopping && _connections.size() >= _capacity && !makeRoom(nullptr);
        if (_stopping || _connections.size() >= _mostConnections) {
            close(socket);
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->turnedAway = turnedAway;
        connection->id = _nextId++;
        connection->socket = socket;
        connection->address = std::move(address);
        connection->peer = std::move(peer);
        connection->since = Clock::now();
        connection->deadline =
            connection->since +
            (turnedAway ? std::min<std::chrono::milliseconds>(_limits.request, MostTurningAway) : _limits.request);
        connection->armed = true;
        connection->counts = &_addresses[connection->address];
        ++connection->counts->connections;
        // Told of each arrival, and never taken out of the wait set: a kept connection's next request costs no call
        // to put it back, and wakes the worker that waited last, whose caches are warm.
        watch(socket, EPOLLIN | EPOLLET, connection->id, EPOLL_CTL_ADD);
        _connections.emplace(connection->id, std::move(connection));
    }

    /// Closes a connection that waits for bytes and has nothing come for it unread, or refuses the request that it
    /// waits for. In all: one that has said nothing, else one idle between requests, else one in its handshake or
    /// about to send its first request, else one whose request is coming; of the address that has the most
    /// connections, and of those the one that has waited longest. Of one address: one whose request is coming, the
    /// one that began longest ago. A client that sends at once thus moves ahead of those that reopen silent sockets,
    /// however fast they come. Called with the mutex held.
    bool makeRoom(const AddressCounts* address)
    {
        using Phase = Connection::Phase;
        const auto rank = [this](const Connection& connection) {
            const int stage = connection.holds                      ? 3
                              : connection.phase == Phase::Greeting ? 0
                              : connection.phase == Phase::Idle     ? 1
                                                                    : 2;
            return std::tuple(stage, -static_cast<ptrdiff_t>(connection.counts->connections), connection.since);
        };
        Connection* oldest = nullptr;
        for (const auto& [id, connection] : _connections) {
            if (!connection->armed || connection->turnedAway || connection->phase == Phase::Writing ||
                connection->phase == Phase::Draining ||
                (address && (connection->counts != address || !connection->holds)) ||
                (oldest && rank(*oldest) <= rank(*connection)))
                continue;
            char byte = 0;
            if ((connection->tls && SSL_has_pending(connection->tls)) ||
                recv(connection->socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
                continue;
            oldest = connection.get();
        }
        if (oldest && oldest->holds)
            refuseWaiting(*oldest, 503);
        else if (oldest)
            forget(*oldest);
        return oldest != nullptr;
    }

    /// Counts the connection's request among its address's, making room for it there if need be; false when there
    /// is none.
    bool hold(Connection& connection)
    {
        const std::lock_guard lock(_mutex);
        size_t& held = connection.counts->holding;
        if (held >= _limits.perAddress && !makeRoom(connection.counts))
            return false;
        ++held;
        connection.holds = true;
        connection.since = Clock::now();
        return true;
    }

    /// Called with the mutex held.
    void release(Connection& connection)
    {
        if (std::exchange(connection.holds, false))
            --connection.counts->holding;
    }

    /// Called with the mutex held.
    void forget(Connection& connection)
    {
        release(connection);
        SSL_free(connection.tls);
        close(connection.socket);
        if (--connection.counts->connections == 0)
            _addresses.erase(connection.address);
        _connections.erase(connection.id);
    }

    void closeOverdue()
    {
        std::vector<Connection*> overdue;
        {
            const std::lock_guard lock(_mutex);
            const auto now = Clock::now();
            for (const auto& [id, connection] : _connections) {
                if (!connection->armed || connection->deadline > now)
                    continue;
                // A request that has not come whole in its time is refused; anything else has nothing to answer.
                if (connection->holds && connection->phase == Connection::Phase::Reading) {
                    refuseWaiting(*connection, 408);
                    continue;
                }
                connection->armed = false;
                overdue.push_back(connection.get());
            }
        }
        for (Connection* connection : overdue)
            settle(*connection, Next::Close);
    }

    /// Gives the connection back to the wait set, or closes it; false when something came meanwhile, which the
    /// worker is to take in first.
    bool settle(Connection& connection, Next next)
    {
        if (next == Next::Close && connection.phase != Connection::Phase::Handshake &&
            connection.phase != Connection::Phase::Draining)
            shutDownTls(connection);
        const std::lock_guard lock(_mutex);
        if (next == Next::Close || next == Next::Cut || _stopping || connection.deadline <= Clock::now()) {
            forget(connection);
            return true;
        }
        if (std::exchange(connection.again, false))
            return false;
        connection.armed = true;
        if (next == Next::Write && !connection.watchesWrites)
            watchWrites(connection);
        return true;
    }

    /// From now on the wait set tells of room to write too, and at once if there is. Called with the mutex held.
    void watchWrites(Connection& connection)
    {
        connection.watchesWrites = true;
        watch(connection.socket, EPOLLIN | EPOLLOUT | EPOLLET, connection.id, EPOLL_CTL_MOD);
    }

    /// Does all that the connection's bytes allow, and says what it waits for next.
    Next advance(Connection& connection)
    {
        using Phase = Connection::Phase;
        while (true) {
            switch (connection.phase) {
            case Phase::Greeting: {
                char first = 0;
                const ssize_t got = recv(connection.socket, &first, 1, MSG_PEEK);
                if (got < 0 && wouldBlock())
                    return Next::Read;
                if (got <= 0)
                    return Next::Close;
                if (first != TlsHandshakeByte) {
                    connection.phase = Phase::Reading;
                    break;
                }
                connection.tls = SSL_new(_tls.get());
                if (!connection.tls || SSL_set_fd(connection.tls, connection.socket) != 1)
                    return Next::Close;
                BIO_set_callback_arg(SSL_get_rbio(connection.tls), reinterpret_cast<char*>(&connection));
                BIO_set_callback_ex(SSL_get_rbio(connection.tls), noteRead);
                SSL_set_accept_state(connection.tls);
                connection.phase = Phase::Handshake;
                break;
            }
            case Phase::Handshake: {
                const int result = freshly([&] { return SSL_do_handshake(connection.tls); });
                if (result != 1)
                    return waitForTls(connection, result);
                connection.phase = Phase::Reading;
                break;
            }
            case Phase::Idle:
                if (std::exchange(connection.answered, false) && connection.readToEnd && connection.input.empty() &&
                    !(connection.tls && SSL_has_pending(connection.tls)))
                    return Next::Read;
                [[fallthrough]];
            case Phase::Reading:
                if (const auto next = read(connection))
                    return *next;
                break;
            case Phase::Writing:
                if (const auto next = write(connection))
                    return *next;
                break;
            case Phase::Draining: return drain(connection);
            }
        }
    }

    Next waitForTls(Connection& connection, int result)
    {
        const int error = SSL_get_error(connection.tls, result);
        ERR_clear_error();
        if (error == SSL_ERROR_WANT_READ)
            return Next::Read;
        if (error == SSL_ERROR_WANT_WRITE)
            return Next::Write;
        connection.tlsBroken = error != SSL_ERROR_ZERO_RETURN;
        return Next::Close;
    }

    /// Notes for the connection whether TLS's read of its socket left nothing there: one that took less than it
    /// asked for, or none.
    static long noteRead(BIO* socket, int operation, const char*, size_t asked, int, long, int result, size_t* taken)
    {
        if (operation == (BIO_CB_READ | BIO_CB_RETURN))
            reinterpret_cast<Connection*>(BIO_get_callback_arg(socket))->readToEnd =
                result <= 0 || !taken || *taken < asked;
        return result;
    }

    /// Says that the connection ends, unless its TLS can no longer say anything.
    static void shutDownTls(Connection& connection)
    {
        if (connection.tls && !connection.tlsBroken) {
            freshly([&] { return SSL_shutdown(connection.tls); });
            ERR_clear_error();
        }
    }

    /// Takes in what has come; nothing when the connection moved on to writing.
    std::optional<Next> read(Connection& connection)
    {
        using Phase = Connection::Phase;
        while (true) {
            if (!connection.input.empty()) {
                const RequestParser::Step step = connection.parser.feed(connection.input);
                if (connection.phase == Phase::Idle && connection.parser.started()) {
                    connection.phase = Phase::Reading;
                    connection.deadline = Clock::now() + _limits.request;
                }
                if (!connection.holds && connection.parser.started() && (connection.turnedAway || !hold(connection)))
                    return answer(connection, refusal(503), false);
                if (step == RequestParser::Step::Refused)
                    return answer(connection, refusal(connection.parser.refusal()), false);
                if (step == RequestParser::Step::Whole)
                    return serve(connection);
                if (connection.parser.owesContinue()) {
                    connection.parser.continueSent();
                    connection.head = "HTTP/1.1 100 Continue\r\n\r\n";
                    connection.readsAfterWriting = true;
                    connection.phase = Phase::Writing;
                    return std::nullopt;
                }
            }
            char buffer[ReadBytes];
            const int got = connection.tls ? freshly([&] { return SSL_read(connection.tls, buffer, sizeof buffer); })
                                           : static_cast<int>(recv(connection.socket, buffer, sizeof buffer, 0));
            if (!connection.tls)
                connection.readToEnd = got < int(sizeof buffer);
            if (got > 0) {
                connection.input.append(buffer, got);
                continue;
            }
            if (connection.tls)
                return waitForTls(connection, got);
            return got < 0 && wouldBlock() ? Next::Read : Next::Close;
        }
    }

    std::optional<Next> serve(Connection& connection)
    {
        const bool keepAlive = connection.parser.keepsAlive();
        // Served where the parser holds it, whose room the next request then takes over.
        Request& request = connection.parser.request();
        request.secure = connection.tls != nullptr;
        request.peer = connection.peer;
        request.origin = connection.address;
        // A head is what a get would answer, without its body; any other method is the handler's to allow or not,
        // as only it knows which a path serves.
        const bool headOnly = request.method == "HEAD";
        if (headOnly)
            request.method = "GET";
        Response response;
        try {
            response = _handler(request);
        } catch (const std::exception&) {
            response = refusal(500);
        }
        connection.parser.next();
        if (response.status == Response::none().status)
            return Next::Cut;
        if (headOnly) {
            writeHead(connection.head, response, response.body.size(), keepAlive);
            response.body.clear();
            return answer(connection, std::move(response), keepAlive);
        }
        return answer(connection, std::move(response), keepAlive);
    }

    /// Refuses the request that a connection in the wait set is reading, with the status, once a worker can write.
    /// Called with the mutex held.
    void refuseWaiting(Connection& connection, int status)
    {
        release(connection);
        connection.head.clear();
        answer(connection, refusal(status), false);
        watchWrites(connection);
    }

    std::optional<Next> answer(Connection& connection, Response response, bool keepAlive)
    {
        // An answer that fits in one record goes in one write: the head sent alone was a record, a segment and a wake
        // of the client of its own, which cost a small answer as much again.
        if (connection.head.empty())
            writeHead(connection.head, response, response.body.size(), keepAlive,
                      response.body.size() < OneRecord ? response.body.size() : 0);
        if (connection.head.size() + response.body.size() <= OneRecord) {
            connection.head += response.body;
            response.body.clear();
        }
        connection.body = std::move(response.body);
        connection.closesAfterWriting = !keepAlive;
        connection.phase = Connection::Phase::Writing;
        connection.deadline = Clock::now() + _limits.request;
        return std::nullopt;
    }

    /// Sends what is left of the answer; nothing when it is all sent and the connection waits for a request again.
    std::optional<Next> write(Connection& connection)
    {
        while (connection.written < connection.head.size() + connection.body.size()) {
            const bool inHead = connection.written < connection.head.size();
            const std::string& part = inHead ? connection.head : connection.body;
            const size_t from = inHead ? connection.written : connection.written - connection.head.size();
            const int size = static_cast<int>(std::min<size_t>(part.size() - from, 1 << 20));
            // The write that may end the answer lets go of its address's place first: a client that has read its
            // answer may at once send the next from a new connection, which the place, still held, would turn away.
            const bool last = connection.written + size == connection.head.size() + connection.body.size();
            if (last && !connection.readsAfterWriting && !connection.closesAfterWriting) {
                const std::lock_guard lock(_mutex);
                release(connection);
            }
            const int sent = connection.tls
                                 ? freshly([&] { return SSL_write(connection.tls, part.data() + from, size); })
                                 : static_cast<int>(send(connection.socket, part.data() + from, size, MSG_NOSIGNAL));
            if (sent > 0) {
                connection.written += sent;
                continue;
            }
            if (connection.tls)
                return waitForTls(connection, sent);
            return sent < 0 && wouldBlock() ? Next::Write : Next::Close;
        }
        connection.written = 0;
        // A small answer's room is kept for the next one's; a larger one's is let go, so that idle connections hold
        // little.
        if (connection.head.capacity() > KeptAnswerBytes)
            std::string().swap(connection.head);
        connection.head.clear();
        std::string().swap(connection.body);
        if (std::exchange(connection.readsAfterWriting, false)) {
            connection.phase = Connection::Phase::Reading;
            return std::nullopt;
        }
        if (connection.closesAfterWriting) {
            shutDownTls(connection);
            ::shutdown(connection.socket, SHUT_WR);
            connection.phase = Connection::Phase::Draining;
            connection.deadline = std::min(connection.deadline, Clock::now() + MostDraining);
            return std::nullopt;
        }
        connection.phase = Connection::Phase::Idle;
        connection.answered = true;
        connection.since = Clock::now();
        connection.deadline = connection.since + _limits.idle;
        return std::nullopt;
    }

    /// Reads and drops what the client still sends after the last answer, until it stops or for this long or this
    /// much.
    Next drain(Connection& connection)
    {
        char buffer[ReadBytes];
        while (connection.drained < MostDrainedBytes) {
            const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
            if (got < 0 && wouldBlock())
                return Next::Read;
            if (got <= 0)
                break;
            connection.drained += got;
        }
        return Next::Cut;
    }

    ConnectionLimits _limits;
    size_t _capacity;
    /// With those let in only to be refused.
    size_t _mostConnections;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _tls{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
    Listener::Handler _handler;
    int _epoll = epoll_create1(EPOLL_CLOEXEC);
    int _timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    int _stop = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    int _listening = -1;

    std::mutex _mutex;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> _connections;
    /// By address. A node stays where it is while others come and go, so that a connection may point at its own.
    std::unordered_map<std::string, AddressCounts> _addresses;
    uint64_t _nextId = FirstConnectionId;
    bool _stopping = false;

    std::vector<std::thread> _workers;
};

Listener::Listener(const std::string& address, uint16_t port, const Certificate& certificate, ConnectionLimits limits)
    : _server(std::make_unique<Server>(address, port, certificate, limits))
{
}

Listener::~Listener() = default;

uint16_t Listener::port() const
{
    return _server->port;
}

void Listener::start(Handler handler)
{
    _server->start(std::move(handler));
}

} // namespace server::http
