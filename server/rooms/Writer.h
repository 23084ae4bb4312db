// The game server's writes that the rooms hand on, so that a tick never waits for the store's writers: one thread makes
// them in the order in which they were handed, and each one's answer comes back to the room thread in a later update,
// in that order too. What depends on a write (a room that opens under its name, a player told of a start or an end)
// waits for its answer, so that the player's next request to the game server already finds it.
#pragma once

#include "server/rooms/RoomBackend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace server::rooms {

class Writer {
public:
    /// False when the game server did not make the write.
    using Write = std::function<bool(RoomBackend&)>;
    using Answer = std::function<void(bool written)>;
    /// Whoever waits for the answer; it is not answered once it has gone.
    using Owner = std::weak_ptr<const void>;
    /// What an owner holds for as long as it waits for answers.
    static std::shared_ptr<const void> lifetime() { return std::make_shared<const int>(0); }

    /// Without start() it has no thread, and each answer() makes the writes in hand first, on the caller's thread.
    explicit Writer(RoomBackend& backend) : _backend(backend) {}
    Writer(const Writer&) = delete;
    ~Writer() { finish(); }

    /// Makes the writes from now on on a thread of its own.
    void start();
    /// Makes every write in hand, forgets their answers and ends the thread: a server that stops loses none of them.
    void finish();

    /// From the room thread. A write that throws is not made. An empty answer is heard by nobody.
    void hand(Owner owner, Write write, Answer answer);
    /// From the room thread: the answers of the writes made since the last time, in the order they were handed.
    void answer();
    /// Until every write handed so far has been made, or `patience` has passed. False then.
    bool await(std::chrono::milliseconds patience);
    /// Nothing is in hand, being made or waiting to be answered.
    bool idle();

private:
    struct Errand {
        Owner owner;
        Write write;
        Answer answer;
        bool written = false;
    };

    void _run(std::stop_token stop);
    bool _make(const Write& write);
    void _makeAll();

    RoomBackend& _backend;
    std::mutex _mutex;
    std::condition_variable_any _handed;
    std::condition_variable _made;
    std::deque<Errand> _waiting;
    /// One is being made.
    bool _busy = false;
    std::deque<Errand> _answers;
    std::jthread _thread;
};

} // namespace server::rooms
