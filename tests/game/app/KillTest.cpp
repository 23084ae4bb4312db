// SIGKILL in the middle of writing. VEZU_KILL_SEED picks other moments, for longer sweeps by hand.

#include "game/model/PushPayHelper.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/api/HomeRequests.h"
#include "game/model/api/PvPRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Accounts.h"
#include "server/api/Missions.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "server/api/social/Guild.h"
#include "server/api/social/PvP.h"
#include "server/local/LocalServer.h"
#include "tests/game/app/Traveller.h"
#include "tests/support/platform/ForkAlone.h"
#include "tests/support/server/ApiClient.h"

#include <csignal>
#include <fstream>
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
    // Both processes run this constructor. The parent returns at once with the child's id, while
    // the child lives its life here and never gets back to the test.
    explicit Victim(const std::function<void()>& life) : _id(support::forkAlone())
    {
        if (_id != 0)
            return;
        // An exception that got out would carry the child on into the test's own code, as a second
        // copy of the test.
        try {
            life();
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        // Ends the child without running destructors or exit handlers, which would clean up what
        // still belongs to the parent. A life that merely returns gives code 1, which kill()
        // reports as some other end.
        _exit(1);
    }

    bool isAlive() const
    {
        // With WNOHANG the call returns at once and leaves si_pid at zero while the child runs,
        // which is why the structure is zeroed first. WNOWAIT leaves an ended child uncollected,
        // so its id stays taken and kill() can still read how it ended.
        siginfo_t end{};
        return waitid(P_PID, _id, &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == 0;
    }

    /// False if it had come to some other end before.
    [[nodiscard]] bool kill() const
    {
        // A child that has already raised SIGKILL itself also gives true: the signal sent here
        // does nothing to it, and its status is the same. The call collects the child, so it can
        // succeed only once for each victim.
        int status = 0;
        ::kill(_id, SIGKILL);
        return waitpid(_id, &status, 0) == _id && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    // Zero in the child itself.
    pid_t _id;
};

/// Counts the changes to files below a folder: a measure of progress that no load on the machine distorts.
class Changes {
public:
    // Takes in the folders that exist now, and counts only what happens from here on. It is
    // therefore made before the game is forked. The queue does not block, so a read without events
    // returns at once.
    explicit Changes(const fs::path& folder) : _queue(inotify_init1(IN_NONBLOCK)) { watch(folder); }
    // A copy would close the same descriptor a second time.
    Changes(const Changes&) = delete;
    ~Changes() { close(_queue); }

    /// Waits a moment for more.
    int count()
    {
        pollfd queue{_queue, POLLIN, 0};
        // Waits at most 50 milliseconds, which also keeps the callers' loops from spinning. The
        // result is not needed, because the read copes with an empty queue.
        poll(&queue, 1, 50);
        // The events are read in place as structures, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        const ssize_t size = read(_queue, buffer, sizeof buffer);
        // An empty queue gives -1, and the loop is passed over with the count unchanged. Otherwise
        // each event adds one.
        for (ssize_t at = 0; at < size; ++_count) {
            const auto& event = *reinterpret_cast<const inotify_event*>(buffer + at);
            // A watch covers only the folder itself and not those below it, so each new folder
            // gets a watch of its own.
            if ((event.mask & IN_CREATE) && (event.mask & IN_ISDIR))
                watch(_folders[event.wd] / event.name);
            // Events differ in length: the name follows the fixed part and takes event.len bytes.
            // With a fixed part of 16 bytes and a name padded to 16, the next event begins 32
            // bytes further on.
            at += sizeof event + event.len;
        }
        return _count;
    }

private:
    void watch(const fs::path& folder)
    {
        // A file that is written under another name and then moved into place counts twice, once
        // as made and once as moved. Writing to a file that already exists does not count. The
        // descriptor is kept with its path, because an event names only the descriptor and the
        // entry.
        _folders[inotify_add_watch(_queue, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE)] = folder;
        // A folder may vanish between its event and this listing. The error goes into this
        // variable instead of being thrown, and the listing is then empty.
        std::error_code gone;
        for (const auto& entry : fs::directory_iterator(folder, gone)) {
            if (entry.is_directory(gone))
                watch(entry);
        }
    }

    int _queue;
    int _count = 0;
    // From a watch's descriptor to its folder, to rebuild the full path of a new folder.
    std::map<int, fs::path> _folders;
};

std::mt19937 seeded()
{
    // Without the variable the seed is 1, so an ordinary run draws the same numbers every time. A
    // text that is not a number gives 0.
    const char* seed = std::getenv("VEZU_KILL_SEED");
    return std::mt19937(seed ? std::atoi(seed) : 1);
}

/// Waits until the game has written `ready`, counting its changes as it goes so that those before the request are
/// behind it, lets it make up to `spread` more, and kills it there. False if it had come to some other end.
[[nodiscard]] bool killSoonAfter(const Victim& game, Changes& changes, const std::string& ready, std::mt19937& random,
                                 unsigned spread)
{
    // A game that ends before it is ready also ends this loop, so the test cannot hang on it.
    while (game.isAlive() && !std::filesystem::exists(ready))
        changes.count();
    // With 40 changes counted and a spread of 12, the kill falls at change 41 to 52.
    const int moment = changes.count() + 1 + int(random() % spread);
    // A game that has fewer changes left to make raises SIGKILL itself at the end of its life,
    // which ends the wait as well.
    while (game.isAlive() && changes.count() < moment) {
    }
    return game.kill();
}

/// Runs the game until it shows `goal` or has changed its files `moment` times, and kills it there.
void liveUntil(const std::string& folder, const std::string& goal, int moment, const std::string& account = "")
{
    // The watch stands before the fork, so the game's first change is already counted.
    Changes changes(folder);
    const Victim game([&] {
        Traveller traveller(folder, account);
        // An empty goal means that making the traveller is the whole life.
        if (!goal.empty())
            traveller.walkTo(goal);
        // A life that reaches its goal also ends without any orderly shutdown, and its end looks
        // the same to the parent.
        raise(SIGKILL);
    });
    while (game.isAlive() && changes.count() < moment) {
    }
    // The assertion leaves only this function. The caller's loop goes on, but the test is marked
    // as failed.
    ASSERT_TRUE(game.kill()) << "on the way to " << goal;
}

TEST(Kills, TheGameKeepsItsAccountAndConverges)
{
    // Lives are forked from a process that must have no threads yet. When this gives true, the
    // body has already run in a process of its own and nothing is left to do here.
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Never = std::numeric_limits<int>::max();
    const support::TempFolder folder;
    std::mt19937 random = seeded();
    const auto killOnTheWay = [&](const std::string& goal, int kills, int mostChanges) {
        // The kill comes at a change between 1 and mostChanges. The generator is shared by all the
        // calls, so each life gets its own moment.
        for (int kill = 0; kill < kills; ++kill)
            liveUntil(folder.path(), goal, 1 + random() % mostChanges);
    };
    // This life only puts the veteran into the folder. Those after it pass no account and go on
    // with what they find there.
    liveUntil(folder.path(), "", Never, "veteran");
    killOnTheWay("TopScene", 2, 150); // While the tables' files are made.
    // This life is allowed to reach the title, so that the kills after it fall on the later part
    // of the way.
    liveUntil(folder.path(), "TopScene", Never);
    killOnTheWay("MypageScene", 4, 120); // While they are filled.
    killOnTheWay("MypageScene", 4, 800); // Among the downloads and their entries.

    // The first game in this process itself, and only after the last fork, since its threads would
    // rule out another.
    Traveller traveller(folder.path());
    traveller.walkHome();
    // The game has to recover by itself: a dialog would mean that the player was shown an error.
    EXPECT_EQ(traveller.dialogs(), 0);
    // The veteran's name proves that the old account was kept and no new hunter took its place.
    EXPECT_EQ(QVN::Model::HunterModel::getInstance()->rows().name, "ベテラン");
    traveller.expectConverged();
}

TEST(Kills, TheServerKeepsWhatItAcknowledged)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Kills = 5;
    support::TestServer server;
    // Threads do not survive a fork, so the server is stopped here and started again inside each
    // victim, over the same stored data.
    server.stop();
    std::mt19937 random = seeded();
    std::vector<std::string> tokens;
    for (int kill = 0; kill < Kills; ++kill) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // A token goes into the pipe only after the server has answered for that hunter. Whatever
        // the parent reads was therefore acknowledged before the kill.
        const Victim victim([&] {
            server.restart();
            // Ends only with the kill, or after a failed expectation, which makes the victim
            // return and exit with code 1.
            while (!testing::Test::HasFailure())
                dprintf(ends[1], "%s\n", support::ApiClient::newHunter(server).loginToken.c_str());
        });
        // The parent's own writing end has to be closed, or the reading below would never come to
        // an end after the victim's death.
        close(ends[1]);
        // Closes the reading end at the end of each round.
        const std::unique_ptr<FILE, int (*)(FILE*)> acknowledged(fdopen(ends[0], "r"), fclose);
        // One to four more than are known already: with 6 tokens held, the kill follows the 7th to
        // the 10th.
        const size_t moment = tokens.size() + 1 + random() % 4;
        // The reading goes on after the kill until the pipe is empty, because tokens that were
        // still on their way were acknowledged too. The width of 255 leaves room for the closing
        // zero in the buffer.
        for (char token[256]; fscanf(acknowledged.get(), "%255s", token) == 1;) {
            tokens.push_back(token);
            // Equality, not "at least", so that the victim is killed once. A second kill() would
            // find no child to collect and give false.
            if (tokens.size() == moment) {
                ASSERT_TRUE(victim.kill());
            }
        }
        // A victim that died by itself before the chosen moment shows up here, since its pipe ends
        // early.
        ASSERT_GE(tokens.size(), moment);
    }

    // The final start works on what five killed servers left behind.
    server.restart();
    for (const std::string& token : tokens) {
        // A new client that knows nothing but the token, so the login rests on what the server has
        // stored.
        support::ApiClient client(server);
        client.loginToken = token;
        ASSERT_TRUE(client.login().ok());
        EXPECT_EQ(client.hunter().name, "ハンター");
    }
}

