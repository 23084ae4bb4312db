/*
 * Combines actions into larger ones by driving them from outside. `Composition` and `Wrapper`
 * never step their inner actions; they turn their own progress into a progress for each and pass
 * it to `update`, while `Forever` steps its inner action and restarts it. Each inner action must
 * be started before it is updated and is stopped after its run. Callbacks may stop or restart the
 * surrounding action from inside an update, so state is set before control passes to an inner
 * action and checked again afterwards.
 */
#include "platform/engine/actions/Actions.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>

namespace engine::act {
namespace {

/// Members placed in time. Sequences, spawns and repeats differ only in where each member starts.
class Composition : public IntervalAction {
public:
    struct Member {
        Ref<IntervalAction> action;
        float start;
        enum { Waiting, Running, Finished } state = Waiting;
    };

    explicit Composition(std::vector<Member> members) : _members(std::move(members))
    {
        // The length is the latest end of any member; without members it stays 0.
        for (const Member& member : _members)
            setDuration(std::max(getDuration(), member.start + member.action->getDuration()));
    }

    void startWithTarget(Node* target) override
    {
        IntervalAction::startWithTarget(target);
        // Tells an `update` that is still under way further up the stack that its run is over.
        ++_run;
        for (Member& member : _members)
            member.state = Member::Waiting;
    }

    void update(float progress) override
    {
        constexpr float Tolerance = 1e-4f;
        const float time = progress * getDuration();
        const unsigned run = _run;
        for (Member& member : _members) {
            const float length = member.action->getDuration();
            // Goes on to the next member instead of leaving the loop, because the members of a
            // reversed spawn need not be sorted by start. At full progress no member is left out,
            // whatever the rounding of `time`.
            if (member.state == Member::Finished || (progress < 1 && time + Tolerance < member.start))
                continue;
            // After a callback has stopped the action, members of length 0 still run, but the
            // first one with a length ends the update.
            if (scheduler().isCurrentActionStopped() && length > 0)
                return;
            // A member starts only when its time comes, so a move in a sequence reads the position
            // that the previous member left. It counts as running before it is started, so that a
            // stop from inside reaches it.
            if (std::exchange(member.state, Member::Running) == Member::Waiting)
                member.action->startWithTarget(getTarget());
            // With 0.2 s, a call and 0.3 s, a jump to 0.4 s ends the first, fires the call and
            // puts the last at 0.2 / 0.3, about 0.67. A member without length always ends here,
            // which avoids dividing by 0.
            const bool ends = progress >= 1 || time + Tolerance >= member.start + length;
            member.action->update(ends ? 1 : std::max(0.f, time - member.start) / length);
            // The member's callback started this composition again and reset the states, so
            // finishing the member now would spoil the new run.
            if (run != _run)
                return;
            if (ends)
                finish(member);
        }
    }

    void stop() override
    {
        for (Member& member : _members)
            finish(member);
    }

    IntervalAction* clone() const override
    {
        std::vector<Member> copies;
        for (const Member& member : _members)
            copies.push_back({member.action->clone(), member.start});
        return tagged(getTag(), make<Composition>(std::move(copies)));
    }

    IntervalAction* reverse() const override
    {
        std::vector<Member> mirrored;
        for (auto member = _members.rbegin(); member != _members.rend(); ++member) {
            IntervalAction* action = member->action->reverse();
            if (!action)
                return nullptr;
            // Mirrors the start within the whole length. For 0.2 s followed by 0.3 s, the second
            // now starts at 0.5 - 0.2 - 0.3 = 0 and the first at 0.3. In a spawn, a shorter member
            // waits so that it ends with the rest.
            mirrored.push_back({action, getDuration() - member->start - action->getDuration()});
        }
        return make<Composition>(std::move(mirrored));
    }

private:
    static void finish(Member& member)
    {
        // Members that never started are not stopped. The state changes before `stop` is called,
        // so a nested call cannot stop the member twice.
        if (member.state != Member::Running)
            return;
        member.state = Member::Finished;
        member.action->stop();
    }

    std::vector<Member> _members;
    unsigned _run = 0;
};

/// Plays one action with its progress bent, or on another node.
class Wrapper : public IntervalAction {
public:
    Wrapper(IntervalAction* inner, std::function<float(float)> curve, Node* otherTarget)
        : IntervalAction(inner->getDuration()), _inner(inner), _curve(std::move(curve)), _otherTarget(otherTarget)
    {
    }

