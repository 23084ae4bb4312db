/*
 * Runs the battle HUD on a bare view and checks the nodes it shows, the events it raises and the
 * calls that touches make on a game controller. The HUD tests call openField, set values, let
 * frames pass and then look. Where the attack, guard or burst button of that view is touched,
 * slideIn comes first, because the buttons start below the screen. Healing and auto mode need real
 * battle logic, so one test enters a quest, while the battle menu is shown as a dialog on its own.
 */
#include "game/base/QVNUserDefault.h"
#include "game/features/battle/TouchLayer.h"
#include "game/features/battle/hud/BattleMenuDialogs.h"
#include "game/features/battle/logic/BattleBaseGameController.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/contexts/QuestViewParams.h"
#include "game/realtime/BattleModels.h"
#include "game/ui/battle/CustomButton.h"
#include "platform/engine/widgets/Bars.h"
#include "tests/game/features/battle/Field.h"
#include "tests/support/game/Quest.h"
#include "tools/drive/Sight.h"

namespace {

using namespace QVN;
using engine::Vec2;
using testing::ElementsAre;

class Hud : public Field {
protected:
    // Waits for the callback that ends the slide. A failing ASSERT_TRUE leaves only this helper,
    // and the calling test goes on.
    void slideIn()
    {
        bool arrived = false;
        hud->slideInBattleButtons([&] { arrived = true; });
        ASSERT_TRUE(runUntil([&] { return arrived; }));
    }
};

TEST_F(Hud, TheButtonsBounceInToWhereThePlayerPutThem)
{
    using Settings = Helper::QVNUserDefault;
    // Stored before openField so that the HUD is built with these values. Size code 2 shows as a
    // scale of 1.2 and code 1 as 0.8; the defence button gets no code here and stays at 1.
    Settings::SaveData(Settings::AttackButtonSize, 2);
    Settings::SaveData(Settings::SkillButtonSize, 1);
    Settings::SaveData(Settings::AttackButtonPositionY, 40.f);
    Settings::SaveData(Settings::ChatButtonSwapped, false);
    openField();
    engine::Node* layout = UILayer::createLayout();
    // The stored Y is an offset, so the expected place is that of a fresh layout raised by 40.
    const Vec2 place = childOf(layout, "Button_Attack")->getPosition() + Vec2(0, 40);
    // With the swap stored as false both buttons stand mirrored across the 640 wide window: a
    // layout x of 600 becomes 40. The HUD and the layout spell the chat button's name differently,
    // hence the pairs.
    for (const auto& [inHud, inLayout] : {std::pair{"ButtonChat", "Button_Chat"}, {"Button_Auto", "Button_Auto"}})
        EXPECT_EQ(childOf(hud, inHud)->getPositionX(), 640 - childOf(layout, inLayout)->getPositionX());

    const engine::Node* attack = childOf(hud, "AttackButton");
    EXPECT_LT(attack->getPositionY(), 0);
    slideIn();
    EXPECT_LT(glm::distance(attack->getPosition(), place), 0.1f);
    EXPECT_FLOAT_EQ(attack->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(childOf(hud, "DefenseButton")->getScale(), 1);
    EXPECT_FLOAT_EQ(childOf(hud, "SkillButton")->getScale(), 0.8f);

    hud->playButtonsFadeOut();
    frames(5);
    hud->playButtonsFadeIn();
    // Long enough for a hide left over from the interrupted fade out to strike, if the fade in had
    // not ended it.
    frames(30);
    EXPECT_TRUE(attack->isVisible()) << "a fade in ends the fade out before its hide";
    EXPECT_EQ(attack->getOpacity(), 255);
}

TEST_F(Hud, TheTouchLayerFollowsOneFingerAtATime)
{
    // Logs the calls as words, a release with a leading slash, so that one comparison checks both
    // the buttons and their order.
    struct Presses : BattleBaseGameController {
        std::vector<std::string> told;
        void update(float) override {}
        void attackButtonOnTouchBegan() override { told.push_back("attack"); }
        void attackButtonOnTouchEnded() override { told.push_back("/attack"); }
        void guardButtonOnTouchBegan() override { told.push_back("guard"); }
        void guardButtonOnTouchEnded() override { told.push_back("/guard"); }
        void skillButtonOnTouchBegan() override { told.push_back("skill"); }
        void skillButtonOnTouchEnded() override { told.push_back("/skill"); }
        void hissatsuButtonOnTouchBegan() override {}
        bool autoModeButtonOnTouchBegan() override { return false; }
    };
    // Before the HUD, which announces its buttons as it is built.
    const engine::Ref<TouchLayer> layer = TouchLayer::create();
    openField();
    slideIn();
    const auto presses = std::make_shared<Presses>();
    layer->setGameController(presses);

    int fingers = 0;
    // Every touch gets a new id, so the layer can't take two of them for the same finger.
    const auto finger = [&](engine::Vec2 place) { return engine::make<engine::Touch>(fingers++, place); };
    const auto on = [&](const char* button) { return finger(drive::windowRectOf(*childOf(hud, button)).center()); };
    using List = std::vector<engine::Touch*>;

    engine::Touch* first = on("AttackButton");
    engine::Touch* second = on("DefenseButton");
    layer->onTouchesBegan(List{first});
    layer->onTouchesBegan(List{second});
    // The pressing finger is in this list but not at its front, and the attack button stays down.
    // The release comes with the next call, where that finger leads the list.
    layer->onTouchesEnded(List{second, first});
    EXPECT_EQ(presses->told, (std::vector<std::string>{"attack"})) << "only the first finger counts";
    layer->onTouchesEnded(List{first});

    engine::Touch* cancelled = on("DefenseButton");
    layer->onTouchesBegan(List{cancelled});
    // A cancel frees the layer for the next finger without reporting a release, which is why the
    // final list holds "guard" but no "/guard".
    layer->onTouchesCancelled(List{cancelled});
    engine::Touch* next = on("AttackButton");
    layer->onTouchesBegan(List{next});
    layer->onTouchesEnded(List{next});
    engine::Touch* beside = finger({320, 600});
    layer->onTouchesBegan(List{beside});
    layer->onTouchesEnded(List{beside});
    EXPECT_EQ(presses->told, (std::vector<std::string>{"attack", "/attack", "guard", "attack", "/attack"}));
}

TEST_F(Hud, DisablingReleasesTheButtonsUnlessTheyAreLocked)
{
    openField();
    const auto* attack = childOf<CustomButton>(hud, "AttackButton");
    // This is a lock on the buttons' state, not a way to disable them: the disableButtons call
    // that follows changes nothing. Once the lock is off, the tap on the chat button disables
    // them, and the single release event comes from there.
    hud->setButtonDisable(true);
    hud->disableButtons(true);
    EXPECT_TRUE(attack->isEnabled());
    hud->setButtonDisable(false);
    play("tap ButtonChat\n frames 30");
    EXPECT_FALSE(attack->isEnabled());
    EXPECT_EQ(count(BattleEvent::AttackButtonReleased), 1);
}

TEST_F(Hud, TheGaugeCountsDownAndItsTrailFollowsTheHealth)
{
    openField();
    // The clock runs down from 300 seconds: 299 elapsed leave one, and 400 stop at zero instead of
    // going negative.
    for (const auto& [elapsed, clock] : {std::pair{0, "0500"}, {299, "0001"}, {400, "0000"}}) {
        hud->setTime(elapsed);
        EXPECT_EQ(onGauge("Text_LimitTimeMin")->describeText() + onGauge("Text_LimitTimeSec")->describeText(), clock);
    }

    const auto* health = onGauge<engine::LoadingBar>("Bar_Hp");
    const auto* trail = onGauge<engine::LoadingBar>("Bar_HpBack");
    hud->setEnemyGaugeHp(30, 120);
    // A maximum of zero is ignored, so the bar still shows 30 / 120 = 25 percent below.
    hud->setEnemyGaugeHp(0, 0);
    frames(8);
    EXPECT_EQ(health->getPercent(), 25);
    EXPECT_GT(trail->getPercent(), 25);
    // An empty bar is hidden rather than drawn at zero, and the reset has to show it again.
    hud->setEnemyGaugeHp(0, 120);
    EXPECT_FALSE(health->isVisible());
    hud->resetEnemyGauge();
    frames(30);
    EXPECT_TRUE(health->isVisible());
    EXPECT_EQ(trail->getPercent(), 100);
}

TEST_F(Hud, TheWaveCountShowsItsFlagAndStrokeOnlyWithBothNumbers)
{
    openField();
    const auto* flag = onGauge<engine::Node>("Sprite_BattleCountFlag");
    const auto* stroke = onGauge<engine::Node>("Text_BattleCountStroke");
    EXPECT_FALSE(flag->isVisible());
    EXPECT_FALSE(stroke->isVisible());
    hud->setBattleCount(1, 3);
    EXPECT_TRUE(flag->isVisible());
    EXPECT_TRUE(stroke->isVisible());
    EXPECT_EQ(onGauge("Text_CurrentBattleCount")->describeText() + onGauge("Text_TotalBattleCount")->describeText(),
              "13");
}

TEST_F(Hud, TheSkillGaugeClimbsLevelByLevel)
{
    openField();
    hud->setSkillGaugeCharge(0.5f, 3);
    hud->setSkillGaugeSpeedCoefficient(2);
    hud->startSkillGauge();
    frames(45);
    // Stopping part way returns the level reached and leaves the gauge enabled for another start.
    EXPECT_EQ(hud->stopSkillGauge(), 1);
    EXPECT_TRUE(hud->isEnableSkillGauge());

    heard.clear();
    // With no charge time the gauge still passes through each level. Levels 1 and 2 raise a
    // level-up, while the last raises only the full event, with 3.
    hud->setSkillGaugeCharge(0, 3);
    hud->startSkillGauge();
    frames(5);
    EXPECT_THAT(payloads(BattleEvent::SkillGaugeLevelUp), ElementsAre(1, 2));
    EXPECT_THAT(payloads(BattleEvent::SkillGaugeFull), ElementsAre(3));
    EXPECT_TRUE(hud->getSkillGauge()->isVisible()) << "a full gauge lingers";
    hud->interruptSkillGauge();
    EXPECT_FALSE(hud->getSkillGauge()->isVisible());
}

TEST_F(Hud, TheBurstButtonIsThereOnlyWhileTheGaugeIsFull)
{
    openField();
    slideIn();
    hud->setSpPercent(99.9f);
    // Enabling the button is not enough: at 99.9 the gauge isn't full and there is nothing to tap.
    hud->disableBurstButton(false);
    play("expect-no-node TouchbleSprite");
    hud->setSpPercent(100);
    play("tap BurstGaugeButton/TouchbleSprite");
    // The button can still be found and tapped, but the press is not reported, so the count stays
    // at 1.
    hud->setBurstButtonRootEnable(false);
    play("tap BurstGaugeButton/TouchbleSprite");
    EXPECT_EQ(count(BattleEvent::BurstButtonPressed), 1);

    // The chat palette disables the buttons for a while; a gauge that stayed full gets its button back.
    hud->setBurstButtonRootEnable(true);
    hud->chatLayerOpened();
    play("expect-no-node TouchbleSprite");
    hud->chatLayerClosed();
    play("tap BurstGaugeButton/TouchbleSprite\n expect-node Sprite_Burst_Button_Light");
    EXPECT_EQ(count(BattleEvent::BurstButtonPressed), 2);

    hud->setSpPercent(0);
    play("expect-no-node TouchbleSprite");
    hud->disableBurstButton(false);
    play("expect-no-node TouchbleSprite\n expect-no-node Sprite_Burst_Button_Light");
}

TEST_F(Hud, TheComboAndThePlayerGaugeShowTheirValues)
{
    openField();
    hud->setComboCount(128);
    hud->setComboRatio(1.5f);
    play("expect-text 128\n expect-text x1.5");
    // A count of zero takes the ratio off the screen as well.
    hud->setComboCount(0);
    play("expect-no-text x1.5");

    auto* gauge = UILayer::PlayerGauge::create("images/Common/icon_zeny_30x30.png");
    const auto* sp = dynamic_cast<engine::LoadingBar*>(gauge->getChildren().back());
    EXPECT_FALSE(sp->isVisible());
    gauge->setSpPercent(40);
    EXPECT_TRUE(sp->isVisible());
    EXPECT_EQ(sp->getPercent(), 40);
    play("frames 1");
}

class HudInAFight : public testing::Test, public support::Quest {};

TEST_F(HudInAFight, APotionHealsAndAutoTakesOverTheAttackButton)
{
    Model::QuestBattleContext::Get()->setItemBring(true);
    enterBattle(TwoWaves, 0);
    waitFor(GameLogicState::QuestBattle);
    // Health lost by the hunter at position 0, so a heal shows as a drop in this number.
    const auto wounds = [] {
        const auto* own = Model::BattleHunterModel::getInstance()->getByRoomPositionNo(0);
        return own->maxHp - own->hp;
    };
    // At full health the potion would have nothing to restore, so the test waits for a wound
    // first.
    waitUntil([&] { return wounds() > 0; }, "the monster's first hit");
    const int before = wounds();
    play("tap ItemButton/Button");
    waitUntil([&] { return wounds() < before; }, "the potion", 2);

    play("tap Button_Auto");
    EXPECT_FALSE(childOf<CustomButton>(battleHud().node(), "AttackButton")->isReceptive());
    // Nobody touches the attack button any more, so a combo can only come from auto mode.
    play("wait-node ComboNode");
}

TEST(BattleMenu, EachButtonReportsOnceAndTheMissionsShowTheirStars)
{
    support::Game game;
    auto* menu = game.showNode(View::BattleMenuDialogView::create());
    int backs = 0;
    game.play("tap BattleMenuDialogView/button_back\ntap BattleMenuDialogView/button_resign"); // nothing to call
    menu->setBackCallback([&] { ++backs; });
    game.play("tap BattleMenuDialogView/button_back\ntap BattleMenuDialogView/button_back");
    // The earlier tap, made with no callback set, didn't use up the one report; of the two later
    // taps only the first counts.
    EXPECT_EQ(backs, 1);

    menu->updateView({.title = "森の奥", .category = "第一章", .missionLeft = "クリア", .missionLeftAchieved = true});
    game.play(
        "expect-text 森の奥\nexpect-text 第一章\nexpect-node star_1\nexpect-no-node star_2\nexpect-no-node star_3");
    // Default values must also clear what the view showed before, here the star of the left
    // mission.
    menu->updateView({});
    game.play("expect-no-node star_1");
}

} // namespace
