#include "tests/support/game/Game.h"

#include "game/base/ScopedRef.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/realtime/PhotonManager.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Device.h"

namespace support {

using namespace QVN::Model;

Game::Game() : Game(nullptr) {}

Game::Game(TestServer& server) : Game(&server) {}

Game::Game(TestServer* joined)
    : Session({.dataFolder = path(), .joinFile = joined ? (*joined)->deploymentFile().string() : ""}), _joined(joined)
{
    useUnpackedContent();
    // The index of downloads lives for the process: it must read this game's folder, not an earlier test's.
    Repository::DownloadedFileAssetRepository::getInstance()->Clear();
    show(engine::Scene::create());
}

Game::~Game()
{
    // A test process plays many games in a row, but the downloads, the weak holders' registry and the room client live
    // for the process. Deliver what is under way while this game's folder still exists, let the screens that the
    // registry still holds go, and close the room of a server that is about to stop.
    for (int round = 0; round < 8; ++round) {
        engine::PendingWork::waitForAll(std::chrono::minutes(1));
        engine::runMainThreadJobs();
        QVN::Model::Assets::AssetDownloadManager::getInstance()->update();
    }
    engine::director().clear();
    for (int sweep = 0; sweep < 8; ++sweep)
        QVN::Helper::ScopedWeakRefManager::getInstance()->update();
    QVN::PhotonManager::getInstance()->clear();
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
    frames(2);
}

} // namespace support
