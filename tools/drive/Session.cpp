#include "tools/drive/Session.h"

#include "game/model/account/AccountHelper.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "server/api/World.h"

#include <cstdlib>
#include <sstream>
#include <thread>

using namespace engine;

namespace drive {

Session::Session(const Options& options)
    : _installation(
          {options.dataFolder,
           options.joinFile,
           {.randomSeed = 1, .testPaths = true, .steppedRooms = true, .rooms = {.updatesAwaitWrites = true}}}),
      _player([this] { stepOthers(); })
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setClock(std::chrono::system_clock::now());
    if (_installation.server())
        server().holdClock(now());
    seedRandom(1);

    if (!options.account.empty())
        logInAs(options.account);
    _game.onLaunch();
    _player.addCommand("server", [this](const auto& argument) { controlServer(argument); });
    _player.addCommand("show-layout", [this](const auto& argument) { showLayout(argument); });
}

Session::~Session()
{
    director().clear();
}

server::LocalServer& Session::server()
{
    if (!_installation.server())
        throw Failure("the server runs elsewhere");
    return *_installation.server();
}

void Session::stepOthers()
{
    const std::chrono::duration<float> frame(director().getFrameInterval());
    // The server keeps the game's time, not the wall's, so that what it times, as the pace of chat lines, comes out
    // the same each time the same touches are played, however fast the machine plays them.
    if (_installation.server()) {
        server().holdClock(engine::now());
        return server().stepRooms(frame.count());
    }
    // Another's server keeps real time, so the game must not outrun it.
    std::this_thread::sleep_until(_nextFrame);
    _nextFrame = std::chrono::steady_clock::now() + duration_cast<std::chrono::milliseconds>(frame);
}

void Session::logInAs(const std::string& account)
{
    const auto seeded = server().account(account);
    QVN::Helper::AccountHelper::getInstance()->setClientHash(seeded.clientHash);
    QVN::Helper::AccountHelper::getInstance()->setLoginToken(seeded.loginToken);
}

/// "up", "down", "maintenance [MESSAGE]", "slow MILLISECONDS", "clock SECONDS", "modes REVIEW COMMUNITY SERIAL" (each
/// 0 or 1), "chat-pace AT_ONCE SECONDS" (how many lines a hunter may write in a row, and how soon one more after
/// those), "fail PATH [STATUS]": the next request whose path holds PATH is cut off or gets that status, "lose PATH":
/// the next such request is carried out and its answer lost, "forget": the answers kept in memory are dropped, as a
/// restart drops them, or "restart": the server stops, keeping only what it has committed, and starts again, as after a
/// kill.
void Session::controlServer(const std::string& argument)
{
    using enum server::LocalServer::Availability;
    const Step words = parseStep(argument, "");
    const auto number = [](const std::string& text) { return std::atoi(text.c_str()); };
    if (words.command == "up" || words.command == "down" || words.command == "maintenance") {
        server().setAvailability(words.command == "up"     ? Up
                                 : words.command == "down" ? Down
                                                           : Maintenance,
                                 words.argument);
    } else if (words.command == "slow") {
        server().setDelay(std::chrono::milliseconds(number(words.argument)));
        _player.setWaitsForWork(number(words.argument) == 0);
    } else if (words.command == "clock") {
        server().advanceClock(std::chrono::seconds(number(words.argument)));
    } else if (words.command == "modes") {
        std::istringstream flags(words.argument);
        int review = -1, community = -1, serialCode = -1;
        flags >> review >> community >> serialCode;
        for (const int flag : {review, community, serialCode}) {
            if (flag != 0 && flag != 1)
                throw Failure("modes takes three flags of 0 or 1");
        }
        server().setModes({.review = review == 1, .community = community == 1, .serialCode = serialCode == 1});
    } else if (words.command == "chat-pace") {
        std::istringstream figures(words.argument);
        server::api::Rate pace{.atOnce = 0, .secondsEach = 0};
        figures >> pace.atOnce >> pace.secondsEach;
        if (pace.atOnce == 0 || pace.secondsEach == 0)
            throw Failure("chat-pace takes two numbers above 0");
        server().edit([&](server::api::World& world) { world.realm.chatRate = pace; });
    } else if (words.command == "fail") {
        const Step fault = parseStep(words.argument, "");
        server().addFault({.path = fault.command, .status = number(fault.argument)});
    } else if (words.command == "lose") {
        server().addFault({.path = words.argument, .served = true});
    } else if (words.command == "forget") {
        server().forgetAnswers();
    } else if (words.command == "restart") {
        if (!_installation.server())
            throw Failure("the server runs elsewhere");
        _installation.restartServer();
    } else {
        throw Failure("the server knows no such command");
    }
}

void Session::useUnpackedContent()
{
    for (const char* folder : {"unpacked", "unpacked/res"})
        files().addSearchPath(FileSystem::contentFolder() + folder);
}

/// "NAME [CLIP]". A clip is played to its end; a layout smaller than the window is centred.
void Session::showLayout(const std::string& argument)
{
    useUnpackedContent();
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
