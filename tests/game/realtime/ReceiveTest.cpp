/*
 * Feeds hand-built event payloads to the handler in NetworkLogic, with no connection in between,
 * and checks what reaches the facade's callbacks and the hunter and monster models. The facade,
 * the models and the scheduler are shared between tests, so a test that asks for positions first
 * seats the party it needs. Other tests call the hashtable lookups, the models and the chat JSON
 * helpers directly. Many expectations turn on widths: a value of the wrong width reads as 0, while
 * an absent one takes a fallback or leaves the old value alone.
 */
#include "game/realtime/BattleModels.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/realtime/PhotonUtil.h"
#include "platform/engine/scene/Scheduler.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using namespace ExitGames::Common;
using testing::ElementsAre;
using testing::Pair;

class Receive : public testing::Test {
protected:
    // Handling is switched on for each test because the facade outlives them all and one test
    // below switches it off.
    Receive() { facade.startHandleEvent(); }

    // Calls the handler directly, so the event has been dealt with on return and a test can check
    // its effects at once.
    void receive(ReceiveCode code, const Hashtable& payload, int sender = kRoomSender)
    {
        facade.getNetworkLogic()->onQVNEventAction(sender, nByte(code), payload);
    }

    static Hashtable hunter(int player, int slot)
    {
        return {{HunterKey::PlayerId, player}, {HunterKey::Hp, 500}, {HunterKey::RoomPositionNo, nByte(slot)}};
    }

    /// Outside a room the local player's number is -1; here that player has slot 2.
    void seatParty()
    {
        const Hashtable party{{0, hunter(7, 0)}, {1, hunter(-3, 1)}, {2, hunter(-1, 2)}, {3, hunter(4, 3)}};
        receive(ReceiveCode::HunterUpdated, party);
        receive(ReceiveCode::QuestStart, party);
    }

    PhotonManager& facade = *PhotonManager::getInstance();
    Model::BattleHunterModel& hunters = *Model::BattleHunterModel::getInstance();
};

TEST(PhotonUtil, MatchesKeysByNumberAndValuesByExactType)
{
    // The text key counts as 0, not 3, so asking for 3 finds nothing and gives -1, while asking
    // for 0 gives 9. Two keys have the number 12: the lookups take the first, whose byte 200 reads
    // as 0 when an int is wanted.
    const Hashtable table{{L"3", 9}, {nByte(12), nByte(200)}, {12, nByte(1)}, {int64_t(4), 2.5f}};
    EXPECT_EQ(PhotonUtil::getHashtableByteToIntValueByKey(table, 12), 200);
    EXPECT_EQ(PhotonUtil::getHashtableIntValueByKey(table, 12), 0);
    EXPECT_EQ(PhotonUtil::getHashtableIntValueByKey(table, 3), -1);
    EXPECT_EQ(PhotonUtil::getHashtableIntValueByKey(table, 0), 9);
    EXPECT_EQ(PhotonUtil::getHashtableFloatValueByKey(table, 4), 2.5f);
    EXPECT_EQ(PhotonUtil::getHashtableFloatValueByKey(table, 5), -1);
    // Values come in table order, one for each entry, with 0 for the int and the float that are
    // not bytes.
    EXPECT_THAT(PhotonUtil::toVectorIntFromHashtableByteValue(table), ElementsAre(0, 200, 1, 0));
}

TEST_F(Receive, PositionsStartAtTheOwnHunterAndWrap)
{
    seatParty();
    // A position is the slot counted from the own slot 2, wrapping at four: player 7 in slot 0
    // gets (0 - 2 + 4) % 4 = 2. Without a seat, -11 comes back as itself and 99 as -1.
    for (const auto& [player, position] : {std::pair(-1, 0), {4, 1}, {7, 2}, {-3, 3}, {-11, -11}, {99, -1}})
        EXPECT_EQ(facade.getPositionNo(player), position) << player;
    // The way back adds the own slot: (2 + 2) % 4 = 0. The CPU check takes a position too: 3 is
    // player -3 and 1 is player 4.
    EXPECT_EQ(facade.getRoomPositionNoFromPositionNo(2), 0);
    EXPECT_TRUE(facade.isCPU(3));
    EXPECT_FALSE(facade.isCPU(1));
}

