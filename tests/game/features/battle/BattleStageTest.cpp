/*
 * Checks how a battle is presented: camera tables and effect names as plain data, then the view,
 * its shakes, the state banners and a hunter's figure on a running stage. The fixture builds the
 * view through showGameView, and placeHunter adds a hunter with its front parts to it. Tests step
 * frames or call update themselves and look at positions, counts and a string of the cues heard,
 * so order and timing are compared as well.
 */
#include "game/features/battle/logic/BattleTypes.h"
#include "game/features/battle/view/CameraWorkMotions.h"
#include "game/features/battle/view/GameView.h"
#include "game/features/battle/view/QuestAvatarView.h"
#include "game/features/battle/view/QuestStateLayer.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/render/effects/EffectManager.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using enum GameLogicState;
using Motions = CameraWorkMotions;

TEST(CameraWork, TablesHaveTheirLengthsChainAndNeverJump)
{
    const CameraWorkTable start = Motions::getQuestStart(), warning = Motions::getQuestWarning();
    const std::pair<CameraWorkTable, int> tables[] = {{start, 57},
                                                      {warning, 106},
                                                      {Motions::getQuestVezuBoss(), 22},
                                                      {Motions::getQuestVezuBossBack(), 22},
                                                      {Motions::getQuestVezuZako(), 22},
                                                      {Motions::getQuestVezuZakoBack(), 22},
                                                      {Motions::getPvPStart(), 67}};
    for (const auto& [table, rows] : tables) {
        ASSERT_EQ(table.frameCount, rows);
        // Neighbouring rows must differ by less than 35 units and by less than 5 in angle; only
        // the 67-row table, the PvP one, may move up to 100 units.
        for (int row = 1; row < rows; ++row) {
            EXPECT_LT(glm::distance(table.eyes[row], table.eyes[row - 1]), rows == 67 ? 100 : 35) << rows << " " << row;
            EXPECT_LT(std::abs(table.angles[row] - table.angles[row - 1]), 5) << rows << " " << row;
        }
    }
    // The works chain by their eyes: the start's last row, 56, is the first of getQuestVezuZako,
    // and the way back ends on it again at row 21. The warning and the boss tables fit together in
    // the same way.
    EXPECT_EQ(start.eyes[56], Motions::getQuestVezuZako().eyes[0]);
    EXPECT_EQ(start.eyes[56], Motions::getQuestVezuZakoBack().eyes[21]);
    EXPECT_EQ(warning.eyes[105], Motions::getQuestVezuBoss().eyes[0]);
    EXPECT_EQ(warning.eyes[105], Motions::getQuestVezuBossBack().eyes[21]);
    EXPECT_NEAR(Motions::convertAngle(start.angles[0]), 32.343, 0.001);
}

TEST(BattleTypes, EffectNamesFollowCategoryElementAndWeapon)
{
    using HunterSkillUtils::getEffectName;
    // Category 0 has no prefix, 1 and 2 give skill_, and 3 yields one fixed name. An unknown
    // element or weapon becomes an empty part but keeps its underscore, hence skill__.
    EXPECT_EQ(getEffectName(1, WeaponTypeUtil::fromMasterId(102), AttributionUtil::fromElementId(1)),
              "skill_fire_sword");
    EXPECT_EQ(getEffectName(0, WeaponTypeUtil::fromMasterId(202), AttributionUtil::fromElementId(8)), "dragon_gun");
    EXPECT_EQ(getEffectName(2, WeaponTypeUtil::fromMasterId(999), AttributionUtil::fromElementId(9)), "skill__");
    EXPECT_EQ(getEffectName(3, WeaponType::Orb, Attribution::Dark), "heeleffect");
}

class BattleStage : public testing::Test, public support::Game {
public:
    GameView* showGameView()
    {
        playAs();
        BishamonEffectManager::createInstance();
        return showNode(GameView::create());
    }

    // Releases what placeHunter retained; it runs after tests that placed no hunter as well.
    void TearDown() override { GameViewManager::getInstance()->releaseGameView(); }

    /// A guest's view as the hunter set places it.
    QuestAvatarView* placeHunter(GameView* stage, engine::Vec3 at)
    {
        GameViewManager::getInstance()->retainGameView(stage);
        auto* hunter = QuestAvatarView::create(getAvatarMotionFile(Model::Dto::WeaponType::Sword), "アルト", 1);
        stage->getEntityLayer()->addChild(hunter);
        hunter->initWithPosition(at);
        hunter->initFrontParts(stage->getFrontPartsLayer(), 1, 1, false);
        return hunter;
    }
};

TEST_F(BattleStage, ACameraWorkEndsOnceOnItsLastRowUnlessItIsReplaced)
{
    GameView* view = showGameView();
    int ends = 0;
    // This work is replaced after one update, so its callback must never run.
    view->stageAction(GameView::StageVezuBossIn, [] { FAIL(); });
    view->update(0);
    view->stageAction(GameView::StageQuestStart, [&] { ++ends; });
    // The quest start has 57 rows, one for each update: the callback and the end of the camera
    // work both come in update 57, and the updates up to 60 show that the callback does not run
    // again.
    for (int frame = 1; frame <= 60; ++frame) {
        view->update(0);
        EXPECT_EQ(ends, frame >= 57 ? 1 : 0);
        EXPECT_EQ(view->isCameraWorking(), frame < 57);
    }
}

