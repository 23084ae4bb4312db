// Who gets a link to the rooms: each hunter and each address holds no more than its share, so that one player's links
// never crowd out another's, and a link over its bound is told so at once. Once the pool is full, a newcomer's link
// pushes out one of the crowd that holds the most, never a hunter's only link nor one in a room that plays.

#include "server/rooms/Switchboard.h"
#include "game/records/RoomProtocol.h"
#include "tests/support/server/QuestPlayer.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

namespace {

using namespace ExitGames::Common;
using namespace ExitGames::Photon;
using server::rooms::Switchboard;
namespace Game = QVN::Photon;

/// Knows one quest, if it is given, and whoever fights in it. Hunters from kLoggedOut on have no session.
class Backend final : public fuzz::BareRoomBackend {
public:
    static constexpr int kLoggedOut = 1000;

    bool isLoggedIn(int hunterId, const std::string&) override { return hunterId < kLoggedOut; }
    std::optional<server::FighterData> fighter(int) override
    {
        return plan ? std::optional(server::FighterData()) : std::nullopt;
    }
    /// On the writer's thread, once it has one.
    bool claimRoomId(int, const std::string& roomId) override
    {
        std::unique_lock lock(mutex);
        ++claims[roomId];
        opened.wait(lock, [this] { return !closed; });
        return plan.has_value() && !refused.contains(roomId);
    }
    std::optional<server::QuestPlan> quest(int, int) override { return plan; }

    /// The one quest there is; without it, no room is opened.
    std::optional<server::QuestPlan> plan;
    std::mutex mutex;
    std::map<std::string, int> claims;
    /// Holds every claim while it is set.
    bool closed = false;
    std::set<std::string> refused;
    std::condition_variable opened;
};

class Links : public testing::Test {
protected:
    /// Bounds small enough to reach.
    static server::RoomSettings settings()
    {
        return {.links = 12, .linksPerAddress = 3, .linksPerHunter = 2, .strangersPerAddress = 2, .strangers = 4};
    }

    explicit Links(server::RoomSettings bounds = settings()) : bounds(bounds) {}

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

    /// Opens a quest room of the one quest, with the hunter as its host, and gives the error of the answer.
    int create(Switchboard::Link host, int hunterId, const wchar_t* name, nByte maxPlayers = Game::kQuestRoomSize)
    {
        const size_t before = answers.size();
        sendCreate(host, hunterId, name, maxPlayers);
        // The room opens once the game server has given up its name, in the next update.
        writer.await(std::chrono::seconds(10));
        board.update(0);
        _take();
        return answers.size() > before ? answers.back().error : -1;
    }

    /// Only sends the creation.
    void sendCreate(Switchboard::Link host, int hunterId, const wchar_t* name, nByte maxPlayers = Game::kQuestRoomSize)
    {
        if (!backend.plan)
            backend.plan = server::QuestPlan{
                .maxMembers = 8, .waves = {{.monsterId = uint32_t(support::battleMasters().monsters.at(0).id)}}};
        board.received(host, {Operation::CreateRoom,
                              {{Parameter::RoomName, JString(name)},
                               {Parameter::RoomProperties, Hashtable{{Game::Property::QuestType, 1},
                                                                     {Game::Property::QuestId, 1},
                                                                     {Game::Property::Password, L""},
                                                                     {Game::Property::PlayType, Game::kMultiPlayType}}},
                               {Parameter::MaxPlayers, maxPlayers},
                               {Parameter::PlayerProperties,
                                Hashtable{{Game::Property::HunterId, hunterId},
                                          {Game::Property::GameType, JString::fromUtf8(Game::kQuestGameType)}}}}});
        _take();
    }

    /// The errors of the answers since `from`, by the operation answered.
    std::vector<std::pair<int, int>> answersFrom(size_t from)
    {
        _take();
        std::vector<std::pair<int, int>> each;
        for (size_t index = from; index < answers.size(); ++index)
            each.emplace_back(answers[index].code, answers[index].error);
        return each;
    }

    std::set<std::string> roomNames() const
    {
        std::set<std::string> names;
        for (const server::RoomInfo& room : board.rooms())
            names.insert(room.id);
        return names;
    }