/// What the server holds of the veteran's presents and the things they bring.
struct Belongings {
    // The ids of the presents that still wait to be taken.
    std::set<uint32_t> box;
    // The history of presents that were taken out.
    std::vector<QVN::Model::Dto::HunterStockDto> taken;
    // Quantities by item id.
    std::map<uint32_t, uint32_t> items;

    static Belongings of(drive::Session& game)
    {
        // The history's table is the server's own; its name is all that a test needs.
        constexpr server::api::Table<QVN::Model::Dto::HunterStockDto> History{"stock_history"};
        Belongings held;
        game.server().edit([&](server::api::World& world) {
            const uint32_t hunter = QVN::Model::HunterModel::getInstance()->rows().id;
            for (const auto& stock : world.store.all(server::api::table::HunterStocks, hunter))
                held.box.insert(stock.id);
            held.taken = world.store.all(History, hunter);
            for (const auto& item : world.store.all(server::api::table::HunterItems, hunter))
                held.items[item.item_id] = item.quantity;
        });
        return held;
    }
};

/// What one life does at home: it may note what it sees, then calls `ready` and sends one request, whose completion
/// calls `answered`.
using Errand = std::function<void(int life, Traveller& game, const std::function<void()>& ready,
                                  const std::function<void()>& answered)>;

/// Lives of the game of `account`'s hunter, each killed somewhere between its errand's request and up to `spread`
/// changes of its files after. No thread may run here before the last fork, so the lives write down what they saw.
void killDuringErrands(const std::string& folder, int lives, const Errand& errand,
                       const std::string& account = "veteran", unsigned spread = 12)
{
    // Seeded anew for each test, so the moments do not depend on which tests ran before.
    std::mt19937 random = seeded();
    const std::string ready = folder + "/ready";
    for (int life = 0; life < lives; ++life) {
        // The last life's marker would otherwise count as this one's, and the kill would fall on
        // the way home instead of after the request.
        std::filesystem::remove(ready);
        Changes changes(folder);
        const Victim game([&] {
            // Only the first life names the account. The others carry on with what the killed one
            // left in the folder.
            Traveller traveller(folder, life == 0 ? account : "");
            // The changes made on the way home are over before the errand begins, so they do not
            // use up the spread.
            traveller.walkHome();
            bool answered = false;
            // The two callbacks tell different listeners: `ready` leaves a file for the parent,
            // `answered` sets a flag within this life.
            errand(
                life, traveller, [&] { std::ofstream(ready).put('!'); }, [&] { answered = true; });
            traveller.walkUntil([&] { return answered; });
            // The frames after the answer give the game time to store what came with it, so a late
            // kill can fall into that work too.
            traveller.player().frames(30);
            raise(SIGKILL);
        });
        ASSERT_TRUE(killSoonAfter(game, changes, ready, random, spread)) << "life " << life;
    }
}

