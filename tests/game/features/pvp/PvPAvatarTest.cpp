/*
 * Plays both duel avatars, the own hunter's and the opponent's, with their real motions, effects
 * and number fonts, and checks what they show and report. The first fixture puts them on bare
 * layers of an empty scene; the second uses the duel's own scene, seeded accounts and camera. In
 * both, an avatar's weapon delegate picks a motion name, playAnimation() plays it, and the
 * play-end callback asks the delegate for the next one. Time passes only as the tests run frames,
 * so most checks wait on a condition or step a known number of frames. The effect manager is a
 * single shared instance, which each fixture creates and destroys.
 */
#include "game/features/pvp/PvPAvatar.h"
#include "game/base/nodes/ScreenAnchors.h"
#include "game/features/battle/weapons/BaseWeaponDelegate.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/features/pvp/PvPAvatarGauge.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPTelops.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/render/effects/EffectManager.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/ui/battle/NumberFontPool.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::PvP;
using QVN::WeaponType;
using testing::ElementsAre;
using Act = PvPEventAct;

constexpr WeaponType Weapons[] = {
    WeaponType::Bow, WeaponType::Gun, WeaponType::Sword, WeaponType::Magic, WeaponType::DoubleHandSword,
    WeaponType::Orb};

/// Notes what reaches the duel's machine and the frame callbacks.
class OwnAvatar : public PvPPlayerAvatar {
public:
    using PvPPlayerAvatar::PvPPlayerAvatar;

    // Notes the name and still passes the call on, so the avatar reacts to its frames as usual.
    void frameActionCallback(int state, MotionType family, const std::string& effectName) override
    {
        frameKinds.push_back(effectName);
        PvPPlayerAvatar::frameActionCallback(state, family, effectName);
    }

    std::vector<Act> events;
    std::vector<std::string> frameKinds;

protected:
    // Keeps the event here instead of handing it to the base class, so a test can compare the
    // exact sequence.
    void dispatchEvent(Act act) override { events.push_back(act); }
};

class PvPAvatarView : public testing::Test {
protected:
    // The effect list has to exist before a parent layer is set for it by name, and the effects
    // node before it is handed over as that layer.
    PvPAvatarView()
    {
        game.playAs();
        QVN::BishamonEffectManager::createInstance();
        QVN::BishamonEffectManager::createEffectList("EffectLayer");
        scene = engine::Scene::create();
        for (engine::Node** layer : {&avatars, &front, &numbers, &effects}) {
            *layer = engine::Node::create();
            scene->addChild(*layer);
        }
        QVN::BishamonEffectManager::setParentLayer("EffectLayer", effects, 1);
        game.show(scene);
    }
    // The manager outlives a single test unless it is destroyed here, and it refers to a layer of
    // this test's scene.
    ~PvPAvatarView() override { QVN::BishamonEffectManager::destroyInstance(); }
    /// Every motion, picture and effect that the avatars asked for is there.
    void TearDown() override
    {
        // Takes the misses collected during the test and lists them by kind and name, so a failure
        // says which asset was asked for in vain.
        std::vector<std::string> missing;
        for (const engine::Miss& miss : engine::takeMisses())
            missing.push_back(miss.kind + " " + miss.name);
        EXPECT_THAT(missing, testing::IsEmpty());
    }

    // The skill id 7 comes back in the test of the opponent's callbacks, so the two have to change
    // together.
    static PvPAvatarData dataFor(WeaponType weapon)
    {
        PvPAvatarData data;
        data.weaponType = weapon;
        data.name = "ハンター";
        data.skillId = 7;
        data.skillHitCategories = {QVN::SkillCategory::Attack};
        return data;
    }

    /// Motions end as the own controller ends them.
    template <class Avatar>
    Avatar* add(WeaponType weapon)
    {
        // OwnAvatar declares no create() of its own, so it is made and initialised by hand. A
        // failed init() gives null, as a failed create() does for the other classes, and the
        // caller has to check for it.
        Avatar* avatar = nullptr;
        if constexpr (std::is_same_v<Avatar, OwnAvatar>) {
            avatar = engine::make<OwnAvatar>(dataFor(weapon));
            if (!avatar->init(front, numbers, effects))
                return nullptr;
        } else {
            avatar = Avatar::create(dataFor(weapon), front, numbers, effects);
        }
        if (!avatar)
            return nullptr;
        avatars->addChild(avatar);
        avatar->scheduleUpdate();
        // This is what chains the motions: when one ends, the delegate names the next and it is
        // played. Without it an attack would not lead back to rest, nor a raised guard to Guard2.
        // The avatar is captured as a bare pointer, so the callback must not run after the avatar
        // is gone.
        avatar->setPlayEndCallback(
            [avatar](ss::Player*) { avatar->playAnimation(avatar->getWeaponDelegate()->ssAnimationEndCallback(100)); });
        return avatar;
    }

