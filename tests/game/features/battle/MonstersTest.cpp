/*
 * Plays monster fights without a room: the tests hand the monster logic the attack orders, health
 * reports and state changes itself, then check motion states, raised events and what appears in
 * the view. Waves have to be registered in QuestDataManager before EnemiesLogic is built, and its
 * update is scheduled on the view, so letting frames pass is what moves a fight on. Each wave must
 * reach BattleReady before its battle state starts. Many expectations count frames, so they hang
 * on the wind-up and strike frames in the monsters' rows.
 */
#include "game/features/battle/logic/EnemiesLogic.h"
#include "game/features/battle/logic/EnemyLogic.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/realtime/BattleModels.h"
#include "game/render/characters/EdgedSkeleton.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/outline/CustomShaders.h"
#include "game/ui/battle/NumberFontPool.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/game/features/battle/Field.h"
#include "tests/support/game/Device.h"
#include "tools/drive/Sight.h"

namespace {

using namespace QVN;
using testing::ElementsAre;
using Motions = EnemyMotionDelegate;
using Phase = EnemiesLogic::State;

constexpr unsigned Wolf = 6, Lizard = 12;
/// After 45 frames of wind-up, two strikes of motion 1, at frames 10 and 34.
constexpr int DoubleStrike = 4;

class Monsters : public Field {
protected:
    Monsters()
    {
        playAs();
        openField();
    }
    // The scheduled update uses enemies through this, so it is taken off the view before enemies
    // goes. The effect manager is shared by the whole process and is reset so that its players
    // don't outlast this view. Field's destructor runs after all this.
    ~Monsters() override
    {
        view->unscheduleAll();
        enemies.reset();
        EnemyEffectViewManager::getInstance()->reset();
    }

    // Registers the waves, builds the logic and brings the first wave into battle. Anything the
    // monster reads while it is being built, such as drops or changed rows, has to be set before
    // this call.
    void meet(const std::vector<Model::Dto::AdventMonsterDto>& waves = {{.id = Wolf, .wave = 1, .bg = "a_1_1"}})
    {
        for (const auto& wave : waves)
            QuestDataManager::getInstance()->setEnemiesDtoData(wave.wave, EnemiesLogic::createEnemyData(wave));
        enemies = std::make_unique<EnemiesLogic>();
        view->schedule("monsters", 0, [this](float dt) { enemies->update(dt); });
        enter();
    }
    // Also called for a later wave, once changeStateBattleNext has chosen it. The battle state is
    // set only after the entry animation has led to BattleReady.
    void enter()
    {
        enemies->playBattleInitAnimation();
        ASSERT_TRUE(runUntil([&] { return enemies->getLogicState() == Phase::BattleReady; }));
        enemies->changeStateBattle();
    }
    // Looked up anew on each call, because the current enemy changes with the wave. It needs meet
    // first.
    EnemyLogic& monster() { return *enemies->getCurrentEnemy(); }

    /// As the room would.
    static void report(const Model::Entity::BattleMonsterEntity& state)
    {
        // The whole state is replaced, so fields that a test leaves out fall back to their
        // defaults: a report without rage also ends a running rage.
        Model::BattleMonsterModel::getInstance()->setMonsterEntity(1, state);
        Model::BattleMonsterModel::getInstance()->updateMonsterEntityWithDiff(1, {});
    }

    /// The states that it goes through, until it is idle.
    std::vector<int> motionsUntilIdle()
    {
        std::vector<int> states{monster().getMotionState()};
        EXPECT_TRUE(runUntil([&] {
            // A state is added only when it differs from the last one, so a hold that repeats
            // itself appears once.
            if (monster().getMotionState() != states.back())
                states.push_back(monster().getMotionState());
            return states.back() == Motions::Wait;
        }));
        return states;
    }
    int framesUntil(const std::function<bool()>& condition)
    {
        // Gives up at 900 frames without failing by itself; the caller's comparison with the
        // expected count has to catch that. A condition that already holds gives 0.
        int passed = 0;
        for (; !condition() && passed < 900; ++passed)
            frames();
        return passed;
    }

