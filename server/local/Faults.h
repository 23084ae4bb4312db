// What a test does to the network: delays, cut connections and replaced answers.
#pragma once

#include "server/http/Listener.h"
#include "server/local/LocalServer.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace server {

class Faults {
public:
    /// Serves the request through `handler`, unless a fault strikes it. The handler is called as it is given, and
    /// not through a std::function made of it for each request.
    template <class Handler>
    http::Response pass(const http::Request& request, Handler&& handler)
    {
        const auto fault = admit(request);
        if (!fault)
            return handler(request);
        if (fault->served)
            handler(request);
        return {.status = fault->status, .body = fault->body};
    }

    void setDown(bool down);
    bool isDown() const;
    void setDelay(std::chrono::milliseconds delay);
    void add(LocalServer::Fault fault);
    void clear();
    size_t requestCount(const std::string& path) const;

private:
    std::optional<LocalServer::Fault> admit(const http::Request& request);

    mutable std::mutex _mutex;
    std::condition_variable _delayChanged;
    std::chrono::milliseconds _delay{0};
    bool _down = false;
    std::vector<LocalServer::Fault> _faults;
    std::map<std::string, size_t> _arrivals;
};

} // namespace server
