/*
 * Plays the tutorial's battle, which runs without a room, and checks its damage, its pacing and
 * its way out. The scripts tap through the talk to the stretches where a button is live, while
 * BattleManager's listeners report each hit, blow and burst to the test. A test that needs the
 * battle to go on keeps the listener it replaces and calls it from its own, since that is what
 * lets the screen react. The results are compared with the monster and hunter models and with the
 * bar on the screen.
 */
#include "game/features/battle/hud/HudGauges.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/GameLogicState.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/tutorial/TutorialBattleScene.h"
#include "game/features/battle/weapons/WeaponTypeUtil.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/Routes.h"
#include "game/ui/battle/CustomButton.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/widgets/Bars.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

#include <atomic>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using testing::AllOf;
using testing::Ge;
using testing::Le;

// The key under which the battle model holds the tutorial's monster.
constexpr int MonsterId = 12;

class TutorialBattle : public testing::Test, public support::Game {
public:
    // Replaces the tutorial's router with an empty scene, so that a finished battle leads nowhere
    // that would start a further step.
    TutorialBattle()
    {
        playAs();
        Routes::tutorialRouter = [] { return engine::Scene::create(); };
    }

    static BattleManager& battle() { return *BattleManager::getInstance(); }
    // Looked up on every call, so no reference outlives a battle that is entered again. Both
    // lookups are dereferenced unchecked and need a battle that has filled the models.
    static auto& monster() { return *Model::BattleMonsterModel::getInstance()->getRefByMonsterId(MonsterId); }
    static auto& hunter() { return *Model::BattleHunterModel::getInstance()->getRefByRoomPositionNo(0); }

    // Returns at the first line of the talk, when the buttons are still dead; tapThrough takes it
    // from there.
    void enter()
    {
        show(Routes::tutorialBattle());
        play("wait-scene TutorialBattleScene\nwait-text コルヴァレが捕獲した");
    }

    // Taps until the given line shows, then once more to close that line too, which hands the
    // controls to the player.
    void tapThrough(const std::string& lastLine)
    {
        play("until text " + lastLine + " do tap TutorialBattleLayer/Panel_Touch\ntap TutorialBattleLayer/Panel_Touch");
    }
};

TEST_F(TutorialBattle, AHunterThatCannotBeFetchedIsAskedForOnceMoreOrTheTutorialLeavesForItsStart)
{
    std::atomic<int> asked = 0;
    // The condition counts each request and fails the first two, so the third succeeds. The
    // counter is atomic because the server raises it while the test reads it.
    server().addFault({.path = "/hunters/1000/get", .times = -1, .when = [&](const std::string&, const std::string&) {
                           return ++asked < 3;
                       }});
    show(Routes::tutorialBattle());
    play("wait-text 通信エラー\nframes 10\nshot tutorial-battle-fetch-failed.png\ntap SimpleDialogLayer/BtnOk");
    // Another ten frames with the count still at 2 show that the game does not ask again by
    // itself; only the tap on OK brings the third request.
    play("wait-text 通信エラー\nframes 10");
    EXPECT_EQ(asked, 2) << "one fetch once more";
    play("tap SimpleDialogLayer/BtnOk\nwait-scene TutorialBattleScene");
    EXPECT_EQ(asked, 3);

    bool startedAgain = false;
    Routes::splash = [&] {
        startedAgain = true;
        return engine::Scene::create();
    };
    // This fault carries no condition. Cancelling its dialog must lead to the splash route instead
    // of another fetch.
    server().addFault({.path = "/hunters/1000/get"});
    show(Routes::tutorialBattle());
    play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer");
    EXPECT_TRUE(startedAgain);
}