    std::unique_ptr<EnemiesLogic> enemies;
};

TEST_F(Monsters, ARecordIsBuiltFromTheMasterRows)
{
    const EnemyDtoData lizard = EnemiesLogic::createEnemyData({.id = Lizard, .wave = 2, .is_boss = 1});
    EXPECT_EQ(lizard.spinePath, "monsters/m_12/monster_12");
    EXPECT_EQ(lizard.attribution, Attribution::Fire);
    EXPECT_EQ(lizard.position.z, 100);
    EXPECT_EQ(lizard.skillIdMap.at(2), 1202u);
    EXPECT_EQ(lizard.effectIdMap.at(Motions::Die), 1601u);
    EXPECT_EQ(lizard.boneIdMap.size(), 3u);
    EXPECT_TRUE(
        lizard.effectFilePath.bishamonEffects[EnemyEffectLayer::HunterFront].contains("monster_effects/m_0/slam_fire"));

    // An id without a row and an unknown boss code still give a usable record: normal kind, no
    // attribution and empty maps.
    const EnemyDtoData unknown = EnemiesLogic::createEnemyData({.id = 9999, .is_boss = 7});
    EXPECT_EQ(unknown.enemyKind, EnemyType::Normal);
    EXPECT_EQ(unknown.attribution, Attribution::None);
    EXPECT_TRUE(unknown.skillIdMap.empty() && unknown.boneIdMap.empty());
}

TEST_F(Monsters, TheMotionQueueBuildsEachPhaseFromTheRowsAndNeverRunsDry)
{
    // Action numbers of the invented monster. FirstFlagged is 4, and the rows of flagged take the
    // numbers from there on.
    enum : unsigned { WindUp = 1, ShortHold, Strikes, FirstFlagged };
    support::Device::apply(Model::TableId::MonsterBones, 1u << 31, R"([
        {"id": 990002, "motion_id": 2, "frames": {"attack": 20, "back": 5}},
        {"id": 990003, "motion_id": 3, "frames": {"wait": 40}},
        {"id": 990004, "motion_id": 4, "frames": {"attack": 30}}])");
    // Hit target and category of a strike decide which of its cues play; a heal on itself plays only the heal.
    const std::vector<std::tuple<int, int, bool, bool>> flagged = {
        {1, 3, false, false}, {1, 1, true, false}, {6, 0, true, false}, {6, 1, false, false},
        {6, 2, false, false}, {6, 3, false, true}, {6, 4, true, false}, {10, 3, true, false}};
    // In the third action the hit with motion 0 adds no step, and the hit with motion 4 names no
    // return, so it leads straight to idle: 2, 302, 4, 0.
    std::string skills = R"([
        {"id": 990101, "motions": {"wait": 20}, "multiple_hits": [{"motion_id": 3}]},
        {"id": 990102, "multiple_hits": [{"motion_id": 2, "attack": 10, "back": 10}, {"motion_id": 0},
                                         {"motion_id": 4, "attack": 60}]})";
    std::map<unsigned, unsigned> actions{{WindUp, 990101}, {ShortHold, 990101}, {Strikes, 990102}};
    for (size_t index = 0; index < flagged.size(); ++index) {
        const auto [target, category, cues, heal] = flagged[index];
        const char* row = R"(, {"id": %zu, "multiple_hits": [{"motion_id": 4, "hit_target": %d, "category": %d}]})";
        skills += engine::format(row, 990200 + index, target, category);
        actions.emplace(FirstFlagged + index, 990200 + index);
    }
    support::Device::apply(Model::TableId::MonsterSkills, 1u << 31, skills + "]");
    // The motion rows are reached through the current wave's record, so wave 9 is registered and
    // made current before the queue plays anything.
    QuestDataManager::getInstance()->setEnemiesDtoData(
        9, {.skillIdMap = actions, .boneIdMap = {{2, 990002}, {3, 990003}, {4, 990004}}});
    QuestDataManager::getInstance()->setCurrentWave(9);

    auto queue = std::make_shared<EnemyMotionDelegate>();
    std::vector<int> started;
    int deaths = 0, waitEnds = 0;
    queue->setSkillMotionMap(actions);
    queue->setAnimationChangedCallback([&](int state) { started.push_back(state); });
    queue->setDeathAnimationEndCallback([&] { ++deaths; });
    // Stands in for the skeleton by reporting the end of each animation itself; no frame passes
    // here. In the states, the hundreds tell the phase and the rest the motion: 103 is the wind-up
    // of motion 3, 203 its hold, 302 the return of motion 2.
    const auto statesAfter = [&](const Motions::EnemyMotionData& first, int ends) {
        std::vector<int> states{first.state};
        while (ends-- > 0)
            states.push_back(queue->spineAnimationEndCallback().state);
        return states;
    };

    EXPECT_THAT(statesAfter(queue->initAnimation(), 1), ElementsAre(0, 0));
    // Entering idle at the start is not announced as a change.
    EXPECT_TRUE(started.empty());
    const auto windUp = queue->playWaitMotion(WindUp, 30, 50, 20, [&] { ++waitEnds; });
    EXPECT_FLOAT_EQ(windUp.timeScale, 0.5f);
    // The hold is filled with whole rounds of 203: 50 frames in rounds of 20 take three, while the
    // 20 of the next call take one.
    EXPECT_THAT(statesAfter(windUp, 4), ElementsAre(103, 203, 203, 203, 0));
    EXPECT_THAT(statesAfter(queue->playWaitMotion(ShortHold, 30, 20, 20, [&] { ++waitEnds; }), 2),
                ElementsAre(103, 203, 0));
    EXPECT_THAT(started, ElementsAre(103, 203, 203, 203, 103, 203));
    // The wait ends on its own clock, whatever replaced the queue meanwhile.
    frames(32);
    EXPECT_EQ(waitEnds, 2);

    const auto strike = queue->playAttackMotion(Strikes);
    // The skill asks for 10 frames of attack where the motion's row has 20, and 10 / 20 gives 0.5.
    EXPECT_FLOAT_EQ(strike.timeScale, 0.5f);
    EXPECT_EQ(queue->getNextMotionState(), 302);
    EXPECT_THAT(statesAfter(strike, 3), ElementsAre(2, 302, 4, 0));
    for (size_t index = 0; index < flagged.size(); ++index) {
        const auto [target, category, cues, heal] = flagged[index];
        SCOPED_TRACE(engine::format("target %d, category %d", target, category));
        const auto motion = queue->playAttackMotion(int(FirstFlagged + index));
        EXPECT_EQ(motion.state, 4);
        EXPECT_EQ(motion.heal, heal);
        for (const bool layer :
             {motion.frontEffects, motion.targetEffects, motion.enemyFrontEffects, motion.enemyBackEffects})
            EXPECT_EQ(layer, cues);
    }

    // The stun loop, 502, goes on for as many ends as are reported; only the call with false leads
    // out through 503 to idle.
    EXPECT_THAT(statesAfter(queue->playStunAnimation(true), 3), ElementsAre(501, 502, 502, 502));
    EXPECT_THAT(statesAfter(queue->playStunAnimation(false), 2), ElementsAre(503, 0, 0));
    EXPECT_THAT(statesAfter(queue->playDamageAnimation(), 2), ElementsAre(401, 0, 0));
    EXPECT_THAT(statesAfter(queue->playDeathMotion(), 2), ElementsAre(601, 1001, 1001));
    // The callback comes with every animation end after the death, here twice, so whoever listens
    // must bear repeats.
    EXPECT_EQ(deaths, 2);

    queue->playWaitMotion(WindUp, 3, 0, 0, [&] { ++waitEnds; });
    // With the queue gone its pending wait must not fire: 5 frames are more than the 3 it had
    // left, and the count stays at 2.
    queue.reset();
    frames(5);
    EXPECT_EQ(waitEnds, 2);
}

