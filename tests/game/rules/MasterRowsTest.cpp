// The built master rows, held against their records and against what the game takes for granted of them.
#include "game/records/ErrorCodeDto.h"
#include "game/records/FileAssetDto.h"
#include "game/records/Json.h"
#include "game/records/LoginBonusIncentiveDto.h"
#include "game/records/TableId.h"
#include "game/records/masters/AreaDto.h"
#include "game/records/masters/AvatarDto.h"
#include "game/records/masters/EventDto.h"
#include "game/records/masters/ExplanatoryTextDto.h"
#include "game/records/masters/LoginBonusDto.h"
#include "game/records/masters/MissionDto.h"
#include "game/records/masters/MonsterDto.h"
#include "game/records/masters/MonsterEffectDto.h"
#include "game/records/masters/MonsterSkillDto.h"
#include "game/records/masters/WeaponTypeDto.h"
#include "game/rules/HunterFormulaHelper.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using namespace QVN::Model;
using namespace QVN::Model::Dto;
using namespace testing;

std::string textOf(const std::string& table)
{
    // The path starts from the running program and not from the working directory, so that the
    // tests can be started from anywhere. A file that cannot be opened reads as an empty text.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ifstream file(programs / "../content/masters" / (table + ".json"));
    return {std::istreambuf_iterator<char>(file), {}};
}

template <class Row>
std::vector<Row> rowsOf(const std::string& table)
{
    std::vector<Row> rows;
    LoadJson(rows, textOf(table));
    // Without this a table that gave no rows would pass each check that loops over them.
    EXPECT_FALSE(rows.empty()) << table;
    return rows;
}

template <class Row>
std::unordered_map<unsigned, Row> byId(const std::string& table)
{
    std::unordered_map<unsigned, Row> map;
    for (const Row& row : rowsOf<Row>(table))
        map[row.id] = row;
    return map;
}

/// Collects the keys of `source` whose values did not arrive in `loaded`.
void collectLost(const rapidjson::Value& source, const rapidjson::Value& loaded, const std::string& key,
                 std::set<std::string>& lost)
{
    if (source.IsObject() && loaded.IsObject()) {
        // The source leads: a key that the record alone has is not looked at.
        for (const auto& member : source.GetObject()) {
            if (loaded.HasMember(member.name))
                collectLost(member.value, loaded[member.name], member.name.GetString(), lost);
            else
                lost.insert(member.name.GetString());
        }
    } else if (source.IsArray() && loaded.IsArray() && source.Size() == loaded.Size()) {
        // The items go by the key of their array, so a loss deep inside is reported by name and
        // not by position.
        for (rapidjson::SizeType index = 0; index < source.Size(); ++index)
            collectLost(source[index], loaded[index], key, lost);
    } else if (source.IsNumber() && loaded.IsNumber() ? source.GetFloat() != loaded.GetFloat() : source != loaded) {
        // Arrays of different length and values of different kinds end up here as well. Numbers
        // are compared in single precision, since a fraction such as 0.1 changes when it passes
        // through a float field and is written out again.
        lost.insert(key);
    }
}

/// `extraKeys` are there for the server or the pictures, not for the record.
template <class Row>
void expectLoads(const std::string& table, const std::set<std::string>& extraKeys = {})
{
    rapidjson::Document source;
    rapidjson::Document loaded;
    source.Parse(textOf(table).c_str());
    // Reading into the record and writing it out again drops the keys that the record has no field
    // for, which is what the comparison looks for.
    loaded.Parse(ToJson(rowsOf<Row>(table)).c_str());
    std::set<std::string> lost;
    collectLost(source, loaded, table, lost);
    EXPECT_THAT(lost, IsSubsetOf(extraKeys)) << table;
}

TEST(MasterRows, EveryValueArrivesInItsRecord)
{
    // Keys that are there for the server or the pictures, not for the record.
    const std::map<std::string, std::set<std::string>> extraKeys = {
        {"event_quests", {"exp", "gold"}}, {"event_quest_monsters", {"monster_drops"}},      {"items", {"code"}},
        {"materials", {"element_id"}},     {"monsters", {"shape", "weak_to", "affliction"}},
    };
    const auto extraKeysOf = [&](const std::string& table) {
        const auto found = extraKeys.find(table);
        return found == extraKeys.end() ? std::set<std::string>() : found->second;
    };
// The list of tables calls this macro for its entries, so a table added to the list is tested here
// without another line.
#define QVN_EXPECT_LOADS(id, name, record, model) expectLoads<record>(name, extraKeysOf(name));
    QVN_MASTER_TABLES(QVN_EXPECT_LOADS)
#undef QVN_EXPECT_LOADS
}

TEST(MasterRows, EveryPieceHasAGradeAndEveryWeaponASkillThatHits)
{
    RarityMap grades;
    for (const RarityDto& grade : rowsOf<RarityDto>("rarities"))
        grades[{grade.rarity, grade.type}] = grade;
    const SkillMap skills = byId<SkillDto>("skills");
    for (const EquipDto& equip : rowsOf<EquipDto>("equips")) {
        SCOPED_TRACE(equip.id);
        EXPECT_TRUE(HunterFormulaHelper::rarityOf(equip, grades));
        // The cost is read from the grade of the next type, so this asks for that grade as well.
        // An optional tests true when it holds a value, even 0.
        EXPECT_TRUE(HunterFormulaHelper::calcEvolutionCostZeny(equip, grades));
        // The experience factor is cut to a whole number, and below 1 each level would cost
        // nothing.
        EXPECT_TRUE(equip.grow_table_param > 0 && equip.exp_table_param >= 1);
        if (equip.type == EquipType::Weapon) {
            EXPECT_THAT(equip.element_id, AllOf(Ge(1), Le(ElementCount)));
            // at() throws for a skill that does not exist, which fails the test.
            EXPECT_THAT(skills.at(equip.skill_id).max_charge, AllOf(Ge(1), Le(10)));
            EXPECT_THAT(skills.at(equip.skill_id).multiple_hits, Not(IsEmpty()));
        }
    }
}

