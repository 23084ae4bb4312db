/*
 * Plays the game from whatever screen is showing until a condition holds, and can then compare
 * what the game stored with what the server holds. Each walk runs through walkUntil, which
 * alternates between the caller's test, one step chosen from the visible nodes, and a few frames.
 * takeStep hands the tutorial battle to takeLesson, which keeps the last instruction in _lesson,
 * because the text that gave it is gone by the time it has to be obeyed. The final comparison
 * reads the database files and installed assets straight from the data folders, so it judges what
 * was stored and not what the screens claim.
 */
#include "tests/game/app/Traveller.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/ZipArchive.h"
#include "game/model/storage/Sqlite.h"
#include "game/records/TableId.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/game/NewProcess.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using namespace QVN::Model;
using engine::files;

namespace {

// Frames that pass after each step. With MostSteps at 1500, a walk gives up after 15,000 of these
// frames, besides those that its touches take.
constexpr int FramesPerStep = 10;
const engine::Vec2 Anywhere{320, 600};
const engine::Vec2 LowDown{320, 800};
const engine::Vec2 NextPage{604, 568};
const engine::Vec2 AttackButton{320, 252};
constexpr int MostSteps = 1500;
/// Popups follow each other with a short gap.
constexpr int QuietSteps = 9;

/// The front-most first.
constexpr const char* Buttons[] = {
    "InformationLayer/BtnOk",
    "LimitedTimeLoginBonusView/button_ok",
    "LoginBonusView/button_ok",
    "AvatarMakingScene/BtnEnter",
};

// Returns the first selected column of each row as text, so a query should select just the one it
// needs. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
std::vector<std::string> column(const std::string& file, const std::string& query)
{
    Sqlite::Database database;
    Sqlite::Statement statement;
    std::vector<std::string> values;
    database.open(file);
    EXPECT_TRUE(statement.prepare(database, query)) << file;
    statement.forEachRow([&](const Sqlite::Statement& row) { values.push_back(row.text(0)); });
    return values;
}

// A plain file is installed under its own relative path. An archive is installed as its entries,
// each under the entry's name directly in the data folder, so the original archive is opened and
// compared entry by entry.
void expectServersFile(const std::string& path)
{
    const std::string folder = context().system.dataFolder;
    const std::string original = engine::FileSystem::contentFolder() + "assets/" + path;
    if (!Assets::AssetDownloadManager::IsZipExtension(path)) {
        // Comparing inside EXPECT_TRUE keeps a failure down to the path; EXPECT_EQ would print the
        // contents of both files.
        EXPECT_TRUE(files().read(folder + path) == files().read(original)) << path;
        return;
    }
    const Assets::ZipArchive archive(original, QVN::GetAssetZipPassword());
    for (size_t index = 0; index < archive.entryCount().value(); ++index) {
        const auto entry = archive.entry(index).value();
        std::vector<char> bytes;
        // A failed ASSERT leaves this function only, so the caller's loop still goes on to the
        // next installed file.
        ASSERT_TRUE(archive.read(entry, bytes));
        ASSERT_TRUE(files().read(folder + entry.name) == std::string(bytes.begin(), bytes.end())) << entry.name;
    }
}

} // namespace

// The new process is set up while the argument for Session is evaluated, so it is in place before
// the session is built.
Traveller::Traveller(const std::string& folder, const std::string& account)
    : Session(support::asANewProcess({.dataFolder = folder, .account = account}))
{
}

// This body runs before the Session base is destroyed, so the process ends while the session still
// exists.
Traveller::~Traveller()
{
    support::endAsAProcess();
}

bool Traveller::sees(const std::string& path)
{
    return !drive::findByPath(path).empty();
}

// Taps the centre of the last match. The result tells that there was something to tap, not that
// the tap had any effect; a step that led nowhere is simply chosen again next time.
bool Traveller::tap(const std::vector<engine::Node*>& found)
{
    if (!found.empty())
        player().tapAt(drive::windowRectOf(*found.back()).center());
    return !found.empty();
}