TEST(Kills, APresentIsTakenOutOnceOrStaysInTheBox)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 4;
    const support::TempFolder folder;
    // The file lies in the watched folder, but the errand closes it before the marker appears, so
    // writing it does not count among the changes after the request.
    const std::string seen = folder.path() + "/seen";

    // Each life puts three more presents in the box, notes what the box and the belongings are, and asks for every
    // present at once.
    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        // The contents are known, so the receipts can be calculated later. A present of an earlier
        // life that was not received is still in the box beside these.
        traveller.server().edit([](server::api::World& world) {
            server::api::Player& me = world.player(QVN::Model::HunterModel::getInstance()->rows().id);
            me.present({QVN::Model::Dto::InventoryType::Item, 12, 7}, "一");
            me.present({QVN::Model::Dto::InventoryType::Item, 13, 300}, "二");
            me.present({QVN::Model::Dto::InventoryType::Material, 1, 2}, "三");
        });
        const Belongings now = Belongings::of(traveller);
        // Appends, so that the notes of all the lives stand one after another in a single file.
        std::ofstream notes(seen, std::ios::app);
        for (const uint32_t id : now.box)
            notes << "box " << id << "\n";
        // The starting point is noted once, before anything has been received. The later lives
        // already include what was taken since then.
        if (life == 0) {
            for (const auto& [item, quantity] : now.items)
                notes << "item " << item << " " << quantity << "\n";
            for (const auto& stock : now.taken)
                notes << "taken " << stock.id << "\n";
        }
        // The notes have to reach the file before the request goes out, because SIGKILL discards
        // what is still in the stream's buffer.
        notes.close();

        // Asks for exactly the ids that were noted, including those left over from earlier lives.
        QVN::Model::Dto::HunterStockReceiveRequestDto all{{now.box.begin(), now.box.end()}};
        const std::string hunter = std::to_string(QVN::Model::HunterModel::getInstance()->rows().id);
        ready();
        // The callback keeps its own copy of `answered`, since it runs after this errand has
        // returned.
        QVN::Model::API::HunterStocksReceiveRequest(all, hunter).send([answered](bool, auto&, const auto&) {
            answered();
        });
    });
    // A failed assertion in killDuringErrands leaves only that function, so the test has to stop
    // itself.
    if (testing::Test::HasFatalFailure())
        return;

    // Sets, because a present that stayed in the box is noted again by each later life and must
    // count once.
    std::set<uint32_t> made, takenBefore;
    std::map<uint32_t, uint32_t> expected;
    std::ifstream notes(seen);
    // Each note is a kind and an id, and an item's also has a quantity: "box 31", "taken 7" or
    // "item 12 40".
    for (std::string kind; notes >> kind;) {
        uint32_t id = 0, quantity = 0;
        notes >> id;
        if (kind == "item") {
            notes >> quantity;
            expected[id] = quantity;
        } else {
            (kind == "box" ? made : takenBefore).insert(id);
        }
    }
    // Four lives with three presents each make at least 12. Presents that were in the box from the
    // start may add to that.
    ASSERT_GE(made.size(), 3u * Lives);

    Traveller traveller(folder.path());
    traveller.walkHome();
    Belongings after = Belongings::of(traveller);
    // Starts with what is still in the box and adds what was taken. An id that is already there
    // was either taken twice or taken and left in the box as well.
    std::set<uint32_t> accounted = after.box;
    for (const auto& stock : after.taken) {
        // Taken before the first life, so it is already part of the noted quantities.
        if (takenBefore.contains(stock.id))
            continue;
        EXPECT_TRUE(accounted.insert(stock.id).second) << "present " << stock.id << " was taken twice";
        // Each present taken adds its contents to the first life's note. If three of the four
        // presents of item 12 were taken, 3 x 7 = 21 more are expected. The materials have no
        // place in this sum.
        if (stock.contents.type == QVN::Model::Dto::InventoryType::Item)
            expected[stock.contents.id] += stock.contents.quantity;
    }
    // Equality covers both directions: no present has been lost, and none has appeared that no
    // life had noted.
    EXPECT_EQ(accounted, made);
    for (const auto& [item, quantity] : expected)
        EXPECT_EQ(after.items[item], quantity) << "item " << item;
    // The game shows what the server holds.
    EXPECT_EQ(QVN::Model::HunterStocksModel::getInstance()->rows().size(), after.box.size());
}

/// What the veteran holds and has given to the guild: a payment moves the one into the other, whole or not at all.
struct GuildAccount {
    // The first two are the hunter's own, the next two what the guild's record says this member
    // has given, and the last the gold that the guild holds now.
    uint32_t zeny = 0, crystals = 0, givenGold = 0, givenCrystals = 0, guildGold = 0;
    std::set<uint32_t> effects;

    static GuildAccount in(server::api::World& world, uint32_t hunterId)
    {
        GuildAccount held;
        server::api::Player& me = world.player(hunterId);
        held.zeny = me.itemCount(QVN::Model::ItemId::Zeny);
        held.crystals = me.itemCount(QVN::Model::ItemId::Crystal);
        // The hunter must belong to a guild, since the guild is looked up by the hunter's
        // guild_id.
        const server::api::Guild guild(world, me.hunter.guild_id);
        // If no member's row fits, the given amounts stay at zero.
        for (const auto& member : *guild.record.members)
            if (member.hunter_id == hunterId) {
                held.givenGold = member.funds.gold;
                held.givenCrystals = member.funds.crystal;
            }
        held.guildGold = guild.record.funds.current_gold;
        for (const auto& effect : guild.record.effects)
            held.effects.insert(effect.item_id);
        return held;
    }
};

TEST(Kills, AGuildPaymentIsMadeWholeOrNotAtAll)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    // Each life gives zeny or lights an effect with crystals, and is killed somewhere between the request and the
    // tables of its answer.
    constexpr uint32_t Gift = 1000;
    // Chosen with life / 2, so life 1 lights the first and life 3 the second. Each effect is asked
    // for once.
    constexpr uint32_t Effects[] = {3003, 3004};
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";
    killDuringErrands(
        folder.path(), 4,
        [&](int life, Traveller& traveller, auto& ready, auto& answered) {
            const uint32_t guildId = QVN::Model::HunterModel::getInstance()->rows().guild_id;
            // Only the first life notes the starting point. The stream is a temporary, so it is
            // flushed and closed at the end of the statement, before the request.
            if (life == 0)
                traveller.server().edit([&](server::api::World& world) {
                    const GuildAccount before =
                        GuildAccount::in(world, QVN::Model::HunterModel::getInstance()->rows().id);
                    std::ofstream(seen) << before.zeny << " " << before.crystals << " " << before.givenGold << " "
                                        << before.givenCrystals << " " << before.guildGold;
                });
            const auto heard = [answered](bool, auto&, const auto&) { answered(); };
            ready();
            // Even lives give gold and odd ones offer crystals, so four lives make two requests of
            // each kind.
            if (life % 2 == 0)
                QVN::Model::API::GuildsMembersDonateRequest({.gold = Gift}, guildId).send(heard);
            else
                QVN::Model::API::GuildsMembersCrystalOfferRequest({.item_id = Effects[life / 2]}, guildId).send(heard);
        },
        "veteran", 8);

    Traveller traveller(folder.path());
    traveller.walkHome();
    GuildAccount after, seed;
    traveller.server().edit([&](server::api::World& world) {
        after = GuildAccount::in(world, QVN::Model::HunterModel::getInstance()->rows().id);
    });
    // Reads the numbers in the order in which the first life wrote them.
    std::ifstream(seen) >> seed.zeny >> seed.crystals >> seed.givenGold >> seed.givenCrystals >> seed.guildGold;
    // 0, 1000 or 2000, depending on how many of the two gifts reached the server. The checks below
    // hold for each of these.
    const uint32_t donated = after.givenGold - seed.givenGold;
    EXPECT_EQ(donated % Gift, 0u);
    // What left the hunter, what the member's record shows and what the guild gained must be one
    // and the same amount.
    EXPECT_EQ(seed.zeny - after.zeny, donated);
    EXPECT_EQ(after.guildGold - seed.guildGold, donated);
    uint32_t lit = 0;
    // Effect 3003 adds 5 crystals and the other adds 10, so both together make 15. Every effect
    // found is counted, which takes for granted that none was lit at the start.
    for (const uint32_t item : after.effects)
        lit += item == 3003 ? 5 : 10;
    EXPECT_EQ(after.givenCrystals - seed.givenCrystals, lit);
    // The crystals must be gone from the hunter exactly when the effect is there, as the member's
    // record says too.
    EXPECT_EQ(seed.crystals - after.crystals, lit);
    traveller.expectConverged();
}

