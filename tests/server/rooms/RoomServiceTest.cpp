/*
 * Tests the multiplayer room service by letting simulated players connect to a test server, send
 * operations and compare the events they get back. Most tests share one fixture that owns the
 * server and the players; a send only takes effect once the server's rooms and then the clients
 * have been stepped, so sends are followed by a step before anything is checked. Time in the rooms
 * is therefore counted in frames of a thirtieth of a second. The last test leaves the fixture
 * aside and drives the service directly, to check when its wait blocks and what ends it.
 */
#include "server/rooms/RoomService.h"
#include "game/records/MessageDtos.h"
#include "game/records/QuestDtos.h"
#include "platform/rooms/Transport.h"
#include "server/api/Database.h"
#include "server/api/World.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;

constexpr int kThreeWaves = 5;

class Rooms : public testing::Test {
protected:
    // The options are a parameter so that a derived fixture can change the server's limits before
    // it is built.
    explicit Rooms(support::TestServer::Options options = support::TestServer::defaults()) : server(std::move(options))
    {
    }

    // Only the id of the new hunter is kept; its API client is dropped. A test that also posts to
    // the game server makes its own ApiClient and adds the guest by that id. The first call gives
    // guests[0], which the tests later index by order of creation.
    RoomGuest& newGuest() { return guests.emplace_back(*server, support::ApiClient::newHunter(server).id); }

