// Accepts HTTP connections on one port and hands each request to a function, on one of a few workers.
//
// The game addresses its web pages both with and without TLS under one host name, so the port speaks both and
// Request::secure tells which. A connection is served only while it has something to do: the workers wait on all of
// them at once, and one takes a connection when its bytes have come (of the TLS handshake too), runs the handler for a
// request that is whole and writes what the client takes, so that a silent or slow client holds no worker. A
// connection may carry one request after another. Each has a deadline for its request to arrive whole and one for
// lying idle between requests. The connections are capped in all: a new one beyond the cap takes the place of one that
// waits with nothing read, of the address that has the most, or is let in only to be refused. What one address may
// hold is its requests under way rather than its sockets, so that many players behind one address are all served
// while a client there that opens sockets and says nothing, or drips its requests, is the one that gives way: a
// request beyond the address's cap takes the place of the one of its requests that has been coming longest, which is
// refused, or is refused itself (503). Every refusal is answered, with a code of the game's error table, before its
// connection closes; and a connection closes after an answer only once the client has had time to read it.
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
    /// Open at once.
    size_t connections = 4096;
    /// Requests from one address under way at once: from a request's first byte to the end of its answer.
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
