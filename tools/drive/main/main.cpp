// vezu-drive: plays a script against the real game and the real local server, without a display.
#include "tools/drive/ScratchFolder.h"
#include "tools/drive/Session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>

namespace {

using namespace drive;

constexpr const char* Usage = "usage: vezu-drive [--data DIR] [--join FILE] [--account NAME] SCRIPT";
// A run whose steps all pass exits with 0. A life of the game that a signal ends counts as 1, and
// an exception that no life handles as 2.
constexpr int StepFailed = 1, BadInput = 2;

std::string parseArguments(std::span<char*> arguments, Session::Options& options)
{
    // The values point into `options`, so parsing an option writes straight into the caller's
    // settings.
    const std::map<std::string, std::string*> valued{
        {"--data", &options.dataFolder}, {"--join", &options.joinFile}, {"--account", &options.account}};
    std::string script;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        // An option without a value, or with an empty one, falls through to the throw, as its name
        // cannot be a script. So does a second script name.
        if (valued.contains(argument) && i + 1 < arguments.size() && *arguments[i + 1] != '\0')
            *valued.at(argument) = arguments[++i];
        else if (script.empty() && !argument.starts_with("--"))
            script = argument;
        else
            throw Failure("cannot use '" + argument + "' (" + Usage + ")");
    }
    if (script.empty())
        throw Failure(Usage);
    return script;
}

/// A run that a monkey played is played again by its transcript, which the seed alone may not repeat. `before` is the
/// script up to this life of the game.
void writeTranscript(const Player& player, const std::vector<std::string>& before, const std::string& path)
{
    std::ofstream file(path);
    file << "# The run as it was played, up to its failure: vezu-drive " << path << " plays it again.\n";
    for (const auto* lines : {&before, &player.transcript()})
        for (const std::string& line : *lines)
            file << line << '\n';
    // The path is announced only if the lines could be written out.
    if (file.flush())
        std::cerr << "the touches that were played are in " << path << ", which plays them again" << std::endl;
}

// Plays one life of the game. Only a failed step is handled here: an error while the session is
// set up leaves the function and becomes the child's exit code in `play`.
int live(const Session::Options& options, std::span<const Step> steps, bool endsInKill,
         const std::vector<std::string>& before)
{
    Session session(options);
    try {
        for (const Step& step : steps)
            session.player().run(step);
    } catch (const Failure& failure) {
        // The process id keeps the pictures of runs side by side apart.
        const auto failed = std::filesystem::temp_directory_path() / ("vezu-failure-" + std::to_string(getpid()));
        std::cerr << failure.what() << "\nthe screen is in " << failed.string() << ".png" << std::endl;
        session.player().savePicture(failed.string() + ".png");
        if (session.player().playedAMonkey())
            writeTranscript(session.player(), before, failed.string() + ".txt");
        return StepFailed;
    }
    // A restart gives the game no chance to tidy up, as on a phone.
    if (endsInKill)
        _exit(std::cout.flush() ? 0 : StepFailed);
    return 0;
}

/// The game's singletons last as long as their process, so each stretch between two `restart` lines gets its own.
int play(Session::Options options, std::span<const Step> steps)
{
    std::vector<std::string> before;
    // The account is an option and not a step, so a transcript would lack it otherwise.
    if (!options.account.empty())
        before.push_back("account " + options.account);
    for (;;) {
        // With the steps A, restart, B, the first child plays A and the second B. Without a
        // restart, one child plays everything.
        const auto restart = std::ranges::find(steps, "restart", &Step::command);
        const pid_t child = fork();
        if (child == 0) {
            try {
                // `exit` does not unwind the stack, so the scratch folder that `main` holds is
                // destroyed by the parent alone, after the last life.
                std::exit(live(options, {steps.begin(), restart}, restart != steps.end(), before));
            } catch (const std::exception& error) {
                std::cerr << "vezu-drive: " << error.what() << '\n';
                _exit(BadInput);
            }
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0)
            throw Failure("cannot start the game's process");
        if (WIFSIGNALED(status))
            std::cerr << "vezu-drive: the game crashed: " << strsignal(WTERMSIG(status)) << '\n';
        // A life that fails ends the whole run with its code, and the lives after it are not
        // started.
        if (status != 0 || restart == steps.end())
            return WIFEXITED(status) ? WEXITSTATUS(status) : StepFailed;
        // The restart line goes in too, so that a transcript splits into the same lives.
        for (auto step = steps.begin(); step != restart + 1; ++step)
            before.push_back(step->command + " " + step->argument);
        steps = {restart + 1, steps.end()};
        // Only the first life is given the account; the later ones go on with the same data
        // folder.
        options.account.clear();
    }
}

} // namespace

int main(int count, char** arguments)
{
    try {
        Session::Options options;
        auto steps = readScript(parseArguments({arguments + 1, size_t(count - 1)}, options));
        // An account on the script's first line wins over `--account`. This is also how a
        // transcript hands its account back.
        if (!steps.empty() && steps.front().command == "account") {
            options.account = steps.front().argument;
            steps.erase(steps.begin());
        }
        if (!options.dataFolder.empty())
            return play(options, steps);

        const ScratchFolder scratch;
        options.dataFolder = scratch.path;
        return play(options, steps);
    } catch (const std::exception& error) {
        std::cerr << "vezu-drive: " << error.what() << '\n';
        return BadInput;
    }
}