TEST_F(Monsters, AnAttackWindsUpHoldsStrikesAndReturns)
{
    meet();
    // The order for action 99 leaves no trace; the motions and both hits below belong to the
    // second order.
    enemies->onReceiveEnemyAttackStart({0}, 99);
    enemies->onReceiveEnemyAttackStart({2, 0}, DoubleStrike);
    EXPECT_THAT(motionsUntilIdle(), ElementsAre(101, 201, 1, 301, 0));
    const auto hits = payloads(BattleEvent::EnemyAttackHit);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_THAT(hits[1].targets, ElementsAre(2, 0));
    // Hits are numbered from 0, so the second carries 1. Its targets keep the order in which the
    // attack named them.
    EXPECT_EQ(hits[1].hitIndex, 1);
    EXPECT_EQ(hits[1].skillId, 604);
    play("frames 1");
}

TEST_F(Monsters, RageDoesNotMoveTheHits)
{
    meet();
    report({.hp = 50, .maxHp = 100, .rage = 1});
    EXPECT_EQ(monster().getConditionState(), EnemyLogic::Condition::Rage);
    enemies->onReceiveEnemyAttackStart({0}, DoubleStrike);
    // The first strike is due at 45 + 10 = 55 frames and the second 34 - 10 = 24 after it, the
    // same as without rage.
    EXPECT_NEAR(framesUntil([&] { return payloads(BattleEvent::EnemyAttackHit).size() == 1; }), 55, 2);
    EXPECT_NEAR(framesUntil([&] { return payloads(BattleEvent::EnemyAttackHit).size() == 2; }), 24, 1);
}