    static void attack(PvPAvatarBase* avatar)
    {
        avatar->playAnimation(avatar->getWeaponDelegate()->attackButtonOnTouchBegan(avatar->getRemainingTime(), 100));
    }

    /// The fonts of that kind on the number layer that are animating.
    template <class Font>
    long playingNumbers() const
    {
        // Children of another type give null in the cast and are not counted, so damage and
        // healing numbers can share the layer.
        return std::ranges::count_if(numbers->getChildren(), [](engine::Node* child) {
            auto* font = dynamic_cast<Font*>(child);
            return font && font->isPlaying();
        });
    }

    support::Game game;
    engine::Scene* scene = nullptr;
    engine::Node *avatars = nullptr, *front = nullptr, *numbers = nullptr, *effects = nullptr;
};

TEST_F(PvPAvatarView, EveryWeaponMakesBothAvatarsAndANonWeaponNone)
{
    // Both classes are tried with each weapon in the list, since the own hunter and the opponent
    // differ in side, position and flip.
    for (const WeaponType weapon : Weapons) {
        SCOPED_TRACE(int(weapon));
        PvPPlayerAvatar* own = add<PvPPlayerAvatar>(weapon);
        PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(weapon);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(own->isFlippedX());
        EXPECT_TRUE(enemy->isFlippedX());
        EXPECT_EQ(own->getPosition3D(), DConstants::Avatar::PLAYER_POSITION);
        EXPECT_EQ(enemy->getPosition3D(), DConstants::Avatar::ENEMY_POSITION);
        EXPECT_TRUE(own->getWeaponDelegate()->isBattleActive);
        EXPECT_NE(own->getSkillGauge(), nullptr);
        game.frames(2);
        // Clears the figures and their front parts, so the next weapon starts without those of the
        // last.
        avatars->removeAllChildren();
        front->removeAllChildren();
    }
    EXPECT_EQ(add<PvPPlayerAvatar>(WeaponType::None), nullptr);
    // 17 is not among the listed weapons; such a value must give null just as None does.
    EXPECT_EQ(add<PvPEnemyAvatar>(static_cast<WeaponType>(17)), nullptr);
}

TEST_F(PvPAvatarView, TheOwnHuntersMotionsOfEachWeaponReachTheMachine)
{
    for (const WeaponType weapon : Weapons) {
        SCOPED_TRACE(int(weapon));
        OwnAvatar* own = add<OwnAvatar>(weapon);
        ASSERT_NE(own, nullptr);
        QVN::BaseWeaponDelegate& delegate = *own->getWeaponDelegate();

        attack(own);
        // Waits for three events, while the check below compares the whole list, so an extra or
        // misplaced event fails too.
        ASSERT_TRUE(game.runUntil([&] { return own->events.size() >= 3; }));
        // The step starts, lands with a two-frame hold, and its end leads back to rest.
        EXPECT_THAT(own->events, ElementsAre(Act::AttackMotion, Act::AttackLanded, Act::BackToWaiting));
        // Frames with an empty name and frames with an effect's path both come through the
        // callback; the sound kind must not.
        EXPECT_THAT(own->frameKinds, testing::Contains(""));
        EXPECT_THAT(own->frameKinds, testing::Contains(testing::StartsWith("effect/motion_")));
        EXPECT_THAT(own->frameKinds, testing::Not(testing::Contains(QVN::WeaponDelegate::SoundKind)));

        using namespace QVN::AvatarMotionState;
        /// The delegate tells of its new state as it chooses the motion.
        const auto eventsOf = [&](const std::function<std::string()>& choose) {
            // Cleared before choose() runs, because the delegate may raise its event inside that
            // call. The list is returned by value, so later motions don't change a result.
            own->events.clear();
            own->playAnimation(choose());
            return own->events;
        };
        // Each case starts from the rest motion. Whatever reset() raises here is dropped when
        // eventsOf() clears the list.
        own->playAnimation(delegate.reset());
        EXPECT_THAT(eventsOf([&] { return delegate.guardButtonOnTouchBegan(100); }), ElementsAre(Act::GuardMotion));
        // The guard must have reached its held state before it is let go, or the release would be
        // tested on the raising motion instead.
        ASSERT_TRUE(game.runUntil([&] { return delegate.getCurrentState() == Guard2; }));
        // Let go, the guard is lowered as the held motion ends.
        EXPECT_THAT(eventsOf([&] { return delegate.guardButtonOnTouchEnded(); }), testing::IsEmpty());
        // The release itself left the list empty, so the first event to arrive now belongs to the
        // end of the held motion.
        ASSERT_TRUE(game.runUntil([&] { return !own->events.empty(); }));
        EXPECT_THAT(own->events, ElementsAre(Act::GuardMotionEnded));
        own->playAnimation(delegate.reset());
        EXPECT_THAT(eventsOf([&] { return delegate.skillButtonOnTouchBegan(100); }), ElementsAre(Act::ChargeMotion));
        own->playAnimation(delegate.reset());
        EXPECT_THAT(eventsOf([&] { return delegate.playStunAnimation(true); }), ElementsAre(Act::Hit));
        own->playAnimation(delegate.reset());
        EXPECT_THAT(eventsOf([&] { return delegate.playPvPDamageMotion(); }), ElementsAre(Act::Hit));

        avatars->removeAllChildren();
        front->removeAllChildren();
    }
}

