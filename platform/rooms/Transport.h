// Reliable, ordered packets over UDP, for both ends. Nothing here blocks or paces itself by the wall clock, so both
// ends may be stepped as fast as the machine allows; only a link that stays silent for a whole minute is given up.
// An owner that keeps its own time can watch for a shorter silence with ping() and receivedBytes().
#pragma once

#include "platform/rooms/Hashtable.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

struct _ENetHost;
struct _ENetPeer;

namespace ExitGames::Photon {

class Transport {
public:
    /// Never used twice by one transport.
    using LinkId = uint64_t;

    struct Arrival {
        enum Kind { Opened, Packet, Closed };
        Kind kind;
        LinkId link;
        Common::ByteArray bytes;
        std::string from; ///< The other end's address, when it opened.
    };

    /// The one link of a transport made by dial().
    static constexpr LinkId kDialled = 1;

    /// Null when the address cannot be used. Port 0 takes a free one.
    static std::unique_ptr<Transport> listen(const std::string& host, uint16_t port, size_t maxLinks);
    /// Null when the host is unknown. The outcome arrives as Opened or Closed.
    static std::unique_ptr<Transport> dial(const std::string& host, uint16_t port);

    /// Closes every link.
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    uint16_t port() const;
    /// The socket that every arrival comes by, for a caller that sleeps until one does.
    int socket() const;
    /// No link is open, opening or closing: nothing is due until a datagram comes.
    bool quiet() const;

    std::optional<Arrival> poll();
    /// Queues a packet, which must not be empty, until flush() or poll(). Dropped when the link is not open.
    void send(LinkId link, std::span<const nByte> bytes);
    void flush();
    /// Asks the other end for an acknowledgement, which counts in receivedBytes() without being an arrival.
    void ping(LinkId link);
    /// Everything that has come in, acknowledgements and pings included.
    uint64_t receivedBytes() const;
    /// The other end gets everything sent so far, then Closed. This end hears no more of the link.
    void close(LinkId link);

private:
    explicit Transport(_ENetHost* host) : _host(host) {}

    LinkId _adopt(_ENetPeer* peer);
    std::optional<LinkId> _linkOf(const _ENetPeer* peer) const;
    Arrival _forget(LinkId link);

    _ENetHost* _host;
    std::map<LinkId, _ENetPeer*> _links;
    LinkId _nextLink = kDialled;
    bool _dialled = false;
};

} // namespace ExitGames::Photon
