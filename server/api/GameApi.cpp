#include "server/api/GameApi.h"

#include "game/records/ErrorCodeDto.h"
#include "game/records/Json.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/Seed.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/social/Guild.h"
#include "server/http/Crypto.h"
#include "server/http/Message.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iostream>
#include <iterator>
#include <limits>

namespace server::api {

namespace {

http::Response refuse(Error error)
{
    return {.status = Refusal(error).status(), .body = JsonObject().merge(RefusalDto{uint32_t(error)}).text()};
}

/// Takes the work as it is: a std::function of it took an allocation for every request, as it holds three references.
template <class Work>
std::optional<Error> failureOf(Work&& work)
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

/// An answer that reports revisions ends with the masters' report, which is the same text in every answer: it is kept
/// out of the stored answer, which then stays short enough to keep plain, and put back as the masters stand when the
/// answer is sent again, which is what its client would be told by any answer then. So are the revisions of the
/// caller's tables before it, as `ownReport` lists the figures `ownReported`, which are kept alone: the list was two
/// thirds of a small change's kept text, which filled the pages of the account's answers three times as fast.
Database::KeptAnswer keptOf(const http::Response& response, std::string_view mastersReport, std::string_view ownReport,
                            const std::vector<uint64_t>& ownReported)
{
    Database::KeptAnswer kept{.body = response.body};
    for (const auto& [name, value] : response.headers)
        kept.headers += name + ": " + value + "\n";
    const std::string_view body = response.body;
    if (mastersReport.empty() || !body.ends_with("}") || !body.substr(0, body.size() - 1).ends_with(mastersReport))
        return kept;
    kept.cutAt = uint32_t(body.size() - 1 - mastersReport.size());
    kept.body.erase(*kept.cutAt, mastersReport.size());
    const std::string_view before = body.substr(0, *kept.cutAt);
    const std::string& between = betweenReports();
    if (!ownReport.empty() && before.ends_with(between) &&
        before.substr(0, before.size() - between.size()).ends_with(ownReport)) {
        kept.revisionsAt = uint32_t(before.size() - between.size() - ownReport.size());
        kept.body.erase(*kept.revisionsAt, ownReport.size());
        *kept.cutAt -= uint32_t(ownReport.size());
        kept.revisions = ownReported;
    }
    return kept;
}

http::Response answerOf(Database::KeptAnswer kept, std::string_view mastersReport)
{
    if (kept.cutAt)
        kept.body.insert(*kept.cutAt, mastersReport);
    if (kept.revisionsAt)
        kept.body.insert(*kept.revisionsAt, ownReportOf(kept.revisions));
    http::Response response{.body = std::move(kept.body)};
    std::string_view lines = kept.headers;
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        if (const size_t colon = line.find(": "); colon != std::string_view::npos)
            response.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return response;
}

void authorize(Call& call, const Router::Match& match)
{
    if (match.access == Access::Anyone)
        return;
    require(call.callerId != 0, Error::NotLoggedIn);
    require(match.access == Access::Account || call.hasHunter(call.callerId), Error::NoHunter);
    require(match.hunterId.value_or(call.callerId) == call.callerId, Error::NotYours);
    if (match.access == Access::OwnGuildMember)
        require(call.me().hunter.guild_id != 0, Error::NotInGuild);
    if (QVN::Model::asksGuildRight(match.access))
        requireGuildRight(call, call.number(), call.callerId, match.access);
}

} // namespace

GameApi::GameApi(Settings settings, const QVN::Deployment& deployment)
    : _realm(std::make_unique<Realm>(settings.storeFile, settings.mastersFolder, deployment)),
      _answers(settings.answers), _storedAnswer(settings.answers.storedAnswer),
      _answersPerAccount(settings.answersPerAccount), _changesPerDay(settings.changesPerDay)
{
    _realm->random.seed(settings.randomSeed);
    _realm->registrationRate = settings.registrations;
    _realm->logLineRate = settings.logLines;
    _realm->chatRate = settings.chatLines;
    addEndpoints(_router);
    if (settings.testPaths)
        addTestEndpoints(_router);
    transact(seedWorld);
}

GameApi::~GameApi() = default;

void GameApi::setRoomList(std::function<RoomList()> rooms)
{
    _realm->rooms = std::move(rooms);
}

bool GameApi::knows(const http::Request& request) const
{
    return _router.match(request.method, request.target).has_value();
}

http::Response GameApi::serve(const http::Request& request)
{
    http::Response response;
    if (const auto error = failureOf([&] { response = run(request); })) {
        response = refuse(*error);
        if (*error == Error::MethodNotAllowed)
            response.headers.emplace_back("Allow", _router.methodsOf(request.target));
    }
    const std::lock_guard lock(_settings);
    // Named by literals, and written after the answer's own headers.
    std::vector<std::pair<std::string_view, std::string>>& headers = response.namedHeaders;
    headers.reserve(headers.size() + 5);
    if (_maintenance && !_maintenance->empty())
        headers.emplace_back("X-Maintenance-Message", http::percentEncode(*_maintenance));
    headers.emplace_back("X-Server-Current-Timestamp", std::to_string(_realm->now()));
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    headers.emplace_back("X-Review-Mode", flag(_modes.review));
    headers.emplace_back("X-SNS-Enable-Mode", flag(_modes.community));
    headers.emplace_back("X-SER-Enable-Mode", flag(_modes.serialCode));
    return response;
}

std::optional<std::string> GameApi::maintenance() const
{
    const std::lock_guard lock(_settings);
    return _maintenance;
}

void GameApi::turnMasters()
{
    const uint32_t now = _realm->now();
    if (_realm->masters.isDatedTo(now))
        return;
    const std::lock_guard lock(_writing);
    _realm->masters.turnTo(now);
}

void GameApi::checkSignature(const http::Request& request) const
{
    const QVN::Deployment& deployment = _realm->deployment;
    const std::string_view host = request.field("host"), time = request.field("x-request-time");
    const std::string token = http::md5Of(
        {deployment.api_protocol, host, request.target, ":", request.body, ":", deployment.token_constant, ":", time});
    require(request.secure && http::sameSecret(token, request.field("x-request-token")), Error::BadSignature);
    require(http::isTimely(time, std::time(nullptr)), Error::BadRequestTime);
}

http::Response GameApi::run(const http::Request& request)
{
    require(!maintenance(), Error::Maintenance);
    const auto match = _router.match(request.method, request.target);
    if (!match)
        throw Refusal(_router.methodsOf(request.target).empty() ? Error::NotFound : Error::MethodNotAllowed);
    checkSignature(request);
    namespace Dto = QVN::Model::Dto;
    require(Dto::HoldsOnlyUtf8(request.body) && std::ranges::all_of(match->texts, Dto::IsUtf8), Error::BadText);
    turnMasters();
    // A change is checked for an earlier answer and carried out under one lock, so that it is done once however
    // often it comes at once.
    if (match->changes) {
        const std::lock_guard lock(_writing);
        return runOn(_realm->database, request, *match);
    }
    const auto reader = _realm->readers.lend();
    return runOn(*reader, request, *match);
}

http::Response GameApi::runOn(Database& database, const http::Request& request, const Router::Match& match)
{
    // The token covers neither the session nor the device, and two players may send the same request in one second.
    // So it counts once for each account, as the session names it: anything else of the headers a client may add or
    // reorder at will. A request that anyone may send names its account in its body, if any, and may itself replace
    // the session that it came with, as a login does: sent again, it is the same request.
    //
    // It is one transaction from the session to the answer: each query outside one would be a transaction of its own,
    // which takes the file's locks and lets go of them again.
    std::optional<Database::Transaction> transaction(std::in_place, database);
    const uint32_t callerId =
        accountOfSession(*_realm, database, request.cookie(_realm->deployment.session_cookie_name));
    if (!match.changes)
        return read(database, transaction, request, match, callerId);
    const uint32_t sender = match.access == Access::Anyone ? 0 : callerId;
    // Made in place, as its pieces made and joined as texts of their own were some thousand instructions of a change.
    // The time is digits, which the signature's check holds it to.
    Done done{.sender = sender};
    const std::string_view token = request.field("x-request-token"), time = request.field("x-request-time");
    char figures[std::numeric_limits<uint32_t>::digits10 + 1];
    const char* const figuresEnd = std::to_chars(std::begin(figures), std::end(figures), sender).ptr;
    done.key.reserve(token.size() + 1 + size_t(figuresEnd - figures));
    done.key.append(token).append(":").append(figures, size_t(figuresEnd - figures));
    if (std::from_chars(time.data(), time.data() + time.size(), done.time).ptr != time.data() + time.size())
        throw std::invalid_argument("a request's time is no number");
    // Kept with the change itself, so that a request whose answer was lost as the server stopped is answered alike
    // after its restart. An answer that the store does not keep is kept in memory while it may; one that neither
    // keeps is refused as done, with the revisions that bring its client what it changed.
    if (database.isDone(done.key, done.time)) {
        ++_answeredAgain[int(match.declared)];
        if (const auto earlier = _answers.find(done.key, std::time(nullptr)); earlier && earlier->answer)
            return *earlier->answer;
        if (auto kept = database.answerOf(done.key, done.time))
            return answerOf(std::move(*kept), *mastersReport(_realm->masters));
        return alreadyDone(database, request, match, callerId);
    }
    // Only an answer that changed something is kept: a read that is sent again reads afresh. Copied into memory as
    // well, one that the store keeps cost a change some 2.5 thousand instructions.
    bool changed = false, stored = false;
    http::Response response = work(database, *transaction, request, match, callerId, done, changed, stored);
    if (changed) {
        ++_carriedOut[int(match.declared)];
        if (!stored)
            _answers.keep(done.key, done.time, response);
    }
    return response;
}

/// A read changes nothing, so that it need not be looked for among the requests done, which only changes are: its
/// token, which covers its row's path, is no change's.
http::Response GameApi::read(Database& database, std::optional<Database::Transaction>& transaction,
                             const http::Request& request, const Router::Match& match, uint32_t callerId)
{
    std::vector<uint64_t> own;
    if (callerId != 0) {
        own = ownRevisions(database, callerId);
        if (Store store(database); !hasBegunToday(store, callerId, own.back())) {
            transaction.reset();
            beginDay(callerId);
            transaction.emplace(database);
            own = ownRevisions(database, callerId);
        }
    }
    bool changed = false, stored = false;
    return work(database, *transaction, request, match, callerId, {}, changed, stored, std::move(own));
}

http::Response GameApi::work(Database& database, Database::Transaction& transaction, const http::Request& request,
                             const Router::Match& match, uint32_t callerId, const Done& done, bool& changed,
                             bool& stored, std::vector<uint64_t> ownRevisions)
{
    const std::string& cookieName = _realm->deployment.session_cookie_name;
    const int64_t changes = database.changeCount();
    Call call(*_realm, database, request, match, callerId);
    call.ownRevisions = std::move(ownRevisions);
    authorize(call, match);
    match.endpoint(call);
    call.settle();
    if (call.callerId != 0 && call.reportsRevisions)
        reportRevisions(call);
    changed = database.changeCount() != changes;
    // A client sends a row that reads anew after a failure, as a new request: one that changed the store would be
    // carried out twice. So a row that says it reads may not change anything.
    if (changed && !match.changes) {
        std::cerr << "server: " << QVN::Model::declaration(match.declared).name
                  << " is declared to read, but changed the store\n";
        throw Refusal(Error::Internal);
    }
    http::Response response{.body = call.answerText()};
    const std::string_view ownReport = std::string_view(response.body).substr(call.ownReportAt, call.ownReportSize);
    if (!call.newSession.empty())
        response.headers.emplace_back("Set-Cookie", cookieName + "=" + call.newSession + "; Path=/; Secure; HttpOnly");
    if (changed) {
        // Each is noted for a day: one account may not fill the disk. A login counts for the account it opens.
        const uint32_t account = done.sender != 0 ? done.sender : call.newSession.empty() ? 0 : call.callerId;
        require(account == 0 || database.countChange(account, startOfDay(_realm->now()), _changesPerDay),
                Error::TooManyChanges);
        // A secret stays in memory; sent again after a restart, the request is refused as done. Only an account's
        // newest answers stay, so that its flood pushes out no other's, and none that a retry may still want. A kept
        // answer marks its request done.
        stored = response.body.size() <= _storedAnswer && !call.answersSecret && call.newSession.empty();
        if (stored) {
            database.keepAnswer(done.key, done.time, done.sender,
                                keptOf(response, *mastersReport(_realm->masters), ownReport, call.ownReported));
            if (done.sender != 0)
                database.keepNewestAnswers(done.sender, _answersPerAccount);
        } else
            database.markDone(done.key, done.time);
        database.forgetRequestsBefore(std::time(nullptr) - http::RequestTimeLeeway.count());
    }
    call.commit(transaction);
    return response;
}

http::Response GameApi::alreadyDone(Database& database, const http::Request& request, const Router::Match& match,
                                    uint32_t callerId)
{
    Call call(*_realm, database, request, match, callerId);
    call.answer.merge(RefusalDto{uint32_t(Error::AlreadyDone)});
    if (callerId != 0)
        reportRevisions(call);
    return {.status = Refusal(Error::AlreadyDone).status(), .body = call.answerText()};
}

std::vector<uint64_t> GameApi::ownRevisions(Database& database, uint32_t callerId)
{
    if (database.hasView())
        return ownRevisionsOf(database, callerId);
    return _realm->knownRevisions.asSeenBy(
        callerId, [&] { database.takeView(); }, [&] { return ownRevisionsOf(database, callerId); });
}

bool GameApi::hasBegunToday(Store& store, uint32_t hunterId, uint64_t revision)
{
    const uint32_t now = _realm->now(), today = startOfDay(now);
    // The revision is the read's own transaction's, which may see less than another read that noted the day begun.
    {
        const std::lock_guard lock(_begunMutex);
        const auto seen = _begun.find(hunterId);
        if (_begunOn == today && seen != _begun.end() && seen->second == revision)
            return true;
    }
    if (!hasBegunDay(store, hunterId, now))
        return false;
    const std::lock_guard lock(_begunMutex);
    if (_begunOn != today) {
        _begun.clear();
        _begunOn = today;
    }
    _begun[hunterId] = revision;
    return true;
}

/// A read may not write, so the caller's new day (its daily missions and the day's counts) is begun by a change that
/// runs before the read sees the day. Two reads that race both find the day unbegun; the second, under the lock,
/// finds it begun and writes nothing.
void GameApi::beginDay(uint32_t callerId)
{
    transact([&](World& world) {
        if (world.hasHunter(callerId))
            world.player(callerId);
    });
}

void GameApi::transact(const std::function<void(World&)>& work)
{
    const std::lock_guard lock(_writing);
    Database::Transaction transaction(_realm->database);
    World world(*_realm, _realm->database);
    work(world);
    world.settle();
    world.commit(transaction);
}

bool GameApi::attempt(const std::function<void(World&)>& work)
{
    return !failureOf([&] { transact(work); });
}

void GameApi::look(const std::function<void(World&)>& work)
{
    const auto reader = _realm->readers.lend();
    Database::Transaction transaction(*reader);
    World world(*_realm, *reader);
    work(world);
}

void GameApi::forgetAnswers(bool alsoStored)
{
    _answers.clear();
    if (!alsoStored)
        return;
    const std::lock_guard lock(_writing);
    _realm->database.forgetAnswers();
}

size_t GameApi::carriedOut(EndpointId endpoint)
{
    return _carriedOut[int(endpoint)];
}

size_t GameApi::answeredAgain(EndpointId endpoint)
{
    return _answeredAgain[int(endpoint)];
}

void GameApi::setMaintenance(std::optional<std::string> message)
{
    const std::lock_guard lock(_settings);
    _maintenance = std::move(message);
}

void GameApi::setModes(Modes modes)
{
    const std::lock_guard lock(_settings);
    _modes = modes;
}

void GameApi::advanceClock(int64_t seconds)
{
    _realm->clockOffset += seconds;
}

void GameApi::holdClock(int64_t unixTime)
{
    _realm->heldTime = unixTime;
}

} // namespace server::api
