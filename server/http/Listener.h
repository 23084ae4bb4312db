// Accepts HTTP connections on one port and hands each request to a function, on a thread of its own.
//
// The game addresses its web pages both with and without TLS under one host name, so the port speaks both and
// Request::secure tells which. A connection carries one request: none is left idling when the server stops.
#pragma once

#include "server/http/Message.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace server::http {

struct Certificate;

class Listener {
public:
    using Handler = std::function<Response(const Request&)>;

    /// Takes the port, a free one for 0. Throws std::runtime_error when it cannot.
    Listener(const std::string& address, uint16_t port, const Certificate& certificate);

    /// Cuts the open connections and waits for their handlers.
    ~Listener();

    uint16_t port() const;
    void start(Handler handler);

private:
    class Server;
    std::unique_ptr<Server> _server;
};

} // namespace server::http
