// Typed signals. Slots run in order of connection and may connect, disconnect and emit while they run.
//
// A slot connected during an emission first runs in the next outermost one; a slot disconnected during an emission is
// not called again. Any thread may connect and disconnect; one thread emits.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zadurodi {
namespace Details::SignalsAndSlots {

/// The slots of one signal. It does not know their type, so all signatures share its code.
class SignalBody {
public:
    using Slot = std::shared_ptr<void>;

    void Connect(Slot slot);
    void Disconnect(const Slot& slot);
    bool Holds(const Slot& slot) const;
    /// A `std::exception` from a slot ends the emission and reaches the emitter as a plain one.
    void Emit(const std::function<void(void* slot)>& call);

private:
    class Emission;

    mutable std::mutex _mutex;
    std::vector<Slot> _active; ///< Null where a slot was disconnected during an emission.
    std::vector<Slot> _pending;
    int _depth = 0;
};

/// Keeps neither the signal nor the slot alive.
struct ConnectionBody {
    std::weak_ptr<SignalBody> signal;
    std::weak_ptr<void> slot;

    void Disconnect() const;
    bool IsValid() const;
};

} // namespace Details::SignalsAndSlots

/// Copies refer to the same slot. Destroying one does not disconnect.
class EventConnection {
public:
    EventConnection() = default;
    explicit EventConnection(Details::SignalsAndSlots::ConnectionBody body) : _body(std::move(body)) {}
    EventConnection(const EventConnection&) = default;
    EventConnection(EventConnection&& other) noexcept : _body(std::exchange(other._body, std::nullopt)) {}
    /// Copying an empty connection leaves this one as it is.
    EventConnection& operator=(const EventConnection& other);
    EventConnection& operator=(EventConnection&& other) noexcept;

    void disconnect();
    explicit operator bool() const { return _body && _body->IsValid(); }

private:
    std::optional<Details::SignalsAndSlots::ConnectionBody> _body;
};

/// Disconnects when it is destroyed or assigned to.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(EventConnection connection) : _connection(std::move(connection)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection other) noexcept;
    ~ScopedConnection() { disconnect(); }

    void disconnect() { _connection.disconnect(); }

private:
    EventConnection _connection;
};

template <class Signature>
class Signal;

/// Copies share their slots.
template <class... Arguments>
class Signal<void(Arguments...)> {
public:
    using Function = std::function<void(Arguments...)>;

    EventConnection connect(Function function)
    {
        const std::shared_ptr<void> slot = std::make_shared<Function>(std::move(function));
        _body->Connect(slot);
        return EventConnection({_body, slot});
    }

    void operator()(Arguments... arguments) const
    {
        // A slot may destroy the signal's owner.
        const auto body = _body;
        body->Emit([&](void* slot) { (*static_cast<Function*>(slot))(arguments...); });
    }

private:
    using Body = Details::SignalsAndSlots::SignalBody;
    std::shared_ptr<Body> _body = std::make_shared<Body>();
};

template <class Signature>
class QueuedSignal;

/// Collects arguments from any thread and emits them when the main thread flushes.
template <class... Arguments>
class QueuedSignal<void(Arguments...)> {
public:
    EventConnection connect(std::function<void(Arguments...)> function) { return _signal.connect(std::move(function)); }

    void enqueue(Arguments... arguments)
    {
        const std::lock_guard lock(_mutex);
        _queue.emplace_back(arguments...);
    }

    void flush()
    {
        std::unique_lock lock(_mutex);
        auto taken = std::exchange(_queue, {});
        lock.unlock();
        for (auto& arguments : taken)
            std::apply(_signal, arguments);
    }

private:
    Signal<void(Arguments...)> _signal;
    std::mutex _mutex;
    std::vector<std::tuple<std::decay_t<Arguments>...>> _queue;
};

} // namespace zadurodi
