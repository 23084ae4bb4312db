// The controllers over a figure that notes what it is asked to show, with the real weapon machines, masters, buttons
// and skill gauge. The room's side is heard through the controllers' own sending calls.
#include "game/features/pvp/PvPAvatarControllers.h"
#include "game/features/battle/logic/AvatarsLogic.h"
#include "game/features/pvp/PvPAvatar.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/render/effects/EffectManager.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/game/Device.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using namespace AvatarMotionState;
using testing::ElementsAre;
using testing::IsEmpty;
using Notes = std::vector<std::string>;
using Photon::PvPHunterDefenceCheckAttackType;

/// Does what the duel's avatar does with the weapon, and notes every show.
class FakeAvatar : public engine::Node {
public:
    // A weapon type of None gives a null figure, and the controllers' own create() is expected to
    // answer with no controller in turn. The three layer nodes are accepted to match the call the
    // controller template makes, but a figure that draws nothing has no use for them.
    static FakeAvatar* create(const PvPAvatarData& data, engine::Node*, engine::Node*, engine::Node*)
    {
        return data.weaponType == WeaponType::None ? nullptr : engine::makeWithInit<FakeAvatar>(data);
    }

    using Node::init;
    // The weapon machine comes first because the guard settings are written into it: the adjuster
    // knows the just-guard frame and time for this weapon type, and the machine is told both here.
    // Both gauges are handed to the node tree by addChild, so the raw pointers stay valid as long
    // as this node keeps its children. The skill gauge starts hidden, so a test that finds it
    // visible knows a charge showed it.
    bool init(const PvPAvatarData& data)
    {
        _weapon = AvatarsLogic::createWeaponDelegate(data.weaponType);
        _adjuster = std::make_unique<WeaponFrameAdjuster>(data.weaponType);
        _weapon->isBattleActive = true;
        _weapon->setJustGuardFrame(_adjuster->getJustGuardFrame());
        _weapon->setJustGuardActiveTime(_adjuster->getJustGuardTime());
        _skillGauge = PvPSkillGauge::create();
        addChild(_skillGauge);
        _gauge = PvPAvatarGauge::create(data.name);
        addChild(_gauge);
        _skillGauge->setVisible(false);
        return Node::init();
    }

    BaseWeaponDelegate* getWeaponDelegate() const { return _weapon.get(); }
    WeaponFrameAdjuster* getFrameAdjuster() const { return _adjuster.get(); }
    PvPAvatarGauge* getAvatarGauge() const { return _gauge; }
    PvPSkillGauge* getSkillGauge() const { return _skillGauge; }
    float getRemainingTime() const { return 0; }
    // The callback is only stored. No animation runs behind this figure, so a motion ends when a
    // test calls endMotion and at no other time, which lets a test step the weapon machine one
    // motion at a time.
    void setPlayEndCallback(std::function<void(ss::Player*)> callback) { endMotion = std::move(callback); }
    void setAttackSuccessCallback(std::function<void(int)> callback) { attackLanded = std::move(callback); }
    void setSkillSuccessCallback(std::function<void(int, int, int)> callback) { skillLanded = std::move(callback); }

    void update(float) override {}
    // An empty name means there is no motion to play and is dropped, so an empty `motions` list
    // proves that nothing was started, rather than that blank requests were made.
    void playAnimation(const std::string& name)
    {
        if (!name.empty())
            motions.push_back(name);
    }
    void setHp(int hp, int maxHp) { note("hp " + std::to_string(hp) + "/" + std::to_string(maxHp)); }

    void showSkillEffect(int level) { note("charge " + std::to_string(level)); }
    void showHealEffect() { note("effect/heeleffect"); }
    void stopSkillEffect() { note("charge off"); }
    void showEffect(const std::string& name) { note(name); }
    void stopEffect(const std::string& name) { note("stop " + name); }
    void showAvatarEffect(const std::string& name, engine::Vec2, float, float) { note(name); }
    void showDamageNum(int value, int) { note("damage " + std::to_string(value)); }
    void showHealingNum(int value) { note("healing " + std::to_string(value)); }
    void changeColorAtDamage() { note("red"); }
    void changeColorAtHealing() { note("green"); }
    void playNormalGuard() { note("guard"); }
    void playJustGuard() { note("just guard"); }
    void stunEffect(bool on) { note(on ? "stun mark" : "stun mark off"); }
    // The motion is asked for in either case, while the mark over the head depends on
    // `withEffect`. The weapon machine changes state inside playStunAnimation, so a stun without
    // its mark is still visible through the controller's state.
    void stunEffectAndMotion(bool on, bool withEffect)
    {
        playAnimation(_weapon->playStunAnimation(on));
        if (withEffect)
            stunEffect(on);
    }
    // The name comes from the weapon machine, so asking for the motion is also what moves the
    // machine to its new state. The win and skill attack motions below work the same way.
    void playDeadAnimation() { playAnimation(_weapon->playDeadAnimation()); }
    void playWinAnimation() { playAnimation(_weapon->playWinAnimation()); }
    void playSkillAttackAnimation() { playAnimation(_weapon->attackSkillPlayed()); }
    void stopOtherActionEffect() {}
    // Each call replaces the previous list instead of adding to it, so a test reads the latest
    // icons. `arrivals` is kept apart in the same way for the icons that come in with an
    // animation.
    void changeBuffDebuffID(const std::vector<int>& ids) { icons = ids; }
    void addAnimationBuffDebuffID(const std::vector<int>& ids) { arrivals = ids; }
    void showSkillMessage(const std::string& text) { note("says " + text); }
    void showChatMessage(const Model::Dto::PhotonMessageDto& message) { note("chat " + message.message); }
    void playAvatarGaugeAnimation() { note("gauge in"); }

