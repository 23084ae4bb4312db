/*
 * Settles under one mutex what becomes of an arriving request: it is counted, held back for the
 * delay, then let through or handed a fault. Being down comes before the listed faults, which are
 * tried in the order they were added.
 */
#include "server/local/Faults.h"

namespace server {

namespace {

/// Bounds the memory that a stranger's requests can take.
constexpr size_t MaxCountedPaths = 4096;

} // namespace

std::optional<LocalServer::Fault> Faults::admit(const http::Request& request)
{
    const std::string& path = request.path;
    std::unique_lock lock(_mutex);
    // Once 4096 paths are held, a new one goes uncounted, while those already known still count
    // up.
    if (_arrivals.size() < MaxCountedPaths || _arrivals.contains(path))
        ++_arrivals[path];
    if (_delay.count() > 0) {
        const auto arrived = std::chrono::steady_clock::now();
        // The end is worked out from the arrival on each pass, so when a delay of 500 ms is cut to
        // 100 ms, a request that has waited 200 ms goes on at once. The wait gives up the mutex
        // meanwhile.
        while (std::chrono::steady_clock::now() < arrived + _delay)
            _delayChanged.wait_until(lock, arrived + _delay);
    }

    if (_down)
        return LocalServer::Fault();
    for (LocalServer::Fault& fault : _faults) {
        if (fault.times == 0 || path.find(fault.path) == path.npos || (fault.when && !fault.when(path, request.body)))
            continue;
        if (fault.times > 0)
            --fault.times;
        if (fault.struck)
            fault.struck(request);
        return fault;
    }
    return std::nullopt;
}

void Faults::setDown(bool down)
{
    const std::lock_guard lock(_mutex);
    _down = down;
}

bool Faults::isDown() const
{
    const std::lock_guard lock(_mutex);
    return _down;
}

void Faults::setDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(_mutex);
    _delay = delay;
    _delayChanged.notify_all();
}

void Faults::add(LocalServer::Fault fault)
{
    const std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void Faults::clear()
{
    const std::lock_guard lock(_mutex);
    _faults.clear();
}

size_t Faults::requestCount(const std::string& path) const
{
    const std::lock_guard lock(_mutex);
    size_t total = 0;
    for (const auto& [arrivedPath, count] : _arrivals)
        total += arrivedPath.find(path) == path.npos ? 0 : count;
    return total;
}

} // namespace server
