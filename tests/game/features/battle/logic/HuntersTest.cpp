// The hunters in real fights: touches go in, and the room's echoes tell what was sent.
#include "game/features/battle/logic/AvatarsLogic.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/hunters/AvatarBaseLogic.h"
#include "game/features/battle/view/QuestAvatarView.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/BattleModels.h"
#include "game/records/BuffDebuff.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/widgets/Bars.h"
#include "server/api/Gear.h"
#include "server/api/World.h"
#include "tests/support/game/Quest.h"
#include "tests/support/server/QuestPlayer.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace QVN;
using MasterWeapon = Model::Dto::WeaponType;
using HunterDiff = Model::Entity::BattleHunterEntityDiff;
using Record = Model::Entity::BattleHunterEntity;
using Numbers = std::vector<int>;

namespace {

constexpr int ChargeStart = 1, ChargeCancel = 2, Release = 3;

HunterDiff status(int key, bool active)
{
    HunterDiff diff;
    diff.buffDebuff[key] = active;
    return diff;
}

class Hunters : public testing::Test, public support::Quest {
protected:
    /// With a weak weapon, against a monster whose attacks the game does not play: the room lands each hit that the
    /// test does not land itself, a moment after its time. Unless the game is to play them as it does in a quest.
    void fight(MasterWeapon weapon = MasterWeapon::Sword, int helpers = 0, bool playsMonster = false)
    {
        server().edit([&](server::api::World& world) {
            auto& hunter = world.player(Model::HunterModel::getInstance()->GetHunterId());
            outfit(world, hunter, {.weaponType = weapon});
        });
        enterBattle(ThreeWavesAndABoss, helpers);
        waitFor(GameLogicState::QuestBattle);

        record(battle.hunterAttackSuccessListener, hits, &Photon::ReceiveHunterAttackSuccessData::motion);
        record(battle.hunterDamageListener, guards, &Photon::ReceiveHunterDamageData::guardResult);
        record(battle.hunterSkillAnimationListener, skillPhases, &Photon::ReceiveHunterSkillAnimation::type);
        record(battle.hunterSkillChargeLevelListener, levels, &Photon::ReceiveHunterSkillChargeLevel::level);
        record(battle.hunterSkillResultListener, skills, &Photon::ReceiveHunterSkillResultData::skillId);
        battle.enemyAttackStartListener = [this, playsMonster,
                                           next = battle.enemyAttackStartListener](const auto& attack) {
            _attack = attack.actionId;
            if (playsMonster)
                next(attack);
        };
    }

    /// Until the monster's next attack, and then until `ahead` frames before its first hit lands, which is when the
    /// room counts the hit that the game reports. Gives its hits that strike.
    std::vector<support::ActionHit> awaitAttack(int ahead = 0)
    {
        _attack.reset();
        waitUntil([this] { return _attack.has_value(); }, "an attack");
        uint32_t monster = 0;
        for (const auto& action : support::battleMasters().monsterSkills) {
            if (Model::BattleMonsterModel::getInstance()->getByMonsterId(int(action.monster_id)))
                monster = action.monster_id;
        }
        const auto hits = support::hitsOf(monster, *_attack);
        if (hits.empty())
            throw std::runtime_error("an attack that strikes nobody");
        frames(std::max(int(std::lround(hits.front().due * 30 / engine::scheduler().getTimeScale())) - ahead, 0));
        return hits;
    }

    /// Until the hunter has guarded each hit of the monster's next attack and has its breath back: what follows has the
    /// rest of that action, the monster's pause and its next wind-up to itself, some seconds, before it strikes again.
    void afterAttack()
    {
        constexpr int ahead = 6;
        const auto hits = awaitAttack(ahead);
        hold("DefenseButton", ahead, [&] {
            for (size_t index = 0; index < hits.size(); ++index) {
                if (index > 0)
                    frames(std::max(int(std::lround((hits[index].due - hits[index - 1].due) * 30 /
                                                    engine::scheduler().getTimeScale())) -
                                        4,
                                    0));
                landHit(true, hits[index].index);
            }
        });
        const auto& stamina = find<engine::LoadingBar>("Stamina_Gauge_Bar");
        waitUntil([&] { return motion() == "wait" && stamina.getPercent() == 100; }, "rest");
    }

    /// The monster's attack hits the player's hunter; `sent` false makes it one that the room never sent.
    void landHit(bool sent = true, int index = 0)
    {
        BattleEvent::EnemyAttackHit.raise(
            {.targets = {OwnPosition}, .actionId = *_attack + (sent ? 0 : 100), .hitIndex = index, .hitMotion = 1});
        frames(4);
    }

