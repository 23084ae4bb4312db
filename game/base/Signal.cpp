/*
 * Stores slots as untyped shared pointers and calls them through a function that the typed signal
 * supplies. New slots wait in a pending list, which the outermost emission appends to the active
 * one before walking it. Disconnecting blanks active entries instead of removing them, and the
 * outermost emission sweeps out the blanks when it ends. The mutex guards both lists but is not
 * held while a slot runs, so slots may connect, disconnect and emit.
 */
#include "game/base/Signal.h"

#include "game/base/Noncopyable.h"

#include <algorithm>
#include <exception>

namespace zadurodi {
namespace Details::SignalsAndSlots {

constexpr int MaxDepth = 0xFFFF;

/// Only the outermost emission changes the length of the active list, so that all of them can walk it by index.
class SignalBody::Emission : Noncopyable {
public:
    explicit Emission(SignalBody& body) : _body(body)
    {
        const std::lock_guard lock(_body._mutex);
        // A nested emission takes in nothing new: a slot connected at depth 1 waits even if the
        // signal is emitted again at depth 2.
        if (_body._depth++ > 0)
            return;
        _body._active.insert(_body._active.end(), _body._pending.begin(), _body._pending.end());
        _body._pending.clear();
    }

    ~Emission()
    {
        const std::lock_guard lock(_body._mutex);
        if (--_body._depth == 0)
            std::erase(_body._active, nullptr);
    }

    // The returned copy keeps the slot alive while it runs, even if it disconnects itself.
    Slot slotAt(size_t index) const
    {
        const std::lock_guard lock(_body._mutex);
        return _body._active[index];
    }

private:
    SignalBody& _body;
};

void SignalBody::Connect(Slot slot)
{
    const std::lock_guard lock(_mutex);
    _pending.push_back(std::move(slot));
}

void SignalBody::Disconnect(const Slot& slot)
{
    const std::lock_guard lock(_mutex);
    std::erase(_pending, slot);
    std::ranges::replace(_active, slot, Slot());
}

bool SignalBody::Holds(const Slot& slot) const
{
    const std::lock_guard lock(_mutex);
    return std::ranges::count(_active, slot) > 0 || std::ranges::count(_pending, slot) > 0;
}

void SignalBody::Emit(const std::function<void(void*)>& call)
{
    if (_depth >= MaxDepth)
        return;
    const Emission emission(*this);
    try {
        for (size_t index = 0; index < _active.size(); ++index) {
            if (const Slot slot = emission.slotAt(index))
                call(slot.get());
        }
    } catch (const std::exception&) {
        throw std::exception();
    }
}

void ConnectionBody::Disconnect() const
{
    const auto body = signal.lock();
    // Held here so that the slot's captures are destroyed after the body's mutex is free; they may
    // disconnect too.
    const auto function = slot.lock();
    if (body && function)
        body->Disconnect(function);
}

bool ConnectionBody::IsValid() const
{
    const auto body = signal.lock();
    const auto function = slot.lock();
    // A running emission can keep a disconnected slot alive, so the lists decide.
    return body && function && body->Holds(function);
}

} // namespace Details::SignalsAndSlots

EventConnection& EventConnection::operator=(const EventConnection& other)
{
    if (other._body)
        _body = other._body;
    return *this;
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    _body = std::exchange(other._body, std::nullopt);
    return *this;
}

void EventConnection::disconnect()
{
    if (const auto body = std::exchange(_body, std::nullopt))
        body->Disconnect();
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection other) noexcept
{
    disconnect();
    _connection = std::move(other._connection);
    return *this;
}

} // namespace zadurodi