    // Thirty frames make one second of room time, so step(30 * 5) is five seconds. Guests held
    // outside the deque are not serviced here.
    void step(int frames = 2)
    {
        // The server goes first, so that what was sent before the call is handled before the
        // clients look for answers. The second default frame gives the server a turn for whatever
        // the clients send while being serviced.
        for (int frame = 0; frame < frames; ++frame) {
            server->stepRooms(1.0f / 30);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    void allSend(SendCode code, int value)
    {
        // Everyone sends before the first frame runs, so the server meets the whole group's
        // messages together. The value is narrowed to a byte.
        for (RoomGuest& guest : guests)
            guest.send(code, {nByte(value)});
        step();
    }

    // The host is guests[0] and the others join in index order, so the guest at index i is later
    // seen as sender i + 1. A failed ASSERT leaves only this helper, not the test that called it.
    void startWith(size_t players)
    {
        ASSERT_EQ(newGuest().create("1", kThreeWaves), 0);
        while (guests.size() < players)
            ASSERT_EQ(newGuest().join("1"), 0);
        guests[0].send(SendCode::QuestStart);
        step();
    }

    // Declared before the guests, which are built on a reference to it: members are destroyed in
    // reverse order, so the guests go first.
    support::TestServer server;
    // A deque, because tests hold references to guests while adding more, and emplace_back on a
    // deque leaves references to its elements valid.
    std::deque<RoomGuest> guests;
};

TEST_F(Rooms, AdmitsOnlyLoggedInHuntersUnderTheirOwnId)
{
    EXPECT_EQ(RoomGuest(*server, 987654).connect(), Wire::Error::NotLoggedIn);
    EXPECT_EQ(RoomGuest(*server, 1001).connect(), Wire::Error::NotLoggedIn);

    RoomGuest& host = newGuest();
    RoomGuest impostor(*server, host.hunterId);
    EXPECT_EQ(impostor.connect(""), Wire::Error::NotLoggedIn);
    // This ticket belongs to a hunter who did log in, but not to the id that the impostor claims.
    EXPECT_EQ(impostor.connect(RoomGuest(*server, support::ApiClient::newHunter(server).id).ticket()),
              Wire::Error::NotLoggedIn);
    EXPECT_EQ(host.create("1", 999999), Wire::Error::RoomRefused);
    EXPECT_EQ(host.create("../1", 1), Wire::Error::RoomRefused);
    // The two refusals before this did not use up the name "1". The last argument keeps other
    // players out, which the join below meets as RoomClosed.
    EXPECT_EQ(host.create("1", 1, "", false), 0);
    // The refused creator stays in the deque as guests[1], the one that tries to join next.
    EXPECT_EQ(newGuest().create("1", 1), Wire::Error::RoomExists);
    EXPECT_EQ(guests[1].join("1"), Wire::Error::RoomClosed);
}

TEST_F(Rooms, OneHuntersFloodOfLinksTakesItsBoundAndAnotherPlayersQuestStillOpens)
{
    const int hostile = int(support::ApiClient::newHunter(server).id);
    std::deque<RoomGuest> flood;
    // Counts the guests by the answer that connect gave them. The map is sorted by key, which is
    // why the matcher below lists 0 before the error.
    std::map<int, int> answers;
    // The guests stay alive in the deque, so the links that were granted are still held while the
    // other player connects.
    for (int count = 0; count < 300; ++count)
        ++answers[flood.emplace_back(*server, hostile).connect()];
    const int bound = int(server::RoomSettings().linksPerHunter);
    EXPECT_THAT(answers,
                testing::ElementsAre(testing::Pair(0, bound), testing::Pair(Wire::Error::TooManyLinks, 300 - bound)));
    // The game hears the refusal as a failure to connect.
    EXPECT_EQ(std::ranges::count_if(flood, &RoomGuest::isConnected), bound);

    RoomGuest& player = newGuest();
    ASSERT_EQ(player.create("1", 1, "", false), 0);
    player.send(SendCode::QuestStart);
    step();
    EXPECT_EQ(player.received(ReceiveCode::QuestStart).size(), 1u);
}

/// A pool of three links.
class FullPool : public Rooms {
protected:
    // The base takes finished options, so a lambda called on the spot changes the defaults before
    // the server is made.
    FullPool()
        : Rooms([] {
              auto options = support::TestServer::defaults();
              options.rooms.links = 3;
              return options;
          }())
    {
    }
};

TEST_F(FullPool, APushedOutLinksClientHearsAtOnceAndItsPlaceInTheRoomIsFreed)
{
    RoomGuest& host = newGuest();
    ASSERT_EQ(host.create("1", 1), 0);
    // One hunter on two links, the older in the host's room and the newer in a lobby of its own.
    const int twice = int(support::ApiClient::newHunter(server).id);
    RoomGuest& older = guests.emplace_back(*server, twice);
    ASSERT_EQ(older.join("1"), 0);
    RoomGuest& newer = guests.emplace_back(*server, twice);
    ASSERT_EQ(newer.create("2", 1), 0);
    step();
    // The host and the older link make two in the party; this is the state that the push-out must
    // undo.
    ASSERT_EQ(host.received(ReceiveCode::HunterUpdated).back().payload.size(), 2);

    // The pool is full: host, older and newer hold its three links. The fourth is admitted by
    // dropping the older link of the hunter who has two, so the lobby of the newer one is
    // untouched.
    EXPECT_EQ(newGuest().connect(), 0);
    step();
    EXPECT_FALSE(older.isConnected);
    EXPECT_TRUE(newer.isConnected);
    EXPECT_TRUE(host.isConnected);
    EXPECT_EQ(host.received(ReceiveCode::HunterUpdated).back().payload.size(), 1);
    EXPECT_EQ(newGuest().connect(), Wire::Error::TooManyLinks) << "each holds its only link now";
}

TEST_F(Rooms, ARoomOpensOnlyUnderANameThatTheGameServerIssuedToItsHostAndOnlyOnce)
{
    // One row for each way to open a room, so that quests and duels go through the same checks.
    // The lambdas capture nothing and so convert to plain function pointers.
    struct Kind {
        const char* idgen;
        const char* key;
        int (*create)(RoomGuest&, const std::string&);
        int (*join)(RoomGuest&, const std::string&);
    };
    const Kind kinds[] = {
        {"/quests/idgen", "quest_room_id",
         [](RoomGuest& guest, const std::string& room) { return guest.create(room, 1); },
         [](RoomGuest& guest, const std::string& room) { return guest.join(room); }},
        {"/pvp/idgen", "pvp_room_id", [](RoomGuest& guest, const std::string& room) { return guest.createDuel(room); },
         [](RoomGuest& guest, const std::string& room) { return guest.joinDuel(room); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.idgen);
        auto ownerClient = support::ApiClient::newHunter(server);
        RoomGuest& owner = guests.emplace_back(*server, ownerClient.id);
        RoomGuest& other = newGuest();
        // Only what the game server answers counts here.
        owner.forgesRoomIds = other.forgesRoomIds = true;
        const std::string room = ownerClient.post(kind.idgen).get<std::string>(kind.key);
        std::string madeUp = room;
        // Changes only the last character, so the name has the form of an issued one but differs
        // from it: a final 9 becomes 8, anything else becomes 9.
        madeUp.back() = madeUp.back() == '9' ? '8' : '9';

        // Refused, and nothing opens: the owner's name is not used up either.
        EXPECT_EQ(kind.create(other, room), Wire::Error::RoomRefused);
        EXPECT_EQ(kind.create(owner, madeUp), Wire::Error::RoomRefused);
        for (const std::string& name : {room, madeUp})
            EXPECT_EQ(kind.join(other, name), Wire::Error::NoSuchRoom) << name;

        ASSERT_EQ(kind.create(owner, room), 0);
        EXPECT_EQ(kind.join(other, room), 0);
        // Both must go, for the room ends when nobody is left in it.
        for (RoomGuest* each : {&owner, &other})
            each->client.opLeaveRoom();
        step();
        // Asserted first, so that the refusal below comes from the used name and not from a room
        // that is still open.
        ASSERT_EQ(kind.join(other, room), Wire::Error::NoSuchRoom);
        EXPECT_EQ(kind.create(owner, room), Wire::Error::RoomRefused);
    }
}

TEST_F(Rooms, ThePassWordIsCheckedAndHandedToNobody)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    host.create("1", 1, "secret");
    // A wrong password is reported by a System event, not checked here through what join returns.
    // Until it is accepted the guest neither hears the room nor is heard in it.
    guest.join("1", "wrong");
    guest.send(SendCode::ChatMessage, {L"let me in"});
    host.send(SendCode::ChatMessage, {L"private"});
    step();
    ASSERT_EQ(guest.events.size(), 1u);
    EXPECT_EQ(guest.events[0].payload[0], Object(nByte(SystemEvent::WrongPassword)));
    // The one line is the host's own, which comes back to its sender; the guest's plea did not
    // arrive.
    EXPECT_EQ(host.received(ReceiveCode::ChatMessage).size(), 1u);

    guest.join("1", "secret");
    step();
    EXPECT_EQ(guest.received(ReceiveCode::System).back().payload[0], Object(nByte(SystemEvent::JoinAccepted)));
    // Both copies of the room are searched, the host's too, and both the room's and the players'
    // properties.
    for (RoomGuest& member : guests) {
        const auto& room = member.client.getCurrentlyJoinedRoom();
        EXPECT_EQ(room.playerCount, 2);
        EXPECT_FALSE(room.customProperties.contains(Property::Password));
        for (const auto& player : room.players)
            EXPECT_FALSE(player.customProperties.contains(Property::Password));
    }
}

TEST_F(Rooms, ChatLinesKeepTheHuntersPaceWithTheGameServersChat)
{
    auto talker = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, talker.id);
    RoomGuest& guest = newGuest();
    ASSERT_EQ(host.create("1", 1), 0);
    ASSERT_EQ(guest.join("1"), 0);
    step();
    const auto heard = [&] { return guest.received(ReceiveCode::ChatMessage).size(); };
    const auto isRefusal = [](const RoomGuest::Event& event) {
        return event.payload[0] == Object(nByte(SystemEvent::ChatTooFast));
    };
    const auto refusals = [&] { return std::ranges::count_if(host.received(ReceiveCode::System), isRefusal); };

    // Ten lines may go at once, so of these twelve ten are heard and two refused.
    for (int line = 0; line < 12; ++line)
        host.send(SendCode::ChatMessage, {L"やあ"});
    step();
    EXPECT_EQ(heard(), 10u);
    EXPECT_EQ(refusals(), 2);
    EXPECT_TRUE(std::ranges::none_of(guest.received(ReceiveCode::System), isRefusal)) << "only its sender is told";
    // The other operations are not held back, nor is the other player.
    host.send(SendCode::FetchHunterData);
    guest.send(SendCode::ChatMessage, {L"どうも"});
    step();
    EXPECT_FALSE(host.received(ReceiveCode::HunterUpdated).empty());
    // Ten of its own lines and the guest's one, which shows that the guest has an allowance apart
    // from the host's.
    EXPECT_EQ(host.received(ReceiveCode::ChatMessage).size(), 11u);
    using namespace server::api;
    // The world chat of the game server draws on the same allowance, so lines spent in the room
    // block a post there.
    EXPECT_EQ(talker.post("/messages/world/create", JsonObject().merge(MessageContentDto{"こんにちは"})).error(),
              Error::ChatTooFast);

    // Two seconds give back one place: of the next two lines one passes and one is refused, which
    // takes the refusals from two to three.
    server->advanceClock(std::chrono::seconds(2));
    host.send(SendCode::ChatMessage, {L"また"});
    host.send(SendCode::ChatMessage, {L"また"});
    step();
    EXPECT_EQ(heard(), 12u) << "one more of the host's, beside the guest's own";
    EXPECT_EQ(refusals(), 3);
}

TEST_F(Rooms, TheLobbySharesItemsReusesSlotsAndEndsWithItsHost)
{
    RoomGuest& host = newGuest();
    host.create("1", 1);
    RoomGuest& second = newGuest();
    RoomGuest& third = newGuest();
    second.join("1");
    third.join("1");
    // Both guests ask for the same two items, and both also try to start the quest, which only the
    // host may do.
    for (RoomGuest* guest : {&second, &third}) {
        guest->send(SendCode::BringInItem, {nByte(1), 1, nByte(1)});
        guest->send(SendCode::BringInItem, {nByte(2), 3, nByte(1)});
        guest->send(SendCode::QuestStart);
        step();
    }
    // Four kinds may be brought, and no other.
    for (const int item : {0, 5}) {
        // A second's pause, so that the limit on quick choices tested below is not what drops
        // these items.
        step(30);
        second.send(SendCode::BringInItem, {nByte(2), item, nByte(1)});
        step();
    }
    const auto items = [&] { return Object(host.received(ReceiveCode::BringInItem).back().payload).toString(); };
    const auto entry = [](RoomGuest& guest, const wchar_t* list) {
        return L"{0=" + std::to_wstring(guest.hunterId) + L", 1={" + list + L"}}";
    };
    // The guest who came first has both its items, the later one only its first: three in all.
    // QuestStart from a guest has reached nobody.
    EXPECT_EQ(items().wide(), L"{0=" + entry(second, L"0=1, 1=3") + L", 1=" + entry(third, L"0=1") + L"}");
    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());

