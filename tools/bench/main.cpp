// vezu-bench [NAME]: prints "name value limit" for each figure whose name contains NAME, and fails if one is over.

#include "tools/bench/Figure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A value equal to the limit passes, and a NaN fails, as it compares false with everything.
int report(const bench::Figure& figure)
{
    try {
        const double value = figure.measure();
        std::printf("%s %.3g %g\n", figure.name.c_str(), value, figure.limit);
        return value <= figure.limit ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vezu-bench: %s: %s\n", figure.name.c_str(), error.what());
        return EXIT_FAILURE;
    }
}

bool passesInOwnProcess(const bench::Figure& figure)
{
    const pid_t child = fork();
    // The child leaves by std::exit, which flushes the line that report printed, even into a pipe.
    // Its own process also keeps state that a figure sets for the whole process, such as
    // table_sync's context().system, from the next figure.
    if (child == 0)
        std::exit(report(figure));
    int status = 0;
    // A child ended by a signal has no exit status of its own, so it counts as failed here.
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
        std::fprintf(stderr, "vezu-bench: %s did not finish\n", figure.name.c_str());
        return false;
    }
    return WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: vezu-bench [NAME]\n");
        return EXIT_FAILURE;
    }
    const std::string wanted = argc == 2 ? argv[1] : "";
    bool found = false;
    bool passed = true;
    for (const bench::Figure* figure : bench::Figure::all()) {
        // Part of a name is enough: "table" picks both table_sync and table_growth.
        if (figure->name.find(wanted) == std::string::npos)
            continue;
        found = true;
        // Unlike &&, this still measures the remaining figures after one has failed.
        passed &= passesInOwnProcess(*figure);
    }
    if (!found)
        std::fprintf(stderr, "vezu-bench: no figure is named '%s'\n", wanted.c_str());
    return found && passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