/// What the server holds of the veteran's crystals and pieces.
std::pair<uint32_t, size_t> crystalsAndPieces(drive::Session& game)
{
    // A hunter without a row for crystals keeps the zero.
    std::pair<uint32_t, size_t> held;
    game.server().edit([&](server::api::World& world) {
        const uint32_t hunter = QVN::Model::HunterModel::getInstance()->rows().id;
        for (const auto& item : world.store.all(server::api::table::HunterItems, hunter))
            if (item.item_id == QVN::Model::ItemId::Crystal)
                held.first = item.quantity;
        held.second = world.store.all(server::api::table::HunterEquips, hunter).size();
    });
    return held;
}

TEST(Kills, ADrawIsPaidOnceAndGrantedOnce)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 3;
    constexpr uint32_t Price = 25; // The rare gacha's single draw.
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";

    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        if (life == 0) {
            // The state before the first draw, against which the whole run is measured.
            const auto [crystals, pieces] = crystalsAndPieces(traveller);
            std::ofstream(seen) << crystals << " " << pieces << "\n";
        }
        ready();
        QVN::Model::API::GachaPlayRequest(1, 1, QVN::Model::Dto::InventoryType::Item, QVN::Model::ItemId::Crystal)
            .send([answered](bool, auto&, const auto&) { answered(); });
    });
    if (testing::Test::HasFatalFailure())
        return;

    uint32_t crystalsBefore = 0;
    size_t piecesBefore = 0;
    std::ifstream(seen) >> crystalsBefore >> piecesBefore;
    // Enough for three draws at 25, so none is refused for want of crystals and a missing draw can
    // only come from a kill.
    ASSERT_GT(crystalsBefore, Lives * Price);

    Traveller traveller(folder.path());
    traveller.walkHome();
    const auto [crystals, pieces] = crystalsAndPieces(traveller);
    // Each draw adds one piece, so the gain in pieces tells how many draws the server made. With
    // two of them, exactly 50 crystals must be gone.
    const size_t draws = pieces - piecesBefore;
    // Fewer than three is allowed, since a kill may come before the request arrives. More would
    // mean that one request was served twice.
    EXPECT_LE(draws, size_t(Lives));
    EXPECT_EQ(crystalsBefore - crystals, draws * Price) << "every draw paid once, and only draws paid";
    // The game shows what the server holds.
    EXPECT_EQ(QVN::Model::HunterItemsModel::getInstance()->GetHunterItem(QVN::Model::ItemId::Crystal)->quantity,
              crystals);
}

TEST(Kills, AStrengtheningHappensOnceOrNotAtAllAndIsPaidOnce)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 4;
    constexpr uint32_t Zeny = QVN::Model::ItemId::Zeny, Gift = 1000, Cost = 300;
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";

    // Each life is given zeny, a fresh piece and three to feed it, notes them, sends the strengthening and is killed
    // somewhere between the request and its answer's tables.
    killDuringErrands(folder.path(), Lives, [&](int, Traveller& traveller, auto& ready, auto& answered) {
        QVN::Model::Dto::EquipUpgradeRequestDto order;
        uint32_t zeny = 0;
        traveller.server().edit([&](server::api::World& world) {
            server::api::Player& me = world.player(QVN::Model::HunterModel::getInstance()->rows().id);
            // The gift covers the cost of 300, so no life fails for want of zeny.
            me.gainItem(Zeny, Gift);
            zeny = me.itemCount(Zeny);
            // The pieces are of the same kind as the weapon that the hunter carries.
            const uint32_t kind = me.hunter.hunter_equips.weapon.equip_id;
            // The base and its three pieces are new in each life, so every order's outcome can be
            // read separately at the end.
            order.base = *me.addEquip(kind).id;
            for (int n = 0; n < 3; ++n)
                order.uses.push_back(*me.addEquip(kind).id);
        });
        // One line for each life: the base, the zeny after the gift, and the three pieces to be
        // used up.
        std::ofstream notes(seen, std::ios::app);
        notes << "life " << order.base << " " << zeny;
        for (const uint32_t id : order.uses)
            notes << " " << id;
        notes << "\n";
        notes.close();

        ready();
        QVN::Model::API::EquipUpgradeRequest(order).send([answered](bool, auto&, const auto&) { answered(); });
    });

    struct Order {
        uint32_t base = 0, zeny = 0;
        // Three places from the start, because the loop below reads straight into them.
        std::vector<uint32_t> uses = std::vector<uint32_t>(3);
    };
    std::vector<Order> orders;
    std::ifstream notes(seen);
    for (std::string word; notes >> word;) {
        Order& order = orders.emplace_back();
        notes >> order.base >> order.zeny;
        for (uint32_t& id : order.uses)
            notes >> id;
    }
    // A life whose note is missing would shift the comparison of each order with the next.
    ASSERT_EQ(orders.size(), size_t(Lives));

    Traveller traveller(folder.path());
    traveller.walkHome();
    traveller.server().edit([&](server::api::World& world) {
        server::api::Player& me = world.player(QVN::Model::HunterModel::getInstance()->rows().id);
        const auto has = [&](uint32_t id) { return world.store.has(server::api::table::HunterEquips, me.id(), id); };
        for (size_t life = 0; life < orders.size(); ++life) {
            const Order& order = orders[life];
            // The pieces fed to the base must all be gone or all be there. One or two left would
            // mean that the order was stored in part.
            const auto left = std::ranges::count_if(order.uses, has);
            EXPECT_TRUE(left == 0 || left == 3) << "life " << life << " kept " << left << " of its 3 pieces";
            const auto piece = world.store.get(server::api::table::HunterEquips, me.id(), order.base);
            // A new piece starts at level 1 without a breakthrough, so either sign shows that it
            // was strengthened. This must agree with the pieces being gone.
            const bool grew = piece.level > 1 || piece.limit_breakthrough_count > 0;
            EXPECT_EQ(grew, left == 0) << "life " << life;
            // What the next life found is what this one left, and the gift of that life.
            const uint32_t leftZeny = order.zeny - (left == 0 ? Cost : 0);
            // Say life 0 noted 5000 and its order went through, leaving 4700. Life 1 then notes
            // 5700, and less its gift of 1000 that is 4700 again. The last life has no successor,
            // so the present count stands in.
            const uint32_t found = life + 1 < orders.size() ? orders[life + 1].zeny - Gift : me.itemCount(Zeny);
            EXPECT_EQ(found, leftZeny) << "life " << life;
        }
    });
}

