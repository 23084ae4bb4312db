/*
 * Drives the weapon delegates without drawing anything: a button press, a hit or the end of a
 * motion goes in, and the name of the motion to start comes out, empty where none starts. A
 * delegate keeps its state between calls, so the order of calls in a test is part of what is
 * checked. The last test covers the frame adjuster, which turns a weapon's table row into playing
 * speeds and into the frame map from which the delegates build their hit callbacks.
 */
#include "game/features/battle/weapons/WeaponDelegates.h"
#include "game/features/battle/weapons/WeaponFrameAdjuster.h"
#include "game/records/RoomProtocol.h"
#include "tests/support/game/Client.h"

#include <gtest/gtest.h>

using namespace QVN;
using namespace QVN::AvatarMotionState;
using Photon::GuardResult::Guarded;
using Photon::GuardResult::Hit;
using Photon::GuardResult::JustGuarded;

namespace {

constexpr float Fresh = 100;
using Motions = std::vector<std::string>;

class Weapons : public testing::Test, public support::Client {
protected:
    Weapons()
    {
        playAsNewHunter();
        sword.isBattleActive = bow.isBattleActive = true;
    }

    static Motions endMotions(BaseWeaponDelegate& weapon, int count, float stamina = Fresh)
    {
        Motions motions;
        while (count-- > 0)
            motions.push_back(weapon.ssAnimationEndCallback(stamina));
        return motions;
    }

    static int hit(BaseWeaponDelegate& weapon)
    {
        // The -1 shows whether the delegate wrote a result at all; a hit on a dead hunter leaves
        // it untouched.
        int result = -1;
        weapon.attackedByEnemy(result, DamageKind::Small);
        return result;
    }

    template <class Weapon>
    void expectCombo(WeaponType type, int steps)
    {
        SCOPED_TRACE(int(type));
        Weapon weapon;
        std::vector<int> hits;
        const auto actions = weapon.createAnimationFrameCallback(WeaponFrameAdjuster(type).getCallbackFrameMap(),
                                                                 [&](int state, int, const std::string& kind) {
                                                                     if (kind.empty())
                                                                         hits.push_back(state);
                                                                 });
        // Three callbacks for each step and three more: 15 for the sword's four steps, 21 for the
        // gun's six.
        EXPECT_EQ(actions.size(), 3 * steps + 3);
        const auto playThrough = [&](const std::string& motion) {
            // Cleared for each motion, so the comparisons also fail when a motion hits twice.
            hits.clear();
            for (const auto& action : actions) {
                if (action.motionName == motion)
                    action.action(action.frame);
            }
            return hits;
        };

        std::string motion = weapon.attackButtonOnTouchBegan(0, Fresh);
        for (int step = 1; step <= steps; ++step) {
            EXPECT_EQ(motion, "attack_" + std::to_string(step));
            EXPECT_EQ(playThrough(motion), std::vector{step});
            // A press during a step returns nothing because the step plays out first; the motion
            // it queued is returned by the next end callback.
            EXPECT_EQ(weapon.attackButtonOnTouchBegan(0.1f, Fresh), "");
            motion = weapon.ssAnimationEndCallback(Fresh);
        }
        EXPECT_EQ(motion, "attack_1");
        EXPECT_EQ(endMotions(weapon, 2), (Motions{"back_1", "wait"}));
        // The skill borrows the last step's motion, but not its hit.
        EXPECT_EQ(playThrough(weapon.attackSkillPlayed()), std::vector<int>{SkillAttack});
    }