TEST_F(Monsters, OfSeveralConditionsAtOnceTheLastWinsAfterTheOthersCameAndWent)
{
    meet();
    // The stun is entered first and raises its event, then rage takes over as the condition. In
    // the next report the cooldown in turn wins over rage.
    report({.hp = 50, .maxHp = 100, .rage = 1, .stun = 1});
    EXPECT_EQ(monster().getConditionState(), EnemyLogic::Condition::Rage);
    EXPECT_EQ(count(BattleEvent::EnemyStunned), 1);
    report({.hp = 50, .maxHp = 100, .rage = 1, .cooldown = 1});
    EXPECT_EQ(monster().getConditionState(), EnemyLogic::Condition::CoolDown);
    report({.hp = 50, .maxHp = 100});
    EXPECT_EQ(monster().getConditionState(), EnemyLogic::Condition::Normal);
    play("frames 30");
}

TEST_F(Monsters, EitherKindOfStunCancelsThePendingHits)
{
    meet();
    // Two ways to the same stun: the field of the monster's state and buff 2003 in a status
    // update.
    const std::function<void(int)> stuns[] = {
        [](int on) { report({.hp = 50, .maxHp = 100, .stun = on}); },
        [&](int on) {
            enemies->onReceiveMonsterStatusUpdate({.buffDebuff = {{2003, on}}});
        },
    };
    for (const auto& stun : stuns) {
        heard.clear();
        enemies->onReceiveEnemyAttackStart({0}, DoubleStrike);
        // At frame 60 the first hit, due at 55, has landed and the second, due at 79, is still
        // pending. The 150 frames of stun go well past 79, so a hit that wasn't cancelled would
        // show in the count.
        frames(60);
        stun(1);
        frames(150);
        EXPECT_EQ(monster().getMotionState(), Motions::StunLoop);
        stun(0);
        EXPECT_THAT(motionsUntilIdle(), ElementsAre(Motions::StunEnd, Motions::Wait));
        EXPECT_EQ(payloads(BattleEvent::EnemyAttackHit).size(), 1u);
        EXPECT_EQ(count(BattleEvent::EnemyStunned), 1);
    }
    play("frames 1");
}