// Acts on the first thing that matches and leaves the rest to later steps, so the order of the
// checks is their priority: a dialog before popups, popups before the scene beneath them.
void Traveller::takeStep()
{
    // Only this branch counts towards dialogs(). The popups in Buttons do not, and a dialog still
    // showing at the next step is counted again.
    if (tap(drive::findByPath("SimpleDialogLayer/BtnOk"))) {
        ++_dialogs;
        return;
    }
    for (const char* button : Buttons) {
        if (tap(drive::findByPath(button)))
            return;
    }
    // This comes before the checks for the modal layer, so takeLesson has to deal with that layer
    // itself.
    if (sees("TutorialBattleScene"))
        return takeLesson();
    if (tap(drive::findByPath("TutorialModalLayer/Button_OK")))
        return;
    if (sees("TutorialModalLayer"))
        return player().tapAt(NextPage);
    if (sees("TutorialTalkingScene")) {
        // The button is tried only while the finger shows. Without the finger, or without the
        // button, the touch just moves the talk along.
        if (!sees("Finger") || !tap(drive::findByPath("button_play_single")))
            player().tapAt(Anywhere);
        return;
    }
    if (sees("GachaAnimationScene")) {
        if (!tap(drive::findByPath("+ok_button")))
            player().tapAt(LowDown);
        return;
    }
    if (sees("NameInputScene")) {
        // The name is typed only while it is not on screen, so repeating the step does not enter
        // it twice.
        if (drive::findByText("たびびと").empty())
            player().run("tap NameInputScene/EditBox\ntype たびびと");
        tap(drive::findByPath("BtnEnter"));
    } else if (sees("TopScene")) {
        tap(drive::findByText("ゲームスタート"));
    } else {
        // When this finds nothing either, the step does nothing and the frames after it let a
        // loading screen or an animation go on.
        tap(drive::findByText("閉じる"));
    }
}

void Traveller::takeLesson()
{
    if (tap(drive::findByPath("TutorialModalLayer/Button_OK")))
        return;
    if (sees("TutorialModalLayer"))
        return player().tapAt(NextPage);
    if (sees("BurstLayer"))
        return;
    // The panel's text is read before the tap, which may take the panel away. The lesson then
    // holds for the following steps: after 青いガードボタン each step without a panel holds the guard
    // position, until another instruction replaces it. A text that matches none of the three means
    // a plain attack.
    const auto instruction = drive::findByPath("TutorialBattleLayer/Panel_Touch");
    if (!instruction.empty()) {
        const auto says = [](const char* text) { return !drive::findByText(text).empty(); };
        _lesson = says("青いガードボタン")     ? Lesson::Guard
                  : says("黄色いスキルボタン") ? Lesson::Skill
                  : says("バーストアタックだ") ? Lesson::Burst
                                               : Lesson::Attack;
        tap(instruction);
        return;
    }
    switch (_lesson) {
    case Lesson::Guard: return player().run("hold 108 208 90");
    case Lesson::Skill: return player().run("hold 532 208 75");
    case Lesson::Burst: tap(drive::findByPath("BurstButton")); return;
    case Lesson::Attack: return player().tapAt(AttackButton);
    }
}

// The test comes before the first step, so a walk that has already arrived touches nothing. It is
// called once per round, which walkHome and winQuest rely on, since their tests count or tap.
// After 1500 steps and one last test the node tree is printed and the walk throws.
void Traveller::walkUntil(const std::function<bool()>& arrived)
{
    for (int steps = 0; !arrived(); ++steps) {
        if (steps == MostSteps) {
            drive::printTree(std::cout);
            throw drive::Failure("the traveller is stuck");
        }
        takeStep();
        player().run("frames " + std::to_string(FramesPerStep));
    }
}

void Traveller::walkTo(const std::string& path)
{
    walkUntil([&] { return sees(path); });
}

void Traveller::walkHome()
{
    // Counts rounds without a popup in a row; any disturbance sets it back to zero. Nine quiet
    // looks have eight steps between them, so at least 80 frames pass before the home counts as
    // settled.
    int quiet = 0;
    walkUntil([&] {
        const bool undisturbed = sees("MypageScene") && !sees("SimpleDialogLayer") &&
                                 std::ranges::none_of(Buttons, sees) && drive::findByText("閉じる").empty();
        quiet = undisturbed ? quiet + 1 : 0;
        return quiet == QuietSteps;
    });
}

