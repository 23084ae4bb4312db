// The cue numbers of the sound sheets. Cue 0 is silence everywhere.
#pragma once

namespace QVN {

/// "Opening" holds the title's music; "ALL" holds every track.
enum class BGMList : int {
    None = 0,
    Title = 1,
    Menu = 10,
    Battle = 20,
    Boss = 30,
    Opening = 40,
    QuestClear = 50,
    GameOver = 60,
};

/// Animations may name further cues of "SE_Sheet" by number.
enum class SEList : int {
    None = 0,
    Decide = 1,
    Cancel = 2,
    BattleStart = 3,
    Warning = 5,
    Guard = 6,
    JustGuard = 7,
    SwordHit = 8,
    DoubleHandSwordHit = 9,
    BowShot = 10,
    BowFinish = 11,
    OrbHit = 12,
    MagicHit = 13,
    GunShot = 14,
    GunFinish = 15,
    FirstSkill = 16,       ///< Eight, one for each element.
    FirstBurstAttack = 25, ///< Three for each element: fighter, gunner, magician.
    Burst = 24,
    SkillCharge = 57,
    SkillChargeLevelUp = 58,
    StatusUp = 59,
    StatusWeak = 60,
    Heal = 61,
    MonsterAttack = 62,
    MonsterFire = 63,
    MonsterWater = 64,
    MonsterWind = 65,
    MonsterEarth = 66,
    MonsterLight = 67,
    MonsterDark = 68,
    MonsterSteel = 69,
    MonsterDragon = 70,
    ExpGauge = 71,
    ZenyCount = 72,
    LevelUp = 73,
    ItemDrop = 74,
    MonsterDead = 77,
    BossDead = 78,
};

/// The battle cues of a hunter's "Voice_Sheet_<n>". Chat phrases have the numbers of their master rows.
namespace VoiceCue {
enum VoiceCue : int {
    BattleStart = 101,
    Down = 102,
    Win = 103, ///< A wave or a duel.
    QuestClear = 104,
    FinishingAttack1 = 105,
    FinishingAttack2 = 106,
    FinishingAttack3 = 107,
    Damage = 108,
    BurstJoin = 109,
    BurstAttack = 110,
    LinkAttack = 111,
};
} // namespace VoiceCue

} // namespace QVN