TEST_F(PvPAvatarView, AHitHoldsTheOwnFigureForTwoFrames)
{
    OwnAvatar* own = add<OwnAvatar>(WeaponType::Sword);
    ASSERT_NE(own, nullptr);
    attack(own);
    // Stops at the landing while it is still the newest event, which is when the hold has just
    // begun.
    ASSERT_TRUE(game.runUntil([&] { return !own->events.empty() && own->events.back() == Act::AttackLanded; }));
    EXPECT_TRUE(own->getSSPlayer()->isAnimePaused());
    // One frame more than the two-frame hold, so the motion must be running again.
    game.frames(3);
    EXPECT_FALSE(own->getSSPlayer()->isAnimePaused());
}

TEST_F(PvPAvatarView, TheSwingsEffectFacesTheHuntersOuterSide)
{
    PvPPlayerAvatar* own = add<PvPPlayerAvatar>(WeaponType::Sword);
    PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(WeaponType::Magic);
    ASSERT_TRUE(own && enemy);
    attack(own);
    attack(enemy);
    QVN::BishamonEffectNode *swing = nullptr, *spell = nullptr;
    ASSERT_TRUE(game.runUntil([&] {
        // The two effects may appear on different frames, so each pointer is kept once found and
        // the wait ends when both are known. The unflipped own hunter uses the name ending in
        // right, the flipped opponent the one ending in left.
        swing = swing ? swing : own->getAvatarEffectPlayer().findPlayingNode("effect/motion_sword_1_right");
        spell = spell ? spell : enemy->getAvatarEffectPlayer().findPlayingNode("effect/motion_magic_01_left");
        return swing && spell;
    }));
    EXPECT_FLOAT_EQ(swing->getScale(), 1.6f);
    EXPECT_FLOAT_EQ(spell->getScale(), 1.44f);
    // The effect runs at the motion's speed, so that the two stay in step.
    EXPECT_FLOAT_EQ(swing->getPlaybackRate(), own->getMotionSpeed());
    EXPECT_FALSE(own->getAvatarEffectPlayer().findPlayingNode("effect/motion_sword_1_left"));
}