TEST_F(Receive, ModelsFollowTheStateAndKeepTheDifferenceEvenWithoutACallback)
{
    seatParty();
    // Entry 0 holds the difference and entry 1 the new state. Hp is only in the difference, so hp
    // stays 500 below while diff.hp becomes -250.
    const auto update = [&](const Hashtable& buffs) {
        receive(ReceiveCode::HunterStatusUpdate,
                {{0, Hashtable{{HunterKey::Hp, -250}}}, {1, Hashtable{{HunterKey::BuffDebuff, buffs}}}}, 4);
    };
    update({{1, nByte(3)}, {109, nByte(2)}, {3002, nByte(1)}});
    // Only buff 1 is named here: it stays listed with the value 0, and 3002 keeps its 1 from the
    // update before.
    update({{1, nByte(0)}});
    const auto& entity = *hunters.getByRoomPositionNo(3);
    EXPECT_THAT(entity.buffDebuff, ElementsAre(Pair(1, 0), Pair(3002, 1)));
    EXPECT_EQ(entity.hp, 500);
    EXPECT_EQ(entity.diff.hp, -250);

    std::vector<int> shown;
    // This listener empties the model in the middle of a notification. The next listener must
    // still be handed a valid hunter, with 500 - 200 = 300.
    hunters.addListenerOnReceiveHunterViewsUpdate(3, [&](const auto&) { hunters.clear(); });
    hunters.addListenerOnReceiveHunterViewsUpdate(3, [&](const auto& hunter) { shown.push_back(hunter.hp); });
    hunters.updateHunterEntityWithDiff(3, {.hp = -200});
    // The model was emptied during the first call, so this one reaches no listener and 300 is
    // recorded once.
    hunters.updateHunterEntityWithDiff(3, {.hp = -200});
    EXPECT_THAT(shown, ElementsAre(300));
}

TEST_F(Receive, StatesMatchKeysByNumberAndLeaveWhatTheyLackAlone)
{
    const Hashtable full{{HunterKey::HunterId, 55},
                         {HunterKey::Hp, 900},
                         {HunterKey::Gear, nByte(63)},
                         {HunterKey::Special, 2500},
                         {HunterKey::RoomPositionNo, nByte(1)}};
    hunters.updateWithHashtable(3, 1, full, {});
    // A key of any integer width counts; a text key counts as 0, and a value of the wrong width as 0.
    const Hashtable some{{nByte(2), 400}, {int16_t(3), 800}, {int64_t(4), 7}, {11, 1}, {14, 1}, {L"9", 1}};
    // Keys 2 and 3 set hp to 400 and maxHp to 800 although they come as a byte and a 16-bit int.
    // Gear drops from 63 to 0 because an int arrives where a byte is read; hunterId and special
    // are absent and keep their values.
    const auto& hunter = hunters.updateWithHashtable(3, 1, some, {{HunterKey::Hp, -500}});
    EXPECT_EQ(std::tuple(hunter.hunterId, hunter.hp, hunter.maxHp, hunter.gearData, hunter.special),
              std::tuple(55, 400, 800, 0, 2500));
    EXPECT_EQ(hunter.diff.playerId, 3);
    EXPECT_EQ(hunter.diff.hp, -500);
    EXPECT_FALSE(hunter.diff.special);
    EXPECT_EQ(hunters.getPlayerIdByHunterId(55), 3);
    EXPECT_FALSE(hunters.getPlayerIdByHunterId(56));

    auto& monsters = *Model::BattleMonsterModel::getInstance();
    // Stun is sent as an int where a byte is read, so it ends as 0, while the byte for rage
    // arrives as 1.
    monsters.updateWithHashtable(8, {{MonsterKey::Hp, 3000}, {MonsterKey::Rage, nByte(1)}, {MonsterKey::Stun, 1}}, {});
    // An id of -1 still returns a monster to read from, with hp 0 rather than the 5 sent, and
    // nothing is stored under that id.
    EXPECT_EQ(monsters.updateWithHashtable(-1, {{MonsterKey::Hp, 5}}, {}).hp, 0);
    const auto& monster = *monsters.getByMonsterId(8);
    EXPECT_EQ(std::tuple(monster.hp, monster.rage, monster.stun), std::tuple(3000, 1, 0));
    EXPECT_FALSE(monsters.getByMonsterId(-1));

    // 61 is 111101 in binary, and index 0 is the lowest bit, so bits 0 and 2 to 5 are set.
    const auto bits = Model::BattleHunterModel::intToBitset(61);
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(bits.at(bit), bit == 0 || (bit >= 2 && bit <= 5)) << bit;
}

