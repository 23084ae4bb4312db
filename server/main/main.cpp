// vezu-server: the local server on its own, until it is interrupted.

#include "server/api/Router.h"
#include "server/local/LocalServer.h"

#include <csignal>
#include <iostream>
#include <limits>
#include <span>

namespace {

constexpr const char* Usage =
    "usage: vezu-server --data DIR [--content DIR] [--host ADDRESS] [--port N] [--room-port N] [--test-paths] "
    "[--developer]";

uint16_t portOf(const std::string& text)
{
    // The range is tested before the cast, which would turn 70000 into 4464. A 0 passes and asks
    // for a free port, as in the options.
    const auto number = server::api::parseNumber(text);
    if (!number || *number > std::numeric_limits<uint16_t>::max())
        throw std::runtime_error("not a port: " + text);
    return static_cast<uint16_t>(*number);
}

server::LocalServer::Options parse(std::span<char*> arguments)
{
    server::LocalServer::Options options;
    // Restarted on its folder, a host serves where the games that joined it look.
    options.keepsPorts = true;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string option = arguments[at];
        const auto value = [&]() -> std::string {
            // Moves the loop's own index on, so that the value is not read as an option next: with
            // "--port 8080" in front, the loop goes on at index 2.
            if (++at == arguments.size())
                throw std::runtime_error(option + " needs a value");
            return arguments[at];
        };
        if (option == "--data")
            options.dataFolder = value();
        else if (option == "--content")
            options.contentFolder = value();
        else if (option == "--host")
            options.host = value();
        else if (option == "--port" || option == "--room-port") {
            (option == "--port" ? options.port : options.roomPort) = portOf(value());
            // Naming either port ends the keeping of both: with --port alone, the rooms take a
            // free port and not the one in deployment.json.
            options.keepsPorts = false;
        } else if (option == "--test-paths")
            options.testPaths = true;
        else if (option == "--developer")
            options.rooms.developerMode = true;
        else
            throw std::runtime_error("unknown option " + option + "; " + Usage);
    }
    // The data folder is the one option without a default.
    if (options.dataFolder.empty())
        throw std::runtime_error(Usage);
    return options;
}

} // namespace

int main(int count, char** arguments)
{
    // Blocked before any thread starts, so that only sigwait sees them.
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    // A new thread inherits this mask from the one that starts it, so it must be set before the
    // server is built.
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);

    try {
        // The first argument is the program's own name and is skipped.
        const server::LocalServer server(parse(std::span(arguments, count).subspan(1)));
        std::cout << "Serving " << server.deployment().api_host << ". Play with: ./play --join "
                  << server.deploymentFile().string() << std::endl;
        int signal = 0;
        // The server works on threads of its own while this one sleeps here. Returning afterwards
        // runs its destructor, which death by the signal would not.
        sigwait(&interrupts, &signal);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vezu-server: " << error.what() << '\n';
        return 1;
    }
}
