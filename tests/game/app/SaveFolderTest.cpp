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
#include <fstream>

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
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned. The optional keeps a variable that was unset apart from one that was set but
        // empty.
        if (const char* before = std::getenv("XDG_DATA_HOME"))
            _before = before;
        setenv("XDG_DATA_HOME", path().c_str(), 1);
    }
    // Runs before the base class's destructor, so the variable stops naming the temporary folder
    // before that base is torn down.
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

// Tries to hold the folder and returns the refusal's text, or "" if it was free. A hold that
// succeeds ends with the try block, so asking leaves the folder free again. Exceptions other than
// runtime_error pass through and fail the test.
std::string refusalOf(const std::string& folder)
{
    try {
        const SaveFolder second(folder);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SaveFolder, IsTheGivenOneOrTheUsersWithAJoinedServersOwnBelowIt)
{
    const FreshUser user;
    const QVN::Deployment friends = servedAt("192.168.1.5:8443");
    EXPECT_EQ(SaveFolder::choose("", nullptr), user.saves()) << "the local server's saves stay where they were";
    EXPECT_THAT(SaveFolder::choose("", &friends), testing::StartsWith(user.saves() + "servers/192.168.1.5_8443_"));
    EXPECT_EQ(SaveFolder::choose(user.path() + "mine", nullptr), user.path() + "mine/");
    // Two games on one machine join one server with a folder each.
    EXPECT_EQ(SaveFolder::choose(user.path() + "mine", &friends),
              user.path() + "mine/" + fs::relative(SaveFolder::choose("", &friends), user.saves()).string());

    // Whatever the file names, the folder is one plain folder below the others.
    using namespace std::string_literals;
    // The s suffix matters for the last entry: it keeps all three characters of "a\0b", where a
    // plain literal would end at the null.
    for (const std::string& hostile : {".."s, "."s, ""s, "../../../../etc"s, "/etc/passwd"s, ".hidden"s, "a/../../b"s,
                                       "x\ny"s, "~root"s, std::string(5000, 'a'), "a\0b"s}) {
        const QVN::Deployment deployment = servedAt(hostile);
        // The chosen path ends in a slash, so the first parent_path only drops that slash, and
        // filename then gives the server's own folder.
        const fs::path chosen = fs::path(SaveFolder::choose("", &deployment)).parent_path();
        const std::string name = chosen.filename();
        EXPECT_EQ(chosen.parent_path(), user.saves() + "servers") << hostile;
        // A path equal to its normal form has no "." or ".." parts left that could lead out of the
        // servers folder.
        EXPECT_EQ(chosen.lexically_normal(), chosen) << hostile;
        EXPECT_THAT(name, testing::MatchesRegex("[a-z0-9_][a-z0-9._-]*")) << hostile;
        EXPECT_LE(name.size(), 100u) << hostile;
    }
}

TEST(SaveFolder, OfAJoinedServerIsItsAloneForItsProtocolAddressAndCertificate)
{
    const FreshUser user;
    const auto certificate = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before choose is asked about the file.
        std::ofstream(user.path() + name) << bytes;
        return user.path() + name;
    };
    fs::create_directories(user.path() + "copy");
    const std::string ours = certificate("ours.pem", "ours"), copied = certificate("copy/ours.pem", "ours");
    const std::string theirs = certificate("theirs.pem", "theirs");
    // Long enough that the two addresses built from it differ only after 96 characters, where a
    // name that is merely cut to length could lose the difference.
    const std::string longName(96, 'h');
    struct Pair {
        QVN::Deployment one, other;
        bool shared;
    };
    const auto at = [](const std::string& address, const std::string& protocol = "https://",
                       const std::string& ca = "") {
        QVN::Deployment deployment = servedAt(address);
        deployment.api_protocol = protocol;
        deployment.ca_file = ca;
        return deployment;
    };
    // The addresses that must stay apart are ones that simple clean-up would merge. The two
    // Japanese names are twelve UTF-8 bytes each, so one underscore per byte makes them equal;
    // "a:1" turns into "a_1" once its colon is replaced; and "A.example" differs from "a.example"
    // only in case.
    const Pair pairs[] = {
        {at("サーバー.example:443"), at("ゲーム機.example:443"), false},
        {at(longName + ".one:443"), at(longName + ".two:443"), false},
        {at("a:1"), at("a_1"), false},
        {at("A.example"), at("a.example"), false},
        {at("a.example:443", "https://"), at("a.example:443", "http://"), false},
        {at("a.example:443", "https://", ours), at("a.example:443", "https://", theirs), false},
        {at("a.example:443", "https://", ours), at("a.example:443"), false},
        // The certificate's file copied elsewhere with the deployment is still that server's.
        {at("a.example:443", "https://", ours), at("a.example:443", "https://", copied), true},
        {at("a.example:443"), at("a.example:443"), true},
    };
    for (const auto& [one, other, shared] : pairs) {
        SCOPED_TRACE(one.api_protocol + one.api_host + " " + one.ca_file + " / " + other.api_protocol + other.api_host +
                     " " + other.ca_file);
        EXPECT_EQ(SaveFolder::choose("", &one) == SaveFolder::choose("", &other), shared);
    }
}