TEST_F(BattleStage, OverlappingShakesLeaveTheFieldAtRest)
{
    GameView* view = showGameView();
    view->resetShakedLayerDefaultPosition();
    // The second shake starts three frames into the first, which was to last 0.5 seconds. Being
    // horizontal, it must not keep the vertical offset of the one before, so y is 0 while it still
    // runs.
    for (const int type : {ShakeType::Both, ShakeType::Horizontal}) {
        view->shake(type, 30, 0.5f);
        view->shakeBackground(BackShake::SmallJolt);
        frames(3);
        EXPECT_NE(view->getEntityLayer()->getPositionX(), 0);
    }
    EXPECT_EQ(view->getEntityLayer()->getPositionY(), 0);
    frames(30);
    EXPECT_EQ(view->getEntityLayer()->getPosition(), engine::Vec2(0));
    EXPECT_LT(glm::length(view->getBackLayer()->getPosition()), 0.01f);
}

TEST_F(BattleStage, EveryBannerRaisesItsCueAndThenCompletes)
{
    auto* layer = showNode(QuestStateLayer::create());
    std::string heard;
    for (const char* cue : {"CameraQuestStart", "BattleStart", "EnemyActivate", "BossBGMStart"})
        layer->insertEventMap(cue, [&heard, cue](GameLogicState) { heard += std::string(cue) + " "; });
    // A cue adds its name and a space, a completion adds its state and a full stop, so a trailing
    // stop means that the banner is done and the string shows the order.
    const auto done = [&](GameLogicState state) { heard += toString(state) + "."; };
    const auto expectToHear = [&](const std::string& expected) {
        ASSERT_TRUE(runUntil([&] { return heard.ends_with("."); })) << expected;
        EXPECT_EQ(std::exchange(heard, ""), expected);
        play("expect-no-node container");
    };

    layer->showQuestStart("題", done);
    expectToHear("CameraQuestStart QuestStart.");
    layer->showReadyStart(QuestBattleReady, done);
    expectToHear("BattleStart QuestBattleReady.");
    layer->showWarning(QuestBattleInit, 12, done);
    expectToHear("BossBGMStart QuestBattleInit.");
    layer->showBattleInit(1, 3, 12, done);
    play("wait-text 1 / 3");
    expectToHear("QuestBattleReady.");
    layer->show(QuestBattleNext, done);
    expectToHear("EnemyActivate QuestBattleNext.");
    for (const GameLogicState state : {QuestBattleWin, QuestBattleLose, QuestGameOver, QuestClear, QuestEnd}) {
        // What it replaces must stay silent.
        layer->showReadyStart(QuestBattleReady, done);
        // The ready banner shown just before would add BattleStart or its own state to the string
        // if replacing it left anything running.
        layer->show(state, done);
        expectToHear(toString(state) + ".");
    }
}

TEST_F(BattleStage, AHunterOnTheLeftFacesRightAndSpeaksJumpsAndRecoilsOnItsOwnSide)
{
    GameView* stage = showGameView();
    QuestAvatarView* hunter = placeHunter(stage, {-131, 0, 0});
    EXPECT_TRUE(hunter->isMirrored());
    // The gauge's, the bubble's and the mark's anchors, in that order.
    const auto& anchors = stage->getFrontPartsLayer()->getChildren();
    ASSERT_EQ(anchors.size(), 3u);
    // Measured from the hunter at x -131, the bubble's anchor is 30 to the right and 100 up, and
    // the gauge's is 20 up.
    EXPECT_EQ(anchors[1]->getPosition3D(), engine::Vec3(-101, 100, 0));
    EXPECT_EQ(anchors[0]->getPosition3D(), engine::Vec3(-131, 20, 0));

    bool landed = false;
    hunter->playQuestStartAnimation([&] { landed = true; }, 0);
    frames(2);
    // The entrance begins more than 400 units to the left of the hunter's place and ends exactly
    // on it; the gauge's anchor is back at, or still on, its old point.
    EXPECT_LT(hunter->getPositionX(), -131 - 400);
    ASSERT_TRUE(runUntil([&] { return landed; }));
    EXPECT_EQ(hunter->getPosition3D(), engine::Vec3(-131, 0, 0));
    EXPECT_EQ(anchors[0]->getPosition3D(), engine::Vec3(-131, 20, 0));

    hunter->resetPlayerPosition();
    hunter->stepBack();
    // Two frames into the recoil the hunter is at most 7 units to the left of its place, and six
    // frames later it is back. The gauge's anchor does not follow it.
    frames(2);
    EXPECT_LT(hunter->getPositionX(), -131);
    EXPECT_GE(hunter->getPositionX(), -138);
    EXPECT_EQ(anchors[0]->getPosition3D(), engine::Vec3(-131, 20, 0));
    frames(6);
    EXPECT_EQ(hunter->getPosition3D(), engine::Vec3(-131, 0, 0));
}

} // namespace