    /// Holds the button, and runs `meanwhile` after that many frames of the hold.
    void hold(const std::string& button, int after, const std::function<void()>& meanwhile)
    {
        player().holdAt(drive::windowRectOf(find(button)).center(), [&] {
            frames(after);
            meanwhile();
        });
    }

    void give(const HunterDiff& diff, int position = OwnPosition)
    {
        battle.hunterStatusUpdateListener({position, diff});
    }

    static void changeRecord(int position, const std::function<void(Record&)>& change)
    {
        auto* model = Model::BattleHunterModel::getInstance();
        change(*model->getRefByRoomPositionNo(position));
        model->updateHunterEntityWithDiff(position, {});
    }

    template <class T = engine::Node>
    static T& find(const std::string& path)
    {
        return dynamic_cast<T&>(*drive::findByPath(path).at(0));
    }
    static std::string motion(const std::string& hunter = "Avatar0")
    {
        return find<QuestAvatarView>(hunter).getSSPlayer()->getPlayAnimeName();
    }

    /// Mashes the attack button through one combo, and returns the frames from its first hit to its last.
    int combo(size_t steps)
    {
        hits.clear();
        int elapsed = 0;
        for (int presses = 0; hits.size() < steps && presses < 200; ++presses) {
            if (motion() == "attack_" + std::to_string(steps))
                frames(2);
            else
                press("AttackButton");
            elapsed += hits.empty() ? 0 : 1;
        }
        waitUntil([] { return motion() == "wait"; }, "rest");
        return elapsed;
    }

    BattleManager& battle = *BattleManager::getInstance();
    Numbers hits, guards, skillPhases, levels, skills;

private:
    template <class Echo>
    static void record(std::function<void(const Echo&)>& listener, Numbers& list, int Echo::*member)
    {
        listener = [&list, member, next = listener](const Echo& echo) {
            if (echo.positionNo == OwnPosition)
                list.push_back(echo.*member);
            next(echo);
        };
    }

