// Every message of the game between a player and a room, each with its code, its keys and their wire types. The
// players' games and the room service both read and write them through RoomCodec.h; docs/rooms.md says what they
// mean. A new message is one record here and one line in its list at the end.
#pragma once

#include "game/records/RoomCodec.h"
#include "game/records/RoomProtocol.h"

#include <tuple>

namespace QVN::Photon {

/// Player to room. Operations travel by their order, so their keys run from 0 without a gap.
namespace Send {
using namespace Wires;

// Gives each message a type of its own, whose fields() list turns it into a table and back.
// encode() walks the list with a RoomWriter; decode() starts from a default record and walks the
// same list with a RoomReader. The code is not in the list and so not in the payload, and has to
// travel beside it. Plain numbers start at -1, except in FetchBringInItems, and keep that when
// their key is missing, whereas decode() by default gives 0 for a value of the wrong wire type.
// Hunters and monsters travel as partial records of optionals, which larger room messages nest.
template <SendCode kCode>
struct Empty {
    static constexpr SendCode code = kCode;
    // The empty list has to exist, since encode() and decode() accept only types with a fields()
    // method. The message is written as an empty table, and reading it ignores whatever the
    // payload holds.
    void fields(auto&) {}
};

// The code is part of the type, so messages that share this layout, such as QuestLose and
// QuestReady, are still distinct types that overloads and templates can tell apart.
template <SendCode kCode>
struct OneByte {
    static constexpr SendCode code = kCode;
    // An int, so that -1 can stand for a missing key. Writing cuts it to one byte: 300 would go
    // out as 44.
    int value = -1;
    void fields(auto& field) { field(0, Byte, value); }
};

using HunterAttackStart = OneByte<SendCode::HunterAttackStart>;   ///< The attack step.
using HunterDefenceAnime = OneByte<SendCode::HunterDefenceAnime>; ///< A GuardMotion.
using QuestLose = OneByte<SendCode::QuestLose>;                   ///< A LoseAnswer.
using QuestStart = Empty<SendCode::QuestStart>;
using QuestReady = OneByte<SendCode::QuestReady>;             ///< A ReadyKind.
using HunterSkillStart = OneByte<SendCode::HunterSkillStart>; ///< The charge level.
using FetchHunterData = Empty<SendCode::FetchHunterData>;
using BurstRequest = OneByte<SendCode::BurstRequest>;                     ///< A BurstRequest.
using UsingPotion = OneByte<SendCode::UsingPotion>;                       ///< 1.
using HunterSkillAnimation = OneByte<SendCode::HunterSkillAnimation>;     ///< A HunterSkillAnimationType.
using HunterSkillChargeLevel = OneByte<SendCode::HunterSkillChargeLevel>; ///< From 0.
using PvPMatchingReadyUpdate = OneByte<SendCode::PvPMatchingReadyUpdate>; ///< A PvPReadyType.
using PvPButtonTapWhileStun = Empty<SendCode::PvPButtonTapWhileStun>;

struct HunterDefenceCheck {
    static constexpr SendCode code = SendCode::HunterDefenceCheck;
    int actionId = -1;
    int guardResult = -1;
    int stamina = -1;
    int hitIndex = -1;

    // A further value belongs at the end, under key 4. An optional member in the middle would open
    // a gap in the keys whenever it held nothing.
    void fields(auto& field)
    {
        // A Byte here, while Receive::EnemyAttackStart and Receive::HunterDamage list their
        // actionId as an Int. The wire type belongs to each list, so changing it in one leaves the
        // others as they are.
        field(0, Byte, actionId);
        field(1, Byte, guardResult);
        field(2, Byte, stamina);
        field(3, Byte, hitIndex);
    }
};

// Shares only its name with the room's message: stamina is key 1 here and key 8 in
// Receive::HunterAttackSuccess, so the payload of one cannot be decoded as the other.
struct HunterAttackSuccess {
    static constexpr SendCode code = SendCode::HunterAttackSuccess;
    int motion = -1;
    int stamina = -1;

