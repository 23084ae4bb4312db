// What a game leaves in the process-wide objects that hold no table: the one registry puts each back between games as
// a new process would find it, so that a test that plays a new game meets none of the earlier one's.
#include "game/base/Singleton.h"
#include "game/base/sound/SoundController.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/render/LoadingTask.h"
#include "game/render/effects/EffectManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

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

/// Hears how long the duel has run.
struct Listener : PvP::PvPPhotonObserver {
    void onReceiveElapsedTime(int seconds) override
    {
        heard.push_back(seconds);
        if (throws)
            throw std::runtime_error("an observer that throws");
    }
    std::vector<int> heard;
    bool throws = false;
};

/// One of the duel's own singletons, which hears the room too, and tells when it goes.
struct Conductor : PvP::SingletonBase<Conductor>, Listener {
    ~Conductor() override { ++gone; }
    static inline int gone = 0;
};

TEST(BetweenGames, TheDuelsConductorGoesAndWhatOutlivesAGameStillHearsTheRoom)
{
    PvP::PvPPhotonSubject& room = *PvP::PvPPhotonSubject::getInstance();
    Conductor& conductor = *Conductor::getInstance();
    ASSERT_EQ(Conductor::current(), &conductor);
    // Made before the game, as the room's managers are, and kept after it.
    Listener lasting;
    // A notification that an observer broke off.
    conductor.throws = true;
    EXPECT_THROW(room.onReceiveElapsedTime(3), std::runtime_error);

    Helper::ProcessReset::forgetTheGame();

    EXPECT_EQ(Conductor::current(), nullptr);
    EXPECT_EQ(Conductor::gone, 1);
    room.onReceiveElapsedTime(4);
    EXPECT_EQ(lasting.heard, std::vector{4}) << "an observer that outlived the game went deaf";
    Listener next;
    room.onReceiveElapsedTime(5);
    EXPECT_EQ(next.heard, std::vector{5});
    EXPECT_EQ(lasting.heard, (std::vector{4, 5}));
    // The earlier game's walk is over: an observer that leaves now takes its place along.
    const size_t places = room.observerPlaces();
    {
        Listener brief;
    }
    EXPECT_EQ(room.observerPlaces(), places) << "the list keeps the places of observers that left";
}

} // namespace
} // namespace QVN