TEST_F(TutorialBattle, CarriesAPlayerWhoNeverGuardsToTheEndWithoutARoom)
{
    enter();
    // Taps the attack button's place during the talk, where it must have no effect.
    play("tap-at 320 252\nframes 60");
    EXPECT_EQ(monster().hp, monster().maxHp) << "the buttons are dead while somebody speaks";
    tapThrough("赤いアタックボタン");
    play("until text 青いガードボタン do tap-at 320 252\nexpect-text zuvu");
    EXPECT_LT(monster().hp, monster().maxHp);

    // The monster's blow may not come however long the player idles; the next tap on the panel
    // sets it off.
    play("frames 300");
    EXPECT_EQ(hunter().hp, hunter().maxHp) << "the blow waits for the player";
    play("tap TutorialBattleLayer/Panel_Touch\nwait-text 戦いの空気には");
    // Two unguarded blows of 90 to 110 each, so the loss lies between 180 and 220.
    EXPECT_THAT(hunter().maxHp - hunter().hp, AllOf(Ge(2 * 90), Le(2 * 110)));
    tapThrough("黄色いスキルボタン");
    play("hold 532 208 45\nwait-text 光龍の力が");
    tapThrough("バーストアタックだ");

    int burstsOpened = 0;
    // Counts the opening phase alone and passes everything on; without the call to the old
    // listener the burst would not be played.
    battle().burstListener = [&, hear = battle().burstListener](const ReceiveBurstData& data) {
        burstsOpened += data.phase == BurstPhase::Start;
        hear(data);
    };
    play("tap BurstButton\ntap-at 320 70\nframes 10\ntap-at 320 70\nwait-text 紅蓮の共鳴\nwait-no-node BurstLayer");
    EXPECT_EQ(burstsOpened, 1);
    EXPECT_LE(monster().hp, 0);
    EXPECT_EQ(hunter().special, 0);
    EXPECT_FALSE(PhotonManager::getInstance()->joined());

    // The tips can be closed before the last banner has ended.
    play("wait-node TutorialModalLayer\nuntil node Button_OK do tap-at 604 568\ntap Button_OK");
    play("wait-no-scene TutorialBattleScene");
    EXPECT_TRUE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(TutorialAchivementId::BattleFinished));

    // The first run left the monster without hp and the hunter hurt, so entering again must refill
    // both.
    enter();
    EXPECT_EQ(monster().hp, monster().maxHp);
    EXPECT_EQ(hunter().hp, hunter().maxHp);
}

// Each hit takes the power of 30 times its attack's share, give or take a tenth, and the monster's bar shows it: a
// player who attacks whenever the tutorial lets them sees the bar fall before the burst.
TEST_F(TutorialBattle, ARunOfAttacksLowersTheMonstersBarAsTheFormulaSays)
{
    enter();
    // The cast is to a reference and throws if the HUD is not a UILayer, so the bar is never
    // looked for in the wrong layer.
    const auto* gauge = dynamic_cast<UILayer&>(battleHud()).getEnemyGauge();
    const auto* bar = childOf<engine::LoadingBar>(gauge->getChildren().front(), "Bar_Hp");
    Model::Dto::WeaponTypeDto weapon;
    bool isNewest = false;
    Model::WeaponTypesModel::getInstance()->GetWeaponType(
        WeaponTypeUtil::toMasterId(QuestDataManager::getInstance()->getAvatarGameData(OwnPosition)->weaponType),
        isNewest, weapon);

    int hits = 0;
    float least = 0;
    battle().hunterAttackSuccessListener = [&, hear = battle().hunterAttackSuccessListener](const auto& hit) {
        // Motions count from 1 and the attacks from 0, hence the minus 1.
        const float share = weapon.motions.attacks.at(size_t(hit.motion) - 1).coefficient;
        // The change is negative, so it is negated first. A share of 0.5 allows 13 to 17: 13.5 cut
        // down, and 16.5 cut down plus 1 for rounding.
        EXPECT_THAT(-hit.monsterDiff.hp.value_or(0), AllOf(Ge(int(27 * share)), Le(int(33 * share) + 1)));
        // Adds up the lowest damage that each hit may do, as the bound for the monster's total
        // loss at the end.
        least += 27 * share;
        hits += hit.positionNo == OwnPosition;
        hear(hit);
    };
    // Looks for the text before each tap, so no tap is made once it is there.
    const auto attackUntil = [&](const std::string& text) {
        while (drive::findByText(text).empty())
            play("tap-at 320 252");
    };
    tapThrough("赤いアタックボタン");
    EXPECT_EQ(bar->getPercent(), 100);
    // The three stretches in which the tutorial lets the player attack, and its skill between them.
    attackUntil("青いガードボタン");
    play("tap TutorialBattleLayer/Panel_Touch\nhold 108 208 90");
    attackUntil("戦いの空気には");
    play("tap TutorialBattleLayer/Panel_Touch\nwait-text 黄色いスキルボタン\ntap TutorialBattleLayer/Panel_Touch\n"
         "hold 532 208 75");
    attackUntil("光龍の力が");
    EXPECT_GE(hits, 15);
    // The skill's damage is not part of the sum, so the hp may be lower still, but not higher.
    EXPECT_LE(float(monster().hp), float(monster().maxHp) - least);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f * float(monster().hp) / float(monster().maxHp));
}