TEST_F(PvPAvatarView, AMagicGuardHoldsItsShieldUntilItIsLowered)
{
    PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(WeaponType::Magic);
    ASSERT_NE(enemy, nullptr);
    QVN::BaseWeaponDelegate& delegate = *enemy->getWeaponDelegate();
    QVN::BishamonEffectPlayer& effects = enemy->getAvatarEffectPlayer();
    enemy->playAnimation(delegate.guardButtonOnTouchBegan(100));
    EXPECT_TRUE(effects.findPlayingNode("effect/guard_magic"));
    // The shield is looked for again in the held state: it has to last beyond the motion that
    // raised it.
    ASSERT_TRUE(game.runUntil([&] { return delegate.getCurrentState() == QVN::AvatarMotionState::Guard2; }));
    EXPECT_TRUE(effects.findPlayingNode("effect/guard_magic"));
    // The motion name returned here is not played. The change to Guard3 comes when the running
    // motion ends and the play-end callback asks the delegate again.
    delegate.guardButtonOnTouchEnded();
    ASSERT_TRUE(game.runUntil([&] { return delegate.getCurrentState() == QVN::AvatarMotionState::Guard3; }));
    EXPECT_FALSE(effects.findPlayingNode("effect/guard_magic"));
    EXPECT_TRUE(effects.findPlayingNode("effect/guard_magic_end"));
    // Dying cuts off the guard's closing effect instead of letting it play out.
    enemy->playDeadAnimation();
    EXPECT_FALSE(effects.findPlayingNode("effect/guard_magic_end"));
}

TEST_F(PvPAvatarView, TheOpponentsHitsReachItsCallbacksOnlyWhenSet)
{
    PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(WeaponType::Gun);
    ASSERT_NE(enemy, nullptr);
    enemy->onAttackSuccess(1); // none set: nothing happens
    enemy->onSkillSuccess(74);

    std::vector<int> attacks;
    std::vector<std::array<int, 3>> skills;
    enemy->setAttackSuccessCallback([&](int state) { attacks.push_back(state); });
    enemy->setSkillSuccessCallback([&](int state, int skill, int level) { skills.push_back({state, skill, level}); });
    attack(enemy);
    ASSERT_TRUE(game.runUntil([&] { return !attacks.empty(); }));
    EXPECT_THAT(attacks, ElementsAre(QVN::AvatarMotionState::Attack1));

    // Sets the charge level that the skill callback must report. The expected triple is the state
    // passed in, skill 7 from dataFor() and level 3 from this call.
    enemy->showSkillEffect(3);
    enemy->onSkillSuccess(QVN::AvatarMotionState::SkillAttack);
    EXPECT_THAT(skills, ElementsAre(std::array{int(QVN::AvatarMotionState::SkillAttack), 7, 3}));
}

TEST_F(PvPAvatarView, AnEmptyMotionNameLeavesTheMotionAndItsSpeed)
{
    PvPPlayerAvatar* own = add<PvPPlayerAvatar>(WeaponType::Bow);
    ASSERT_NE(own, nullptr);
    attack(own);
    // Lets the attack run a little, so that a restart or a changed speed would show in the values
    // noted below.
    game.frames(2);
    const std::string motion = own->getSSPlayer()->getPlayAnimeName();
    const int frame = own->getPlayingFrameNo();
    const float speed = own->getSpeed();
    own->playAnimation("");
    EXPECT_EQ(own->getSSPlayer()->getPlayAnimeName(), motion);
    EXPECT_EQ(own->getPlayingFrameNo(), frame);
    EXPECT_EQ(own->getSpeed(), speed);
    EXPECT_EQ(own->getMotionSpeed(), speed);
}

TEST_F(PvPAvatarView, ChargeLevelsShowTheirAuraAndHandOverFromTheLastOne)
{
    PvPPlayerAvatar* own = add<PvPPlayerAvatar>(WeaponType::Orb);
    ASSERT_NE(own, nullptr);
    QVN::BishamonEffectPlayer& aura = own->getAvatarEffectPlayer();
    const auto playing = [&](const char* number) {
        return aura.findPlayingNode(std::string("effect/skillcharge0") + number) != nullptr;
    };
    // One call of showSkillEffect(): the level passed, the number of the aura it shows, the aura
    // shown by the step before, and whether that one has to stop.
    struct Step {
        int level;
        const char* shown;
        const char* previous;
        bool previousStops;
    };
    // The aura's number is the level plus one, up to 5: level 0 shows 1 and level 3 shows 4, while
    // levels 4, 5 and 9 all show 5. Level 2 is skipped on purpose of the table, so the step to
    // level 3 takes over from aura 2. In the last two steps the aura is its own predecessor and
    // must go on playing.
    for (const Step& step : {Step{0, "1", nullptr, false}, Step{1, "2", "1", true}, Step{3, "4", "2", true},
                             Step{4, "5", "4", true}, Step{5, "5", "5", false}, Step{9, "5", "5", false}}) {
        SCOPED_TRACE(step.level);
        own->showSkillEffect(step.level);
        EXPECT_EQ(own->getChargeEffectName(), std::string("effect/skillcharge0") + step.shown);
        // The level is kept as passed, 9 included; the limit of 5 applies to the effect's name
        // alone.
        EXPECT_EQ(own->getSkillChargeLevel(), step.level);
        // Checked before any frame has run: the new aura starts at once, and the old one is given
        // a moment to go.
        EXPECT_TRUE(playing(step.shown));
        game.frames(4); // past 0.1 s
        if (step.previous) {
            // At level 1 aura 1 must have stopped, so false is expected; at level 5 the previous
            // aura is the shown one, so true is expected.
            EXPECT_EQ(playing(step.previous), !step.previousStops || step.previous == std::string(step.shown));
        }
        EXPECT_TRUE(playing(step.shown));
    }
    own->stopSkillEffect();
    // All five are looked for, so an aura left over from an earlier level would be noticed too.
    for (const char* number : {"1", "2", "3", "4", "5"})
        EXPECT_FALSE(playing(number)) << number;
    EXPECT_EQ(own->getChargeEffectName(), "");
}

