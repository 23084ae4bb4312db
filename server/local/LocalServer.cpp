/*
 * Builds the whole server as one Parts object and forwards the public calls to it. Construction
 * completes the options, creates the parts, starts the rooms, writes deployment.json and only then
 * lets the listener serve. A request passes the faults first, then goes to the API, the web pages
 * or the assets. The rooms advance on a thread of their own or through stepRooms(), and stand
 * still while the faults say that the server is down.
 */
#include "server/local/LocalServer.h"

#include "server/api/Accounts.h"
#include "server/api/GameApi.h"
#include "server/api/Seed.h"
#include "server/api/quests/RoomLink.h"
#include "server/http/Crypto.h"
#include "server/http/Files.h"
#include "server/local/Faults.h"
#include "server/rooms/RoomService.h"
#include "server/web/Assets.h"
#include "server/web/Site.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace fs = std::filesystem;

namespace {

constexpr const char* DeploymentName = "deployment.json";
constexpr auto RoomTick = std::chrono::milliseconds(10);
/// After a stall, such as a suspended machine, battles do not leap ahead.
constexpr float LongestRoomStep = 0.25f;
constexpr size_t ClientHashLength = 32;

/// Whether a socket of this kind may take the port now, as the server's own would: the listener's takes the port of
/// connections that are closed and still waiting out their time.
bool isFree(const std::string& host, uint16_t port, int kind)
{
    addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = kind};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return true; // The listener names a wrong address itself.
    const int probe = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    const int on = 1;
    if (kind == SOCK_STREAM)
        setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Binding is enough to learn whether the port can be had. The probe is closed again before the
    // real socket is made, or it would hold the port itself.
    const bool free = probe >= 0 && bind(probe, found->ai_addr, found->ai_addrlen) == 0;
    if (probe >= 0)
        close(probe);
    freeaddrinfo(found);
    return free;
}

/// The ports that the folder's deployment.json hands out, in place of those left to be chosen.
void keepPorts(LocalServer::Options& options)
{
    const fs::path file = options.dataFolder / DeploymentName;
    if (!options.keepsPorts || !exists(file))
        return;
    const QVN::Deployment handedOut = QVN::Deployment::fromFile(file);
    const auto taken = [&](uint16_t port, int kind, const char* what) {
        if (!isFree(options.host, port, kind))
            throw std::runtime_error(std::string(what) + " port " + std::to_string(port) + ", which " + file.string() +
                                     " hands out to the games that joined, is taken: end what holds it, or give "
                                     "--port and --room-port to serve elsewhere");
    };
    if (options.port == 0) {
        const std::string& host = handedOut.api_host;
        const auto port = std::strtoul(host.c_str() + host.rfind(':') + 1, nullptr, 10);
        if (host.rfind(':') != host.npos && port > 0 && port <= UINT16_MAX) {
            options.port = static_cast<uint16_t>(port);
            taken(options.port, SOCK_STREAM, "the API's");
        }
    }
    if (options.roomPort == 0 && handedOut.room_port != 0) {
        options.roomPort = handedOut.room_port;
        taken(options.roomPort, SOCK_DGRAM, "the rooms'");
    }
}

LocalServer::Options completed(LocalServer::Options options)
{
    // The link names the running program: /opt/game/bin/server leads to /opt/game/content.
    if (options.contentFolder.empty())
        options.contentFolder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    if (!is_directory(options.contentFolder / "masters"))
        throw std::runtime_error(options.contentFolder.string() + " holds no built content");
    // Made absolute once, so that the paths derived from it later do not depend on the working
    // directory.
    options.dataFolder = absolute(options.dataFolder);
    create_directories(options.dataFolder);
    // Drawn once and kept in the options: the API and the rooms both get this value, and Parts
    // reads it without asking whether it is there.
    if (!options.randomSeed)
        options.randomSeed = std::random_device()();
    keepPorts(options);
    return options;
}

