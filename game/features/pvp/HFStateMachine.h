// A small hierarchical state machine. A state registers, per event number, actions that run at once and one
// transition that takes effect at the machine's next update; a machine offers each event to its child machines
// before its own state, and its children belong to its current state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

template <class Act>
struct EventBase {
    int32_t value = 0;

    EventBase(Act act) : value(static_cast<int32_t>(act)) {}
    explicit EventBase(int32_t number) : value(number) {}
};

template <class Machine, class Event>
class HFStateBase : public std::enable_shared_from_this<HFStateBase<Machine, Event>> {
public:
    using Ptr = std::shared_ptr<HFStateBase>;
    using Factory = std::function<Ptr()>;
    using Action = std::function<void(const std::shared_ptr<Machine>& owner)>;

    virtual ~HFStateBase() = default;

    virtual void entry(const std::shared_ptr<Machine>& owner) { _owner = owner; }
    virtual void exit() {}
    /// The state to change to; this one for none.
    virtual Ptr update(float) { return _next ? _next : this->shared_from_this(); }

    /// A second transition for the same event is ignored.
    void addTransition(int event, Factory factory) { _transitions.try_emplace(event, std::move(factory)); }
    /// Several actions may share an event; they run in the order they were added.
    void addAction(int event, Action action) { _actions.emplace(event, std::move(action)); }

    /// Runs the event's actions and stores the state its transition makes. False when the state has neither.
    bool processEvent(const Event& event)
    {
        const auto [first, last] = _actions.equal_range(event.value);
        const auto transition = _transitions.find(event.value);
        if (first == last && transition == _transitions.end())
            return false;
        std::vector<Action> actions;
        for (auto action = first; action != last; ++action)
            actions.push_back(action->second);
        const std::shared_ptr<Machine> owner = _owner.lock();
        for (const Action& action : actions)
            action(owner);
        if (transition != _transitions.end())
            _next = transition->second();
        return true;
    }

    void setNext(Ptr next) { _next = std::move(next); }
    std::shared_ptr<Machine> owner() const { return _owner.lock(); }

private:
    template <class, class>
    friend class HFStateMachine;

    Ptr _next;
    std::weak_ptr<Machine> _owner;
    std::map<int, Factory> _transitions;
    std::multimap<int, Action> _actions;
};

template <class Machine, class Event>
class HFStateMachine : public std::enable_shared_from_this<Machine> {
public:
    using State = HFStateBase<Machine, Event>;
    using StatePtr = typename State::Ptr;

    /// Every machine starts here and leaves at once for the state it was made with.
    class Start : public State {};

    virtual ~HFStateMachine() = default;

    static std::shared_ptr<Machine> create(StatePtr state)
    {
        auto machine = std::make_shared<Machine>();
        machine->_current = std::make_shared<Start>();
        machine->changeState(std::move(state));
        return machine;
    }

    std::shared_ptr<Machine> derived() { return this->shared_from_this(); }
    const StatePtr& current() const { return _current; }
    const std::vector<std::shared_ptr<Machine>>& children() const { return _children; }

    void addChild(std::shared_ptr<Machine> child)
    {
        child->_parent = derived();
        _children.push_back(std::move(child));
    }
    void releaseChildMachines() { _children.clear(); }

    void changeState(StatePtr next)
    {
        if (!next || next == _current)
            return;
        _current->exit();
        _current->_next.reset();
        _children.clear();
        next->_next.reset();
        next->_owner = derived();
        _current = std::move(next);
        _current->entry(derived());
    }

    void update(float dt)
    {
        const std::shared_ptr<Machine> keep = derived();
        changeState(_current->update(dt));
        for (const auto& child : std::vector(_children))
            child->update(dt);
    }

    /// Every child hears the event; when one acts on it, this machine's state does not, and the answer is false.
    bool dispatchEvent(const Event& event)
    {
        const std::shared_ptr<Machine> keep = derived();
        bool handled = false;
        for (const auto& child : std::vector(_children))
            handled = child->dispatchEvent(event) || handled;
        return !handled && _current->processEvent(event);
    }

private:
    StatePtr _current;
    std::weak_ptr<Machine> _parent;
    std::vector<std::shared_ptr<Machine>> _children;
};