TEST_F(Monsters, EachHuntersDamageAppearsInItsOwnCorner)
{
    meet();
    BattleEvent::AttackHit.raise({0, 0, {.hp = -111}});
    BattleEvent::SkillHitEnemy.raise({2, 1, false, {.hp = -222}});
    // Neither this hit, with true in its third field, nor the positive 444 after it puts a number
    // on the screen.
    BattleEvent::SkillHitEnemy.raise({1, 0, true, {.hp = -333}});
    BattleEvent::AttackHit.raise({1, 0, {.hp = 444}});

    std::map<std::string, engine::Node*> shown;
    for (engine::Node* number : view->getDamageNumLayer()->getChildren()) {
        if (number->isVisible())
            shown[number->describeText()] = number;
    }
    ASSERT_THAT(shown, ElementsAre(testing::Key("111"), testing::Key("222")));
    // The own hunter, at position 0, gets the larger number, to the right of and below the one for
    // position 2.
    EXPECT_GT(shown["111"]->getPositionX(), shown["222"]->getPositionX());
    EXPECT_LT(shown["111"]->getPositionY(), shown["222"]->getPositionY());
    EXPECT_GT(shown["111"]->getScale(), shown["222"]->getScale());
}

TEST_F(Monsters, TheOwnHuntersHitFlashesTheBodyWhiteForAMomentButNotADyingOne)
{
    meet();
    // Depth first search for the body's skeleton. It is a std::function because the lambda has to
    // call itself by name.
    const std::function<SkeletonNode3D*(engine::Node*)> skeletonIn = [&](engine::Node* node) -> SkeletonNode3D* {
        if (auto* skeleton = dynamic_cast<SkeletonNode3D*>(node))
            return skeleton;
        for (engine::Node* child : node->getChildren())
            if (SkeletonNode3D* found = skeletonIn(child))
                return found;
        return nullptr;
    };
    SkeletonNode3D& body = *skeletonIn(monster().getEnemyView()->node());
    const auto white = [&] { return body.getCustomShaderKey() == CustomShaders::LAYER_FILTER; };
    const auto hit = [](int position) { BattleEvent::AttackHit.raise({position, 0, {.hp = -10}}); };

    hit(1);
    frames(1);
    EXPECT_FALSE(white()) << "only the own hunter's";
    hit(0);
    frames(1);
    EXPECT_TRUE(white());
    EXPECT_GT(body.getOpacity(), 0);
    frames(5);
    EXPECT_FALSE(white());
    EXPECT_EQ(body.getOpacity(), 255);

    hit(0);
    frames(1);
    // Hiding the effects in the middle of a flash must also put back the shader and the full
    // opacity, or the body would keep the look of the flash.
    monster().getEnemyView()->setEnemyEffectUnVisible();
    EXPECT_FALSE(white()) << "cut short";
    EXPECT_EQ(body.getOpacity(), 255);

    // Once the death animation runs, even the own hunter's hit starts no flash.
    monster().getEnemyView()->playDeadAnimation({});
    hit(0);
    frames(1);
    EXPECT_FALSE(white());
}

TEST_F(Monsters, EvenAHugeHitStaysInTheWindow)
{
    meet();
    for (int position = 0; position < 4; ++position)
        BattleEvent::AttackHit.raise({position, 0, {.hp = -123456}});
    frames(20);
    const auto digits = drive::findByPath("m_pDamageNumLayer/DamageNumberFont/Sprite");
    // Four hunters with six digits each. The bounds below allow one unit beyond a window 640 wide.
    ASSERT_GE(digits.size(), 4 * 6u);
    for (const engine::Node* digit : digits) {
        EXPECT_GE(drive::windowRectOf(*digit).minX(), -1);
        EXPECT_LE(drive::windowRectOf(*digit).maxX(), 641);
    }
}