/// The secrets of an earlier start stay, so that they can be changed in the file.
QVN::Deployment initialDeployment(const LocalServer::Options& options)
{
    const fs::path file = options.dataFolder / DeploymentName;
    QVN::Deployment deployment = exists(file) ? QVN::Deployment::fromFile(file) : QVN::Deployment();
    // The content's archive password replaces the one in the folder's file whenever delivery.json
    // is there, so an edit of that one value does not last.
    if (const auto delivery = http::readBelow(options.contentFolder, "delivery.json"))
        deployment.archive_password = QVN::Deployment::fromJson(*delivery).archive_password;
    return deployment;
}

/// Names the certificate relative to the file, so that the two can be copied to another machine together.
void write(QVN::Deployment deployment, const fs::path& file)
{
    deployment.ca_file = fs::path(deployment.ca_file).filename();
    const fs::path draft = file.string() + ".new";
    // Flushed before the test, since an error in writing out the buffer would otherwise show only
    // as the stream is destroyed, after the test.
    if (!(std::ofstream(draft) << deployment.toJson() << std::flush))
        throw std::runtime_error("cannot write " + draft.string());
    // The draft lies in the same folder, so the rename replaces the old file in one step: a reader
    // finds the old text or the new one, not half of either.
    rename(draft, file);
}

} // namespace

// Members are built in the order of their declaration, whatever the initializer list says: the
// options must be complete before the others read them, and the certificate must exist before the
// listener. Destruction runs backwards, so the room thread is joined and the listener destroyed
// while the rooms, the faults and the API still exist.
struct LocalServer::Parts {
    explicit Parts(Options wanted)
        : options(completed(std::move(wanted))), deployment(initialDeployment(options)),
          api({options.dataFolder / "game.sqlite", options.contentFolder / "masters", *options.randomSeed,
               options.testPaths, options.answers, options.registrations, options.chatLines, options.logLines,
               options.answersPerAccount, options.changesPerDay},
              deployment),
          certificate(http::Certificate::of(options.dataFolder, options.host)),
          listener(options.host, options.port, certificate)
    {
        // Handed over here and not on construction, because the rooms are built after the API, on
        // a link that refers to it.
        api.setRoomList([this] { return rooms.rooms(); });
        api.setModes(options.modes);
        publish(rooms.start(options.host, options.roomPort));
        listener.start([this](const http::Request& request) {
            return faults.pass(request, [this](const http::Request& passed) { return serve(passed); });
        });
        if (!options.steppedRooms)
            roomThread = std::jthread([this](std::stop_token stop) { runRooms(stop); });
    }

    // Runs before any member is destroyed. Setting the delay to zero wakes the requests that wait
    // in Faults::admit(), which would otherwise sit out the rest of it.
    ~Parts() { faults.setDelay({}); }

    void publish(uint16_t roomPort)
    {
        // Asks the listener for its port, since the option may be 0. The room port comes from
        // rooms.start() for the same reason.
        const std::string host = options.host + ":" + std::to_string(listener.port());
        deployment.api_protocol = deployment.community_protocol = "https://";
        deployment.api_host = deployment.asset_host = deployment.web_host = host;
        deployment.terms_host = deployment.community_host = host;
        deployment.room_host = options.host;
        deployment.room_port = roomPort;
        // The full path stays in memory, as write() shortens its own copy.
        deployment.ca_file = certificate.certificateFile;
        write(deployment, options.dataFolder / DeploymentName);
    }

    http::Response serve(const http::Request& request)
    {
        // Anything but a GET goes straight to the API. A GET that the API knows does too, so a
        // page or an asset under the same path would not be reached.
        if (request.method != "GET" || api.knows(request))
            return api.serve(request);
        if (auto page = site.serve(request))
            return std::move(*page);
        if (auto asset = web::serveAsset(request, options.contentFolder / "assets", deployment.token_constant))
            return std::move(*asset);
        // The game server says what nothing serves: not found, or the method not allowed.
        return api.serve(request);
    }

    void stepRooms(float seconds)
    {
        // Time that passes while the server is down is dropped, not made up afterwards.
        if (!faults.isDown())
            rooms.update(seconds);
    }