    // A flood of choices shows the others no more than fingers can make.
    const size_t heard = host.received(ReceiveCode::BringInItem).size();
    for (int count = 0; count < 300; ++count)
        third.send(SendCode::BringInItem, {nByte(2), 4, nByte(count % 2 == 0)});
    step();
    EXPECT_EQ(host.received(ReceiveCode::BringInItem).size() - heard, 3u);
    step(30);
    // Takes item 4 back after a pause, whatever choice of the flood was shown last, so that the
    // list below holds item 1 alone.
    third.send(SendCode::BringInItem, {nByte(2), 4, nByte(0)});
    step();

    second.client.disconnect();
    step();
    // The remaining guest moves up to index 0 of the item list, although its place in the party
    // does not change.
    EXPECT_EQ(items().wide(), L"{0=" + entry(third, L"0=1") + L"}");
    RoomGuest& fourth = newGuest();
    fourth.join("1");
    const Hashtable party = fourth.received(ReceiveCode::HunterUpdated).back().payload;
    EXPECT_EQ(party[1].as<Hashtable>()[HunterKey::HunterId], Object(fourth.hunterId));
    // Place 1 was the second guest's and is given out again, while the third keeps place 2.
    EXPECT_EQ(party[1].as<Hashtable>()[HunterKey::RoomPositionNo], Object(nByte(1)));