TEST_F(PvPAvatarView, NumbersPopUntilTheirPoolIsBusy)
{
    PvPPlayerAvatar* own = add<PvPPlayerAvatar>(WeaponType::Sword);
    ASSERT_NE(own, nullptr);
    // One hit more than the thirty numbers that can play at a time. The last one must neither fail
    // nor raise the count.
    for (int hit = 0; hit < 31; ++hit)
        own->showDamageNum(100 + hit, hit % 2);
    EXPECT_EQ(playingNumbers<QVN::DamageNumberFont>(), 30);
    // Healing numbers don't share the limit of the damage numbers: this one plays while those are
    // all busy.
    own->showHealingNum(250);
    EXPECT_EQ(playingNumbers<QVN::NumberFont>(), 1);
    ASSERT_TRUE(game.runUntil([&] { return playingNumbers<QVN::DamageNumberFont>() == 0; }));
    // A finished number is free again, so the limit is on numbers playing at once and not on hits
    // in a duel.
    own->showDamageNum(5, 0);
    EXPECT_EQ(playingNumbers<QVN::DamageNumberFont>(), 1);
}

TEST_F(PvPAvatarView, GuardAndStunMarksSpringUpAndGo)
{
    PvPPlayerAvatar* own = add<PvPPlayerAvatar>(WeaponType::Sword);
    ASSERT_NE(own, nullptr);
    // A mark may hang on the figure or on the number layer, so both are searched, the figure
    // first.
    const auto text = [&](const char* name) {
        const std::string file = std::string(name) + ".png";
        return own->getChildByName(file) ? own->getChildByName(file) : numbers->getChildByName(file);
    };
    // All three are started together, so none of them may replace or hide another.
    own->playNormalGuard();
    own->playJustGuard();
    own->stunEffect(true);
    game.frames(1);
    for (const char* name : {"text_guard_normal", "text_guard_just", "text_guard_stun"})
        EXPECT_TRUE(text(name)->isVisible()) << name;
    EXPECT_TRUE(own->getEffectPlayer().findPlayingNode("effect/stan_aveter"));
    game.frames(30);
    for (const char* name : {"text_guard_normal", "text_guard_just", "text_guard_stun"}) {
        EXPECT_FALSE(text(name)->isVisible()) << name;
        EXPECT_FLOAT_EQ(text(name)->getScale(), 0.8f) << name;
    }
    EXPECT_TRUE(own->getEffectPlayer().findPlayingNode("effect/stan_aveter")) << "lasts while stunned";
    own->stunEffect(false);
    EXPECT_FALSE(own->getEffectPlayer().findPlayingNode("effect/stan_aveter"));
    // These two marks were not asked for in this test: they exist from the start and have to stay
    // hidden.
    for (const char* name : {"text_weaponbreak", "text_armourbreak"})
        EXPECT_FALSE(text(name)->isVisible()) << name;
}

TEST_F(PvPAvatarView, OnlyAVoiceMessageWithItsPhrasePopsTheBalloon)
{
    PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(WeaponType::Gun);
    ASSERT_NE(enemy, nullptr);
    using Message = QVN::Model::Dto::PhotonMessageDto;
    Message text;
    text.type = Message::Normal;
    text.message = "よろしく";
    // Has the voice type but no voice content, while the first message has content of the wrong
    // type. Either one alone must not open the balloon.
    Message silent;
    silent.type = Message::Voice;
    for (const Message& message : {text, silent}) {
        enemy->showChatMessage(message);
        EXPECT_FALSE(enemy->getChatBalloon()->isVisible());
    }
    Message voice;
    voice.type = Message::Voice;
    voice.voice = Message::VoiceDto{.voiceId = 1, .phraseId = 2};
    enemy->showChatMessage(voice);
    EXPECT_TRUE(enemy->getChatBalloon()->isVisible());
}

