/*
 * Runs the whole game inside the test program, either with a server of its own or on one that the
 * test runs. The public constructors lead to one private constructor, which starts the session,
 * prepares content and sound and shows an empty scene. From there a test may log in, or put a
 * screen in place through the director, whose running scene the helpers here replace.
 */
#include "tests/support/game/Game.h"

#include "game/base/sound/SoundController.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Device.h"
#include "tests/support/game/NewProcess.h"

namespace support {

using namespace QVN::Model;

Game::Game() : Game(nullptr) {}

Game::Game(TestServer& server) : Game(&server) {}

// The temporary folder is the first base, so `path()` is ready when the session is built.
// `_joined` is not set yet at that point, hence the parameter is used.
Game::Game(TestServer* joined)
    : Session(asANewProcess({.dataFolder = path(), .joinFile = joined ? (*joined)->deploymentFile().string() : ""})),
      _joined(joined)
{
    useUnpackedContent();
    // The sound lives for the test program: this game starts it afresh, with no sheet chosen, as the first use in a
    // process of its own would.
    QVN::SoundController::ReloadADX2();
    QVN::SoundController::getInstance()->UpdateSoundSetting();
    show(engine::Scene::create());
}

Game::~Game()
{
    // Runs while the session and its folder still exist, as bases are destroyed after this body.
    endAsAProcess();
}

void replaceWith(engine::Scene* scene)
{
    // Checked before the director is touched, so the running scene stays when a route gives none.
    if (!scene)
        throw std::runtime_error("the route gave no screen");
    engine::director().replaceScene(scene);
}

void pushed(const std::function<QVN::SubScene*(QVN::SubDirector*)>& make)
{
    engine::Scene* scene = engine::Scene::create();
    auto* director = QVN::SubDirector::create();
    scene->addChild(director);
    // The sub-director is in its scene, and the scene with the director, before `make` is called
    // with it.
    engine::director().replaceScene(scene);
    director->pushSubScene(make(director));
}

void Game::playAs(const std::string& account)
{
    if (_joined) {
        const auto seeded = (*_joined)->account(account);
        QVN::Helper::AccountHelper::getInstance()->setClientHash(seeded.clientHash);
        QVN::Helper::AccountHelper::getInstance()->setLoginToken(seeded.loginToken);
    } else {
        logInAs(account);
    }
    auto& stored = *QVN::Helper::AccountHelper::getInstance();
    // Made before the login is sent, as the login's completion starts the fetch.
    const EventLog fetched(VersionDataManager::AllFetchCompleteEventCategoryId);
    API::LoginRequest(stored.getClientHash(), stored.getLoginToken(), stored.getClientHash()).send([](auto&&...) {
        VersionDataManager::getInstance()->AllFetch();
    });
    if (!runUntil([&] { return fetched.count() > 0; }) || !fetched.payloads<bool>().front())
        throw std::runtime_error("cannot play as " + account);
}

void Game::show(engine::Scene* scene)
{
    engine::director().replaceScene(scene);
    // `showNode` returns after these two steps, so its caller gets a node whose scene has already
    // been stepped.
    frames(2);
}

} // namespace support