// A player who taps as people do: the attack button's place four times a second, from the first words of the talk to
// the burst's offer, each tap down and up between two frames as a mouse gives it, and whichever other button lights up
// held in its turn. The talk takes the taps that fall on it, and the hunter swings at the pace of the combo, not of the
// taps; but every hit of a swing and of the skill comes off the monster and shows on its bar, at whatever rate the
// frames come.
TEST_F(TutorialBattle, TapsAtAPersonsPaceLowerTheBarByEveryHitAtAnyFrameRate)
{
    struct Run {
        float frameSeconds;
        int taps = 0, hits = 0;
    };
    // From fine to coarse frames; the second entry, 30 a second, is what the others are compared
    // with at the end.
    std::vector<Run> runs{{1.f / 60}, {1.f / 30}, {0.1f}};
    for (Run& run : runs) {
        SCOPED_TRACE(testing::Message() << run.frameSeconds << " s a frame");
        // The previous run ends with its battle still on screen, which would satisfy enter()'s
        // wait for the scene at once; the empty scene clears it away first.
        show(engine::Scene::create());
        enter();
        const auto* gauge = dynamic_cast<UILayer&>(battleHud()).getEnemyGauge();
        const auto* bar = childOf<engine::LoadingBar>(gauge->getChildren().front(), "Bar_Hp");
        const auto percentLeft = [] { return 100.f * float(monster().hp) / float(monster().maxHp); };
        int told = 0;
        // The old listener goes first, because it updates the bar that is compared right after.
        battle().hunterAttackSuccessListener = [&, hear = battle().hunterAttackSuccessListener](const auto& hit) {
            hear(hit);
            told -= hit.monsterDiff.hp.value_or(0);
            run.hits += hit.positionNo == OwnPosition;
            EXPECT_FLOAT_EQ(bar->getPercent(), percentLeft());
        };
        battle().hunterSkillResultListener = [&, hear = battle().hunterSkillResultListener](const auto& skill) {
            hear(skill);
            told -= skill.monsterDiff.hp.value_or(0);
        };

        // Steps whole frames until the time is covered: 0.25 seconds take 3 frames of 0.1. The
        // small tolerance keeps float rounding from adding a frame, and 0 seconds take none.
        const auto advance = [&](float seconds) {
            for (float passed = 0; passed < seconds - 1e-4f; passed += run.frameSeconds)
                engine::director().step(run.frameSeconds, engine::Frame::Hidden);
        };
        const auto button = [](const char* name) {
            return dynamic_cast<CustomButton*>(drive::findByPath(name).back());
        };
        // With 0 seconds the finger goes down and up without a frame between. The quarter second
        // afterwards makes four taps a second, and the returned time feeds the caller's limit.
        const auto press = [&](const char* name, float seconds) {
            const engine::Vec2 place = drive::windowRectOf(*button(name)).center();
            engine::events().dispatchTouch(engine::TouchPhase::Began, 0, place);
            advance(seconds);
            engine::events().dispatchTouch(engine::TouchPhase::Ended, 0, place);
            advance(0.25f);
            return seconds + 0.25f;
        };
        // Skill and guard are held only while the attack is off, the skill first. Otherwise the
        // attack's place is tapped even if the button is dead, as the talk needs those taps to
        // move on.
        for (float played = 0; drive::findByText("バーストアタックだ").empty();) {
            ASSERT_LT(played, 120) << "the burst is never offered";
            const bool attack = button("AttackButton")->isEnabled();
            if (!attack && button("SkillButton")->isEnabled()) {
                played += press("SkillButton", 2.5f);
            } else if (!attack && button("DefenseButton")->isEnabled()) {
                played += press("DefenseButton", 3);
            } else {
                played += press("AttackButton", 0);
                ++run.taps;
            }
        }
        // What the listeners announced for attacks and skill together must equal what the monster
        // lost.
        EXPECT_EQ(monster().maxHp - monster().hp, told) << "no hit is lost on its way to the monster";
        EXPECT_FLOAT_EQ(bar->getPercent(), percentLeft());
        EXPECT_GE(run.hits, 15);
        EXPECT_LE(percentLeft(), 93) << run.hits << " hits of " << run.taps << " taps";
    }
    // The same swings at any frame rate, give or take the last one of a stretch.
    for (const Run& run : runs)
        EXPECT_NEAR(run.hits, runs[1].hits, 2) << run.frameSeconds << " s a frame, " << run.taps << " taps";
}

