#include "tools/drive/Session.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"

#include <cstdlib>

using namespace engine;

namespace drive {

Session::Session(const Options& options)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files().setWritablePath(options.dataFolder);
    setClock(std::chrono::system_clock::now());
    seedRandom(1);

    _game.onLaunch();
    takeMisses();
    _player.addCommand("show-layout", [this](const auto& argument) { showLayout(argument); });
}

Session::~Session()
{
    director().clear();
}

/// "NAME [CLIP]". A clip is played to its end; a layout smaller than the window is centred.
void Session::showLayout(const std::string& argument)
{
    for (const char* folder : {"unpacked", "unpacked/res"})
        files().addSearchPath(FileSystem::contentFolder() + folder);

    const Step words = parseStep(argument, "");
    Node* layout = loadLayout(words.command);
    if (!layout)
        throw Failure("there is no such layout");
    if (layout->getContentSize() != director().getWinSize())
        layout->setPosition(layout->getPosition() + director().getWinSize().center() -
                            layout->getBoundingBox().center());

    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({70, 78, 92}));
    scene->addChild(layout);
    director().replaceScene(scene);
    if (const Ref<Timeline> timeline = words.argument.empty() ? nullptr : Timeline::create(words.command)) {
        layout->runAction(timeline);
        timeline->play(words.argument);
        _player.runUntil([&] { return !timeline->isPlaying(); });
    }
    _player.frames(2);
}

} // namespace drive
