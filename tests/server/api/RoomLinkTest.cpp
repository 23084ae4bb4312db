/*
 * Checks RoomLink, which answers for logins, fighters, room names, quests and paid continues,
 * against a GameApi whose database lies in a temporary folder. The tests prepare state in
 * api.transact, call the link between transactions and read the state back in a further one. Some
 * of them turn to rules of the World itself, namely chance and the hours in which event quests are
 * held, and set the server's clock to do so.
 */
#include "server/api/quests/RoomLink.h"

#include "game/records/ItemId.h"
#include "game/records/masters/EventDto.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/GameApi.h"
#include "server/api/Seed.h"
#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRun.h"
#include "server/api/quests/RoomIds.h"
#include "server/http/Crypto.h"
#include "tests/support/platform/TempFolder.h"

#include <gtest/gtest.h>

using namespace server::api;
namespace ItemId = QVN::Model::ItemId;

namespace {

// The order of the members matters: api is built from folder and deployment, and link from api, so
// each is declared after what it uses. The masters are found from the place of the running
// executable, whatever the working directory is.
struct RoomLinkTest : testing::Test {
    support::TempFolder folder;
    QVN::Deployment deployment;
    GameApi api{{folder.path() + "game.sqlite",
                 std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/masters"},
                deployment};
    RoomLink link{api};
    int veteran = 0;

    RoomLinkTest()
    {
        api.transact([&](World& world) { veteran = static_cast<int>(seededAccount(world, "veteran")); });
    }
};

} // namespace

TEST_F(RoomLinkTest, KnowsWhoIsLoggedInAndHowTheyFight)
{
    // An empty digest logs nobody in, neither the seeded account nor hunter 1000, who can
    // nevertheless fight. The id -1 gives no fighter.
    EXPECT_FALSE(link.isLoggedIn(veteran, ""));
    EXPECT_FALSE(link.isLoggedIn(1000, ""));
    EXPECT_FALSE(link.fighter(-1));
    EXPECT_GT(link.fighter(1000).value().attack, 0);

    std::string ended, session;
    api.transact([&](World& world) {
        ended = openSession(world, veteran);
        // Opening the second session ends the first, so the two checks below must give opposite
        // answers.
        session = openSession(world, veteran);
        HunterEquipDto head = world.player(veteran).hunter.hunter_equips.head;
        head.durability = 0;
        world.player(veteran).saveEquip(head);
    });
    EXPECT_TRUE(link.isLoggedIn(veteran, server::http::sha256(session)));
    EXPECT_FALSE(link.isLoggedIn(veteran, server::http::sha256(ended)));
    // Each intact piece of gear sets one of six bits. The head, with 0 durability left, clears the
    // bit worth 4: 0b111111 becomes 0b111011.
    EXPECT_EQ(link.fighter(veteran).value().intactGear, 0b111011);
}

TEST_F(RoomLinkTest, ARoomsNameIsClaimedOnlyByTheHunterToWhomItWasIssuedAndOnlyOnce)
{
    const int other = 1000;
    api.transact([&](World& world) {
        issueRoomId(world, veteran, "pvp-7");
        issueRoomId(world, other, "123");
    });
    // A refused claim does not use the name up: the wrong hunters try first, and the rightful
    // claims after them still succeed.
    EXPECT_FALSE(link.claimRoomId(other, "pvp-7"));
    EXPECT_FALSE(link.claimRoomId(veteran, "123"));
    EXPECT_FALSE(link.claimRoomId(veteran, "pvp-8"));
    EXPECT_TRUE(link.claimRoomId(veteran, "pvp-7"));
    EXPECT_FALSE(link.claimRoomId(veteran, "pvp-7"));
    EXPECT_TRUE(link.claimRoomId(other, "123"));

    // Only the newest names that were asked for and never opened are kept.
    api.transact([&](World& world) {
        for (int room = 0; room < 20; ++room)
            issueRoomId(world, veteran, std::to_string(room));
    });
    // Of the names 0 to 19 the newest sixteen remain, 4 to 19, which makes 3 the last one dropped.
    EXPECT_FALSE(link.claimRoomId(veteran, "3"));
    EXPECT_TRUE(link.claimRoomId(veteran, "4"));
    EXPECT_TRUE(link.claimRoomId(veteran, "19"));
}

TEST_F(RoomLinkTest, AContinueIsPaidOnlyInsideTheRunningQuest)
{
    ASSERT_TRUE(link.questStarted({.id = "room", .questType = 1, .questId = 1, .members = {{veteran}}}));
    uint32_t price = 0;
    api.transact([&](World& world) {
        startQuest(world, veteran, "room");
        Player& player = world.player(veteran);
        price = world.masters.get(master::Items, ItemId::Continue).price;
        // Leaves exactly the price of one continue: with 50 crystals and a price of 10, 40 are
        // paid away. The first call for the right room then empties the purse, and the second
        // finds nothing to pay with.
        player.payItem(ItemId::Crystal, player.itemCount(ItemId::Crystal) - price);
    });
    EXPECT_FALSE(link.payContinue("another", veteran));
    EXPECT_TRUE(link.payContinue("room", veteran));
    EXPECT_FALSE(link.payContinue("room", veteran));

    // Once the quest is over, a continue is no longer sold.
    uint32_t crystals = 0;
    api.transact([&](World& world) {
        // The price is handed back so that the refusal below comes from the finished quest and not
        // from an empty purse.
        world.player(veteran).gainItem(ItemId::Crystal, price);
        recordOutcome(world, "room", {.hunterId = veteran, .cleared = true});
        crystals = world.player(veteran).itemCount(ItemId::Crystal);
    });
    EXPECT_FALSE(link.payContinue("room", veteran));
    api.transact([&](World& world) { EXPECT_EQ(world.player(veteran).itemCount(ItemId::Crystal), crystals); });
}

TEST_F(RoomLinkTest, AChanceOfNoneNeverComesAndOneOfAllAlways)
{
    api.transact([&](World& world) {
        for (int roll = 0; roll < 5000; ++roll) {
            ASSERT_FALSE(world.chance(0)) << roll;
            ASSERT_TRUE(world.chance(100)) << roll;
        }
    });
}

TEST_F(RoomLinkTest, AnEventQuestIsHeldInItsOwnTermAndToTheLastSecondOfItsHoursOnly)
{
    EventQuestDto quest;
    uint32_t today = 0;
    api.transact([&](World& world) {
        // Keeps the last row that has hours of its own. With no such row quest stays empty, and
        // the assertion below ends the test.
        for (const auto& [id, row] : world.masters.rows(master::EventQuests))
            quest = row.guerrilla_times.empty() ? quest : row;
        today = startOfDay(world.now);
    });
    ASSERT_FALSE(quest.guerrilla_times.empty());
    const GuerrillaTimeContentDto window = quest.guerrilla_times.at(0);
    const auto heldAt = [&](const EventQuestDto& row, uint32_t day, uint32_t second) {
        bool held = false;
        api.transact([&](World& world) {
            world.realm.clockOffset = 0;
            world.realm.heldTime = today + day * 24 * Hour + second;
        });
        api.transact([&](World& world) { held = isHeld(world, row); });
        return held;
    };
    // The first day within a week on which its event runs in that window.
    uint32_t day = 0;
    while (day < 7 && !heldAt(quest, day, window.start))
        ++day;
    ASSERT_LT(day, 7u);
    // The window is half open: from 3600 to 7200, second 7199 is still held and 7200 is not.
    EXPECT_TRUE(heldAt(quest, day, window.end - 1));
    EXPECT_FALSE(heldAt(quest, day, window.end)) << "the end is outside the window";

    EventQuestDto later = quest;
    // The loop above has shown that the quest is held at window.start on this day, so the term
    // that begins one second later is what shuts it.
    later.term_from = today + day * 24 * Hour + window.start + 1;
    EXPECT_FALSE(heldAt(later, day, window.start)) << "the quest's own term, within its event's";

    // An event of some weekdays holds its quests on those days only.
    constexpr Master<EventDto> Events{"events"};
    EventQuestDto weekly;
    size_t weekdays = 0;
    api.transact([&](World& world) {
        for (const auto& [id, row] : world.masters.rows(master::EventQuests)) {
            const EventDto* event = world.masters.find(Events, row.event_id);
            if (event && event->cycle_type == 1 && row.guerrilla_times.empty())
                std::tie(weekly, weekdays) = std::pair(row, event->cycles.size());
        }
    });
    ASSERT_NE(weekdays, 0u);
    size_t held = 0;
    // Seven days in a row contain each weekday once, so an event with three weekdays in its cycles
    // is held at three of these noons.
    for (uint32_t each = 0; each < 7; ++each)
        held += heldAt(weekly, each, 12 * Hour);
    EXPECT_EQ(held, weekdays);
}

TEST_F(RoomLinkTest, AGuerrillaQuestOpensOnlyInItsHours)
{
    EventQuestDto quest;
    api.transact([&](World& world) {
        for (const auto& [id, row] : world.masters.rows(master::EventQuests))
            quest = row.guerrilla_times.empty() ? quest : row;
        // Sets the clock to half past midnight, from where the loop goes on by whole hours. The
        // sum is signed because the offset can be negative: at 10:00 it is minus nine and a half
        // hours.
        world.realm.clockOffset = int64_t{startOfDay(world.now)} + Hour / 2 - world.now;
    });
    int openHours = 0;
    for (int hour = 0; hour < 7 * 24; ++hour, api.advanceClock(Hour))
        openHours += link.quest(2, static_cast<int>(quest.id)).has_value();
    EXPECT_GT(openHours, 0);
    EXPECT_LT(openHours, 7 * 12);
    EXPECT_FALSE(link.quest(3, 1));
}
