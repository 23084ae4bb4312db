#include "server/api/GameApi.h"

#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/Seed.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/http/Crypto.h"
#include "server/http/Message.h"

#include <iostream>

namespace server::api {

namespace {

http::Response refuse(Error error)
{
    return {.status = Refusal(error).status(), .body = JsonObject().add("code", error).text()};
}

std::optional<Error> failureOf(const std::function<void()>& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return refusal.error;
    } catch (const std::exception& error) {
        std::cerr << "server: " << error.what() << '\n';
        return Error::Internal;
    }
}

void authorize(Call& call, const Router::Match& match)
{
    if (match.access == Access::Anyone)
        return;
    require(call.callerId != 0, Error::NotLoggedIn);
    require(match.access == Access::Account || call.hasHunter(call.callerId), Error::NoHunter);
    require(match.hunterId.value_or(call.callerId) == call.callerId, Error::NotYours);
}

} // namespace

GameApi::GameApi(Settings settings, const QVN::Deployment& deployment)
    : _realm(std::make_unique<Realm>(settings.storeFile, settings.mastersFolder, deployment))
{
    _realm->random.seed(settings.randomSeed);
    addEndpoints(_router);
    if (settings.testPaths)
        addTestEndpoints(_router);
    transact(seedWorld);
}

GameApi::~GameApi() = default;

void GameApi::setRoomList(std::function<std::vector<RoomInfo>()> rooms)
{
    _realm->rooms = std::move(rooms);
}

bool GameApi::knows(const http::Request& request) const
{
    return _router.match(request.method, request.target).has_value();
}

http::Response GameApi::serve(const http::Request& request)
{
    const std::lock_guard lock(_mutex);
    http::Response response;
    if (const auto error = failureOf([&] { response = run(request); }))
        response = refuse(*error);
    if (_maintenance && !_maintenance->empty())
        response.headers.emplace_back("X-Maintenance-Message", http::percentEncode(*_maintenance));
    response.headers.emplace_back("X-Server-Current-Timestamp", std::to_string(_realm->now()));
    response.headers.emplace_back("X-Review-Mode", "0");
    response.headers.emplace_back("X-SNS-Enable-Mode", "1");
    response.headers.emplace_back("X-SER-Enable-Mode", "1");
    return response;
}

void GameApi::checkSignature(const http::Request& request) const
{
    const QVN::Deployment& deployment = _realm->deployment;
    const std::string url = deployment.api_protocol + request.header("host") + request.target;
    const std::string token =
        http::md5(url + ":" + request.body + ":" + deployment.token_constant + ":" + request.header("x-request-time"));
    require(request.secure && http::sameSecret(token, request.header("x-request-token")), Error::BadSignature);
}

http::Response GameApi::run(const http::Request& request)
{
    require(!_maintenance, Error::Maintenance);
    const auto match = _router.match(request.method, request.target);
    require(match.has_value(), Error::NotFound);
    checkSignature(request);

    _realm->masters.turnTo(_realm->now());
    const std::string& cookieName = _realm->deployment.session_cookie_name;
    Database::Transaction transaction(_realm->database);
    Call call(*_realm, request, *match, accountOfSession(_realm->database, request.cookie(cookieName)));
    authorize(call, *match);
    match->endpoint(call);
    call.settle();
    if (call.callerId != 0 && call.reportsRevisions)
        reportRevisions(call);
    transaction.commit();

    http::Response response{.body = call.answer.text()};
    if (!call.newSession.empty())
        response.headers.emplace_back("Set-Cookie", cookieName + "=" + call.newSession + "; Path=/; Secure; HttpOnly");
    return response;
}

void GameApi::transact(const std::function<void(World&)>& work)
{
    const std::lock_guard lock(_mutex);
    Database::Transaction transaction(_realm->database);
    World world(*_realm);
    work(world);
    world.settle();
    transaction.commit();
}

bool GameApi::attempt(const std::function<void(World&)>& work)
{
    return !failureOf([&] { transact(work); });
}

void GameApi::setMaintenance(std::optional<std::string> message)
{
    const std::lock_guard lock(_mutex);
    _maintenance = std::move(message);
}

void GameApi::advanceClock(int64_t seconds)
{
    const std::lock_guard lock(_mutex);
    _realm->clockOffset += seconds;
}

} // namespace server::api
