// The game server: checks a request, runs its endpoint in one transaction and writes the answer.
//
// Any thread may call. A row that changes the store runs under the one writer's lock, one at a time, from its check
// for an earlier answer to its commit; a row that reads runs beside them on a connection of its own, and sees the
// last commit. A read that finds its caller's day not yet begun has it begun under that lock first.
#pragma once

#include "game/records/Deployment.h"
#include "server/api/Allowance.h"
#include "server/api/Database.h"
#include "server/api/Router.h"
#include "server/http/Replays.h"
#include "server/rooms/RoomBackend.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace server::http {
struct Request;
struct Response;
} // namespace server::http

namespace server::api {

class Store;
class World;
struct Realm;

class GameApi {
public:
    struct Settings {
        std::filesystem::path storeFile;
        std::filesystem::path mastersFolder;
        uint32_t randomSeed = 0;
        bool testPaths = false;
        http::AnswerStore::Limits answers;
        /// New accounts from one address: a crowd behind one router at once, then one every three minutes.
        Rate registrations{.atOnce = 200, .secondsEach = 180};
        /// Lines of chat from one hunter, in every channel together: a few in a row, then one every two seconds,
        /// which is faster than one types a short line.
        Rate chatLines{.atOnce = 10, .secondsEach = 2};
        /// Lines of the client log from one address. The game sends one a second at the most; each request that
        /// anyone may send is kept for a day, as one that may come again.
        Rate logLines{.atOnce = 600, .secondsEach = 1};
        /// The answers that the store keeps for each account's retries: those of its newest changing requests, far
        /// more than a client sends again. An older request stays done, and its retry is refused as such.
        uint32_t answersPerAccount = 256;
        /// Changing requests of one account, or logins to it, in a day: far beyond any player's, as each is kept
        /// for a day as one that may come again.
        uint32_t changesPerDay = 30'000;
    };
    /// What the client may offer, sent with every answer.
    struct Modes {
        bool review = false;
        bool community = true;
        bool serialCode = true;
    };

    /// Seeds the other hunters of an empty store. `deployment` must outlive this object.
    GameApi(Settings settings, const QVN::Deployment& deployment);
    ~GameApi();

    /// Where the live rooms come from, oldest first. Set before the first request.
    void setRoomList(std::function<RoomList()> rooms);

    bool knows(const http::Request& request) const;
    http::Response serve(const http::Request& request);

    /// Runs `work` in one transaction. What it throws undoes its changes and passes on.
    void transact(const std::function<void(World&)>& work);
    /// The same, but false instead of throwing. A failure that is no refusal is logged.
    bool attempt(const std::function<void(World&)>& work);
    /// Runs `work` on a connection that only reads, as a read request does, but begins no day: it sees the last
    /// commit as it stands, and a change that it tries fails.
    void look(const std::function<void(World&)>& work);

    /// While there is a message, every request is refused with it.
    void setMaintenance(std::optional<std::string> message);
    void advanceClock(int64_t seconds);
    /// Tells the time as this Unix time rather than the wall's, under the moves of `advanceClock`; 0 lets it go.
    void holdClock(int64_t unixTime);
    /// Drops the answers kept in memory, as a restart does; `alsoStored` drops those kept with their change too, as
    /// if each had been too large to keep, while the requests stay known as done.
    void forgetAnswers(bool alsoStored = false);
    /// How many requests of the endpoint have changed the store: those refused, answered again or that found nothing
    /// to change are not counted.
    size_t carriedOut(EndpointId endpoint);
    /// How many requests of the endpoint were known as done when they came: answered as the first was, or refused as
    /// done. A retry signed anew is no such request, even where doing it again changes nothing.
    size_t answeredAgain(EndpointId endpoint);
    void setModes(Modes modes);

private:
    void checkSignature(const http::Request& request) const;
    http::Response run(const http::Request& request);
    /// On that connection: the writer's, under its lock, or a reader's.
    http::Response runOn(Database& database, const http::Request& request, const Router::Match& match);
    void turnMasters();
    /// A request that changed something, as it is known when sent again.
    struct Done {
        std::string key;
        int64_t time = 0;    ///< When it was signed.
        uint32_t sender = 0; ///< The account that it counts for; 0 for a row that anyone may call.
    };
    /// Sets `changed` when the request changed something, and then keeps it as done in the same transaction, which it
    /// commits, with its answer where it sets `stored`.
    http::Response read(Database& database, std::optional<Database::Transaction>& transaction,
                        const http::Request& request, const Router::Match& match, uint32_t callerId);
    http::Response work(Database& database, Database::Transaction& transaction, const http::Request& request,
                        const Router::Match& match, uint32_t callerId, const Done& done, bool& changed, bool& stored,
                        std::vector<uint64_t> ownRevisions = {});
    http::Response alreadyDone(Database& database, const http::Request& request, const Router::Match& match,
                               uint32_t callerId);
    std::optional<std::string> maintenance() const;
    /// Of each of the caller's tables, as its transaction sees them: as a read found them before, while no commit has
    /// raised one since.
    std::vector<uint64_t> ownRevisions(Database& database, uint32_t callerId);
    /// Whether the caller's day is begun, as the store says, or as it was seen to say of the same state earlier in
    /// the day.
    /// Whether the hunter's day is begun, its day's revision being that one.
    bool hasBegunToday(Store& store, uint32_t hunterId, uint64_t revision);
    void beginDay(uint32_t callerId);

    Router _router;
    std::mutex _writing; ///< Held by the one who writes the store.
    std::unique_ptr<Realm> _realm;
    mutable std::mutex _settings; ///< Of the maintenance and the modes.
    std::optional<std::string> _maintenance;
    Modes _modes;
    http::AnswerStore _answers;
    size_t _storedAnswer = 0;
    uint32_t _answersPerAccount = 0;
    uint32_t _changesPerDay = 0;
    /// The hunters whose day the store was seen to have begun, with the revision of what it read, and that day: a
    /// read that finds the same revision need not read and parse the hunter's state to know it.
    std::mutex _begunMutex;
    uint32_t _begunOn = 0;
    std::unordered_map<uint32_t, uint64_t> _begun;
    std::array<std::atomic<size_t>, QVN::Model::EndpointCount> _carriedOut{};
    std::array<std::atomic<size_t>, QVN::Model::EndpointCount> _answeredAgain{};
};

} // namespace server::api
