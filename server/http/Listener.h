// Accepts HTTP connections on one port and hands each request to a function, on a thread of its own.
//
// The game addresses its web pages both with and without TLS under one host name, so the port speaks both and
// Request::secure tells which. A connection carries one request: none is left idling when the server stops.
// The connections are capped, and each has a deadline for its request to arrive whole, so that a flood of idle or
// slow sockets holds a few threads for a few seconds; a connection beyond the cap is closed at once.
#pragma once

#include "server/http/Message.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace server::http {

struct Certificate;

struct ConnectionLimits {
    size_t connections = 64;
    /// From the connection to the end of its request's body, and for writing the answer.
    std::chrono::milliseconds request = std::chrono::seconds(10);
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
