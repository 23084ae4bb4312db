/*
 * Plays hunters against the local server by sending the game model's own requests and throwing as
 * soon as one is refused. The client hash and login token pass from step to step through the
 * account helper, a singleton, so they must be stored before a login. A login comes before the
 * full fetch, and a new hunter is created between the two.
 */
#include "tests/support/game/Client.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "platform/engine/core/Log.h"

namespace support {
namespace {

using namespace QVN::Model;

QVN::Helper::AccountHelper& account()
{
    return *QVN::Helper::AccountHelper::getInstance();
}

void require(const char* step, const Dto::ErrorCodeDto& result)
{
    if (!result.succeeded())
        throw std::runtime_error(engine::format("%s failed: status %u, code %u, processing %d", step,
                                                result.response_code, result.error_code, result.processing));
}

} // namespace

Client::Client(Options options) : TestServer(std::move(options))
{
    QVN::SetDeployment(server().deployment());
    context().system.configure(engine::files().writablePath());
}

void Client::playAsNewHunter(const std::string& name)
{
    registerAccount();
    logIn();
    createHunter(name);
    fetchAll();
}

void Client::playAs(const std::string& name)
{
    const server::LocalServer::Account seeded = server().account(name);
    // A nonzero id means that someone has been playing: what the tables and versions hold of them
    // is dropped before the new credentials are stored. On a first call the id is 0 and nothing is
    // cleared.
    if (hunterId() != 0) {
        VersionDataManager::getInstance()->ClearUserDatas();
        VersionDataManager::getInstance()->Clear();
    }
    account().setClientHash(seeded.clientHash);
    account().setLoginToken(seeded.loginToken);
    logIn();
    fetchAll();
}

void Client::registerAccount()
{
    account().createClientHash();
    require("registration", std::get<0>(call(API::RegisterRequest(account().getClientHash(), ""))));
}

void Client::logIn()
{
    const std::string hash = account().getClientHash();
    require("login", std::get<0>(call(API::LoginRequest(hash, account().getLoginToken(), hash))));
}

void Client::createHunter(const std::string& name)
{
    const API::HunterCreateRequest request(account().getClientHash(), account().getLoginToken());
    require("hunter creation", std::get<0>(call(request, name, 1, Dto::AppearanceDto())));
}

void Client::fetchAll()
{
    // Listens before the fetch starts, so that its end cannot be missed.
    const EventLog ends(VersionDataManager::AllFetchCompleteEventCategoryId);
    VersionDataManager::getInstance()->AllFetch();
    // The first payload is read only once an event has come, as `||` stops at a timeout. It is the
    // fetch's own verdict: false throws just as a timeout does.
    if (!runUntil([&] { return ends.count() > 0; }) || !ends.payloads<bool>().front())
        throw std::runtime_error("the full fetch failed");
}

void Client::settle()
{
    // Asked again at each step, as a table may turn stale while another catches up.
    const auto allNewest = [] {
        return std::ranges::all_of(userTables(), &TableModel::isNewest) &&
               std::ranges::all_of(masterTables(), &TableModel::isNewest);
    };
    if (!runUntil(allNewest))
        throw std::runtime_error("a table stays stale");
    // Change events, and the callers that waited, come a step later.
    frames(2);
}

uint32_t Client::hunterId() const
{
    return context().hunterId;
}

} // namespace support