// The tests passed to walkUntil do the playing here, while takeStep in between accepts dialogs and
// popups. The first walk ends once the result shows, the second once it has gone.
void Traveller::winQuest()
{
    walkUntil([&] {
        // With a dialog in front nothing is tapped here; takeStep accepts it in the same round.
        if (sees("SimpleDialogLayer"))
            return sees("QuestResultScene");
        if (sees("QuestBattleScene")) {
            // A touch lets frames pass, and the result may have come meanwhile with a dialog that the next step
            // would refuse.
            player().tapAt(AttackButton);
            return sees("QuestResultScene");
        }
        // The first button found wins, and returning false lets a step and some frames pass before
        // the next look.
        for (const char* button : {"questStartButton", "okButton", "button_solo", "BottomPanel/QuestButton"}) {
            if (tap(drive::findByPath(button)))
                return false;
        }
        // Pages back through the map until the first area's name shows, and then picks its first
        // stage.
        const bool inFirstArea = !drive::findByText("風渡りの草原").empty();
        tap(drive::findByPath(inFirstArea ? "stage1/Button_Icon" : "QuestMapScene/prev"));
        return sees("QuestResultScene");
    });
    walkUntil([&] {
        if (!sees("SimpleDialogLayer") && !tap(drive::findByPath("button_close")))
            player().tapAt(Anywhere);
        return !sees("QuestResultScene");
    });
}

// Only assets marked as downloaded are compared. The check for an empty list matters because the
// loop over no files would pass without proving anything.
void Traveller::expectConverged()
{
    expectServersTables();
    const auto installed =
        column(context().system.dataFolder + "downloaded_assets.data", "SELECT path FROM assets WHERE download_at > 0");
    EXPECT_FALSE(installed.empty());
    std::ranges::for_each(installed, expectServersFile);
}

// Compares twice: agrees() looks quietly while waiting for the stores to catch up, then the loops
// at the end repeat the comparison with expectations that name the table and the row.
void Traveller::expectServersTables()
{
    API::DifferencesRequest::Revisions fromScratch;
    // Revision 0 asks for each table as a client would that has nothing yet.
    for (int table = 0; table < TableCount; ++table)
        fromScratch.push_back({tableName(TableId(table)), 0});
    const SystemContext& system = context().system;
    const std::vector<std::pair<const char*, std::string>> groups{{"masters", system.masterDataFolder},
                                                                  {"user_notifications", system.userDataFolder}};
    const auto storedOf = [](const std::string& folder, const std::string& name) {
        return column(folder + name + ".data",
                      name == "file_assets" ? "SELECT path FROM file_assets" : "SELECT json FROM datas");
    };
    // The asset index has columns of its own, and the account's row is stored without its secrets.
    const auto verbatim = [](const std::string& name) { return name != "file_assets" && name != "users"; };
    // Tables agree when the row counts match and each stored row is among the server's. Neither
    // the order of rows nor that of members within a row matters. Where verbatim() says no, the
    // inner loop does not run and the count alone decides.
    const auto agrees = [&](const rapidjson::Document& everything) {
        for (const auto& [group, folder] : groups) {
            for (const auto& table : everything[group].GetArray()) {
                const std::string name = table["table"].GetString();
                const auto& rows = table["updated"].GetArray();
                const auto stored = storedOf(folder, name);
                if (stored.size() != rows.Size())
                    return false;
                for (size_t index = 0; verbatim(name) && index < stored.size(); ++index) {
                    rapidjson::Document row;
                    row.Parse(stored[index].c_str());
                    if (std::find(rows.begin(), rows.end(), row) == rows.end())
                        return false;
                }
            }
        }
        return true;
    };

    rapidjson::Document everything;
    // That answer may itself tell of a newer revision, whose fetch a busy machine takes longer to store: look again
    // for a while before judging.
    for (int look = 0; look < 20; ++look) {
        // Without this the previous answer would still be an object, and the wait below would end
        // before the new one arrived.
        everything.SetNull();
        API::DifferencesRequest({}, fromScratch, {}).send([&](const auto&, rapidjson::Document& answer) {
            // A deep copy into the document's own allocator, so it stays valid after the
            // callback's answer is gone.
            everything.CopyFrom(answer, everything.GetAllocator());
        });
        ASSERT_TRUE(player().runUntil([&] { return everything.IsObject(); }));
        player().frames(FramesPerStep);
        if (agrees(everything))
            break;
    }

    for (const auto& [group, folder] : groups) {
        // An empty group would pass the loop below without comparing a single table.
        EXPECT_FALSE(everything[group].Empty());
        for (const auto& table : everything[group].GetArray()) {
            const std::string name = table["table"].GetString();
            const auto& rows = table["updated"].GetArray();
            const auto stored = storedOf(folder, name);
            EXPECT_EQ(stored.size(), rows.Size()) << name;
            for (size_t index = 0; verbatim(name) && index < stored.size(); ++index) {
                rapidjson::Document row;
                row.Parse(stored[index].c_str());
                ASSERT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << name << ": " << stored[index];
            }
        }
    }
}
