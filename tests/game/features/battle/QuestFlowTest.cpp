#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/ItemId.h"
#include "server/api/Player.h"
#include "server/api/World.h"
#include "tests/support/game/Quest.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using enum GameLogicState;

/// A quest whose first monster soon fells a lone hunter.
constexpr int Deadly = 215;
constexpr int FightSeconds = 280;

class QuestFlow : public testing::Test, public support::Quest {
public:
    static PhotonManager& room() { return *PhotonManager::getInstance(); }

    static int ownHp()
    {
        return Model::BattleHunterModel::getInstance()->getByPlayerId(room().getThisPlayerPlayerId())->hp;
    }

    void onServer(const std::function<void(server::api::Player&)>& action)
    {
        const auto id = Model::HunterModel::getInstance()->GetHunterId();
        server().edit([&](server::api::World& world) { action(world.player(id)); });
    }

    int crystals()
    {
        int count = 0;
        onServer([&](auto& player) { count = int(player.itemCount(Model::ItemId::Crystal)); });
        return count;
    }

    void fightOnAuto() { Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::AutoBattle, true); }

    void expectToArriveAt(const std::string& place)
    {
        waitUntil([&] { return !destination.empty(); }, "the next screen");
        EXPECT_EQ(destination, place);
        frames(30);
        EXPECT_FALSE(GameViewManager::getInstance()->isActive());
        EXPECT_FALSE(room().joined());
    }

    void retire()
    {
        play("tap MenuButton\ntap BattleMenuDialogView/button_resign\ntap RetireDialogView/button_resign");
        waitFor(QuestGameOver);
    }

    void fallAlone()
    {
        enterBattle(Deadly, 0);
        waitFor(QuestContinue, FightSeconds);
        play("wait-text 個所持");
    }
};

TEST_F(QuestFlow, AutoBattleWinsThreeWavesAndLeadsToTheResult)
{
    fightOnAuto();
    enterBattle(ThreeWavesAndABoss);
    play("wait-text 野火の主");

    for (int wave = 1; wave <= 2; ++wave) {
        waitFor(QuestBattle);
        EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Battle);
        waitFor(QuestBattleNext, FightSeconds);
    }
    play("wait-node Sprite_Name");
    EXPECT_TRUE(battleStage().isCameraWorking());
    waitFor(QuestBattle);
    EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Boss);
    waitFor(QuestClear, FightSeconds);
    EXPECT_TRUE(room().joined());

    expectToArriveAt("result");
    const auto context = Model::QuestBattleContext::Get();
    EXPECT_TRUE(context->getJustBehindQuestClear());
    EXPECT_GT(context->getStatsParam().sumDamage, context->getStatsParam().maxDamage);
    EXPECT_EQ(context->getHunters().size(), 4u);

    enterBattle(OneWave);
    waitFor(QuestBattle);
}

TEST_F(QuestFlow, RetiringReturnsToTheMapAndTheNextQuestDownloadsNothing)
{
    enterBattle(OneWave);
    const auto downloads = server().requestCount(".zip");
    EXPECT_GE(downloads, 4);
    waitFor(QuestBattle);
    play("tap MenuButton\ntap BattleMenuDialogView/button_resign\ntap RetireDialogView/button_back\n"
         "expect-no-node RetireDialogView");
    EXPECT_EQ(state(), QuestBattle);
    retire();
    expectToArriveAt("map");

    fightOnAuto();
    enterBattle(OneWave);
    EXPECT_EQ(server().requestCount(".zip"), downloads);
    waitFor(QuestClear, FightSeconds);
    expectToArriveAt("result");
}

TEST_F(QuestFlow, AFailedDownloadCanBeRetriedOrLeft)
{
    play("server fail bgs/ 500");
    startQuest(OneWave);
    play("wait-text ダウンロードに失敗\nframes 90\nexpect-scene LoadingScene\ntap SimpleDialogLayer/BtnCancel");
    expectToArriveAt("map");

    play("server fail bgs/ 500");
    startQuest(OneWave);
    play("wait-text ダウンロードに失敗\ntap SimpleDialogLayer/BtnOk\nwait-scene QuestBattleScene");
    waitFor(QuestBattle);
}

TEST_F(QuestFlow, LosingTheRoomReturnsToTheMap)
{
    for (const bool whileLoading : {true, false}) {
        startQuest(OneWave);
        if (!whileLoading) {
            play("wait-scene QuestBattleScene");
            waitFor(QuestBattle);
        }
        room().disconnect();
        play("wait-text 接続がタイムアウトしました。\ntap SimpleDialogLayer/BtnOk");
        expectToArriveAt("map");
    }
}

TEST_F(QuestFlow, ContinuingRevivesForCrystalsUntilTheCountdownRunsOut)
{
    const int before = crystals();
    fallAlone();
    EXPECT_EQ(ownHp(), 0);
    play("expect-text " + std::to_string(before) + "個所持\ntap button_retry");
    waitFor(QuestBattle);
    EXPECT_GT(ownHp(), 0);
    EXPECT_FALSE(battleStage().isVisibleContinueDialog());
    EXPECT_EQ(crystals(), before - int(Model::ItemsModel::getInstance()->GetItem(Model::ItemId::Continue)->price));

    waitFor(QuestContinue, FightSeconds);
    play("expect-text " + std::to_string(crystals()) + "個所持");
    waitFor(QuestGameOver);
    expectToArriveAt("map");
}

TEST_F(QuestFlow, WithoutCrystalsAFallEndsTheQuest)
{
    onServer([count = crystals()](auto& player) { player.payItem(Model::ItemId::Crystal, count); });
    playAs("veteran");
    fallAlone();
    play("tap button_retry\nwait-text クリスタルが足りない\ntap button_ok");
    waitFor(QuestGameOver);
    expectToArriveAt("map");
}

} // namespace
