// Accepts HTTP connections on one port and hands each request to a function, on one of a few workers.
//
// The game addresses its web pages both with and without TLS under one host name, so the port speaks both and
// Request::secure tells which. A connection is served only while it has something to do: the workers wait on all of
// them at once, and one takes a connection when its bytes have come (of the TLS handshake too), runs the handler for a
// request that is whole and writes what the client takes, so that a silent or slow client holds no worker. A
// connection may carry one request after another. Each has a deadline for its request to arrive whole and one for
// lying idle between requests; the connections are capped in all and for each address, and a new one beyond a cap
// takes the place of the one of them that has been waiting longest with nothing read, or is closed at once.
#pragma once

#include "server/http/Message.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace server::http {

struct Certificate;

struct ConnectionLimits {
    /// The threads that read, serve and write: as many requests as this are handled at once.
    size_t workers = 32;
    /// Open at once, in all and from one address.
    size_t connections = 4096;
    size_t perAddress = 64;
    /// From the connection, or from the first byte of a following request, to the end of the request's body; and
    /// for writing the answer.
    std::chrono::milliseconds request = std::chrono::seconds(10);
    /// From an answer to the first byte of the next request on the same connection.
    std::chrono::milliseconds idle = std::chrono::seconds(15);
};

class Listener {
public:
    using Handler = std::function<Response(const Request&)>;

    /// Takes the port, a free one for 0. Throws std::runtime_error when it cannot.
    Listener(const std::string& address, uint16_t port, const Certificate& certificate, ConnectionLimits limits = {});

    /// Cuts the open connections and waits for their handlers.
    ~Listener();

    uint16_t port() const;
    void start(Handler handler);

private:
    class Server;
    std::unique_ptr<Server> _server;
};

} // namespace server::http
