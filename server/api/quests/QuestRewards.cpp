/*
 * Pays a hunter for a cleared quest run and writes into run.result what was paid. grantRewards
 * builds a short-lived Payout, whose grant takes the steps in a fixed order: a summary of the
 * hunter beforehand, then zeny, experience, partners, worn pieces, drops, missions, records and
 * story. The steps share the player, the run and its result, and season reads what payExp left
 * there. boostOf and missionsOf work from the run and the masters alone, without a Payout.
 */
#include "server/api/quests/QuestRewards.h"

#include "game/records/ItemId.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/social/Guild.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr Master<QuestMissionDto> QuestMissions{"quest_missions"};

enum MissionResult : uint32_t { Missed = 0, AchievedNow = 1, AchievedBefore = 2 };
enum HelperKind : uint32_t { FriendHelper = 1, OtherHelper = 2 };

class Payout {
public:
    Payout(World& world, Player& player, const Quest& quest, QuestRun& run)
        : _world(world), _player(player), _quest(quest), _run(run), _result(run.result)
    {
    }

    // The summary must be taken before anything is paid, and payExp must run before the worn
    // pieces are seasoned, as season reads equip_exp from the result.
    void grant()
    {
        _result.before_hunter = _world.summary(_player.id());
        payZeny();
        payExp();
        payPartners();
        EquipLogic::forEachMainHunterEquip(_player.hunter.hunter_equips, [this](HunterEquipDto& slot) {
            if (slot.exists())
                season(_player.equip(*slot.id));
        });
        for (const DropDto& wave : _run.drops) {
            for (const RewardDropDto& drop : wave.drops)
                handOver({static_cast<InventoryType>(drop.type), drop.reward_id, drop.quantity, 1, 1});
        }
        logMissions();
        countMonsters();
        advanceStory();
    }

private:
    /// Lists the bonuses on `base`, and returns the sum with them.
    uint32_t withBonuses(uint32_t base, uint32_t boostItem, std::vector<QuestBonusItemDto>& bonuses)
    {
        // Both bonuses are worked out on the plain base, before the loop adds them: 1000 with
        // boosts of 0.5 and 0.25 gives 500 + 250, so 1750 and not 1875. Fractions are dropped, and
        // a bonus that comes to 0 is not listed.
        if (const auto bonus = static_cast<uint32_t>(base * boostOf(_world, _run, boostItem)))
            bonuses.push_back({boostItem, bonus});
        if (const auto bonus = static_cast<uint32_t>(base * guildBoostOf(_world, _player.hunter.guild_id, boostItem)))
            bonuses.push_back({boostItem, bonus});
        for (const QuestBonusItemDto& each : bonuses)
            base += each.bonus;
        return base;
    }

    // Quest and partner zeny both come through here, so that wallet, lifetime record and goal move
    // together.
    void earn(uint32_t zeny)
    {
        _player.gainItem(ItemId::Zeny, zeny);
        _player.hunter.play_records.acquisition_gold += zeny;
        _player.advance(Goal::Zeny, zeny);
    }

    void payZeny()
    {
        _result.gold = _quest.gold;
        earn(withBonuses(_quest.gold, ItemId::ZenyBoost, _result.gold_bonuses));
    }

    void payExp()
    {
        // Worn pieces get the quest's plain experience; the boosts below raise only the hunter's.
        _result.exp = _result.equip_exp = _quest.exp;
        _result.level_up = _player.gainExp(withBonuses(_quest.exp, ItemId::ExpBoost, _result.exp_bonuses));
    }

