#include "server/rooms/RoomService.h"

#include "platform/rooms/Transport.h"
#include "server/rooms/Switchboard.h"

#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace server {

using namespace ExitGames::Photon;

namespace {

/// Beyond the pool and the strangers beside it, so that a link over their bounds is refused at once rather than never
/// answered.
constexpr size_t kSpareLinks = 64;
/// Taken from the transport and not yet handled. Past them a flood waits in the socket, which may drop some of it.
constexpr size_t kMostArrivalsWaiting = 4096;
/// A flood must not keep the battles from moving, nor a crowd whose greetings and rooms each wait on the game server:
/// past the first few, what is left once an update has spent this long on arrivals waits for the next.
constexpr int kArrivalsEachUpdate = 32;
constexpr auto kArrivalsTime = std::chrono::milliseconds(20);
/// How long an update waits for the writes in hand, when it waits at all.
constexpr auto kWritesPatience = std::chrono::seconds(5);

} // namespace

struct RoomService::Impl {
    RoomBackend& backend;
    const rooms::BattleMasters masters;
    const uint32_t seed;
    RoomSettings settings;
    rooms::Writer writer{backend};

    std::mutex mutex;
    std::unique_ptr<Transport> transport;
    std::optional<rooms::Switchboard> board;

    std::mutex listMutex;
    RoomList list = std::make_shared<const std::vector<RoomInfo>>();

    std::deque<Transport::Arrival> arrived;
    /// Set by wake(), read by the await() that it ends.
    const int wakes = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    void receive()
    {
        // Whatever has come is read at once, so that the socket is drained in every update however long the
        // switchboard takes: a datagram that overflows it is lost, and a client's goodbye is sent only once, so that
        // a hunter's ended links would hold its places until they time out.
        while (arrived.size() < kMostArrivalsWaiting) {
            auto arrival = transport->poll();
            if (!arrival)
                break;
            arrived.push_back(std::move(*arrival));
        }
        const auto until = std::chrono::steady_clock::now() + kArrivalsTime;
        for (int count = 0; !arrived.empty(); ++count) {
            if (count >= kArrivalsEachUpdate && std::chrono::steady_clock::now() >= until)
                return;
            const Transport::Arrival arrival = std::move(arrived.front());
            arrived.pop_front();
            if (arrival.kind == Transport::Arrival::Opened)
                board->opened(arrival.link, arrival.from);
            else if (arrival.kind == Transport::Arrival::Closed)
                board->closed(arrival.link);
            else if (const auto message = decode(arrival.bytes);
                     message && holds_alternative<OperationRequest>(*message))
                board->received(arrival.link, std::get<OperationRequest>(*message));
        }
    }

    void deliver()
    {
        for (const auto& [link, message, bytes] : board->takeDeliveries()) {
            if (bytes)
                transport->send(link, *bytes);
            else if (message)
                transport->send(link, encode(*message));
            else
                transport->close(link);
        }
        transport->flush();
    }

    void publish(std::vector<RoomInfo> rooms)
    {
        auto published = std::make_shared<const std::vector<RoomInfo>>(std::move(rooms));
        const std::lock_guard lock(listMutex);
        list = std::move(published);
    }
};

RoomService::RoomService(RoomBackend& backend, const std::filesystem::path& mastersFolder, uint32_t seed,
                         RoomSettings settings)
    : _impl(new Impl{backend, rooms::BattleMasters::load(mastersFolder), seed, settings})
{
}

RoomService::~RoomService()
{
    stop();
    close(_impl->wakes);
}

uint16_t RoomService::start(const std::string& host, uint16_t port)
{
    stop();
    const std::lock_guard lock(_impl->mutex);
    _impl->transport = Transport::listen(host, port, _impl->settings.links + _impl->settings.strangers + kSpareLinks);
    if (!_impl->transport)
        throw std::runtime_error("the rooms cannot listen on " + host + ":" + std::to_string(port));
    _impl->writer.start();
    _impl->board.emplace(rooms::RoomServices{_impl->backend, _impl->masters, _impl->settings, _impl->writer},
                         _impl->seed);
    _impl->backend.settleUnfinishedDuels();
    return _impl->transport->port();
}

void RoomService::stop()
{
    // A thread that sleeps on the socket that goes looks again.
    wake();
    const std::lock_guard lock(_impl->mutex);
    // What the rooms handed on is written before they go, though nobody is left to be told.
    _impl->writer.finish();
    _impl->transport.reset();
    _impl->arrived.clear();
    _impl->board.reset();
    _impl->publish({});
}

void RoomService::update(float dt)
{
    const std::lock_guard lock(_impl->mutex);
    if (!_impl->transport)
        return;
    if (_impl->settings.updatesAwaitWrites)
        _impl->writer.await(kWritesPatience);
    _impl->receive();
    _impl->board->update(dt);
    // The list comes first: a player who hears of a room may ask the game server about it at once.
    _impl->publish(_impl->board->rooms());
    _impl->deliver();
}

bool RoomService::await()
{
    int socket = -1;
    {
        const std::lock_guard lock(_impl->mutex);
        if (!_impl->transport || !_impl->transport->quiet() || !_impl->board->idle() || !_impl->arrived.empty() ||
            !_impl->writer.idle())
            return false;
        socket = _impl->transport->socket();
    }
    // A datagram that came since the look above is in the socket, and wakes the poll at once.
    pollfd waits[] = {{.fd = socket, .events = POLLIN}, {.fd = _impl->wakes, .events = POLLIN}};
    while (poll(waits, 2, -1) < 0 && errno == EINTR) {
    }
    uint64_t woken = 0;
    [[maybe_unused]] const auto got = read(_impl->wakes, &woken, sizeof woken);
    return true;
}

void RoomService::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(_impl->wakes, &one, sizeof one);
}

void RoomService::setDeveloperMode(bool on)
{
    const std::lock_guard lock(_impl->mutex);
    _impl->settings.developerMode = on;
}

RoomList RoomService::rooms() const
{
    const std::lock_guard lock(_impl->listMutex);
    return _impl->list;
}

} // namespace server