    Backend backend;
    const server::RoomSettings bounds;
    server::rooms::Writer writer{backend};
    Switchboard board{{backend, support::battleMasters(), bounds, writer}, 1};
    std::set<Switchboard::Link> closed;
    std::vector<OperationResponse> answers; ///< But those to greetings.

private:
    void _take()
    {
        for (const auto& [link, message, bytes] : board.takeDeliveries()) {
            if (!message && !bytes)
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

TEST_F(Links, AQuestRoomHoldsNoMoreThanARoomMayWhateverItsQuestAndItsHostAsk)
{
    const Switchboard::Link host = open("10.0.0.1");
    ASSERT_EQ(greet(host, 1), Error::None);
    ASSERT_EQ(create(host, 1, L"123", 8), Error::None);
    EXPECT_EQ(answers.back().parameters.get(Parameter::MaxPlayers).as<nByte>(), Game::kQuestRoomSize);
}

/// A pool of eight that a crowd of two addresses fills, as 64 hunters of 8 addresses fill the service's.
class Pool : public Links {
protected:
    Pool() : Links({.links = 8, .linksPerAddress = 4, .linksPerHunter = 2, .strangersPerAddress = 2, .strangers = 4}) {}

    /// Each of the two addresses' two hunters greets twice, all in turn: hunters 1 and 2 from the first, 3 and 4 from
    /// the second.
    void fillWithTheCrowd()
    {
        for (int round = 0; round < 2; ++round) {
            for (const int hunterId : {1, 2, 3, 4})
                crowdGreets(hunterId);
        }
        ASSERT_EQ(crowdHeld().size(), bounds.links);
    }

    std::optional<int> crowdGreets(int hunterId)
    {
        const Switchboard::Link link = open(hunterId <= 2 ? "10.0.0.1" : "10.0.0.2");
        crowd[hunterId].push_back(link);
        return greet(link, hunterId);
    }

    /// The crowd's links that are still open.
    std::vector<Switchboard::Link> crowdHeld() const
    {
        std::vector<Switchboard::Link> held;
        for (const auto& [hunterId, links] : crowd)
            std::ranges::copy_if(links, std::back_inserter(held), [&](auto link) { return !isClosed(link); });
        return held;
    }

    std::map<int, std::vector<Switchboard::Link>> crowd;
};

TEST_F(Pool, ACrowdThatFillsThePoolPaysForANewcomerWithItsOwnLinks)
{
    fillWithTheCrowd();
    const Switchboard::Link honest = open("10.0.9.1");
    EXPECT_EQ(greet(honest, 9), Error::None);
    // The oldest of the hunter that holds the most at the address that holds the most, both a tie here.
    EXPECT_EQ(closed, std::set{crowd[1][0]});

    // The crowd comes back a few at a time and pushes out only its own, again and again.
    for (int round = 0; round < 40; ++round) {
        const int hunterId = 1 + round % 4;
        const auto own = std::ranges::count_if(crowd[hunterId], [&](auto link) { return !isClosed(link); });
        EXPECT_EQ(crowdGreets(hunterId), own < 2 ? Error::None : Error::TooManyLinks) << round;
    }
    EXPECT_FALSE(isClosed(honest));
    EXPECT_EQ(crowdHeld().size(), bounds.links - 1);

    // A second newcomer gets in too, also from the crowd's address, and both keep their links whatever it does.
    const Switchboard::Link second = open("10.0.0.1");
    EXPECT_EQ(greet(second, 10), Error::None);
    for (int round = 0; round < 8; ++round)
        crowdGreets(1 + round % 4);
    EXPECT_FALSE(isClosed(honest));
    EXPECT_FALSE(isClosed(second));
    EXPECT_EQ(crowdHeld().size(), bounds.links - 2);
}

TEST_F(Pool, TheAddressThatHoldsTheMostGivesWayBeforeOlderLinksElsewhere)
{
    // A game that started again still holds its old link, older than all of the crowd's.
    const Switchboard::Link old = open("10.0.9.1");
    ASSERT_EQ(greet(old, 9), Error::None);
    ASSERT_EQ(greetFrom("10.0.9.1", 9), Error::None);
    for (const int hunterId : {1, 2, 3, 1, 2, 3})
        ASSERT_EQ(crowdGreets(hunterId), Error::None);

    EXPECT_EQ(greetFrom("10.0.8.1", 10), Error::None);
    EXPECT_EQ(greetFrom("10.0.8.1", 11), Error::None);
    EXPECT_EQ(closed, (std::set{crowd[1][0], crowd[2][0]}));
}

TEST_F(Pool, NeverAHuntersOnlyLinkNorOneInARoomThatPlays)
{
    // The first address: hunter 1 plays in two rooms, hunter 2 waits in two lobbies.
    std::vector<Switchboard::Link> waiting, alone;
    for (const auto& [room, plays] : {std::pair{L"1", true}, {L"2", true}, {L"3", false}, {L"4", false}}) {
        const int hunterId = plays ? 1 : 2;
        const Switchboard::Link link = open("10.0.0.1");
        ASSERT_EQ(greet(link, hunterId), Error::None);
        ASSERT_EQ(create(link, hunterId, room), Error::None);
        if (plays)
            board.received(link, {nByte(Game::SendCode::QuestStart)});
        else
            waiting.push_back(link);
    }
    // The second: four hunters with a link each.
    for (int hunterId = 3; hunterId <= 6; ++hunterId) {
        alone.push_back(open("10.0.0.2"));
        ASSERT_EQ(greet(alone.back(), hunterId), Error::None);
    }
    board.update(0.1f);
    ASSERT_EQ(roomNames(), (std::set<std::string>{"1", "2", "3", "4"}));

    // A lobby's link may go, and its place in the room with it.
    EXPECT_EQ(greetFrom("10.0.9.1", 7), Error::None);
    EXPECT_EQ(closed, std::set{waiting[0]});
    EXPECT_EQ(roomNames(), (std::set<std::string>{"1", "2", "4"}));

    // Then nothing may: the newcomer is told at once and its link ends.
    const Switchboard::Link refused = open("10.0.9.1");
    EXPECT_FALSE(isClosed(refused));
    EXPECT_EQ(greet(refused, 8), Error::TooManyLinks);
    EXPECT_TRUE(isClosed(refused));
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(roomNames(), (std::set<std::string>{"1", "2", "4"}));

    // Once one of them leaves, it gets in.
    board.closed(alone[0]);
    EXPECT_EQ(greetFrom("10.0.9.1", 8), Error::None);
}

TEST_F(Pool, AFloodOfStrangersCannotPushOutALoggedInLink)
{
    fillWithTheCrowd();
    // From the crowd's own addresses and from others: links that never greet, and greetings without a session.
    for (int count = 0; count < 300; ++count) {
        const std::string address = "10.0.0." + std::to_string(1 + count % 5);
        const Switchboard::Link link = open(address);
        if (count % 2) {
            EXPECT_EQ(greet(link, Backend::kLoggedOut + count), Error::NotLoggedIn);
        }
    }
    EXPECT_EQ(crowdHeld().size(), bounds.links);

    // The service still makes room for a hunter who has logged in.
    EXPECT_EQ(greetFrom("10.0.9.1", 9), Error::None);
    EXPECT_EQ(crowdHeld().size(), bounds.links - 1);
}

/// The game server's answer to a creation comes in a later update, and the room opens only then.
using Claims = Links;

TEST_F(Claims, ANameIsClaimedOnceAndWhatItsHostSendsMeanwhileWaitsForTheAnswer)
{
    const Switchboard::Link host = open("10.0.0.1"), other = open("10.0.0.2");
    ASSERT_EQ(greet(host, 1), Error::None);
    ASSERT_EQ(greet(other, 2), Error::None);
    const size_t before = answers.size();
    sendCreate(host, 1, L"5");
    sendCreate(host, 1, L"5");
    board.received(host, {Operation::LeaveRoom});
    // Nobody else takes a name that is being claimed, nor enters its room before it opens.
    sendCreate(other, 2, L"5");
    board.received(other, {Operation::JoinRoom, {{Parameter::RoomName, JString(L"5")}}});
    EXPECT_THAT(answersFrom(before), testing::ElementsAre(testing::Pair(Operation::CreateRoom, Error::RoomExists),
                                                          testing::Pair(Operation::JoinRoom, Error::NoSuchRoom)));

    board.update(0);
    EXPECT_THAT(answersFrom(before + 2), testing::ElementsAre(testing::Pair(Operation::CreateRoom, Error::None),
                                                              testing::Pair(Operation::CreateRoom, Error::RoomExists),
                                                              testing::Pair(Operation::LeaveRoom, Error::None)));
    EXPECT_THAT(backend.claims, testing::ElementsAre(testing::Pair("5", 1)));
    EXPECT_TRUE(roomNames().empty());

    // A refused claim refuses the room, and what came after it is still handled.
    sendCreate(host, 1, L"6");
    sendCreate(host, 1, L"7");
    backend.plan.reset();
    board.update(0);
    EXPECT_THAT(answersFrom(before + 5),
                testing::ElementsAre(testing::Pair(Operation::CreateRoom, Error::RoomRefused),
                                     testing::Pair(Operation::CreateRoom, Error::RoomRefused)));
    EXPECT_THAT(backend.claims, testing::ElementsAre(testing::Pair("5", 1), testing::Pair("6", 1)));
}

TEST_F(Claims, ACreationThatTheGameServerLeavesUnansweredIsRefusedInTimeAndNeverOpensLater)
{
    writer.start();
    const Switchboard::Link host = open("10.0.0.1");
    ASSERT_EQ(greet(host, 1), Error::None);
    {
        const std::lock_guard lock(backend.mutex);
        backend.closed = true;
    }
    const size_t before = answers.size();
    sendCreate(host, 1, L"5");
    board.update(9);
    EXPECT_THAT(answersFrom(before), testing::IsEmpty());
    board.update(1);
    EXPECT_THAT(answersFrom(before), testing::ElementsAre(testing::Pair(Operation::CreateRoom, Error::RoomRefused)));

    // The next creation waits for its own answer, which refuses it, and not for the late yes to the one before.
    sendCreate(host, 1, L"6");
    {
        const std::lock_guard lock(backend.mutex);
        backend.closed = false;
        backend.refused = {"6"};
    }
    backend.opened.notify_all();
    ASSERT_TRUE(writer.await(std::chrono::seconds(10)));
    board.update(0);
    EXPECT_THAT(answersFrom(before + 1),
                testing::ElementsAre(testing::Pair(Operation::CreateRoom, Error::RoomRefused)));
    EXPECT_TRUE(roomNames().empty());
    EXPECT_EQ(create(host, 1, L"7"), Error::None);
    EXPECT_EQ(roomNames(), std::set<std::string>{"7"});
}

} // namespace
