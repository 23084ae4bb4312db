/*
 * Pins the order in which events, signals and tasks reach their receivers, above all when a
 * receiver changes the very list that is being run. Everything that runs appends to one trace, so
 * a single string comparison shows what ran, what did not, and in which order. Time is driven by
 * hand, through the engine's clock or a clock given to the scheduler, so no test waits.
 */
#include "game/base/EventSystem.h"
#include "game/base/Signal.h"
#include "game/base/Task.h"
#include "platform/engine/core/Clock.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::System;
using namespace zadurodi;
using namespace zadurodi::concurrency;
using namespace std::chrono_literals;

/// Whatever runs appends to the trace.
class Traced : public testing::Test {
protected:
    // Empties the trace as it reads it, so each check sees only what ran since the previous one.
    std::string taken() { return std::exchange(trace, {}); }
    // The function keeps pointers to the fixture and to the text, so both must outlive it; string
    // literals do.
    std::function<void()> note(const char* text)
    {
        return [this, text] { trace += text; };
    }

    std::string trace;
};

class EventSystemTest : public Traced {
protected:
    struct Listener : EventListener {
        bool HandleEvent(const std::shared_ptr<const Event>& event) override
        {
            trace += name + std::to_string(*payloadOf<int>(event)) + ' ';
            // The action is taken out before it runs, so an event triggered from within it does
            // not start it again. The trace entry comes first, so whatever the action causes
            // appears after it.
            if (const auto action = std::exchange(once, nullptr))
                action();
            return result;
        }
        Listener(std::string& trace, const char* name) : trace(trace), name(name) {}

        std::string& trace;
        std::string name;
        bool result = true;
        std::function<void()> once;
    };

    static constexpr EventCategoryId Category{7}, Other{8};
    static std::shared_ptr<Event> event(int number, EventCategoryId category = Category)
    {
        return EventData<int>::New(category, number);
    }

    EventSystem events;
    Listener a{trace, "a"}, b{trace, "b"}, c{trace, "c"}, wildcard{trace, "*"};
};

TEST_F(EventSystemTest, ARefusalStopsOnlyItsOwnListAndOnlyWhenQueued)
{
    // A wildcard listener alone does not make a category valid. Both calls are turned down and no
    // event 0 shows up in the later trace.
    events.AddListener(&wildcard, EventUtilities::WildcardCategoryId);
    EXPECT_FALSE(events.Trigger(event(0)));
    EXPECT_FALSE(events.EnqueueEvent(event(0)));

    for (Listener* listener : {&a, &b, &c})
        events.AddListener(listener, Category);
    EXPECT_FALSE(events.AddListener(&a, Category));
    wildcard.result = b.result = false;

    // Trigger reaches everyone despite the refusals. From the queue, the wildcard's refusal leaves
    // the category's own list untouched, while b's keeps the event from c.
    EXPECT_TRUE(events.Trigger(event(1)));
    EXPECT_EQ(taken(), "*1 a1 b1 c1 ");
    events.EnqueueEvent(event(2));
    events.Tick();
    EXPECT_EQ(taken(), "*2 a2 b2 ");

    // A category stays valid when its last listener has gone: only the wildcard hears it then.
    events.RemoveListeners(&a, {Category, Other});
    events.RemoveListener(&b, Category);
    events.RemoveListener(&c, Category);
    // Event 3 is queued before event 4 is triggered, yet 4 comes first in the trace, because
    // Trigger delivers at once and the queue waits for the tick.
    EXPECT_TRUE(events.EnqueueEvent(event(3)));
    EXPECT_FALSE(events.Trigger(event(4)));
    EXPECT_FALSE(events.EnqueueEvent(event(5, Other)));
    events.Tick();
    EXPECT_EQ(taken(), "*4 *3 ");
}

