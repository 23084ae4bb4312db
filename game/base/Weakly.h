// Callbacks that do nothing once their owner is gone, and keep it alive while they run.
//
//     button->onPress = weakly(this, &RetireDialogView::_onPressOk);
//     request.send(weakly(this, [this](bool ok) { ... }));
//
// The owner is an engine object, or has `weak_from_this()`. A function without parameters ignores the arguments.
#pragma once

#include "game/base/ScopedRef.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace QVN::Helper {
namespace Detail {

template <class Weak, class Function>
class WeakCallable {
public:
    WeakCallable(Weak owner, Function function) : _owner(std::move(owner)), _function(std::move(function)) {}

    /// Gives a default-constructed result when the owner is gone.
    template <class... Arguments>
    requires std::invocable<Function&, Arguments...> std::invoke_result_t<Function&, Arguments...>
    operator()(Arguments&&... arguments) const
    {
        if (const auto alive = _owner.lock())
            return _function(std::forward<Arguments>(arguments)...);
        return std::invoke_result_t<Function&, Arguments...>();
    }

    template <class... Arguments>
    requires(!std::invocable<Function&, Arguments...> && std::invocable<Function&>) auto
    operator()(Arguments&&...) const
    {
        return (*this)();
    }

private:
    Weak _owner;
    mutable Function _function;
};

template <class Owner>
auto weakHolderOf(Owner* owner)
{
    if constexpr (std::derived_from<Owner, engine::Object>)
        return ScopedWeakRef<engine::Object>(const_cast<std::remove_const_t<Owner>*>(owner));
    else
        return std::weak_ptr<const void>(owner->weak_from_this());
}

} // namespace Detail

template <class Owner, class Function>
auto weakCall(Owner* owner, Function function)
{
    return Detail::WeakCallable(Detail::weakHolderOf(owner), std::move(function));
}

} // namespace QVN::Helper

namespace QVN {

/// `bound` are passed before the caller's arguments: `weakly(this, &View::_onPressTab, Tab::Friends)`.
template <class Owner, class Function, class... Bound>
auto weakly(Owner* owner, Function function, Bound... bound)
{
    if constexpr (std::is_member_function_pointer_v<Function>)
        return Helper::weakCall(owner, std::bind_front(function, owner, std::move(bound)...));
    else if constexpr (sizeof...(Bound) > 0)
        return Helper::weakCall(owner, std::bind_front(std::move(function), std::move(bound)...));
    else
        return Helper::weakCall(owner, std::move(function));
}

} // namespace QVN
