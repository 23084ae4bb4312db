#include "tests/support/game/LostAnswers.h"

#include "game/model/GlobalContext.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "server/api/Tables.h"

namespace support::lost {

using namespace QVN;
using namespace QVN::Model;

namespace {

std::multimap<EndpointId, const Way*>& everyList()
{
    static std::multimap<EndpointId, const Way*> all;
    return all;
}

} // namespace

bool list(const Ways& ways)
{
    for (const auto& [endpoint, way] : ways)
        everyList().emplace(endpoint, &way);
    return true;
}

const std::multimap<EndpointId, const Way*>& listed()
{
    return everyList();
}

uint32_t me()
{
    return context().hunterId;
}

std::string myId()
{
    return std::to_string(me());
}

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
        if (way.send)
            for (const bool restarted : {false, true})
                all.push_back({endpoint, restarted});
    }
    return all;
}

std::string nameOf(const testing::TestParamInfo<Trial>& each)
{
    return std::string(declaration(each.param.endpoint).name) + (each.param.restarted ? "_AfterARestart" : "");
}

void PrintTo(const Trial& trial, std::ostream* out)
{
    *out << declaration(trial.endpoint).name;
}

uint32_t Trying::crystalsOnTheServer()
{
    uint32_t crystals = 0;
    server().edit([&](World& world) { crystals = world.player(me()).itemCount(ItemId::Crystal); });
    return crystals;
}

uint32_t Trying::crystalsShown()
{
    const auto row = HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal);
    return row ? row->quantity : 0;
}

void Trying::retryLost(EndpointId endpoint, const Way& way, bool restarted, bool keptNowhere)
{
    if (way.start)
        way.start(*this);
    else
        playAs();
    auto* screen = showNode(TrialScreen::create(nullptr));
    // The header shows the crystals given, so that what the request changes is all that it must bring.
    const bool hasHunter = me() != 0;
    if (hasHunter) {
        server().edit([](World& world) { world.player(me()).gainItem(ItemId::Crystal, 1000); });
        bool fetched = false;
        VersionDataManager::getInstance()->SingleFetch(TableId::HunterItems,
                                                       [&fetched](const Dto::ErrorCodeDto&) { fetched = true; });
        ASSERT_TRUE(runUntil([&] { return fetched; }));
    }
    Prepared prepared;
    if (hasHunter)
        server().edit([&](World& world) { prepared = way.prepare(world, world.player(me())); });
    // In another second than the start's login, which is the same request as a login sent now.
    play("frames 40");
    const size_t before = server().carriedOut(endpoint);
    const size_t knownBefore = server().answeredAgain(endpoint);
    const std::string_view path = declaration(endpoint).path;
    server().addFault(
        {.served = true, .when = [path](const std::string& sent, const std::string&) { return isOf(path, sent); }});
    const auto succeeded = std::make_shared<bool>(false);
    screen->sendRequest([&way, prepared, succeeded](const RequestEnd& end) { way.send(prepared, {end, succeeded}); });
    // A moment later, in another second than the first.
    play("wait-text 通信エラー\nframes 45");
    ASSERT_EQ(server().carriedOut(endpoint), before + 1) << "the lost one changed nothing";
    if (restarted)
        server().forgetAnswers(keptNowhere);
    play("tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 10");
    AfterARestart after = restarted ? way.afterARestart : AfterARestart::Answered;
    if (restarted && keptNowhere && after == AfterARestart::Answered)
        after = AfterARestart::EndsQuietly;
    EXPECT_EQ(*succeeded, after != AfterARestart::EndsQuietly);
    EXPECT_EQ(server().carriedOut(endpoint), before + (after == AfterARestart::SentAnew ? 2 : 1)) << "changed again";
    // Also where doing it twice would change nothing more: the retry is the first request, not one signed anew.
    EXPECT_EQ(server().answeredAgain(endpoint), knownBefore + 1) << "the retry was not known as the same request";
    // The answer's revisions bring what changed, without the home.
    EXPECT_TRUE(runUntil([&] { return crystalsShown() == crystalsOnTheServer(); }));
}

} // namespace support::lost