TEST_F(TutorialBattle, WorksOutTheMonstersBlows)
{
    struct Case {
        int action, guard, leastDamage, mostDamage, stamina, gauge;
    };
    enter();
    ReceiveHunterDamageData told;
    // Only records what it is told, as no screen has to react here.
    battle().hunterDamageListener = [&](const auto& data) { told = data; };
    for (const Case& c :
         {Case{1, GuardResult::Hit, 90, 110, 100, 0}, Case{1, GuardResult::Guarded, 35, 45, 80, 0},
          Case{1, GuardResult::JustGuarded, 0, 0, 100, 0}, Case{3, GuardResult::Hit, 600, 700, 100, kFullBurstGauge},
          Case{3, GuardResult::Guarded, 250, 350, 80, kFullBurstGauge},
          Case{3, GuardResult::JustGuarded, 0, 0, 100, kFullBurstGauge}}) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << ", guard " << c.guard);
        // Refills the hunter before each case, so that damage, stamina and gauge are those of a
        // single blow.
        TutorialBattleScene::initHunterData();
        // The outcome is read straight after the call, without a frame in between. A plain guard
        // costs 20 stamina, a just guard none, and action 3 fills the burst gauge however it is
        // met.
        battle().sendHunterDefenceCheck(OwnPosition, c.action, c.guard, 100, 0);
        EXPECT_THAT(hunter().maxHp - hunter().hp, AllOf(Ge(c.leastDamage), Le(c.mostDamage)));
        EXPECT_EQ(told.stamina, c.stamina);
        EXPECT_EQ(hunter().special, c.gauge);
    }
}

TEST_F(TutorialBattle, LeavesTheMonstersLastBreathToTheBurst)
{
    enter();
    battle().sendHunterSkillStart(OwnPosition, 3);
    EXPECT_THAT(monster().maxHp - monster().hp, AllOf(Ge(124), Le(152)));

    // Just under 3 percent of the full hp, in whole numbers: 1000 would give 29. From there
    // neither an attack nor the skill may take anything more.
    const int lastBreath = monster().hp = monster().maxHp * 3 / 100 - 1;
    battle().sendHunterAttackSuccess(OwnPosition, 1, 100);
    battle().sendHunterSkillStart(OwnPosition, 3);
    EXPECT_EQ(monster().hp, lastBreath);
}

TEST_F(TutorialBattle, ASkillWithoutHitsLeavesTheMonsterAlone)
{
    enter();
    // Emptied after entering, when the avatar's data is there. With no hits to deal out, the skill
    // must neither report a result nor touch the monster.
    QuestDataManager::getInstance()->getAvatarGameData(OwnPosition)->skillHitCategories.clear();
    bool told = false;
    battle().hunterSkillResultListener = [&](const auto&) { told = true; };
    battle().sendHunterSkillStart(OwnPosition, 3);
    EXPECT_FALSE(told);
    EXPECT_EQ(monster().hp, monster().maxHp);
}

} // namespace
