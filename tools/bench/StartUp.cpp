// From a fresh process to the splash's first picture, against a bare GL context with one drawn frame.
//
// A start is timed from the fork to the moment that its first frame is painted, which the child tells through a pipe:
// the process's ending is no part of it. Left out too is the time that the start's main thread stood ready while the
// machine's other work held every CPU, as the kernel counts it for the thread. The figure is the median of the ratios
// of starts taken in turns, so that a busy stretch slows both of a pair alike and no one lucky start decides it, as
// the best of each once did.

#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"
#include "tools/drive/Session.h"

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using namespace engine;

/// The seconds that the calling thread has stood ready without a CPU; 0 where the kernel does not count them.
double secondsWaitedForCpu()
{
    std::ifstream counts("/proc/thread-self/schedstat");
    double running = 0, waiting = 0;
    counts >> running >> waiting;
    return counts ? waiting / 1e9 : 0;
}

[[noreturn]] void paintAndTell(int pipe)
{
    director().step(1.f / 30);
    glFinish();
    const double waited = secondsWaitedForCpu();
    _exit(write(pipe, &waited, sizeof waited) == sizeof waited ? EXIT_SUCCESS : EXIT_FAILURE);
}

/// The seconds to the first painted frame of `start`, which ends in paintAndTell.
double timeInFreshProcess(const std::function<void(int pipe)>& start)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    const auto forked = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // A failed start must not go on as a second bench.
        try {
            start(ends[1]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vezu-bench: start_up: %s\n", error.what());
        }
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    double waited = 0;
    const bool told = read(ends[0], &waited, sizeof waited) == sizeof waited;
    const std::chrono::duration<double> painted = std::chrono::steady_clock::now() - forked;
    close(ends[0]);
    int status = -1;
    waitpid(child, &status, 0);
    if (!told || status != 0)
        throw std::runtime_error("the game did not start");
    return painted.count() - waited;
}

const bench::Figure startUp("start_up", 1.7, [] {
    const drive::ScratchFolder save;
    const auto game = [&](int pipe) {
        const drive::Session session({.dataFolder = save.path});
        paintAndTell(pipe);
    };
    const auto bare = [](int pipe) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        director().openWindow("bench");
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color::White, director().getWinSize()));
        director().replaceScene(scene);
        paintAndTell(pipe);
    };
    // The very first start also seeds the server, which no later start does.
    timeInFreshProcess(game);
    constexpr int Pairs = 31;
    std::vector<double> ratios;
    for (int pair = 0; pair < Pairs; ++pair)
        ratios.push_back(timeInFreshProcess(game) / timeInFreshProcess(bare));
    std::ranges::nth_element(ratios, ratios.begin() + Pairs / 2);
    return ratios[Pairs / 2];
});

} // namespace
