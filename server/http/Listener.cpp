#include "server/http/Listener.h"

#include "server/http/Crypto.h"

#include <future>
#include <httplib.h>
#include <list>
#include <mutex>
#include <netdb.h>
#include <set>
#include <sys/socket.h>
#include <thread>

namespace server::http {

namespace {

constexpr size_t MaxBodyBytes = 1 << 20;
constexpr char TlsHandshakeByte = 0x16;

using Clock = std::chrono::steady_clock;

timeval timevalOf(Clock::duration duration)
{
    const auto micros = std::max<int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(duration).count(), 1);
    return {.tv_sec = micros / 1'000'000, .tv_usec = micros % 1'000'000};
}

/// A blocking socket that speaks TLS when its peer starts with a handshake. Reading stops at the deadline.
class Connection : public httplib::Stream {
public:
    Connection(int socket, SSL_CTX* context, Clock::duration limit) : _socket(socket), _deadline(Clock::now() + limit)
    {
        const timeval writing = timevalOf(limit);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &writing, sizeof writing);
        char first = 0;
        _open = _untilDeadline() && recv(socket, &first, 1, MSG_PEEK) == 1;
        if (_open && first == TlsHandshakeByte) {
            _tls = SSL_new(context);
            _open = _tls && SSL_set_fd(_tls, socket) == 1 && _untilDeadline() && SSL_accept(_tls) == 1;
        }
    }

    ~Connection() override
    {
        if (_tls && _open)
            SSL_shutdown(_tls);
        SSL_free(_tls);
    }

    bool secure() const { return _tls != nullptr; }
    void cut() { _open = false; }

    bool is_readable() const override { return _open; }
    bool is_writable() const override { return _open; }
    socket_t socket() const override { return _socket; }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
        if (getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                        NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }
    void get_local_ip_and_port(std::string&, int&) const override {}

    ssize_t read(char* data, size_t size) override
    {
        if (!_open || !_untilDeadline())
            return -1;
        return _tls ? SSL_read(_tls, data, static_cast<int>(size)) : recv(_socket, data, size, 0);
    }

    ssize_t write(const char* data, size_t size) override
    {
        if (!_open)
            return -1;
        const ssize_t sent = _tls ? SSL_write(_tls, data, static_cast<int>(size)) : send(_socket, data, size, 0);
        return sent > 0 ? sent : -1;
    }

private:
    /// Lets the next receive wait only for what is left of the time; false once it is gone.
    bool _untilDeadline()
    {
        const auto left = _deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const timeval waiting = timevalOf(left);
        return setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &waiting, sizeof waiting) == 0;
    }

    int _socket;
    Clock::time_point _deadline;
    SSL* _tls = nullptr;
    bool _open = false;
};

/// The library gives a handler no way to its stream.
thread_local Connection* currentConnection = nullptr;

/// Set while a connection beyond the cap is handled, on the thread that accepts: it is closed unread.
thread_local bool refusing = false;

/// No pool to start, and a slowed request holds up no other, up to the cap.
class ThreadPerTask : public httplib::TaskQueue {
public:
    explicit ThreadPerTask(size_t cap) : _cap(cap) {}

    void enqueue(std::function<void()> task) override
    {
        _running.remove_if(
            [](auto& each) { return each.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        if (_running.size() >= _cap) {
            refusing = true;
            task();
            refusing = false;
            return;
        }
        _running.push_back(std::async(std::launch::async, std::move(task)));
    }

    void shutdown() override { _running.clear(); }

private:
    size_t _cap;
    std::list<std::future<void>> _running;
};

Request requestOf(const httplib::Request& in)
{
    Request request{.method = in.method, .target = in.target, .path = in.path, .body = in.body};
    request.secure = currentConnection->secure();
    request.peer = in.remote_addr;
    request.query.insert(in.params.begin(), in.params.end());
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>(in.headers.begin(), in.headers.end())) {
        std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
        request.headers.emplace(name, value);
    }
    return request;
}

} // namespace

class Listener::Server : public httplib::Server {
public:
    Server(const std::string& address, uint16_t wantedPort, const Certificate& certificate, ConnectionLimits limits)
        : _limits(limits)
    {
        if (!_tls || SSL_CTX_use_certificate_chain_file(_tls.get(), certificate.certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(_tls.get(), certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("cannot use the certificate " + certificate.certificateFile.string());
        SSL_CTX_set_min_proto_version(_tls.get(), TLS1_2_VERSION);

        new_task_queue = [this] { return new ThreadPerTask(_limits.connections); };
        set_payload_max_length(MaxBodyBytes);
        set_tcp_nodelay(true);
        // The default would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });

        port = wantedPort == 0 ? bind_to_any_port(address) : bind_to_port(address, wantedPort) ? wantedPort : -1;
        if (port < 0)
            throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(wantedPort));
        // The library's backlog of five would stall a burst of requests for a second.
        ::listen(svr_sock_, SOMAXCONN);
    }

    ~Server() override
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            for (const int socket : _sockets)
                ::shutdown(socket, SHUT_RDWR);
        }
        // stop() does nothing until the thread has got going.
        const int socket = svr_sock_.exchange(INVALID_SOCKET);
        ::shutdown(socket, SHUT_RDWR);
        if (_thread.joinable())
            _thread.join();
        close(socket);
    }

    void start(Listener::Handler handler)
    {
        const auto serve = [handler](const httplib::Request& in, httplib::Response& out) {
            Response response = handler(requestOf(in));
            if (response.status == Response::none().status)
                return currentConnection->cut();
            out.status = response.status;
            out.headers.insert(response.headers.begin(), response.headers.end());
            out.set_header("Content-Type", response.contentType);
            out.body = std::move(response.body);
        };
        Get(".*", serve);
        Post(".*", serve);
        _thread = std::thread([this] { listen_after_bind(); });
    }

    int port = 0;

private:
    bool process_and_close_socket(socket_t socket) override
    {
        if (!refusing && admit(socket)) {
            Connection connection(socket, _tls.get(), _limits.request);
            currentConnection = &connection;
            bool closed = false;
            process_request(connection, true, closed, nullptr);
            currentConnection = nullptr;
        }
        const std::lock_guard lock(_mutex);
        _sockets.erase(socket);
        return close(socket) == 0;
    }

    bool admit(int socket)
    {
        const std::lock_guard lock(_mutex);
        _sockets.insert(socket);
        return !_stopping;
    }

    ConnectionLimits _limits;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _tls{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
    std::mutex _mutex;
    std::set<int> _sockets;
    bool _stopping = false;
    std::thread _thread;
};

Listener::Listener(const std::string& address, uint16_t port, const Certificate& certificate, ConnectionLimits limits)
    : _server(std::make_unique<Server>(address, port, certificate, limits))
{
}

Listener::~Listener() = default;

uint16_t Listener::port() const
{
    return static_cast<uint16_t>(_server->port);
}

void Listener::start(Handler handler)
{
    _server->start(std::move(handler));
}

} // namespace server::http
