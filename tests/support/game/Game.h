#pragma once

#include "platform/engine/scene/Scene.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/TestServer.h"
#include "tools/drive/Session.h"

namespace QVN {
class SubDirector;
class SubScene;
} // namespace QVN

namespace support {

/// Makes a route's screen the running one, as its caller does; throws where the route gave none.
void replaceWith(engine::Scene* scene);
/// Puts what `make` gives over a sub-director of its own, in a new running scene, as a screen pushes it.
void pushed(const std::function<QVN::SubScene*(QVN::SubDirector*)>& make);

/// The whole game with its server, on an empty scene and with all content in reach: for testing a screen or a view
/// without walking to it. Steps throw when they fail, also on a miss.
class Game : private TempFolder, public drive::Session {
public:
    Game();
    /// On a server that the test runs, which other clients may reach too.
    explicit Game(TestServer& server);
    ~Game();

    /// Logs in as a seeded hunter and fetches every table.
    void playAs(const std::string& account = "veteran");

    /// Journey commands, one a line.
    void play(const std::string& lines) { player().run(lines); }
    void frames(int count = 1) { player().frames(count); }
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition) { return player().runUntil(condition); }

    /// Makes it the running scene.
    void show(engine::Scene* scene);
    /// Puts it alone in a new running scene.
    template <class T>
    T* showNode(T* node)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        show(scene);
        return node;
    }

private:
    explicit Game(TestServer* joined);

    TestServer* _joined = nullptr;
};

} // namespace support
