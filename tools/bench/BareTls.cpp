// What the local server costs a read and a change on a kept connection against a bare TLS answerer of the bench's
// own: a loop that reads each request whole and writes back the very bytes of the server's answer to it, over the
// same TLS with the same certificate. So the figures say what the server adds to TLS and to the exchange of the bytes.
//
// Both run in this process, side by side. The answerer's cost is the work of its own thread; the server's is the
// process's work less that and the work of the thread that plays the player, so that neither the player's own TLS
// nor the time that the machine gives to others counts, and the server's own threads that tick meanwhile count for
// it alone. The server's threads and the answerer's run on one core and the player on another: this machine's cores
// run the same work at paces up to twice apart, and where the scheduler put each thread moved the answerer's figure
// from 19 to 44 µs and the ratio from 1.3 to 4 between runs.

#include "server/local/LocalServer.h"
#include "tools/bench/ApiPlayer.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using bench::Player;

/// Serves one connection at a time on a thread of its own, answering every request with the same bytes.
class BareAnswerer {
public:
    BareAnswerer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    {
        if (!_tls || SSL_CTX_use_certificate_chain_file(_tls.get(), certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(_tls.get(), key.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the bare answerer cannot use " + certificate.string());
        SSL_CTX_set_min_proto_version(_tls.get(), TLS1_2_VERSION);
        sockaddr_in address{.sin_family = AF_INET};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(_listening, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_listening, 16) != 0 ||
            getsockname(_listening, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the bare answerer cannot listen");
        port = ntohs(address.sin_port);
        _thread = std::jthread([this] { serve(); });
    }

    ~BareAnswerer()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            ::shutdown(_listening, SHUT_RDWR);
            if (_connection >= 0)
                ::shutdown(_connection, SHUT_RDWR);
        }
        _thread.join();
        close(_listening);
    }

    /// The seconds of its thread's work so far.
    double work() const
    {
        clockid_t clock{};
        timespec time{};
        pthread_getcpuclockid(_thread.native_handle(), &clock);
        clock_gettime(clock, &time);
        return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
    }

    void answerWith(std::string bytes)
    {
        const std::lock_guard lock(_mutex);
        _answer = std::move(bytes);
    }

    uint16_t port = 0;

private:
    void serve()
    {
        while (true) {
            const int connection = accept(_listening, nullptr, nullptr);
            if (connection < 0)
                return;
            {
                const std::lock_guard lock(_mutex);
                if (_stopping) {
                    close(connection);
                    return;
                }
                _connection = connection;
            }
            const int on = 1;
            setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            SSL* tls = SSL_new(_tls.get());
            SSL_set_fd(tls, connection);
            if (SSL_accept(tls) == 1)
                answerEach(tls);
            SSL_free(tls);
            const std::lock_guard lock(_mutex);
            close(std::exchange(_connection, -1));
        }
    }

    /// Until the client goes: reads a head and as much body as it declares, and answers.
    void answerEach(SSL* tls)
    {
        std::string input;
        char buffer[16 << 10];
        while (true) {
            const size_t headEnd = input.find("\r\n\r\n");
            if (headEnd != input.npos) {
                const size_t whole = headEnd + 4 + declaredLength(std::string_view(input).substr(0, headEnd));
                if (input.size() >= whole) {
                    input.erase(0, whole);
                    std::string answer;
                    {
                        const std::lock_guard lock(_mutex);
                        answer = _answer;
                    }
                    if (SSL_write(tls, answer.data(), int(answer.size())) <= 0)
                        return;
                    continue;
                }
            }
            const int got = SSL_read(tls, buffer, sizeof buffer);
            if (got <= 0)
                return;
            input.append(buffer, got);
        }
    }

    static size_t declaredLength(std::string_view head)
    {
        constexpr std::string_view Name = "\r\ncontent-length:";
        std::string lower(head);
        std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
        const size_t at = lower.find(Name);
        return at == lower.npos ? 0 : std::stoul(lower.substr(at + Name.size()));
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _tls{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
    int _listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::mutex _mutex;
    std::string _answer;
    int _connection = -1;
    bool _stopping = false;
    mutable std::jthread _thread;
};

/// The first two cores that this process may run on, or one twice if it has one.
std::pair<int, int> twoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core) {
            if (CPU_ISSET(core, &allowed))
                cores.push_back(core);
        }
    }
    if (cores.empty())
        return {-1, -1};
    return {cores.front(), cores.back()};
}

/// Keeps the calling thread, and the threads that it starts from now, to one core; none when `core` is -1.
void keepTo(int core)
{
    if (core < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof one, &one);
}

/// A request of the figure's, and the server's work and the bare answerer's for it at their best.
struct Side {
    const char* what;
    std::function<std::string()> body;
    const char* path;
};

/// The server's work for the request over the bare answerer's, each on a connection that it keeps, taking turns.
double overBare(const Side& side)
{
    const auto [playing, serving] = twoCores();
    keepTo(serving);
    const drive::ScratchFolder folder;
    server::LocalServer server({.dataFolder = folder.path, .randomSeed = 1});
    BareAnswerer bare(server.deployment().ca_file, std::filesystem::path(folder.path) / "key.pem");
    keepTo(playing);
    Player player(server);
    player.keepConnections(true);
    if (!player.begin())
        throw std::runtime_error("the measuring player could not begin");
    const std::string ownOrigin = server.deployment().api_protocol + server.deployment().api_host;
    const std::string bareOrigin = "https://127.0.0.1:" + std::to_string(bare.port);

    const auto send = [&] {
        if (player.post(side.path, side.body()) != 200)
            throw std::runtime_error(std::string(side.path) + " was not answered");
    };
    // One request to each first, on the connections that the rest then keep; the server answers first, so that the
    // bare answerer has its bytes.
    player.aimAt(ownOrigin);
    send();
    bare.answerWith(player.head() + player.body());
    player.aimAt(bareOrigin);
    send();
    const long connections = player.newConnections;

    // In a round the two take turns of a few requests each, so that both meet the machine at the same pace: this
    // machine's pace changes within the time of a round, and rounds of 200 requests each took their turns whole.
    constexpr int Requests = 200, Turn = 10;
    double fewest[2] = {1e9, 1e9}, bareEach = 0;
    const auto round = [&] {
        double spent[2] = {0, 0};
        for (int turn = 0; turn < Requests / Turn; ++turn) {
            for (const bool ours : {true, false}) {
                player.aimAt(ours ? ownOrigin : bareOrigin);
                const double process = bench::processWork(), own = bench::threadWork(), bares = bare.work();
                for (int request = 0; request < Turn; ++request)
                    send();
                const double bareWork = bare.work() - bares;
                spent[ours] +=
                    ours ? (bench::processWork() - process) - (bench::threadWork() - own) - bareWork : bareWork;
            }
        }
        if (player.newConnections != connections)
            throw std::runtime_error("the measuring player did not keep its two connections");
        for (const bool ours : {true, false})
            fewest[ours] = std::min(fewest[ours], spent[ours] / Requests);
        bareEach = spent[false] / Requests;
        return spent[true] / Requests;
    };
    const double ratio = bench::ratioOf(round, [&] { return bareEach; });
    std::fprintf(stderr,
                 "%s on a kept connection: %.0f µs of the server's work, %.0f µs of a bare TLS answerer's: %.2f\n",
                 side.what, fewest[true] * 1e6, fewest[false] * 1e6, ratio);
    return ratio;
}

const bench::Figure keptRead("server_kept_read_work_over_a_bare_tls_answerers", 2, [] {
    return overBare({"a read of the settings", [] { return std::string("{}"); }, "/user/settings/get"});
});

const bench::Figure change("server_change_work_over_a_bare_tls_answerers", 5, [] {
    bool on = false;
    return overBare({"a change of the settings",
                     [on]() mutable {
                         on = !on;
                         return std::string(R"({"setting":{"personal_chat_active":)") + (on ? "true" : "false") +
                                R"(,"guild_chat_active":false}})";
                     },
                     "/user/settings/update"});
});

} // namespace
