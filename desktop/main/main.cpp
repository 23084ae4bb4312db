// vezu: the game in a window.
#include "desktop/Installation.h"
#include "game/app/GameApplication.h"

#include <iostream>
#include <stdexcept>

namespace {

desktop::Installation::Options parseArguments(int count, char** arguments)
{
    desktop::Installation::Options options;
    for (int i = 1; i < count; i += 2) {
        const std::string option = arguments[i];
        if ((option != "--data" && option != "--join") || i + 1 == count)
            throw std::runtime_error("cannot use '" + option + "' (usage: vezu [--data DIR] [--join FILE])");
        // An empty value would quietly mean the default folder, or a server of the player's own.
        if (*arguments[i + 1] == '\0')
            throw std::runtime_error(option + " needs a value");
        (option == "--data" ? options.dataFolder : options.joinFile) = arguments[i + 1];
    }
    return options;
}

} // namespace

int main(int count, char** arguments)
{
    try {
        const desktop::Installation installation(parseArguments(count, arguments));
        return QVN::GameApplication().run();
    } catch (const std::exception& error) {
        std::cerr << "vezu: " << error.what() << '\n';
        return 2;
    }
}