TEST_F(EventSystemTest, EventsQueuedDuringATickWaitForTheNext)
{
    events.AddListeners(&a, {Category, Other});
    const auto withdrawn = event(8);
    for (const auto& queued : {event(1), withdrawn, event(9, Other), event(2)})
        events.EnqueueEvent(queued);
    // A queued event can be withdrawn singly or with its whole category, which leaves 1 and 2.
    // Event 3 is queued while 1 is being handled and so belongs to the second tick.
    events.RemoveEvent(withdrawn);
    events.RemoveEvent(Other);
    a.once = [&] { events.EnqueueEvent(event(3)); };

    events.Tick();
    EXPECT_EQ(taken(), "a1 a2 ");
    events.Tick();
    EXPECT_EQ(taken(), "a3 ");
}

TEST_F(EventSystemTest, ListenersMayChangeTheListAndNest)
{
    events.AddListener(&a, Category);
    events.AddListener(&b, Category);
    // The nested trigger already sees the changed list and reaches b and c. The outer one then
    // goes on to b but not to c, which joined after it had begun.
    a.once = [&] {
        events.RemoveListener(&a, Category);
        events.AddListener(&c, Category);
        events.Trigger(event(2));
    };
    events.Trigger(event(1));
    EXPECT_EQ(taken(), "a1 b2 c2 b1 ");

    // Here c is removed before its turn and must not hear event 3, and the system is shut down
    // while it is still delivering.
    b.once = [&] {
        events.RemoveListener(&c, Category);
        events.Shutdown();
    };
    events.Trigger(event(3));
    EXPECT_EQ(taken(), "b3 ");
    EXPECT_FALSE(events.IsValidCategoryId(Category));
}

TEST_F(EventSystemTest, ASpentBudgetPutsTheRestBehindNewEvents)
{
    engine::setClock(std::chrono::system_clock::time_point(1000s));
    events.AddListener(&a, Category);
    events.EnqueueEvent(event(1));
    events.EnqueueEvent(event(2));
    // Handling event 1 moves the clock past the budget of 1, so the tick stops and reports that
    // work is left. Event 3 was queued meanwhile and event 2 goes behind it, hence a3 before a2.
    a.once = [&] {
        engine::advanceClock(2);
        events.EnqueueEvent(event(3));
    };
    EXPECT_FALSE(events.Tick(1));
    EXPECT_TRUE(events.Tick(1));
    EXPECT_EQ(taken(), "a1 a3 a2 ");
}

using SignalTest = Traced;

TEST_F(SignalTest, SlotsMayConnectDisconnectAndNest)
{
    Signal<void()> signal;
    EventConnection first, second;
    // The first slot leaves through a copy of its own connection, so copies must share their
    // state. The nested emission runs only slot 3, and then the outer one reaches it too: "133".
    // Slot 4 joined during an emission and is first heard in the next one from outside.
    first = signal.connect([&] {
        trace += '1';
        EventConnection(first).disconnect();
        EXPECT_FALSE(first);
        second.disconnect();
        signal.connect(note("4"));
        signal();
    });
    second = signal.connect(note("2"));
    signal.connect(note("3"));
    signal();
    EXPECT_EQ(taken(), "133");
    signal();
    EXPECT_EQ(taken(), "34");
}

TEST_F(SignalTest, ConnectionsFollowTheirScopeAndTheirSignal)
{
    auto signal = std::make_unique<Signal<void()>>();
    {
        ScopedConnection scoped = signal->connect(note("old"));
        // Assigning drops the old connection, so only "new" is heard, and the end of the block
        // drops that one as well.
        scoped = signal->connect(note("new"));
        (*signal)();
    }
    // This slot destroys its signal in the middle of an emission; the slot after it must not run.
    EventConnection plain = signal->connect([&] { signal.reset(); });
    signal->connect(note("!"));
    const EventConnection empty;
    // Assigning an empty connection leaves the existing one in place.
    plain = empty;
    EXPECT_TRUE(plain);
    (*signal)();
    EXPECT_EQ(taken(), "new!");
    EXPECT_FALSE(plain);
    // The connection outlives its signal, and disconnecting it must still be possible.
    plain.disconnect();
}