    SwordDelegate sword;
    BowDelegate bow;
};

TEST_F(Weapons, EachChainsItsOwnComboWithOneHitAStep)
{
    expectCombo<BowDelegate>(WeaponType::Bow, 5);
    expectCombo<GunDelegate>(WeaponType::Gun, 6);
    expectCombo<SwordDelegate>(WeaponType::Sword, 4);
    expectCombo<MagicDelegate>(WeaponType::Magic, 3);
    expectCombo<DoubleHandSwordDelegate>(WeaponType::DoubleHandSword, 4);
    expectCombo<OrbDelegate>(WeaponType::Orb, 3);
}

TEST_F(Weapons, AComboNeedsStaminaAndALatePress)
{
    EXPECT_EQ(sword.attackButtonOnTouchBegan(0, 5), "");
    EXPECT_EQ(sword.attackButtonOnTouchBegan(0, 6), "attack_1");
    // Each of these two presses fails one condition: the first comes at 0.8, where 0.79 is
    // accepted below, and the second has a stamina of 5. Neither may queue attack_2, so back_1
    // stays next.
    sword.attackButtonOnTouchBegan(0.8f, Fresh);
    sword.attackButtonOnTouchBegan(0.1f, 5);
    EXPECT_EQ(sword.getNextMotion(), "back_1");
    sword.attackButtonOnTouchBegan(0.79f, Fresh);
    EXPECT_EQ(sword.ssAnimationEndCallback(0), "attack_2"); // What was queued plays even without stamina.
}

TEST_F(Weapons, OnlyARaisedGuardGuardsAndAFreshOneIsJust)
{
    sword.setJustGuardFrame(2);
    sword.setJustGuardActiveTime(1);
    sword.attackButtonOnTouchBegan(0, Fresh);
    EXPECT_EQ(sword.guardButtonOnTouchBegan(Fresh), "guard_1");
    EXPECT_EQ(endMotions(sword, 1), Motions{"guard_2"});
    EXPECT_EQ(hit(sword), JustGuarded);
    // Ended motions do not use up the just guard, but the time passed to update does: 1.1 is
    // beyond the active time of 1, so the same raised guard then gives Guarded.
    endMotions(sword, 3);
    EXPECT_EQ(hit(sword), JustGuarded);
    sword.update(1.1f, Fresh);
    EXPECT_EQ(hit(sword), Guarded);

    sword.guardButtonOnTouchEnded();
    EXPECT_EQ(endMotions(sword, 2), (Motions{"guard_3", "wait"}));
    sword.guardButtonOnTouchBegan(Fresh);
    // This hit lands before guard_1 has ended, so the guard does not count yet.
    EXPECT_EQ(hit(sword), Hit);
    EXPECT_EQ(sword.getCurrentMotion(), "damage");
}

TEST_F(Weapons, AnEmptyStaminaBarDropsTheGuardAndOnlyTheBowRaisesItAgain)
{
    EXPECT_EQ(sword.guardButtonOnTouchBegan(0), "");
    for (BaseWeaponDelegate* weapon : std::initializer_list<BaseWeaponDelegate*>{&sword, &bow}) {
        // A stamina of 1 raises the guard and 0.5 keeps it; at 0 update answers with guard_3. The
        // button is never released, and still only the bow goes on to guard_1.
        weapon->guardButtonOnTouchBegan(1);
        endMotions(*weapon, 1);
        EXPECT_EQ(weapon->update(0.1f, 0.5f), "");
        EXPECT_EQ(weapon->update(0.1f, 0), "guard_3");
    }
    EXPECT_EQ(endMotions(sword, 1), Motions{"wait"});
    EXPECT_EQ(endMotions(bow, 1), Motions{"guard_1"});
}

TEST_F(Weapons, AHeldSkillChargesAfterTheStepAndAHitInterruptsIt)
{
    sword.attackButtonOnTouchBegan(0, Fresh);
    // The second press would queue attack_2, but the skill pressed after it takes its place: the
    // step ends in back_1, and the charge then repeats skill_wait_2.
    sword.attackButtonOnTouchBegan(0, Fresh);
    EXPECT_EQ(sword.skillButtonOnTouchBegan(0), "");
    EXPECT_EQ(endMotions(sword, 4), (Motions{"back_1", "skill_wait_1", "skill_wait_2", "skill_wait_2"}));

    int result = -1;
    bool wasCharging = false;
    EXPECT_EQ(sword.attackedByPvPEnemy(result, wasCharging), "");
    EXPECT_TRUE(wasCharging);
    EXPECT_EQ(sword.attackedByEnemy(result, DamageKind::None), "");
    EXPECT_EQ(sword.attackedByEnemy(result, DamageKind::Large), "big_damage_all");
    sword.isBattleActive = false;
    EXPECT_EQ(endMotions(sword, 1), Motions{"wait"});
}

TEST_F(Weapons, ButtonsDoNotEndAStunOrDeath)
{
    sword.playStunAnimation(true);
    EXPECT_EQ(sword.guardButtonOnTouchBegan(Fresh), "");
    EXPECT_EQ(sword.attackButtonOnTouchBegan(0, Fresh), "");
    EXPECT_EQ(endMotions(sword, 2), (Motions{"bad_2", "bad_2"}));

    sword.playDeadAnimation();
    EXPECT_EQ(endMotions(sword, 1), Motions{""});
    EXPECT_EQ(hit(sword), -1);
    EXPECT_EQ(sword.reset(), "wait");
    // The guard pressed during the stun was never released, so Off cannot come from a release.
    EXPECT_EQ(sword.getPressedGuardButton(), "Off");
}

TEST_F(Weapons, AGuestHoldsAPoseUntilTheRoomEndsIt)
{
    bow.guestGuardPlayed(Photon::GuardMotion::Up);
    // A guest follows what the room reports: guard_2 repeats, even through a large hit that was
    // guarded, until Down arrives.
    EXPECT_EQ(bow.guestSSAnimationEndCallback(), "guard_2");
    EXPECT_EQ(bow.guestAttackedByEnemy(Guarded, DamageKind::Large), "");
    EXPECT_EQ(bow.guestSSAnimationEndCallback(), "guard_2");
    EXPECT_EQ(bow.guestGuardPlayed(Photon::GuardMotion::Down), "guard_3");
    EXPECT_EQ(bow.guestAttackEnemy(Attack4), "attack_4");
    EXPECT_EQ(bow.guestSSAnimationEndCallback(), "back_4");
    EXPECT_EQ(sword.guestAttackEnemy(Attack5), "");

    bool allowed = false;
    EXPECT_EQ(SwordDelegate::getNextAttackMotion(Attack4, allowed), Attack1);
    EXPECT_EQ(BowDelegate::getNextAttackMotion(Attack4, allowed), Attack5);
    EXPECT_EQ(BowDelegate::getNextAttackMotion(SkillAttack, allowed), Wait);
    EXPECT_FALSE(allowed);
}

TEST_F(Weapons, ASpeedBuffWaitsOutARecoveryAndMovesNoHit)
{
    apply(Model::TableId::WeaponTypes, 1u << 31, R"([{"id": 101, "motions": {
        "attacks": [{"duration": 10, "detection": {"start": 7, "end": 4}}, {"duration": 9, "detection": {"start": 3}}],
        "skill": {"attack": {"duration": 30, "detection": {"start": 4, "end": 20}},
                  "support": {"duration": 10, "detection": {"end": 40}}},
        "guard": {"duration": 12, "detection": {"whole": {"end": 4}}},
        "guard_back": {"duration": 6, "detection": {"whole": {"end": 4}}},
        "damage": {"small": {"base": 3, "adjust": 2}, "large": {"base": 9, "adjust": 4}}}}])");
    WeaponFrameAdjuster adjuster(WeaponType::Sword);
    adjuster.setBuffDebuffSpeed(2);
    // An attack's speed is its duration divided by the detection's end, times the buff: attack_1
    // gives 10 / 4 * 2 = 5. The recovery back_1 gives 2.5, without the buff, and so does the skill
    // attack with 30 / 20 = 1.5.
    EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed("back_1", Back1), 2.5f);
    EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed("attack_1", Attack1), 5);
    EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed("attack_4", SkillAttack), 1.5f);
    // The guards take the buff: 12 / 4 * 2 = 6 and 6 / 4 * 2 = 3. Damage divides base by adjust
    // without it, 3 / 2 = 1.5 and 9 / 4 = 2.25, and skill_buff is 10 / 40 = 0.25. The state counts
    // as well as the name: back_1 is 1 here but 2.5 for Back1.
    const std::vector<std::tuple<std::string, int, float>> speeds = {
        {"guard_1", Guard1, 6},           {"guard_3", Guard3, 3},
        {"damage", Damage, 1.5f},         {"big_damage_all", BigDamage1, 2.25f},
        {"skill_buff", SkillBuff, 0.25f}, {"back_1", SkillBack, 1}};
    for (const auto& [motion, state, speed] : speeds)
        EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed(motion, state), speed) << motion;
    for (const char* unscaled : {"guard_2", "wait", "bad_1", "skill_wait_1", "burst_wait"})
        EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed(unscaled, Wait), 1) << unscaled;
    // A hit frame is the detection's start times the speed without the buff, cut to a whole
    // number: 7 * 2.5 = 17.5 becomes 17, and the skill gives 4 * 1.5 = 6. Where start or end is
    // absent the frame is 0. Keys 0 and 1 are the steps counted from zero.
    EXPECT_EQ(adjuster.getCallbackFrameMap(), (std::map<int, int>{{0, 17}, {1, 0}, {SkillAttack, 6}, {SkillBuff, 0}}));

    // The row lacks the third and fourth steps.
    EXPECT_FLOAT_EQ(adjuster.getAdjustedSpeed("attack_3", Attack3), 2);
    // With no frame for two steps, two of the sword's fifteen callbacks drop out. The combo ends
    // early too: after the second step a press with ample stamina still leaves back_2 next.
    EXPECT_EQ(sword.createAnimationFrameCallback(adjuster.getCallbackFrameMap(), {}).size(), 13u);
    sword.guestAttackEnemy(Attack2);
    sword.attackButtonOnTouchBegan(0, Fresh);
    EXPECT_EQ(sword.getNextMotion(), "back_2");
}

} // namespace
