// From a fresh process to the splash's first picture, against a bare GL context with one drawn frame.

#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"
#include "tools/drive/Session.h"

#include <GLES2/gl2.h>
#include <sys/wait.h>

namespace {

using namespace engine;

[[noreturn]] void paintAndExit()
{
    director().step(1.f / 30);
    glFinish();
    _exit(EXIT_SUCCESS);
}

double timeInFreshProcess(const std::function<void()>& start)
{
    return bench::timeOf([&] {
        const pid_t child = fork();
        if (child == 0)
            start();
        int status = -1;
        waitpid(child, &status, 0);
        if (status != 0)
            throw std::runtime_error("the game did not start");
    });
}

// The best of several starts on one save folder, so not the very first, which also seeds the server. A start is
// short, so it takes many to find one that the machine's other work left alone.
const bench::Figure startUp("start_up", 2, [] {
    const drive::ScratchFolder save;
    const auto game = [&] {
        const drive::Session session({.dataFolder = save.path});
        paintAndExit();
    };
    const auto bare = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        director().openWindow("bench");
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color::White, director().getWinSize()));
        director().replaceScene(scene);
        paintAndExit();
    };
    constexpr int Starts = 15;
    return bench::ratioOf([&] { return timeInFreshProcess(game); }, [&] { return timeInFreshProcess(bare); }, Starts);
});

} // namespace