    host.client.opLeaveRoom();
    step();
    EXPECT_EQ(third.received(ReceiveCode::HostDisconnected).size(), 1u);
    // The third guest is still inside, so the room exists but takes nobody; an empty one would
    // answer NoSuchRoom.
    EXPECT_EQ(second.join("1"), Wire::Error::RoomClosed);
}

TEST_F(Rooms, OnlyTheHelpersOfferedForThatQuestAreSeated)
{
    support::ApiClient me = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, me.id);
    ASSERT_EQ(host.create("1", 1, "", false), 0);
    const int veteran = server->account("veteran").hunterId;
    // Names helpers as the host and returns the hunter ids of the newest party, the host's first.
    // Those not seated are simply missing from it.
    const auto seated = [&](std::vector<Object> named) {
        host.send(SendCode::SupportNpcs, named);
        step();
        std::vector<int> ids;
        const Hashtable party = host.received(ReceiveCode::HunterUpdated).back().payload;
        for (const auto& [key, hunter] : party)
            ids.push_back(hunter.as<Hashtable>()[HunterKey::HunterId].as<int>());
        return ids;
    };
    // Asking the game server for helpers is what makes them seatable, so this call changes the
    // outcome of seated as well as returning ids.
    const auto offer = [&](int questId) {
        return me
            .post("/quests/helpers/all/get",
                  QVN::Model::Dto::JsonObject().add("quest_id", questId).add("quest_type", 1))
            .as<QVN::Model::Dto::QuestHelperDto>()
            .auto_helper_ids;
    };

    EXPECT_THAT(seated({veteran}), testing::ElementsAre(int(me.id))) << "nothing was offered";
    const auto offered = offer(1);
    ASSERT_FALSE(offered.empty());
    // Makes the next check mean something: the veteran is a real account, yet it was not in the
    // offer.
    EXPECT_THAT(offered, testing::Not(testing::Contains(veteran)));
    EXPECT_THAT(seated({veteran, offered[0], 987654}), testing::ElementsAre(int(me.id), offered[0]));
    // The room plays quest 1, and the newer offer for quest 2 replaces the one that matched it.
    offer(2);
    EXPECT_THAT(seated({offered[0]}), testing::ElementsAre(int(me.id))) << "offered for another quest";

    // Players fill a room that is played together, where no helper is seated.
    support::ApiClient together = support::ApiClient::newHunter(server);
    RoomGuest& multiHost = guests.emplace_back(*server, together.id);
    // Open to other players, unlike the first room, and for the same quest as the offer, so that
    // the kind of room is the only reason for the refusal.
    ASSERT_EQ(multiHost.create("2", 1), 0);
    const auto offeredTogether =
        together.post("/quests/helpers/all/get", QVN::Model::Dto::JsonObject().add("quest_id", 1).add("quest_type", 1))
            .as<QVN::Model::Dto::QuestHelperDto>()
            .auto_helper_ids;
    ASSERT_FALSE(offeredTogether.empty());
    multiHost.send(SendCode::SupportNpcs, {offeredTogether[0]});
    step();
    const auto parties = multiHost.received(ReceiveCode::HunterUpdated);
    ASSERT_FALSE(parties.empty());
    EXPECT_EQ(parties.back().payload.size(), 1);
}

