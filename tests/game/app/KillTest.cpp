// SIGKILL in the middle of writing. VEZU_KILL_SEED picks other moments, for longer sweeps by hand.

#include "game/model/tables/user/HunterModel.h"
#include "tests/game/app/Traveller.h"
#include "tests/support/server/ApiClient.h"

#include <csignal>
#include <random>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A forked process. The test must have no threads yet.
class Victim {
public:
    explicit Victim(const std::function<void()>& life) : _id(fork())
    {
        if (_id != 0)
            return;
        try {
            life();
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        _exit(1);
    }

    bool isAlive() const
    {
        siginfo_t end{};
        return waitid(P_PID, _id, &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == 0;
    }

    /// False if it had come to some other end before.
    [[nodiscard]] bool kill() const
    {
        int status = 0;
        ::kill(_id, SIGKILL);
        return waitpid(_id, &status, 0) == _id && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t _id;
};

/// Counts the changes to files below a folder: a measure of progress that no load on the machine distorts.
class Changes {
public:
    explicit Changes(const fs::path& folder) : _queue(inotify_init1(IN_NONBLOCK)) { watch(folder); }
    Changes(const Changes&) = delete;
    ~Changes() { close(_queue); }

    /// Waits a moment for more.
    int count()
    {
        pollfd queue{_queue, POLLIN, 0};
        poll(&queue, 1, 50);
        alignas(inotify_event) char buffer[4096];
        const ssize_t size = read(_queue, buffer, sizeof buffer);
        for (ssize_t at = 0; at < size; ++_count) {
            const auto& event = *reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event.mask & IN_CREATE) && (event.mask & IN_ISDIR))
                watch(_folders[event.wd] / event.name);
            at += sizeof event + event.len;
        }
        return _count;
    }

private:
    void watch(const fs::path& folder)
    {
        _folders[inotify_add_watch(_queue, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE)] = folder;
        std::error_code gone;
        for (const auto& entry : fs::directory_iterator(folder, gone)) {
            if (entry.is_directory(gone))
                watch(entry);
        }
    }

    int _queue;
    int _count = 0;
    std::map<int, fs::path> _folders;
};

std::mt19937 seeded()
{
    const char* seed = std::getenv("VEZU_KILL_SEED");
    return std::mt19937(seed ? std::atoi(seed) : 1);
}

/// Runs the game until it shows `goal` or has changed its files `moment` times, and kills it there.
void liveUntil(const std::string& folder, const std::string& goal, int moment, const std::string& account = "")
{
    Changes changes(folder);
    const Victim game([&] {
        Traveller traveller(folder, account);
        if (!goal.empty())
            traveller.walkTo(goal);
        raise(SIGKILL);
    });
    while (game.isAlive() && changes.count() < moment) {
    }
    ASSERT_TRUE(game.kill()) << "on the way to " << goal;
}

TEST(Kills, TheGameKeepsItsAccountAndConverges)
{
    constexpr int Never = std::numeric_limits<int>::max();
    const support::TempFolder folder;
    std::mt19937 random = seeded();
    const auto killOnTheWay = [&](const std::string& goal, int kills, int mostChanges) {
        for (int kill = 0; kill < kills; ++kill)
            liveUntil(folder.path(), goal, 1 + random() % mostChanges);
    };
    liveUntil(folder.path(), "", Never, "veteran");
    killOnTheWay("TopScene", 2, 150); // While the tables' files are made.
    liveUntil(folder.path(), "TopScene", Never);
    killOnTheWay("MypageScene", 4, 120); // While they are filled.
    killOnTheWay("MypageScene", 4, 800); // Among the downloads and their entries.

    Traveller traveller(folder.path());
    traveller.walkHome();
    EXPECT_EQ(traveller.dialogs(), 0);
    EXPECT_EQ(QVN::Model::HunterModel::getInstance()->rows().name, "ベテラン");
    traveller.expectConverged();
}

TEST(Kills, TheServerKeepsWhatItAcknowledged)
{
    constexpr int Kills = 5;
    support::TestServer server;
    server.stop();
    std::mt19937 random = seeded();
    std::vector<std::string> tokens;
    for (int kill = 0; kill < Kills; ++kill) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const Victim victim([&] {
            server.restart();
            while (!testing::Test::HasFailure())
                dprintf(ends[1], "%s\n", support::ApiClient::newHunter(server).loginToken.c_str());
        });
        close(ends[1]);
        const std::unique_ptr<FILE, int (*)(FILE*)> acknowledged(fdopen(ends[0], "r"), fclose);
        const size_t moment = tokens.size() + 1 + random() % 4;
        for (char token[256]; fscanf(acknowledged.get(), "%255s", token) == 1;) {
            tokens.push_back(token);
            if (tokens.size() == moment) {
                ASSERT_TRUE(victim.kill());
            }
        }
        ASSERT_GE(tokens.size(), moment);
    }

    server.restart();
    for (const std::string& token : tokens) {
        support::ApiClient client(server);
        client.loginToken = token;
        ASSERT_TRUE(client.login().ok());
        EXPECT_EQ(client.hunter().name, "ハンター");
    }
}

} // namespace