    void note(const std::string& what) { notes.push_back(what); }

    // Shows and motions go to separate lists. Order is kept inside each list, but the order of a
    // motion relative to an effect cannot be read back from them.
    Notes notes, motions;
    std::vector<int> icons, arrivals;
    std::function<void(ss::Player*)> endMotion;
    std::function<void(int)> attackLanded;
    std::function<void(int, int, int)> skillLanded;

private:
    // The weapon and the adjuster are owned here; the two gauges below are children of the node
    // and must not be deleted through these pointers.
    std::unique_ptr<BaseWeaponDelegate> _weapon;
    std::unique_ptr<WeaponFrameAdjuster> _adjuster;
    PvPSkillGauge* _skillGauge = nullptr;
    PvPAvatarGauge* _gauge = nullptr;
};

/// What a controller sent or said, besides what its figure showed.
struct Heard {
    Notes voices, events, sent;
};

// The own hunter's controller with its outgoing side cut off: voices, machine events and messages
// to the room are written into Heard as text instead of being sent. The judging of hits, stamina
// and charge stays that of the real template.
class Own : public PvPPlayerAvatarControllerOf<FakeAvatar> {
public:
    Own(const PvPAvatarStage& stage, const PvPAvatarData& data, Heard& heard)
        : PvPPlayerAvatarControllerOf(stage, data), heard(heard)
    {
    }

    void playVoice(int phrase) override { heard.voices.push_back("own " + std::to_string(phrase)); }
    // Plays the part of the animation player reporting that a motion is over. There is no player
    // to pass, hence the null.
    void endMotion() { getAvatar()->endMotion(nullptr); }
    FakeAvatar& avatar() const { return *getAvatar(); }
    int state() const { return getCurrentState(); }

    // A reference to the fixture's record, so the record has to outlive the controller. Tests
    // reset it by assigning to it, which keeps this reference valid.
    Heard& heard;
    std::optional<EffectData> opponentEffect;

protected:
    // The event is recorded as its number and goes no further. No state machine answers it, so
    // whatever the machine would do next, such as starting or stopping a charge, has to be called
    // by the test itself.
    void dispatch(PvPEventAct act) override { heard.events.push_back(std::to_string(int(act))); }
    void sendButtonTapWhileStun() override { heard.sent.push_back("52"); }
    // The text reads message, state, result, stamina, attack type, level. "50: 73 2 100 2 2" is a
    // hit of state 73 judged 2 at stamina 100, of attack type 2 and level 2. Stamina is cut to a
    // whole number. Tests compare this text exactly, and one of them picks out the result by its
    // position, so the layout must not change alone.
    void sendDefenceCheck(int state, int result, PvPHunterDefenceCheckAttackType type, int level) override
    {
        heard.sent.push_back("50: " + std::to_string(state) + " " + std::to_string(result) + " " +
                             std::to_string(int(getStamina())) + " " + std::to_string(int(type)) + " " +
                             std::to_string(level));
    }
    std::optional<EffectData> opponentSkillEffect() const override { return opponentEffect; }
};

// The opponent's controller needs only its voice redirected, as its other behaviour is observed
// through the figure and through the room events fed to it.
class Opponent : public PvPEnemyAvatarControllerOf<FakeAvatar> {
public:
    Opponent(const PvPAvatarStage& stage, const PvPAvatarData& data, Heard& heard)
        : PvPEnemyAvatarControllerOf(stage, data), heard(heard)
    {
    }

    void playVoice(int phrase) override { heard.voices.push_back("opponent " + std::to_string(phrase)); }
    FakeAvatar& avatar() const { return *getAvatar(); }

    Heard& heard;
};

class PvPAvatarControllers : public testing::Test, public support::Game {
protected:
    // The player is chosen and the scene shown before a controller exists, since controllers are
    // built on these layers. The stage's effect, front parts and number layers are left unset
    // here: the noting figure ignores them, and the fixture for the real avatars fills them in.
    // The rates of 100 make the draws certain, so results do not depend on chance.
    PvPAvatarControllers()
    {
        playAs("veteran");
        scene = engine::Scene::create();
        stage.avatarLayer = engine::Node::create();
        stage.uiLayer = PvPUILayer::create();
        stage.backLayer = PvPBackLayer::create();
        for (engine::Node* layer :
             std::initializer_list<engine::Node*>{stage.backLayer, stage.avatarLayer, stage.uiLayer})
            scene->addChild(layer);
        show(scene);
        data.weaponType = WeaponType::Sword;
        data.skillId = 101; // Three charge levels of 20 frames.
        data.skillHitCategories = {SkillCategory::Attack, SkillCategory::Status};
        parameters = {.justGuardFrame = 2,
                      .skillJustGuardFrame = 2,
                      .flinchRates = {100, 100, 100, 100, 100},
                      .skillFlinchSwitch = 1,
                      .justGuardRate = 100,
                      .skillJustGuardRate = 100};
    }

    // The hunter model is a single shared instance, so it is emptied here to keep one test's
    // hunters from reaching the next.
    ~PvPAvatarControllers() override { Model::BattleHunterModel::getInstance()->clear(); }

    // The skill, weapon and parameters are handed over at this moment. A test that wants other
    // values changes `data` or `parameters` first and then asks for a new controller.
    std::unique_ptr<Own> own()
    {
        auto controller = std::make_unique<Own>(stage, data, heard);
        controller->setBattleParameters(parameters);
        return controller;
    }

    // Works on a copy, so `data` keeps the sword for the own hunter while the opponent carries a
    // bow. No battle parameters are set, because the opponent's hits are judged elsewhere and only
    // replayed here.
    std::unique_ptr<Opponent> opponent()
    {
        PvPAvatarData theirs = data;
        theirs.weaponType = WeaponType::Bow;
        return std::make_unique<Opponent>(stage, theirs, heard);
    }

