// The nine states of the connection to the room service, and who hears of their changes.
#pragma once

#include <vector>

namespace QVN::Photon {

enum class State { Initialized, Connecting, Connected, Joining, Joined, Leaving, Left, Disconnecting, Disconnected };

class NetworkLogicListener {
public:
    virtual ~NetworkLogicListener() = default;
    virtual void stateUpdate(State state) = 0;
    virtual void stateErrorUpdate(int /*errorCode*/) {}
};

class StateAccessor {
public:
    State getState() const { return _state; }
    /// The listener must stay for as long as the state changes.
    void registerForStateUpdates(NetworkLogicListener* listener) { _listeners.push_back(listener); }

    /// Reports the state even when it is the same as before.
    void setState(State state)
    {
        _state = state;
        for (NetworkLogicListener* listener : std::vector(_listeners))
            listener->stateUpdate(state);
    }

    void dispatchStateError(int errorCode) const
    {
        for (NetworkLogicListener* listener : std::vector(_listeners))
            listener->stateErrorUpdate(errorCode);
    }

private:
    State _state = State::Initialized;
    std::vector<NetworkLogicListener*> _listeners;
};

} // namespace QVN::Photon