TEST_F(Receive, PvPDamageUpdatesBothHunters)
{
    seatParty();
    ReceivePvPReceiveDamageData damage;
    facade.pvpReceiveDamageCallback = [&](const auto& data) { damage = data; };
    // Entries 0 and 1 are the difference and state of the sender, player 7, and entries 2 and 3
    // those of player 4. Entry 5 becomes the stamina, and the absent entry 6 reads as -1. The
    // reported position 2 is the sender's.
    receive(ReceiveCode::PvPReceiveDamage,
            {{0, Hashtable{{HunterKey::Hp, -5}}},
             {1, hunter(7, 0)},
             {2, Hashtable{{HunterKey::Hp, -6}}},
             {3, hunter(4, 3)},
             {5, nByte(80)}},
            7);
    EXPECT_EQ(std::tuple(damage.positionNo, damage.senderDiff.hp, damage.stamina, damage.key6),
              std::tuple(2, -5, 80, -1));
    EXPECT_EQ(hunters.getByPlayerId(4)->diff.hp, -6);
}

TEST_F(Receive, OddPayloadsReadAsTheirFallbacks)
{
    std::vector<std::string> calls;
    facade.questReadyCallback = [&](int) { calls.push_back("ready"); };
    facade.pvpClosedSignal.connect([&](const std::string& text) { calls.push_back(text); });
    receive(ReceiveCode::QuestReady, {});
    receive(ReceiveCode::QuestReady, {{0, nByte(0)}});
    // No system callback is set yet, so even the connected signal stays silent and "unheard" is
    // not recorded.
    receive(ReceiveCode::System, {{0, nByte(5)}, {1, L"unheard"}});
    facade.systemEventCallback = [&](uint8_t kind) { calls.push_back(std::to_string(kind)); };
    // The system callback survives this call, as the "100" and "5" recorded afterwards show.
    facade.clearCallbacks();
    receive(ReceiveCode::QuestReady, {});
    // Kind 9 is handed on as 100; kind 5 below keeps its number and also sends its text through
    // the signal.
    receive(ReceiveCode::System, {{0, nByte(9)}});
    receive(ReceiveCode::System, {{0, nByte(5)}, {1, L"closed"}});
    facade.stopHandleEvent();
    receive(ReceiveCode::System, {{0, nByte(1)}});
    EXPECT_THAT(calls, ElementsAre("ready", "100", "5", "closed"));

    facade.startHandleEvent();
    receive(ReceiveCode::GameSpeedChange, {{0, 2.0f}});
    EXPECT_EQ(engine::scheduler().getTimeScale(), 2);
    // An event without a speed falls back to 1, which also returns the shared scheduler to normal
    // speed for later tests.
    receive(ReceiveCode::GameSpeedChange, {});
    EXPECT_EQ(engine::scheduler().getTimeScale(), 1);
}

TEST_F(Receive, SummonTimesAreKeyedByIntsAndPvPRecordsTakeTheirWidths)
{
    std::vector<std::map<int, int>> times;
    facade.summonRecastTimeUpdateCallback = [&](const auto& update) { times.push_back(update.times); };
    receive(ReceiveCode::SummonRecastTimeUpdate, {{3, nByte(10)}, {7, nByte(20)}});
    // Byte keys do not read as ints: both become 0, so they fall together into one entry, and no
    // value is found for it, hence -1.
    receive(ReceiveCode::SummonRecastTimeUpdate, {{nByte(3), nByte(10)}, {nByte(7), nByte(20)}});
    EXPECT_THAT(times, ElementsAre(ElementsAre(Pair(3, 10), Pair(7, 20)), ElementsAre(Pair(0, -1))));

    seatParty();
    std::vector<int> heard;
    facade.pvpEndCallback = [&](const auto& end) { heard.insert(heard.end(), {end.result, end.winnerHunterId}); };
    facade.pvpAttackSuccessCallback = [&](const auto& hit) { heard.insert(heard.end(), {hit.key0, hit.key1}); };
    facade.pvpMatchingReadyUpdateCallback = [&](const auto& ready) {
        heard.insert(heard.end(), {ready.playerId, ready.positionNo, ready.ready});
    };
    facade.pvpHunterDisconnectedCallback = [&](int player) { heard.push_back(player); };
    receive(ReceiveCode::PvPEnd, {{0, nByte(2)}, {1, 1001}});
    // Both widths are swapped against the event before, so result and winner each read as 0.
    receive(ReceiveCode::PvPEnd, {{0, 2}, {1, nByte(1)}});
    receive(ReceiveCode::PvPAttackSuccess, {{0, nByte(4)}, {1, nByte(200)}}, 7);
    receive(ReceiveCode::PvPMatchingReadyUpdate, {{0, nByte(PvPReadyType::NotReady)}}, 4);
    // The payload is empty: the player reported is the event's sender.
    receive(ReceiveCode::PvPHunterDisconnected, {}, 4);
    EXPECT_THAT(heard, ElementsAre(2, 1001, 0, 0, 4, 200, 4, 1, int(PvPReadyType::NotReady), 4));
}

