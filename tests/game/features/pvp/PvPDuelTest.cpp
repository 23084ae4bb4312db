#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPMatchingScene.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/features/pvp/PvPScene.h"
#include "platform/engine/scene/Director.h"
#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

/// One player alone in the duel's menus, whom the room gives the computer as an opponent.
class ComputerDuel : public testing::Test, public support::Game {
protected:
    ComputerDuel()
    {
        PvPMatchingLogic::sleepUntil = [](PvPMatchingLogic::Nanoseconds) {};
        PvPMatchingLogic::clock = [] {
            static PvPMatchingLogic::Nanoseconds time = 0;
            return time += PvPMatchingLogic::Interval;
        };
        StateMachine::resetRoot();
        playAs("veteran");
    }

    ~ComputerDuel() override { StateMachine::resetRoot(); }

    void openMatching()
    {
        PvPScene* scene = PvPScene::create();
        auto* matching = CreateSubSceneHelperV2<PvPMatchingScene>::createSubScene(
            scene->getPvPDirector(), scene->getPvPSceneManager(), [](PvPMatchingScene*) {});
        ASSERT_TRUE(matching);
        scene->startSceneImpl(matching);
        show(scene);
    }

    static PvPBattleScene* battle() { return GameManager::current() ? GameManager::current()->getScene() : nullptr; }
    static std::string clock() { return battle() ? battle()->getTimeText() : ""; }

    /// The touch layer above the buttons takes every touch and hands it to them, so they are touched by place.
    void press(PvPUILayer::ActType type, int frames = 1)
    {
        const engine::Vec2 at = battle()->getUILayer()->getActButton(type)->getPosition();
        play("hold " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " " + std::to_string(frames));
    }
};

TEST_F(ComputerDuel, OnePlayerFightsTheComputerFromTheMatchToTheResult)
{
    openMatching();
    play("patience 60\nwait-node slot1/front/rank_suffix_within\nframes 30\ntap button_ready");

    // The room's start hands over to the battle, which loads and meets the computer's hunter.
    ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
    play("frames 8\nshot pvp-duel-loading.png");
    ASSERT_TRUE(runUntil([] { return GameManager::current()->getEnemyAvatarController() != nullptr; }));
    EXPECT_GE(GameManager::current()->getOpponentId(), GameManager::FirstComputerHunter);
    play("frames 30\nshot pvp-duel-start.png");
    ASSERT_TRUE(runUntil([] { return battle()->getCameraWorkType() == PvPBattleScene::PvPStartCameraWork; }));
    play("frames 30\nshot pvp-duel-camera-run.png");

    // Both have said that they are ready: the room's clock runs down from 01 : 30.
    ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; }));
    play("frames 20\nshot pvp-duel-buttons.png");
    // Both plates have slid in under their hunters, the own one on the right inside the window too.
    const auto plates = drive::findByPath("PvPAvatarGauge");
    ASSERT_EQ(plates.size(), 2u);
    for (const engine::Node* plate : plates) {
        const engine::Rect rect = drive::windowRectOf(*plate);
        EXPECT_GE(rect.minX(), 0);
        EXPECT_LE(rect.maxX(), engine::director().getWinSize().width);
    }
    for (int blow = 0; blow < 12; ++blow) {
        press(PvPUILayer::Attack);
        frames(8);
    }
    play("shot pvp-duel-fight.png");
    press(PvPUILayer::Guard, 20);
    play("shot pvp-duel-guard.png");
    press(PvPUILayer::Skill, 90);
    play("shot pvp-duel-charge.png");

    // A knock-out or the time-out ends it; the finish leads on to the result.
    play("patience 150");
    ASSERT_TRUE(runUntil([] { return !battle() || GameManager::current()->getResult() != BattleResult::None; }));
    play("frames 100\nshot pvp-duel-finish.png");
    play("wait-scene PvPResultScene\nframes 60\nshot pvp-duel-result.png");
    EXPECT_EQ(GameManager::current(), nullptr) << "the battle's manager goes with its scene";

    // Three rematches in a row, each loaded, started and fought to its end afresh.
    for (int rematch = 1; rematch <= 3; ++rematch) {
        SCOPED_TRACE(rematch);
        play("tap button_rematch");
        ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
        ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; })) << "the room's clock runs again from the start";
        EXPECT_EQ(GameManager::current()->getResult(), BattleResult::None);
        ASSERT_TRUE(runUntil([] { return !battle() || GameManager::current()->getResult() != BattleResult::None; }));
        play("wait-scene PvPResultScene\nframes 30");
    }
    play("shot pvp-duel-third-rematch-result.png");
}

TEST_F(ComputerDuel, AnOpponentWhoLeavesMidFightSendsThePlayerBackToTheTop)
{
    const int partnerId = int(server().account("partner").hunterId);
    server().edit([partnerId](server::api::World& world) { server::api::openSession(world, uint32_t(partnerId)); });
    support::RoomGuest partner(server(), partnerId);
    ASSERT_EQ(partner.createDuel("pvp-78"), 0);
    openMatching();
    ASSERT_TRUE(runUntil([] { return PvPMatchingRoomManager::getInstance()->positionCount() == 2; }));
    play("wait-node slot1/front/rank_suffix_within\nframes 30\ntap button_ready");
    partner.send(Photon::SendCode::PvPMatchingReadyUpdate, {nByte(Photon::PvPReadyType::Ready)});

    // The partner loads at once, and is ready as soon as the room says that both have loaded.
    ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
    partner.send(Photon::SendCode::QuestReady, {nByte(0)});
    ASSERT_TRUE(runUntil([&partner] {
        partner.step();
        return !partner.received(Photon::ReceiveCode::QuestReady).empty();
    }));
    partner.send(Photon::SendCode::QuestReady, {nByte(1)});
    ASSERT_TRUE(runUntil([&partner] {
        partner.step();
        return clock() == "01 : 29";
    }));
    EXPECT_EQ(GameManager::current()->getOpponentId(), partnerId);
    EXPECT_FALSE(GameManager::current()->getIsHost());

    play("frames 20\nshot pvp-duel-two-players.png");
    partner.client.disconnect();
    partner.step();
    play("patience 30\nwait-text 通信が切断されました。トップ画面に戻ります。\nshot pvp-duel-opponent-left.png");
    play("tap SimpleDialogLayer/ButtonView\nwait-scene PvPTopScene");
}

} // namespace
} // namespace QVN::PvP