    void payPartners()
    {
        const auto friends = _world.friendIds(_player.id());
        for (const auto* partners : {&_run.players, &_run.helpers}) {
            for (const uint32_t partner : *partners) {
                const bool isFriend = std::ranges::count(friends, partner) != 0;
                const ItemDto& bonus =
                    _world.masters.get(master::Items, isFriend ? ItemId::FriendHelper : ItemId::OtherHelper);
                _result.helper_bonuses.push_back(
                    {bonus.id, isFriend ? FriendHelper : OtherHelper, partner, bonus.price});
                earn(bonus.price);
                // Ids up to LastComputerHunterId earn their bonus but leave no entry in the co-op
                // log.
                if (partner > LastComputerHunterId)
                    _world.store.put(table::CoopLogs, _player.id(), partner, {partner, _world.now, _quest.name});
            }
        }
        // Credits the helpers' own state, not this hunter's; fellow players of the run get no such
        // count.
        for (const uint32_t helper : _run.helpers)
            ++_world.player(helper).state.helpCount;
        if (!_run.players.empty())
            _player.advance(Goal::CoopQuests);
    }

    /// A worn piece gains experience, and wears a little.
    void season(HunterEquipDto piece)
    {
        const EquipDto& row = _world.masters.get(master::Equips, piece.equip_id);
        const RarityDto& rarity = _world.rules.rarityOf(row);
        const auto standing = [&](uint32_t level, uint32_t exp) {
            const uint32_t span =
                HunterFormulaHelper::calcExpToNextLevelFromExp0(level, piece.limit_breakthrough_count, row, rarity);
            return QuestResultEquipLevelUpItemInfoDto{level, span, exp};
        };
        const auto grown = HunterFormulaHelper::calcUpgradeResult(piece, _result.equip_exp, 0, row, rarity);
        QuestResultEquipLevelsDto levels{standing(piece.level, piece.exp), standing(grown.level, grown.exp)};
        // One entry for each level reached: growing from 3 to 5 lists 4 and 5, each from 0
        // experience.
        for (uint32_t level = piece.level + 1; level <= grown.level; ++level)
            levels.level_ups.push_back(standing(level, 0));

        piece.level = grown.level;
        piece.exp = grown.exp;
        // Wears by 1 and stops at 0; a bare decrement would wrap the unsigned value round.
        piece.durability -= std::min(piece.durability, 1u);
        _player.saveEquip(piece);
        _result.equip_level_up.push_back(
            {*piece.id, levels, piece.durability, grown.gainedExp, levels.before.next_exp == 0});
    }

    void handOver(const InventoryItemDto& thing)
    {
        auto& list = thing.type == InventoryType::Material ? _result.materials
                     : thing.type == InventoryType::Item   ? _result.items
                                                           : _result.equipments;
        // Repeated drops are merged by id: 2 and then 3 of the same thing show as one entry of 5.
        const auto listed = std::ranges::find(list, thing.id, &QuestRewardItemDto::id);
        if (listed == list.end())
            list.push_back({thing.id, thing.quantity});
        else
            listed->amount += thing.quantity;
        // Asked before the thing is gained, since afterwards even a first piece would count as
        // owned.
        if (thing.type == InventoryType::Equip && !_player.hasEverOwned(thing.id))
            addOnce(_result.new_equip_ids, thing.id);

        // What does not fit is sent as a present, so a full inventory loses no reward.
        if (_player.hasRoomFor(thing))
            _player.gain(thing);
        else
            _player.present(thing, "所持枠に入らなかったクエスト報酬です。");
    }

    void logMissions()
    {
        for (const QuestMissionDto* mission : missionsOf(_world, _run)) {
            MissionResult result = Missed;
            // The log is looked at first, so a mission met again keeps its first row and is
            // reported as achieved before.
            if (_world.store.has(table::HunterQuestMissionLogs, _player.id(), mission->id)) {
                result = AchievedBefore;
            } else if (std::ranges::count(_run.metMissions, mission->id) != 0) {
                result = AchievedNow;
                _world.store.put(
                    table::HunterQuestMissionLogs, _player.id(), mission->id,
                    {mission->id, _player.id(), mission->id, _run.questType, _run.questId, 1, _world.now, _world.now});
            }
            _result.missions.push_back({mission->id, result});
        }
    }

