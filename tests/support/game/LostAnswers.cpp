/*
 * Runs one request whose answer is lost and checks that a retry or a cancel leaves the client
 * agreeing with the server. `tryLost` picks `retryLost` or `cancelLost`, and both go through
 * `sendLost`, which calls `setUp`, notes the server's counts, adds the fault and only then taps.
 * The returned `Sent` carries those counts, the prepared ids and a repeatable tap, so later checks
 * compare against the state before the first sending. The free functions build the trial list and
 * match request paths to endpoint rows.
 */
#include "tests/support/game/LostAnswers.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "server/api/Tables.h"
#include "tools/drive/Sight.h"

namespace support::lost {

using namespace QVN;
using namespace QVN::Model;

// The pointers lead into the maps that the two functions return by reference, so those maps have
// to outlive the result. A multimap keeps an endpoint that stands in both lists twice, where a map
// would hide the duplicate.
std::multimap<EndpointId, const Way*> listed()
{
    std::multimap<EndpointId, const Way*> all;
    for (const Ways* ways : {&ownWays(), &waysBetweenHunters()}) {
        for (const auto& [endpoint, way] : *ways)
            all.emplace(endpoint, &way);
    }
    return all;
}

// Zero means that no hunter is logged in, which `setUp` and `sendLost` test for.
uint32_t me()
{
    return context().hunterId;
}

std::string myId()
{
    return std::to_string(me());
}

// The row is cut at its `{...}` slots and each literal piece is searched from where the last one
// ended. For a row "/a/{id}/b" and a path "/a/57/b", "/a/" is found at 0, the search goes on from
// 3, and "/b" is found at 5. Text before the first piece and after the last one is not looked at.
bool isOf(std::string_view row, std::string_view path)
{
    size_t at = 0;
    while (!row.empty()) {
        const size_t slot = row.find('{');
        const std::string_view piece = row.substr(0, slot);
        if ((at = path.find(piece, at)) == std::string_view::npos)
            return false;
        at += piece.size();
        row = slot == std::string_view::npos ? std::string_view() : row.substr(row.find('}', slot) + 1);
    }
    return true;
}

std::vector<Trial> trials(const Ways& ways)
{
    std::vector<Trial> all;
    for (const auto& [endpoint, way] : ways) {
        // A way made by `notAlone` has no `send` and yields no trial.
        if (way.send)
            for (const Then then : {Then::Retry, Then::RetryAfterARestart, Then::Cancel})
                all.push_back({endpoint, then});
    }
    return all;
}

std::string nameOf(const testing::TestParamInfo<Trial>& each)
{
    // Indexed by `Then`, so the order has to follow the enum's. A plain retry bears the endpoint's
    // bare name.
    static constexpr const char* Suffixes[] = {"", "_AfterARestart", "_Cancelled"};
    return std::string(declaration(each.param.endpoint).name) + Suffixes[int(each.param.then)];
}

void PrintTo(const Trial& trial, std::ostream* out)
{
    *out << declaration(trial.endpoint).name;
}

// The callback writes into a local that is returned straight afterwards, so this relies on `look`
// running it before it returns.
uint32_t Trying::crystalsOnTheServer()
{
    uint32_t crystals = 0;
    server().look([&](World& world) { crystals = world.player(me()).itemCount(ItemId::Crystal); });
    return crystals;
}

uint32_t Trying::crystalsShown()
{
    const auto row = HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal);
    // A hunter without a row for the item counts as having zero.
    return row ? row->quantity : 0;
}

namespace {

/// The texts that the player reads within what the path finds.
std::string drawnIn(const std::string& path)
{
    const std::vector<engine::Node*> within = drive::findByPath(path);
    std::string drawn;
    for (const drive::ShownText& text : drive::textsOnScreen(&within))
        drawn += text.node->describeText();
    return drawn;
}

} // namespace