TEST_F(Rooms, AClientNoticesASilentServiceByItsOwnClockButNotAPauseOfItsOwn)
{
    using namespace std::chrono_literals;
    RoomGuest& player = newGuest();
    auto now = std::chrono::system_clock::time_point() + 1000s;
    // The client reads this variable by reference, so its time stands still until the test moves
    // it.
    player.client.setClock([&] { return now; });
    ASSERT_EQ(player.create("1", 1), 0);
    // Cast before dividing: whole seconds divided by 30 would give zero and the clock would never
    // advance.
    const auto frame = std::chrono::duration_cast<std::chrono::system_clock::duration>(1s) / 30;

    // A minute passes with no service call, which the client must take for its own pause. The 900
    // frames after it are thirty seconds in which the server has no news but is stepped.
    now += 60s;
    step(1);
    for (int count = 0; count < 30 * 30; ++count, now += frame)
        step(1);
    EXPECT_TRUE(player.isConnected) << "a pause between services, or a quiet service that answers pings";

    int frames = 0;
    // Only the client runs now, so the server is silent. The limit of 900 frames ends the loop
    // even if the client notices nothing; the check below wants it within 330, eleven seconds.
    for (; frames < 30 * 30 && player.isConnected; ++frames, now += frame)
        player.client.service();
    EXPECT_FALSE(player.isConnected);
    EXPECT_LE(frames, 11 * 30) << "noticed after " << frames << " frames";
}

