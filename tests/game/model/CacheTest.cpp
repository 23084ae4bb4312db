/*
 * Checks how a small cache joins loads, ages its values and evicts them, and how late data is
 * treated. Squares records the loads it is asked for and the answers it gives, and a test plays
 * the loader by calling onSuccess or onFailure itself. Time moves when a test advances the engine
 * clock, so ages are exact.
 */
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/contexts/PvPStateManager.h"
#include "platform/engine/core/Clock.h"

namespace {

using namespace testing;

struct Squares : QVN::CacheSystemV2<Squares, int, int> {
    Squares() : CacheSystemV2(2) { engine::setClock(std::chrono::system_clock::from_time_t(1000)); }

    void load(int key) { loads.push_back(key); }
    void ask(int key, unsigned maxAge = 60)
    {
        get(
            key, [this](int value) { answers.push_back(value); }, [this] { answers.push_back(-1); }, maxAge);
    }

    std::vector<int> loads, answers;
};

TEST(Caches, OneLoadAnswersEveryoneAndServesUntilItIsTooOld)
{
    Squares cache;
    cache.ask(3);
    cache.ask(3);
    EXPECT_FALSE(cache.launchLoading(3));
    cache.onSuccess(3, 9);
    engine::advanceClock(10);
    cache.ask(3, 11);
    EXPECT_THAT(cache.loads, ElementsAre(3));

    // The value is now 10 seconds old: a limit of 11 serves it, a limit of 10 loads again. The
    // failed load answers -1 but leaves the 9 in place for the next caller.
    cache.ask(3, 10);
    cache.onFailure(3);
    cache.ask(3, 11);
    EXPECT_THAT(cache.loads, ElementsAre(3, 3));
    EXPECT_THAT(cache.answers, ElementsAre(9, 9, 9, -1, 9));

    // Forgetting the value leaves a running load alone, and its answer is kept.
    EXPECT_TRUE(cache.launchLoading(3));
    EXPECT_TRUE(cache.remove(3));
    EXPECT_FALSE(cache.launchLoading(3));
    cache.onSuccess(3, 27);
    cache.ask(3);
    EXPECT_THAT(cache.loads, ElementsAre(3, 3, 3));
    EXPECT_THAT(cache.answers, ElementsAre(9, 9, 9, -1, 9, 27));
}

TEST(Caches, ReadingProtectsAnEntryButOverwritingDoesNot)
{
    Squares cache;
    cache.onSuccess(1, 1);
    cache.onSuccess(2, 4);
    // Being read puts 1 behind 2 in the order of eviction, and writing 2 again does not change
    // that, so the third entry pushes out 2.
    cache.ask(1, 0);
    cache.onSuccess(2, 4);
    cache.onSuccess(3, 9);
    EXPECT_TRUE(cache.remove(1));
    EXPECT_FALSE(cache.remove(2));
}

TEST(Caches, ACallbackThatAsksAgainStartsANewLoad)
{
    Squares cache;
    // The repeat request is made while the failure is being handed out. It must wait for the
    // second load and not be answered by the failure of the first.
    cache.get(
        3, {}, [&] { cache.ask(3); }, 60);
    cache.onFailure(3);
    EXPECT_THAT(cache.loads, ElementsAre(3, 3));
    EXPECT_THAT(cache.answers, IsEmpty());
}

TEST(Caches, ASummaryIsReplacedOnlyByANewerOne)
{
    QVN::HunterLiteDtoCache cache;
    std::vector<std::string> names;
    for (const auto& [name, time] : {std::pair{"first", 5}, {"as old", 5}, {"newer", 6}}) {
        QVN::Model::Dto::HunterLiteDto hunter;
        hunter.id = 1;
        hunter.name = name;
        hunter.updated_at = time;
        cache.add(hunter);
        cache.get(
            1, [&](const auto& stored) { names.push_back(stored.name); }, {}, 600);
    }
    EXPECT_THAT(names, ElementsAre("first", "first", "newer"));
}

TEST(PvPState, ASlowReplyCannotUndoANewerOne)
{
    QVN::PvPStateManager state;
    state.setEnable(false, 200);
    state.setEnable(true, 100);
    EXPECT_FALSE(state.pvpIsEnable());
    // The call with (true, 200) takes effect after (false, 900), so the highest number passed so
    // far does not simply win.
    state.setEnable(false, 900);
    state.setEnable(true, 200);
    EXPECT_TRUE(state.pvpIsEnable());
}

} // namespace