/// What a game leaves in its folder, with the account's token in the settings.
void saveIn(const std::string& folder, const std::string& token)
{
    fs::create_directories(folder + "qvn_data/user_data");
    fs::create_directories(folder + "host");
    std::ofstream(folder + "settings.dat") << token;
}

std::string tokenIn(const std::string& folder)
{
    std::ifstream file(folder + "settings.dat");
    // A missing file yields "", because a stream that failed to open is at its end from the start.
    // The checks for "" below rely on this to say that no save was taken over.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(SaveFolder, ThatAnEarlierVersionKeptForAJoinedServerIsTakenOverWhileTheNewOneIsMissing)
{
    const FreshUser user;
    const QVN::Deployment friends = servedAt("192.168.1.5:8443");
    // Named for the address alone, below the user's folder.
    saveIn(user.saves() + "servers/192.168.1.5_8443/", "joined last round");
    // Choosing is not a mere lookup: this call moves the earlier folder to its new name, which is
    // why the old one is gone afterwards.
    const std::string folder = SaveFolder::choose("", &friends);
    EXPECT_EQ(tokenIn(folder), "joined last round");
    EXPECT_TRUE(fs::exists(folder + "qvn_data/user_data"));
    EXPECT_FALSE(fs::exists(user.saves() + "servers/192.168.1.5_8443"));
    saveIn(user.saves() + "servers/192.168.1.5_8443/", "made again");
    EXPECT_EQ(tokenIn(SaveFolder::choose("", &friends)), "joined last round") << "the new folder is kept";

    // An earlier name that stood for other addresses too might be a stranger's save.
    const QVN::Deployment lossy = servedAt("サーバー.example:443");
    // Twelve underscores, one for each UTF-8 byte of the four Japanese characters. Any other name
    // of twelve such bytes would have had the same folder, so its owner cannot be told.
    saveIn(user.saves() + "servers/____________.example_443/", "whose?");
    EXPECT_EQ(tokenIn(SaveFolder::choose("", &lossy)), "");

    // The given folder itself, which has joined but never played alone; the player's own files there stay.
    const std::string given = user.path() + "given/";
    saveIn(given, "joined with --data");
    std::ofstream(given + "notes.txt") << "mine";
    const std::string below = SaveFolder::choose(given, &friends);
    EXPECT_EQ(tokenIn(below), "joined with --data");
    // These are the three things that saveIn makes; they move below, while a file that is not part
    // of a save stays.
    EXPECT_FALSE(fs::exists(given + "settings.dat") || fs::exists(given + "qvn_data") || fs::exists(given + "host"));
    EXPECT_TRUE(fs::exists(given + "notes.txt"));
    // A move cut short is taken up again.
    const std::string cut = user.path() + "cut/";
    saveIn(cut, "cut short");
    // The server's folder name depends on the deployment and not on the folder above it, so the
    // name found under given serves for cut as well.
    const std::string name = fs::path(below).parent_path().filename();
    fs::create_directories(cut + "servers/" + name + ".draft");
    // Builds the state halfway through a move: the settings are already in the draft while
    // qvn_data and host still lie in the old place. The result must join both halves, so the token
    // is checked for one and qvn_data for the other.
    fs::rename(cut + "settings.dat", cut + "servers/" + name + ".draft/settings.dat");
    EXPECT_EQ(SaveFolder::choose(cut, &friends), cut + "servers/" + name + "/");
    EXPECT_EQ(tokenIn(cut + "servers/" + name + "/"), "cut short");
    EXPECT_TRUE(fs::exists(cut + "servers/" + name + "/qvn_data"));

    // A folder that has played alone keeps the local account's save.
    const std::string alone = user.path() + "alone/";
    saveIn(alone, "local");
    // The only difference from the given folder above, whose save was moved: a server folder marks
    // the save as belonging to a local game.
    fs::create_directories(alone + "server");
    EXPECT_EQ(tokenIn(SaveFolder::choose(alone, &friends)), "");
    EXPECT_EQ(tokenIn(alone), "local");
}

TEST(SaveFolder, ThatAnEarlierVersionKeptIsNotMovedFromUnderAGameThatPlaysInIt)
{
    const FreshUser user;
    const QVN::Deployment friends = servedAt("192.168.1.5:8443");
    const std::string earlier = user.saves() + "servers/192.168.1.5_8443/";
    saveIn(earlier, "in play");
    {
        // Holds the earlier folder until the end of this block, so the same choice is refused
        // inside it and succeeds after it.
        const SaveFolder playing(earlier);
        try {
            SaveFolder::choose("", &friends);
            ADD_FAILURE() << "moved from under a game";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(earlier + ": another game is using it"));
        }
    }
    // The token still being there also shows that the refused attempt left the save whole.
    EXPECT_EQ(tokenIn(SaveFolder::choose("", &friends)), "in play");
}

