// Every request that changes something, sent from a screen while the server carries it out and its answer is lost,
// and then sent again by the screen's retry a moment later, also after the server has forgotten the answers that it
// keeps in memory, as a restart does: the server carries it out once, the retry ends as a success without an error,
// and the header's crystals are the server's. Or the player cancels: no error follows, and the header's figures and
// the tables that the screens draw from are the server's. The endpoints come from their rows, so that a new one that
// changes something fails here until it is listed below: with how to send it, or why it cannot be sent alone.

#include "tests/support/game/LostAnswers.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/model/api/ServiceRequests.h"
#include "server/api/ClientLog.h"
#include "server/api/World.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using namespace support::lost;

const Ways& ways()
{
    return ownWays();
}

class LostAnswers : public testing::TestWithParam<Trial>, public Trying {};

TEST_P(LostAnswers, AreMadeOnceAndShownAsTheServerHasThem)
{
    tryLost(GetParam(), ways().at(GetParam().endpoint));
}

INSTANTIATE_TEST_SUITE_P(, LostAnswers, testing::ValuesIn(trials(ways())), nameOf);

TEST_F(LostAnswers, AfterTheScreenGaveUpTheSameTapIsANewRequest)
{
    // The player reads the error and cancels: the sale was made, and the next one like it is a sale of its own.
    playAs();
    auto* screen = showNode(TrialScreen::create(nullptr));
    const Way& sale = ways().at(EndpointId::SynthesisMaterialsSell);
    const auto sell = [&] {
        screen->sendRequest([&sale](const RequestEnd& end) { sale.send(0, {end, std::make_shared<bool>()}); });
    };
    server().addFault({.path = "/synthesis/materials/sell", .served = true});
    sell();
    play("wait-text 通信エラー\nframes 45");
    EXPECT_EQ(API::BaseAPIRequest::unsettledCount(), 1u);
    play("tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer");
    EXPECT_EQ(API::BaseAPIRequest::unsettledCount(), 0u);
    sell();
    play("wait-no-node ShortLoadingLayer\nframes 10\nexpect-no-node SimpleDialogLayer");
    EXPECT_EQ(server().carriedOut(EndpointId::SynthesisMaterialsSell), 2u);
}

TEST_F(LostAnswers, ARetryHeardOnlyAsDoneShowsNoErrorAndBringsWhatChanged)
{
    // As for an answer too large to keep: the draw was made, and the refusal's revisions bring its crystals.
    retryLost(EndpointId::GachasPlay, ways().at(EndpointId::GachasPlay), true, true);
}

TEST_F(LostAnswers, ALineOfTheLogStaysTheSameRequestThoughAScreenGivesUpMeanwhile)
{
    playAs();
    auto* screen = showNode(TrialScreen::create(nullptr));
    const std::string text = "a line of the trial";
    const auto upload = [&] {
        auto result = std::make_shared<std::optional<Dto::ErrorCodeDto>>();
        API::LoggerRequest(1, "trial", text, 1).send([result](const Dto::ErrorCodeDto& answer) { *result = answer; });
        EXPECT_TRUE(runUntil([&] { return result->has_value(); }));
        return result->value_or(Dto::ErrorCodeDto()).succeeded();
    };
    const auto kept = [&] {
        size_t lines = 0;
        server().edit([&](World& world) {
            lines = std::ranges::count(world.store.all(server::api::table::ClientLog, server::api::Nobody), text,
                                       &server::api::ClientLogLine::text);
        });
        return lines;
    };
    const size_t knownBefore = server().answeredAgain(EndpointId::Logger);
    server().addFault({.path = "/logger", .served = true, .when = [text](const std::string&, const std::string& body) {
                           return body.find(text) != std::string::npos;
                       }});
    EXPECT_FALSE(upload());
    // A sale fails meanwhile, and the player gives it up.
    server().addFault({.path = "/synthesis/materials/sell"});
    screen->sendRequest([](const RequestEnd& end) {
        ways().at(EndpointId::SynthesisMaterialsSell).send(0, {end, std::make_shared<bool>()});
    });
    play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nframes 45");
    EXPECT_TRUE(upload());
    EXPECT_EQ(kept(), 1u);
    EXPECT_EQ(server().answeredAgain(EndpointId::Logger), knownBefore + 1);
}

TEST(LostAnswersList, HoldsEveryEndpointThatChangesSomethingOnceAndOnlyThose)
{
    const auto all = listed();
    for (const EndpointDeclaration& row : Endpoints) {
        const auto [first, last] = all.equal_range(EndpointId(&row - Endpoints.data()));
        const auto times = std::distance(first, last);
        if (!row.changes()) {
            EXPECT_EQ(times, 0) << row.name << " changes nothing";
            continue;
        }
        EXPECT_EQ(times, 1) << "say in one list how to send " << row.name
                            << " with its answer lost, or why it cannot be sent alone";
        EXPECT_TRUE(times == 0 || first->second->send || !first->second->why.empty()) << row.name;
    }
}

TEST(LostAnswersList, NamesTheScreenOfEveryRowThatItSendsOrWhyItHasNone)
{
    for (const auto& [endpoint, way] : listed()) {
        if (!way->send)
            continue;
        const auto found = screens().find(endpoint);
        EXPECT_TRUE(found != screens().end() && (found->second.open || !found->second.why.empty()))
            << "say which screen sends " << declaration(endpoint).name
            << ", and how it reads its own figures once a cancel is settled, or why it has none";
        EXPECT_TRUE(found == screens().end() || !found->second.open || (found->second.send && found->second.shows))
            << declaration(endpoint).name;
    }
}

} // namespace
} // namespace QVN
