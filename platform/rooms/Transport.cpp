#include "platform/rooms/Transport.h"

#include <algorithm>

#include <enet/enet.h>

// An empty packet says goodbye. ENet's own disconnect would discard packets that have arrived but are not yet read.
namespace ExitGames::Photon {
namespace {

constexpr size_t kChannels = 1;
constexpr size_t kMaxPacketSize = 64 * 1024;
constexpr size_t kMaxUnreadBytes = 1024 * 1024;
// Long, because a client does not service its link between screens.
constexpr enet_uint32 kSilenceLimitMs = 60'000;

std::optional<ENetAddress> resolve(const std::string& host, uint16_t port)
{
    static const bool initialised = enet_initialize() == 0;
    ENetAddress address{ENET_HOST_ANY, port};
    if (!initialised || enet_address_set_host(&address, host.c_str()) != 0)
        return std::nullopt;
    return address;
}

ENetHost* createHost(const ENetAddress* address, size_t maxLinks)
{
    ENetHost* host = enet_host_create(address, maxLinks, kChannels, 0, 0);
    if (host) {
        host->maximumPacketSize = kMaxPacketSize;
        host->maximumWaitingData = kMaxUnreadBytes;
    }
    return host;
}

std::string addressOf(const ENetAddress& address)
{
    char text[64] = {};
    return enet_address_get_host_ip(&address, text, sizeof text) == 0 ? text : "";
}

void queue(ENetPeer* peer, std::span<const nByte> bytes)
{
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

} // namespace

std::unique_ptr<Transport> Transport::listen(const std::string& host, uint16_t port, size_t maxLinks)
{
    const auto address = resolve(host, port);
    ENetHost* created = address ? createHost(&*address, maxLinks) : nullptr;
    return std::unique_ptr<Transport>(created ? new Transport(created) : nullptr);
}

std::unique_ptr<Transport> Transport::dial(const std::string& host, uint16_t port)
{
    const auto address = resolve(host, port);
    ENetHost* created = address ? createHost(nullptr, 1) : nullptr;
    if (!created)
        return nullptr;
    std::unique_ptr<Transport> transport(new Transport(created));
    transport->_dialled = true;

    // A connected socket hears at once that nobody listens on the port.
    ENetPeer* peer = enet_host_connect(created, &*address, kChannels, 0);
    if (!peer || enet_socket_connect(created->socket, &*address) != 0)
        return nullptr;
    transport->_adopt(peer);
    transport->flush();
    return transport;
}

Transport::~Transport()
{
    while (!_links.empty())
        close(_links.begin()->first);
    enet_host_destroy(_host);
}

uint16_t Transport::port() const
{
    ENetAddress address{};
    enet_socket_get_address(_host->socket, &address);
    return address.port;
}

int Transport::socket() const
{
    return _host->socket;
}

bool Transport::quiet() const
{
    // A peer that ENet still greets or says goodbye to is no link yet, or no longer, but is resent to on its clock.
    return _links.empty() && std::all_of(_host->peers, _host->peers + _host->peerCount, [](const ENetPeer& peer) {
               return peer.state == ENET_PEER_STATE_DISCONNECTED;
           });
}

std::optional<Transport::Arrival> Transport::poll()
{
    ENetEvent event;
    int result = 0;
    while ((result = enet_host_service(_host, &event, 0)) > 0) {
        const auto link = _linkOf(event.peer);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // A late answer means that the other end is busy, not that the line is full. The handshake compares this
            // value, so it cannot be set earlier.
            event.peer->packetThrottleDeceleration = 0;
            return Arrival{Arrival::Opened, link ? *link : _adopt(event.peer), {}, addressOf(event.peer->address)};
        }

        Common::ByteArray bytes;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
        }
        if (link)
            return bytes.empty() ? _forget(*link) : Arrival{Arrival::Packet, *link, std::move(bytes)};
    }
    if (result < 0 && _dialled && !_links.empty())
        return _forget(kDialled);
    return std::nullopt;
}

void Transport::send(LinkId link, std::span<const nByte> bytes)
{
    if (const auto found = _links.find(link); found != _links.end() && !bytes.empty())
        queue(found->second, bytes);
}

void Transport::flush()
{
    enet_host_flush(_host);
}

void Transport::ping(LinkId link)
{
    if (const auto found = _links.find(link); found != _links.end()) {
        enet_peer_ping(found->second);
        flush();
    }
}

uint64_t Transport::receivedBytes() const
{
    return _host->totalReceivedData;
}

void Transport::close(LinkId link)
{
    const auto found = _links.find(link);
    if (found == _links.end())
        return;
    if (found->second->state == ENET_PEER_STATE_CONNECTED) {
        queue(found->second, {});
        flush();
    } else {
        enet_peer_disconnect_now(found->second, 0);
    }
    _forget(link);
}

Transport::LinkId Transport::_adopt(ENetPeer* peer)
{
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, kSilenceLimitMs, kSilenceLimitMs);
    // Kept on the peer, so that a host with thousands of links finds each at once.
    peer->data = reinterpret_cast<void*>(uintptr_t(_nextLink));
    _links[_nextLink] = peer;
    return _nextLink++;
}

std::optional<Transport::LinkId> Transport::_linkOf(const ENetPeer* peer) const
{
    const auto link = LinkId(reinterpret_cast<uintptr_t>(peer->data));
    const auto found = _links.find(link);
    return found != _links.end() && found->second == peer ? std::optional(link) : std::nullopt;
}

Transport::Arrival Transport::_forget(LinkId link)
{
    ENetPeer* peer = _links.extract(link).mapped();
    peer->data = nullptr;
    enet_peer_reset(peer);
    return {Arrival::Closed, link};
}

} // namespace ExitGames::Photon