    void countMonsters()
    {
        PlayRecordsDto& records = _player.hunter.play_records;
        ++records.quest_clear_count;
        _player.advance(Goal::Quests);
        for (const AdventMonsterDto& monster : _quest.monsters()) {
            ++records.crush_monster_count;
            _player.advance(Goal::Monsters);
            if (monster.is_boss != 0) {
                ++records.crush_boss_count;
                _player.advance(Goal::Bosses);
            }
            if (!_world.store.has(table::MonsterRecords, _player.id(), monster.id))
                _world.store.put(table::MonsterRecords, _player.id(), monster.id, {monster.id, 1});
        }
    }

    bool hasNormalQuest(uint32_t area, uint32_t seq)
    {
        return std::ranges::any_of(_world.masters.rows(master::AreaQuests), [&](const auto& entry) {
            return entry.second.mode == AreaQuestDto::NormalMode && entry.second.area_id == area &&
                   entry.second.seq == seq;
        });
    }

    /// Only the next normal quest moves the story on. It stays on the last quest of the last area, since the client
    /// takes every quest for uncleared once the hunter stands in an area that does not exist.
    void advanceStory()
    {
        HunterDto& hunter = _player.hunter;
        if (_quest.type == QuestKind::Event)
            return addOnce(hunter.clear_event_quest_ids, _quest.id);
        // Recorded for an area quest of any mode, before the story test below can return.
        addOnce(hunter.clear_area_quest_ids, _quest.id);
        const AreaQuestDto& row = _world.masters.get(master::AreaQuests, _quest.id);
        // With area 2 and its quest 3 achieved, only quest 4 of area 2 passes; replays and skips
        // end here. That also keeps an area's gifts from being given twice.
        if (row.mode != AreaQuestDto::NormalMode || row.area_id != hunter.achieved_area_id ||
            row.seq != hunter.achieved_area_quest_seq + 1)
            return;

        hunter.achieved_area_quest_seq = row.seq;
        if (hasNormalQuest(row.area_id, row.seq + 1))
            return;
        _player.advance(Goal::Areas);
        _player.presentGifts("area_cleared");
        // The next area counts as opened only if the masters hold its quest 1;
        // achieved_area_quest_seq then goes back to 0, so that this quest is the next one
        // expected.
        _run.openedArea = hasNormalQuest(row.area_id + 1, 1);
        if (_run.openedArea) {
            ++hunter.achieved_area_id;
            hunter.achieved_area_quest_seq = 0;
        }
    }

    // All references: a Payout owns nothing and must not outlive the arguments of grantRewards.
    // _result is the run's own result, so what the steps write there lands straight in the run.
    World& _world;
    Player& _player;
    const Quest& _quest;
    QuestRun& _run;
    QuestResultDto& _result;
};

} // namespace

void grantRewards(World& world, Player& player, const Quest& quest, QuestRun& run)
{
    Payout(world, player, quest, run).grant();
}

// A boost counts once however often the item is in the run, and is 0 when the item is absent,
// which makes withBonuses list nothing for it.
float boostOf(World& world, const QuestRun& run, uint32_t itemId)
{
    return std::ranges::count(run.items, itemId) != 0 ? world.masters.get(master::Items, itemId).param : 0;
}

// The pointers lead into the master rows and hold only as long as those rows do.
std::vector<const QuestMissionDto*> missionsOf(World& world, const QuestRun& run)
{
    std::vector<const QuestMissionDto*> missions;
    for (const auto& [id, mission] : world.masters.rows(QuestMissions)) {
        if (mission.quest_type == run.questType && mission.quest_id == run.questId)
            missions.push_back(&mission);
    }
    return missions;
}

void addOnce(std::vector<uint32_t>& ids, uint32_t id)
{
    if (std::ranges::count(ids, id) == 0)
        ids.push_back(id);
}

} // namespace server::api