/// Where a piece trains; the server's own table, whose name is all that a test needs.
constexpr server::api::Table<QVN::Model::Dto::HunterRepairDto> Trainings{"trainings"};

/// What a purchase, a sale or a receipt changes on the server.
struct Holdings {
    // Signed, because these also hold differences: a sale is one piece and one level less.
    int64_t crystals = 0, paid = 0, zeny = 0, equipSlots = 0, spent = 0, materialSlots = 0, trainingSlots = 0,
            pieces = 0, levels = 0, trainings = 0, presents = 0;

    // Also brings the == with which a change is compared to nothing at all and to one whole
    // purchase.
    auto operator<=>(const Holdings&) const = default;
    Holdings operator-(const Holdings& other) const
    {
        // The values go into the fields by position, so they must stay in the order of the
        // declaration.
        return {crystals - other.crystals,           paid - other.paid,        zeny - other.zeny,
                equipSlots - other.equipSlots,       spent - other.spent,      materialSlots - other.materialSlots,
                trainingSlots - other.trainingSlots, pieces - other.pieces,    levels - other.levels,
                trainings - other.trainings,         presents - other.presents};
    }

    static Holdings of(server::api::World& world, uint32_t hunter)
    {
        server::api::Player& me = world.player(hunter);
        const auto pieces = world.store.all(server::api::table::HunterEquips, hunter);
        // The sum over all pieces, so a trained piece shows as one level more and a sold new one
        // as one less.
        int64_t levels = 0;
        for (const auto& piece : pieces)
            levels += piece.level;
        // By position as well: a new field needs its place here, in the subtraction and in both
        // stream operators.
        return {me.itemCount(QVN::Model::ItemId::Crystal),
                me.itemCount(QVN::Model::ItemId::PaidCrystal),
                me.itemCount(QVN::Model::ItemId::Zeny),
                me.hunter.inventories.equip.max,
                world.store.get(server::api::table::Users, hunter, hunter).billing_current,
                me.hunter.inventories.material.max,
                me.hunter.max_autoupgrades,
                int64_t(pieces.size()),
                levels,
                world.store.count(Trainings, hunter),
                world.store.count(server::api::table::HunterStocks, hunter)};
    }
    // The same for the hunter who is playing in this game.
    static Holdings of(drive::Session& game)
    {
        Holdings held;
        const uint32_t hunter = QVN::Model::HunterModel::getInstance()->rows().id;
        game.server().edit([&](server::api::World& world) { held = of(world, hunter); });
        return held;
    }
};

// Writes the notes that a later process reads back, and also shows the numbers when a check fails.
// The order has to be that of the reading operator.
std::ostream& operator<<(std::ostream& out, const Holdings& held)
{
    return out << held.crystals << ' ' << held.paid << ' ' << held.zeny << ' ' << held.equipSlots << ' ' << held.spent
               << ' ' << held.materialSlots << ' ' << held.trainingSlots << ' ' << held.pieces << ' ' << held.levels
               << ' ' << held.trainings << ' ' << held.presents;
}

// The counterpart of the writing above. It fails at the end of the notes, which ends the loop that
// reads them.
std::istream& operator>>(std::istream& in, Holdings& held)
{
    return in >> held.crystals >> held.paid >> held.zeny >> held.equipSlots >> held.spent >> held.materialSlots >>
           held.trainingSlots >> held.pieces >> held.levels >> held.trainings >> held.presents;
}

