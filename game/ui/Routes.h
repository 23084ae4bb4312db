// The ways to screens that lie above their caller or across a cycle. The caller asks here; app/RouteTable.cpp answers.
//
// A route without an answer logs and gives null, which the director and the sub-director take as "stay on this screen".
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace QVN {

class SubDirector;
class SubScene;

namespace Routes {

void logUnanswered(std::string_view route);

template <class Signature>
class Route;

template <class Result, class... Arguments>
class Route<Result(Arguments...)> {
public:
    explicit Route(std::string_view name) : _name(name) {}

    void operator=(std::function<Result(Arguments...)> answer) { _answer = std::move(answer); }

    Result operator()(Arguments... arguments) const
    {
        if (_answer)
            return _answer(std::forward<Arguments>(arguments)...);
        logUnanswered(_name);
        return Result();
    }

private:
    std::string_view _name;
    std::function<Result(Arguments...)> _answer;
};

/// Makes an engine scene, for the director's replace or push.
template <class... Arguments>
using ToScene = Route<engine::Scene*(Arguments...)>;
/// Makes a sub-scene for the given sub-director to push.
template <class... Arguments>
using ToSubScene = Route<SubScene*(SubDirector*, Arguments...)>;

// Start-up
inline ToScene<> splash{"splash"};

// The footer's menus
inline ToScene<> home{"home"};

} // namespace Routes
} // namespace QVN
