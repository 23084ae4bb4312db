/*
 * Answers the room service's questions from the game's store and writes back what happened in its
 * rooms. Questions go through lookUp, which turns a failed read into an empty answer that the
 * callers pass on as no, none or an empty list. Changes go through the api's attempt, and the
 * rules for them stay in the functions called inside it. Hunters and quests are converted here
 * into the plain fighter and plan that a room works with.
 */
#include "server/api/quests/RoomLink.h"

#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Accounts.h"
#include "server/api/GameApi.h"
#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRun.h"
#include "server/api/quests/RoomIds.h"
#include "server/api/social/PvP.h"
#include "server/http/Crypto.h"

#include <functional>
#include <iostream>
#include <limits>

namespace server::api {

namespace {

// One bit for each slot, set when the piece still works or the slot is empty. The order of the
// list fixes the bits, from the weapon at bit 0 to the feet at bit 5, so reordering it changes
// what the number says. All intact gives 63; a weapon at durability 0 with the rest intact gives
// 62.
uint8_t intactGearOf(const EquipsListDto& set)
{
    uint8_t bits = 0;
    int bit = 0;
    for (const HunterEquipDto* piece : {&set.weapon, &set.accessory, &set.head, &set.body, &set.back, &set.feet}) {
        if (!piece->exists() || piece->durability > 0)
            bits |= 1 << bit;
        ++bit;
    }
    return bits;
}

FighterData fighterOf(World& world, const HunterDto& hunter)
{
    const EquipsListDto& set = hunter.hunter_equips;
    const auto status =
        QVN::Model::HunterFormulaHelper::calcHunterStatus(hunter.max_hp, set, world.rules.equips, world.rules.rarities)
            .value();
    // The skill's id comes from the weapon's master row, but its level from the hunter's own
    // piece.
    FighterData fighter{.hp = status.hp,
                        .attack = status.atk,
                        .guard = status.guard,
                        .luck = status.luck,
                        .weaponType = static_cast<uint32_t>(set.weapon.weapon_type),
                        .weaponElement = set.weapon.element_id,
                        .skillId = world.masters.get(master::Equips, set.weapon.equip_id).skill_id,
                        .skillLevel = static_cast<int>(set.weapon.skill_level),
                        .intactGear = intactGearOf(set)};
    // Copying does not check the target's size, so the fighter's element arrays must hold at least
    // as many values as the status has.
    std::ranges::copy(status.atkElement, fighter.attackElement.begin());
    std::ranges::copy(status.defElement, fighter.defenceElement.begin());
    return fighter;
}

/// Reads on a connection of their own, as a read request does, so that the rooms' thread never waits for the game
/// server's writers to read what is already committed. Nothing when the read fails.
template <class Result>
std::optional<Result> lookUp(GameApi& api, const std::function<std::optional<Result>(World&)>& read)
{
    std::optional<Result> result;
    try {
        // The callback returns nothing, so the answer leaves through the captured result. An empty
        // answer from the read itself is returned without a log line; only an exception is logged,
        // and the caller sees both alike.
        api.look([&](World& world) { result = read(world); });
    } catch (const std::exception& error) {
        std::cerr << "server: " << error.what() << '\n';
        return std::nullopt;
    }
    return result;
}

// Takes its monsters from the same call as the answer to the start request, so the room and the
// game are given the same ones in the same order.
QuestPlan planOf(const Quest& quest)
{
    QuestPlan plan{.maxMembers = static_cast<int>(quest.maxMembers)};
    for (const AdventMonsterDto& monster : quest.monsters())
        plan.waves.push_back({monster.id, static_cast<int>(monster.level), static_cast<int>(monster.is_boss)});
    return plan;
}

} // namespace

bool RoomLink::isLoggedIn(int hunterId, const std::string& ticket)
{
    return lookUp<bool>(_api,
                        [&](World& world) {
                            // A hunter without a ticket, an unknown hunter and a failed read all
                            // count as not logged in.
                            const auto expected = roomTicketOf(world, hunterId);
                            return world.hasHunter(hunterId) && expected && http::sameSecret(*expected, ticket);
                        })
        .value_or(false);
}

std::optional<FighterData> RoomLink::fighter(int hunterId)
{
    return lookUp<FighterData>(_api, [&](World& world) -> std::optional<FighterData> {
        const auto hunter = world.store.find(table::Hunters, hunterId, hunterId);
        return hunter ? std::optional(fighterOf(world, *hunter)) : std::nullopt;
    });
}

std::vector<int> RoomLink::offeredHelpers(int hunterId, int questType, int questId)
{
    return lookUp<std::vector<int>>(_api,
                                    [&](World& world) -> std::optional<std::vector<int>> {
                                        const auto offer = world.store.find(table::HelperOffers, hunterId, 0);
                                        // An offer made for another quest counts as none. The
                                        // comparison is by value across signed and unsigned types,
                                        // so -1 does not match 4294967295 as it could with a plain
                                        // ==.
                                        if (!offer || !std::cmp_equal(offer->questType, questType) ||
                                            !std::cmp_equal(offer->questId, questId))
                                            return std::nullopt;
                                        return std::vector<int>(offer->hunterIds.begin(), offer->hunterIds.end());
                                    })
        .value_or(std::vector<int>());
}

std::optional<int> RoomLink::computerOpponent(int hunterId)
{
    return lookUp<int>(_api, [&](World& world) -> std::optional<int> {
        const auto player = world.store.find(table::Hunters, hunterId, hunterId);
        if (!player)
            return std::nullopt;
        // The computer's hunter nearest in level, so that a duel alone is a fair one.
        const auto level = static_cast<int>(player->level);
        std::optional<int> chosen;
        int nearest = std::numeric_limits<int>::max();
        for (const HunterLiteDto& hunter :
             world.store.everyones(table::HunterSummaries, FirstComputerOpponentId, LastComputerOpponentId)) {
            // Both levels are made int before subtracting, so a lower level gives a negative
            // difference for abs and does not wrap around.
            const int distance = std::abs(static_cast<int>(hunter.level) - level);
            // On a tie the first one read stays: for level 20, a hunter of level 18 read before
            // one of level 22 is chosen. With no computer's hunters the answer stays empty.
            if (distance < nearest) {
                nearest = distance;
                chosen = static_cast<int>(hunter.id);
            }
        }
        return chosen;
    });
}

bool RoomLink::claimRoomId(int hunterId, const std::string& roomId)
{
    // The api:: is needed, since the bare name would find this member and not the free function.
    // The same goes for payContinue.
    return _api.attempt([&](World& world) { api::claimRoomId(world, uint32_t(hunterId), roomId); });
}

std::optional<QuestPlan> RoomLink::quest(int questType, int questId)
{
    return lookUp<QuestPlan>(_api, [&](World& world) -> std::optional<QuestPlan> {
        const auto found = Quest::find(world, questType, questId);
        // An area quest passes without a look at the event quests, where its id need not exist. An
        // event quest gets a plan only while isHeld agrees.
        if (found && (found->type == QuestKind::Area || isHeld(world, world.masters.get(master::EventQuests, questId))))
            return planOf(*found);
        return std::nullopt;
    });
}

bool RoomLink::takeChatLine(int hunterId)
{
    return _api.attempt([&](World& world) {
        // Draws on the same allowance, under the same hunter id, as the chat screens do, so lines
        // written in a room and elsewhere share one pace.
        require(world.take(world.realm.chatLines, uint32_t(hunterId), world.realm.chatRate), Error::ChatTooFast);
    });
}

bool RoomLink::questStarted(const RoomInfo& room)
{
    return _api.attempt([&](World& world) { openRuns(world, room); });
}

bool RoomLink::payContinue(const std::string& roomId, int hunterId)
{
    return _api.attempt([&](World& world) { api::payContinue(world, hunterId, roomId); });
}

bool RoomLink::questEnded(const std::string& roomId, const QuestOutcome& outcome)
{
    // Reports one hunter's outcome. A second report for the same run is refused by its stage and
    // answers false.
    return _api.attempt([&](World& world) { recordOutcome(world, roomId, outcome); });
}

namespace {

// Serves both the beginning and the end of a round, so endedAt is simply the time of the call.
PvPBattle battleOf(World& world, const DuelOutcome& outcome)
{
    return {.roomId = outcome.roomId,
            .firstId = uint32_t(outcome.firstHunterId),
            .secondId = uint32_t(outcome.secondHunterId),
            .winnerId = uint32_t(outcome.winnerHunterId),
            .endedAt = world.now,
            .round = uint32_t(outcome.round),
            .fought = outcome.fought};
}

} // namespace

// The result of the attempt is dropped here and in the two calls below, so the room does not learn
// whether the change was made.
void RoomLink::duelEnded(const DuelOutcome& outcome)
{
    _api.attempt([&](World& world) { recordPvPBattle(world, battleOf(world, outcome)); });
}

void RoomLink::duelBegun(const DuelOutcome& round)
{
    _api.attempt([&](World& world) { beginPvPBattle(world, battleOf(world, round)); });
}

void RoomLink::settleUnfinishedDuels()
{
    _api.attempt([](World& world) { settleUnfinishedPvPBattles(world); });
}

} // namespace server::api