    /// The guard raised and held; `ends` more motion ends after it is up leave the just-guard window behind.
    static void raiseGuard(Own& hunter, int ends = 0)
    {
        // The press starts the guard and the first motion end brings it to its held state, Guard2.
        // With `ends` at 5 there are six motion ends in all. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        hunter.onGuardButtonTouchBegan();
        hunter.endMotion();
        for (int end = 0; end < ends; ++end)
            hunter.endMotion();
        ASSERT_EQ(hunter.state(), Guard2);
    }

    /// A charge held, as the machine starts it.
    static void holdCharge(Own& hunter)
    {
        // The charge is started by hand because Own only records the events that would make the
        // machine do it. The press then starts the waiting motion, and its end moves the hunter on
        // to SkillWait2.
        hunter.onSkillChargeStart();
        hunter.onSkillButtonTouchBegan();
        hunter.endMotion();
        ASSERT_EQ(hunter.state(), SkillWait2);
    }

    static ActButton& button(PvPUILayer* ui, PvPUILayer::ActType type) { return *ui->getActButton(type); }

    engine::Scene* scene = nullptr;
    PvPAvatarStage stage;
    PvPAvatarData data;
    PvPBattleParameters parameters;
    Heard heard;
};

TEST_F(PvPAvatarControllers, TheOwnHunterJudgesEachHitAgainstTheRoomsParametersAndReportsIt)
{
    // The result in each report is 0 for an open hit, 1 for a guard and 2 for a just guard. A
    // guard that is not just still turns the figure red, while a just guard shows only its own
    // effect. The third case differs from the second in the rate alone, 0 against 100, so it
    // isolates the draw.
    const struct {
        const char* what;
        int guardAfter; ///< -1 for no guard.
        int justGuardRate;
        std::string report;
        Notes marks;
    } cases[] = {
        {"an open hunter is hit", -1, 100, "50: 3 0 100 1 0", {"red"}},
        {"a fresh guard is just", 0, 100, "50: 3 2 100 1 0", {"just guard"}},
        {"a fresh guard that loses the draw is a guard", 0, 0, "50: 3 1 100 1 0", {"red", "guard"}},
        {"an old guard is a guard", 5, 100, "50: 3 1 100 1 0", {"red", "guard"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Cleared in place before the next controller is made, so each case starts with an empty
        // record and the reference held by the controller stays good.
        heard = {};
        parameters.justGuardRate = each.justGuardRate;
        const auto hunter = own();
        if (each.guardAfter >= 0)
            raiseGuard(*hunter, each.guardAfter);
        // Whatever raising the guard has shown is dropped, so the comparison below covers the hit
        // alone.
        hunter->avatar().notes.clear();
        hunter->onEnemyAttack(3);
        EXPECT_THAT(heard.sent, ElementsAre(each.report));
        EXPECT_EQ(hunter->avatar().notes, each.marks);
        // The parameters carry flinch rates of 100, yet an open hunter stays out of Damage: those
        // rates are asked only of a held charge. For a plain hit the flinch arrives later, with
        // the room's damage message.
        EXPECT_NE(hunter->state(), Damage) << "a plain hit does not flinch here: the room says so";
    }
}

TEST_F(PvPAvatarControllers, ASkillHitFlinchesByTheSwitchAndShowsTheOpponentsEffect)
{
    // A flinch caused by the switch is still reported as result 0, unlike a broken charge, which
    // has a result of its own. When the hunter flinches, the charge effect is stopped before the
    // figure turns red, and the order in `marks` holds the controller to that.
    const struct {
        const char* what;
        bool guard;
        int flinchSwitch;
        int category;
        std::string report;
        bool flinches;
        Notes marks;
    } cases[] = {
        {"the switch flinches an open hunter",
         false,
         1,
         SkillCategory::Attack,
         "50: 73 0 100 2 2",
         true,
         {"charge off", "red", "effect/skill_fire_sword"}},
        {"without the switch it only hurts",
         false,
         0,
         SkillCategory::Attack,
         "50: 73 0 100 2 2",
         false,
         {"red", "effect/skill_fire_sword"}},
        {"a fresh guard is just, and a status skill shows no effect",
         true,
         1,
         SkillCategory::Status,
         "50: 73 2 100 2 2",
         false,
         {"just guard"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard = {};
        parameters.skillFlinchSwitch = each.flinchSwitch;
        const auto hunter = own();
        // Kind and name are joined with a slash when shown, giving "effect/skill_fire_sword". It
        // is set in the status case too, so the effect's absence there is not for want of one to
        // show.
        hunter->opponentEffect = EffectData{.kind = "effect", .name = "skill_fire_sword"};
        if (each.guard)
            raiseGuard(*hunter);
        hunter->avatar().notes.clear();
        hunter->onEnemySkillAttack(SkillAttack, 2, each.category);
        EXPECT_THAT(heard.sent, ElementsAre(each.report));
        EXPECT_EQ(hunter->state() == Damage, each.flinches);
        EXPECT_EQ(hunter->avatar().notes, each.marks);
    }
}

TEST_F(PvPAvatarControllers, AHeldChargeFlinchesByTheRateOfTheHitsItHasResisted)
{
    // The rate is picked by the number of hits resisted so far. With {0, 0, 0, 0, 100} the first
    // four hits draw 0 and raise the count to 4; the fifth uses the last rate, 100, so the charge
    // breaks with result 3 and the count returns to 0. With all rates at 0 the count stops at 4
    // even after seven hits, which keeps the index inside the list. A rate of -1 counts as absent,
    // not as 0.
    const struct {
        const char* what;
        std::vector<int> rates;
        int hits;
        std::vector<int> results;
        int resisted;
    } cases[] = {
        {"the fifth rate after four resisted hits", {0, 0, 0, 0, 100}, 5, {0, 0, 0, 0, 3}, 0},
        {"the fifth rate holds for every further hit", {0, 0, 0, 0, 0}, 7, {0, 0, 0, 0, 0, 0, 0}, 4},
        {"a missing rate is the default, which flinches the first hit", {}, 1, {3}, 0},
        {"and so is a rate left out", {-1, 0, 0, 0, 0}, 1, {3}, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard = {};
        parameters.flinchRates = each.rates;
        const auto hunter = own();
        holdCharge(*hunter);
        std::vector<int> results;
        for (int hit = 0; hit < each.hits; ++hit) {
            // Each hit must produce exactly one report, and clearing first makes front() the
            // report of this hit.
            heard.sent.clear();
            hunter->onEnemyAttack(1);
            ASSERT_EQ(heard.sent.size(), 1u);
            // In "50: 1 3 100 1 0" the result is the character at index 6. That holds because the
            // attack state passed in is the single digit 1; a state of two digits would push the
            // result along.
            results.push_back(heard.sent.front()[6] - '0');
        }
        EXPECT_EQ(results, each.results);
        EXPECT_EQ(hunter->getHitsSinceFlinch(), each.resisted);
        // The last result decides the end: a broken charge leaves the hunter in Damage and no
        // longer charging, while a resisted hit changes neither.
        const bool flinched = each.results.back() == AvatarControl::ChargeBroken;
        EXPECT_EQ(hunter->state() == Damage, flinched);
        EXPECT_EQ(hunter->isCharging(), !flinched);
    }
}

TEST_F(PvPAvatarControllers, StaminaRisesAtRestFallsUnderAHeldGuardAndStaysWithinBounds)
{
    const auto hunter = own();
    // A second adjuster for the same weapon type supplies the expected rates, so the test follows
    // the weapon's tuning instead of repeating its numbers.
    WeaponFrameAdjuster adjuster(data.weaponType);
    hunter->setStamina(50);
    hunter->update(1);
    // Starting from 50, one second adds the recovery rate. The minimum covers a weapon that
    // regains more than the missing 50 in that time.
    EXPECT_FLOAT_EQ(hunter->getStamina(), std::min(100.0f, 50 + adjuster.getRecoveryTime()));
    // Sixty seconds is meant to overshoot by far, so this checks the upper bound, and the same
    // step under the guard below checks the lower one.
    hunter->update(60);
    EXPECT_EQ(hunter->getStamina(), 100);

    raiseGuard(*hunter);
    hunter->update(0.5f);
    EXPECT_FLOAT_EQ(hunter->getStamina(), 100 - adjuster.getGuardRecoveryTime() * 0.5f);
    hunter->update(60);
    EXPECT_EQ(hunter->getStamina(), 0);

    // The message goes to the shared subject, not to the controller, which picks out its own
    // position. Here `key1` is the stamina, and it replaces the local value outright: 0 becomes
    // 42. The same message for position 1 must leave 42 alone.
    PvPPhotonSubject::getInstance()->onReceiveHunterAttackSuccess({.positionNo = 0, .key0 = 3, .key1 = 42});
    EXPECT_EQ(hunter->getStamina(), 42) << "the room's word after an attack";
    PvPPhotonSubject::getInstance()->onReceiveHunterAttackSuccess({.positionNo = 1, .key0 = 3, .key1 = 7});
    EXPECT_EQ(hunter->getStamina(), 42) << "the other hunter's is not ours";
}

TEST_F(PvPAvatarControllers, AChargeClimbsALevelForEachSpellOfFramesAndHoldsAtItsMaximum)
{
    const auto hunter = own();
    holdCharge(*hunter);
    ASSERT_EQ(hunter->getMaxChargeLevel(), 3);
    PvPSkillGauge& gauge = *hunter->avatar().getSkillGauge();
    EXPECT_TRUE(gauge.isVisible());
    // The time for one level in seconds, from the skill's 20 frames. At 30 frames a second it
    // would be about 0.67 s.
    const float level = 20 / GetFPS();
    // Half a level's time leaves the level at 0 and the percentage at 50; the percentage counts
    // progress within the current level, not over the whole charge. The comparison has a tolerance
    // because the time is a rounded fraction.
    hunter->update(level / 2);
    EXPECT_EQ(hunter->getChargeLevel(), 0);
    EXPECT_NEAR(hunter->getChargePercent(), 50, 0.01);
    // Twelve more halves bring the total to six and a half levels' worth, well past the maximum of
    // three. The surplus must neither raise the level nor send further events.
    for (int step = 0; step < 12; ++step)
        hunter->update(level / 2);
    EXPECT_EQ(hunter->getChargeLevel(), 3);
    EXPECT_EQ(hunter->getChargePercent(), 100);
    EXPECT_EQ(gauge.getCount(), 3);
    EXPECT_THAT(heard.events, ElementsAre("24", "24", "24", "26")) << "one full event, at the level that fills it";
    EXPECT_THAT(hunter->avatar().notes, testing::IsSupersetOf({"charge 0", "charge 1", "charge 2", "charge 3"}));

    // Letting go only sends event 25. The charge ends when the machine answers it, and as the
    // event is merely recorded here, stopSkillCharge is called in the machine's place.
    hunter->onSkillButtonTouchEnded();
    EXPECT_THAT(heard.events, ElementsAre("24", "24", "24", "26", "25"));
    hunter->stopSkillCharge();
    EXPECT_FALSE(hunter->isCharging());
    EXPECT_TRUE(gauge.isVisible()) << "a full gauge lingers";
    frames(15);
    EXPECT_FALSE(gauge.isVisible());
}

TEST_F(PvPAvatarControllers, AChargeWithoutFramesOrSpeedStaysFinite)
{
    // A skill row with a charge time of 0 frames, where dividing elapsed time by the charge time
    // has no finite answer. The row must be in the table before the controller is created with its
    // id.
    support::Device::apply(Model::TableId::Skills, 1000,
                           R"([{"id":9101,"type":1,"max_charge":2,"charge_frame":0,"multiple_hits":[]}])");
    data.skillId = 9101;
    const auto instant = own();
    holdCharge(*instant);
    // Each update may climb one level at most when a level takes no time, so two updates are
    // needed to reach the skill's maximum of 2.
    instant->update(1.0f / 30);
    instant->update(1.0f / 30);
    EXPECT_EQ(instant->getChargeLevel(), 2) << "a level each frame";
    EXPECT_EQ(instant->getChargePercent(), 100);

    data.skillId = 101;
    const auto frozen = own();
    // A charge speed of 0 is the opposite extreme: no time makes progress. The status is applied
    // before the charge begins, and five seconds later level and percentage must both still be 0
    // rather than something undefined.
    Model::Entity::BattleHunterEntity state{.hp = 100, .maxHp = 100, .buffDebuffSpeed = 1, .skillChargeSpeed = 0};
    frozen->statusUpdate(&state);
    holdCharge(*frozen);
    frozen->update(5);
    EXPECT_EQ(frozen->getChargeLevel(), 0);
    EXPECT_EQ(frozen->getChargePercent(), 0);
}

TEST_F(PvPAvatarControllers, AStunPulsesTheButtonsAndATapDuringItOnlyAsksTheRoomToShortenIt)
{
    const auto hunter = own();
    // The charge is held first so that the stun has something to break.
    holdCharge(*hunter);
    Model::Entity::BattleHunterEntity state{.hp = 80, .maxHp = 100, .buffDebuffSpeed = 1, .skillChargeSpeed = 1};
    state.stunned = true;
    hunter->statusUpdate(&state);
    EXPECT_EQ(hunter->getStatus(), AvatarStatus::Stunned);
    EXPECT_FALSE(hunter->isCharging()) << "a stun breaks the charge";
    for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
        EXPECT_TRUE(button(stage.uiLayer, type).getBrightSprite()->isVisible());
    // The charge and the stun have already played motions. They are cleared so that the empty list
    // below speaks only of the three presses, each of which sends one message and starts nothing.
    hunter->avatar().motions.clear();
    hunter->onAttackButtonTouchBegan();
    hunter->onGuardButtonTouchBegan();
    hunter->onSkillButtonTouchBegan();
    EXPECT_THAT(heard.sent, ElementsAre("52", "52", "52"));
    EXPECT_THAT(hunter->avatar().motions, IsEmpty());

    state.stunned = false;
    hunter->statusUpdate(&state);
    EXPECT_EQ(hunter->getStatus(), AvatarStatus::Normal);
    EXPECT_FALSE(button(stage.uiLayer, PvPUILayer::Guard).getBrightSprite()->isVisible());
    EXPECT_THAT(hunter->avatar().notes, testing::IsSupersetOf({"stun mark", "stun mark off"}));

    // With hp at 0 the hunter is dead, and neither a stun reported afterwards nor the end of the
    // duel may replace that status. The voice check at the end also shows that the second update
    // with hp 0 does not repeat the death cry.
    state.hp = 0;
    hunter->statusUpdate(&state);
    state.stunned = true;
    hunter->statusUpdate(&state);
    hunter->onBattleEnd(BattleResult::Even);
    EXPECT_EQ(hunter->getStatus(), AvatarStatus::Dead) << "the dead stay dead";
    EXPECT_THAT(heard.voices, ElementsAre("own 102"));
}

TEST_F(PvPAvatarControllers, BuffsComeAndGoWithTheRoomsChangesTheBarrierToo)
{
    const auto hunter = own();
    // Sends only the buffs that changed, each id with a value: above zero it starts, and zero ends
    // it. An id that is left out keeps its state, which is why AttackUp survives the later calls
    // without being named again.
    const auto change = [](std::map<int, int> buffs) {
        Photon::ReceiveHunterData data{.positionNo = 0};
        data.hunterDiff.buffDebuff = std::move(buffs);
        PvPPhotonSubject::getInstance()->onReceiveHunterStatusUpdate(data);
    };
    FakeAvatar& avatar = hunter->avatar();
    change({{BuffDebuff::AttackUp, 15}, {BuffDebuff::Barrier, 10}});
    EXPECT_EQ(hunter->getActiveBuffDebuffIds(), (std::vector<int>{BuffDebuff::AttackUp, BuffDebuff::Barrier}));
    EXPECT_EQ(avatar.icons, hunter->getActiveBuffDebuffIds());
    // The barrier has an effect of its own that can be stopped by name, while AttackUp shows the
    // general status effect. Both come from a single message.
    EXPECT_THAT(avatar.notes, ElementsAre("effect/eff_pc_barrier", "effect/statusup"));

    avatar.notes.clear();
    change({{BuffDebuff::Barrier, 0}, {BuffDebuff::Poison, 12}});
    EXPECT_EQ(hunter->getActiveBuffDebuffIds(), (std::vector<int>{BuffDebuff::AttackUp, BuffDebuff::Poison}));
    EXPECT_EQ(avatar.icons, hunter->getActiveBuffDebuffIds()) << "an ended barrier leaves the icons";
    // Only the newly arrived id is animated, while `icons` holds the full list with the older
    // AttackUp still in it.
    EXPECT_EQ(avatar.arrivals, std::vector<int>{BuffDebuff::Poison});
    EXPECT_THAT(avatar.notes, ElementsAre("stop effect/eff_pc_barrier", "effect/statusweak"));

    avatar.notes.clear();
    change({{BuffDebuff::Stun, 5}});
    // The exact match matters: "stun mark" must not be among the notes. The stun's motion is
    // started with its effect switched off, so the state moves to Bad1 without the mark.
    EXPECT_THAT(avatar.notes, ElementsAre("effect/impact_aveter"));
    EXPECT_EQ(hunter->state(), Bad1) << "the hit's stun falls without its mark";
    change({{BuffDebuff::Stun, 0}});
    EXPECT_FALSE(hunter->isAlreadyBuffDebuffState(BuffDebuff::Stun));

    // An empty change and a message for the other position must both leave the active list as it
    // was.
    change({});
    PvPPhotonSubject::getInstance()->onReceiveHunterStatusUpdate({.positionNo = 1});
    EXPECT_EQ(hunter->getActiveBuffDebuffIds(), (std::vector<int>{BuffDebuff::AttackUp, BuffDebuff::Poison}));
}

TEST_F(PvPAvatarControllers, SilenceAndSealDisableTheirButtonsAndWhatTheyStart)
{
    // Each seal is paired with the button it blocks and the press it must swallow. The press is a
    // member pointer, so both cases run the same steps on a fresh controller.
    const struct {
        int id;
        PvPUILayer::ActType type;
        void (Own::*press)();
    } cases[] = {{BuffDebuff::AttackSeal, PvPUILayer::Attack, &Own::onAttackButtonTouchBegan},
                 {BuffDebuff::SkillSeal, PvPUILayer::Skill, &Own::onSkillButtonTouchBegan}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.id);
        const auto hunter = own();
        Model::Entity::BattleHunterEntityDiff diff;
        diff.buffDebuff = {{each.id, 10}};
        hunter->statusDiffUpdate(diff);
        EXPECT_EQ(button(stage.uiLayer, each.type).getCurrentState(), ActButton::State::Disabled);
        // The seal is confined to its own button, so guarding stays possible.
        EXPECT_EQ(button(stage.uiLayer, PvPUILayer::Guard).getCurrentState(), ActButton::State::Normal);
        (*hunter.*each.press)();
        EXPECT_THAT(hunter->avatar().motions, IsEmpty());

        // Lifting the seal is part of the check and also restores the button for the next case,
        // since both controllers work on the same UI layer.
        diff.buffDebuff = {{each.id, 0}};
        hunter->statusDiffUpdate(diff);
        EXPECT_EQ(button(stage.uiLayer, each.type).getCurrentState(), ActButton::State::Normal);
        (*hunter.*each.press)();
        EXPECT_THAT(hunter->avatar().motions, testing::Not(IsEmpty()));
    }
}

TEST_F(PvPAvatarControllers, VoicesSpeakOnlyWhereTheModeSays)
{
    // The starting call, 101, is spoken in the Own and Computer modes only, while the winning
    // call, 103, is spoken in all four.
    const struct {
        VoiceMode mode;
        Notes voices;
    } cases[] = {
        {VoiceMode::Own, {"own 101", "own 103"}},
        {VoiceMode::Opponent, {"own 103"}},
        {VoiceMode::OwnAgainstComputer, {"own 103"}},
        {VoiceMode::Computer, {"own 101", "own 103"}},
    };
    // One controller serves the whole table, so this also shows that the mode can be changed at
    // any time and takes effect with the next voice.
    const auto hunter = own();
    for (const auto& each : cases) {
        SCOPED_TRACE(int(each.mode));
        heard.voices.clear();
        hunter->setVoiceMode(int(each.mode));
        hunter->playBattleStartVoice();
        hunter->playBattleWinVoice();
        EXPECT_EQ(heard.voices, each.voices);
    }
}

TEST_F(PvPAvatarControllers, TheOpponentReplaysTheRoomsEvents)
{
    PvPPhotonSubject& room = *PvPPhotonSubject::getInstance();
    const auto them = opponent();
    FakeAvatar& avatar = them->avatar();
    // `positionNo` is the hunter who was hit, and `senderDiff` holds that hunter's loss. So
    // damage(1, ...) shows 120 on the opponent's figure, while damage(0, ...) makes the opponent
    // the attacker and shows the 7 from `opponentDiff`. Losses arrive negative and are shown
    // without the sign.
    const auto damage = [](int defender, int result, int flinches) {
        Photon::ReceivePvPReceiveDamageData data{.positionNo = defender, .key4 = result, .stamina = 30};
        data.senderDiff.hp = -120;
        data.opponentDiff.hp = -7;
        data.senderFlinches = flinches;
        return data;
    };
    // The differences are keyed by position. Entry 1 is the opponent itself, and its hp is
    // positive, so it is shown as healing, not damage.
    Photon::ReceiveHunterSkillResultData prayer{.positionNo = 1, .skillId = 601};
    prayer.hunterDiffs[1].hp = 250;

    // The cases run in this order on one opponent, and the order matters: the charge must have
    // started before its level rises and before its release stops it. The number opening each
    // label is the room's event. A hit with result 0 and a flinch plays the damage motion and
    // stops the charge effect, while a guarded hit plays no motion.
    const struct {
        const char* what;
        std::function<void()> event;
        Notes motions, notes;
    } cases[] = {
        {"5: an attack step",
         [&] { room.onReceiveHunterAttackStart({.positionNo = 1, .motion = 2}); },
         {"attack_2"},
         {}},
        {"5: not another hunter's", [&] { room.onReceiveHunterAttackStart({.positionNo = 0, .motion = 2}); }, {}, {}},
        {"2: the guard up", [&] { room.onReceiveHunterDefenceAnime({.positionNo = 1, .motion = 1}); }, {"guard_1"}, {}},
        {"21: a charge",
         [&] { room.onReceiveHunterSkillAnimation({.positionNo = 1, .type = 1}); },
         {"skill_wait_1"},
         {"charge 0"}},
        {"22: its level",
         [&] { room.onReceiveHunterSkillChargeLevel({.positionNo = 1, .level = 2}); },
         {},
         {"charge 2"}},
        {"21: its release",
         [&] { room.onReceiveHunterSkillAnimation({.positionNo = 1, .type = 3}); },
         {"attack_5"},
         {"charge off"}},
        {"10: its skill, healing itself",
         [&] { room.onReceiveHunterSkillResult(prayer); },
         {},
         {"says 紅蓮の祈り", "effect/heeleffect", "green", "healing 250"}},
        {"52: its stamina", [&] { room.onReceiveHunterAttackSuccess({.positionNo = 1, .key1 = 64}); }, {}, {}},
        {"54: a hit it guarded",
         [&] { room.onReceivePvPReceiveDamage(damage(1, 1, 0)); },
         {},
         {"damage 120", "red", "guard"}},
        {"54: a hit that flinches it",
         [&] { room.onReceivePvPReceiveDamage(damage(1, 0, 1)); },
         {"damage"},
         {"damage 120", "charge off", "red"}},
        {"54: its hit on us", [&] { room.onReceivePvPReceiveDamage(damage(0, 2, 0)); }, {}, {"damage 7"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Only the lists of shows are cleared between cases. The weapon machine and the stamina
        // carry over from one event to the next.
        avatar.motions.clear();
        avatar.notes.clear();
        each.event();
        EXPECT_EQ(avatar.motions, each.motions);
        EXPECT_EQ(avatar.notes, each.notes);
    }
    // Event 52 had set stamina to 64, so 30 shows that the damage messages carry their own value
    // and overwrite it.
    EXPECT_EQ(them->getStamina(), 30) << "the last hit's stamina";
    EXPECT_THAT(heard.voices, ElementsAre("opponent 108"));
    EXPECT_THAT(heard.sent, IsEmpty()) << "the opponent judges nothing";

    std::vector<int> landed;
    // The figure tells the controller that a blow has landed, and the controller passes the attack
    // state on through this hook, which may be set after creation.
    them->onAttackSuccess = [&](int state) { landed.push_back(state); };
    avatar.attackLanded(3);
    EXPECT_EQ(landed, std::vector{3});
}

TEST_F(PvPAvatarControllers, TheOwnHunterFlinchesOnTheRoomsWordUnlessItFlinchedAlready)
{
    const auto hunter = own();
    // Position 0 makes the own hunter the one who was hit, so `senderDiff` is its own loss and
    // `senderFlinches` applies to it. The result of 0 says that it did not flinch when it judged
    // the hit itself.
    Photon::ReceivePvPReceiveDamageData hit{.positionNo = 0, .key4 = 0, .stamina = 55};
    hit.senderDiff.hp = -90;
    hit.senderFlinches = 1;
    PvPPhotonSubject::getInstance()->onReceivePvPReceiveDamage(hit);
    EXPECT_EQ(hunter->state(), Damage);
    EXPECT_EQ(hunter->getStamina(), 55);
    EXPECT_THAT(hunter->avatar().notes, testing::Contains("damage 90"));

    // The first flinch is played out, so that the state below can be Damage only if the second
    // message starts a new one.
    hunter->endMotion();
    // The message still says that the hunter flinches, but a result of ChargeBroken means it
    // already did so when it judged the hit. Obeying the room as well would play the flinch twice
    // for one blow.
    hit.key4 = AvatarControl::ChargeBroken;
    PvPPhotonSubject::getInstance()->onReceivePvPReceiveDamage(hit);
    EXPECT_NE(hunter->state(), Damage);
}

TEST_F(PvPAvatarControllers, TheEndOfTheDuelSettlesTheStatusAndANonWeaponHasNoController)
{
    const auto hunter = own();
    // The order of events is the point here. A win settles the status and a later stun is ignored;
    // for the second hunter the stun comes first and the draw does not replace it. Only a hunter
    // without such a status becomes Draw.
    hunter->onBattleEnd(BattleResult::Win);
    Model::Entity::BattleHunterEntity state{.hp = 80, .maxHp = 100, .buffDebuffSpeed = 1, .skillChargeSpeed = 1};
    state.stunned = true;
    hunter->statusUpdate(&state);
    EXPECT_EQ(hunter->getStatus(), AvatarStatus::Won) << "a late stun does not undo the win";
    const auto stunned = own();
    stunned->statusUpdate(&state);
    stunned->onBattleEnd(BattleResult::Even);
    EXPECT_EQ(stunned->getStatus(), AvatarStatus::Stunned) << "a draw finds it stunned";
    const auto drawn = opponent();
    drawn->onBattleEnd(BattleResult::Even);
    EXPECT_EQ(drawn->getStatus(), AvatarStatus::Draw);

    data.weaponType = WeaponType::None;
    // No figure is made for a weapon type of None, and create() must answer that with an empty
    // result instead of a controller that holds a null avatar.
    EXPECT_FALSE(PvPPlayerAvatarControllerOf<FakeAvatar>::create(stage, data));
    EXPECT_FALSE(PvPEnemyAvatarControllerOf<FakeAvatar>::create(stage, data));
}

/// The duel's own avatars, with the buttons going through the duel's machine as the battle scene sends them.
class OnTheDuelsAvatars : public PvPAvatarControllers, public PvPBattleConductor {
protected:
    // The effect manager must exist before its list and parent layer are set, and the layer must
    // exist before it is named as parent. The loop goes over the addresses of the stage's members,
    // so each new node is stored in the stage as well as added to the scene. The conductor hook
    // then lets the state machine reach the controllers through this fixture, and the root
    // receives a copy of the fixture's parameters.
    OnTheDuelsAvatars()
    {
        BishamonEffectManager::createInstance();
        BishamonEffectManager::createEffectList("EffectLayer");
        for (engine::Node** layer : {&stage.effectLayer, &stage.frontPartsLayer, &stage.numberLayer}) {
            *layer = engine::Node::create();
            scene->addChild(*layer);
        }
        BishamonEffectManager::setParentLayer("EffectLayer", stage.effectLayer, 1);
        PvPBattleConductor::instance() = [this] { return this; };
        root = StateMachine::createRoot();
        root->parameters = parameters;
    }

    // The conductor hook captures this fixture, so it has to be cleared before the object is gone.
    // The machine is reset first, while the hook still answers, and the controllers are released
    // before the effect manager is destroyed.
    ~OnTheDuelsAvatars() override
    {
        StateMachine::resetRoot();
        PvPBattleConductor::instance() = nullptr;
        player.reset();
        enemy.reset();
        BishamonEffectManager::destroyInstance();
    }

    void runScene() override {}
    void startBattleScene() override {}
    BattleResult getResult() const override { return BattleResult::None; }
    // Null until a test has created its controllers, so the machine should not be driven into
    // states that need them before then.
    std::shared_ptr<PvPHunterControl> getPlayerAvatarController() const override { return player; }
    std::shared_ptr<PvPHunterControl> getEnemyAvatarController() const override { return enemy; }
    // There is no connection to the room in these tests, so the conductor has no sender to offer.
    PvPBattleSender* getSender() const override { return nullptr; }

    // An event is followed by one frame unless told otherwise, so that the controllers, schedules
    // and machine have run on it before the test looks at the result.
    void fire(PvPEventAct act, int count = 1)
    {
        StateMachine::dispatchEventRoot(StateMachine::Event(act));
        play(count);
    }

    /// Frames as the battle scene runs them: the controllers, then the engine's schedules and the machine.
    void play(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            // The two pointers have different types and are cast to their common base so that one
            // list can hold them. Both are used without a check, so `player` and `enemy` must be
            // set before play() or fire() is called.
            for (const auto& controller : {std::static_pointer_cast<PvPHunterControl>(player),
                                           std::static_pointer_cast<PvPHunterControl>(enemy)})
                controller->update(1.0f / 30);
            frames(1);
        }
    }

    std::shared_ptr<StateMachine> root;
    std::shared_ptr<PvPPlayerAvatarController> player;
    std::shared_ptr<PvPEnemyAvatarController> enemy;
};

TEST_F(OnTheDuelsAvatars, AHeldSkillButtonChargesToTheMaximumAndFiresTheSkill)
{
    player = PvPPlayerAvatarController::create(stage, data);
    // The opponent gets another weapon from a copy, so the two avatars are built from different
    // weapon data on the same stage.
    PvPAvatarData theirs = data;
    theirs.weaponType = WeaponType::Magic;
    enemy = PvPEnemyAvatarController::create(stage, theirs);
    ASSERT_TRUE(player && enemy);
    EXPECT_EQ(player->getAvatar()->getParent(), stage.avatarLayer);
    EXPECT_EQ(player->getAvatar()->getLocalZOrder(), 1) << "the own hunter stands in front";

    // The machine has to pass through these steps in order before it accepts buttons. Nothing
    // calls setBattleParameters here, so the rates checked below can only have come from the
    // machine's root.
    fire(PvPEventAct::Start);
    fire(PvPEventAct::Loaded);
    fire(PvPEventAct::BothReady);
    EXPECT_EQ(player->getBattleParameters().flinchRates, parameters.flinchRates) << "the machine's Ready hands them on";

    // Only the press is sent. The charge start that holdCharge makes by hand elsewhere must here
    // come back from the machine.
    fire(PvPEventAct::SkillBegan);
    EXPECT_TRUE(player->isCharging()) << "the machine started the charge the avatar's motion asked for";
    EXPECT_EQ(player->getCurrentState(), SkillWait1);
    int frame = 0;
    // Three levels of 20 frames come to 60, so the limit of 120 leaves room to spare and still
    // ends the loop if the charge never finishes. No release is sent, which makes the attack state
    // below the work of the full charge alone.
    while (player->isCharging() && frame++ < 120)
        play(1);
    EXPECT_EQ(player->getChargeLevel(), 3);
    EXPECT_EQ(player->getCurrentState(), SkillAttack) << "a full charge fires by itself";
}

TEST_F(OnTheDuelsAvatars, TheFactoryPutsBothOnTheBattleScenesLayersAndANonWeaponGetsNone)
{
    // The scene is shown and the battle started before the factory is used, since the avatars are
    // placed on the layers of that scene.
    PvPBattleScene* battle = PvPBattleScene::createScene();
    show(battle);
    battle->startBattle();
    const auto own = PvPAvatarFactory::player()(*battle, data);
    const auto theirs = PvPAvatarFactory::enemy()(*battle, data);
    ASSERT_TRUE(own && theirs);
    engine::Node* avatars = battle->getLayer(PvPBattleScene::AvatarLayer);
    EXPECT_EQ(avatars->getChildren().size(), 2u);

    // The press goes straight to the controller's interface, without the machine, and shows that
    // the factory's product is fully wired to its weapon.
    own->onAttackButtonTouchBegan();
    EXPECT_EQ(own->getCurrentState(), Attack1);

    data.weaponType = WeaponType::None;
    EXPECT_FALSE(PvPAvatarFactory::player()(*battle, data));
    EXPECT_FALSE(PvPAvatarFactory::enemy()(*battle, data));
    // Still two children: a refused weapon type must not leave a half-made avatar behind on the
    // layer.
    EXPECT_EQ(avatars->getChildren().size(), 2u);
}

} // namespace
} // namespace QVN::PvP