    void fields(auto& field)
    {
        field(0, Byte, motion);
        field(1, Byte, stamina);
    }
};

struct ChatMessage {
    static constexpr SendCode code = SendCode::ChatMessage;
    std::string text;

    void fields(auto& field) { field(0, String, text); }
};

struct BringInItem {
    static constexpr SendCode code = SendCode::BringInItem;
    int kind = -1;
    int itemId = -1;
    int chosen = -1;

    void fields(auto& field)
    {
        field(0, Byte, kind);
        // An Int here but a Byte in FetchBringInItems, under the same code and key. A reader has
        // to look at kind before it uses itemId: a fetch decoded as this record gives 0 by
        // default, or -1 when mistyped values count as missing.
        field(1, Int, itemId);
        field(2, Byte, chosen);
    }
};

/// The same code as BringInItem, asking for the items instead; its second value is a byte.
struct FetchBringInItems {
    static constexpr SendCode code = SendCode::BringInItem;
    // Sent in both unused places instead of leaving them out, because the keys 0 to 2 must be
    // complete. 255 still fits in eight bits.
    static constexpr int kNoValue = 255;
    int kind = kFetchBringInItems;
    int itemId = kNoValue;
    int chosen = kNoValue;

    void fields(auto& field)
    {
        field(0, Byte, kind);
        field(1, Byte, itemId);
        field(2, Byte, chosen);
    }
};

struct UseSummonMonster {
    static constexpr SendCode code = SendCode::UseSummonMonster;
    int value = -1;

    void fields(auto& field) { field(0, Int, value); }
};

struct SupportNpcs {
    static constexpr SendCode code = SendCode::SupportNpcs;
    std::vector<int> hunterIds;

    // The ids are the payload's own entries. Reading takes every entry in turn, whatever its key,
    // so a second key in this message would be read as one more hunter id.
    void fields(auto& field) { field(kWholePayload, Table, hunterIds); }
};

// Laid out like HunterDefenceCheck for guardResult and stamina, but key 3 holds the attack's type
// here and the hit index there.
struct PvPHunterDefenceCheck {
    static constexpr SendCode code = SendCode::PvPHunterDefenceCheck;
    int attack = -1;
    int guardResult = -1;
    int stamina = -1;
    int type = -1; ///< A PvPHunterDefenceCheckAttackType.
    int skillValue = -1;

    void fields(auto& field)
    {
        field(0, Byte, attack);
        field(1, Byte, guardResult);
        field(2, Byte, stamina);
        field(3, Byte, type);
        field(4, Byte, skillValue);
    }
};

struct GameSpeedChange {
    static constexpr SendCode code = SendCode::GameSpeedChange;
    float speed = -1;

    // Only a Float counts as a speed: an Int 2 under this key reads as 0 by default, not as 2.
    void fields(auto& field) { field(0, Float, speed); }
};

} // namespace Send

/// Room to player.
namespace Receive {
using namespace Wires;

/// A hunter as the room sees it. In a difference only what has changed is there, and hp and special are amounts to
/// add; in a state everything the room tells is there.
struct HunterState {
    // Being optional separates "not told" from 0 in this and the following members: one that holds
    // 0 is written, one that holds nothing is left out.
    std::optional<int> playerId; ///< Negative for a hunter that the room plays.
    std::optional<int> hunterId;
    // In a difference -30 takes 30 points off; in a state the number is the amount itself. Nothing
    // in the record tells which of the two it is, so the caller must know which half it was read
    // from.
    std::optional<int> hp;
    std::optional<int> maxHp;
    // For example 5, binary 101, has bits 0 and 2 set: slots 1 and 3 are intact and slot 2 is not.
    std::optional<int> gear;             ///< Bit n while equipment slot n + 1 is intact.
    // The codec copies this table as it stands, so the status ids survive as keys and the bytes as
    // values. A table that is there but empty is not the same as no table.
    std::optional<RoomTable> buffDebuff; ///< Status id to the byte 1 while it lasts, else 0.
    std::optional<float> speed;
    std::optional<float> skillChargeSpeed;
    std::optional<int> otomoGauge;
    // 2550 stands for 25.5 percent and 10000 for 100 percent, which is more than a Byte could
    // carry.
    std::optional<int> special; ///< The burst gauge, in hundredths of a percent.
    std::optional<int> autoFlag;
    std::optional<int> roomPositionNo;
    std::optional<int> stunned;