TEST(SaveFolder, IsRefusedToASecondGameUntilTheFirstHasEndedHoweverItEnded)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    const support::TempFolder user;
    const std::string folder = user.path() + "save/";
    {
        const SaveFolder first(folder);
        // The second hold is tried from the same process, so a lock that counts per process, as
        // POSIX fcntl locks do, would not refuse it.
        EXPECT_THAT(refusalOf(folder), HasSubstr(folder + ": another game is using it"));
    }
    EXPECT_EQ(refusalOf(folder), "") << "free again once its game has ended";

    int ready[2];
    // The child writes one byte once it holds the folder, and the read below waits for it. Without
    // that the parent could ask before the folder was taken.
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
    // SIGKILL cannot be caught, so the child's SaveFolder is never destroyed and the hold has to
    // end with the process itself.
    kill(game, SIGKILL);
    int status = 0;
    // Waiting comes before asking again: kill only sends the signal, and the child might still
    // hold the folder for a moment.
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(refusalOf(folder), "") << "a killed game left its folder held";
    close(ready[0]);
    close(ready[1]);
}

TEST(SaveFolder, AGameThatHasPlayedAloneJoinsAFriendsServerAsANewPlayerInTheUsersFolderOrTheGivenOne)
{
    const FreshUser user;
    support::TestServer friends;
    // An empty string stands for no given folder, so the first round plays in the user's own one.
    // Both rounds join the same server.
    for (const std::string& given : {std::string(), user.path() + "given/"}) {
        SCOPED_TRACE(given);
        const std::string saves = given.empty() ? user.saves() : given;
        {
            // The block ends the lone game before the joined session starts on the same data
            // folder.
            Traveller alone(given, "veteran");
            alone.walkHome();
            EXPECT_EQ(engine::files().writablePath(), saves);
        }
        drive::Session joined(support::asANewProcess({.dataFolder = given, .joinFile = friends->deploymentFile()}));
        // Arriving at AvatarMakingScene is the proof of a new player: had the veteran's save been
        // carried along, the game would not start with making an avatar.
        joined.player().run("patience 60\n"
                            "wait-scene TopScene\n"
                            "tap-at 320 700\n"
                            "tap-text ゲームスタート\n"
                            "wait-scene AvatarMakingScene\n");
        EXPECT_THAT(engine::files().writablePath(), testing::StartsWith(saves + "servers/"));
        support::endAsAProcess();
    }
}

} // namespace