// Both strings get the same labels in the same order, so one comparison covers the whole header
// and a failure prints readable lines.
Trying::HeaderFigures Trying::headerFigures()
{
    HeaderFigures figures;
    server().look([&](World& world) {
        Player& hunter = world.player(me());
        const auto& exp = hunter.hunter.exp;
        // The label serves twice: as the node's name under `HeaderView` and as the line's prefix.
        const auto line = [&figures](const char* label, const std::string& onTheServer) {
            figures.drawn += std::string(label) + " " + drawnIn(std::string("HeaderView/") + label) + "\n";
            figures.onTheServer += std::string(label) + " " + onTheServer + "\n";
        };
        line("LVText", std::to_string(hunter.hunter.level));
        // What is left to the next level: `next` is taken as the length of the level and `prev` as
        // the total at its start. With prev 1000, current 1200 and next 500, 200 are earned and
        // 300 is drawn.
        line("EXPText", std::to_string(exp.next - (exp.current - exp.prev)));
        line("NameText", hunter.hunter.name);
        line("DegreeText", CommendsModel::getInstance()->GetCommendName(hunter.hunter.commend_id));
        line("GoldText", std::to_string(hunter.itemCount(ItemId::Zeny)));
        line("CrystalText", std::to_string(hunter.itemCount(ItemId::Crystal)));
    });
    return figures;
}

// The order matters: the game starts, the caller's screen comes up, the crystals are given and
// fetched, and `prepare` changes the server last, so that this fetch brings nothing of what it
// sets up.
Prepared Trying::setUp(const Way& way, const std::function<void()>& beforePreparing)
{
    if (way.start)
        way.start(*this);
    else
        playAs();
    if (beforePreparing)
        beforePreparing();
    // The header shows the crystals given, so that what the request changes is all that it must bring.
    Prepared prepared;
    // Without a hunter there is nobody to give crystals to, and the caller gets zero ids and an
    // empty text.
    if (me() == 0)
        return prepared;
    server().edit([](World& world) { world.player(me()).gainItem(ItemId::Crystal, 1000); });
    bool fetched = false;
    // The callback ignores the result code, so the wait ends on a failed fetch too.
    VersionDataManager::getInstance()->SingleFetch(TableId::HunterItems,
                                                   [&fetched](const Dto::ErrorCodeDto&) { fetched = true; });
    EXPECT_TRUE(runUntil([&] { return fetched; }));
    server().edit([&](World& world) { prepared = way.prepare(world, world.player(me())); });
    return prepared;
}

void Trying::fetchWhatChanged()
{
    // A read of the player's own reports every table's revision, and the stale ones fetch.
    bool reported = false;
    API::UserSettingGetRequest().send([&reported](const Dto::ErrorCodeDto&, auto&) { reported = true; });
    EXPECT_TRUE(runUntil([&] { return reported; }));
    // Waits separately, since the tables can only be judged against the server's revisions once
    // the report above has come in.
    EXPECT_TRUE(runUntil([] { return std::ranges::all_of(userTables(), &TableModel::isNewest); }));
}

Dto::ErrorCodeDto Trying::sendOnce(const Way& way)
{
    const Prepared prepared = setUp(way);
    // Shared with the completion, which may still run after this method has stopped waiting. The
    // optional tells "nothing heard yet" from a result.
    auto heard = std::make_shared<std::optional<Dto::ErrorCodeDto>>();
    const RequestEnd end([heard](bool ok, const Dto::ErrorCodeDto& result) {
        *heard = result;
        return ok;
    });
    way.send(prepared, {end, std::make_shared<bool>(false)});
    EXPECT_TRUE(runUntil([&] { return heard->has_value(); }));
    // The expectation above doesn't end the method, so a request that never ended gives a default
    // result here.
    return heard->value_or(Dto::ErrorCodeDto());
}

std::string Trying::linesOf(const OnScreen::Lines& lines, const Prepared& prepared)
{
    std::string made;
    // The lines are only made inside `look`; the caller plays them after it has returned.
    server().look([&](World& world) { made = lines(world, world.player(me()), prepared); });
    return made;
}

