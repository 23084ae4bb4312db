#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

namespace engine {

/// One finger, the same object from began to ended. The mouse is finger 0.
class Touch : public Object {
public:
    Touch(int id, Vec2 location) : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }

    /// Window coordinates, y up.
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    /// Turns the event being dispatched into a cancellation for the claimers that have not had it yet.
    void cancelForLaterListeners() { _cancelling = true; }

private:
    friend class EventDispatcher;

    int _id;
    Vec2 _start, _previous, _location;
    bool _cancelling = false;
};

} // namespace engine