    void runRooms(std::stop_token stop)
    {
        // Without this, a stop asked for while await() sleeps would go unnoticed until a datagram
        // came, and the join on destruction would wait for it.
        const std::stop_callback onStop(stop, [this] { rooms.wake(); });
        auto last = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            // With nothing open the rooms sleep until a datagram comes, rather than tick for nobody, and their clock
            // starts again from then. A server that is down reads none, so it ticks.
            if (!faults.isDown() && rooms.await())
                last = std::chrono::steady_clock::now();
            else
                std::this_thread::sleep_for(RoomTick);
            const auto now = std::chrono::steady_clock::now();
            // The exchange stores the new time as it hands back the old one, so no time is lost
            // between steps. A pass of 10 ms gives 0.01; a stall of 3 s gives 0.25, and the other
            // 2.75 s are left out.
            stepRooms(std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), LongestRoomStep));
        }
    }

    // The threads come last, so that they end before what they use.
    Options options;
    QVN::Deployment deployment;
    api::GameApi api;
    api::RoomLink roomLink{api};
    RoomService rooms{roomLink, options.contentFolder / "masters", *options.randomSeed, options.rooms};
    web::Site site{api, options.contentFolder / "web"};
    Faults faults;
    http::Certificate certificate;
    http::Listener listener;
    std::jthread roomThread;
};

LocalServer::LocalServer(Options options) : _parts(std::make_unique<Parts>(std::move(options))) {}

// Defined here because the header only declares Parts, and the unique_ptr needs the whole type to
// delete it.
LocalServer::~LocalServer() = default;

const QVN::Deployment& LocalServer::deployment() const
{
    return _parts->deployment;
}

fs::path LocalServer::deploymentFile() const
{
    return _parts->options.dataFolder / DeploymentName;
}

void LocalServer::stepRooms(float seconds)
{
    _parts->stepRooms(seconds);
}

// Finds the hunter and issues the token in one transaction. The client hash is drawn afresh on
// each call, so two calls for one name give different ones.
LocalServer::Account LocalServer::account(const std::string& name)
{
    Account account{.clientHash = http::randomSecret(ClientHashLength)};
    edit([&](api::World& world) {
        account.hunterId = api::seededAccount(world, name);
        if (account.hunterId == 0)
            throw std::runtime_error("there is no account named " + name);
        account.loginToken = api::issueLoginToken(world, account.hunterId);
    });
    return account;
}

void LocalServer::setAvailability(Availability availability, const std::string& maintenanceMessage)
{
    // Both controls are set on every call, so that a change from Down to Maintenance lifts the
    // first as it sets the second, and Up lifts both.
    _parts->faults.setDown(availability == Availability::Down);
    _parts->api.setMaintenance(availability == Availability::Maintenance ? std::optional(maintenanceMessage)
                                                                         : std::nullopt);
}

void LocalServer::setDelay(std::chrono::milliseconds delay)
{
    _parts->faults.setDelay(delay);
}

void LocalServer::setModes(api::GameApi::Modes modes)
{
    _parts->api.setModes(modes);
}

void LocalServer::setDeveloperMode(bool on)
{
    _parts->rooms.setDeveloperMode(on);
}

void LocalServer::advanceClock(std::chrono::seconds by)
{
    _parts->api.advanceClock(by.count());
}

void LocalServer::holdClock(std::chrono::system_clock::time_point at)
{
    _parts->api.holdClock(std::chrono::system_clock::to_time_t(at));
}

void LocalServer::forgetAnswers(bool alsoStored)
{
    _parts->api.forgetAnswers(alsoStored);
}

size_t LocalServer::carriedOut(QVN::Model::EndpointId endpoint) const
{
    return _parts->api.carriedOut(endpoint);
}

size_t LocalServer::answeredAgain(QVN::Model::EndpointId endpoint) const
{
    return _parts->api.answeredAgain(endpoint);
}

void LocalServer::addFault(Fault fault)
{
    _parts->faults.add(std::move(fault));
}

void LocalServer::clearFaults()
{
    _parts->faults.clear();
}

size_t LocalServer::requestCount(const std::string& path) const
{
    return _parts->faults.requestCount(path);
}

void LocalServer::edit(const std::function<void(api::World&)>& change)
{
    _parts->api.transact(change);
}

void LocalServer::look(const std::function<void(api::World&)>& read)
{
    _parts->api.look(read);
}

} // namespace server