TEST_F(PvPAvatarView, AFallenHunterBecomesAGhostTwoSecondsLaterForGood)
{
    PvPEnemyAvatar* enemy = add<PvPEnemyAvatar>(WeaponType::DoubleHandSword);
    ASSERT_NE(enemy, nullptr);
    enemy->playDeadAnimation();
    EXPECT_EQ(enemy->getWeaponDelegate()->getCurrentState(), QVN::AvatarMotionState::Die);
    // 30 frames fall short of the two seconds, and together with the 40 below they are past them.
    game.frames(30);
    EXPECT_FALSE(enemy->isGhostShown());
    game.frames(40);
    EXPECT_TRUE(enemy->isGhostShown());
    EXPECT_FALSE(enemy->getSSPlayer()->isVisible());
    // A later motion must not bring the living figure back once the ghost is shown.
    enemy->playWinAnimation();
    game.frames(10);
    EXPECT_TRUE(enemy->isGhostShown());
}

/// Both hunters of the seeded accounts in the duel's own scene, after the camera's run.
class PvPAvatarArena : public testing::Test, public support::Game {
protected:
    PvPAvatarArena()
    {
        // The own hunter is that of the account played here, so the test can take its id from
        // HunterModel.
        playAs("veteran");
        QVN::BishamonEffectManager::createInstance();
        scene = PvPBattleScene::createScene();
        show(scene);
        scene->startBattle();
        QVN::BishamonEffectManager::createEffectList("EffectLayer");
        // The effect layer belongs to the scene, so the scene has to be made before the manager
        // can be given it.
        QVN::BishamonEffectManager::setParentLayer("EffectLayer", scene->getLayer(PvPBattleScene::EffectLayer), 1);
        scene->initCamera();
    }
    ~PvPAvatarArena() override { QVN::BishamonEffectManager::destroyInstance(); }

    QVN::Model::Dto::HunterLiteDto summaryOf(int hunterId)
    {
        std::optional<QVN::Model::Dto::HunterLiteDto> summary;
        // The answer comes in a later frame, so the frames below are run until it is there. The
        // failure callback does nothing: a failed fetch shows as a wait that runs out, and that
        // throws.
        QVN::Model::HunterContext::getInstance()->fetchHunterDto(
            hunterId, [&](const auto& fetched) { summary = fetched; }, [](const auto&) {});
        if (!runUntil([&] { return summary.has_value(); }))
            throw std::runtime_error("no summary");
        return *summary;
    }

    // Builds the avatar from fetched hunter data instead of dataFor(), and throws rather than
    // returning null, so callers can use the pointer without a check.
    template <class Avatar>
    Avatar* add(int hunterId, bool isEnemy)
    {
        const PvPAvatarData data = GameManager::createAvatarData(summaryOf(hunterId), !isEnemy);
        Avatar* avatar =
            Avatar::create(data, scene->getLayer(PvPBattleScene::FrontPartsLayer),
                           scene->getLayer(PvPBattleScene::NumberLayer), scene->getLayer(PvPBattleScene::EffectLayer));
        if (!avatar)
            throw std::runtime_error("no avatar");
        // The own figure has the higher order and is drawn over the opponent where they overlap.
        scene->getLayer(PvPBattleScene::AvatarLayer)->addChild(avatar, isEnemy ? 0 : 1);
        avatar->scheduleUpdate();
        avatar->setPlayEndCallback(
            [avatar](ss::Player*) { avatar->playAnimation(avatar->getWeaponDelegate()->ssAnimationEndCallback(100)); });
        avatar->setHp(1000, 1000);
        return avatar;
    }

    PvPBattleScene* scene = nullptr;
};

