// Where a game keeps its save, and that one game at a time keeps it.
#include "desktop/SaveFolder.h"
#include "game/records/Deployment.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/game/app/Traveller.h"
#include "tests/support/game/NewProcess.h"
#include "tests/support/platform/ForkAlone.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/TestServer.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using desktop::SaveFolder;
using testing::HasSubstr;

/// A user whose data folder is a fresh one, for as long as it lives.
class FreshUser : public support::TempFolder {
public:
    FreshUser()
    {
        if (const char* before = std::getenv("XDG_DATA_HOME"))
            _before = before;
        setenv("XDG_DATA_HOME", path().c_str(), 1);
    }
    ~FreshUser()
    {
        if (_before)
            setenv("XDG_DATA_HOME", _before->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    std::string saves() const { return path() + "vezu/"; }

private:
    std::optional<std::string> _before;
};

QVN::Deployment servedAt(const std::string& address)
{
    QVN::Deployment deployment;
    deployment.api_host = address;
    return deployment;
}

std::string refusalOf(const std::string& folder)
{
    try {
        const SaveFolder second(folder);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SaveFolder, IsTheGivenOneOrTheUsersOrAJoinedServersOwnBelowTheUsers)
{
    const FreshUser user;
    const QVN::Deployment friends = servedAt("192.168.1.5:8443");
    EXPECT_EQ(SaveFolder::choose("", nullptr), user.saves()) << "the local server's saves stay where they were";
    EXPECT_EQ(SaveFolder::choose("", &friends), user.saves() + "servers/192.168.1.5_8443/");
    const QVN::Deployment samePortElsewhere = servedAt("192.168.1.6:8443");
    EXPECT_NE(SaveFolder::choose("", &samePortElsewhere), SaveFolder::choose("", &friends));
    for (const QVN::Deployment* joined : {static_cast<const QVN::Deployment*>(nullptr), &friends})
        EXPECT_EQ(SaveFolder::choose(user.path() + "mine", joined), user.path() + "mine/");

    // Whatever the file names, the folder is one plain folder below the others.
    using namespace std::string_literals;
    for (const std::string& hostile : {".."s, "."s, ""s, "../../../../etc"s, "/etc/passwd"s, ".hidden"s, "a/../../b"s,
                                       "x\ny"s, "~root"s, std::string(4000, 'a'), "a\0b"s}) {
        const QVN::Deployment deployment = servedAt(hostile);
        const fs::path chosen = fs::path(SaveFolder::choose("", &deployment)).parent_path();
        const std::string name = chosen.filename();
        EXPECT_EQ(chosen.parent_path(), user.saves() + "servers") << hostile;
        EXPECT_EQ(chosen.lexically_normal(), chosen) << hostile;
        EXPECT_THAT(name, testing::MatchesRegex("[a-z0-9_][a-z0-9._-]*")) << hostile;
        EXPECT_LE(name.size(), 100u) << hostile;
    }
}

TEST(SaveFolder, IsRefusedToASecondGameUntilTheFirstHasEndedHoweverItEnded)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    const support::TempFolder user;
    const std::string folder = user.path() + "save/";
    {
        const SaveFolder first(folder);
        EXPECT_THAT(refusalOf(folder), HasSubstr(folder + ": another game is using it"));
    }
    EXPECT_EQ(refusalOf(folder), "") << "free again once its game has ended";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = support::forkAlone();
    if (game == 0) {
        const SaveFolder held(folder);
        (void)!write(ready[1], "!", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    EXPECT_THAT(refusalOf(folder), HasSubstr("another game is using it"));
    kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(refusalOf(folder), "") << "a killed game left its folder held";
    close(ready[0]);
    close(ready[1]);
}

TEST(SaveFolder, AGameThatHasPlayedAloneJoinsAFriendsServerAsANewPlayer)
{
    const FreshUser user;
    {
        Traveller alone("", "veteran");
        alone.walkHome();
        EXPECT_EQ(engine::files().writablePath(), user.saves());
    }
    support::TestServer friends;
    drive::Session joined(support::asANewProcess({.joinFile = friends->deploymentFile()}));
    joined.player().run("patience 60\n"
                        "wait-scene TopScene\n"
                        "tap-at 320 700\n"
                        "tap-text ゲームスタート\n"
                        "wait-scene AvatarMakingScene\n");
    EXPECT_THAT(engine::files().writablePath(), testing::StartsWith(user.saves() + "servers/"));
    support::endAsAProcess();
}

} // namespace