    // By default a key whose value has the wrong wire type still fills its member, with 0 or an
    // empty table. A member that holds a value therefore proves that the key was there, not that
    // its type was right.
    void fields(auto& field)
    {
        field(HunterKey::PlayerId, Int, playerId);
        field(HunterKey::HunterId, Int, hunterId);
        field(HunterKey::Hp, Int, hp);
        field(HunterKey::MaxHp, Int, maxHp);
        field(HunterKey::Gear, Byte, gear);
        field(HunterKey::BuffDebuff, Table, buffDebuff);
        field(HunterKey::Speed, Float, speed);
        field(HunterKey::SkillChargeSpeed, Float, skillChargeSpeed);
        field(HunterKey::OtomoGauge, Byte, otomoGauge);
        field(HunterKey::Special, Int, special);
        field(HunterKey::Auto, Byte, autoFlag);
        field(HunterKey::RoomPositionNo, Byte, roomPositionNo);
        field(HunterKey::Stunned, Byte, stunned);
    }
};

/// The monster, in the same way.
struct MonsterState {
    std::optional<int> monsterId;
    std::optional<int> hp;
    std::optional<int> maxHp;
    std::optional<int> rage;
    std::optional<int> stun;
    std::optional<int> cooldown;
    std::optional<RoomTable> buffDebuff;
    std::optional<float> speed;

    // The numbers come from MonsterKey and not HunterKey, so a table has to be decoded as the kind
    // of state it was written from. The wire types differ too: Cooldown is a Byte, while both hp
    // values are Ints.
    void fields(auto& field)
    {
        field(MonsterKey::MonsterId, Int, monsterId);
        field(MonsterKey::Hp, Int, hp);
        field(MonsterKey::MaxHp, Int, maxHp);
        field(MonsterKey::Rage, Byte, rage);
        field(MonsterKey::Stun, Byte, stun);
        field(MonsterKey::Cooldown, Byte, cooldown);
        field(MonsterKey::BuffDebuff, Table, buffDebuff);
        field(MonsterKey::Speed, Float, speed);
    }
};

/// What has just changed, and the whole state.
template <class State>
struct Pair {
    // Neither half is optional, so both keys are written even when nothing changed; the difference
    // is then an empty table. A half that is missing on reading becomes a state whose members all
    // hold nothing.
    State difference;
    State state;