TEST_F(Receive, ClearingCallbacksKeepsTheQuestStartTheClockPvPAndTheQueues)
{
    int calls = 0;
    // Takes any arguments, so that one counter fits callbacks of every signature.
    const auto count = [&](const auto&...) { ++calls; };
    facade.questStartCallback = count;
    facade.elapsedTimeCallback = count;
    facade.pvpEndCallback = count;
    facade.chatMessageCallback = count;
    facade.setOnStateDisconnected(count);
    facade.addCallbackOnConnected({}, count);
    facade.clearCallbacks();

    // Quest start, elapsed time and PvP end are still heard after the clearing, and the chat
    // message is not, which makes three.
    receive(ReceiveCode::QuestStart, {});
    receive(ReceiveCode::ElapsedTime, {{0, 3}});
    receive(ReceiveCode::PvPEnd, {});
    receive(ReceiveCode::ChatMessage, {{0, L"hi"}});
    EXPECT_EQ(calls, 3);
    facade.getNetworkLogic()->disconnectReturn();
    facade.run(0);
    EXPECT_EQ(calls, 4);
}

// Builds up to seven entries with keys 0 to 7, mixing ints, bytes, NaN, text and empty objects.
// While depth lasts, about half the entries are tables one level less deep, so the recursion ends
// at depth 0.
Hashtable randomTable(std::mt19937& random, int depth)
{
    Hashtable table;
    for (int count = random() % 8; count > 0; --count) {
        const Object values[] = {int(random()), int(random() % 5), nByte(random()), NAN, L"x", Object()};
        const bool nests = depth > 0 && random() % 2;
        table.put(int(random() % 8), nests ? randomTable(random, depth - 1) : values[random() % std::size(values)]);
    }
    return table;
}

TEST_F(Receive, SurvivesRandomEvents)
{
    std::mt19937 random(3);
    // Codes stay in 0 to 55 except in every twentieth round, which takes an arbitrary one cut to a
    // byte. Senders run from -4 to 4. Nothing is compared: the test passes if no event brings the
    // program down.
    for (int round = 0; round < 8000; ++round)
        receive(ReceiveCode(round % 20 ? random() % 56 : random()), randomTable(random, 4), int(random() % 9) - 4);
}

TEST(RoomChat, WritesOneCharacterKeysAndRefusesWhatLacksThem)
{
    using namespace Model::Dto;
    // The keys are single characters that JSON must escape: a quotation mark for the type and a
    // backslash for the text. The voice part, under a colon, uses the same two keys again for its
    // own numbers.
    EXPECT_EQ(DtoHelper::toString(Model::PhotonMessageDtoHelper::createReadyMessage(false)), R"({"\"":3,"\\":""})");
    EXPECT_EQ(DtoHelper::toString({1, "hi", {{4, 2}}}), R"({"\"":1,"\\":"hi",":":{"\"":4,"\\":2}})");

    PhotonMessageDto message;
    // Refused are a negative type, a missing text, a type given as text, a root that is no object,
    // and nesting so deep that a parser without a limit could exhaust the stack.
    for (const std::string& bad : {std::string(R"({"\"":-1,"\\":"a"})"), std::string(R"({"\"":0})"),
                                   std::string(R"({"\"":"0","\\":"a"})"), std::string("[]"), std::string(100000, '[')})
        EXPECT_FALSE(DtoHelper::toDto(bad, message)) << bad.substr(0, 30);
    // A voice of the wrong kind does not refuse the message: it is present with its id at 0. The
    // assertion must stop the test on failure, because the next line unwraps the voice.
    ASSERT_TRUE(DtoHelper::toDto(R"({"\"":1,"\\":"a",":":5})", message));
    EXPECT_EQ(message.voice.value().voiceId, 0u);
}

} // namespace
