/*
 * Gathers one wave's monster into an `EnemyDtoData`, from the quest's advent record and the master
 * tables. `createEnemyData` looks up the monster's row and then indexes its skills, bones and
 * effects by action or motion, so that a motion leads straight to a row id. The effect index is
 * walked once more to list the effect files by layer, which `EnemyLogic::resetEffect` preloads.
 * Position, effect area and rage offset are constants set here, some of them different for a
 * middle boss.
 */
#include "game/features/battle/logic/EnemyDtoData.h"

#include "game/features/battle/logic/EnemiesLogic.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/MonstersModel.h"

namespace QVN {
namespace {

using IdMap = std::map<unsigned, unsigned>;

constexpr int GefenId = 1;

SsAttackEffectData getWolfAttackEffectMap()
{
    return {"spritestudio/enemy_attack_effect_wolf/wolf.ssbp",
            "wolf",
            1,
            {{1, {"attack_1", ""}}, {2, {"attack_2", ""}}, {3, {"attack_3", ""}}}};
}

SsAttackEffectData getGefenAttackEffectMap()
{
    SsAttackEffectData data{"spritestudio/enemy_attack_effect_gefen/gef.ssbp", "gef_effect", 0.7f, {}};
    int number = 1;
    // Numbers follow the list order from 1, so "attack_1" is 1, "attack_wait" is 5 and "wait" is
    // 6; reordering the list renumbers the effects. The loop variable is a `std::string` so that
    // `+` can append the suffixes.
    for (const std::string motion : {"attack_1", "attack_2", "attack_3", "attack_4", "attack_wait", "wait"})
        data.effects[number++] = {motion + "_front", motion + "_back"};
    return data;
}

IdMap skillsOf(unsigned monsterId)
{
    IdMap skills;
    bool isNewest = false;
    for (const auto& [id, skill] : Model::MonsterSkillsModel::getInstance()->GetMonsterSkillItems(isNewest)) {
        // If two rows share an action, the one visited later replaces the earlier.
        if (skill.monster_id == monsterId)
            skills[skill.action_id] = skill.id;
    }
    return skills;
}

IdMap effectsOf(const Model::Dto::MonsterDto& monster)
{
    IdMap effects;
    bool isNewest = false;
    for (const auto& [id, row] : Model::MonsterEffectsModel::getInstance()->GetMonsterEffects(isNewest)) {
        // The map's keys are unsigned, so a motion of -1 would turn into the largest key instead
        // of meaning no motion.
        if (int(row.monster_effect_id) == monster.monster_effect_id && row.motion_id != -1)
            effects[row.motion_id] = row.id;
    }
    return effects;
}

IdMap bonesOf(const Model::Dto::MonsterDto& monster)
{
    std::map<unsigned, Model::Dto::MonsterBoneDto> rows;
    bool isNewest = false;
    Model::MonsterBonesModel::getInstance()->GetMonsterBoneDtoAtBoneID(monster.monster_bone_id, isNewest, rows);
    IdMap bones;
    // The lookup's own keys are dropped; the rows are indexed again by motion.
    for (const auto& [key, bone] : rows)
        bones[bone.motion_id] = bone.id;
    return bones;
}

void addEffectFile(EnemyAttackEffectFilePath& files, const Model::Dto::MonsterEffectEffectPlayDto& effect,
                   unsigned monsterId)
{
    enum { SharedFolder, OwnFolder };
    // The layer indexes fixed arrays below, so a value outside 0 to `Count` - 1 must stop here.
    if (effect.layer < 0 || effect.layer >= EnemyEffectLayer::Count)
        return;
    if (effect.type == EnemyEffectType::Particles) {
        files.bishamonEffects[effect.layer][effect.anime_name] = 1;
    } else if (effect.type == EnemyEffectType::CutOut) {
        const std::string key = effect.path == SharedFolder ? "0"
                                : effect.path == OwnFolder  ? std::to_string(monsterId)
                                                            : "";
        // For monster 12 on layer 2, the own folder gives
        // "monster_effects/m_12/monster_effect_12_2.ssbp" and the shared one
        // "monster_effects/m_0/monster_effect_0_2.ssbp". The set keeps one entry however many cues
        // use the file.
        files.ssFiles[effect.layer].insert("monster_effects/m_" + key + "/monster_effect_" + key + "_" +
                                           std::to_string(effect.layer) + ".ssbp");
    }
}

} // namespace

EnemyDtoData EnemiesLogic::createEnemyData(const Model::Dto::AdventMonsterDto& advent)
{
    Model::Dto::MonsterDto monster;
    bool isNewest = false;
    // For an unknown id the function still returns a record, built from whatever `monster` holds,
    // and skips the bones.
    const bool isKnown = Model::MonstersModel::getInstance()->GetMonsterDtoAtId(advent.id, isNewest, monster);
    const std::string id = std::to_string(advent.id);

    EnemyDtoData enemy;
    enemy.monsterId = advent.id;
    enemy.skillIdMap = skillsOf(advent.id);
    // Filled by position, in the field order of `EnemyData`. It copies `monsterId` and
    // `skillIdMap`, so both must be set before this.
    enemy.data = {int(advent.wave),  advent.bg,        int(advent.is_boss), enemy.monsterId,
                  int(advent.level), enemy.skillIdMap, int(advent.bgm)};
    // The range is tested before the cast; a number above `Boss` counts as a normal monster.
    enemy.enemyKind = advent.is_boss <= unsigned(EnemyType::Boss) ? EnemyType(advent.is_boss) : EnemyType::Normal;
    const bool isMiddleBoss = enemy.enemyKind == EnemyType::MiddleBoss;
    enemy.name = monster.name;
    enemy.spinePath = "monsters/m_" + id + "/monster_" + id;
    // `EnemyLogic` adds this to its field position, so a middle boss stands at a depth of -350 and
    // the others at -450.
    enemy.position = {0, 0, isMiddleBoss ? 100 : 0};
    enemy.effectCenterY = 100;
    enemy.effectSize = {500, 300};
    enemy.rageOffset = isMiddleBoss ? engine::Vec2(0, 450) : engine::Vec2(-50, 200);
    enemy.scale = monster.scale;
    enemy.attribution = AttributionUtil::fromElementId(monster.element_id);
    enemy.attackEffect = advent.id == GefenId ? getGefenAttackEffectMap() : getWolfAttackEffectMap();
    if (isKnown)
        enemy.boneIdMap = bonesOf(monster);
    enemy.effectIdMap = effectsOf(monster);
    // Needs `effectIdMap`, so it has to follow the line above.
    enemy.effectFilePath = _getEnemyAttackEffectFilePath(advent.id, enemy.effectIdMap);
    return enemy;
}

EnemyAttackEffectFilePath EnemiesLogic::_getEnemyAttackEffectFilePath(unsigned monsterId, const IdMap& effects)
{
    EnemyAttackEffectFilePath files;
    for (const auto& [motion, rowId] : effects) {
        // A fresh row for each motion, so the cues of one cannot carry over into the next.
        Model::Dto::MonsterEffectDto row;
        bool isNewest = false;
        Model::MonsterEffectsModel::getInstance()->GetMonsterEffectAtIndex(rowId, isNewest, row);
        for (const auto& cues : row.effects) {
            for (const auto& effect : cues.play)
                addEffectFile(files, effect, monsterId);
        }
    }
    return files;
}

} // namespace QVN
