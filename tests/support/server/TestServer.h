#pragma once

#include "server/local/LocalServer.h"
#include "tests/support/platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace support {

/// A content folder for `Options::contentFolder`: the built masters, with one file of them written anew.
inline std::unique_ptr<TempFolder> mastersWith(const std::string& file, const std::string& rows)
{
    auto content = std::make_unique<TempFolder>();
    copy(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/masters",
         content->path() + "masters");
    std::ofstream(content->path() + "masters/" + file) << rows;
    return content;
}

/// Every request that comes whose path holds `path`, as it came: its path, a space and its body. The first of them is
/// cut off unanswered, as a lost connection is.
inline std::shared_ptr<std::vector<std::string>> failOnceAndRecord(server::LocalServer& server, const std::string& path)
{
    auto sent = std::make_shared<std::vector<std::string>>();
    server.addFault({.path = path, .times = -1, .when = [sent](const std::string& arrived, const std::string& body) {
                         sent->push_back(arrived + " " + body);
                         return false;
                     }});
    server.addFault({.path = path});
    return sent;
}

/// The real local server on a fresh folder and the built content, with repeatable luck and the test paths on.
class TestServer {
public:
    using Options = server::LocalServer::Options;
    /// Each step of the rooms hears the answers of the writes that the one before handed on.
    static Options defaults()
    {
        return {.randomSeed = 1, .testPaths = true, .steppedRooms = true, .rooms = {.updatesAwaitWrites = true}};
    }

    explicit TestServer(Options options = defaults()) : _options(std::move(options))
    {
        _options.dataFolder = _folder.path();
        _server.emplace(_options);
    }

    /// On the same folder, and on new ports unless the options name them.
    void restart()
    {
        _server.reset();
        _server.emplace(_options);
    }

    /// Until the next restart(). Ends its threads, so that the test may fork.
    void stop() { _server.reset(); }

    server::LocalServer& operator*() { return *_server; }
    server::LocalServer* operator->() { return &*_server; }
    const std::string& folder() const { return _folder.path(); }

private:
    TempFolder _folder;
    Options _options;
    std::optional<server::LocalServer> _server;
};

} // namespace support