    std::optional<int> _attack;
};

class EachWeapon : public Hunters, public testing::WithParamInterface<std::pair<MasterWeapon, size_t>> {};

TEST_P(EachWeapon, HitsOnceAStepAtAnySpeedAndFiresItsSkill)
{
    const auto [weapon, steps] = GetParam();
    Numbers everyStep(steps);
    std::iota(everyStep.begin(), everyStep.end(), 1);
    fight(weapon);

    // Each between the monster's attacks, which would make the hunter reel.
    afterAttack();
    const int usualTime = combo(steps);
    EXPECT_EQ(hits, everyStep);

    // Faster, as the developer panel asks of a server in the developer mode: the room keeps each step to the pace
    // that it knows, so the battle's speed is changed for both.
    server().setDeveloperMode(true);
    battle.sendGameSpeedChange(2);
    frames(30);
    afterAttack();
    EXPECT_LT(combo(steps), usualTime);
    EXPECT_EQ(hits, everyStep);
    battle.sendGameSpeedChange(1);
    frames(30);

    afterAttack();
    press("SkillButton", 30);
    waitUntil([this] { return !skills.empty(); }, "the skill");
    play("frames 30");
    EXPECT_EQ(skills.size(), 1u);
    EXPECT_EQ(hits, everyStep);
}

INSTANTIATE_TEST_SUITE_P(Hunters, EachWeapon,
                         testing::Values(std::pair(MasterWeapon::Bow, 5), std::pair(MasterWeapon::Gun, 6),
                                         std::pair(MasterWeapon::Sword, 4), std::pair(MasterWeapon::Magic, 3),
                                         std::pair(MasterWeapon::LongSword, 4), std::pair(MasterWeapon::Orb, 3)),
                         [](const auto& info) { return std::to_string(int(info.param.first)); });

TEST_F(Hunters, ALateGuardIsJustAnEarlyOnePlainAndNoneAFlinch)
{
    using namespace Photon::GuardResult;
    fight();
    awaitAttack(6);
    hold("DefenseButton", 6, [this] { landHit(); });
    play("expect-node text_guard_just");
    awaitAttack(45);
    hold("DefenseButton", 45, [this] { landHit(); });
    play("expect-node text_guard_normal");
    awaitAttack();
    landHit();
    EXPECT_EQ(motion(), "damage");
    EXPECT_EQ(guards, (Numbers{JustGuarded, Guarded, Hit}));
}

// Whichever of the game and the room lands a hit first, the hunter reels for it once, and the presses meanwhile begin
// no step, which the room would refuse for as long as it makes the hunter reel.
TEST_F(Hunters, AHitReelsTheHunterOnceWhetherItsGameOrTheRoomLandsIt)
{
    using namespace Photon::GuardResult;
    fight();
    const auto& figure = *find<QuestAvatarView>("Avatar0").getSSPlayer();
    // The room's landings may be held back, as a slow link would.
    std::vector<Photon::ReceiveHunterDamageData> heldBack;
    bool holdsBack = false;
    const auto land = battle.hunterDamageListener;
    battle.hunterDamageListener = [&](const auto& landing) {
        if (holdsBack && landing.positionNo == OwnPosition)
            heldBack.push_back(landing);
        else
            land(landing);
    };
    const auto reelingAttack = [&](int ahead = 0) {
        for (;;) {
            auto attack = awaitAttack(ahead);
            guards.clear();
            if (attack.front().reels())
                return attack;
        }
    };
    const auto reels = [] { return motion() == "damage" || motion() == "big_damage_all"; };
    const auto restAfter = [&](size_t landings) {
        waitUntil([&] { return guards.size() == landings && motion() == "wait"; }, "the end of the attack");
    };

    // The game plays the hit and reports it: the room's landing of it leaves the reel running.
    auto attack = reelingAttack();
    holdsBack = true;
    landHit(true, attack.front().index);
    holdsBack = false;
    waitUntil([&] { return !heldBack.empty(); }, "the room's landing");
    const float reeled = figure.getPlayingFrame();
    ASSERT_EQ(motion(), "damage");
    ASSERT_GT(reeled, 0);
    for (const auto& landing : std::exchange(heldBack, {}))
        land(landing);
    EXPECT_EQ(guards.front(), Hit);
    EXPECT_EQ(motion(), "damage");
    EXPECT_EQ(figure.getPlayingFrame(), reeled);
    restAfter(attack.size());

    // The game never plays the next: the room lands it, and the hunter reels as the room makes it.
    attack = reelingAttack();
    waitUntil([&] { return !guards.empty(); }, "the room's landing");
    EXPECT_EQ(guards.front(), Hit);
    EXPECT_TRUE(reels()) << motion();
    press("AttackButton");
    frames(4);
    EXPECT_FALSE(motion().starts_with("attack")) << motion();
    // Its game may still play the hit, late: the hunter has reeled for it already.
    const float reeling = figure.getPlayingFrame();
    landHit(true, attack.front().index);
    EXPECT_GT(figure.getPlayingFrame(), reeling);
    restAfter(attack.size());

    // A guard that the room did not see up is none: the room's landing of a plain hit makes the hunter reel.
    attack = reelingAttack(6);
    hold("DefenseButton", 6, [&] {
        holdsBack = true;
        landHit(true, attack.front().index);
        holdsBack = false;
        waitUntil([&] { return !heldBack.empty(); }, "the room's landing");
        EXPECT_EQ(motion(), "guard_2");
        auto landing = std::exchange(heldBack, {}).front();
        EXPECT_NE(landing.guardResult, Hit);
        landing.guardResult = Hit;
        land(landing);
        EXPECT_TRUE(reels()) << motion();
    });
    restAfter(attack.size());

    hits.clear();
    press("AttackButton");
    waitUntil([&] { return !hits.empty(); }, "the step's hit");
    EXPECT_EQ(hits, Numbers{1});
}

TEST_F(Hunters, GuardingEmptiesTheStaminaBarWhichDropsTheGuard)
{
    // The monster's hits meanwhile are guarded as a player's game guards them.
    fight(MasterWeapon::Sword, 0, true);
    const auto& stamina = find<engine::LoadingBar>("Stamina_Gauge_Bar");
    hold("DefenseButton", 30, [&] {
        EXPECT_EQ(motion(), "guard_2");
        waitUntil([&] { return stamina.getPercent() == 0; }, "an empty bar");
        frames(20);
        EXPECT_EQ(motion(), "wait");
        EXPECT_GT(stamina.getPercent(), 0);
    });
}

TEST_F(Hunters, AHeldSkillClimbsAndFiresUnlessItIsDroppedOrHit)
{
    fight();
    press("SkillButton", 5);
    frames(30);
    EXPECT_EQ(std::exchange(skillPhases, {}), (Numbers{ChargeStart, ChargeCancel}));

    awaitAttack(25);
    hold("SkillButton", 25, [this] { landHit(); });
    frames(60);
    EXPECT_EQ(std::exchange(levels, {}), Numbers{1});
    EXPECT_TRUE(skills.empty());

    skillPhases.clear();
    press("SkillButton", 80);
    frames(40);
    EXPECT_EQ(levels, (Numbers{1, 2}));
    EXPECT_EQ(skillPhases, (Numbers{ChargeStart, Release}));
    EXPECT_EQ(skills.size(), 1u);
}

// The next skill's gauge rises over the hunter while the last skill's name still shows there.
TEST_F(Hunters, ASkillsNameStaysClearOfTheGaugeOfTheNext)
{
    fight();
    // Between the monster's attacks, whose hits would break the charge.
    afterAttack();
    press("SkillButton", 80);
    waitUntil([this] { return !skills.empty(); }, "the skill");
    play("wait-text " + Model::SkillsModel::getInstance()->findRow(skills.front())->name);
    hold("SkillButton", 20, [this] {
        ASSERT_TRUE(find("SkillGauge").isVisible());
        play("expect-texts-apart");
    });
}

TEST_F(Hunters, ASealAStunAndABarrierHoldForAsLongAsTheyLast)
{
    fight();
    for (const int key : {BuffDebuff::AttackSeal, BuffDebuff::Stun}) {
        give(status(key, true));
        press("AttackButton");
        frames(40);
        EXPECT_TRUE(hits.empty()) << key;
        give(status(key, false));
        waitUntil([] { return motion() == "wait"; }, "rest");
    }

    // Only the game holds the barrier, so the hit is one that the room never sent: the room would see it taken and cut
    // the step short.
    give(status(BuffDebuff::Barrier, true));
    awaitAttack();
    press("AttackButton");
    landHit(false);
    EXPECT_EQ(motion().substr(0, 6), "attack");
    play("frames 30");
    EXPECT_EQ(hits, Numbers{1});
}

TEST_F(Hunters, BrokenGearTurnsRed)
{
    fight();
    changeRecord(OwnPosition, [](Record& hunter) { hunter.gearData = 0b111110; });
    give({.gearData = 0b000001});
    play("frames 2\nexpect-node text_weaponbreak\nexpect-no-node text_armourbreak");

    const auto* figure = find<QuestAvatarView>("Avatar0").getSSPlayer();
    EXPECT_EQ(figure->getPartSpriteByName("7_weapon1")->getColor(), engine::Color::Red);
    EXPECT_EQ(figure->getPartSpriteByName("34_head")->getColor(), engine::Color::White);
}

TEST_F(Hunters, AHelperFightsFallsAndStaysDownWhateverStrayEventsCome)
{
    fight(MasterWeapon::Sword, 1);
    waitUntil([] { return motion("Avatar1").starts_with("attack"); }, "the helper's attack");
    battle.hunterDamageListener({.positionNo = 1, .actionId = 9999, .hitIndex = -1});
    battle.hunterAttackStartListener({.positionNo = 3, .motion = 1});
    battle.hunterSkillResultListener({.positionNo = 1, .skillId = 9999});

    battle.stopHandleEvent();
    changeRecord(1, [](Record& hunter) { hunter.hp = 0; });
    battle.hunterSkillAnimationListener({.positionNo = 1, .type = Release});
    EXPECT_EQ(motion("Avatar1"), "die");
    play("frames 58\nexpect-no-node Avatar1/Ghost\nframes 3\nexpect-node Avatar1/Ghost");
}

TEST(HunterRules, ABuffThatBeginsAndEndsInOneBurstIsNeverShown)
{
    const HunterDiff merged = AvatarBaseLogic::_convertToOneHunterDiff({status(BuffDebuff::Stun, true),
                                                                        status(BuffDebuff::SpeedUp, true),
                                                                        {.gearData = 1},
                                                                        status(BuffDebuff::Stun, false),
                                                                        status(BuffDebuff::SpeedUp, true),
                                                                        {.gearData = 4}});
    EXPECT_EQ(merged.buffDebuff, (std::map<int, int>{{BuffDebuff::SpeedUp, 1}}));
    EXPECT_EQ(merged.gearData, 5);
}

TEST(HunterRules, SoundsFollowTheSheetsOrderOfElements)
{
    EXPECT_EQ(AvatarsLogic::getSkillSE(Attribution::Wind), SEList(18));
    EXPECT_EQ(AvatarsLogic::getSkillSE(Attribution::None), SEList::None);
    EXPECT_EQ(AvatarsLogic::getBurstAttackSE(Attribution::Water, WeaponType::Gun), SEList(29));
    EXPECT_EQ(AvatarsLogic::getBurstAttackSE(Attribution::Dragon, WeaponType::Orb), SEList(48));
    EXPECT_EQ(AvatarsLogic::getBurstAttackSE(Attribution::Fire, WeaponType::None), SEList::None);
}

} // namespace