    void fields(auto& field)
    {
        field(PairKey::Difference, Table, difference);
        field(PairKey::State, Table, state);
    }
};

using HunterPair = Pair<HunterState>;
using MonsterPair = Pair<MonsterState>;

template <ReceiveCode kCode>
struct Empty {
    static constexpr ReceiveCode code = kCode;
    void fields(auto&) {}
};

// Works as Send::OneByte does, but its argument is a ReceiveCode, so the two directions stay
// separate types even where the message names match.
template <ReceiveCode kCode>
struct OneByte {
    static constexpr ReceiveCode code = kCode;
    int value = -1;
    void fields(auto& field) { field(0, Byte, value); }
};

/// The whole payload is the party: hunter states under the keys 0 to n - 1.
template <ReceiveCode kCode>
struct Party {
    static constexpr ReceiveCode code = kCode;
    std::vector<HunterState> party;
    // Hunters under the keys 0, 1 and 3 read as a party of two, because reading stops at the
    // missing 2. An entry that is there but is no table still takes its place, as a hunter of whom
    // nothing is told, so the later ones do not move up.
    void fields(auto& field) { field(kWholePayload, Table, party); }
};

// Inherits fields() from Pair, so difference and state are the top keys of the payload. A
// MonsterPair member, as in HunterSkillResult, holds the same two keys one table deeper.
template <ReceiveCode kCode, class State>
struct StatusUpdate : Pair<State> {
    static constexpr ReceiveCode code = kCode;
};

using HunterDefenceAnime = OneByte<ReceiveCode::HunterDefenceAnime>; ///< A GuardMotion.
using NpcReceiveDamage = Empty<ReceiveCode::NpcReceiveDamage>;
using HunterAttackStart = OneByte<ReceiveCode::HunterAttackStart>; ///< The attack step.
using QuestReady = OneByte<ReceiveCode::QuestReady>;               ///< A ReadyKind.
using HunterUpdated = Party<ReceiveCode::HunterUpdated>;
using NextQuest = OneByte<ReceiveCode::NextQuest>; ///< The wave that comes, from 1.
using HostDisconnected = Empty<ReceiveCode::HostDisconnected>;
using HunterStatusUpdate = StatusUpdate<ReceiveCode::HunterStatusUpdate, HunterState>;
using MonsterStatusUpdate = StatusUpdate<ReceiveCode::MonsterStatusUpdate, MonsterState>;
using QuestContinue = Party<ReceiveCode::QuestContinue>;
using HunterSkillAnimation = OneByte<ReceiveCode::HunterSkillAnimation>;     ///< A HunterSkillAnimationType.
using HunterSkillChargeLevel = OneByte<ReceiveCode::HunterSkillChargeLevel>; ///< From 0.
using EnemyAttackPreStart = Empty<ReceiveCode::EnemyAttackPreStart>;
using ContinueTimeUpdate = OneByte<ReceiveCode::ContinueTimeUpdate>; ///< Seconds.
using PvPHunterDisconnected = Empty<ReceiveCode::PvPHunterDisconnected>;
using PvPMatchingReadyUpdate = OneByte<ReceiveCode::PvPMatchingReadyUpdate>; ///< A PvPReadyType.

struct HunterAttackSuccess {
    static constexpr ReceiveCode code = ReceiveCode::HunterAttackSuccess;
    int motion = -1;
    int comboCount = -1;
    float comboRatio = -1;
    // Difference and state take two keys of this message, 3 and 4, instead of one MonsterPair. The
    // hunter's two follow at 6 and 7, with hitKind in between.
    MonsterState monsterDiff;
    MonsterState monster;
    int hitKind = -1; ///< 1 for a critical hit.
    HunterState hunterDiff;
    HunterState hunter;
    int stamina = -1;
    // Named after its wire key, like the other members called key and a number in these messages;
    // the number in the name and the one in the list have to stay the same.
    int key9 = -1;

    void fields(auto& field)
    {
        field(0, Byte, motion);
        field(1, Int, comboCount);
        field(2, Float, comboRatio);
        field(3, Table, monsterDiff);
        field(4, Table, monster);
        field(5, Byte, hitKind);
        field(6, Table, hunterDiff);
        field(7, Table, hunter);
        field(8, Byte, stamina);
        field(9, Byte, key9);
    }
};

struct EnemyAttackStart {
    static constexpr ReceiveCode code = ReceiveCode::EnemyAttackStart;
    int actionId = -1;
    // Filled from the table's values in order, whatever their keys. A value that is not an Int
    // becomes 0 instead of being dropped, so the number of targets holds.
    std::vector<int> targets; ///< Player numbers.

    void fields(auto& field)
    {
        field(0, Int, actionId);
        field(1, Table, targets);
    }
};

struct HunterDamage {
    static constexpr ReceiveCode code = ReceiveCode::HunterDamage;
    HunterState hunterDiff;
    HunterState hunter;
    int guardResult = -1;
    int stamina = -1;
    int actionId = -1;
    int hitIndex = -1;
    int comboCount = -1;

