#pragma once

#include <functional>
#include <map>

namespace server::rooms {

/// Steps that wait for game time. A step may add further steps, or clear the agenda.
class Agenda {
public:
    void after(float seconds, std::function<void()> step) { _steps.emplace(_now + seconds, std::move(step)); }
    void clear() { _steps.clear(); }

    void update(float dt)
    {
        _now += dt;
        // Strictly earlier, so that a step without delay waits for the next update and cannot loop.
        while (!_steps.empty() && _steps.begin()->first < _now)
            _steps.extract(_steps.begin()).mapped()();
    }

private:
    double _now = 0;
    std::multimap<double, std::function<void()>> _steps;
};

} // namespace server::rooms