TEST_F(Monsters, CuesPlayOnEveryLayerAtTheirFrameButNotAfterAStun)
{
    constexpr int QuickStrike = 1, WindUpFrames = 45, CueFrame = 12;
    const std::string effect = "monster_effects/m_0/slam_fire";
    // One cue at frame 12 that plays the same effect on every layer and also flashes, so a single
    // attack shows which layers respond.
    Model::Dto::MonsterEffectEffectDto cues{.event = CueFrame, .flash = {{.alpha = 50, .frame = 1, .r = 255}}};
    for (int layer = 0; layer < EnemyEffectLayer::Count; ++layer)
        cues.play.push_back(
            {.layer = layer, .type = 2, .anime_name = effect, .size = 1, .pos_type = 2, .bone_name = "rage_bone"});
    const unsigned rowId = EnemiesLogic::createEnemyData({.id = Wolf}).effectIdMap.at(QuickStrike);
    // The table hands out const rows, and the cast lets the test swap the wolf's own cues for this
    // one. It happens before meet builds the monster.
    const_cast<Model::Dto::MonsterEffectDto*>(Model::MonsterEffectsModel::getInstance()->findRow(rowId))->effects = {
        cues};

    auto& shared = *EnemyEffectViewManager::getInstance();
    // Both hunters get a player, so that the one who isn't a target can be seen to stay idle.
    for (const int position : {0, 1})
        shared.setAvatarFrontBishamon(
            position, std::make_shared<BishamonEffectPlayer>("EffectLayer", view->getFrontEffectLayer()));
    shared.setAvatarPosition(1, {200, 500});
    meet();
    // A player counts as busy when it has no free node left for the effect. The order is front,
    // hunter 0, hunter 1, enemy front, enemy back.
    const auto playing = [&] {
        std::vector<bool> busy;
        for (const auto& player :
             {shared.getFrontBishamonEffectPlayer(), shared.getAvatarFrontBishamonEffectPlayers().at(0),
              shared.getAvatarFrontBishamonEffectPlayers().at(1), shared.getEnemyFrontBishamonEffectPlayer(),
              shared.getEnemyBackBishamonEffectPlayer()})
            busy.push_back(!player->findPlayableNode(effect));
        return busy;
    };

    enemies->onReceiveEnemyAttackStart({1}, QuickStrike);
    // 45 + 12 - 3 = 54 frames, just short of the cue. The stun comes now, and the ten frames after
    // it pass the moment at which the cue would have played.
    frames(WindUpFrames + CueFrame - 3);
    report({.hp = 50, .maxHp = 100, .stun = 1});
    frames(10);
    EXPECT_THAT(playing(), testing::Each(false));
    EXPECT_EQ(view->getFrontEffectLayer()->getOpacity(), 0);

    report({.hp = 50, .maxHp = 100});
    enemies->onReceiveEnemyAttackStart({1}, QuickStrike);
    // The vector of bool gives out a proxy into a temporary; the cast copies the value while that
    // vector still exists.
    EXPECT_NEAR(framesUntil([&] { return bool(playing().front()); }), WindUpFrames + CueFrame, 3);
    EXPECT_THAT(playing(), ElementsAre(true, false, true, true, true));
    play("frames 10");
    EXPECT_GT(view->getFrontEffectLayer()->getOpacity(), 0);
}

TEST_F(Monsters, EveryBuffWithALookOfItsOwnFindsItsEffect)
{
    meet();
    // No frame passes between the two rounds, so each buff is taken off again before the view has
    // moved on.
    for (const int on : {1, 0})
        enemies->onReceiveMonsterStatusUpdate(
            {.buffDebuff = {{5, on}, {1005, on}, {1006, on}, {2002, on}, {2004, on}}});
    report({.hp = 50, .maxHp = 100, .cooldown = 1});
    play("frames 60");
}