TEST_F(SignalTest, AThrowingSlotEndsTheEmissionButNotTheSignal)
{
    Signal<void()> signal;
    // An empty function throws when it is called. The first emission therefore ends before "a",
    // and only the second one, without the thrower, writes "ab".
    EventConnection thrower = signal.connect(nullptr);
    signal.connect(note("a"));
    EXPECT_THROW(signal(), std::exception);
    thrower.disconnect();
    signal.connect(note("b"));
    signal();
    EXPECT_EQ(taken(), "ab");
}

class TaskTest : public Traced {
protected:
    // Tells how a task ends by attaching both kinds of continuation. Several ticks are run so that
    // a short chain of them can finish.
    std::string outcomeOf(const Task<void>& task)
    {
        task.then(note("resolved"));
        task.onError([this](const std::exception_ptr&) { trace += "rejected"; });
        for (int tick = 0; tick < 5; ++tick)
            TaskFactory::tick();
        return task.isDone() ? taken() : "pending";
    }

    const std::exception_ptr failure = std::make_exception_ptr(1);
};

TEST_F(TaskTest, TheSchedulerRunsByDueTimeAndNeverWithinTheSameTick)
{
    TickedScheduler::Clock::time_point now;
    const auto scheduler = std::make_shared<TickedScheduler>([&] { return now; });
    // The ticks come at 0, 300, 600 and 900 ms. The delay is due at 500 and ends in the third
    // tick, but its continuation is scheduled only then and runs in the fourth. In the same way b,
    // scheduled during the first tick, waits for the second, where it precedes c because it was
    // due earlier.
    TaskFactory::delay(0.5s, scheduler).then(note("late"));
    scheduler->schedule(note("c"), 0.2s);
    scheduler->schedule(note("a"));
    scheduler->schedule([&] { scheduler->schedule(note("b")); });
    for (const char* expected : {"a", "bc", "", "late"}) {
        scheduler->tick();
        EXPECT_EQ(taken(), expected);
        now += 300ms;
    }
}

TEST_F(TaskTest, ErrorsSkipContinuationsUntilAHandler)
{
    const Task<void> failed = TaskFactory::fromResult().then([] { throw 1; }).then(note("skipped"));
    EXPECT_EQ(outcomeOf(failed), "rejected");
    // A handler that returns normally turns the failure into success for whatever follows it.
    EXPECT_EQ(outcomeOf(failed.onError([](const std::exception_ptr&) {})), "resolved");

    // This executor runs the continuation inside resolve(), which shows that the task already
    // counts as done by then. Settling it a second time throws.
    const auto immediate = std::make_shared<ImmediateExecutor>();
    const TaskCompletionSource<void> source(immediate);
    source.getTask().then([&] { trace += source.getTask().isDone() ? "done" : "pending"; });
    source.resolve();
    EXPECT_EQ(taken(), "done");
    EXPECT_THAT([&] { source.resolve(); }, testing::ThrowsMessage<std::runtime_error>("future error"));
}

TEST_F(TaskTest, CombinedTasksSettleOnce)
{
    EXPECT_TRUE(TaskFactory::whenAll({}).isDone());
    EXPECT_TRUE(TaskFactory::whenAny({}).isDone());

    const TaskCompletionSource<void> good, late, bad;
    const auto all = TaskFactory::whenAll({good.getTask(), late.getTask()});
    const auto allWithBad = TaskFactory::whenAll({good.getTask(), bad.getTask(), late.getTask()});
    const auto any = TaskFactory::whenAny({bad.getTask(), good.getTask()});
    const auto anyWithBad = TaskFactory::whenAny({late.getTask(), bad.getTask()});
    // What counts is the order of settling, not the order in the lists: good comes before bad, so
    // the first "any" succeeds. The second fails because bad settles while late is pending, and
    // resolving late afterwards changes nothing. A single failure also rejects "all" without
    // waiting for the rest.
    good.resolve();
    bad.reject(failure);
    EXPECT_EQ(outcomeOf(allWithBad), "rejected");
    EXPECT_FALSE(all.isDone());
    late.resolve();
    EXPECT_EQ(outcomeOf(all), "resolved");
    EXPECT_EQ(outcomeOf(any), "resolved");
    EXPECT_EQ(outcomeOf(anyWithBad), "rejected");
}

} // namespace
