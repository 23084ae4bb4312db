/*
 * Drives the reference-counted holders, the callbacks made by weakly and the resettable singletons
 * through their lifetimes, with no stage or running game. The object tests end frames by hand with
 * endFrame, because a released object may live on until then, and read the live-object count or
 * the weak references around it. The singleton test changes state and then runs the two
 * ProcessReset steps in order, forgetting the game before opening the folder.
 */
#include "game/base/Maybe.h"
#include "game/base/SharedHelpers.h"
#include "game/base/Singleton.h"
#include "game/base/Weakly.h"

#include <gtest/gtest.h>

namespace QVN::Helper {
namespace {

struct Thing : engine::Object {
    void add(int amount) { total += amount; }
    void bump() { ++total; }

    int total = 0;
    ScopedRef<Thing> child;
};

void endFrame()
{
    engine::Object::drainAutoreleased();
    ScopedWeakRefManager::getInstance()->update();
}

TEST(Holders, AWeaklyHeldObjectDiesInTheFirstSweepAfterItsLastOwner)
{
    const size_t before = engine::Object::liveCount();
    ScopedRef<Thing> owner = engine::make<Thing>();
    owner->child.reset(engine::make<Thing>());
    const ScopedWeakRef<Thing> weak = owner.get(), weakChild = owner->child.get();
    ScopedWeakRef<Thing>(weak).reset();
    endFrame();
    owner.reset(owner.get());
    // One count is the owner's; a second is still there although the frame's end has drained the
    // autoreleased objects, which is why weak has not expired right after owner.reset().
    EXPECT_EQ(owner->getReferenceCount(), 2);

    owner.reset();
    EXPECT_FALSE(weak.expired());
    endFrame();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(weakChild);
    // The parent's death in the last sweep let go of the child, so the child needs a sweep of its
    // own.
    endFrame();
    EXPECT_FALSE(weakChild.lock());
    EXPECT_EQ(engine::Object::liveCount(), before);
    EXPECT_TRUE(ScopedWeakRef<Thing>(nullptr).expired());
}

TEST(Holders, ResetAutoreleaseKeepsTheObjectUntilTheFrameEnds)
{
    ScopedRef<Thing> owner = engine::make<Thing>();
    endFrame();
    const size_t alive = engine::Object::liveCount();
    owner.reset_autorelease();
    EXPECT_FALSE(owner);
    EXPECT_EQ(engine::Object::liveCount(), alive);
    endFrame();
    EXPECT_EQ(engine::Object::liveCount(), alive - 1);
}

TEST(Weakly, CallsAnEngineObjectOnlyWhileItLivesAndKeepsItDuringTheCall)
{
    ScopedRef<Thing> owner = engine::make<Thing>();
    Thing* thing = owner.get();
    // The three bindings treat the 10 differently: add uses it, bump ignores it, and the bound 100
    // takes its place, so total becomes 10 + 1 + 100 = 111.
    const std::function<void(int)> calls[] = {weakly(thing, &Thing::add), weakly(thing, &Thing::bump),
                                              weakly(thing, &Thing::add, 100)};
    for (const auto& call : calls)
        call(10);
    // Drops the last owner in the middle of the call and still reads total, so the object must be
    // held until the call returns. Once it is dead, a call gives 0 without running this body.
    const std::function<int()> dropOwner = weakly(thing, [&] {
        owner.reset();
        endFrame();
        return thing->total;
    });
    EXPECT_EQ(dropOwner(), 111);
    endFrame();
    EXPECT_EQ(dropOwner(), 0);
}

TEST(Weakly, FollowsASharedPointerToo)
{
    struct Base : enable_smartptr_from_this<Base> {};
    struct Model : Base, CreateSharedHelper<Model> {
        void append(std::string& text) const { text += '!'; }
    };
    auto model = Model::create();
    // The weak link is made from a raw pointer, through Base. The call after model.reset() adds
    // nothing, so text ends with one mark.
    const std::function<void(std::string&)> call = weakly(model.get(), &Model::append);
    std::string text;
    Maybe::call(call, text);
    model.reset();
    Maybe::call(call, text);
    EXPECT_EQ(text, "!");
}

/// A plain record, which is put back by assignment.
struct Tally : Singleton<Tally> {
    int count = 0;
    std::vector<int> seen;
};

/// One that keeps something across games and says what it forgets, and that opens a file in each game's folder.
struct Keeper : Singleton<Keeper> {
    Keeper() = default;
    Keeper(const Keeper&) = delete;

    void forgetTheGame() { game = 0; }
    void openTheFolder() { ++opened; }

    int game = 0;
    int kept = 0;
    int opened = 0;
};

TEST(ProcessReset, PutsBackEverySingletonMadeAsANewProcessWouldFindIt)
{
    Tally::getInstance()->count = 3;
    Tally::getInstance()->seen = {1, 2};
    Keeper& keeper = *Keeper::getInstance();
    keeper.game = 5;
    keeper.kept = 7;

    ProcessReset::forgetTheGame();
    EXPECT_EQ(Tally::getInstance()->count, 0);
    EXPECT_TRUE(Tally::getInstance()->seen.empty());
    EXPECT_EQ(keeper.game, 0);
    EXPECT_EQ(keeper.kept, 7) << "what it does not forget stays";
    EXPECT_EQ(keeper.opened, 0) << "its folder opens only once the next game has one";
    EXPECT_EQ(&keeper, Keeper::getInstance()) << "whoever holds one keeps it";

    ProcessReset::openTheFolder();
    EXPECT_EQ(keeper.opened, 1);
}

} // namespace
} // namespace QVN::Helper