TEST(Kills, APurchaseIsPaidOnceAndGrantedOnce)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    using namespace QVN::Model;
    using Dto::CrystalDto, Dto::ItemDto, Dto::UserDto;
    using server::api::World, server::api::Player;
    using Answered = std::function<void()>;
    constexpr uint32_t Plain = 1; // The travelling sword.
    // One kind of purchase, told by how it is sent and by what it should change. `prepare` makes
    // it possible again before every life, since an earlier life may have completed it.
    struct Purchase {
        const char* name;
        // Not every purchase reports through the callback. Those that ignore it are recognised by
        // the change in the game's crystal count.
        std::function<void(uint32_t piece, const Answered&)> send;
        // Worked out from the server's own tables at the end, so the expected amounts follow the
        // game's data.
        std::function<Holdings(World&)> change; ///< What one purchase does.
        /// Sets the scene, and gives the piece that the purchase is about.
        std::function<uint32_t(World&, Player&)> prepare = [](World&, Player&) { return 0u; };
        /// The store asks first, and the player buys.
        bool asksTheStore = false;
    };
    // Takes any number of arguments after the first, because the requests' callbacks differ in
    // their parameters.
    const auto heard = [](const Answered& answered) { return [answered](bool, const auto&...) { answered(); }; };
    const auto pack = [](World& world) { return world.masters.rows(server::api::master::Crystals).at(1); };
    const auto item = [](World& world, uint32_t id) { return world.masters.get(server::api::master::Items, id); };
    // Empties slot 1 first, since a training begun in an earlier life would still hold it, and
    // adds a new piece to put there.
    const auto freeSlot = [](World& world, Player& me) {
        world.store.erase(Trainings, me.id(), 1);
        return *me.addEquip(Plain).id;
    };
    const auto hunterId = [] { return HunterModel::getInstance()->rows().id; };
    // The veteran's first mission that brings something, made ready to receive again.
    const auto missionOf = [](World& world, uint32_t hunter) {
        // The mission is set back to Achieved each time, so the second life can receive it
        // although the first one may have done so. Missions whose reward has no quantity are
        // passed over, as they would show no change.
        for (auto row : server::api::missionRows(world, hunter)) {
            if (world.masters.get(server::api::master::Missions, row.id).reward.quantity == 0)
                continue;
            row.state = Dto::MissionProgressDto::Achieved;
            world.store.put(server::api::table::HunterMissions, hunter, row.id, row);
            return row.id;
        }
        return 0u;
    };
    const Purchase purchases[] = {
        {"crystals",
         [](uint32_t, const Answered&) {
             // Goes through the list of packs and the store, and so never calls `answered`. The
             // wait ends when the crystals arrive.
             CrystalsModel::getInstance()->GetCrystals([](const auto& packs) {
                 QVN::Helper::PushPayHelper::getInstance()->PurchaseRequest(packs.at(0).product_id);
             });
         },
         [&](World& world) {
             // Three counts move together: all the crystals, the paid ones among them, and the
             // money spent.
             const CrystalDto& bought = pack(world);
             return Holdings{
                 .crystals = bought.total_crystal, .paid = bought.crystal, .spent = bought.post_tax_price_android};
         },
         [](World& world, Player& me) {
             // The store sells only to one who has declared an age group.
             server::api::changeAccount(world, server::api::table::Users, me.id(),
                                        [&](UserDto& user) { user.last_age_confirmed_at = world.now; });
             return 0u;
         },
         true},
        {"zeny", [](uint32_t, const Answered&) { API::ItemPurchaseRequest(ItemId::FirstZenyPack).send({}); },
         [&](World& world) {
             // The item's price leaves in crystals, and its param comes in as zeny.
             const ItemDto& zeny = item(world, ItemId::FirstZenyPack);
             return Holdings{.crystals = -int64_t(zeny.price), .zeny = int64_t(zeny.param)};
         }},
        {"extension", [](uint32_t, const Answered&) { API::ShopInventoriesEquipsExtendRequest({}).send({}); },
         [&](World& world) {
             const ItemDto& extension = item(world, ItemId::EquipCapacityExtension);
             return Holdings{.crystals = -int64_t(extension.price), .equipSlots = int64_t(extension.param)};
         }},
        {"material extension",
         [&](uint32_t, const Answered& answered) {
             API::ShopInventoriesMaterialsExtendRequest({}).send(heard(answered));
         },
         [&](World& world) {
             const ItemDto& extension = item(world, ItemId::MaterialCapacityExtension);
             return Holdings{.crystals = -int64_t(extension.price), .materialSlots = int64_t(extension.param)};
         }},
        {"training slot",
         [&](uint32_t, const Answered& answered) {
             API::RepairsExtendRequest({.payment_crystal = 1000}, hunterId(), 0).send(heard(answered));
         },
         [&](World& world) {
             // A param of 0 still counts as one slot: max(0, 1) is 1.
             const ItemDto& extension = item(world, ItemId::FirstSlotExtension);
             return Holdings{.crystals = -int64_t(extension.price),
                             .trainingSlots = std::max<int64_t>(extension.param, 1)};
         },
         [](World&, Player& me) {
             // Takes back every slot extension that the hunter holds, so that the first one is for
             // sale again in each life.
             for (uint32_t id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id)
                 me.payItem(id, me.itemCount(id));
             return 0u;
         }},
        {"sale",
         [&](uint32_t piece, const Answered& answered) { API::EquipSellRequest({{piece}}).send(heard(answered)); },
         [&](World& world) {
             // The sold piece is new and at level 1, so the sum of levels falls by one along with
             // the number of pieces.
             return Holdings{
                 .zeny = int64_t(world.rules.rarityOf(world.rules.equips.at(Plain)).gold), .pieces = -1, .levels = -1};
         },
         [](World&, Player& me) { return *me.addEquip(Plain).id; }},
        {"training",
         [&](uint32_t piece, const Answered& answered) {
             API::RepairsStartRequest({piece}, hunterId(), 1).send(heard(answered));
         },
         [](World&) { return Holdings{.trainings = 1}; }, freeSlot},
        {"shortcut",
         [&](uint32_t, const Answered& answered) {
             API::RepairsShortcutRequest({.crystal = 1}, hunterId(), 1).send(heard(answered));
         },
         [](World&) { return Holdings{.crystals = -1, .levels = 1, .trainings = -1}; },
         [&](World& world, Player& me) {
             // Puts a training that is already running into the emptied slot. Finishing it costs
             // one crystal, adds one level and clears the slot.
             const uint32_t piece = freeSlot(world, me);
             // Half an hour left: one crystal.
             world.store.put(Trainings, me.id(), 1,
                             {.hunter_id = me.id(),
                              .slot_no = 1,
                              .hunter_equip_id = piece,
                              .end_at = world.now + 1800,
                              .created_at = world.now,
                              .updated_at = world.now});
             return piece;
         }},
        {"mission",
         [&](uint32_t mission, const Answered& answered) {
             API::MissionsReceiveRequest(mission).send(heard(answered));
         },
         [](World&) { return Holdings{.presents = 1}; },
         [&](World& world, Player& me) { return missionOf(world, me.id()); }},
    };
    // Nine purchases with two lives each make 18 lives.
    constexpr int LivesEach = 2;
    const support::TempFolder folder;
    std::mt19937 random = seeded();
    const std::string ready = folder.path() + "/ready", seen = folder.path() + "/seen";

    // Each life notes what the last one left, makes room for one more purchase of its kind, notes that, and is killed
    // somewhere between the purchase and its answer's tables.
    int life = 0;
    for (const Purchase& purchase : purchases) {
        for (int again = 0; again < LivesEach; ++again, ++life) {
            std::filesystem::remove(ready);
            Changes changes(folder.path());
            const Victim game([&] {
                Traveller traveller(folder.path(), life == 0 ? "veteran" : "");
                traveller.walkHome();
                // Two notes for each life, one before the preparation and one after it. The
                // difference between them is the life's own gift and is left out of the
                // comparison.
                std::ofstream notes(seen, std::ios::app);
                notes << Holdings::of(traveller) << "\n";
                uint32_t piece = 0;
                traveller.server().edit([&](World& world) {
                    Player& me = world.player(HunterModel::getInstance()->rows().id);
                    // Pays for the purchase, whatever the lives before have spent.
                    me.gainItem(ItemId::Crystal, 1000);
                    // Back to the base capacity, so that an extension that went through in an
                    // earlier life does not build up.
                    me.hunter.inventories.equip.max = BaseEquipCapacity;
                    server::api::changeAccount(world, server::api::table::Users, me.id(),
                                               [](UserDto& user) { user.billing_max = 0; });
                    piece = purchase.prepare(world, me);
                });
                notes << Holdings::of(traveller) << "\n";
                notes.close();
                // The game's own count after the walk home, with which the wait below compares.
                // The crystals given just above were added on the server.
                const uint32_t before = HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal)->quantity;
                bool answered = false;
                // The stream is a temporary, so the marker exists and is closed before the request
                // is sent.
                std::ofstream(ready).put('!');
                purchase.send(piece, [&] { answered = true; });
                if (purchase.asksTheStore)
                    traveller.player().run("tap StoreSheet/Buy");
                // Either sign will do: the callback, or a crystal count in the game that differs
                // from the one before.
                traveller.walkUntil([&] {
                    return answered ||
                           HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal)->quantity != before;
                });
                traveller.player().frames(30);
                raise(SIGKILL);
            });
            ASSERT_TRUE(killSoonAfter(game, changes, ready, random, 12)) << purchase.name << " " << again;
        }
    }

    std::vector<Holdings> left, prepared;
    std::ifstream notes(seen);
    // The first of each pair is what the life found, the second what it had after the preparation.
    for (Holdings after, before; notes >> after >> before;) {
        left.push_back(after);
        prepared.push_back(before);
    }
    ASSERT_EQ(prepared.size(), size_t(life));
    Traveller traveller(folder.path());
    traveller.walkHome();
    // The last life has no successor to note what it left, so this game does. `left` is then one
    // longer than `prepared`, and left[index + 1] exists for every life.
    left.push_back(Holdings::of(traveller));
    std::vector<Holdings> once;
    traveller.server().edit([&](World& world) {
        // In the same order as the purchases, so that one index serves both.
        for (const Purchase& purchase : purchases)
            once.push_back(purchase.change(world));
    });
    for (int index = 0; index < life; ++index) {
        // What life 7 changed is left[8] - prepared[7], and 7 / 2 = 3 makes it the material
        // extension. Only no change at all or exactly one whole purchase passes, so a price
        // without its goods fails.
        const Holdings change = left[index + 1] - prepared[index];
        EXPECT_TRUE(change == Holdings{} || change == once[index / LivesEach])
            << purchases[index / LivesEach].name << " in life " << index << " changed " << change;
    }
    traveller.expectConverged();
}