TEST_F(Rooms, OnePlayersLeavingDoesNotStallTheOthers)
{
    startWith(4);
    RoomGuest& stayer = guests[1];
    const auto readies = [&] { return stayer.received(ReceiveCode::QuestReady).size(); };
    for (size_t index = 1; index < 4; ++index)
        guests[index].send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
    step();
    // Three of four are loaded, and the host's missing answer holds them all back.
    EXPECT_EQ(readies(), 0u);
    guests[0].client.disconnect();
    step();
    // With the host gone the three answers are enough, and nobody has to send again.
    EXPECT_EQ(readies(), 1u);

    // The fourth stays connected but never gets ready.
    stayer.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    guests[2].send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    // Just over two minutes, after which the player who kept the others waiting has been
    // disconnected.
    step(30 * 121);
    EXPECT_FALSE(guests[3].isConnected);
    allSend(SendCode::QuestReady, ReadyKind::WaveReady);
    // One for the loading and one for the wave, even though the players who were ready have sent
    // it again.
    EXPECT_EQ(readies(), 2u);

    guests[2].send(SendCode::QuestLose, {nByte(LoseAnswer::GiveUp)});
    step(30 * 5);
    // The one who gave up gets its own end of the quest, while the stayer below plays on.
    EXPECT_EQ(guests[2].received(ReceiveCode::QuestEnd).at(0).sender, 3);
    EXPECT_TRUE(stayer.received(ReceiveCode::QuestEnd).empty());
    // Once the quest runs, those who leave keep their place in the party, unlike in the lobby.
    EXPECT_EQ(stayer.received(ReceiveCode::HunterUpdated).back().payload.size(), 4);
    std::set<int> attackers;
    for (const auto& event : stayer.received(ReceiveCode::HunterAttackSuccess))
        attackers.insert(event.sender);
    // Senders 1, 3 and 4 are the player who left, the one who gave up and the one who was dropped:
    // their hunters still fight.
    EXPECT_EQ(attackers, (std::set{1, 3, 4}));
}

TEST_F(Rooms, OperationsOutOfTurnAreDropped)
{
    startWith(1);
    RoomGuest& player = guests[0];
    // Compares the count of events of any kind, so even an error reply would count as not ignored.
    const auto expectIgnored = [&](SendCode code, const std::vector<Object>& values) {
        const size_t before = player.events.size();
        player.send(code, values);
        player.step();
        EXPECT_EQ(player.events.size(), before) << int(code);
    };
    // The quest has already been started by startWith, and the two below come before loading is
    // done.
    expectIgnored(SendCode::QuestStart, {});
    expectIgnored(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    expectIgnored(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
    allSend(SendCode::QuestReady, ReadyKind::Loaded);
    allSend(SendCode::QuestReady, ReadyKind::WaveReady);

    expectIgnored(SendCode::HunterAttackSuccess, {nByte(9), nByte(100)});
    // Plain integers where the operation takes bytes.
    expectIgnored(SendCode::HunterAttackSuccess, {1, 100});
    expectIgnored(SendCode::HunterDefenceCheck, {nByte(1), nByte(GuardResult::JustGuarded), nByte(100), nByte(0)});
    expectIgnored(SendCode::HunterSkillStart, {nByte(255)});
    expectIgnored(SendCode::BurstRequest, {nByte(BurstRequest::Join)});
    expectIgnored(SendCode::UsingPotion, {nByte(1)});
    expectIgnored(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
    expectIgnored(SendCode::GameSpeedChange, {NAN});
    // A hit of a step that never began.
    expectIgnored(SendCode::HunterAttackSuccess, {nByte(1), nByte(50)});

    player.send(SendCode::HunterAttackStart, {nByte(1)});
    // Half a second, so that the hit does not come at the same moment as its start. The same hit
    // was dropped above, where no start had been sent.
    step(15);
    player.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(50)});
    player.step();
    EXPECT_EQ(player.received(ReceiveCode::HunterAttackSuccess).at(0).payload[8], Object(nByte(44)));
}

TEST_F(Rooms, SurvivesRandomBytesAndRandomOperations)
{
    startWith(3);
    // A fixed seed, so that a failure comes back with the same sequence on the next run.
    std::mt19937 random(7);
    // A bare link beside the guests, which can send bytes that no RoomGuest would form.
    const auto raw = Wire::Transport::dial(server->deployment().room_host, server->deployment().room_port);
    const auto anyValue = [&]() -> Object {
        const Object odd[] = {int(random()), nByte(random()), -1.5f, L"x", Hashtable{{0, 1}}, Object()};
        // Seven values in eight are small bytes from 0 to 3, likely to pass as arguments; the rest
        // have odd types or sizes.
        return random() % 8 ? Object(nByte(random() % 4)) : odd[random() % std::size(odd)];
    };
    for (int round = 0; round < 12000; ++round) {
        ByteArray noise(1 + random() % 40);
        std::ranges::generate(noise, [&] { return nByte(random()); });
        raw->send(Wire::Transport::kDialled, noise);
        raw->poll();

        RoomGuest& guest = guests[random() % guests.size()];
        // About one code in 500 is any number at all, the others lie from 1 to 17.
        const auto code = SendCode(random() % 500 ? 1 + random() % 17 : random());
        // Giving up is rare, so that battles get somewhere.
        if (code != SendCode::QuestLose || random() % 40 == 0)
            guest.send(code, {anyValue(), anyValue(), anyValue(), anyValue()});
        // True at rounds 2999, 5999, 8999 and 11999. The players then reconnect and meet in a
        // fresh room; guests[0] comes first in the loop, so the room exists before the others
        // join.
        if (round % 3000 == 2999) {
            const std::string room = std::to_string(round);
            for (RoomGuest& each : guests) {
                each.connect();
                &each == &guests[0] ? each.create(room, kThreeWaves) : each.join(room);
            }
        }
        step(1);
    }
    // Shows that the noise got as far as real battles, and the line below that the service still
    // opens rooms.
    EXPECT_FALSE(guests[0].received(ReceiveCode::HunterAttackSuccess).empty());
    EXPECT_EQ(newGuest().create("2", 1), 0);
}

TEST_F(Rooms, AChatLineThatTheStoreFailsGivesItsPlaceBack)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    ASSERT_EQ(host.create("1", 1), 0);
    ASSERT_EQ(guest.join("1"), 0);
    step();
    const auto heard = [&] { return guest.received(ReceiveCode::ChatMessage).size(); };
    // One place left of the ten at once.
    for (int line = 0; line < 9; ++line)
        host.send(SendCode::ChatMessage, {L"やあ"});
    step();
    ASSERT_EQ(heard(), 9u);

    // The pointer is taken inside the edit and used after it, to arm failures between steps.
    server::api::Database* store = nullptr;
    server->edit([&](server::api::World& world) { store = &world.store.database(); });
    uint64_t failed = 0;
    for (uint64_t nth = 1; nth < 20; ++nth) {
        // Makes the nth step of the store fail, so each round breaks the same line one step later.
        // Once nth exceeds the steps that a line needs, nothing fails, the line is heard and the
        // loop ends.
        store->failStep(nth);
        host.send(SendCode::ChatMessage, {L"もう一つ"});
        step();
        // Read before failStep(0) disarms the failure.
        const bool struck = store->stepFailed();
        store->failStep(0);
        if (!struck)
            break;
        ++failed;
        EXPECT_EQ(heard(), 9u) << "step " << nth << " failed";
    }
    // Without this the test could pass with no failure ever struck.
    EXPECT_GT(failed, 0u);
    // Had a failure kept the tenth place, the next try would have been refused as too fast and the
    // count would stay at nine.
    EXPECT_EQ(heard(), 10u) << "the line sent again after its failures";
}