    void fields(auto& field)
    {
        field(0, Table, hunterDiff);
        field(1, Table, hunter);
        field(2, Byte, guardResult);
        field(3, Byte, stamina);
        field(4, Int, actionId);
        field(5, Byte, hitIndex);
        field(6, Int, comboCount);
    }
};

/// The party, and values that the room may add.
struct QuestStart {
    static constexpr ReceiveCode code = ReceiveCode::QuestStart;
    std::vector<HunterState> party;
    // Optional like the keys after it, so a value that the room did not add is simply absent, not
    // -1, and takes no room in the payload.
    std::optional<int> key11;
    std::optional<int> key12;
    std::optional<int> key21;
    std::optional<int> key22;
    std::optional<int> key23;
    std::optional<int> key24;
    std::optional<int> key25;
    std::optional<int> key30;
    std::optional<int> key41;
    std::optional<int> key42;

    void fields(auto& field)
    {
        // The hunters share the key space with the numbers below. A party of four uses 0 to 3, and
        // reading stops at the missing 4, long before 11. Eleven hunters would fill 0 to 10, and
        // reading would run on and take key 11, when present, for another hunter. Keys added to
        // this message must leave the same gap after the party.
        field(kWholePayload, Table, party);
        field(11, Byte, key11);
        field(12, Byte, key12);
        field(21, Byte, key21);
        field(22, Byte, key22);
        field(23, Byte, key23);
        field(24, Byte, key24);
        field(25, Byte, key25);
        field(30, Byte, key30);
        field(41, Byte, key41);
        field(42, Byte, key42);
    }
};

struct QuestEnd {
    static constexpr ReceiveCode code = ReceiveCode::QuestEnd;
    int endState = -1; ///< An EndState.
    // -1 here and in the counts below means that the key was missing, so check for it before
    // showing a figure or adding it up. A real count starts at 0.
    int seconds = -1;
    int maxDamage = -1;
    int maxCombo = -1;
    int continueCount = -1;
    int potionCount = -1;
    int guardCheckCount = -1;
    int guardCount = -1;
    int justGuardCount = -1;
    int skillCount = -1;
    int burstCount = -1;
    int totalDamage = -1;

    void fields(auto& field)
    {
        field(0, Byte, endState);
        field(1, Int, seconds);
        field(2, Int, maxDamage);
        field(3, Int, maxCombo);
        field(4, Int, continueCount);
        // A Byte among Int counts, as is burstCount. The type has to match exactly: an Int sent
        // under this key reads as 0 by default, however large it is.
        field(5, Byte, potionCount);
        field(6, Int, guardCheckCount);
        field(7, Int, guardCount);
        field(8, Int, justGuardCount);
        field(9, Int, skillCount);
        field(10, Byte, burstCount);
        field(11, Int, totalDamage);
    }
};

struct HunterSkillResult {
    static constexpr ReceiveCode code = ReceiveCode::HunterSkillResult;
    int skillId = -1;
    int category = -1; ///< Of the skill's first hit.
    // A raw table keeps the keys that the sender used, gaps included. A vector of HunterPair would
    // be read only up to the first missing key and would lose the keys themselves.
    RoomTable hunters; ///< HunterPairs, each read on its own.
    MonsterPair monster;
    int hitKind = -1; ///< 1 for a critical hit.
    int key5 = -1;
    int key6 = -1;

    void fields(auto& field)
    {
        field(0, Int, skillId);
        field(1, Byte, category);
        field(2, Table, hunters);
        // One table that holds both PairKey entries, whereas HunterAttackSuccess spreads the
        // monster's difference and state over two keys of its own.
        field(3, Table, monster);
        field(4, Byte, hitKind);
        field(5, Byte, key5);
        field(6, Byte, key6);
    }
};

struct ChatMessage {
    static constexpr ReceiveCode code = ReceiveCode::ChatMessage;
    std::string text;