TEST(Kills, AnEvolutionHappensOnceOrNotAtAll)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 4;
    constexpr uint32_t Plain = 1; // The travelling sword, which evolves into its hunter's version.
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";

    // Each life makes a sword at its cap and evolves it; the first also brings what every life pays.
    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        // Each life gets a sword of its own, so that the evolutions can be counted one by one.
        uint32_t sword = 0;
        std::ofstream notes(seen, std::ios::app);
        traveller.server().edit([&](server::api::World& world) {
            server::api::Player& me = world.player(QVN::Model::HunterModel::getInstance()->rows().id);
            const auto& row = world.rules.equips.at(Plain);
            if (life == 0) {
                // Meant to pay for all four evolutions. The later lives bring only their sword.
                me.gainItem(QVN::Model::ItemId::Zeny, 100000);
                // The total after the gift and the cost of one evolution, taken from the game's
                // own formula.
                notes << "zeny " << me.itemCount(QVN::Model::ItemId::Zeny) << " "
                      << QVN::Model::HunterFormulaHelper::calcEvolutionCostZeny(row, world.rules.rarities).value()
                      << "\n";
                // Four times what one evolution needs of each material.
                for (const auto& material : world.rules.evolutionLines.at(row.evolution_id).materials) {
                    me.gain(
                        {QVN::Model::Dto::InventoryType::Material, material.material_id, material.quantity * Lives});
                    // Read back after the gain, because the hunter may have held some of it
                    // before. The note gives this total and then the need of one evolution.
                    const auto held =
                        world.store.find(server::api::table::HunterMaterials, me.id(), material.material_id);
                    notes << "material " << material.material_id << " " << held->quantity << " " << material.quantity
                          << "\n";
                }
            }
            // Made at its rarity's highest level, which is the cap that an evolution starts from.
            sword = *me.addEquip(Plain, world.rules.rarityOf(row).max_level).id;
        });
        notes << "sword " << sword << "\n";
        notes.close();
        ready();
        QVN::Model::API::EquipEvolveRequest({sword}).send([answered](bool, auto&, const auto&) { answered(); });
    });
    if (testing::Test::HasFatalFailure())
        return;

    uint32_t zeny = 0, cost = 0;
    std::vector<uint32_t> swords;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> materials; // held, paid for each evolution
    std::ifstream notes(seen);
    for (std::string kind; notes >> kind;) {
        if (kind == "zeny") {
            notes >> zeny >> cost;
        } else if (kind == "sword") {
            // A place is added first and then read into.
            swords.emplace_back();
            notes >> swords.back();
        } else {
            // Any other kind is a material, with its id, the quantity held and the quantity that
            // one evolution takes.
            uint32_t id = 0;
            notes >> id;
            notes >> materials[id].first >> materials[id].second;
        }
    }
    ASSERT_EQ(swords.size(), size_t(Lives));

    Traveller traveller(folder.path());
    traveller.walkHome();
    traveller.server().edit([&](server::api::World& world) {
        server::api::Player& me = world.player(QVN::Model::HunterModel::getInstance()->rows().id);
        uint32_t evolved = 0;
        for (const uint32_t sword : swords) {
            // An evolved sword keeps its own id and changes only the kind of equipment, so it is
            // found under the noted id either way.
            const uint32_t equipId = me.equip(sword).equip_id;
            EXPECT_TRUE(equipId == Plain || equipId == world.rules.equips.at(Plain).evolution_id) << sword;
            // Adds 1 for a sword that is no longer the plain one.
            evolved += equipId != Plain;
        }
        // If three of the four evolved, exactly three costs are missing from the first note. An
        // evolution paid without its sword, or the reverse, breaks the equality.
        EXPECT_EQ(me.itemCount(QVN::Model::ItemId::Zeny), zeny - evolved * cost) << "every evolution paid once";
        for (const auto& [id, counts] : materials) {
            const auto held = world.store.find(server::api::table::HunterMaterials, me.id(), id);
            // A material that is used up may have no row left, which counts as 0. That is what
            // four evolutions leave if the hunter had none before.
            EXPECT_EQ(held ? held->quantity : 0, counts.first - evolved * counts.second) << "material " << id;
        }
    });
    traveller.expectConverged();
}

} // namespace

namespace {

TEST(Kills, AGuildIsFoundedOnceAndPaidOnce)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    // Each life asks to found a guild while it has none, and is killed somewhere between the request and the tables
    // of its answer.
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";
    killDuringErrands(
        folder.path(), 3,
        [&](int life, Traveller& traveller, auto& ready, auto& answered) {
            const uint32_t hunterId = QVN::Model::HunterModel::getInstance()->rows().id;
            // The zeny before the first request, read only once, since a later life may already
            // have paid.
            if (life == 0)
                traveller.server().look([&](server::api::World& world) {
                    std::ofstream(seen) << world.player(hunterId).itemCount(QVN::Model::ItemId::Zeny);
                });
            ready();
            // Once an earlier life has founded the guild there is nothing left to ask for, and the
            // errand counts as answered at once.
            if (QVN::Model::HunterModel::getInstance()->rows().guild_id != 0)
                answered();
            else
                QVN::Model::API::GuildsCreateRequest().send([answered](bool, auto&, const auto&) { answered(); });
        },
        "founder", 8);

    Traveller traveller(folder.path());
    traveller.walkHome();
    uint32_t zeny = 0, guilds = 0, guildId = 0, price = 0;
    traveller.server().look([&](server::api::World& world) {
        const uint32_t hunterId = QVN::Model::HunterModel::getInstance()->rows().id;
        zeny = world.player(hunterId).itemCount(QVN::Model::ItemId::Zeny);
        guildId = world.player(hunterId).hunter.guild_id;
        // The price is that of the item for founding a guild, read from the server's table.
        price = world.masters.get(server::api::master::Items, QVN::Model::ItemId::GuildCreation).price;
        // Counts the guilds that carry this hunter's id, whether or not the hunter's own row
        // points to one.
        for (const auto& guild : world.store.all(server::api::table::Guilds, server::api::Nobody))
            guilds += guild.hunter_id == hunterId;
    });
    uint32_t before = 0;
    std::ifstream(seen) >> before;
    // The guild and the hunter's membership must have been stored together. A guild without its
    // member gives 1 against 0, and a second one gives 2 against 1.
    EXPECT_EQ(guilds, guildId != 0 ? 1u : 0u);
    // The price is gone exactly when the hunter has a guild, and it is gone once.
    EXPECT_EQ(before - zeny, guildId != 0 ? price : 0u);
    traveller.expectConverged();
}

/// What the server holds of the veteran's medals, presents and purchases of one offer.
struct MedalHoldings {
    int32_t medals = 0;
    size_t presents = 0;
    int32_t bought = 0;