Trying::Sent Trying::sendLost(EndpointId endpoint, const Way& way, const OnScreen* onScreen)
{
    TrialScreen* screen = nullptr;
    // The trial's own screen first, whose frame's reads as it enters would otherwise meet what `prepare` set up: a
    // read begins the hunter's new day.
    const Prepared prepared = setUp(way, [&] {
        // With an `OnScreen` no trial screen is shown, and `screen` stays null, which selects the
        // tap below.
        if (!onScreen)
            screen = showNode(TrialScreen::create(nullptr));
        play("frames 10");
    });
    if (onScreen) {
        // The screen draws what `prepare` put on the server.
        fetchWhatChanged();
        onScreen->open(*this, prepared);
    }
    // In another second than the start's login, which is the same request as a login sent now.
    play("frames 40");
    // The counts are taken before the tap, so the checks hold whatever the start and the
    // preparation sent to this endpoint.
    Sent sent{prepared, me() != 0, server().carriedOut(endpoint), server().answeredAgain(endpoint),
              std::make_shared<bool>(false)};
    // The tap outlives this method inside `Sent`, so it holds its own copy of `prepared` and a
    // share of `succeeded`. `way` is held by reference and has to live as long as the tap is used.
    if (screen)
        sent.tap = [screen, &way, prepared, succeeded = sent.succeeded] {
            screen->sendRequest([&way, prepared, succeeded](const RequestEnd& end) {
                way.send(prepared, {end, succeeded});
            });
        };
    else
        sent.tap = [this, onScreen, prepared] { play(linesOf(onScreen->send, prepared)); };
    const std::string_view path = declaration(endpoint).path;
    // Added just before the tap, so that it meets the trial's request. `served` lets the server
    // carry the request out although the answer is lost, which the count below confirms.
    server().addFault(
        {.served = true, .when = [path](const std::string& sent, const std::string&) { return isOf(path, sent); }});
    sent.tap();
    // A moment later, in another second than the first.
    play("wait-text 通信エラー\nframes 45");
    EXPECT_EQ(server().carriedOut(endpoint), sent.carriedOut + 1) << "the lost one changed nothing";
    return sent;
}

// `keptNowhere` keeps its default here, so only a direct call of `retryLost` tries that case.
void Trying::tryLost(const Trial& trial, const Way& way)
{
    if (trial.then == Then::Cancel)
        cancelLost(trial.endpoint, way);
    else
        retryLost(trial.endpoint, way, trial.then == Then::RetryAfterARestart);
}

void Trying::retryLost(EndpointId endpoint, const Way& way, bool restarted, bool keptNowhere)
{
    const Sent sent = sendLost(endpoint, way);
    // Has to come before the tap on the retry, which would otherwise find the answer still in
    // memory.
    if (restarted)
        server().forgetAnswers(keptNowhere);
    play("tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 10");
    AfterARestart after = restarted ? way.afterARestart : AfterARestart::Answered;
    // Only a way that would have been answered changes: with the answer held nowhere, its retry
    // ends quietly. `SentAnew` stays as it is.
    if (restarted && keptNowhere && after == AfterARestart::Answered)
        after = AfterARestart::EndsQuietly;
    EXPECT_EQ(*sent.succeeded, after != AfterARestart::EndsQuietly);
    // If the count was 3 before the trial, the lost sending makes it 4. It stays 4 after a retry
    // that is recognised, and reaches 5 where the game sends a new request.
    EXPECT_EQ(server().carriedOut(endpoint), sent.carriedOut + (after == AfterARestart::SentAnew ? 2 : 1))
        << "changed again";
    // Also where doing it twice would change nothing more: the retry is the first request, not one signed anew.
    EXPECT_EQ(server().answeredAgain(endpoint), sent.answeredAgain + 1)
        << "the retry was not known as the same request";
    // The answer's revisions bring what changed, without the home, and the header draws it.
    EXPECT_TRUE(runUntil([&] { return crystalsShown() == crystalsOnTheServer(); }));
    // Declared outside the wait so that the message can print the last figures read when the wait
    // fails.
    HeaderFigures header;
    EXPECT_TRUE(!sent.hunter || runUntil([&] {
        header = headerFigures();
        return header.drawn == header.onTheServer;
    })) << "the header draws\n"
        << header.drawn << "where the server has\n"
        << header.onTheServer;
}

