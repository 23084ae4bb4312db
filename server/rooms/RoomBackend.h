// What the room service needs from the game server. The reads come from inside RoomService::start or update, on the
// thread that steps it; every call that writes (claimRoomId, takeChatLine, questStarted, payContinue, questEnded,
// duelBegun and duelEnded) is made by the rooms' writer on a thread of its own, one at a time in the order asked, while
// a read may run. Each is made before the players are told: their next request already finds the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// A hunter's fighting data: the status of the whole equipment set, and what the weapon brings.
struct FighterData {
    static constexpr int kElements = 8;
    static constexpr uint8_t kAllGearIntact = 0b111111;

    int hp = 0;
    int attack = 0;
    int guard = 0;
    int luck = 0;
    std::array<int, kElements> attackElement{};
    std::array<int, kElements> defenceElement{};
    uint32_t weaponType = 0;    ///< A row of "weapon_types".
    uint32_t weaponElement = 0; ///< 1 to 8.
    uint32_t skillId = 0;
    int skillLevel = 1;
    /// Bit 0 is the weapon, bits 2 to 5 the armour; a cleared bit is a piece without durability.
    uint8_t intactGear = kAllGearIntact;
};

struct QuestWave {
    uint32_t monsterId = 0;
    int level = 1;
    int bossRank = 0; ///< The row's "is_boss": 0, 1 or 2.
};

struct QuestPlan {
    int maxMembers = 4;
    std::vector<QuestWave> waves; ///< In the order they are fought.
};

struct RoomMember {
    int hunterId = 0;
    bool isHelper = false;
    std::vector<int> items; ///< The brought-in items (1 to 4) that this hunter chose and pays for.
};

struct RoomInfo {
    std::string id;
    int questType = 0; ///< 1 area quest, 2 event quest.
    int questId = 0;
    int hostHunterId = 0;
    int maxMembers = 4;
    bool isMulti = false;
    bool locked = false; ///< Has a pass word.
    bool started = false;
    std::vector<RoomMember> members; ///< By slot.
    bool isPvP = false;              ///< One against one, and no quest.
};

/// The live rooms at one moment, shared by all who read them rather than copied for each.
using RoomList = std::shared_ptr<const std::vector<RoomInfo>>;

struct QuestStatistics {
    int seconds = 0;
    int maxDamage = 0;
    int maxCombo = 0;
    int continues = 0;
    int potions = 0;
    int guardChecks = 0;
    int plainGuards = 0;
    int justGuards = 0;
    int skills = 0;
    int bursts = 0;
    int totalDamage = 0;
};

struct QuestOutcome {
    int hunterId = 0;
    bool cleared = false;
    QuestStatistics statistics;
    /// The hunter's screen never loaded the battle.
    bool unseen = false;
};

/// A decided or drawn duel. A rematch in the same room is the next round, and a result of its own.
struct DuelOutcome {
    std::string roomId;
    int round = 1;
    int firstHunterId = 0;
    int secondHunterId = 0;
    int winnerHunterId = 0; ///< 0 for a draw.
    /// False when it ended, by a leaver or the clock, before a blow had hit either way: one who left loses, and
    /// nobody gains anything.
    bool fought = true;
};

class RoomBackend {
public:
    virtual ~RoomBackend() = default;

    /// Whether the ticket is that of the hunter's present session.
    virtual bool isLoggedIn(int hunterId, const std::string& ticket) = 0;
    /// For players and helpers alike; nothing for an unknown hunter.
    virtual std::optional<FighterData> fighter(int hunterId) = 0;
    /// The helpers that the game server last offered to the hunter for that quest; none when it offered them for
    /// another.
    virtual std::vector<int> offeredHelpers(int hunterId, int questType, int questId) = 0;
    /// A hunter of the computer's (an id from 1000 to 9999) to duel the hunter; nothing when there is none.
    virtual std::optional<int> computerOpponent(int hunterId) = 0;
    /// Whether the game server issued the room's name to the hunter, and no room was opened under it yet. A yes uses
    /// the name up.
    virtual bool claimRoomId(int hunterId, const std::string& roomId) = 0;
    /// Nothing for an unknown quest.
    virtual std::optional<QuestPlan> quest(int questType, int questId) = 0;
    /// Whether the hunter may say one more line in a room: one is used up. Lines in rooms count with the game
    /// server's own chat, at one pace for each hunter.
    virtual bool takeChatLine(int hunterId) = 0;

    /// The host has started. The members and their items are final; each player's start request follows. False when
    /// the game server opened no run, so that nothing of the quest could be paid.
    virtual bool questStarted(const RoomInfo& room) = 0;
    /// Debits the price of one continue. False leaves the hunter fallen and ends that hunter's quest.
    virtual bool payContinue(const std::string& roomId, int hunterId) = 0;
    /// Once for each player of a started quest: on the win, or on giving up, timing out or leaving. False when the
    /// game server did not record it, so that a clear is never shown that was not paid.
    virtual bool questEnded(const std::string& roomId, const QuestOutcome& outcome) = 0;
    /// Once for each round of a duel that ends in a knock-out or a time-out, or that a player leaves; the result
    /// screens ask the game server for it.
    virtual void duelEnded(const DuelOutcome& outcome) = 0;
    /// A round has begun, with no winner yet and not `fought`; told again once a blow has hit.
    virtual void duelBegun(const DuelOutcome& round) = 0;
    /// When the rooms start, for the rounds begun and never ended because the rooms stopped with them: one against the
    /// computer is lost by its player, whose game closing took the rooms down if they ran in it; one between two
    /// players is forgotten, as neither of them left.
    virtual void settleUnfinishedDuels() = 0;
};

} // namespace server