TEST(MasterRows, EveryDropExistsAndEveryEvolutionCanBeGatheredOnTheMap)
{
    const auto equips = byId<EquipDto>("equips");
    const auto materials = byId<MaterialDto>("materials");
    std::set<unsigned> gathered;
    for (const char* table : {"event_quest_monsters", "area_quest_monsters"}) {
        // Clearing here leaves the drops of the last table alone after the loop. The order of the
        // tables therefore matters: what event quests drop has to exist, but evolution has to be
        // possible from the area quests.
        gathered.clear();
        for (const auto& wave : rowsOf<AreaQuestMonsterDto>(table)) {
            for (const auto& drop : wave.monster_drops) {
                // Whatever is not a material is looked up as a piece of equipment.
                const bool isMaterial = InventoryType(drop.type) == InventoryType::Material;
                EXPECT_TRUE(isMaterial ? materials.contains(drop.reward_id) : equips.contains(drop.reward_id))
                    << table << ' ' << wave.id;
                if (isMaterial)
                    gathered.insert(drop.reward_id);
            }
        }
    }
    for (const auto& line : rowsOf<EquipEvolutionLineDto>("equip_evolution_lines")) {
        for (const auto& need : line.materials)
            EXPECT_TRUE(gathered.contains(need.material_id)) << line.id << " needs " << need.material_id;
    }
}

TEST(MasterRows, EveryMonsterActionHasItsMotionsAndCues)
{
    std::set<std::pair<int, unsigned>> motions, cues;
    for (const auto& bone : rowsOf<MonsterBoneDto>("monster_bones"))
        motions.emplace(bone.monster_bone_id, bone.motion_id);
    for (const auto& effect : rowsOf<MonsterEffectDto>("monster_effects"))
        cues.emplace(effect.monster_effect_id, effect.motion_id);
    const auto monsters = byId<MonsterDto>("monsters");
    for (const auto& action : rowsOf<MonsterSkillDto>("monster_skills")) {
        SCOPED_TRACE(action.id);
        const MonsterDto& monster = monsters.at(action.monster_id);
        // The first hit has to name a motion; later ones may leave it at 0 and are then held to
        // the timing alone.
        EXPECT_TRUE(action.motions.wait > 0 && action.motions.loop > 0 && action.multiple_hits.at(0).motion_id != 0);
        for (const auto& hit : action.multiple_hits) {
            EXPECT_LT(hit.hit_frame, action.frames.sum);
            if (hit.motion_id == 0)
                continue;
            EXPECT_TRUE(hit.attack > 0 && motions.contains({monster.monster_bone_id, hit.motion_id}));
            // Motion 5, for example, needs cues under 0, 5, 105, 205 and 305.
            for (const unsigned state :
                 {0u, hit.motion_id, hit.motion_id + 100, hit.motion_id + 200, hit.motion_id + 300})
                EXPECT_TRUE(cues.contains({monster.monster_effect_id, state})) << state;
        }
    }
}

TEST(MasterRows, EveryWeaponHasItsWholeChainAndHitsInsideItsAnimations)
{
    const auto types = byId<WeaponTypeDto>("weapon_types");
    for (const auto& [id, steps] : {std::pair(101, 4u), {102, 4}, {201, 6}, {202, 5}, {301, 3}, {302, 3}}) {
        const WeaponTypeMotionsDto& motions = types.at(id).motions;
        // ASSERT and not EXPECT, since back() below must not be called on an empty list.
        ASSERT_EQ(motions.attacks.size(), steps) << id;
        for (const auto& attack : motions.attacks)
            EXPECT_LT(attack.detection.start, attack.detection.end) << id;
        EXPECT_EQ(motions.skill.attack.duration, motions.attacks.back().duration) << id;
    }
}

TEST(MasterRows, NormalQuestsAreNumberedAlongTheMap)
{
    // This stands for the end of an area 0, so that the first normal quest has to be quest 1 of
    // area 1 with seq 1.
    AreaQuestDto before{.end_type = 1};
    for (const auto& quest : rowsOf<AreaQuestDto>("area_quests")) {
        if (quest.mode != AreaQuestDto::NormalMode)
            continue;
        EXPECT_EQ(quest.id, before.id + 1);
        // An end_type of 1 closes the area and is added to its id, while 0 keeps the next quest in
        // the same area.
        EXPECT_EQ(quest.area_id, before.area_id + before.end_type);
        EXPECT_EQ(quest.seq, before.end_type ? 1 : before.seq + 1);
        EXPECT_EQ(quest.node_id, quest.seq);
        before = quest;
    }
    // The last quest has to close its area, and the id of that area has to equal the number of
    // areas, so the numbering stops neither short of them nor beyond.
    EXPECT_EQ(before.end_type, 1u);
    EXPECT_EQ(before.area_id, rowsOf<AreaDto>("areas").size());
}

} // namespace