TEST(RoomsAwait, OnlyWhileNothingIsOpenAndUntilADatagramComes)
{
    fuzz::BareRoomBackend backend;
    // The masters are found from the running binary, two directories up, so the test does not
    // depend on the working directory.
    server::RoomService rooms(
        backend, std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "masters",
        1);
    EXPECT_FALSE(rooms.await()) << "not started";
    // Port 0 lets the system choose a free one, which start returns for the client to dial.
    const uint16_t port = rooms.start("127.0.0.1", 0);
    // A woken wait returns true, so that this tells that it waited at all.
    const auto waitsWhenWoken = [&] {
        rooms.wake();
        return rooms.await();
    };
    EXPECT_TRUE(waitsWhenWoken());

    // Not woken: only the link's first datagram ends the wait.
    auto client = Wire::Transport::dial("127.0.0.1", port);
    ASSERT_TRUE(client);
    // Blocks this thread until the dialled client's datagram arrives, so it must come after the
    // dial.
    EXPECT_TRUE(rooms.await());
    std::optional<Wire::Transport::Arrival> opened;
    // Opening takes several exchanges, so both sides are driven in turn, for at least five seconds
    // before giving up. Await must decline all the while, or the updates that the link needs would
    // be held up.
    for (int round = 0; round < 5000 && !opened; ++round) {
        rooms.update(0.01f);
        EXPECT_FALSE(waitsWhenWoken()) << "a link is opening or open";
        opened = client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->kind, Wire::Transport::Arrival::Opened);

    // Once the link has gone and the rooms have heard it, nothing is due again.
    client.reset();
    bool waited = false;
    // The rooms learn of the closed link only through update, so the wait is tried again after
    // each one.
    for (int round = 0; round < 5000 && !waited; ++round) {
        rooms.update(0.01f);
        waited = waitsWhenWoken();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(waited);
    rooms.stop();
    EXPECT_FALSE(rooms.await()) << "stopped";
}

} // namespace
