/*
 * Carries one hunter's stored run from Opened through Started to Failed or Cleared, and from
 * Cleared to Rewarded. The functions that work on a run load a copy, check its stage, change the
 * copy and put it back, so a change that is not put is lost. The stage is what keeps a repeated or
 * late request from paying or granting twice. Payment and the drop roll sit in one shared step,
 * which the start, a continue or an outcome runs, whichever finds the run still Opened.
 */
#include "server/api/quests/QuestRun.h"

#include "game/records/ItemId.h"
#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRewards.h"
#include "server/api/social/Guild.h"

namespace server::api {

using namespace QVN::Model;
using Stage = QuestRun::Stage;

namespace {

// Owner and row id are both the hunter's id, so putting a run for a new room replaces the run
// before it.
constexpr Table<QuestRun> Runs{"quest_runs"};

/// The "type" of a quest mission.
enum Challenge : uint32_t { Clear = 1, WithinSeconds, NoContinue, NoPotion, Combo, JustGuards, Skills, Bursts };

// The room id is compared because the row may already belong to a later room: a late request for
// an earlier one is refused instead of changing the new run.
QuestRun runOf(World& world, uint32_t hunterId, const std::string& roomId)
{
    const QuestRun run = world.store.get(Runs, hunterId, hunterId);
    require(run.roomId == roomId, Error::NotFound);
    return run;
}

Quest questOf(World& world, const QuestRun& run)
{
    const auto quest = Quest::find(world, run.questType, run.questId);
    require(quest.has_value(), Error::NotFound);
    return *quest;
}

void markChallenged(World& world, HunterDto& hunter, const Quest& quest)
{
    if (quest.type == QuestKind::Event) {
        addOnce(hunter.challenged_events, world.masters.get(master::EventQuests, quest.id).event_id);
        addOnce(hunter.challenged_event_quests, quest.id);
        return;
    }
    // Pairs compare by area first and by seq only within the same area. With area 3 and seq 4
    // achieved, the bound is (3, 5): quests (2, 9) and (3, 5) become the latest quest, while (3,
    // 6) is noted as challenged but leaves it as it was.
    const AreaQuestDto& row = world.masters.get(master::AreaQuests, quest.id);
    addOnce(hunter.challenged_areas, row.area_id);
    addOnce(hunter.challenged_area_quests, quest.id);
    // A guest may be taken further than its own map reaches.
    if (std::pair(row.area_id, row.seq) <= std::pair(hunter.achieved_area_id, hunter.achieved_area_quest_seq + 1))
        hunter.latest_quest = {row.area_id, row.seq, row.mode};
}

std::vector<DropDto> rollDrops(World& world, const Quest& quest, const QuestRun& run, uint32_t guildId)
{
    // The boosts add up and do not multiply: 0.5 from an item and 0.25 from the guild give 1.75,
    // so a probability of 0.2 is rolled as 0.35.
    const double luck = 1 + boostOf(world, run, ItemId::DropBoost) + guildBoostOf(world, guildId, ItemId::DropBoost);
    std::vector<DropDto> waves;
    for (const Quest::Wave& wave : quest.waves) {
        // A wave gets its entry before its drops are rolled, so one that drops nothing is still
        // listed, with no drops.
        DropDto& rolled = waves.emplace_back(DropDto{.wave = wave.monster.wave});
        for (const AreaQuestMonsterDropDto& drop : wave.drops) {
            if (world.chance(drop.probability * luck))
                rolled.drops.push_back({drop.type, drop.reward_id, drop.quantity});
        }
    }
    return waves;
}

/// What a brought-in item costs: the currency's item id and the amount.
std::pair<uint32_t, uint32_t> priceOf(World& world, uint32_t itemId)
{
    const ItemDto& item = world.masters.get(master::Items, itemId);
    // Whatever buy type is not Crystal is paid in Zeny.
    return {ItemBuyType(item.buy_type) == ItemBuyType::Crystal ? ItemId::Crystal : ItemId::Zeny, item.price};
}

// Bounds are inclusive: a param of 60 is met by 60 seconds but not by 61, and a combo of 60 is
// enough. Clear needs no check, since the outcome is known to be cleared before missions are
// looked at. A type without a case here is never met.
bool isMet(const QuestMissionDto& mission, const QuestStatistics& battle)
{
    const auto param = static_cast<int>(mission.param);
    switch (mission.type) {
    case Clear: return true;
    case WithinSeconds: return battle.seconds <= param;
    case NoContinue: return battle.continues == 0;
    case NoPotion: return battle.potions == 0;
    case Combo: return battle.maxCombo >= param;
    case JustGuards: return battle.justGuards >= param;
    case Skills: return battle.skills >= param;
    case Bursts: return battle.bursts >= param;
    default: return false;
    }
}

// Runs for lost battles as well as won ones. Combo and damage keep the highest value seen, so a
// combo of 35 leaves a record of 40 alone, while the other counts add up. A weapon type with no
// entry in the table is not counted.
void countBattle(Player& player, const QuestStatistics& battle)
{
    PlayRecordsDto& records = player.hunter.play_records;
    records.max_combo = std::max<uint32_t>(records.max_combo, battle.maxCombo);
    records.max_damage = std::max<uint32_t>(records.max_damage, battle.maxDamage);
    records.skill_use_count += battle.skills;
    records.burst_count += battle.bursts;
    records.incoming_damage_count += battle.guardChecks;
    records.guard_count += battle.plainGuards;
    records.just_guard_count += battle.justGuards;
    if (uint32_t* uses = records.weapon_use_count.find(player.hunter.weapon_type))
        ++*uses;
    player.advance(Goal::JustGuards, battle.justGuards);
    player.advance(Goal::Bursts, battle.bursts);
    player.advance(Goal::Skills, battle.skills);
}

/// What the start request does, once, whichever of it and the room's outcome comes first.
void begin(World& world, uint32_t hunterId, QuestRun& run, const Quest& quest)
{
    Player& player = world.player(hunterId);
    // An id listed twice is paid twice.
    for (const uint32_t itemId : run.items) {
        const auto [currency, price] = priceOf(world, itemId);
        player.payItem(currency, price);
    }
    markChallenged(world, player.hunter, quest);
    player.hunter.last_accessed_at = world.now;
    run.drops = rollDrops(world, quest, run, player.hunter.guild_id);
    run.stage = Stage::Started;
}

} // namespace

void openRuns(World& world, const RoomInfo& room)
{
    for (const RoomMember& member : room.members) {
        if (member.isHelper)
            continue;
        // Must come before the put below, which overwrites the hunter's row and with it a cleared
        // run whose rewards were not collected.
        claimLeftRewards(world, member.hunterId);
        QuestRun run{.roomId = room.id,
                     .questType = static_cast<uint32_t>(room.questType),
                     .questId = static_cast<uint32_t>(room.questId),
                     .items = {member.items.begin(), member.items.end()}};
        // Each run lists the room from its own hunter's side: with players A and B and helper H,
        // A's run holds B as player and H as helper. H gets no run.
        for (const RoomMember& other : room.members) {
            if (other.hunterId != member.hunterId)
                (other.isHelper ? run.helpers : run.players).push_back(other.hunterId);
        }
        world.store.put(Runs, member.hunterId, member.hunterId, run);
    }
}

QuestGameStartRequestResponseDto startQuest(World& world, uint32_t hunterId, const std::string& roomId)
{
    QuestRun run = runOf(world, hunterId, roomId);
    const Quest quest = questOf(world, run);
    // In any later stage nothing is charged or rolled, and the answer carries the drops kept in
    // the run.
    if (run.stage == Stage::Opened) {
        begin(world, hunterId, run, quest);
        world.store.put(Runs, hunterId, hunterId, run);
    }
    return {quest.monsters(), run.drops};
}

void payContinue(World& world, uint32_t hunterId, const std::string& roomId)
{
    QuestRun run = runOf(world, hunterId, roomId);
    require(run.stage == Stage::Opened || run.stage == Stage::Started, Error::NotYet);
    // A continue leaves no mark in the run, so the run is put only when it had to be begun here.
    // Each accepted call charges one more continue.
    if (run.stage == Stage::Opened) {
        begin(world, hunterId, run, questOf(world, run));
        world.store.put(Runs, hunterId, hunterId, run);
    }
    world.player(hunterId).payItem(ItemId::Crystal, world.masters.get(master::Items, ItemId::Continue).price);
}

void recordOutcome(World& world, const std::string& roomId, const QuestOutcome& outcome)
{
    QuestRun run = runOf(world, outcome.hunterId, roomId);
    // Also refuses a second report of the same battle, which would otherwise count it again and
    // add its met missions twice.
    require(run.stage == Stage::Opened || run.stage == Stage::Started, Error::NotYet);
    // Whoever never saw the battle, because the start's answer was lost or loading was given up, used no item.
    const bool unseen = outcome.unseen && !outcome.cleared;
    // On a slow link the battle may be over before the start request arrives, which then only repeats its answer.
    const bool wasStarted = run.stage == Stage::Started;
    // An Opened run whose battle was seen is charged now; an unseen one is never charged. A
    // Started run has already paid, and gets its money back further down if it was unseen.
    if (!wasStarted && !unseen)
        begin(world, uint32_t(outcome.hunterId), run, questOf(world, run));
    Player& player = world.player(outcome.hunterId);
    countBattle(player, outcome.statistics);
    if (outcome.cleared) {
        for (const QuestMissionDto* mission : missionsOf(world, run)) {
            if (isMet(*mission, outcome.statistics))
                run.metMissions.push_back(mission->id);
        }
    } else {
        ++player.hunter.play_records.quest_failure_count;
    }
    // Gives back through priceOf the same currency and amount for each listed item that begin
    // took.
    if (unseen && wasStarted) {
        for (const uint32_t itemId : run.items) {
            const auto [currency, price] = priceOf(world, itemId);
            player.gainItem(currency, price);
        }
    }
    run.stage = outcome.cleared ? Stage::Cleared : Stage::Failed;
    world.store.put(Runs, player.id(), player.id(), run);
}

QuestRun claimRewards(World& world, uint32_t hunterId, const std::string& roomId)
{
    QuestRun run = runOf(world, hunterId, roomId);
    // Has to precede the check for Cleared, which would refuse a repeated request instead of
    // answering it with the kept result.
    if (run.stage == Stage::Rewarded)
        return run;
    require(run.stage == Stage::Cleared, Error::NotYet);
    // The rewards are written into this copy, so the put must follow to keep the result and the
    // Rewarded stage together.
    grantRewards(world, world.player(hunterId), questOf(world, run), run);
    run.stage = Stage::Rewarded;
    world.store.put(Runs, hunterId, hunterId, run);
    return run;
}

void claimLeftRewards(World& world, uint32_t hunterId)
{
    // A run that is absent, lost, unfinished or already rewarded is left alone. Passing the run's
    // own room id satisfies the check in runOf.
    if (const auto run = world.store.find(Runs, hunterId, hunterId); run && run->stage == Stage::Cleared)
        claimRewards(world, hunterId, run->roomId);
}

} // namespace server::api