TEST_F(PvPAvatarArena, BothHuntersIdleAttackGuardFallStunnedAndOneBecomesAGhost)
{
    auto* own = add<PvPPlayerAvatar>(int(QVN::Model::HunterModel::getInstance()->GetHunterId()), false);
    auto* enemy = add<PvPEnemyAvatar>(int(server().account("partner").hunterId), true);
    bool ran = false;
    // Set before the camera starts, so the end of its run cannot be missed.
    scene->setCameraWorkFinished([&] { ran = true; });
    scene->changeCameraWorkType(PvPBattleScene::PvPStartCameraWork);
    ASSERT_TRUE(runUntil([&] { return ran; }));
    own->playAvatarGaugeAnimation();
    enemy->playAvatarGaugeAnimation();
    play("frames 20\nshot pvp-avatars-idle.png");
    for (PvPAvatarBase* avatar : std::initializer_list<PvPAvatarBase*>{own, enemy}) {
        // The plate's box is in the coordinates of its parent, a camera-bound node, which is the
        // one that can turn them into screen positions. The left edge may not lie before 0, nor
        // the right edge beyond the window's width.
        const engine::Rect plate = avatar->getAvatarGauge()->getBoundingBox();
        const auto* anchor = dynamic_cast<QVN::Helper::CameraBoundNode*>(avatar->getAvatarGauge()->getParent());
        ASSERT_NE(anchor, nullptr);
        EXPECT_GE(anchor->convertPosLocalToScreen({plate.minX(), plate.minY()}).x, 0);
        EXPECT_LE(anchor->convertPosLocalToScreen({plate.maxX(), plate.minY()}).x,
                  engine::director().getWinSize().width);
    }

    // A charge as its controller shows it, and a voice message of the opponent's.
    own->getSkillGauge()->setVisible(true);
    own->getSkillGauge()->setCount(2);
    own->getSkillGauge()->setPercent(60);
    own->showSkillEffect(2);
    QVN::Model::Dto::PhotonMessageDto voice{.type = QVN::Model::Dto::PhotonMessageDto::Voice};
    // The voice comes from the opponent's own hunter data, so the message fits the figure that
    // shows it.
    voice.voice = {.voiceId = enemy->getAvatarData().hunter.appearance.voice, .phraseId = 1};
    enemy->showChatMessage(voice);
    // A buff as the opponent's controller hands it over: its pop-up, its icon on the plate and the rising light.
    enemy->addAnimationBuffDebuffID({1});
    enemy->changeBuffDebuffID({1});
    enemy->showAvatarEffect("effect/statusup", {0, 0}, 1, 1);
    play("frames 15\nshot pvp-avatars-charge-and-chat.png");
    own->stopSkillEffect();
    own->getSkillGauge()->setVisible(false);

    QVN::BaseWeaponDelegate& ownMoves = *own->getWeaponDelegate();
    QVN::BaseWeaponDelegate& enemyMoves = *enemy->getWeaponDelegate();
    enemy->playAnimation(enemyMoves.guardButtonOnTouchBegan(100));
    own->playAnimation(ownMoves.attackButtonOnTouchBegan(0, 100));
    bool landed = false;
    // The own figure's landed hit is what a controller answers with the number and the guard.
    ASSERT_TRUE(runUntil([&] {
        // These avatars keep no list of events, so the landing is recognised by the short hold of
        // the figure's motion.
        landed = landed || own->getSSPlayer()->isAnimePaused();
        return landed;
    }));
    enemy->showDamageNum(128, 0);
    enemy->playNormalGuard();
    // 1000 less the 128 just shown leaves 872; the own hunter's 760 below is likewise 1000 less
    // 240. The avatar is told the number and the rest separately, so the test has to keep them in
    // agreement.
    enemy->setHp(872, 1000);
    play("frames 3\nshot pvp-avatars-attack-guard.png");

    own->stunEffectAndMotion(true, true);
    own->showDamageNum(240, 1);
    own->setHp(760, 1000);
    enemy->playAnimation(enemyMoves.guardButtonOnTouchEnded());
    play("frames 12\nshot pvp-avatars-stunned.png");

    // The stun is lifted before the win motion is asked for, so the mark and motion of the stun
    // don't run into it.
    own->stunEffectAndMotion(false, true);
    enemy->setHp(0, 1000);
    enemy->playDeadAnimation();
    own->playWinAnimation();
    // The ghost appears some time after the fall, so the last picture has to wait for it.
    ASSERT_TRUE(runUntil([&] { return enemy->isGhostShown(); }));
    play("frames 20\nshot pvp-avatars-ghost-and-win.png");
}

} // namespace
