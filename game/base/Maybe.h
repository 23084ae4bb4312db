// Calls that do nothing when the function is empty or the node is null.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace QVN::Maybe {

/// Calls a copy, because callbacks often replace themselves or destroy the view that holds them.
template <class Function, class... Arguments>
void call(Function function, Arguments&&... arguments)
{
    if (function)
        function(std::forward<Arguments>(arguments)...);
}

void setVisible(const auto& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setColor(const auto& node, engine::Color color)
{
    if (node)
        node->setColor(color);
}

void setString(const auto& label, const std::string& text)
{
    if (label)
        label->setString(text);
}

/// A direct child that may be absent. `T` is the class or a pointer to it.
template <class T>
std::remove_pointer_t<T>* getChildByName(const auto& node, std::string_view name)
{
    return node && !name.empty() ? dynamic_cast<std::remove_pointer_t<T>*>(node->getChildByName(name)) : nullptr;
}

} // namespace QVN::Maybe