void Trying::cancelLost(EndpointId endpoint, const Way& way)
{
    const auto found = screens().find(endpoint);
    // A row without `open` falls back to the trial screen, and its `why` tells the reason.
    const OnScreen* screen = found != screens().end() && found->second.open ? &found->second : nullptr;
    const Sent sent = sendLost(endpoint, way, screen);
    // No error follows; a screen may well tell what the server did, as a status tells that the hunter is blocked.
    play((screen ? screen->giveUp : OnScreen().giveUp) +
         "\nwait-no-text 通信エラー\nwait-no-node ShortLoadingLayer\nframes 10\n" +
         std::string(screen ? "expect-no-text エラー" : "expect-no-node SimpleDialogLayer"));
    EXPECT_FALSE(*sent.succeeded);
    // After the cancel the client reads what the server did, so nothing should be awaiting an
    // outcome any more. Where the session was replaced no read can tell, and the outcome stays
    // open until the tap below.
    EXPECT_EQ(API::BaseAPIRequest::screensAwaitOutcome(), way.replacesTheSession)
        << (way.replacesTheSession ? "learnt without a session" : "what the server did was not learnt");
    if (way.replacesTheSession) {
        sent.tap();
        play("wait-no-node ShortLoadingLayer\nframes 10\nexpect-no-node SimpleDialogLayer");
        // `Finish` sets this flag, and only the trial screen's tap passes one on, so a way that
        // replaces the session needs a row without `open`.
        EXPECT_TRUE(*sent.succeeded);
    }
    // One more than before the trial in both cases: the second tap above must be answered, not
    // carried out again.
    EXPECT_EQ(server().carriedOut(endpoint), sent.carriedOut + 1) << "changed again";
    if (!sent.hunter)
        return;
    expectTheServersFigures();
    // The screen's own figures, and the header's, as the player reads them.
    if (screen) {
        play(linesOf(screen->shows, sent.prepared));
        // Counted once more because the lines just played may tap on the screen.
        EXPECT_EQ(server().carriedOut(endpoint), sent.carriedOut + 1) << "the screen sent it again";
    }
    // Read once without waiting, unlike in `retryLost`: by now the indicator is gone and the
    // figures have to be settled.
    const HeaderFigures header = headerFigures();
    EXPECT_EQ(header.drawn, header.onTheServer) << "the header";
}

// Takes the server's figures in a single `look`, so that they belong to one state, and compares
// the client's tables with them afterwards. It doesn't wait, so the client must have caught up
// before the call.
void Trying::expectTheServersFigures()
{
    uint32_t crystals = 0, zeny = 0;
    std::map<TableId, uint64_t> revisions;
    server().look([&](World& world) {
        Player& hunter = world.player(me());
        crystals = hunter.itemCount(ItemId::Crystal);
        zeny = hunter.itemCount(ItemId::Zeny);
        // One above the store's, as the server reports them.
        for (const TableModel* table : userTables())
            revisions[table->id()] = world.store.database().revision(tableName(table->id()), me()) + 1;
    });
    const auto shown = [](uint32_t item) {
        const auto row = HunterItemsModel::getInstance()->GetHunterItem(item);
        return row ? row->quantity : 0;
    };
    EXPECT_EQ(shown(ItemId::Crystal), crystals);
    EXPECT_EQ(shown(ItemId::Zeny), zeny);
    for (const TableModel* table : userTables()) {
        EXPECT_TRUE(table->isNewest()) << tableName(table->id());
        // At least, not equal, so a client that is further on passes. With 6 in the store the
        // server reports 7: a local 7 or 8 passes and a 6 fails.
        EXPECT_GE(VersionDataManager::getInstance()->localRevision(table->id()), revisions[table->id()])
            << tableName(table->id()) << " lacks what the server holds";
    }
}

} // namespace support::lost