TEST_F(Monsters, AKillingBurstIsShownBeforeTheDeathWhichNothingUndoes)
{
    meet();
    // While the burst is shown, a report of zero health is held back: the bar stays and no death
    // is raised. Leaving the burst lets the monster die.
    enemies->changeStateBattleBurst();
    report({.hp = 0, .maxHp = 100});
    frames(5);
    EXPECT_TRUE(onGauge("Bar_Hp")->isVisible());
    EXPECT_TRUE(payloads(BattleEvent::EnemyDied).empty());
    enemies->changeStateBattleFromBurst();
    frames(2);
    EXPECT_EQ(monster().getMotionState(), Motions::Die);

    // None of these calls may pull the dying monster into another motion or raise its death a
    // second time.
    enemies->playBurstStart();
    enemies->changeStateBattleBurst();
    BattleEvent::EnemyDamageMotion.raise();
    enemies->changeStateBattle();
    enemies->changeStateBattleEnd();
    EXPECT_TRUE(runUntil([&] { return enemies->getLogicState() == Phase::BattleEndComplete; }));
    EXPECT_EQ(payloads(BattleEvent::EnemyDied).size(), 1u);
}

TEST_F(Monsters, DropsPastTheTenthStillWaitAtTheMonstersFeet)
{
    // Set before meet so that the wave finds its drops. The last number is the amount, twelve of
    // one item.
    Model::QuestBattleContext::Get()->setDrops({{.wave = 1, .drops = {{1, 1, 12}}}});
    meet();
    const engine::Vec2 feet = monster().getEnemyView()->getBottomPosition();
    int items = 0;
    for (const engine::Node* child : view->getBackEffectLayer()->getChildren()) {
        // The layer holds other nodes too; the dropped items are told apart as sprites at a scale
        // of 0.4.
        if (!dynamic_cast<const engine::Sprite*>(child) || child->getScale() != 0.4f)
            continue;
        ++items;
        EXPECT_LE(std::abs(child->getPositionX() - feet.x), 70);
        EXPECT_LE(std::abs(child->getPositionY() - feet.y), 40);
    }
    EXPECT_EQ(items, 12);
}

TEST_F(Monsters, ABossDiesInSlowMotionAndItsDropsReachTheCounter)
{
    Model::QuestBattleContext::Get()->setDrops({{.wave = 5, .drops = {{1, 1, 3}, {2, 1, 1}}}});
    // Waves are fought by number, not in the order given: the wolf of wave 2 comes first, without
    // slow motion or drops, and the boss of wave 5 second.
    meet({{.id = Lizard, .wave = 5, .is_boss = 2, .bg = "a_1_1"}, {.id = Wolf, .wave = 2, .bg = "a_1_1"}});
    const auto defeat = [&] {
        report({.hp = 0, .maxHp = 100});
        enemies->changeStateBattleEnd();
        // The two frames let the slow motion begin. Without them the time scale would still be 1
        // and the count would end at 0 even for the boss.
        const int slowFrames = (frames(2), framesUntil([] { return engine::scheduler().getTimeScale() == 1; }));
        EXPECT_TRUE(runUntil([&] { return enemies->getLogicState() == Phase::BattleEndComplete; }));
        return slowFrames;
    };
    EXPECT_EQ(defeat(), 0);
    EXPECT_EQ(onGauge("Text_ItemCount")->describeText(), "0");

    // The argument counts the waves instead of naming their number. There is no third one, so this
    // call does nothing, and the 2 that follows brings wave 5.
    enemies->changeStateBattleNext(3);
    enemies->changeStateBattleNext(2);
    play("wait-text vizazu");
    enter();
    EXPECT_NEAR(defeat(), 90, 8);
    // The counter goes by entries, not pieces: three of one item and one of another make 2.
    EXPECT_EQ(onGauge("Text_ItemCount")->describeText(), "2");
    play("frames 1");
}

} // namespace