    void startWithTarget(Node* target) override
    {
        IntervalAction::startWithTarget(target);
        // A node that retained itself through its own action would never be freed.
        if (_otherTarget == target)
            _otherTarget = nullptr;
        _inner->startWithTarget(_otherTarget ? _otherTarget.get() : target);
    }
    // The curve is skipped at the end, so the inner action finishes at exactly 1 whatever the
    // curve returns there.
    void update(float progress) override { _inner->update(_curve && progress < 1 ? _curve(progress) : progress); }
    void stop() override { _inner->stop(); }
    IntervalAction* clone() const override
    {
        return tagged(getTag(), make<Wrapper>(_inner->clone(), _curve, _otherTarget));
    }
    IntervalAction* reverse() const override
    {
        IntervalAction* inner = _inner->reverse();
        // Retraces the same poses backwards. With a curve of t * t, the reverse gives 1 - 0.75 *
        // 0.75 = 0.4375 at 0.25, which is the pose the original had at 0.75.
        const auto mirrored = [curve = _curve](float t) { return curve ? 1 - curve(1 - t) : t; };
        return inner ? make<Wrapper>(inner, mirrored, _otherTarget) : nullptr;
    }

private:
    Ref<IntervalAction> _inner;
    std::function<float(float)> _curve;
    Ref<Node> _otherTarget;
};

// Not an `IntervalAction`, so it cannot be put into a sequence or an easing. It ends only by being
// stopped.
class Forever : public Action {
public:
    explicit Forever(IntervalAction* inner) : _inner(inner) {}

    void startWithTarget(Node* target) override
    {
        Action::startWithTarget(target);
        _inner->startWithTarget(target);
    }

    void step(float seconds) override
    {
        _inner->step(seconds);
        // Time left over goes into the next run, so loops do not drift: 1.2 s on a 0.5 s action
        // completes two runs and leaves 0.2 s in the third. The surplus may be slightly negative,
        // because `step` ends a run within a tolerance. Without the early return, an action of
        // length 0 would keep this loop going for good.
        while (_inner->isDone() && !scheduler().isCurrentActionStopped()) {
            const float surplus = _inner->getElapsed() - _inner->getDuration();
            _inner->stop();
            _inner->startWithTarget(getTarget());
            // An action without length runs once a frame.
            if (_inner->getDuration() < 1e-3f)
                return;
            _inner->step(std::max(surplus, 0.f));
        }
    }

    bool isDone() const override { return false; }
    void stop() override { _inner->stop(); }
    Action* clone() const override { return tagged(getTag(), make<Forever>(_inner->clone())); }

private:
    Ref<IntervalAction> _inner;
};

IntervalAction* compose(const std::vector<IntervalAction*>& actions, bool oneAfterAnother)
{
    std::vector<Composition::Member> members;
    float start = 0;
    for (IntervalAction* action : actions) {
        if (!action)
            continue;
        members.push_back({action, start});
        // Lengths of 0.2 and 0.3 start at 0 and 0.2. A call adds nothing, so it shares its start
        // with the next member and runs first by its place in the list.
        start += oneAfterAnother ? action->getDuration() : 0;
    }
    return make<Composition>(std::move(members));
}

} // namespace

IntervalAction* sequence(const std::vector<IntervalAction*>& actions)
{
    return compose(actions, true);
}

IntervalAction* spawn(const std::vector<IntervalAction*>& actions)
{
    return compose(actions, false);
}

IntervalAction* repeat(IntervalAction* action, int times)
{
    // All members share one action, which works because each is finished before the next starts it
    // again. A count of 0 or less gives an empty sequence that ends at once.
    return sequence(std::vector(std::max(times, 0), action));
}

Action* forever(IntervalAction* action)
{
    return make<Forever>(action);
}

IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve)
{
    return make<Wrapper>(action, std::move(curve), nullptr);
}

IntervalAction* targeted(Node* target, IntervalAction* action)
{
    // Without a target, a delay of the same length keeps the timing of a surrounding sequence. The
    // action itself must not be null in either case.
    return target ? make<Wrapper>(action, nullptr, target) : delay(action->getDuration());
}

} // namespace engine::act
