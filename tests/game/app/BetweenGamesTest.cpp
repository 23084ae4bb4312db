// What a game leaves in the process-wide objects that hold no table: the one registry puts each back between games as
// a new process would find it, so that a test that plays a new game meets none of the earlier one's.
#include "game/base/Singleton.h"
#include "game/base/sound/SoundController.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/render/LoadingTask.h"
#include "game/render/effects/EffectManager.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

struct Step : LoadingTask {
    bool isDone() override { return true; }
};

TEST(BetweenGames, TheLoadingStepsTheBattlesEffectsTheDuelsSidesAndTheMusicStartAfresh)
{
    GlobalLoadingTask& loading = *GlobalLoadingTask::getInstance();
    loading.reserving = true;
    loading.processTask(std::make_shared<Step>());
    ASSERT_EQ(loading.getTaskCount(), 1u);

    BishamonEffectManager::createInstance();
    BishamonEffectManager::createEffectList("battle");
    ASSERT_TRUE(BishamonEffectManager::getEffectList("battle"));

    // A side that the room told of, and whose leaving it never told.
    PvP::PvPMatchingRoomManager& sides = *PvP::PvPMatchingRoomManager::getInstance();
    PvP::PvPRoomManager::getInstance()->onHunterJoined(2, {.playerNo = 2, .hunterId = 77});
    ASSERT_EQ(sides.positionCount(), 1u);

    SoundController::getInstance()->PlayBGM(BGMList::Boss);
    ASSERT_EQ(SoundController::GetPlayingBGM(), BGMList::Boss);

    Helper::ProcessReset::forgetTheGame();

    EXPECT_FALSE(loading.reserving);
    EXPECT_EQ(loading.getTaskCount(), 0u);
    EXPECT_FALSE(BishamonEffectManager::getEffectList("battle")) << "the battle's effects outlived it";
    EXPECT_EQ(sides.positionCount(), 0u);
    EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Title);
}

} // namespace
} // namespace QVN