    void fields(auto& field) { field(0, String, text); }
};

/// One attack of a burst.
struct BurstResult {
    // BurstResult has no code, as it is not sent by itself: it travels as an element of
    // Burst::bursts, in a table of its own, which is why its keys start again from 0.
    int burstAttackId = -1;
    RoomTable hunters; ///< HunterPairs, each read on its own.
    MonsterPair monster;
    std::vector<int> participants; ///< Player numbers.

    void fields(auto& field)
    {
        field(0, Int, burstAttackId);
        field(1, Table, hunters);
        field(2, Table, monster);
        field(3, Table, participants);
    }
};

struct Burst {
    static constexpr ReceiveCode code = ReceiveCode::Burst;
    int phase = -1;          ///< A BurstPhase.
    std::vector<int> joined; ///< Player numbers.
    int remainingSeconds = -1;
    int key3 = -1;
    std::vector<BurstResult> bursts;

    void fields(auto& field)
    {
        field(0, Byte, phase);
        field(1, Table, joined);
        field(2, Byte, remainingSeconds);
        field(3, Int, key3);
        // An empty list is still written, as an empty table, and a missing key reads as an empty
        // list too, so the reader cannot tell the two apart. The attacks are read from key 0 up to
        // the first gap.
        field(4, Table, bursts);
    }
};

struct ElapsedTime {
    static constexpr ReceiveCode code = ReceiveCode::ElapsedTime;
    int seconds = -1;

    // An Int goes past 255 seconds, or 4 minutes and 15 seconds, where a Byte such as the one for
    // Burst::remainingSeconds ends.
    void fields(auto& field) { field(0, Int, seconds); }
};

/// HunterPairs, each read on its own.
struct UsingPotion {
    static constexpr ReceiveCode code = ReceiveCode::UsingPotion;
    RoomTable hunters;

    // Reading copies the entire payload into hunters, and writing puts each of its entries back
    // under its own key. Another key added to this message would turn up among the hunters.
    void fields(auto& field) { field(kWholePayload, Table, hunters); }
};

// Carries no code, since it is an element of BringInItem::entries and not a message by itself.
struct BringInEntry {
    int hunterId = -1;
    std::vector<int> items; ///< ItemIds.

    void fields(auto& field)
    {
        field(0, Int, hunterId);
        field(1, Table, items);
    }
};

struct BringInItem {
    static constexpr ReceiveCode code = ReceiveCode::BringInItem;
    std::vector<BringInEntry> entries;

    // If the first hunter has the items 12 and 15, payload key 0 holds a table with the hunter's
    // id under 0 and, under 1, a table of the Ints 12 and 15. The second hunter's table follows
    // under key 1.
    void fields(auto& field) { field(kWholePayload, Table, entries); }
};

struct SummonRecastTimeUpdate {
    static constexpr ReceiveCode code = ReceiveCode::SummonRecastTimeUpdate;
    std::map<int, int> times;

    // Byte is the type of the map's values here; the map itself is the payload, with Int keys. A
    // time of 30 for key 2 is the entry 2 with the byte 30, and a time of 300 would be cut to 44.
    // Reading clears the map first, so no older times remain in it.
    void fields(auto& field) { field(kWholePayload, Byte, times); }
};

struct PvPEnd {
    static constexpr ReceiveCode code = ReceiveCode::PvPEnd;
    int result = -1; ///< 0 or 1 with a winner, 2 for a draw.
    // Stays at -1 when the message has no key 1, so look at result before using it as a hunter's
    // id.
    int winnerHunterId = -1;
    int key2 = -1;

    void fields(auto& field)
    {
        field(0, Byte, result);
        field(1, Int, winnerHunterId);
        field(2, Byte, key2);
    }
};

struct PvPAttackSuccess {
    static constexpr ReceiveCode code = ReceiveCode::PvPAttackSuccess;
    int key0 = -1;
    int key1 = -1;