    static MedalHoldings of(drive::Session& game, uint32_t offer)
    {
        // The server's own table, reached by its name alone.
        constexpr server::api::Table<int32_t> Purchases{"battle_shop_purchases"};
        MedalHoldings held;
        game.server().look([&](server::api::World& world) {
            const uint32_t hunter = QVN::Model::HunterModel::getInstance()->rows().id;
            held.medals = world.player(hunter).state.medals;
            held.presents = world.store.all(server::api::table::HunterStocks, hunter).size();
            // No row means that nothing of this offer has been bought yet.
            held.bought = world.store.find(Purchases, hunter, offer).value_or(0);
        });
        return held;
    }
};

TEST(Kills, AMedalExchangeIsPaidOnceAndSentOnce)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 4;
    constexpr uint32_t Offer = 2; // 20000 zeny for 50 medals, ten times at most.
    constexpr int32_t Cost = 50;
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";

    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        // Every life brings the price of one exchange, so none is refused for want of medals.
        traveller.server().edit([](server::api::World& world) {
            world.player(QVN::Model::HunterModel::getInstance()->rows().id).state.medals += Cost;
        });
        // Noted after the first life's medals were added, so only the gifts of the three later
        // lives have to be reckoned with at the end.
        if (life == 0) {
            const MedalHoldings held = MedalHoldings::of(traveller, Offer);
            std::ofstream(seen) << held.medals << " " << held.presents << " " << held.bought << "\n";
        }
        ready();
        QVN::Model::API::BattleShopItemPurchaseRequest({Offer}).send([answered](bool, const auto&) { answered(); });
    });
    if (testing::Test::HasFatalFailure())
        return;

    MedalHoldings before;
    std::ifstream(seen) >> before.medals >> before.presents >> before.bought;
    Traveller traveller(folder.path());
    traveller.walkHome();
    const MedalHoldings after = MedalHoldings::of(traveller, Offer);
    // Up to four. With 50 medals noted and three exchanges made, 50 + 3 x 50 - 3 x 50 leaves 50,
    // and three presents must have been added.
    const int32_t bought = after.bought - before.bought;
    EXPECT_LE(bought, Lives);
    EXPECT_EQ(after.presents - before.presents, size_t(bought)) << "one present for each exchange";
    // Each later life was given the price once more.
    EXPECT_EQ(before.medals + (Lives - 1) * Cost - after.medals, bought * Cost) << "every exchange paid once";
    traveller.expectConverged();
}

TEST(Kills, ADuelsResultIsCountedOnceHoweverOftenItIsAsked)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 3;
    // One fixed name, so that the server sees the same duel each time and not a new one in each
    // life.
    const std::string room = "pvp-4242";
    const support::TempFolder folder;
    const std::string seen = folder.path() + "/seen";

    // The room reports the same duel in every life, and the game asks for its result.
    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        const uint32_t me = QVN::Model::HunterModel::getInstance()->rows().id;
        // Read before the duel is reported for the first time, so the medals that it brings are
        // not yet included.
        if (life == 0) {
            traveller.server().edit(
                [&](server::api::World& world) { std::ofstream(seen) << world.player(me).state.medals << "\n"; });
        }
        traveller.server().edit([&](server::api::World& world) {
            // Reported again in every life. The repeated report must not let the medals be paid
            // once more.
            server::api::recordPvPBattle(world, {room, me, server::api::FirstComputerOpponentId, me, world.now});
        });
        ready();
        // Asking for the result is what the kill interrupts, before or after the server has
        // answered.
        QVN::Model::API::PvPResultRequest(room, me).send([answered](bool, const auto&, const auto&) { answered(); });
    });
    if (testing::Test::HasFatalFailure())
        return;

    int32_t medalsBefore = 0;
    std::ifstream(seen) >> medalsBefore;
    Traveller traveller(folder.path());
    traveller.walkHome();
    QVN::Model::Dto::PvPResultDto result;
    bool answered = false;
    // Asks once more without a kill, to learn how many medals the result names.
    QVN::Model::API::PvPResultRequest(room, QVN::Model::HunterModel::getInstance()->rows().id)
        .send([&](bool ok, const QVN::Model::Dto::PvPResultDto& got, const auto&) {
            answered = ok;
            result = got;
        });
    // The callback writes to variables of this function, so the walk goes on until it has run with
    // success.
    traveller.walkUntil([&] { return answered; });
    ASSERT_TRUE(answered);
    traveller.server().look([&](server::api::World& world) {
        // After up to four requests the hunter may have gained the medals of one: if the result
        // names 30, the difference is 30 and not 120.
        EXPECT_EQ(world.player(QVN::Model::HunterModel::getInstance()->rows().id).state.medals - medalsBefore,
                  result.player_1.add_battle_coin);
    });
    // Without this, the equality above would also hold for a duel that never paid anything.
    EXPECT_GT(result.player_1.add_battle_coin, 0);
    traveller.expectConverged();
}

TEST(Kills, ADuelRankingsRewardIsPaidOnceASeasonOrLeftForTheNextSummary)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    constexpr int Lives = 3;
    constexpr size_t PerSeason = 2; // The first place's crystals and zeny.
    constexpr auto Week = std::chrono::days(7);
    const support::TempFolder folder;
    // Counts by the description, which picks out the first place's rewards among the other
    // presents in the box. Nothing here takes presents out, so those paid in earlier lives are
    // still counted.
    const auto rewards = [](drive::Session& game) {
        size_t count = 0;
        game.server().edit([&](server::api::World& world) {
            for (const auto& stock :
                 world.store.all(server::api::table::HunterStocks, QVN::Model::HunterModel::getInstance()->rows().id))
                count += stock.description == "ランキング報酬（1位）";
        });
        return count;
    };

    // Each life's clock stands in a later season, whose first home summary pays the first place of the one before.
    killDuringErrands(folder.path(), Lives, [&](int life, Traveller& traveller, auto& ready, auto& answered) {
        const uint32_t me = QVN::Model::HunterModel::getInstance()->rows().id;
        // The score is set again in each life, before the clock moves on, to put the hunter in
        // first place for the season that is ending.
        traveller.server().edit([&](server::api::World& world) { world.player(me).hunter.pvp_score = 999999; });
        // One, two and three weeks ahead for the three lives, so each summary falls into a season
        // of its own.
        traveller.server().advanceClock(Week * (life + 1));
        ready();
        QVN::Model::API::HunterHomeRequest(me).send([answered](auto&&...) { answered(); });
    });
    if (testing::Test::HasFatalFailure())
        return;

    Traveller traveller(folder.path());
    // Three weeks, where the last life stood. If that life was killed before its summary reached
    // the server, the walk home now makes the first one of that season.
    traveller.server().advanceClock(Week * Lives);
    traveller.walkHome();
    // At most 2 x 3 = 6. A season whose summary never reached the server leaves its two out, so 2
    // and 4 pass as well.
    const size_t paid = rewards(traveller);
    EXPECT_GE(paid, PerSeason) << "the last season is paid by the first summary that reaches the server";
    EXPECT_LE(paid, PerSeason * Lives) << "a season paid twice";
    // An odd number would mean that the crystals or the zeny of a season came without the other.
    EXPECT_EQ(paid % PerSeason, 0u) << "a season paid in part";
    traveller.expectConverged();
}

} // namespace
