// The one registry of the process-wide objects, from the engine's files up to the game's singletons.
//
// A process that plays several games in a row, as the tests do, puts each of them back as a new process would find it
// before the next game. The game itself plays one game a process and never does.
#pragma once

#include <functional>
#include <type_traits>

namespace engine {

/// The resets of the process-wide objects made so far, in the order that they were made.
///
/// An object is put back by its own `forgetTheGame()` where it has one, and otherwise by assigning it anew; an object
/// that keeps files also has `openTheFolder()`, which opens them in the folder that the next game has been given.
class ProcessReset {
public:
    /// Registers `object`; thread-safe. Returns it.
    template <class T>
    static T& add(T& object)
    {
        std::function<void()> open;
        if constexpr (requires { object.openTheFolder(); })
            open = [&object] { object.openTheFolder(); };
        add([&object] { forget(object); }, std::move(open));
        return object;
    }

    // For tests alone: on the main thread, with no game under way.

    /// Each object forgets the earlier game.
    static void forgetTheGame();
    /// Once the next game's folder is set.
    static void openTheFolder();

private:
    template <class T>
    static void forget(T& object)
    {
        if constexpr (requires { object.forgetTheGame(); })
            object.forgetTheGame();
        else if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
            object = T();
        else
            static_assert(sizeof(T) == 0,
                          "a process-wide object that cannot be assigned anew says how it forgets a game");
    }
    static void add(std::function<void()> forget, std::function<void()> open);
};

} // namespace engine