    void fields(auto& field)
    {
        field(0, Byte, key0);
        field(1, Byte, key1);
    }
};

struct PvPReceiveDamage {
    static constexpr ReceiveCode code = ReceiveCode::PvPReceiveDamage;
    HunterState senderDiff;
    HunterState sender;
    HunterState opponentDiff;
    HunterState opponent;
    int key4 = -1;
    int stamina = -1;
    int key6 = -1;
    int key7 = -1;
    int key8 = -1;
    int senderFlinches = -1;
    int opponentFlinches = -1;

    // The first four entries have the same type, so swapping two of them, or their keys, would
    // still compile and would exchange the sender with the opponent, or an amount to add with a
    // whole value. Each difference comes just before its state, the sender's first.
    void fields(auto& field)
    {
        field(0, Table, senderDiff);
        field(1, Table, sender);
        field(2, Table, opponentDiff);
        field(3, Table, opponent);
        field(4, Byte, key4);
        field(5, Byte, stamina);
        field(6, Byte, key6);
        field(7, Byte, key7);
        field(8, Byte, key8);
        field(9, Byte, senderFlinches);
        field(10, Byte, opponentFlinches);
    }
};

struct GameSpeedChange {
    static constexpr ReceiveCode code = ReceiveCode::GameSpeedChange;
    float speed = -1;

    void fields(auto& field) { field(0, Float, speed); }
};

struct System {
    static constexpr ReceiveCode code = ReceiveCode::System;
    int kind = -1;                   ///< A SystemEvent.
    // Optional, so an event without a text writes no key 1, while kind is written every time.
    // Check that it holds a value before reading it.
    std::optional<std::string> text; ///< Why a PvP room closed.

    void fields(auto& field)
    {
        field(0, Byte, kind);
        field(1, String, text);
    }
};

} // namespace Receive

/// The message table.
using SendMessages =
    std::tuple<Send::HunterAttackStart, Send::HunterDefenceAnime, Send::HunterDefenceCheck, Send::QuestLose,
               Send::HunterAttackSuccess, Send::QuestStart, Send::QuestReady, Send::HunterSkillStart,
               Send::FetchHunterData, Send::ChatMessage, Send::BurstRequest, Send::UsingPotion,
               Send::HunterSkillAnimation, Send::HunterSkillChargeLevel, Send::BringInItem, Send::FetchBringInItems,
               Send::UseSummonMonster, Send::SupportNpcs, Send::PvPHunterDefenceCheck, Send::PvPMatchingReadyUpdate,
               Send::PvPButtonTapWhileStun, Send::GameSpeedChange>;

using ReceiveMessages =
    std::tuple<Receive::HunterAttackSuccess, Receive::HunterDefenceAnime, Receive::EnemyAttackStart,
               Receive::NpcReceiveDamage, Receive::HunterAttackStart, Receive::HunterDamage, Receive::QuestStart,
               Receive::QuestReady, Receive::QuestEnd, Receive::HunterSkillResult, Receive::HunterUpdated,
               Receive::NextQuest, Receive::HostDisconnected, Receive::ChatMessage, Receive::Burst,
               Receive::HunterStatusUpdate, Receive::MonsterStatusUpdate, Receive::ElapsedTime, Receive::QuestContinue,
               Receive::UsingPotion, Receive::HunterSkillAnimation, Receive::HunterSkillChargeLevel,
               Receive::EnemyAttackPreStart, Receive::BringInItem, Receive::SummonRecastTimeUpdate,
               Receive::ContinueTimeUpdate, Receive::PvPEnd, Receive::PvPHunterDisconnected, Receive::PvPAttackSuccess,
               Receive::PvPMatchingReadyUpdate, Receive::PvPReceiveDamage, Receive::GameSpeedChange, Receive::System>;

} // namespace QVN::Photon
