// Who gets a link to the rooms: each hunter and each address holds no more than its share, so that one player's links
// never crowd out another's, and a link over its bound is told so at once.

#include "server/rooms/Switchboard.h"
#include "game/records/RoomProtocol.h"
#include "tests/support/server/QuestPlayer.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

namespace {

using namespace ExitGames::Common;
using namespace ExitGames::Photon;
using server::rooms::Switchboard;
namespace Game = QVN::Photon;

/// Knows one quest, if it is given, and whoever fights in it.
class Backend final : public fuzz::BareRoomBackend {
public:
    std::optional<server::FighterData> fighter(int) override
    {
        return plan ? std::optional(server::FighterData()) : std::nullopt;
    }
    bool claimRoomId(int, const std::string&) override { return plan.has_value(); }
    std::optional<server::QuestPlan> quest(int, int) override { return plan; }

    /// The one quest there is; without it, no room is opened.
    std::optional<server::QuestPlan> plan;
};

class Links : public testing::Test {
protected:
    /// Bounds small enough to reach.
    static server::RoomSettings settings()
    {
        return {.links = 12, .linksPerAddress = 3, .linksPerHunter = 2, .strangersPerAddress = 2, .strangers = 4};
    }

    Switchboard::Link open(const std::string& address)
    {
        const Switchboard::Link link = ++_lastLink;
        board.opened(link, address);
        _take();
        return link;
    }

    /// The error of the greeting's answer; nothing when none came.
    std::optional<int> greet(Switchboard::Link link, int hunterId)
    {
        board.received(link,
                       {Operation::Hello,
                        {{Parameter::Application, Game::kApplicationId},
                         {Parameter::Version, Game::kApplicationVersion},
                         {Parameter::UserName, JString::fromUtf8(Game::kUserNamePrefix + std::to_string(hunterId))},
                         {Parameter::Credentials, Hashtable{{Game::kTicketCredential, L"ticket"}}}}});
        _take();
        return std::exchange(_greeted[link], std::nullopt);
    }

    std::optional<int> greetFrom(const std::string& address, int hunterId) { return greet(open(address), hunterId); }

    bool isClosed(Switchboard::Link link) const { return closed.contains(link); }

    Backend backend;
    const server::RoomSettings bounds = settings();
    Switchboard board{{backend, support::battleMasters(), bounds}, 1};
    std::set<Switchboard::Link> closed;
    std::vector<OperationResponse> answers; ///< But those to greetings.

private:
    void _take()
    {
        for (const auto& [link, message] : board.takeDeliveries()) {
            if (!message)
                closed.insert(link);
            else if (const auto* answer = std::get_if<OperationResponse>(&*message);
                     answer && answer->code == Operation::Hello)
                _greeted[link] = answer->error;
            else if (answer)
                answers.push_back(*answer);
        }
    }

    Switchboard::Link _lastLink = 0;
    std::map<Switchboard::Link, std::optional<int>> _greeted;
};

TEST_F(Links, AHunterAndAnAddressEachHoldTheirBoundAndTheRestAreRefused)
{
    // A hunter that greets again and again is refused past its bound, on any address.
    EXPECT_EQ(greetFrom("10.0.0.1", 7), Error::None);
    EXPECT_EQ(greetFrom("10.0.0.2", 7), Error::None);
    EXPECT_EQ(greetFrom("10.0.0.3", 7), Error::TooManyLinks);
    EXPECT_EQ(greetFrom("10.0.0.1", 8), Error::None);
    EXPECT_EQ(greetFrom("10.0.0.1", 9), Error::None);
    // The address holds three now, whoever greets from it.
    EXPECT_EQ(greetFrom("10.0.0.1", 10), Error::TooManyLinks);
    EXPECT_EQ(greetFrom("10.0.0.2", 10), Error::None);

    // A refused greeting ends its link; once the hunter has let one go, a new one is admitted.
    const Switchboard::Link kept = open("10.0.0.4");
    EXPECT_EQ(greet(kept, 8), Error::None);
    const Switchboard::Link refused = open("10.0.0.4");
    EXPECT_EQ(greet(refused, 8), Error::TooManyLinks);
    EXPECT_TRUE(isClosed(refused));
    EXPECT_EQ(greet(refused, 8), std::nullopt);
    board.closed(kept);
    EXPECT_EQ(greetFrom("10.0.0.4", 8), Error::None);
    EXPECT_FALSE(isClosed(kept));
}

TEST_F(Links, StrangersPushOutOnlyTheirOwnAddresssOldest)
{
    const Switchboard::Link honest = open("10.0.0.9");
    std::vector<Switchboard::Link> flood;
    for (int count = 0; count < 300; ++count)
        flood.push_back(open("10.0.0.1"));
    EXPECT_FALSE(isClosed(honest));
    EXPECT_EQ(std::ranges::count_if(flood, [&](auto link) { return !isClosed(link); }), 2);
    EXPECT_EQ(greet(honest, 1), Error::None);

    // Past the whole service's strangers, the address that holds the most loses its oldest.
    const Switchboard::Link other = open("10.0.0.2");
    const Switchboard::Link third = open("10.0.0.3");
    open("10.0.0.3");
    EXPECT_TRUE(isClosed(flood[298]));
    open("10.0.0.4");
    EXPECT_TRUE(isClosed(third));
    EXPECT_FALSE(isClosed(other));
    EXPECT_FALSE(isClosed(flood[299]));
}

TEST_F(Links, AFullServiceClosesANewLinkAtOnce)
{
    for (int hunterId = 1; hunterId <= int(bounds.links); ++hunterId)
        ASSERT_EQ(greetFrom("10.0.1." + std::to_string(hunterId), hunterId), Error::None);
    // Its client hears at once that it cannot connect.
    EXPECT_TRUE(isClosed(open("10.0.2.1")));
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(Links, AQuestRoomHoldsNoMoreThanARoomMayWhateverItsQuestAndItsHostAsk)
{
    backend.plan = server::QuestPlan{.maxMembers = 8,
                                     .waves = {{.monsterId = uint32_t(support::battleMasters().monsters.at(0).id)}}};
    const Switchboard::Link host = open("10.0.0.1");
    ASSERT_EQ(greet(host, 1), Error::None);
    board.received(host, {Operation::CreateRoom,
                          {{Parameter::RoomName, L"123"},
                           {Parameter::RoomProperties, Hashtable{{Game::Property::QuestType, 1},
                                                                 {Game::Property::QuestId, 1},
                                                                 {Game::Property::Password, L""},
                                                                 {Game::Property::PlayType, Game::kMultiPlayType}}},
                           {Parameter::MaxPlayers, nByte(8)},
                           {Parameter::PlayerProperties,
                            Hashtable{{Game::Property::HunterId, 1},
                                      {Game::Property::GameType, JString::fromUtf8(Game::kQuestGameType)}}}}});
    open("10.0.0.2");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, Error::None);
    EXPECT_EQ(answers[0].parameters.get(Parameter::MaxPlayers).as<nByte>(), Game::kQuestRoomSize);
}

} // namespace
