// The whole local server in one object: game API, assets, web pages and rooms, on free ports of one machine.
//
// It runs from construction to destruction and keeps its state in its data folder. Every operation may be called from
// any thread. Those below "Test controls" are for tests and journeys; no player can reach them.
#pragma once

#include "game/records/Deployment.h"
#include "server/api/GameApi.h"
#include "server/rooms/RoomSettings.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace server {

namespace api {
class World;
}

class LocalServer {
public:
    struct Options {
        std::filesystem::path dataFolder;    ///< Made when missing.
        std::filesystem::path contentFolder; ///< Empty: "content" beside the running program's folder.
        std::string host = "127.0.0.1";      ///< The address to listen on, and the one that clients are given.
        uint16_t port = 0;                   ///< 0: a free one.
        uint16_t roomPort = 0;               ///< 0: a free one.
        /// Ports left 0 are those that the folder's deployment.json hands out, when it has one, so that the games
        /// that joined a host still reach it after a restart. One that is taken fails the start, saying so.
        bool keepsPorts = false;
        std::optional<uint32_t> randomSeed; ///< Makes draws, drops and battles repeatable. Never seeds a secret.
        bool testPaths = false;             ///< Whether "/test/..." answers.
        bool steppedRooms = false;          ///< The caller drives the rooms with stepRooms(); no thread does.
        api::GameApi::Modes modes;          ///< What the client may offer, such as the community portal.
        /// How many answers are kept in memory for requests that are sent again; the store keeps them too. A server
        /// of one or two players resends within moments, and the 32 MiB of a busy server's grew a long session's
        /// memory for an hour before it stopped.
        http::AnswerStore::Limits answers{.bytes = 4 << 20};
        api::Rate registrations = api::GameApi::Settings().registrations;        ///< New accounts from one address.
        api::Rate chatLines = api::GameApi::Settings().chatLines;                ///< Lines from one hunter.
        api::Rate logLines = api::GameApi::Settings().logLines;                  ///< Client log lines from one address.
        uint32_t answersPerAccount = api::GameApi::Settings().answersPerAccount; ///< Kept for its retries.
        uint32_t changesPerDay = api::GameApi::Settings().changesPerDay;         ///< Changing requests of an account.
        RoomSettings rooms;                                                      ///< Links, and the developer mode.
    };

    /// Throws std::runtime_error with a one-line reason.
    explicit LocalServer(Options options);
    ~LocalServer();

    /// What a client needs to reach this server; also written to deploymentFile().
    const QVN::Deployment& deployment() const;
    std::filesystem::path deploymentFile() const;

    /// Serves the rooms' network and advances their battles. Only with Options::steppedRooms.
    void stepRooms(float seconds);

    // Test controls

    /// What a device stores of an account.
    struct Account {
        uint32_t hunterId = 0;
        std::string clientHash;
        std::string loginToken;
    };

    /// Issues a new login token for a hunter that the "seed_hunters" table gives this account name, such as "veteran".
    /// Throws std::runtime_error for an unknown name.
    Account account(const std::string& name);

    enum class Availability {
        Up,
        Down,       ///< Connections are cut unanswered, and the rooms fall silent.
        Maintenance ///< The game API refuses everything with the maintenance error.
    };
    void setAvailability(Availability availability, const std::string& maintenanceMessage = "");

    /// Holds back every request. A new value also applies to those already waiting.
    void setDelay(std::chrono::milliseconds delay);

    /// Takes effect from the next answer on.
    void setModes(api::GameApi::Modes modes);

    /// As if started in the developer mode, or not, from the rooms' next operation on.
    void setDeveloperMode(bool on);

    /// Moves the game's clock, on top of earlier moves.
    void advanceClock(std::chrono::seconds by);
    /// Tells the time as that instant rather than the wall's, until it is held at another: a driver that plays
    /// faster than real time keeps the server on the game's clock with it.
    void holdClock(std::chrono::system_clock::time_point at);
    /// Drops the answers kept in memory, as a restart does; those kept in the store stay, unless `alsoStored`, as if
    /// each had been too large to keep there.
    void forgetAnswers(bool alsoStored = false);
    /// How many requests of the endpoint have changed the game's store, not counting those answered again.
    size_t carriedOut(QVN::Model::EndpointId endpoint) const;
    /// How many requests of the endpoint came again after they were done, and were answered as done.
    size_t answeredAgain(QVN::Model::EndpointId endpoint) const;

    struct Fault {
        std::string path;    ///< Strikes requests whose path contains this.
        int status = 0;      ///< 0 cuts the connection instead of answering.
        std::string body;    ///< Sent as it is.
        int times = 1;       ///< Negative: until clearFaults().
        bool served = false; ///< The request takes effect, and only its answer is replaced.
        /// Narrows the choice further. Called for one request at a time; it must not call the server.
        std::function<bool(const std::string& path, const std::string& body)> when;
        /// Shown each request that it strikes, as it came. Called as `when` is.
        std::function<void(const http::Request& request)> struck;
    };
    void addFault(Fault fault);
    void clearFaults();

    /// How many requests have arrived whose path contains `path`.
    size_t requestCount(const std::string& path = "") const;

    /// Reads or changes the game's state in one transaction: see server/api/World.h.
    void edit(const std::function<void(api::World&)>& change);
    /// Reads it as it stands and changes nothing, not even a hunter's new day, which `edit` begins as it opens the
    /// hunter: what a test observes is then only what the requests did. A change that `look` tries fails.
    void look(const std::function<void(api::World&)>& read);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace server
